// tangocho-bench: Google Benchmark of the routines that take the time, on
// the largest data set (tangocho-make-largest). The screens run as a person
// drives them, with the headless front end and a key script per call.
//
//   tangocho-bench DATASET [--benchmark_... options]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browse/look_up.h"
#include "browse/word_pages.h"
#include "common/data_set_files.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "frontends/headless/headless_front_end.h"
#include "glyphs/glyphs.h"
#include "kana/show_hiragana.h"
#include "platform/platform.h"
#include "practice/match_meaning.h"
#include "practice/review_judging.h"
#include "review/word_key.h"
#include "print/kanji_chart_file.h"
#include "print/word_list_file.h"

namespace {

std::string dataSet;
std::unique_ptr<HeadlessFrontEnd> frontEnd;

// A fresh headless front end whose script is these keys, `times` times over.
void UseKeys(const std::string& keys, int64_t times) {
  std::string script;
  for (int64_t i = 0; i < times; ++i) script += keys;
  std::string error;
  HeadlessOptions options;
  options.keys = ParseKeyScript(script, error);
  if (!options.keys) throw std::runtime_error(error);
  SetFrontEnd(nullptr);
  frontEnd = std::make_unique<HeadlessFrontEnd>(std::move(options));
  SetFrontEnd(frontEnd.get());
}

// The program as it stands at the main menu: settings read, data set loaded.
void StartProgram() {
  static bool started = false;
  if (started) return;
  ResetPlatform();
  ResetProgramState();
  SetProgramArguments({dataSet});
  SetFixedSeed(1);
  UseKeys(" ", 1);
  StartUp();
  started = true;
}

// Runs a screen once per iteration with its keys.
template <typename Screen>
void RunScreen(benchmark::State& state, const std::string& keys, Screen screen) {
  StartProgram();
  UseKeys(keys, state.max_iterations);
  for (auto _ : state) screen();
  EnterTextMode();
}

std::vector<std::string> TableCodes() {
  std::vector<std::string> codes;
  for (int i = 1; i <= programState.highestGlyph; ++i) codes.push_back(programState.glyphTable[static_cast<size_t>(i)].code.Text());
  return codes;
}

// Every code of the table in turn: on average half the table is searched.
void FindGlyphOnFullTable(benchmark::State& state) {
  StartProgram();
  std::vector<std::string> codes = TableCodes();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindGlyph(codes[i]));
    i = (i + 1) % codes.size();
  }
}
BENCHMARK(FindGlyphOnFullTable);

// A code that no slot holds: the whole table is searched.
void FindGlyphMissing(benchmark::State& state) {
  StartProgram();
  for (auto _ : state) benchmark::DoNotOptimize(FindGlyph("999"));
}
BENCHMARK(FindGlyphMissing);

void DrawGlyphLargeOnFullTable(benchmark::State& state) {
  StartProgram();
  SetGraphicColours();
  std::vector<std::string> codes = TableCodes();
  size_t i = 0;
  for (auto _ : state) {
    DrawGlyphLarge(codes[i], 100, 100);
    i = (i + 1) % codes.size();
  }
  EnterTextMode();
}
BENCHMARK(DrawGlyphLargeOnFullTable);

// The words pages viewer from the page number to a full page of 20 words
// (160 small glyphs, 40 texts) and back: keys "1", Return, "q".
void WordPage(benchmark::State& state) { RunScreen(state, "1\rq", ShowWordPages); }
BENCHMARK(WordPage);

void ShowHiraganaOf20Characters(benchmark::State& state) {
  StartProgram();
  SetGraphicColours();
  for (auto _ : state) ShowHiragana("watashihanihongodesu", 106, 206);
  EnterTextMode();
}
BENCHMARK(ShowHiraganaOf20Characters);

void MatchMeaningOfAnAnswer(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(MatchMeaning("water", "fire, water and the old town  "));
    benchmark::DoNotOptimize(MatchMeaning("house", "fire, water and the old town  "));
  }
}
BENCHMARK(MatchMeaningOfAnAnswer);

// Review's judgement of two English-to-Japanese answers: the asked reading
// with a Kunrei syllable in front (read as kana, wrong, in no word's
// reading), and the reading of another word (found in the index of every
// reading, its meaning compared).
void JudgeReadingInReviewOfTwoAnswers(benchmark::State& state) {
  StartProgram();
  PrepareOtherWordIndex();
  const WordRecord asked = ReadDictionaryWord(1);
  std::string other = ReadDictionaryWord(2).reading.Text();
  other.erase(other.find_last_not_of(' ') + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(JudgeReadingInReview("SI" + asked.reading.Text().substr(0, 18), asked));
    benchmark::DoNotOptimize(JudgeReadingInReview(other, asked));
  }
}
BENCHMARK(JudgeReadingInReviewOfTwoAnswers);

// One step of the look-up through all 32767 words that finds nothing, with
// the screen around it: keys "e", "zebra", Return, "q".
void LookUpStepFindingNothing(benchmark::State& state) { RunScreen(state, "ezebra\rq", LookUpWord); }
BENCHMARK(LookUpStepFindingNothing)->Unit(benchmark::kMillisecond);

void LoadLargestDataSet(benchmark::State& state) {
  StartProgram();
  for (auto _ : state) LoadDataSet();
}
BENCHMARK(LoadLargestDataSet)->Unit(benchmark::kMillisecond);

// The dialogue's last key to the print file closed; bytes/s is the speed of
// writing the file.
template <typename Screen>
void WritePrintFile(benchmark::State& state, const std::string& keys, const std::string& file, Screen screen) {
  RunScreen(state, keys, screen);
  auto size = static_cast<int64_t>(std::filesystem::file_size(file));
  state.SetBytesProcessed(size * static_cast<int64_t>(state.iterations()));
  state.counters["file_bytes"] = static_cast<double>(size);
}

std::string PrintFileName(const std::string& extension) {
  return programState.dataSetName.substr(0, static_cast<size_t>(programState.directoryLength) + 4) + "1" + extension;
}

// 40 words (the default) from word 1.
void WordListFileOf40Words(benchmark::State& state) {
  StartProgram();
  WritePrintFile(state, "\r\r\r\r\r\r1\r\r ", PrintFileName(".wrd"), WriteWordListFile);
}
BENCHMARK(WordListFileOf40Words)->Unit(benchmark::kMillisecond);

// 99 lines of ten kanji, the most the dialogue's two characters take (a
// hundredth line cannot be asked for).
void KanjiChartFileOf99Lines(benchmark::State& state) {
  StartProgram();
  WritePrintFile(state, "99\r\r\r\r\r1\r\r ", PrintFileName(".cha"), WriteKanjiChartFile);
}
BENCHMARK(KanjiChartFileOf99Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tangocho-bench DATASET [--benchmark_... options]\n");
    return 2;
  }
  dataSet = argv[1];
  if (!DataSetPresent(dataSet)) {
    std::fprintf(stderr, "tangocho-bench: no data set %s (make one with tangocho-make-largest)\n", dataSet.c_str());
    return 2;
  }
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const ProgramEnd& end) {
    std::fprintf(stderr, "tangocho-bench: the program ended (%d) %s\n", end.code, end.message.c_str());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
