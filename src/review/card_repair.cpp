// The card table as a cache of the answers: a card whose values are out of
// range is made again from its own answers in review; one whose answers are
// out of range too starts again as a new card. The answers stay as they are.
#include <map>
#include <utility>
#include <vector>

#include "review/card_replay.h"
#include "review/history_store.h"

namespace {

// A card row's values as this program writes them (typeof first, so that a
// text or NULL never reaches a comparison).
#define CARD_IN_RANGE                                                                                        \
  "(typeof(word) = 'integer' AND typeof(drill) = 'integer' AND typeof(stability) = 'real' AND "             \
  "stability BETWEEN 0.001 AND 36500 AND typeof(difficulty) = 'real' AND difficulty BETWEEN 1 AND 10 AND " \
  "typeof(due_day) = 'integer' AND due_day BETWEEN 0 AND 120870 AND typeof(last_day) = 'integer' AND "     \
  "last_day BETWEEN 0 AND 84370 AND typeof(reps) = 'integer' AND reps BETWEEN 0 AND 2147483647 AND "      \
  "typeof(lapses) = 'integer' AND lapses BETWEEN 0 AND 2147483647)"

static_assert(lastHistoryDay == 84370 && lastDueDay == 120870, "the ranges written out above");

struct WordAnswers {
  std::vector<ReplayedAnswer> answers;
  bool outOfRange = false;
};

ReplayedAnswer AnswerOf(const Statement& row, int first) {
  return {static_cast<int32_t>(row.Int(first)), row.Int(first + 1) == 1, row.Int(first + 2) == 1};
}

}  // namespace

bool CardInRange(const ReplayedCard& card) {
  const CardMemory& m = card.memory;
  return m.stability >= 0.001 && m.stability <= 36500 && m.difficulty >= 1 && m.difficulty <= 10 &&
         card.dueDay >= 0 && card.dueDay <= lastDueDay && card.lastDay >= 0 && card.lastDay <= lastHistoryDay &&
         card.reps >= 0 && card.reps <= countLimit && card.lapses >= 0 && card.lapses <= countLimit;
}

std::optional<ReplayedCard> ReplayStoredCard(Database& database, int drill, int word) {
  Statement answers(database, "SELECT day, correct, elapsed_days IS NULL, " ANSWER_IN_RANGE
                              " FROM review WHERE word = ?1 AND drill = ?2 ORDER BY id");
  answers.Bind(1, int64_t{word}).Bind(2, int64_t{drill});
  std::vector<ReplayedAnswer> replayed;
  while (answers.Step()) {
    if (answers.Int(3) != 1) return std::nullopt;
    replayed.push_back(AnswerOf(answers, 0));
  }
  std::optional<ReplayedCard> card = ReplayCard(replayed);
  if (card && !CardInRange(*card)) return std::nullopt;
  return card;
}

std::vector<int64_t> FindDamagedCards(Database& database) {
  std::vector<int64_t> rows;
  Statement damaged(database, "SELECT rowid FROM card WHERE NOT coalesce(" CARD_IN_RANGE ", 0)");
  while (damaged.Step()) rows.push_back(damaged.Int(0));
  return rows;
}

CardRepairs RebuildDamagedCards(Database& database, const std::vector<int64_t>& rows) {
  CardRepairs repairs;
  if (rows.empty()) return repairs;
  // The damaged cards' keys, then their answers in one pass over review
  // (review has no index on the word: one pass, however many cards).
  std::map<std::pair<int64_t, int64_t>, WordAnswers> wanted;
  std::vector<std::pair<int64_t, std::pair<int64_t, int64_t>>> cards;
  {
    Statement key(database, "SELECT typeof(word) = 'integer' AND typeof(drill) = 'integer', word, drill "
                            "FROM card WHERE rowid = ?1");
    for (int64_t row : rows) {
      key.Reset();
      key.Bind(1, row);
      if (!key.Step()) continue;
      std::pair<int64_t, int64_t> word{key.Int(0) == 1 ? key.Int(1) : -1, key.Int(0) == 1 ? key.Int(2) : -1};
      if (key.Int(0) == 1) wanted[word];
      cards.push_back({row, word});
    }
  }
  {
    Statement answers(database, "SELECT word, drill, day, correct, elapsed_days IS NULL, " ANSWER_IN_RANGE
                                " FROM review WHERE typeof(word) = 'integer' AND typeof(drill) = 'integer' "
                                "ORDER BY id");
    while (answers.Step()) {
      auto found = wanted.find({answers.Int(0), answers.Int(1)});
      if (found == wanted.end()) continue;
      if (answers.Int(5) != 1) found->second.outOfRange = true;
      else found->second.answers.push_back(AnswerOf(answers, 2));
    }
  }
  Statement update(database,
                   "UPDATE card SET stability = ?1, difficulty = ?2, due_day = ?3, last_day = ?4, reps = ?5, "
                   "lapses = ?6 WHERE rowid = ?7");
  Statement drop(database, "DELETE FROM card WHERE rowid = ?1");
  for (const auto& [row, word] : cards) {
    std::optional<ReplayedCard> card;
    auto found = wanted.find(word);
    if (found != wanted.end() && !found->second.outOfRange) card = ReplayCard(found->second.answers);
    if (card && CardInRange(*card)) {
      update.Reset();
      update.Bind(1, card->memory.stability).Bind(2, card->memory.difficulty).Bind(3, int64_t{card->dueDay});
      update.Bind(4, int64_t{card->lastDay}).Bind(5, card->reps).Bind(6, card->lapses).Bind(7, row);
      update.Step();
      ++repairs.rebuilt;
    } else {
      // Nothing to make it from: the word is asked again as a new one.
      drop.Reset();
      drop.Bind(1, row);
      drop.Step();
      ++repairs.startedAnew;
    }
  }
  return repairs;
}
