// tangocho-fsrs-bench: the fitting of the scheduler's parameters on the
// simulated learner's history (bench/README.md, "Fitting").
//
//   tangocho-fsrs-bench items ANSWERS SEED OUT.json
//     writes the items of a simulated learner of ANSWERS answers as JSON,
//     [[[grade, elapsed days], ...], ...], for the reference optimizer.
//   tangocho-fsrs-bench history ANSWERS SEED DIR
//     writes the learner's answers into a fresh history DIR/learner.rev (as
//     the drills would have, under the default parameters), then runs the
//     progress screen's "f" on it without the screen: reading the answers,
//     the held-out fit, the fit on all, and storing the parameters with every
//     card replayed; prints its seconds and whether the fit was adopted.
//   tangocho-fsrs-bench fit ANSWERS SEED [REFERENCE.json]
//     fits the same items once (the fit alone) and as the progress screen
//     does (on the first four fifths, judged on the last, then on all), and
//     prints the seconds, the peak memory and the log loss and RMSE of the
//     true, default, fitted (and the reference's, a JSON list of 21
//     numbers) parameters on the items, each by this program's own code.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "review/fsrs_fit.h"
#include "review/fsrs_history.h"
#include "review/history_store.h"
#include "review/review.h"
#include "simulated_learner.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void PrintFigures(const char* name, const FsrsItemSet& set, const FsrsWeights& w) {
  FsrsFigures f = EvaluateFsrs(set, w);
  std::printf("%s_log_loss %.5f\n%s_rmse %.5f\n", name, f.logLoss, name, f.rmseBins);
}

std::optional<FsrsWeights> ReadWeights(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string list = text.str();
  for (char& c : list)
    if (c == '[' || c == ']' || c == '\n' || c == ' ') c = ' ';
  FsrsWeights w{};
  std::stringstream numbers(list);
  for (size_t j = 0; j < 21; ++j) {
    std::string token;
    if (!std::getline(numbers, token, ',')) return std::nullopt;
    w[j] = std::atof(token.c_str());
  }
  return w;
}

// The answers as rows of review and card, card c as word c / 3 + 1 of drill c % 3 + 1.
void WriteHistory(const std::vector<SimulatedAnswer>& answers) {
  std::vector<CardMemory> memories;
  WriteHistoryTransaction([&] {
    Statement review(HistoryDatabase(),
                     "INSERT INTO review(time, day, word, drill, answer, correct, elapsed_days, stability, "
                     "difficulty, due_day, answer_ms) VALUES ('', ?1, ?2, ?3, '', ?4, ?5, ?6, ?7, ?8, 3000)");
    Statement card(HistoryDatabase(),
                   "INSERT OR REPLACE INTO card(word, drill, word_key, stability, difficulty, due_day, last_day, "
                   "reps, lapses) VALUES (?1, ?2, x'00', ?3, ?4, ?5, ?6, 1, 0)");
    for (const SimulatedAnswer& a : answers) {
      if (memories.size() <= static_cast<size_t>(a.card)) memories.resize(static_cast<size_t>(a.card) + 1);
      CardMemory& m = memories[static_cast<size_t>(a.card)];
      m = a.elapsedDays < 0 ? FirstAnswerMemory(a.right) : NextAnswerMemory(m, a.elapsedDays, a.right);
      const int64_t day = 20'000 + a.day;
      const int64_t due = day + DaysUntilDue(m.stability, a.right);
      review.Reset();
      review.Bind(1, day).Bind(2, int64_t{a.card / 3 + 1}).Bind(3, int64_t{a.card % 3 + 1}).Bind(4, int64_t{a.right});
      if (a.elapsedDays < 0)
        review.BindNull(5);
      else
        review.Bind(5, int64_t{a.elapsedDays});
      review.Bind(6, m.stability).Bind(7, m.difficulty).Bind(8, due);
      review.Step();
      card.Reset();
      card.Bind(1, int64_t{a.card / 3 + 1}).Bind(2, int64_t{a.card % 3 + 1}).Bind(3, m.stability);
      card.Bind(4, m.difficulty).Bind(5, due).Bind(6, day);
      card.Step();
    }
  });
}

