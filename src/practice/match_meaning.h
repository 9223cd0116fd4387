#pragma once
// The tolerant judge of the meaning and Japanese-word drills.
#include <string>
#include <string_view>
#include <vector>

// True when the answer, in any letter case and with trailing spaces dropped
// (first 30 characters only), stands in the stored text as one of its items:
// at the start or after ", " / " ;" / "; ", and followed by a separator, two
// spaces or the end. Only the first occurrence of the answer is examined.
bool MatchMeaning(std::string_view answer, std::string_view stored);

// The items of a stored text as MatchMeaning takes them apart: the pieces
// between ", " and "; ", without spaces at either end, in upper case as the
// match compares them (first 30 characters only); empty pieces left out.
std::vector<std::string> MatchMeaningItems(std::string_view stored);
