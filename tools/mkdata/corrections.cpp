/*
 * Reads the correction list one line at a time, splits each line at its two tabs into written
 * form, reading and meaning, and throws through Refuse on the first line that breaks a rule. A
 * meaning, when given, must come back from ComposeMeaning unchanged and without a fault. A set of
 * the written forms seen so far makes sure each form is corrected only once.
 */
#include "corrections.h"

#include <set>
#include <stdexcept>

#include "meaning.h"
#include "unicode_text.h"

namespace {

[[noreturn]] void Refuse(int line, const std::string& what) {
  throw std::runtime_error("corrections, line " + std::to_string(line) + ": " + what);
}

}  // namespace

std::vector<Correction> ReadCorrections(std::istream& in) {
  std::vector<Correction> corrections;
  std::set<std::u32string> forms;
  // Counts every line read, comments and empty lines included, so the number in an error is the
  // line's place in the file.
  int number = 0;
  while (std::optional<std::string> line = NextUtf8Line(in)) {
    ++number;
    if (line->empty() || (*line)[0] == '#') continue;
    size_t firstTab = line->find('\t');
    // secondTab stays npos when there is no first tab. With the test below, a line needs exactly
    // two tabs: "a\tb\tc" passes, while "a\tb" and "a\tb\tc\td" are refused.
    size_t secondTab = firstTab == std::string::npos ? firstTab : line->find('\t', firstTab + 1);
    if (secondTab == std::string::npos || line->find('\t', secondTab + 1) != std::string::npos)
      Refuse(number, "not written TAB reading TAB meaning");
    Correction c;
    c.written = DecodeUtf8(line->substr(0, firstTab));
    c.kana = DecodeUtf8(line->substr(firstTab + 1, secondTab - firstTab - 1));
    c.meaning = line->substr(secondTab + 1);
    c.line = number;
    if (c.written.empty() || c.kana.empty()) Refuse(number, "no written form or no reading");
    // A U+FFFD left by decoding is taken as the sign of bytes that were not UTF-8.
    if (c.written.find(U'\uFFFD') != std::u32string::npos || c.kana.find(U'\uFFFD') != std::u32string::npos)
      Refuse(number, "not UTF-8");
    if (!c.meaning.empty()) {
      ComposedMeaning composed = ComposeMeaning({c.meaning});
      // Any change ComposeMeaning would make, such as shortening the meaning or dropping a
      // bracketed note, counts as a refusal, because the text must round-trip exactly.
      if (composed.fault != MeaningFault::none || composed.text != c.meaning)
        Refuse(number, "the meaning must be plain ASCII of " + std::to_string(meaningWidth) +
                           " characters at most, without notes in brackets");
    }
    if (!forms.insert(c.written).second) Refuse(number, "a second correction of one written form");
    corrections.push_back(std::move(c));
  }
  return corrections;
}
