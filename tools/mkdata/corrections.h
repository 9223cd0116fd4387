#pragma once
// Corrections to the word source: for a written form, the reading to teach
// and, where the source's first meaning misleads a learner, the meaning.
#include <istream>
#include <string>
#include <vector>

struct Correction {
  std::u32string written;
  std::u32string kana;
  std::string meaning;  // empty: the source's own meaning
  int line = 0;
};

// UTF-8 lines "written TAB reading TAB meaning"; empty lines and lines
// beginning with "#" are comments. Throws, naming the line, on a line of
// another form, a meaning that is not plain ASCII of 30 characters at most
// or holds a bracketed note (the meaning drill could not accept the item
// before it), and a second correction of one written form.
std::vector<Correction> ReadCorrections(std::istream& in);
