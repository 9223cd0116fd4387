/*
 * Builds the text that fills the figures of a data set's explanations. SetFigures maps each figure
 * name to text drawn from SetFacts, picking wording for a word-list set, a set whose kanji start
 * at 1, or a later course set. WrapText wraps the paragraphs greedily to a width, and SetFiles
 * uses it to write the file list with a hanging indent. CheckExplanationPages then counts the
 * lines between form-feed lines of the filled text and throws when a page runs past
 * explanationsPageLines.
 */
#include "set_explanations.h"

#include <sstream>
#include <stdexcept>

#include "dataset_writer.h"

std::string WrapText(const std::string& text, size_t width) {
  std::istringstream words(text);
  std::string out, line;
  // Words are split on whitespace, so runs of spaces and the source's own line breaks become
  // single spaces. Example: with width 10, "aaa bbb ccc" keeps "aaa bbb" (7), and adding " ccc"
  // would make 11, so ccc starts a new line. A word longer than the width stands alone on its
  // line.
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // No newline follows the last line; an empty text gives an empty string.
  return out + line;
}

namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string ListOf(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

std::string KanjiParagraphs(const SetFacts& f) {
  std::string first = "In this program each kanji has a number, its code. ";
  std::string second;
  if (f.fromWordList) {
    first += "The data set " + f.name + " holds the " + std::to_string(f.kanjiCount) +
             " kanji that its words use, numbered in the order in which they first appear.";
    second = "The words of " + f.name + " stand in the order of the list they were made from.";
  } else if (f.ownFrom <= 1) {
    // Example: teaches "the kanji of grades 1-4" loses its first 9 characters, "the kanji", so the
    // sentence reads "the 80 kanji of grades 1-4"; any other text reads "the 80 kanji, " followed
    // by teaches.
    std::string what = f.teaches.rfind("the kanji", 0) == 0 ? f.teaches.substr(9) : " kanji, " + f.teaches;
    first += "The data set " + f.name + " holds the " + std::to_string(f.kanjiCount) + what +
             (f.byGrade ? ", numbered grade by grade and, within a grade, the most frequent first."
                        : ", numbered from the most frequent.");
    second = "The words of " + f.name + " are ordered so that each comes only after all of its kanji: " +
             (f.kanaWords > 0 ? "the first pages hold words written in kana alone, and from then on each"
                              : "each") +
             " word brings in the next kanji in number order. Working through the pages in order thus teaches "
             "the kanji one by one, each in a word or two.";
  } else {
    // Example: with ownFrom 31 and kanjiCount 120 the text reads kanji 31 to 120, with kanji 1 to
    // 30 from earlier sets.
    first += "The data set " + f.name + " teaches " + f.teaches + ": kanji " + std::to_string(f.ownFrom) + " to " +
             std::to_string(f.kanjiCount) + ", numbered from the most frequent. Kanji 1 to " +
             std::to_string(f.ownFrom - 1) + " are kanji of the data sets before it that its words use.";
    second = "The words of " + f.name + " are ordered so that each comes only after all of its kanji: each word "
             "brings in the next of its own kanji in number order, beside kanji learnt before. Working through "
             "the pages in order thus teaches its kanji one by one, each in a word or a few.";
  }
  first += " The kanji chart (\"Kana and kanji\", then n) shows them 80 to a screen with row and column numbers: "
           "the number of a kanji is its row number plus its column number.";
  return WrapText(first) + "\n\n" + WrapText(second);
}

std::string SetFiles(const SetFacts& f) {
  std::string intro;
  if (!f.course.empty()) {
    size_t at = 0;
    while (at < f.course.size() && f.course[at] != f.name) ++at;
    intro = (at == 0 ? "Tangocho opens the data set " + f.name + " when it is started without a name. "
                     : "Tangocho opens the data set " + f.name + " when it is started as \"tangocho " + f.name +
                           "\". ") +
            "It is set " + std::to_string(at + 1) + " of a course of " + std::to_string(f.course.size()) +
            " data sets that together teach the " + std::to_string(f.totalKanji) +
            " kanji of school grades 1 to 6 and of secondary school: " + ListOf(f.course) + ". " + f.name +
            " teaches " + f.teaches + ". " +
            (at == 0 ? std::string("It comes first") : "It comes after " + f.course[at - 1]) +
            (at + 1 < f.course.size() ? "; " + f.course[at + 1] + " comes next." : " and ends the course.");
  } else {
    intro = "Tangocho opens the data set " + f.name + " when it is started with its path and name, such as \"tangocho "
            "lessons/" + f.name + "\" for lessons/" + f.name + ".cfg, .dct, .err, .sym and .txt.";
  }
  // Two spaces, the name, and seven more columns, so the descriptions line up. Example: the name
  // "busy" gives 13 columns, and "  busy.sym" (10) is padded with 3 spaces.
  const std::string pad(f.name.size() + 9, ' ');
  auto file = [&](const std::string& ext, const std::string& what) {
    std::string head = "  " + f.name + ext;
    head.resize(pad.size(), ' ');
    // Each description wraps within 72 columns less the pad; its first line follows the file's
    // name and the later lines follow the blank pad.
    std::string wrapped = WrapText(what, 72 - pad.size());
    std::string out;
    std::istringstream lines(wrapped);
    bool firstLine = true;
    for (std::string line; std::getline(lines, line); firstLine = false) out += (firstLine ? head : pad) + line + "\n";
    return out;
  };
  std::string text = WrapText(intro) + "\n";
  text += file(".sym", "the glyphs: the kana, the small kana, the long-vowel bar and " + std::to_string(f.kanjiCount) +
                           " kanji");
  text += file(".dct", std::to_string(f.words) + " words in " + std::to_string(f.pages) + " pages" +
                           (f.fromWordList ? ", in the order of the list" : ", in the order of their kanji"));
  text += file(".err", "the problem file, empty at first");
  text += file(".cfg", "the settings: white on black for Japanese script, white on blue for text, pages 1 to 1, "
                       "conversion and beep on");
  text += file(".txt", "these explanations");
  // Drops the last newline so the list ends on its last line, as WrapText's output does.
  text.pop_back();
  return text;
}

}  // namespace

std::map<std::string, std::string> SetFigures(const SetFacts& f) {
  return {{"NAME", f.name},
          {"NAMEUPPER", Upper(f.name)},
          {"NAME4", f.name.substr(0, 4)},
          {"KANJI", std::to_string(f.kanjiCount)},
          {"WORDS", std::to_string(f.words)},
          {"PAGES", std::to_string(f.pages)},
          {"KANJIPARAGRAPHS", KanjiParagraphs(f)},
          {"SETFILES", SetFiles(f)}};
}

void CheckExplanationPages(const std::string& filledSource) {
  std::istringstream in(filledSource);
  int lines = 0, page = 1;
  for (std::string line; std::getline(in, line);) {
    // A line holding only a form feed begins a new page and resets the line count.
    if (line == "\f") {
      lines = 0;
      ++page;
      continue;
    }
    // Pages are counted from 1; the first line beyond explanationsPageLines on a page throws,
    // naming that page.
    if (++lines > explanationsPageLines)
      throw std::runtime_error("explanations page " + std::to_string(page) + " runs past " +
                               std::to_string(explanationsPageLines) + " lines");
  }
}
