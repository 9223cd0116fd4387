/*
 * Compares a data set's four record files after a run with a copy of their bytes taken before it,
 * and returns one message for each rule that is broken. ReadDataSetFiles takes that copy and
 * CheckDataSet reads the files again. It then checks that the files hold whole records, that the
 * settings, dictionary and glyph files keep their length, and that glyph codes and each file's
 * record 0 are unchanged. Every later problem record must match a known word, and each rule is
 * judged against the copy taken before the run.
 */
#include "support/data_set_check.h"

#include <set>

#include "common/records.h"
#include "support/fixture.h"

namespace {

// Cuts the bytes into whole records of the given size and drops a partial tail, so 250 bytes with
// size 100 give two records.
std::vector<std::vector<uint8_t>> Records(const std::vector<uint8_t>& bytes, size_t size) {
  std::vector<std::vector<uint8_t>> out;
  for (size_t i = 0; i + size <= bytes.size(); i += size) out.emplace_back(bytes.begin() + i, bytes.begin() + i + size);
  return out;
}

// The first four bytes of a glyph record are the part compared as its code; records from Records
// always have the full glyph size.
std::string GlyphCodeBytes(const std::vector<uint8_t>& record) { return std::string(record.begin(), record.begin() + 4); }

}  // namespace

// The members follow the DataSetFiles order cfg, dct, err, sym; a missing file reads as an empty
// vector.
DataSetFiles ReadDataSetFiles(const std::string& name) {
  return {ReadFileBytes(name + ".cfg"), ReadFileBytes(name + ".dct"), ReadFileBytes(name + ".err"),
          ReadFileBytes(name + ".sym")};
}

std::vector<std::string> CheckDataSet(const std::string& name, const DataSetFiles& before) {
  std::vector<std::string> faults;
  DataSetFiles after = ReadDataSetFiles(name);
  // A file with a partial record counts as a fault only when it held whole records before, so a
  // set that was already broken is not blamed on the run.
  auto whole = [&](const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& old, size_t size, const char* what) {
    if (bytes.size() % size != 0 && old.size() % size == 0) faults.push_back(std::string(what) + " is not a whole number of records");
  };
  whole(after.cfg, before.cfg, settingsRecordSize, "settings file");
  whole(after.dct, before.dct, wordRecordSize, "dictionary");
  whole(after.err, before.err, wordRecordSize, "problem file");
  whole(after.sym, before.sym, glyphRecordSize, "glyph file");
  // The problem file may grow or shrink; the other three must keep their exact byte length.
  if (after.cfg.size() != before.cfg.size()) faults.push_back("the settings file changed its length");
  if (after.dct.size() != before.dct.size()) faults.push_back("the dictionary changed its record count");
  if (after.sym.size() != before.sym.size()) faults.push_back("the glyph file changed its record count");

  auto oldGlyphs = Records(before.sym, glyphRecordSize), newGlyphs = Records(after.sym, glyphRecordSize);
  // Codes are compared only over the records both copies share, and bitmaps may change freely.
  for (size_t i = 0; i < std::min(oldGlyphs.size(), newGlyphs.size()); ++i)
    if (GlyphCodeBytes(oldGlyphs[i]) != GlyphCodeBytes(newGlyphs[i]))
      faults.push_back("glyph record " + std::to_string(i) + " changed its code");

  auto oldWords = Records(before.dct, wordRecordSize), newWords = Records(after.dct, wordRecordSize);
  // Record 0 is checked only when it existed before; losing it or changing any byte of it is a
  // fault.
  if (!oldWords.empty() && (newWords.empty() || newWords[0] != oldWords[0])) faults.push_back("dictionary record 0 changed");

  auto oldProblems = Records(before.err, wordRecordSize), newProblems = Records(after.err, wordRecordSize);
  if (!oldProblems.empty() && (newProblems.empty() || newProblems[0] != oldProblems[0]))
    faults.push_back("problem file record 0 changed");
  // Every problem word is a dictionary word as it stood before or after the
  // run, or one that was in the problem file already.
  std::set<std::vector<uint8_t>> known(oldWords.begin() + (oldWords.empty() ? 0 : 1), oldWords.end());
  // Together with the old dictionary words added just above, the new dictionary and the old
  // problem words make up the known words, each list without its record 0.
  known.insert(newWords.begin() + (newWords.empty() ? 0 : 1), newWords.end());
  known.insert(oldProblems.begin() + (oldProblems.empty() ? 0 : 1), oldProblems.end());
  // Starts at 1 because record 0 is checked on its own; a problem record passes only if it equals
  // some known word byte for byte.
  for (size_t i = 1; i < newProblems.size(); ++i)
    if (known.count(newProblems[i]) == 0) faults.push_back("problem record " + std::to_string(i) + " is no dictionary word");
  return faults;
}
