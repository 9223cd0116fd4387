// tangocho-review-bench: a review history of many answers on the largest
// data set, and the review routines run on it for callgrind.
//
//   tangocho-review-bench DATASET fill ANSWERS
//     makes DATASET.rev afresh: a learner who answers, each day and in each
//     drill, every due word and 20 new words in dictionary order (every
//     tenth answer or so wrong, a wrong word answered right later that day),
//     until the history holds ANSWERS answers, and the running totals made
//     from them. Prints "last_day N".
//   tangocho-review-bench DATASET month FIRSTDAY
//     a reading drill every evening for 30 days from FIRSTDAY through the
//     review routines themselves (the words that are due, then new words),
//     answered by a fixed rule: wrong when (word + day) % 7 == 0, right when
//     asked again the same day. Prints
//     each day's answers, the progress figures and the first word's answers.
//   tangocho-review-bench DATASET run WHAT DAY COUNT
//     WHAT: choose (ChooseReviewWord and RecordReviewAnswer of the reading
//     drill, COUNT times, after one choice that starts the drill) or
//     progress (GatherProgress COUNT times) or menu (the main menu's counts
//     of the three drills, CountReviewDay as the menu asks them, COUNT times); DAY the review day. Prints
//     what it did, with the cards due.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "bench_program.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "frontends/headless/headless_front_end.h"
#include "platform/platform.h"
#include "review/history_store.h"
#include "review/review.h"
#include "review/word_key.h"

