#include "kana/romaji_reader.h"

#include <array>
#include <cstdint>

namespace {

// The kana, by the glyph codes of their hiragana; a kana's byte is its
// place here plus one.
constexpr std::array<std::string_view, 75> kanaNames{
    "a",  "i",  "u",   "e",  "o",  "ka", "ki", "ku", "ke", "ko", "sa", "shi", "su", "se", "so", "ta",
    "chi", "tsu", "te", "to", "na", "ni", "nu", "ne", "no", "ha", "hi", "fu",  "he", "ho", "ma", "mi",
    "mu", "me", "mo", "ya", "yu", "yo", "ra", "ri", "ru", "re", "ro", "wa",  "ga", "gi", "gu", "ge",
    "go", "za", "ji", "zu", "ze", "zo", "da", "de", "do", "ba", "bi", "bu",  "be", "bo", "pa", "pi",
    "pu", "pe", "po", "n",  "tt", "xa", "xu", "xo", "xi", "xe", "~"};

constexpr size_t kanaCount = kanaNames.size();

constexpr char KanaByte(std::string_view name) {
  for (size_t i = 0; i < kanaCount; ++i)
    if (kanaNames[i] == name) return static_cast<char>(i + 1);
  return 0;
}

constexpr char kanaU = KanaByte("u");
constexpr char kanaN = KanaByte("n");
constexpr char kanaSmallTsu = KanaByte("tt");
constexpr char kanaBar = KanaByte("~");

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// The five vowels are the first five kana, in the order a, i, u, e, o.
char VowelByte(char c) {
  switch (c) {
    case 'a': return 1;
    case 'i': return 2;
    case 'u': return 3;
    case 'e': return 4;
    default: return 5;
  }
}

// Letters whose doubling writes the small tsu before their syllable.
bool Doubles(char c) {
  switch (c) {
    case 'b': case 'c': case 'd': case 'f': case 'g': case 'h': case 'j':
    case 'k': case 'p': case 'r': case 's': case 't': case 'w': case 'z':
      return true;
    default:
      return false;
  }
}

// Readings (and their beginnings) whose long o is written with a second o,
// as ConvertRomaji has them.
constexpr std::string_view longOExceptions = " ookii tooi ooi too tooru";

// True when the text, with a space put in front, stands in the exceptions.
bool LongOKept(std::string_view text) {
  for (size_t at = longOExceptions.find(text); at != std::string_view::npos; at = longOExceptions.find(text, at + 1))
    if (at > 0 && longOExceptions[at - 1] == ' ') return true;
  return false;
}

// Every spelling of a syllable (two or three letters) and its kana, in a
// table indexed by the letters themselves: a look-up is one read.
class SyllableTable {
 public:
  SyllableTable() {
    const char* const plain[] = {"ka", "ki", "ku", "ke", "ko", "sa", "su", "se", "so", "ta", "te", "to", "na",
                                 "ni", "nu", "ne", "no", "ha", "hi", "fu", "he", "ho", "ma", "mi", "mu", "me",
                                 "mo", "ya", "yu", "yo", "ra", "ri", "ru", "re", "ro", "wa", "ga", "gi", "gu",
                                 "ge", "go", "za", "ji", "zu", "ze", "zo", "da", "de", "do", "ba", "bi", "bu",
                                 "be", "bo", "pa", "pi", "pu", "pe", "po", "shi", "chi", "tsu"};
    for (const char* s : plain) Add(s, s);
    // Kunrei and Nihon-shiki spellings of the same kana.
    Add("si", "shi");
    Add("ti", "chi");
    Add("tu", "tsu");
    Add("hu", "fu");
    Add("zi", "ji");
    Add("di", "ji");
    Add("du", "zu");
    Add("wo", "o");
    // Syllables with a small ya, yu, yo (and the small e and i that the
    // strict rules also write after ky and the like).
    const struct {
      const char* spelling;
      const char* first;
    } palatals[] = {{"ky", "ki"}, {"gy", "gi"}, {"ny", "ni"}, {"hy", "hi"}, {"by", "bi"}, {"py", "pi"},
                    {"my", "mi"}, {"ry", "ri"}, {"sh", "shi"}, {"sy", "shi"}, {"ch", "chi"}, {"ty", "chi"},
                    {"cy", "chi"}, {"j", "ji"}, {"jy", "ji"}, {"zy", "ji"}, {"dy", "ji"}};
    const struct {
      char vowel;
      const char* small;
    } smalls[] = {{'a', "xa"}, {'u', "xu"}, {'o', "xo"}, {'e', "xe"}, {'i', "xi"}};
    for (const auto& p : palatals)
      for (const auto& s : smalls) {
        std::string spelling = std::string(p.spelling) + s.vowel;
        // shi, chi and ji are whole syllables already.
        if (spelling == "shi" || spelling == "chi" || spelling == "ji") continue;
        Add(spelling, p.first, s.small);
      }
  }
  // The kana of the syllable spelt by the letters at the start of text (three
  // tried before two), and how many letters it takes; 0 letters when none.
  uint16_t Find(std::string_view text, size_t& taken) const {
    if (text.size() < 2 || Letter(text[0]) == 0 || Letter(text[1]) == 0) {
      taken = 0;
      return 0;
    }
    if (text.size() >= 3 && Letter(text[2]) != 0) {
      if (uint16_t kana = table[Index(text[0], text[1], text[2])]) {
        taken = 3;
        return kana;
      }
    }
    if (uint16_t kana = table[Index(text[0], text[1], 0)]) {
      taken = 2;
      return kana;
    }
    taken = 0;
    return 0;
  }

