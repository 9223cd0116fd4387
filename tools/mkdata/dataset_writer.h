#pragma once
// The five files of a data set, written byte for byte through the record
// encoders. Everything but the settings' password filler is the same on
// every run with the same inputs.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"
#include "font_reader.h"
#include "glyph_set.h"
#include "word_selection.h"

constexpr int wordsPerPage = 20;
constexpr int explanationsPageLines = 22;
constexpr size_t explanationsLineWidth = 78;

// The glyph records, each character's bitmap taken from the font; throws
// when the font lacks one.
std::vector<GlyphRecord> MakeGlyphRecords(const GlyphSet& glyphs, const Font& font);

// Record 0 and the words, with empty entries filling the last page.
std::vector<WordRecord> MakeDictionaryRecords(const std::vector<WordCandidate>& words);

// Colours that read well, page range 1 to 1, conversion and beep on, no password.
SettingsRecord MakeDefaultSettings();

// The explanations source (LF lines, a line holding only a form feed ends a
// page early) as the file holds it: CR LF lines, each page filled up with
// empty lines to 22. Throws when a page or a line is too long or a
// character is not plain ASCII.
std::string PageExplanations(std::string_view source);

// The source with each @NAME@ replaced by its figure, such as @WORDS@ by
// the number of words, so that the text tells what the data set holds.
std::string FillInFigures(std::string_view source, const std::map<std::string, std::string>& figures);

// The five files of the data set PATH (PATH.cfg .dct .err .sym .txt), each
// written under a temporary name beside it and renamed only when all five
// are whole, so that a failure leaves no file of the set changed. The
// problem file holds record 0 of the dictionary alone.
void WriteDataSet(const std::string& path, const std::vector<GlyphRecord>& glyphs,
                  const std::vector<WordRecord>& dictionary, std::string_view explanations);

void WriteGlyphFile(const std::string& path, const std::vector<GlyphRecord>& records);
void WriteWordFile(const std::string& path, const std::vector<WordRecord>& records);
void WriteSettingsFile(const std::string& path, const SettingsRecord& settings);
void WriteTextFile(const std::string& path, std::string_view text);