namespace {

// The program at the main menu on the data set, every page in range.
void StartProgram(const std::string& dataSet) {
  StartBenchProgram(dataSet);
  programState.pageFrom = 1;
  programState.pageTo = static_cast<int16_t>((programState.wordCount + 19) / 20);
}

// The learner's fixed rule: about one answer in ten is wrong.
bool RightAnswer(int word, int drill, int32_t day) {
  uint32_t h = static_cast<uint32_t>(word) * 2654435761u ^ static_cast<uint32_t>(drill * 40503 + day * 97);
  return (h >> 7) % 10 != 0;
}

struct SimulatedCard {
  bool exists = false;
  CardMemory memory;
  int32_t due = 0;
  int32_t last = 0;
  int reps = 0;
  int lapses = 0;
};

int Fill(int64_t target) {
  const int32_t firstDay = 20'000;
  int records = DictionaryRecords();
  std::vector<std::vector<SimulatedCard>> cards(3, std::vector<SimulatedCard>(static_cast<size_t>(records)));
  std::vector<WordRecord> words(static_cast<size_t>(records));
  for (int w = 1; w < records; ++w) words[static_cast<size_t>(w)] = ReadDictionaryWord(w);
  std::array<int, 3> nextNew{1, 1, 1};
  Database& db = HistoryDatabase();
  db.Execute("PRAGMA synchronous = OFF; BEGIN");
  Statement review(db,
                   "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, difficulty, "
                   "due_day, answer_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  int64_t answers = 0;
  int32_t day = firstDay;
  auto answer = [&](int drill, int word, bool right, int seconds) {
    SimulatedCard& card = cards[static_cast<size_t>(drill - 1)][static_cast<size_t>(word)];
    int elapsed = -1;
    if (card.exists) {
      elapsed = day - card.last;
      card.memory = NextAnswerMemory(card.memory, elapsed, right);
      if (!right && elapsed > 0) ++card.lapses;
    } else {
      card.memory = FirstAnswerMemory(right);
    }
    card.exists = true;
    ++card.reps;
    card.last = day;
    card.due = day + DaysUntilDue(card.memory.stability, right);
    review.Reset();
    LocalTime when{int64_t{day} * 86400 + 19 * 3600 + seconds, 3600};
    review.Bind(1, LocalIsoTime(when)).Bind(2, int64_t{day}).Bind(3, int64_t{word}).Bind(4, int64_t{drill});
    review.Bind(5, std::string_view(right ? "right" : "wrong")).Bind(6, int64_t{right});
    if (elapsed >= 0)
      review.Bind(7, int64_t{elapsed});
    else
      review.BindNull(7);
    review.Bind(8, card.memory.stability).Bind(9, card.memory.difficulty).Bind(10, int64_t{card.due});
    review.Bind(11, int64_t{3000 + word % 5000});
    review.Step();
    ++answers;
  };
  while (answers < target) {
    for (int drill = 1; drill <= 3 && answers < target; ++drill) {
      auto& drillCards = cards[static_cast<size_t>(drill - 1)];
      std::vector<std::pair<double, int>> due;
      for (int w = 1; w < records; ++w) {
        const SimulatedCard& c = drillCards[static_cast<size_t>(w)];
        if (c.exists && c.due <= day) due.push_back({-(day - c.last) / c.memory.stability, w});
      }
      std::sort(due.begin(), due.end());
      std::vector<int> again;
      int second = 0;
      for (auto [priority, word] : due) {
        bool right = RightAnswer(word, drill, day);
        answer(drill, word, right, second++);
        if (!right) again.push_back(word);
      }
      for (int n = 0; n < 20 && nextNew[static_cast<size_t>(drill - 1)] < records; ++nextNew[static_cast<size_t>(drill - 1)]) {
        int word = nextNew[static_cast<size_t>(drill - 1)];
        if (IsEmptyEntry(words[static_cast<size_t>(word)])) continue;
        bool right = RightAnswer(word, drill, day);
        answer(drill, word, right, second++);
        if (!right) again.push_back(word);
        ++n;
      }
      for (int word : again) answer(drill, word, true, second++);
    }
    ++day;
  }
  Statement card(db,
                 "INSERT INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, reps, lapses) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  for (int drill = 1; drill <= 3; ++drill)
    for (int w = 1; w < records; ++w) {
      const SimulatedCard& c = cards[static_cast<size_t>(drill - 1)][static_cast<size_t>(w)];
      if (!c.exists) continue;
      card.Reset();
      card.Bind(1, int64_t{w}).Bind(2, int64_t{drill}).BindBlob(3, WordKey(words[static_cast<size_t>(w)]));
      card.Bind(4, c.memory.stability).Bind(5, c.memory.difficulty).Bind(6, int64_t{c.due}).Bind(7, int64_t{c.last});
      card.Bind(8, int64_t{c.reps}).Bind(9, int64_t{c.lapses});
      card.Step();
    }
  // The running totals, made from the cards and answers written above, as for a history that lacks them.
  db.Execute("DROP TABLE day_total; DROP TABLE due_total; DROP TABLE page_total");
  MakeHistoryTotals(db, false);
  db.Execute("COMMIT; PRAGMA synchronous = FULL");
  return day - 1;
}

void Month(int32_t firstDay) {
  for (int32_t day = firstDay; day < firstDay + 30; ++day) {
    std::array<int16_t, 3> recent{};
    LocalTime when{int64_t{day} * 86400 + 19 * 3600, 3600};
    int right = 0;
    int wrong = 0;
    std::vector<int> missed;  // asked again the same day, they are known
    for (;;) {
      ReviewChoice choice = ChooseReviewWord(ReviewDrill::reading, day, recent);
      if (choice.word == 0) break;
      bool again = std::find(missed.begin(), missed.end(), choice.word) != missed.end();
      bool correct = again || (choice.word + day) % 7 != 0;
      if (!correct) missed.push_back(choice.word);
      RecordReviewAnswer(ReviewDrill::reading, choice.word, correct ? "right" : "wrong", correct, when, 4000);
      (correct ? right : wrong) += 1;
      recent = {choice.word, recent[0], recent[1]};
      when.unixSeconds += 6;
    }
    std::optional<int32_t> next = NextDueDay(ReviewDrill::reading, day);
    std::cout << "day " << day << " (" << LocalIsoTime(when).substr(0, 10) << "): " << right << " right, " << wrong
              << " wrong; due tomorrow " << CardsDueOnDay(day + 1) << "; next due day " << (next ? *next : 0) << "\n";
  }
  int32_t today = firstDay + 29;
  ProgressFigures f = GatherProgress(today);
  std::cout << "progress on day " << today << ":\n  answers per day (right/wrong), last 30:";
  for (const DayAnswers& d : f.answersPerDay) std::cout << " " << d.right << "/" << d.wrong;
  std::cout << "\n  due per day, next 30:";
  for (int due : f.duePerDay) std::cout << " " << due;
  const char* names[] = {"reading", "meaning", "Japanese word"};
  for (size_t i = 0; i < 3; ++i) {
    const DrillStages& d = f.drills[i];
    std::cout << "\n  " << names[i] << ": words not met yet " << d.unmetWords << ", due today " << d.dueToday << ", young "
              << d.young << ", mature " << d.mature << ", right on due " << d.rightShareOnDue * 100 << " % of "
              << d.dueAnswers;
  }
  std::cout << "\n  days in a row " << f.daysInARow << ", answers today " << f.answersToday << ", minutes today "
            << f.minutesToday << "\n";
  Statement story(HistoryDatabase(),
                  "SELECT time, correct, elapsed_days, stability, difficulty, due_day FROM review "
                  "WHERE word = 7 AND drill = 1 ORDER BY id");
  std::cout << "word 7, reading drill: time, right, elapsed days, S, D, due day\n";
  while (story.Step())
    std::cout << "  " << story.Text(0) << " " << story.Int(1) << " " << (story.IsNull(2) ? "-" : story.Text(2)) << " "
              << story.Real(3) << " " << story.Real(4) << " " << story.Int(5) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: tangocho-review-bench DATASET fill ANSWERS | DATASET run choose|progress|menu DAY COUNT\n";
    return 2;
  }
  std::string dataSet = argv[1];
  std::string mode = argv[2];
  try {
    StartProgram(dataSet);
    if (mode == "fill") {
      std::remove((dataSet + ".rev").c_str());
      OpenHistory(dataSet);
      int lastDay = Fill(std::stoll(argv[3]));
      std::cout << "last_day " << lastDay << "\n";
    } else if (mode == "month") {
      std::remove((dataSet + ".rev").c_str());
      OpenHistory(dataSet);
      programState.pageTo = 5;  // 100 words
      Month(std::stoi(argv[3]));
    } else if (mode == "run" && argc >= 6) {
      std::string what = argv[3];
      int32_t day = std::stoi(argv[4]);
      int count = std::stoi(argv[5]);
      OpenHistory(dataSet);
      std::cout << "cards_due " << CardsDueOnDay(day) << "\n";
      if (what == "choose") {
        std::array<int16_t, 3> recent{};
        LocalTime when{int64_t{day} * 86400 + 20 * 3600, 3600};
        ChooseReviewWord(ReviewDrill::reading, day, recent);  // the drill's first choice
        int dueLeft = 0;
        for (int i = 0; i < count; ++i) {
          ReviewChoice choice = ChooseReviewWord(ReviewDrill::reading, day, recent);
          if (i == 0) dueLeft = choice.dueLeft;
          RecordReviewAnswer(ReviewDrill::reading, choice.word, "kana", RightAnswer(choice.word, 1, day), when, 2500);
          recent = {choice.word, recent[0], recent[1]};
          when.unixSeconds += 5;
        }
        std::cout << "reading_due " << dueLeft << "\n";
      } else if (what == "menu") {
        // The main menu's counts of the three drills, as each drawing of it asks them.
        ReviewDayCounts counts[3];
        for (int i = 0; i < count; ++i)
          for (int d = 1; d <= 3; ++d) counts[d - 1] = CountReviewDay(static_cast<ReviewDrill>(d), day, false);
        for (int d = 0; d < 3; ++d)
          std::cout << "drill " << d + 1 << " due " << counts[d].dueNow << " new " << counts[d].newLeft << "\n";
      } else if (what == "progress") {
        ProgressFigures figures;
        for (int i = 0; i < count; ++i) figures = GatherProgress(day);
        std::cout << "answers_today " << figures.answersToday << " days_in_a_row " << figures.daysInARow << "\n";
      }
    } else {
      std::cerr << "tangocho-review-bench: unknown mode\n";
      return 2;
    }
    CloseHistory();
  } catch (const std::exception& error) {
    std::cerr << "tangocho-review-bench: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
