// The runs of tangocho-mkdata: the data set of some grades' kanji, the whole
// course, a learner's word list; each reads its sources, writes its files
// and prints what it did and left out.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "corrections.h"
#include "course.h"
#include "dataset_writer.h"
#include "dictionary_reader.h"
#include "font_reader.h"
#include "glyph_set.h"
#include "kanji_selection.h"
#include "meaning_separation.h"
#include "run_options.h"
#include "set_explanations.h"
#include "unicode_text.h"
#include "word_costs.h"
#include "word_list.h"
#include "word_selection.h"

int ParseCount(const std::string& text, const std::string& option) {
  size_t used = 0;
  int value = -1;
  try {
    // std::stoi throws on text with no leading number or a value out of int range; the exception
    // is dropped and used stays 0, so the check below reports it.
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
  }
  // Catches trailing text, because used falls short of the size, and also catches negative numbers
  // and empty text. Example: "4x" parses 4 with used 1 of 2, so it throws.
  if (used != text.size() || value < 0) throw std::runtime_error(option + " needs a whole number, not \"" + text + "\"");
  return value;
}

std::set<int> ParseGrades(const std::string& text) {
  std::set<int> grades;
  std::istringstream in(text);
  // Example: "1-3,5" gives the parts "1-3" and "5", hence grades 1, 2, 3 and 5. A reversed range
  // such as "4-2" adds nothing, and an empty part throws in ParseCount.
  for (std::string part; std::getline(in, part, ',');) {
    size_t dash = part.find('-');
    int from = ParseCount(part.substr(0, dash), "--grades");
    int to = dash == std::string::npos ? from : ParseCount(part.substr(dash + 1), "--grades");
    for (int g = from; g <= to; ++g) grades.insert(g);
  }
  if (grades.empty()) throw std::runtime_error("--grades names no grade");
  return grades;
}

