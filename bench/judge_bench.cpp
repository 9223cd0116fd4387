// tangocho-judge-bench: the English-to-Japanese drill's judgement of answers
// in review (JudgeReadingInReview: the tolerant romaji reader and the look-up
// of another word with the asked meaning) on the largest data set, for
// callgrind.
//
//   tangocho-judge-bench DATASET KIND COUNT
//     makes the look-up's index (PrepareOtherWordIndex), then judges COUNT
//     answers to words spread over the whole dictionary. KIND: right (the
//     asked reading in Kunrei spelling, si/ti/tu/hu/zi for shi/chi/tsu/fu/ji,
//     in capitals), other (the reading of the next word: found in the index,
//     its meaning compared), wrong (the asked reading with its last letter
//     changed). Prints how many answers had each verdict.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "bench_program.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "frontends/headless/headless_front_end.h"
#include "platform/platform.h"
#include "practice/review_judging.h"
#include "review/word_key.h"

namespace {

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Kunrei(std::string reading) {
  const std::pair<std::string, std::string> spellings[] = {
      {"shi", "si"}, {"chi", "ti"}, {"tsu", "tu"}, {"fu", "hu"}, {"ji", "zi"}};
  for (const auto& [hepburn, kunrei] : spellings)
    for (size_t at = reading.find(hepburn); at != std::string::npos; at = reading.find(hepburn, at))
      reading.replace(at, hepburn.size(), kunrei);
  for (char& c : reading) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return reading;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tangocho-judge-bench DATASET right|other|wrong COUNT\n";
    return 2;
  }
  StartBenchProgram(argv[1]);
  const std::string kind = argv[2];
  const int count = std::stoi(argv[3]);
  PrepareOtherWordIndex();
  const int words = programState.wordCount;
  int verdicts[3] = {0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const int word = 1 + static_cast<int>((static_cast<int64_t>(i) * 7919) % words);
    const WordRecord asked = ReadDictionaryWord(word);
    std::string answer = Trimmed(asked.reading.Text());
    if (kind == "right") {
      answer = Kunrei(answer);
    } else if (kind == "other") {
      answer = Trimmed(ReadDictionaryWord(word % words + 1).reading.Text());
    } else {
      answer.back() = answer.back() == 'a' ? 'e' : 'a';
    }
    ++verdicts[static_cast<int>(JudgeReadingInReview(answer, asked))];
  }
  std::printf("right %d\nother_word %d\nwrong %d\n", verdicts[0], verdicts[1], verdicts[2]);
  return 0;
}
