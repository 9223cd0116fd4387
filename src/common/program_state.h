#pragma once
// The one set of program-wide variables. Screens read and change the fields
// directly; there is one thread and one flow of control.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/records.h"
#include "common/word_column.h"
#include "platform/files.h"

constexpr int glyphTableSlots = 923;  // indices 0 to 922; at most 0 to 921 are loaded
constexpr int wordsPerPage = 20;

struct ProgramState {
  // Settings in force.
  int16_t graphicBackground = 0;
  int16_t graphicColour = 0;
  int16_t textBackground = 4;
  int16_t textColour = 14;
  int16_t pageFrom = 0;
  int16_t pageTo = 0;
  char convertToHiragana = 0;
  char beepOnError = 0;
  // The packed password field in force (never the password itself).
  std::string password;
  SettingsRecord storedSettings;

  // Practice mode.
  bool recordProblems = false;
  bool fromProblemFile = false;
  // The drills ask the words that are due for review (and new words) from
  // the history of answers; never on together with fromProblemFile.
  bool fromReview = false;
  std::array<int16_t, 3> recentWords{};

  // Data set.
  std::string dataSetName;
  int16_t directoryLength = 0;
  std::vector<GlyphRecord> glyphTable;
  // The code of each slot of glyphTable packed into 4 bytes (length and
  // characters) for the glyph search, made by IndexGlyphCodes whenever the
  // table's codes are loaded; the glyph designer changes bitmaps only.
  std::vector<uint32_t> glyphCodeKeys;
  int16_t highestGlyph = 0;
  int16_t wordCount = 0;
  int16_t problemCount = 0;

  // Files, each bound to its name once start-up has named it.
  RecordFile settingsFile;
  RecordFile glyphFile;
  RecordFile dictionaryFile;
  // The readings and the meanings of all the dictionary's words, for the
  // look-up (word_column.h); made when first searched.
  WordColumn readingColumn;
  WordColumn meaningColumn;
  RecordFile problemFile;
  ByteFile printFile;

  // Word buffers.
  WordRecord currentWord;
  WordRecord candidateWord;

  // The character of the last key read anywhere.
  char lastKey = 0;
};

extern ProgramState programState;

// Every field back to its start value; open files are closed.
void ResetProgramState();

// Reads a key into lastKey and returns it.
char ReadLastKey();
// Enters graphics mode in the set graphic colours.
void SetGraphicColours();
