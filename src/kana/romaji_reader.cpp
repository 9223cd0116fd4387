#include "kana/romaji_reader.h"

#include <array>
#include <memory>
#include <unordered_map>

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

char KanaByte(std::string_view name) {
  for (size_t i = 0; i < kanaCount; ++i)
    if (kanaNames[i] == name) return static_cast<char>(i + 1);
  return 0;
}

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// Letters whose doubling writes the small tsu before their syllable.
bool Doubles(char c) { return std::string_view("bcdfghjkprstwz").find(c) != std::string_view::npos; }

// Readings (and their beginnings) whose long o is written with a second o,
// as ConvertRomaji has them.
constexpr std::string_view longOExceptions = " ookii tooi ooi too tooru";

// Every spelling of a syllable (two or three letters) and its kana.
class SyllableTable {
 public:
  SyllableTable() {
    const char* const plain[] = {"ka", "ki", "ku", "ke", "ko", "sa", "su", "se", "so", "ta", "te", "to", "na",
                                 "ni", "nu", "ne", "no", "ha", "hi", "fu", "he", "ho", "ma", "mi", "mu", "me",
                                 "mo", "ya", "yu", "yo", "ra", "ri", "ru", "re", "ro", "wa", "ga", "gi", "gu",
                                 "ge", "go", "za", "ji", "zu", "ze", "zo", "da", "de", "do", "ba", "bi", "bu",
                                 "be", "bo", "pa", "pi", "pu", "pe", "po", "shi", "chi", "tsu"};
    for (const char* s : plain) Add(s, {s});
    // Kunrei and Nihon-shiki spellings of the same kana.
    Add("si", {"shi"});
    Add("ti", {"chi"});
    Add("tu", {"tsu"});
    Add("hu", {"fu"});
    Add("zi", {"ji"});
    Add("di", {"ji"});
    Add("du", {"zu"});
    Add("wo", {"o"});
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
        Add(spelling, {p.first, s.small});
      }
  }
  // The kana of the syllable spelt by these letters; empty when none.
  std::string_view Find(std::string_view letters) const {
    auto found = table.find(letters);
    return found == table.end() ? std::string_view() : std::string_view(found->second);
  }

 private:
  void Add(std::string spelling, std::initializer_list<std::string_view> kana) {
    std::string bytes;
    for (std::string_view name : kana) bytes += KanaByte(name);
    keys.push_back(std::make_unique<std::string>(std::move(spelling)));
    table[*keys.back()] = bytes;
  }
  std::vector<std::unique_ptr<std::string>> keys;
  std::unordered_map<std::string_view, std::string> table;
};

const SyllableTable& Syllables() {
  static const SyllableTable table;
  return table;
}

// Lower case, no spaces at either end, and each "-" after a vowel written as that vowel.
std::string Normalized(std::string_view romaji) {
  size_t first = romaji.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = romaji.find_last_not_of(' ');
  std::string text(romaji.substr(first, last - first + 1));
  for (size_t i = 0; i < text.size(); ++i) {
    char& c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '-' && i > 0 && IsVowel(text[i - 1])) c = text[i - 1];
  }
  return text;
}

}  // namespace

std::optional<std::string> ReadRomajiKana(std::string_view romaji) {
  const std::string t = Normalized(romaji);
  if (t.empty()) return std::nullopt;
  const SyllableTable& syllables = Syllables();
  const bool longOKept = longOExceptions.find(" " + t) != std::string_view::npos;
  const size_t length = t.size();
  std::string kana;
  size_t i = 0;
  while (i < length) {
    const char c = t[i];
    const char next = i + 1 < length ? t[i + 1] : '\0';
    if (c == ' ' || c == '\'') {
      ++i;
    } else if (c == '-') {
      kana += KanaByte("~");
      ++i;
    } else if (c == 'o' && i > 0 && t[i - 1] == 'o' && !longOKept) {
      kana += KanaByte("u");
      ++i;
    } else if (IsVowel(c)) {
      kana += KanaByte(std::string_view(&c, 1));
      ++i;
    } else if ((c == 'n' && !IsVowel(next) && next != 'y') ||
               (c == 'm' && (next == 'b' || next == 'p' || next == 'm'))) {
      kana += KanaByte("n");
      ++i;
    } else if (Doubles(c) && (next == c || (c == 't' && next == 'c'))) {
      kana += KanaByte("tt");
      ++i;
    } else {
      std::string_view found;
      size_t taken = 0;
      for (size_t n = 3; n >= 1 && found.empty(); --n)
        if (i + n <= length) {
          found = syllables.Find(std::string_view(t).substr(i, n));
          taken = n;
        }
      if (found.empty()) return std::nullopt;
      kana += found;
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
