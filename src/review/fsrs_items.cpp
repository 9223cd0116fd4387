// The fitting's items: each later-day answer with its card's answers before it.
#include <algorithm>
#include <unordered_map>

#include "review/fsrs_fit.h"

FsrsItemSet MakeFsrsItems(const std::vector<FsrsAnswer>& answers) {
  // Each card's answers of its last run, by their places in answers.
  std::unordered_map<int64_t, std::vector<uint32_t>> runs;
  std::vector<int64_t> cards;  // in the order first met, so the result does not depend on hashing
  for (uint32_t i = 0; i < answers.size(); ++i) {
    auto [run, added] = runs.try_emplace(answers[i].card);
    if (added) cards.push_back(answers[i].card);
    // A first answer starts the card afresh (a new word, or its record changed).
    if (answers[i].elapsedDays < 0) run->second.clear();
    run->second.push_back(i);
  }
  FsrsItemSet set;
  std::vector<std::pair<uint32_t, FsrsItem>> targets;  // target's place, item
  for (int64_t card : cards) {
    const std::vector<uint32_t>& run = runs[card];
    // A run whose first answer was lost (only later answers left) has no start to replay from.
    if (run.empty() || answers[run.front()].elapsedDays >= 0) continue;
    auto start = static_cast<uint32_t>(set.reviews.size());
    for (size_t k = 0; k < run.size(); ++k) {
      const FsrsAnswer& answer = answers[run[k]];
      set.reviews.push_back({answer.right ? 3 : 1, k == 0 ? 0 : std::max(0, answer.elapsedDays)});
      if (k > 0 && answer.elapsedDays > 0)
        targets.push_back({run[k], {start, static_cast<uint32_t>(k + 1)}});
    }
  }
  std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  set.items.reserve(targets.size());
  for (const auto& target : targets) set.items.push_back(target.second);
  return set;
}

FsrsItemSet SelectFsrsItems(const FsrsItemSet& set, size_t first, size_t end) {
  FsrsItemSet part;
  end = std::min(end, set.items.size());
  first = std::min(first, end);
  // The cards' reviews are shared by items of both parts: all are kept.
  part.reviews = set.reviews;
  part.items.assign(set.items.begin() + static_cast<std::ptrdiff_t>(first),
                    set.items.begin() + static_cast<std::ptrdiff_t>(end));
  return part;
}
