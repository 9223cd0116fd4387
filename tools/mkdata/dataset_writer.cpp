/*
 * Turns a built set into records and text and writes them as the five files of a data set.
 * MakeGlyphRecords and MakeDictionaryRecords build the records, and PageExplanations and
 * FillInFigures shape the explanation text. WriteDataSet writes the five files through the
 * Write*File functions, each of which truncates on opening and throws when opening or closing
 * fails. All files go to .new names first and are renamed afterwards, so every record and the text
 * must be complete before WriteDataSet is called.
 */
#include "dataset_writer.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/password.h"

namespace {

template <typename Bytes>
void WriteBytes(std::ofstream& out, const Bytes& bytes) {
  // Writes the raw bytes of a contiguous container; Bytes needs data() and size().
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::ofstream OpenForWriting(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  return out;
}

void Finish(std::ofstream& out, const std::string& path) {
  // Closing flushes the buffer, and the stream's state afterwards also shows any earlier write
  // that failed, so one check covers the whole file.
  out.close();
  if (!out) throw std::runtime_error("writing " + path + " failed");
}

}  // namespace

std::vector<GlyphRecord> MakeGlyphRecords(const GlyphSet& glyphs, const Font& font) {
  std::vector<GlyphRecord> records;
  for (const GlyphPlan& plan : glyphs.records) {
    GlyphBitmap bitmap;
    // A plan with character 0 keeps the default bitmap and does not look in the font.
    if (plan.character != 0) {
      auto found = font.find(plan.character);
      if (found == font.end()) {
        std::ostringstream what;
        // Names the character in upper-case hex, such as U+4E00.
        what << "the font has no glyph for U+" << std::hex << std::uppercase << static_cast<unsigned long>(plan.character);
        throw std::runtime_error(what.str());
      }
      bitmap = ToGlyphBitmap(found->second);
    }
    GlyphRecord record;
    record.code.Assign(plan.code);
    record.bitmap.Assign(EncodeGlyphHex(bitmap));
    records.push_back(record);
  }
  return records;
}

std::vector<WordRecord> MakeDictionaryRecords(const std::vector<WordCandidate>& words) {
  // Record 0 is an empty entry, and the same empty entry fills the last page.
  const WordRecord empty = MakeWordRecord({}, "", "");
  std::vector<WordRecord> records{empty};
  for (const WordCandidate& w : words) records.push_back(MakeWordRecord(w.codes, w.reading, w.meaning));
  while ((records.size() - 1) % wordsPerPage != 0 || records.size() == 1) records.push_back(empty);
  return records;
}

SettingsRecord MakeDefaultSettings() {
  SettingsRecord settings;
  settings.passwordField.Assign(PackPassword(""));
  // Background and colour are given as palette numbers: 0 and 15 for the glyphs, 1 and 15 for the
  // menus.
  settings.graphicBackground = 0;  // White on Black for the glyphs' fine strokes
  settings.graphicColour = 15;
  settings.textBackground = 1;     // White on Blue for the menus
  settings.textColour = 15;
  settings.pageFrom = 1;
  settings.pageTo = 1;
  settings.convertToHiragana = 'y';
  settings.beepOnError = 'y';
  return settings;
}

std::string PageExplanations(std::string_view source) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in{std::string(source)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // A form-feed line starts a new page and is not itself written, though it still counts for
    // line numbers in errors.
    if (line == "\f") {
      pages.emplace_back();
      continue;
    }
    // Where char is signed, bytes of 128 and above read as negative and fail c < 32. Tabs are
    // refused too.
    for (char c : line)
      if (c < 32 || c > 126)
        throw std::runtime_error("explanations line " + std::to_string(lineNumber) + ": not plain ASCII");
    if (line.size() > explanationsLineWidth)
      throw std::runtime_error("explanations line " + std::to_string(lineNumber) + ": longer than 78 characters");
    // A page already holding 22 lines starts a new one before the 23rd line, so long text flows on
    // without form feeds.
    if (static_cast<int>(pages.back().size()) == explanationsPageLines) pages.emplace_back();
    pages.back().push_back(line);
  }
  std::string text;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string>& page = pages[p];
    // Every page but the last is padded to 22 lines. The last keeps its own length, so an empty
    // source gives empty text.
    if (p + 1 < pages.size()) page.resize(explanationsPageLines);
    for (const std::string& line : page) text += line + "\r\n";
  }
  return text;
}

std::string FillInFigures(std::string_view source, const std::map<std::string, std::string>& figures) {
  std::string text(source);
  for (const auto& [name, figure] : figures) {
    const std::string mark = "@" + name + "@";
    // The search resumes after the inserted figure, so a figure holding its own mark is not
    // replaced again. Names are handled in map key order, so a mark inside a figure is filled in
    // only if its name sorts later.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + figure.size()))
      text.replace(at, mark.size(), figure);
  }
  return text;
}

void WriteGlyphFile(const std::string& path, const std::vector<GlyphRecord>& records) {
  std::ofstream out = OpenForWriting(path);
  for (const GlyphRecord& r : records) WriteBytes(out, EncodeGlyphRecord(r));
  Finish(out, path);
}

void WriteWordFile(const std::string& path, const std::vector<WordRecord>& records) {
  std::ofstream out = OpenForWriting(path);
  for (const WordRecord& r : records) WriteBytes(out, EncodeWordRecord(r));
  Finish(out, path);
}

void WriteSettingsFile(const std::string& path, const SettingsRecord& settings) {
  std::ofstream out = OpenForWriting(path);
  WriteBytes(out, EncodeSettingsRecord(settings));
  Finish(out, path);
}

void WriteTextFile(const std::string& path, std::string_view text) {
  std::ofstream out = OpenForWriting(path);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  Finish(out, path);
}

void WriteDataSet(const std::string& path, const std::vector<GlyphRecord>& glyphs,
                  const std::vector<WordRecord>& dictionary, std::string_view explanations) {
  const std::vector<std::string> extensions = {".cfg", ".dct", ".err", ".sym", ".txt"};
  // The temporary name is the final one plus ".new", for example PATH.dct.new.
  auto temporary = [&](const std::string& ext) { return path + ext + ".new"; };
  try {
    WriteSettingsFile(temporary(".cfg"), MakeDefaultSettings());
    WriteWordFile(temporary(".dct"), dictionary);
    // The problem file gets the dictionary's first record alone.
    WriteWordFile(temporary(".err"), {dictionary.front()});
    WriteGlyphFile(temporary(".sym"), glyphs);
    WriteTextFile(temporary(".txt"), explanations);
  } catch (...) {
    // Tries to remove all five temporaries, including ones never created, and ignores the results
    // before rethrowing the first error.
    for (const std::string& ext : extensions) std::remove(temporary(ext).c_str());
    throw;
  }
  // Renames in the order of `extensions`; the error names both paths.
  for (const std::string& ext : extensions)
    if (std::rename(temporary(ext).c_str(), (path + ext).c_str()) != 0)
      throw std::runtime_error("cannot rename " + temporary(ext) + " to " + path + ext);
}
