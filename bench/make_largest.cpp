// tangocho-make-largest: the largest data set the file formats allow, for
// the benchmarks: 922 glyph records (all that start-up loads, the last one
// kanji 770) and 32767 dictionary words (the most a 16-bit word count
// holds), every word with all eight glyph places used, a 20-character
// reading and a 30-character meaning. The same files on every run.
//
//   tangocho-make-largest OUTPUT     writes OUTPUT.cfg .dct .err .sym .txt
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/records.h"
#include "dataset_writer.h"
#include "glyph_set.h"
#include "glyphs/glyph_hex.h"
#include "kana_chart.h"

namespace {

constexpr int largestWordCount = 32767;
// The drills' page range: every page that is whole (the last one holds 7 words).
constexpr int16_t lastWholePage = largestWordCount / wordsPerPage;

// About a quarter of the dots set, as in a kanji of a 16x16 font.
std::string RandomBitmap(std::mt19937& random) {
  GlyphBitmap bitmap;
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 16; ++r) bitmap.Set(c, r, random() % 4 == 0);
  return EncodeGlyphHex(bitmap);
}

std::vector<GlyphRecord> LargestGlyphs(std::mt19937& random) {
  std::vector<char32_t> kanji;
  for (int n = 0; n < maxKanji; ++n) kanji.push_back(static_cast<char32_t>(0x4E00 + n));
  GlyphSet plan = PlanGlyphs(kanji);
  std::vector<GlyphRecord> records;
  for (const GlyphPlan& p : plan.records) {
    GlyphRecord r;
    r.code.Assign(p.code);
    // Record 0, the fall-back, is empty as in a real glyph file.
    r.bitmap.Assign(p.character == 0 ? EncodeGlyphHex(GlyphBitmap{}) : RandomBitmap(random));
    records.push_back(r);
  }
  return records;
}

// A reading of whole syllables, so that the hiragana conversion converts it
// all, filling the 20 places as far as whole syllables go.
std::string RandomReading(std::mt19937& random) {
  std::string reading;
  for (;;) {
    const KanaSyllable& k = KanaChart()[random() % KanaChart().size()];
    if (reading.size() + k.romaji.size() > 20) break;
    reading += k.romaji;
  }
  return reading;
}

std::string RandomMeaning(std::mt19937& random) {
  static const char* const words[] = {"to", "go", "come", "see", "the", "a", "of", "house", "water", "fire",
                                      "mountain", "river", "tree", "small", "large", "new", "old", "eat",
                                      "drink", "write", "read", "speak", "person", "child", "time", "day",
                                      "year", "money", "book", "car", "road", "town", "country", "rain"};
  std::string meaning;
  for (;;) {
    std::string w = words[random() % std::size(words)];
    std::string next = meaning.empty() ? w : meaning + (random() % 4 == 0 ? ", " : " ") + w;
    if (next.size() > 30) break;
    meaning = next;
  }
  return meaning;
}

std::vector<WordRecord> LargestDictionary(std::mt19937& random, const std::vector<GlyphRecord>& glyphs) {
  std::vector<WordRecord> records;
  records.push_back(MakeWordRecord({}, "", ""));  // record 0 is not a word
  for (int n = 1; n <= largestWordCount; ++n) {
    std::array<std::string, 8> codes;
    for (std::string& code : codes) code = glyphs[1 + random() % (glyphs.size() - 1)].code.Text();
    records.push_back(MakeWordRecord(codes, RandomReading(random), RandomMeaning(random)));
  }
  return records;
}

std::string Explanations() {
  std::string source;
  for (int page = 1; page <= 20; ++page)
    for (int line = 1; line <= 22; ++line)
      source += "Page " + std::to_string(page) + ", line " + std::to_string(line) +
                ": the explanations of the program and of the writing system.\n";
  return PageExplanations(source);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tangocho-make-largest OUTPUT\n");
    return 2;
  }
  std::string output = argv[1];
  std::mt19937 random(20240601);
  std::vector<GlyphRecord> glyphs = LargestGlyphs(random);
  std::vector<WordRecord> dictionary = LargestDictionary(random, glyphs);
  SettingsRecord settings = MakeDefaultSettings();
  // A graphic background other than black, so that entering graphics mode
  // also repaints the background, as it does for most users' colours.
  settings.graphicBackground = 1;
  settings.pageFrom = 1;
  settings.pageTo = lastWholePage;
  WriteSettingsFile(output + ".cfg", settings);
  WriteWordFile(output + ".dct", dictionary);
  WriteWordFile(output + ".err", {dictionary.front()});
  WriteGlyphFile(output + ".sym", glyphs);
  WriteTextFile(output + ".txt", Explanations());
  std::printf("%s: %zu glyph records, %zu words\n", output.c_str(), glyphs.size(), dictionary.size() - 1);
  return 0;
}