namespace {

std::ifstream OpenInput(const std::string& path) {
  // Binary mode, so the bytes come through unchanged on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return in;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in = OpenInput(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The written forms with more than one common reading and how each was
// decided; the words among them in full, and the corrections.
void ReportReadings(const WordSelection& selection, const std::vector<Correction>& corrections,
                    const WordCosts& costs) {
  std::map<std::u32string, const WordCandidate*> taught;
  // If several words share a source written form, emplace keeps the first of them.
  for (const WordCandidate& w : selection.words) taught.emplace(w.sourceWritten, &w);
  std::map<ReadingDecision, int> byDecision;
  // std::map orders the counts by the enum's values, so the decisions print in declaration order.
  for (const FormChoice& f : selection.readings.forms) ++byDecision[f.decidedBy];
  std::cout << "  IPAdic rows read: " << costs.rowsRead << "\n"
            << "  written forms with more than one common reading: " << selection.readings.forms.size() << "\n";
  for (const auto& [decision, count] : byDecision)
    std::cout << "    " << count << "\tdecided by " << DescribeDecision(decision) << "\n";
  std::cout << "  of them taught (written form, readings with IPAdic costs, decided by):\n";
  for (const FormChoice& f : selection.readings.forms) {
    if (taught.count(f.written) == 0) continue;
    std::cout << "    " << EncodeUtf8(f.written) << "\t" << EncodeUtf8(f.chosen);
    for (const auto& [kana, cost] : f.readings) {
      // Only readings whose kana equal the chosen one print their cost here; the loop below prints
      // each other reading after "not".
      if (kana == f.chosen) std::cout << " " << (cost ? std::to_string(*cost) : "-") << ";";
    }
    for (const auto& [kana, cost] : f.readings)
      if (kana != f.chosen) std::cout << " not " << EncodeUtf8(kana) << " " << (cost ? std::to_string(*cost) : "-") << ";";
    std::cout << " " << DescribeDecision(f.decidedBy) << "\n";
  }
  std::cout << "  words whose reading is not the cheapest common one: " << selection.notCheapest << "\n"
            << "  corrections applied: " << corrections.size() << "\n";
  for (const Correction& c : corrections) {
    auto word = taught.find(c.written);
    std::cout << "    " << EncodeUtf8(c.written) << " " << EncodeUtf8(c.kana);
    if (!c.meaning.empty()) std::cout << " \"" << c.meaning << "\"";
    if (word == taught.end())
      std::cout << " (not among the words)\n";
    else
      std::cout << " (word " << (&*word->second - selection.words.data()) + 1 << ")\n";
  }
}

// The report of one data set's words: what was left out and why, the
// meanings told apart, the readings.
void ReportWords(const WordSelection& selection, const MeaningSeparation& separation) {
  std::cout << "  common entries left out, by reason:\n";
  for (const auto& [reason, count] : selection.leftOut)
    std::cout << "    " << count << "\t" << DescribeReason(reason) << "\n";
  std::cout << "  meanings shared by two words or more: " << separation.sharedMeanings
            << "; meanings changed to tell them apart: " << separation.changed.size() << "\n";
  for (const SeparatedMeaning& m : separation.changed)
    std::cout << "    " << EncodeUtf8(m.written) << "\t" << m.reading << "\t\"" << m.before << "\" -> \"" << m.after
              << "\"\n";
}

// Stops the builder where two words keep one meaning or a meaning has an
// item the meaning drill would refuse.
void CheckMeanings(const std::vector<WordCandidate>& words, const MeaningSeparation& separation) {
  for (const WordCandidate& w : words)
    if (!EveryItemTypeable(w.meaning))
      throw std::runtime_error("the meaning drill would refuse an item of \"" + w.meaning + "\"");
  // The message names only the first group that still shares a meaning.
  if (!separation.stillShared.empty())
    throw std::runtime_error("words that keep one meaning, which the English-to-Japanese drill could not tell apart: " +
                             separation.stillShared.front());
}

void WriteListing(const std::string& path, const std::vector<WordCandidate>& words) {
  // An empty path means no listing was asked for.
  if (path.empty()) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (size_t i = 0; i < words.size(); ++i) {
    const WordCandidate& w = words[i];
    // Tab-separated, numbered from 1: number, written form, reading, meaning.
    out << i + 1 << "\t" << EncodeUtf8(w.written) << "\t" << w.reading << "\t" << w.meaning << "\n";
  }
  // Checked once after all the writes, since a failed open or any failed write leaves the stream
  // failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The explanations for the set, paged as the file holds them.
std::string MakeExplanations(const std::string& source, const SetFacts& facts) {
  // The figures are filled in before the page check, so the lines of the inserted paragraphs count
  // against each page.
  std::string filled = FillInFigures(source, SetFigures(facts));
  CheckExplanationPages(filled);
  return PageExplanations(filled);
}

std::string BaseName(const std::string& path) {
  // Only '/' is taken as a separator; a path with none is its own base name.
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Sources {
  Font font;
  WordSource words;
  WordCosts costs;
  std::vector<Correction> corrections;
  std::string explanations;
};

// edict is false for a word list, which reads EDICT itself for only its own forms. The value
// "none" skips IPAdic or the corrections and leaves them empty. The explanations file is always
// read.
Sources ReadSources(const Options& o, bool edict) {
  Sources s;
  s.font = ReadFontFile(o.font);
  if (edict) {
    std::ifstream in = OpenInput(o.edict);
    s.words = ReadEdict(in);
  }
  if (o.ipadic != "none") s.costs = ReadIpadicDirectory(o.ipadic);
  if (o.corrections != "none") {
    std::ifstream in = OpenInput(o.corrections);
    s.corrections = ReadCorrections(in);
  }
  s.explanations = ReadWholeFile(o.explanations);
  return s;
}

}  // namespace

// Every set of the course into the folder, then each set's report.
int RunCourse(const Options& o) {
  Sources sources = ReadSources(o, true);
  std::vector<KanjiInfo> kanjidic;
  {
    std::ifstream in = OpenInput(o.kanjidic);
    kanjidic = ReadKanjidic(in);
  }
  int withoutGlyph = 0;
  // PlanCourse sets withoutGlyph to the count it reports as left out for lack of a glyph.
  std::vector<CourseSetPlan> plans = PlanCourse(kanjidic, sources.font, &withoutGlyph);
  std::vector<std::string> names;
  int totalKanji = 0;
  for (const CourseSetPlan& p : plans) {
    names.push_back(p.name);
    totalKanji += static_cast<int>(p.own.size());
  }
  // Holds pointers into sources, which stays alive through every BuildCourseSet call below.
  CourseSources course{&sources.words.entries, &sources.costs, &sources.corrections, o.mostWords};
  // The own kanji of the sets built so far, in plan order; each set is built with them as earlier
  // kanji.
  std::vector<char32_t> earlier;
  struct Written {
    BuiltSet set;
    std::string explanations;
    size_t records = 0;
  };
  std::vector<Written> written;
  for (const CourseSetPlan& plan : plans) {
    BuiltSet set = BuildCourseSet(plan, earlier, course);
    // Checked before anything of this set is written, so a failure stops the run with the earlier
    // sets' files already written.
    CheckMeanings(set.selection.words, set.separation);
    std::vector<WordRecord> dictionary = MakeDictionaryRecords(set.selection.words);
    SetFacts facts;
    facts.name = plan.name;
    facts.teaches = plan.teaches;
    facts.kanjiCount = set.glyphs.kanjiCount;
    facts.ownFrom = static_cast<int>(set.earlierUsed.size()) + 1;
    facts.byGrade = plan.byGrade;
    facts.kanaWords = plan.kanaWords;
    facts.words = static_cast<int>(set.selection.words.size());
    facts.pages = static_cast<int>((dictionary.size() - 1) / wordsPerPage);
    facts.course = names;
    facts.totalKanji = totalKanji;
    std::string explanations = MakeExplanations(sources.explanations, facts);
    WriteDataSet(o.course + "/" + plan.name, MakeGlyphRecords(set.glyphs, sources.font), dictionary, explanations);
    // This set's own kanji join earlier only after it is built, so the next set sees them as
    // earlier ones.
    earlier.insert(earlier.end(), plan.own.begin(), plan.own.end());
    // Kept for the reports, which are printed only after every set has been written.
    written.push_back({std::move(set), std::move(explanations), dictionary.size()});
  }
  std::cout << "tangocho-mkdata: wrote the course of " << written.size() << " data sets to " << o.course << "/\n"
            << "  kanji taught: " << totalKanji << " (KANJIDIC grades 1-6 and 8)";
  if (withoutGlyph > 0) std::cout << "; " << withoutGlyph << " left out, the font has no glyph";
  std::cout << "\n  entries read: " << sources.words.entriesRead << ", of them common: " << sources.words.entries.size()
            << "\n";
  for (const Written& w : written) {
    const BuiltSet& set = w.set;
    std::cout << "\n" << set.plan.name << ": " << set.plan.teaches << "\n"
              << "  kanji: " << set.plan.own.size() << " its own (numbers " << set.earlierUsed.size() + 1 << " to "
              << set.glyphs.kanjiCount << ")";
    if (!set.earlierUsed.empty()) std::cout << ", " << set.earlierUsed.size() << " of earlier sets that its words use";
    std::cout << "; glyph records: " << set.glyphs.records.size() << "\n  its own kanji: "
              << EncodeUtf8(std::u32string(set.plan.own.begin(), set.plan.own.end())) << "\n";
    if (set.earlierLeftOut > 0)
      std::cout << "  earlier kanji given up to fit the glyph file: " << set.earlierLeftOut << "\n";
    // The same page count as facts.pages, taken from the record count kept in Written.
    std::cout << "  words: " << set.selection.words.size() << " on " << (w.records - 1) / wordsPerPage << " pages\n";
    std::cout << "  kanji with fewer than two words: " << set.thin.size() << "\n";
    for (const ThinKanji& t : set.thin)
      std::cout << "    " << EncodeUtf8(std::u32string(1, t.kanji)) << "\t" << t.words << "\t" << t.why << "\n";
    ReportWords(set.selection, set.separation);
    std::cout << "  explanations: " << std::count(w.explanations.begin(), w.explanations.end(), '\n') << " lines\n";
  }
  return 0;
}

// A data set from the learner's list: every line that cannot become a word
// is reported, and then nothing is written.
int RunWordList(const Options& o) {
  std::vector<ListMessage> messages;
  std::vector<ListLine> lines;
  {
    std::ifstream in = OpenInput(o.wordList);
    lines = ReadListLines(in, messages);
  }
  Sources sources = ReadSources(o, false);
  // The written forms of the list, so that ReadEdictFor keeps only the entries for them.
  std::set<std::u32string> forms;
  for (const ListLine& l : lines) forms.insert(l.written);
  std::vector<DictionaryEntry> edict;
  if (o.edict != "none") {
    std::ifstream in = OpenInput(o.edict);
    edict = ReadEdictFor(in, forms);
  }
  WordList list = BuildWordList(lines, edict, sources.font, sources.costs, sources.corrections, o.mostWords);
  int errors = list.errors;
  // Adds the errors found while reading the lines; those of BuildWordList are already counted in
  // list.errors.
  for (const ListMessage& m : messages) errors += m.kind == ListMessage::error ? 1 : 0;
  messages.insert(messages.end(), list.messages.begin(), list.messages.end());
  // stable_sort orders the messages by line while keeping the reading messages ahead of
  // BuildWordList's on the same line.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const ListMessage& a, const ListMessage& b) { return a.line < b.line; });
  int warnings = 0;
  for (const ListMessage& m : messages) {
    const char* kind = m.kind == ListMessage::error ? "error" : m.kind == ListMessage::warning ? "warning" : "note";
    warnings += m.kind == ListMessage::warning ? 1 : 0;
    (m.kind == ListMessage::note ? std::cout : std::cerr) << o.wordList << ":" << m.line << ": " << kind << ": "
                                                          << m.text << "\n";
  }
  // Every message has been printed by now; a single error still stops the run before anything is
  // written.
  if (errors > 0) {
    std::cerr << "tangocho-mkdata: " << errors << (errors == 1 ? " error" : " errors") << " in " << o.wordList
              << "; nothing written\n";
    return 1;
  }
  if (list.words.empty()) {
    std::cerr << "tangocho-mkdata: " << o.wordList << " holds no word; nothing written\n";
    return 1;
  }
  std::vector<WordRecord> dictionary = MakeDictionaryRecords(list.words);
  SetFacts facts;
  facts.name = BaseName(o.output);
  facts.teaches = "the kanji of a list of words";
  facts.kanjiCount = list.glyphs.kanjiCount;
  facts.words = static_cast<int>(list.words.size());
  facts.pages = static_cast<int>((dictionary.size() - 1) / wordsPerPage);
  facts.fromWordList = true;
  std::string explanations = MakeExplanations(sources.explanations, facts);
  WriteDataSet(o.output, MakeGlyphRecords(list.glyphs, sources.font), dictionary, explanations);
  WriteListing(o.listing, list.words);
  std::cout << "tangocho-mkdata: wrote " << o.output << ".cfg .dct .err .sym .txt from " << o.wordList << "\n"
            << "  words: " << list.words.size() << " on " << facts.pages << " pages; kanji: " << list.kanji.size()
            << "; warnings: " << warnings << "\n";
  return 0;
}

int RunKanjiSet(const Options& o) {
  Sources sources = ReadSources(o, true);
  const Font& font = sources.font;

  std::vector<char32_t> kanji;
  std::string kanjiSource;
  if (!o.kanjiList.empty()) {
    std::ifstream in = OpenInput(o.kanjiList);
    kanji = ReadKanjiList(in);
    kanjiSource = "from " + o.kanjiList;
  } else {
    std::ifstream in = OpenInput(o.kanjidic);
    // The grades are parsed only when no kanji list is given, so a bad --grades goes unnoticed
    // alongside a list.
    kanji = SelectKanjiByGrade(ReadKanjidic(in), ParseGrades(o.grades));
    kanjiSource = "of grades " + o.grades;
  }
  std::vector<char32_t> drawable;
  // Kanji that the font cannot draw are dropped here and counted for the report.
  for (char32_t k : kanji)
    if (font.count(k) != 0) drawable.push_back(k);
  const size_t withoutGlyph = kanji.size() - drawable.size();
  // Only reported: the count of drawable kanji beyond maxKanji.
  const size_t overflow = drawable.size() > static_cast<size_t>(maxKanji) ? drawable.size() - maxKanji : 0;
  GlyphSet glyphs = PlanGlyphs(drawable);
  std::vector<GlyphRecord> glyphRecords = MakeGlyphRecords(glyphs, font);

  WordSource& source = sources.words;
  const WordCosts& costs = sources.costs;
  const std::vector<Correction>& corrections = sources.corrections;
  // Where nothing tells two words' meanings apart, the less common ones
  // give way and the words are chosen again, as in the course.
  std::set<std::u32string> leaveOut;
  WordSelection selection;
  MeaningSeparation separation;
  // Each round keeps the first word of every group that still shares a meaning and leaves out the
  // written forms of the rest, then selects again. leaveOut only grows, and the loop ends when
  // SeparateMeanings leaves no such group.
  for (;;) {
    selection = SelectWords(source.entries, glyphs, o.mostWords, o.kanaWords, costs, corrections, 1, leaveOut);
    separation = SeparateMeanings(selection.words);
    if (separation.stillSharedWords.empty()) break;
    for (const std::vector<size_t>& group : separation.stillSharedWords)
      for (size_t n = 1; n < group.size(); ++n) leaveOut.insert(selection.words[group[n]].written);
  }
  CheckMeanings(selection.words, separation);
  std::vector<WordRecord> dictionary = MakeDictionaryRecords(selection.words);
  const size_t pages = (dictionary.size() - 1) / wordsPerPage;
  SetFacts facts;
  facts.name = BaseName(o.output);
  facts.teaches = "the kanji " + kanjiSource;
  facts.kanjiCount = glyphs.kanjiCount;
  // True when the kanji came from KANJIDIC's grades rather than from a list.
  facts.byGrade = o.kanjiList.empty();
  facts.kanaWords = o.kanaWords;
  facts.words = static_cast<int>(selection.words.size());
  facts.pages = static_cast<int>(pages);
  std::string explanations = MakeExplanations(sources.explanations, facts);
  WriteDataSet(o.output, glyphRecords, dictionary, explanations);
  WriteListing(o.listing, selection.words);

  int kanaWordCount = 0;
  // A highestKanji of 0 counts the word as one written in kana alone.
  for (const WordCandidate& w : selection.words) kanaWordCount += w.highestKanji == 0 ? 1 : 0;
  std::cout << "tangocho-mkdata: wrote " << o.output << ".cfg .dct .err .sym .txt\n"
            << "  kanji K: " << glyphs.kanjiCount << " (" << kanjiSource << ")";
  if (withoutGlyph > 0) std::cout << "; " << withoutGlyph << " left out, the font has no glyph";
  if (overflow > 0) std::cout << "; " << overflow << " left out, more than " << maxKanji << " do not fit";
  std::cout << "\n  glyph records: " << glyphRecords.size() << " (the last is kanji " << glyphs.kanjiCount << ")\n"
            << "  entries read: " << source.entriesRead << ", of them common: " << source.entries.size() << "\n"
            << "  words written: " << selection.words.size() << " (" << kanaWordCount << " in kana alone) on "
            << pages << " pages, " << dictionary.size() << " records\n";
  ReportWords(selection, separation);
  ReportReadings(selection, corrections, costs);
  std::cout << "  explanations: " << std::count(explanations.begin(), explanations.end(), '\n') << " lines\n";
  return 0;
}
