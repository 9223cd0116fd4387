// The fit of the open history's answers, and every card replayed under new parameters.
#include "review/fsrs_history.h"

#include <cstdio>
#include <cstdlib>

#include "review/card_replay.h"
#include "review/history_store.h"

namespace {

// Formats value with the given number of decimals, so Fixed(0.123456, 4) gives "0.1235".
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// INSERT OR REPLACE makes this an upsert: storing a key twice leaves one row holding the last
// value.
void PutMeta(const std::string& key, const std::string& value) {
  Statement& put = HistoryStatement("INSERT OR REPLACE INTO meta(key, value) VALUES (?1, ?2)");
  put.Bind(1, std::string_view(key)).Bind(2, std::string_view(value));
  put.Step();
}

// The meta keys that describe a fit's day, answer count and figures. RestoreDefaultParameters
// deletes each of them. "parameters" is not among them, because it is overwritten with the
// defaults instead.
const char* const fitKeys[] = {"parameters_fitted_on", "parameters_answers", "parameters_log_loss",
                               "parameters_rmse",      "defaults_log_loss",  "defaults_rmse"};

// Every card's memory and due day from its answers (from its last first
// answer on) under these parameters, and the due totals made again.
void ReplayCards(const FsrsWeights& w, double desiredRetention) {
  // Ordering by word, drill, id brings each card's answers together in the order they were given.
  // A card is therefore complete as soon as word or drill changes.
  Statement& answers = HistoryStatement(
      "SELECT word, drill, correct, elapsed_days IS NULL, day FROM review WHERE " ANSWER_IN_RANGE
      " AND " ANSWER_CARD_IN_RANGE " ORDER BY word, drill, id");
  Statement& update = HistoryStatement("UPDATE card SET stability = ?1, difficulty = ?2, due_day = ?3 "
                                       "WHERE word = ?4 AND drill = ?5");
  SchedulerSettings settings;
  settings.weights = w;
  settings.desiredRetention = desiredRetention;
  int64_t word = 0, drill = 0;
  std::optional<ReplayedCard> card;
  // Writes the card just replayed under the word and drill it was replayed for. It does nothing
  // before the first answer, when card is empty.
  auto Flush = [&] {
    if (!card) return;
    update.Reset();
    update.Bind(1, card->memory.stability).Bind(2, card->memory.difficulty).Bind(3, int64_t{card->dueDay});
    update.Bind(4, word).Bind(5, drill);
    update.Step();
  };
  while (answers.Step()) {
    // On a new word or drill, the previous card is written first. card is then emptied so that
    // NextCard starts the new card from nothing.
    if (!card || answers.Int(0) != word || answers.Int(1) != drill) {
      Flush();
      card.reset();
      word = answers.Int(0);
      drill = answers.Int(1);
    }
    // An answer without elapsed days began the card afresh.
    const ReplayedAnswer answer{static_cast<int32_t>(answers.Int(4)), answers.Int(2) != 0, answers.Int(3) != 0};
    card = NextCard(card, answer, settings);
  }
  // The last card has no following answer to trigger its write.
  Flush();
  answers.Reset();
  // The due totals are rebuilt from scratch: one row per drill, due day and whether stability is
  // at least 21, counting only cards with word >= 0.
  HistoryDatabase().Execute(
      "DELETE FROM due_total; INSERT INTO due_total SELECT drill, due_day, stability >= 21, count(*) FROM card "
      "WHERE word >= 0 GROUP BY 1, 2, 3;");
}

// After a commit: the scheduler and what was kept of the cards follow the new state.
void FollowRewrite() {
  // Runs only after WriteHistoryTransaction returns, so a throwing transaction leaves the
  // scheduler's state as it was.
  NoteCardsRewritten();
  LoadSchedulerSettings();
}

}  // namespace

FsrsItemSet ReadHistoryItems() {
  std::vector<FsrsAnswer> answers;
  GuardHistory([&] {
    // Answers out of range (a history damaged or made elsewhere) are no items.
    Statement& read = HistoryStatement("SELECT word, drill, correct, elapsed_days FROM review WHERE " ANSWER_IN_RANGE
                                       " AND " ANSWER_CARD_IN_RANGE " ORDER BY id");
    while (read.Step()) {
      // One card per word and drill.
      const int64_t card = read.Int(0) * 4 + read.Int(1);
      // A null elapsed_days becomes -1, the mark of a first answer, where MakeFsrsItems starts the
      // card's run afresh.
      answers.push_back({card, read.IsNull(3) ? -1 : static_cast<int>(read.Int(3)), read.Int(2) != 0});
    }
    read.Reset();
  });
  return MakeFsrsItems(answers);
}

HistoryFit BeginHistoryFit(int32_t today) {
  HistoryFit fit;
  fit.today = today;
  fit.items = ReadHistoryItems();
  const size_t n = fit.items.items.size();
  if (n < static_cast<size_t>(fewestAnswersToFit)) return fit;
  // Items are in time order, so the later part is the most recent fifth. For example, n = 1003
  // gives 802 earlier items and 201 later ones. Both parts keep every review.
  const size_t cut = n * 4 / 5;
  fit.earlier = SelectFsrsItems(fit.items, 0, cut);
  fit.later = SelectFsrsItems(fit.items, cut, n);
  fit.training = BeginFsrsTraining(fit.earlier);
  fit.stage = HistoryFit::Stage::heldOut;
  return fit;
}

