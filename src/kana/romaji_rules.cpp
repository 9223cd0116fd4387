/*
 * Converts a romaji reading into hiragana glyph codes by scanning it left to right. At each
 * position the branches are tried in a fixed order, and the first that matches emits one or two
 * codes and moves on by one to three letters. Each syllable list is a string of space-framed
 * tokens that InList searches. A position that no branch accepts ends the scan, and the codes
 * emitted so far are kept in the result.
 */
#include "kana/romaji_rules.h"

#include <string>

namespace {

constexpr std::string_view vowels = " a i u e o ";
constexpr std::string_view plainSyllables = " ka ki ku ke ko sa su se so ta te to na ni nu ne no ";
constexpr std::string_view moreSyllables = " ha hi fu he ho ma mi mu me mo ya yu yo ra ri ru re ro wa ";
constexpr std::string_view threeLetterSyllables = " shi chi tsu ";
constexpr std::string_view voicedSyllables = " ga gi gu ge go za ji zu ze zo da de do ba bi bu be bo pa pi pu pe po ";
constexpr std::string_view palatalStarts = " ky gy ny hy by py my ry ";
constexpr std::string_view jSyllables = " ja ju jo ";
constexpr std::string_view shSyllables = " sha shu sho ";
constexpr std::string_view chSyllables = " cha chu cho ";
constexpr std::string_view doubledConsonants = " kk gg ss tt tc bb pp ";
constexpr std::string_view syllabicNPairs = " nk ng ns nz nj nt nd nc nn nh mb mp nm mm nr n' ";
// Readings (and their beginnings) whose long o is written with a second o.
constexpr std::string_view longOExceptions = " ookii tooi ooi too tooru";

// A candidate belongs to a list when it stands there between spaces, so a
// candidate cut short at the end of the reading never matches a longer token.
bool InList(std::string_view list, std::string_view candidate) {
  std::string framed = " ";
  framed += candidate;
  framed += ' ';
  return list.find(framed) != std::string_view::npos;
}

// PadText, from the records header, pads the letters out to the three characters of a glyph code.
GlyphCode Code(std::string_view text) { return PadText(text, 3); }

}  // namespace

HiraganaConversion ConvertRomaji(std::string_view reading) {
  std::string s = PadText(reading, 20);
  s.erase(s.find_last_not_of(' ') + 1);  // npos + 1 is 0: all blank becomes empty
  const size_t length = s.size();

  HiraganaConversion result;
  size_t i = 0;  // 0-based here; reported 1-based
  // The start is clamped to the length, so substr never throws. Near the end the view is shorter
  // than asked, and past the end it is empty.
  auto piece = [&](size_t at, size_t n) { return std::string_view(s).substr(at < length ? at : length, n); };
  // Past the end this gives an empty string, so a reading that ends in "ky" gives the code "x".
  auto charAt = [&](size_t at) { return at < length ? std::string(1, s[at]) : std::string(); };
  do {
    std::string_view c1 = piece(i, 1);
    std::string_view c2 = piece(i, 2);
    std::string_view c3 = piece(i, 3);
    // Spaces and apostrophes emit nothing. They only end the letter before them, which is how "n'"
    // and "n " reach the syllabic n.
    if (c1 == " " || c1 == "'") {
      i += 1;
    } else if (i > 0 && s[i - 1] == 'o' && s[i] == 'o' && longOExceptions.find(" " + s) == std::string_view::npos) {
      result.codes.push_back(Code("u"));
      i += 1;
    } else if (InList(vowels, c1)) {
      result.codes.push_back(Code(c1));
      i += 1;
    } else if (c1 == "-") {
      result.codes.push_back(Code("~"));
      i += 1;
    } else if (InList(plainSyllables, c2) || InList(moreSyllables, c2)) {
      result.codes.push_back(Code(c2));
      i += 2;
    } else if (InList(threeLetterSyllables, c3)) {
      result.codes.push_back(Code(c3));
      i += 3;
    } else if (InList(voicedSyllables, c2)) {
      result.codes.push_back(Code(c2));
      i += 2;
    } else if (InList(palatalStarts, c2)) {
      // For example, "kya" gives "ki" and then "x" with the vowel, here "xa".
      result.codes.push_back(Code(std::string(1, s[i]) + "i"));
      result.codes.push_back(Code(std::string("x") + charAt(i + 2)));
      i += 3;
    } else if (InList(jSyllables, c2)) {
      result.codes.push_back(Code("ji"));
      result.codes.push_back(Code(std::string("x") + charAt(i + 1)));
      i += 2;
    } else if (InList(shSyllables, c3)) {
      result.codes.push_back(Code("shi"));
      result.codes.push_back(Code(std::string("x") + charAt(i + 2)));
      i += 3;
    } else if (InList(chSyllables, c3)) {
      result.codes.push_back(Code("chi"));
      result.codes.push_back(Code(std::string("x") + charAt(i + 2)));
      i += 3;
    } else if (InList(doubledConsonants, c2)) {
      // The step is one letter, so the second consonant begins the next syllable. For "kitte":
      // "ki", then "tt" gives the small tsu, then "te".
      result.codes.push_back(Code("tt"));
      i += 1;
    } else if (InList(syllabicNPairs, c2) || (c1 == "n" && i + 1 == length)) {
      result.codes.push_back(Code("n"));
      i += 1;
    } else {
      // An empty or all-blank reading lands here at once, because an empty piece matches no token,
      // so it stops at position 1.
      result.complete = false;
      result.stopPosition = static_cast<int>(i) + 1;
      return result;
    }
  } while (i < length);
  return result;
}
