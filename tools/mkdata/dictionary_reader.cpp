/*
 * Parses EDICT lines into a written form, a reading and senses. ReadEdict reads a whole source
 * through an EUC-JP line reader and keeps only the entries marked (P). The head of a line gives
 * the forms, and the rest after " /" splits at slashes into glosses. TakeLeadingMarks takes the
 * bracketed marks off each gloss, and a numeric mark such as (2) starts a new sense.
 * FirstSenseHasMark looks only at the first sense's marks.
 */
#include "dictionary_reader.h"

#include "unicode_text.h"

namespace {

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The `<=` also yields the part after a final separator: "a/b/" gives "a", "b" and "", and an
  // empty text gives one empty part.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsSenseNumber(std::string_view mark) {
  if (mark.empty()) return false;
  for (char c : mark)
    if (c < '0' || c > '9') return false;
  return true;
}

// Takes the marks in brackets off the front of a gloss: "(n,vs) (2) study"
// gives the marks n, vs and 2 and the gloss "study".
std::vector<std::string> TakeLeadingMarks(std::string& gloss) {
  std::vector<std::string> marks;
  for (;;) {
    size_t start = gloss.find_first_not_of(' ');
    // Stops at the first text that is not a bracket, or at a bracket with no closing one, which
    // stays in the gloss.
    if (start == std::string::npos || (gloss[start] != '(' && gloss[start] != '{')) break;
    char close = gloss[start] == '(' ? ')' : '}';
    size_t end = gloss.find(close, start);
    if (end == std::string::npos) break;
    for (std::string& m : SplitText(std::string_view(gloss).substr(start + 1, end - start - 1), ',')) marks.push_back(m);
    // Erases from the start, so the spaces before the mark go too.
    gloss.erase(0, end + 1);
  }
  size_t first = gloss.find_first_not_of(' ');
  gloss.erase(0, first == std::string::npos ? gloss.size() : first);
  return marks;
}

}  // namespace

std::optional<DictionaryEntry> ParseEdictLine(std::string_view line) {
  size_t glossStart = line.find(" /");
  // A line with no " /", or one that starts with it, has no head and is not an entry.
  if (glossStart == std::string_view::npos || glossStart == 0) return std::nullopt;
  std::string_view head = line.substr(0, glossStart);
  DictionaryEntry entry;
  size_t bracket = head.find(" [");
  if (bracket != std::string_view::npos) {
    if (head.back() != ']') return std::nullopt;
    entry.written = DecodeUtf8(head.substr(0, bracket));
    // The reading lies between " [" and the closing "]": the length drops the two bytes of " ["
    // and the one of "]".
    entry.kana = DecodeUtf8(head.substr(bracket + 2, head.size() - bracket - 3));
  } else {
    entry.written = DecodeUtf8(head);
    entry.kana = entry.written;
  }
  for (std::string gloss : SplitText(line.substr(glossStart + 2), '/')) {
    if (gloss.empty()) continue;
    if (gloss == "(P)") {
      entry.common = true;
      continue;
    }
    // Glosses beginning with EntL are skipped.
    if (gloss.rfind("EntL", 0) == 0) continue;
    std::vector<std::string> marks = TakeLeadingMarks(gloss);
    bool numbered = false;
    for (const std::string& m : marks) numbered = numbered || IsSenseNumber(m);
    // A numbered mark opens a new sense only when the current one already has glosses, so a
    // leading "(1)" does not leave an empty first sense. "/(n) (1) book/(2) volume/" gives two
    // senses, the first marked n.
    if (entry.senses.empty() || (numbered && !entry.senses.back().glosses.empty())) entry.senses.emplace_back();
    Sense& sense = entry.senses.back();
    for (std::string& m : marks)
      if (!IsSenseNumber(m)) sense.marks.push_back(m);
    if (!gloss.empty()) sense.glosses.push_back(gloss);
  }
  if (entry.senses.empty() || entry.written.empty() || entry.kana.empty()) return std::nullopt;
  return entry;
}

WordSource ReadEdict(std::istream& in) {
  WordSource source;
  EucJpLineReader reader(in);
  int number = 0;
  while (std::optional<std::string> line = reader.NextLine()) {
    ++number;
    std::optional<DictionaryEntry> entry = ParseEdictLine(*line);
    // The first line describes the file; it begins with an ideographic space.
    if (!entry || entry->written[0] == U'\u3000') continue;
    // Counts every parsed entry, common or not, except the header line.
    ++source.entriesRead;
    if (!entry->common) continue;
    // The number counts every line read, including lines that did not parse.
    entry->line = number;
    source.entries.push_back(std::move(*entry));
  }
  return source;
}

bool FirstSenseHasMark(const DictionaryEntry& entry, std::string_view mark) {
  if (entry.senses.empty()) return false;
  for (const std::string& m : entry.senses.front().marks)
    if (m == mark) return true;
  return false;
}
