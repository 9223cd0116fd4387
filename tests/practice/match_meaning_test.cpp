// The tolerant judge of answers: one item of a list separated by ", " or "; ".
#include "practice/match_meaning.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/records.h"

namespace {

struct MatchCase {
  std::string stored;  // padded to 30 characters unless padded is false
  std::string answer;
  bool accepted;
  bool padded = true;
};

const MatchCase worked[] = {
    // The worked examples, stored as the vocabulary editor keeps them.
    {"to eat, to drink", "to eat", true},
    {"to eat, to drink", "To Eat", true},
    {"to eat, to drink", "to drink", true},
    {"to eat, to drink", "to eat, to drink", true},
    {"to eat, to drink", "eat", false},
    {"to eat, to drink", "to", false},
    {"to eat, to drink", "", false},
    {"to eat, to drink", "to eat,", false},
    {"house; home.", "house", true},
    {"house; home.", "home", false},
    {"house; home.", "home.", true},
    {"heat, eat", "eat", false},
    {"one (number)", "one", false},
    // Trailing spaces of the answer do not count, leading ones do.
    {"to eat, to drink", "to eat   ", true},
    {"to eat, to drink", " to eat", false},
    // A meaning of exactly 30 characters: nothing follows the whole of it.
    {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuvwxyzabcd", true},
    {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuvwxyzabc", false},
    // Only the first 30 characters of the answer take part.
    {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuvwxyzabcdEXTRA", true},
    // An all-blank stored text accepts the empty answer; an empty one accepts nothing.
    {"", "", true},
    {"", "", false, false},
    {"", "x", false, false},
    // Only a to z change case; other bytes are compared as they are.
    {"caf\x82", "CAF\x82", true},
    {"caf\x82", "CAF\x90", false},
    // A separator must be followed by a space: the second item cannot match.
    {"house;home", "home", false},
    // Readings judged in the Japanese-word drill (20 characters).
    {"taberu              ", "TABERU", true, false},
    {"taberu              ", "tabe", false, false},
    {"kirei, utsukushii   ", "kirei", true, false},
    {"kirei, utsukushii   ", "utsukushii", true, false},
    {"kirei, utsukushii   ", "kirei, utsukushii", true, false},
};

const MatchCase neighbours[] = {
    // At the start: what may follow.
    {"cat, dog", "cat", true},
    {"cat ;dog", "cat", true},
    {"cat; dog", "cat", true},
    {"cat .dog", "cat", true},
    {"cat. dog", "cat", true},
    {"cat  dog", "cat", true},
    {"cat,", "cat", true, false},
    {"cat;", "cat", true, false},
    {"cat.", "cat", true, false},
    {"cat ", "cat", true, false},
    {"cat", "cat", true, false},
    {"cat,dog", "cat", false},
    {"cat.dog", "cat", false},
    {"cat dog", "cat", false},
    {"cat-dog", "cat", false},
    // Further on: what may stand before.
    {"dog, cat", "cat", true},
    {"dog ;cat", "cat", true},
    {"dog; cat", "cat", true},
    {"dog. cat", "cat", false},
    {"dog  cat", "cat", false},
    {"dog,cat", "cat", false},
    {"hot cat", "cat", false},
    // Further on: what may follow.
    {"dog, cat, cow", "cat", true},
    {"dog, cat ;cow", "cat", true},
    {"dog, cat; cow", "cat", true},
    {"dog, cat", "cat", true, false},
    {"dog, cat,", "cat", true, false},
    {"dog, cat;", "cat", true, false},
    {"dog, cat ", "cat", true, false},
    {"dog, cat.", "cat", false, false},
    {"dog, cat. cow", "cat", false},
    {"dog, cat cow", "cat", false},
    // Found at position 2: the two characters before are the first two of
    // the stored text, the first character of the answer among them.
    {" ;x", ";x", true, false},
    {" eat", "eat", false, false},
    // Only the first occurrence counts, even when a later one would do.
    {"cats, cat", "cat", false},
};

void Check(const MatchCase& c) {
  std::string stored = c.padded ? PadText(c.stored, 30) : c.stored;
  EXPECT_EQ(MatchMeaning(c.answer, stored), c.accepted) << "stored \"" << stored << "\", answer \"" << c.answer << "\"";
}

TEST(MatchMeaning, WorkedExamplesAndEdgeCases) {
  for (const MatchCase& c : worked) Check(c);
}

TEST(MatchMeaning, EachNeighbourRule) {
  for (const MatchCase& c : neighbours) Check(c);
}

// The items that review compares between meanings (and between readings).
TEST(MatchMeaning, ItemsOfAStoredText) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {PadText("to eat, to drink", 30), {"TO EAT", "TO DRINK"}},
      {"house; home.", {"HOUSE", "HOME."}},
      {"one (number)", {"ONE (NUMBER)"}},
      {PadText("one  (counting things)", 30), {"ONE"}},  // a hint after two spaces is no item
      {"  tea, green tea  (polite)", {"TEA", "GREEN TEA"}},
      {"kirei, utsukushii", {"KIREI", "UTSUKUSHII"}},
      {"a,b, , c;d", {"A,B", "C;D"}},
      {"    ", {}},
      {"first thirty characters, then this is cut", {"FIRST THIRTY CHARACTERS", "THEN"}},
  };
  for (const auto& [stored, items] : cases) EXPECT_EQ(MatchMeaningItems(stored), items) << stored;
}

}  // namespace