 private:
  // Letters a to z are 1 to 26; anything else (and no letter) 0.
  static size_t Letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<size_t>(c - 'a' + 1) : 0; }
  static size_t Index(char a, char b, char c) { return (Letter(a) * 27 + Letter(b)) * 27 + Letter(c); }
  void Add(std::string_view spelling, std::string_view first, std::string_view second = {}) {
    uint16_t kana = static_cast<uint8_t>(KanaByte(first));
    if (!second.empty()) kana = static_cast<uint16_t>(kana | static_cast<uint8_t>(KanaByte(second)) << 8);
    table[Index(spelling[0], spelling[1], spelling.size() > 2 ? spelling[2] : '\0')] = kana;
  }
  std::array<uint16_t, 27 * 27 * 27> table{};
};
const SyllableTable& Syllables() {
  static const SyllableTable table;
  return table;
}

// Lower case, no spaces at either end, and each "-" after a vowel written
// as that vowel; in `room` when it fits (a reading does), else in `more`.
std::string_view Normalized(std::string_view romaji, std::array<char, 64>& room, std::string& more) {
  const size_t first = romaji.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t length = romaji.find_last_not_of(' ') - first + 1;
  char* text = room.data();
  if (length > room.size()) {
    more.resize(length);
    text = more.data();
  }
  for (size_t i = 0; i < length; ++i) {
    char c = romaji[first + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '-' && i > 0 && IsVowel(text[i - 1])) c = text[i - 1];
    text[i] = c;
  }
  return std::string_view(text, length);
}

}  // namespace

std::optional<std::string> ReadRomajiKana(std::string_view romaji) {
  std::array<char, 64> room;
  std::string more;
  const std::string_view t = Normalized(romaji, room, more);
  if (t.empty()) return std::nullopt;
  const SyllableTable& syllables = Syllables();
  // Looked at only where a long o is written "oo".
  std::optional<bool> longOKept;
  auto keepsLongO = [&] {
    if (!longOKept) longOKept = LongOKept(t);
    return *longOKept;
  };
  const size_t length = t.size();
  std::string kana;
  size_t i = 0;
  while (i < length) {
    const char c = t[i];
    const char next = i + 1 < length ? t[i + 1] : '\0';
    if (c == ' ' || c == '\'') {
      ++i;
    } else if (c == '-') {
      kana += kanaBar;
      ++i;
    } else if (c == 'o' && i > 0 && t[i - 1] == 'o' && !keepsLongO()) {
      kana += kanaU;
      ++i;
    } else if (IsVowel(c)) {
      kana += VowelByte(c);
      ++i;
    } else if ((c == 'n' && !IsVowel(next) && next != 'y') ||
               (c == 'm' && (next == 'b' || next == 'p' || next == 'm'))) {
      kana += kanaN;
      ++i;
    } else if (Doubles(c) && (next == c || (c == 't' && next == 'c'))) {
      kana += kanaSmallTsu;
      ++i;
    } else {
      size_t taken = 0;
      const uint16_t found = syllables.Find(t.substr(i), taken);
      if (taken == 0) return std::nullopt;
      kana += static_cast<char>(found & 0xff);
      if (found >> 8) kana += static_cast<char>(found >> 8);
      i += taken;
    }
  }
  return kana;
}

std::vector<GlyphCode> KanaGlyphCodes(std::string_view kana) {
  std::vector<GlyphCode> codes;
  codes.reserve(kana.size());
  for (char byte : kana) {
    size_t slot = static_cast<unsigned char>(byte);
    codes.push_back(PadText(slot >= 1 && slot <= kanaCount ? kanaNames[slot - 1] : std::string_view("?"), 3));
  }
  return codes;
}