void AdvanceHistoryFit(HistoryFit& fit) {
  if (fit.stage == HistoryFit::Stage::heldOut) {
    if (!AdvanceFsrsTraining(fit.training, fit.earlier)) return;
    const FsrsWeights& inForce = SchedulerInUse().weights;
    fit.fitted = EvaluateFsrs(fit.later, fit.training.weights);
    fit.current = EvaluateFsrs(fit.later, inForce);
    fit.defaults = EvaluateFsrs(fit.later, fsrsParameters);
    fit.currentAreDefaults = inForce == fsrsParameters;
    // The negated comparison also ends the fit when either loss is NaN. Ties keep the parameters
    // in force.
    if (!(fit.fitted.logLoss < fit.current.logLoss)) {
      fit.stage = HistoryFit::Stage::done;
      return;
    }
    // A fresh fit on all items. The held-out weights are dropped and only their figures are kept.
    fit.training = BeginFsrsTraining(fit.items);
    fit.stage = HistoryFit::Stage::all;
  } else if (fit.stage == HistoryFit::Stage::all) {
    if (!AdvanceFsrsTraining(fit.training, fit.items)) return;
    fit.result = fit.training.weights;
    // The stored figures are those measured on the held-out fifth, while the weights stored are
    // the ones fitted on all items.
    StoreFittedParameters(fit.result, static_cast<int>(fit.items.items.size()), fit.fitted, fit.defaults, fit.today);
    fit.adopted = true;
    fit.stage = HistoryFit::Stage::done;
  }
}

double HistoryFitProgress(const HistoryFit& fit) {
  // The fit on all answers takes about five fourths of the held-out one.
  const double heldOut = 4.0 / 9.0;
  auto Share = [](const FsrsTraining& t) {
    // A fit done at once has totalSteps 0, so it counts as finished.
    return t.totalSteps > 0 ? static_cast<double>(t.step) / static_cast<double>(t.totalSteps) : 1.0;
  };
  switch (fit.stage) {
    case HistoryFit::Stage::heldOut:
      return heldOut * Share(fit.training);
    case HistoryFit::Stage::all:
      return heldOut + (1.0 - heldOut) * Share(fit.training);
    // tooFew and done both report 1.
    default:
      return 1.0;
  }
}

void StoreFittedParameters(const FsrsWeights& weights, int answers, const FsrsFigures& fitted,
                           const FsrsFigures& defaults, int32_t today) {
  // Retention is read before the transaction so that cards are replayed under the one currently in
  // force.
  const double retention = SchedulerInUse().desiredRetention;
  WriteHistoryTransaction([&] {
    PutMeta("parameters", FormatFsrsWeights(weights));
    PutMeta("parameters_fitted_on", DayDate(today));
    PutMeta("parameters_answers", std::to_string(answers));
    PutMeta("parameters_log_loss", Fixed(fitted.logLoss, 4));
    PutMeta("parameters_rmse", Fixed(fitted.rmseBins, 4));
    PutMeta("defaults_log_loss", Fixed(defaults.logLoss, 4));
    PutMeta("defaults_rmse", Fixed(defaults.rmseBins, 4));
    ReplayCards(weights, retention);
  });
  FollowRewrite();
}

void RestoreDefaultParameters() {
  const double retention = SchedulerInUse().desiredRetention;
  // The parameters, the removal of the fit keys and the replay either all commit or none do.
  WriteHistoryTransaction([&] {
    PutMeta("parameters", FormatFsrsWeights(fsrsParameters));
    for (const char* key : fitKeys) {
      Statement& drop = HistoryStatement("DELETE FROM meta WHERE key = ?1");
      drop.Bind(1, std::string_view(key));
      drop.Step();
    }
    ReplayCards(fsrsParameters, retention);
  });
  FollowRewrite();
}

void RescheduleAllCards() {
  const SchedulerSettings in = SchedulerInUse();
  // Meta is left untouched, so only the cards need to be noted. The scheduler settings are not
  // reloaded.
  WriteHistoryTransaction([&] { ReplayCards(in.weights, in.desiredRetention); });
  NoteCardsRewritten();
}

std::string SchedulerLine() {
  const SchedulerSettings& in = SchedulerInUse();
  // A note from the settings takes precedence over everything stored in the history.
  if (!in.note.empty()) return in.note;
  if (in.weights == fsrsParameters) return "FSRS-6, default parameters";
  std::optional<std::string> date, answers, loss, defaults;
  try {
    date = ReadHistoryMeta("parameters_fitted_on");
    answers = ReadHistoryMeta("parameters_answers");
    loss = ReadHistoryMeta("parameters_log_loss");
    defaults = ReadHistoryMeta("defaults_log_loss");
  } catch (const HistoryError&) {
  }
  if (!date || !answers || !loss || !defaults) return "FSRS-6, parameters set in the history";
  // Three decimals keep the line within the screen's 80 columns.
  auto Short = [](const std::string& text) { return Fixed(std::atof(text.c_str()), 3); };
  return "FSRS-6, fitted on " + *answers + " answers on " + *date + " (log loss " + Short(*loss) + ", defaults " +
         Short(*defaults) + ")";
}