int RunHistory(int answers, uint64_t seed, const std::string& folder) {
  const std::string name = folder + "/learner";
  std::remove((name + ".rev").c_str());
  const std::vector<SimulatedAnswer> simulated = SimulateLearner(MakeLearnerPlan(answers, seed));
  try {
    OpenHistory(name);
    WriteHistory(simulated);
    CloseHistory();
    OpenHistory(name);  // the running totals made from the answers
    auto start = std::chrono::steady_clock::now();
    HistoryFit fit = BeginHistoryFit(20'000 + simulated.back().day + 1);
    while (fit.stage != HistoryFit::Stage::done && fit.stage != HistoryFit::Stage::tooFew) AdvanceHistoryFit(fit);
    std::printf("answers %d\nitems %zu\nhistory_fit_seconds %.3f\nadopted %d\npeak_kb %ld\n", answers,
                fit.items.items.size(), Seconds(start), fit.adopted ? 1 : 0, PeakKilobytes());
    CloseHistory();
  } catch (const HistoryError& error) {
    std::fprintf(stderr, "tangocho-fsrs-bench: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: tangocho-fsrs-bench items|fit|history ANSWERS SEED [FILE|DIR]\n", stderr);
    return 2;
  }
  const std::string what = argv[1];
  const int answers = std::atoi(argv[2]);
  const uint64_t seed = std::strtoull(argv[3], nullptr, 10);
  if (what == "history" && argc == 5) return RunHistory(answers, seed, argv[4]);
  const FsrsItemSet set = MakeFsrsItems(FittingAnswers(SimulateLearner(MakeLearnerPlan(answers, seed))));
  if (what == "items" && argc == 5) {
    std::ofstream out(argv[4]);
    out << '[';
    for (size_t i = 0; i < set.items.size(); ++i) {
      const FsrsItem& item = set.items[i];
      out << (i ? ",[" : "[");
      for (uint32_t k = 0; k < item.length; ++k) {
        const FsrsReview& r = set.reviews[item.start + k];
        out << (k ? ",[" : "[") << r.grade << ',' << r.elapsedDays << ']';
      }
      out << ']';
    }
    out << "]\n";
    std::printf("items %zu\n", set.items.size());
    return out ? 0 : 1;
  }
  if (what != "fit") {
    std::fputs("usage: tangocho-fsrs-bench items|fit|history ANSWERS SEED [FILE|DIR]\n", stderr);
    return 2;
  }
  std::printf("answers %d\nitems %zu\n", answers, set.items.size());
  auto start = std::chrono::steady_clock::now();
  const FsrsWeights fitted = FitFsrsParameters(set);
  std::printf("fit_seconds %.3f\n", Seconds(start));
  // As the progress screen does it: held out, judged, fitted again on all.
  start = std::chrono::steady_clock::now();
  const size_t cut = set.items.size() * 4 / 5;
  const FsrsItemSet earlier = SelectFsrsItems(set, 0, cut);
  const FsrsItemSet later = SelectFsrsItems(set, cut, set.items.size());
  const FsrsWeights heldOut = FitFsrsParameters(earlier);
  const bool better = EvaluateFsrs(later, heldOut).logLoss < EvaluateFsrs(later, fsrsParameters).logLoss;
  if (better) FitFsrsParameters(set);
  std::printf("screen_fit_seconds %.3f\nheld_out_better %d\n", Seconds(start), better ? 1 : 0);
  std::printf("peak_kb %ld\n", PeakKilobytes());
  PrintFigures("truth", set, SimulatedLearnerTruth());
  PrintFigures("defaults", set, fsrsParameters);
  PrintFigures("fitted", set, fitted);
  if (argc == 5) {
    std::optional<FsrsWeights> reference = ReadWeights(argv[4]);
    if (!reference) {
      std::fprintf(stderr, "tangocho-fsrs-bench: %s holds no 21 parameters\n", argv[4]);
      return 1;
    }
    PrintFigures("reference", set, *reference);
  }
  std::printf("fitted_parameters %s\n", FormatFsrsWeights(fitted).c_str());
  return 0;
}
