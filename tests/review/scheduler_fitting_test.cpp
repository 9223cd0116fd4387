// The scheduler's settings from the history's meta table, and fitting from
// the progress screen: too few answers, a fit adopted with every card
// replayed, Esc, and the way back to the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "glyphs/glyphs.h"
#include "platform/platform.h"
#include "review/chart_drawing.h"
#include "review/fitting_panel.h"
#include "review/fsrs_history.h"
#include "review/history_store.h"
#include "review/progress_screen.h"
#include "review_support.h"
#include "simulated_learner.h"
#include "support/session.h"

namespace {

// The rows of a query on the open history (which holds its lock), each as one text.
std::vector<std::string> Rows(const char* sql) {
  std::vector<std::string> rows;
  Statement query(HistoryDatabase(), sql);
  while (query.Step()) rows.push_back(query.Text(0));
  return rows;
}

TEST(SchedulerSettings, ParametersAndRetentionOnlyWithinTheirBounds) {
  EXPECT_EQ(ParseFsrsWeights(FormatFsrsWeights(fsrsParameters)), fsrsParameters);
  EXPECT_EQ(ParseFsrsWeights(FormatFsrsWeights(SimulatedLearnerTruth())), SimulatedLearnerTruth());
  std::string twenty = FormatFsrsWeights(fsrsParameters);
  twenty = twenty.substr(0, twenty.rfind(','));
  FsrsWeights tooFlat = fsrsParameters;
  tooFlat[20] = 0.05;  // decay below 0.1
  FsrsWeights negative = fsrsParameters;
  negative[8] = -0.5;
  for (const std::string& bad : {std::string(), std::string("0.212"), twenty, twenty + ",0.1542,0.1",
                                 FormatFsrsWeights(tooFlat), FormatFsrsWeights(negative), twenty + ",nan",
                                 twenty + ",0.15x", twenty + ",,"})
    EXPECT_FALSE(ParseFsrsWeights(bad)) << bad;

  const std::pair<const char*, double> good[] = {{"0.90", 0.9}, {"0.7", 0.7}, {"0.97", 0.97}, {" 0.85", 0.85}};
  for (auto [text, value] : good) EXPECT_EQ(ParseDesiredRetention(text), value) << text;
  for (const char* bad : {"", "0.69", "0.98", "90", "0.9 %", "nan", "-0.9"})
    EXPECT_FALSE(ParseDesiredRetention(bad)) << bad;
}

TEST(SchedulerSettings, FollowTheOpenHistorysMetaAsItIsWritten) {
  ScopedHeadless run("");
  std::string name = LoadReviewSet(NumberedSet(20));
  OpenHistory(name);
  ScopedHistoryClose close;
  EXPECT_EQ(SchedulerInUse().weights, fsrsParameters);
  EXPECT_EQ(DaysUntilDue(10, true), 10);

  // Recall falls to 0.8 later than to 0.9: by (0.8^(-1/w20) - 1) / (0.9^(-1/w20) - 1).
  WriteHistoryMeta("desired_retention", "0.80");
  const double w20 = fsrsParameters[20];
  const double factor = (std::pow(0.8, -1 / w20) - 1) / (std::pow(0.9, -1 / w20) - 1);
  EXPECT_EQ(DaysUntilDue(10, true), std::lround(10 * factor));
  EXPECT_EQ(DaysUntilDue(0.01, true), 1);
  EXPECT_EQ(DaysUntilDue(36500, true), 36500);

  WriteHistoryMeta("parameters", FormatFsrsWeights(SimulatedLearnerTruth()));
  EXPECT_EQ(SchedulerInUse().weights, SimulatedLearnerTruth());
  Answer(ReviewDrill::reading, 1, true, OnDay(20'000));
  EXPECT_EQ(Rows("SELECT stability FROM card WHERE word = 1"), std::vector<std::string>{"4.5"});
  EXPECT_EQ(SchedulerInUse().note, "");

  WriteHistoryMeta("parameters", "0.212,1.2931");
  EXPECT_EQ(SchedulerInUse().weights, fsrsParameters);
  EXPECT_EQ(SchedulerInUse().note, "The history's parameters are unusable: the default parameters are used.");
  EXPECT_EQ(SchedulerLine(), SchedulerInUse().note);
  WriteHistoryMeta("desired_retention", "1.5");
  EXPECT_EQ(SchedulerInUse().desiredRetention, 0.9);
  EXPECT_EQ(SchedulerInUse().note, "Unusable parameters and desired retention in the history: defaults used.");

  // Read again at opening; the defaults while no history is open.
  CloseHistory();
  EXPECT_EQ(SchedulerInUse().note, "");
  OpenHistory(name);
  EXPECT_EQ(SchedulerInUse().desiredRetention, 0.9);
  EXPECT_EQ(SchedulerInUse().note, "Unusable parameters and desired retention in the history: defaults used.");
}

constexpr int32_t firstDay = 20'000;

// The simulated learner's answers written into the open history as the drills
// write them (card c is word c / 3 + 1 in drill c % 3 + 1), under the
// scheduler in use; the running totals are made at the next opening.
void WriteLearnerAnswers(const std::vector<SimulatedAnswer>& answers) {
  struct Card {
    CardMemory memory;
    int reps = 0, lapses = 0;
  };
  std::map<int, Card> cards;
  WriteHistoryTransaction([&] {
    Statement review(HistoryDatabase(),
                     "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, "
                     "difficulty, due_day, answer_ms) VALUES (?1, ?2, ?3, ?4, 'x', ?5, ?6, ?7, ?8, ?9, 3000)");
    Statement card(HistoryDatabase(),
                   "INSERT OR REPLACE INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, "
                   "reps, lapses) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const SimulatedAnswer& a : answers) {
      const int word = a.card / 3 + 1, drill = a.card % 3 + 1;
      const int32_t day = firstDay + a.day;
      Card& c = cards[a.card];
      if (a.elapsedDays < 0) {
        c = Card{FirstAnswerMemory(a.right), 0, 0};
      } else {
        c.memory = NextAnswerMemory(c.memory, a.elapsedDays, a.right);
        if (!a.right && a.elapsedDays > 0) ++c.lapses;
      }
      ++c.reps;
      const int32_t due = day + DaysUntilDue(c.memory.stability, a.right);
      review.Reset();
      review.Bind(1, LocalIsoTime(OnDay(day, 20))).Bind(2, int64_t{day}).Bind(3, int64_t{word});
      review.Bind(4, int64_t{drill}).Bind(5, int64_t{a.right});
      if (a.elapsedDays < 0)
        review.BindNull(6);
      else
        review.Bind(6, int64_t{a.elapsedDays});
      review.Bind(7, c.memory.stability).Bind(8, c.memory.difficulty).Bind(9, int64_t{due});
      review.Step();
      card.Reset();
      card.Bind(1, int64_t{word}).Bind(2, int64_t{drill});
      card.BindBlob(3, WordKey(ReadDictionaryWord(static_cast<int16_t>(word))));
      card.Bind(4, c.memory.stability).Bind(5, c.memory.difficulty).Bind(6, int64_t{due}).Bind(7, int64_t{day});
      card.Bind(8, int64_t{c.reps}).Bind(9, int64_t{c.lapses});
      card.Step();
    }
  });
}

// Every card of the history as "word drill stability difficulty due_day".
std::vector<std::string> Cards() {
  return Rows("SELECT printf('%d %d %.17g %.17g %d', word, drill, stability, difficulty, due_day) FROM card "
              "ORDER BY word, drill");
}

// A history of the simulated learner's answers, on a data set with a word for every three cards.
struct LearnerHistory {
  std::string name;
  std::vector<SimulatedAnswer> answers;
};
LearnerHistory MakeLearnerHistory(int answerCount) {
  LearnerPlan plan = MakeLearnerPlan(answerCount, 3);
  plan.newPerDay = 6;
  LearnerHistory made;
  made.answers = SimulateLearner(plan);
  int cards = 0;
  for (const SimulatedAnswer& a : made.answers) cards = std::max(cards, a.card + 1);
  made.name = LoadReviewSet(NumberedSet(std::max(20, (cards + 2) / 3)));
  OpenHistory(made.name);
  WriteLearnerAnswers(made.answers);
  CloseHistory();
  OpenHistory(made.name);  // the running totals made from the answers
  return made;
}

bool ScreenHas(const std::string& text) {
  for (const GraphicsText& t : Screen().texts)
    if (t.text == text) return true;
  return false;
}

TEST(FittingFromTheProgressScreen, TooFewAnswersSaysHowManyMoreAreNeeded) {
  ScopedHeadless run(" ");
  LearnerHistory history = MakeLearnerHistory(300);
  ScopedHistoryClose close;
  const int items = static_cast<int>(ReadHistoryItems().items.size());
  ASSERT_GT(items, 0);
  ASSERT_LT(items, fewestAnswersToFit);
  SetGraphicColours();
  RunFittingPanel(20'800, InksOf(15, 0));
  EXPECT_TRUE(ScreenHas("the word's answer before; there are " + std::to_string(items) + " so far."));
  EXPECT_TRUE(ScreenHas(std::to_string(fewestAnswersToFit - items) + " more are needed."));
  EXPECT_EQ(ReadHistoryMeta("parameters"), FormatFsrsWeights(fsrsParameters));
}

// Answers out of range, as a damaged history or one made elsewhere holds
// them, are no items of a fit: no card of a word beyond any record number
// (whose card number would overflow), no negative or text days since.
TEST(FittingFromTheProgressScreen, AnswersOutOfRangeAreNoItems) {
  ScopedHeadless run(" ");
  LearnerHistory history = MakeLearnerHistory(300);
  ScopedHistoryClose close;
  const FsrsItemSet before = ReadHistoryItems();
  HistoryDatabase().Execute(
      "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days) VALUES "
      "('', 20000, 4611686018427387904, 1, 'a', 1, NULL), ('', 20001, 4611686018427387904, 1, 'a', 1, 1), "
      "('', 20000, 1, 1, 'a', 1, -5), ('', 20000, 1, 1, 'a', 1, 'two'), ('', 20000, 1, 9, 'a', 1, 1), "
      "('', 20000, 1, 1, 'a', 7, 1)");
  EXPECT_EQ(ReadHistoryItems().items.size(), before.items.size());
}

// "f" fits, shows the figures, stores the parameters and replays every card
// under them; "d" then "y" brings back the defaults and the cards as the
// drills left them; Esc during a fit leaves everything as it was.
TEST(FittingFromTheProgressScreen, FitAdoptedThenDefaultsAgainAndEscKeepsAll) {
  ScopedHeadless run(R"(f xf\+\e xdyx)");
  LearnerHistory history = MakeLearnerHistory(4000);
  ScopedHistoryClose close;
  const std::vector<std::string> asAnswered = Cards();
  const int items = static_cast<int>(ReadHistoryItems().items.size());
  ASSERT_GE(items, fewestAnswersToFit);
  programState.dataSetName = history.name;
  ShowProgress();

  std::optional<FsrsWeights> fitted = ParseFsrsWeights(ReadHistoryMeta("parameters").value_or(""));
  ASSERT_TRUE(fitted);
  EXPECT_NE(*fitted, fsrsParameters);
  EXPECT_EQ(SchedulerInUse().weights, *fitted);
  EXPECT_EQ(ReadHistoryMeta("parameters_answers"), std::to_string(items));
  const double loss = std::stod(ReadHistoryMeta("parameters_log_loss").value_or("9"));
  const double defaults = std::stod(ReadHistoryMeta("defaults_log_loss").value_or("0"));
  EXPECT_LT(loss, defaults);
  const std::string line = SchedulerLine();
  EXPECT_EQ(line.rfind("FSRS-6, fitted on " + std::to_string(items) + " answers on ", 0), 0u) << line;
  EXPECT_NE(line.find("(log loss "), std::string::npos) << line;

  // Each card as its answers give it under the fitted parameters.
  std::map<int, std::pair<CardMemory, std::pair<int32_t, bool>>> replayed;
  for (const SimulatedAnswer& a : history.answers) {
    auto& [memory, last] = replayed[a.card];
    memory = a.elapsedDays < 0 ? FirstAnswerMemory(a.right, *fitted)
                               : NextAnswerMemory(memory, a.elapsedDays, a.right, *fitted);
    last = {firstDay + a.day, a.right};
  }
  const std::vector<std::string> cards = Cards();
  ASSERT_EQ(cards.size(), replayed.size());
  for (const std::string& row : cards) {
    int word = 0, drill = 0, due = 0;
    double stability = 0, difficulty = 0;
    ASSERT_EQ(std::sscanf(row.c_str(), "%d %d %lf %lf %d", &word, &drill, &stability, &difficulty, &due), 5);
    const auto& [memory, last] = replayed.at((word - 1) * 3 + drill - 1);
    EXPECT_NEAR(stability, memory.stability, 1e-9 * memory.stability) << row;
    EXPECT_NEAR(difficulty, memory.difficulty, 1e-9) << row;
    EXPECT_EQ(due, last.first + DaysUntilDue(memory.stability, last.second)) << row;
  }
  EXPECT_NE(Cards(), asAnswered);
  // The due totals follow the cards.
  EXPECT_EQ(Rows("SELECT sum(cards) FROM due_total"), std::vector<std::string>{std::to_string(cards.size())});
  EXPECT_EQ(Rows("SELECT count(*) FROM (SELECT drill, due_day, stability >= 21 AS m, count(*) AS n "
                               "FROM card GROUP BY 1, 2, 3) c LEFT JOIN due_total t ON t.drill = c.drill AND "
                               "t.due_day = c.due_day AND t.mature = c.m AND t.cards = c.n WHERE t.cards IS NULL"),
            std::vector<std::string>{"0"});

  // Esc at once: nothing changes.
  const std::vector<std::string> fittedCards = Cards();
  ShowProgress();
  EXPECT_EQ(ReadHistoryMeta("parameters"), FormatFsrsWeights(*fitted));
  EXPECT_EQ(Cards(), fittedCards);

  // Back to the defaults: the cards as the drills left them.
  ShowProgress();
  EXPECT_EQ(SchedulerInUse().weights, fsrsParameters);
  EXPECT_EQ(SchedulerLine(), "FSRS-6, default parameters");
  EXPECT_EQ(ReadHistoryMeta("parameters_fitted_on"), std::nullopt);
  EXPECT_EQ(Cards(), asAnswered);

  // A lower desired retention moves the cards already scheduled when asked to: later, none earlier.
  WriteHistoryMeta("desired_retention", "0.80");
  RescheduleAllCards();
  const std::vector<std::string> later = Cards();
  ASSERT_EQ(later.size(), asAnswered.size());
  int moved = 0;
  for (size_t i = 0; i < later.size(); ++i) {
    const int dueBefore = std::stoi(asAnswered[i].substr(asAnswered[i].rfind(' ')));
    const int dueAfter = std::stoi(later[i].substr(later[i].rfind(' ')));
    EXPECT_GE(dueAfter, dueBefore) << later[i];
    moved += dueAfter > dueBefore;
  }
  EXPECT_GT(moved, 0);
}

}  // namespace
