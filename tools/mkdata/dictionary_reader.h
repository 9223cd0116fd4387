#pragma once
// The word source EDICT (EUC-JP).
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Sense {
  std::vector<std::string> marks;    // part of speech and other marks, such as "n", "v5u", "uk"
  std::vector<std::string> glosses;  // the English glosses, marks removed
};

struct DictionaryEntry {
  std::u32string written;  // the word as written
  std::u32string kana;     // its reading in kana
  std::vector<Sense> senses;
  bool common = false;     // EDICT's (P)
  int line = 0;            // where the source has it, for a stable order
};

// One EDICT line, "WRITTEN [KANA] /gloss/.../" or "KANA /gloss/.../";
// nothing for a line of another form.
std::optional<DictionaryEntry> ParseEdictLine(std::string_view line);

// The common entries of a source, and how many entries it has in all.
struct WordSource {
  std::vector<DictionaryEntry> entries;
  int entriesRead = 0;
};

// Keeps only the common entries: the others are never candidates, and the
// whole of EDICT would take much memory.
WordSource ReadEdict(std::istream& in);

// True when the first sense carries the mark.
bool FirstSenseHasMark(const DictionaryEntry& entry, std::string_view mark);
