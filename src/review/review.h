#pragma once
// Review by spaced repetition: the scheduler (FSRS-6 with its published
// default parameters), the learner's history of answers in DATASET.rev
// (SQLite), the choice of the next word to ask and the figures of the
// progress screen. Nothing here draws; screens show what it returns.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records.h"
#include "platform/sound_clock.h"

// ---- Scheduler ----------------------------------------------------------

// What the scheduler knows of a card's memory.
struct CardMemory {
  double stability = 0;
  double difficulty = 0;
};

// The chance of recall after elapsedDays at this stability.
double Retrievability(double elapsedDays, double stability);
// The memory after a card's first answer.
CardMemory FirstAnswerMemory(bool right);
// The memory after a later answer, elapsedDays whole days after the last.
CardMemory NextAnswerMemory(const CardMemory& before, int elapsedDays, bool right);
// Days from the answer's day until the card is due: 0 after a wrong answer,
// else round(stability) at retention 0.9, from 1 to 36500.
int DaysUntilDue(double stability, bool right);

// ---- Days ---------------------------------------------------------------

// The review day of a moment: days since 1970-01-01 of the local date of
// (time - 4 hours), so answers after midnight count for the evening before.
int32_t ReviewDayOf(const LocalTime& when);
// The moment as local ISO 8601 with its offset, "2026-12-12T21:05:09+01:00".
std::string LocalIsoTime(const LocalTime& when);

// ---- The history file ---------------------------------------------------

// A failure of the history file. what() is the line to show, naming the
// file and the reason: "busy.rev: the disk is full"; wholeLine names it by
// its whole path, as standard error shows it.
struct HistoryError : std::runtime_error {
  explicit HistoryError(const std::string& shown, std::string whole = "")
      : std::runtime_error(shown), wholeLine(whole.empty() ? shown : std::move(whole)) {}
  std::string wholeLine;
};
// The rows of a history's line on a screen this many characters wide: cut
// at spaces (within a word only where one is wider than a row), never lost.
std::vector<std::string> HistoryLineRows(const std::string& line, size_t width);

// The drills, as numbered in the history.
enum class ReviewDrill { reading = 1, meaning = 2, japaneseWord = 3 };

// True when DATASET.rev exists (start-up looks, never creates).
bool HistoryExists(const std::string& dataSetName);
// Opens DATASET.rev, creating it with its schema when absent. Throws
// HistoryError; a file that is not a history of ours, or of a newer
// version, is never written to.
void OpenHistory(const std::string& dataSetName);
// What the last opening has to tell once, and then no more: the line of
// cards that were damaged and rebuilt from their answers.
std::optional<std::string> TakeHistoryNotice();
// Closes the history when open; never throws.
void CloseHistory();
bool HistoryOpen();
// A value of the meta table; nothing when the key is absent.
std::optional<std::string> ReadHistoryMeta(const std::string& key);
// Writes a value of the meta table in a transaction of its own.
void WriteHistoryMeta(const std::string& key, const std::string& value);

// ---- The queue ----------------------------------------------------------

// The next word a review drill asks: record number 0 when nothing is due and
// no new word is left.
struct ReviewChoice {
  int16_t word = 0;
  bool isNew = false;
  // Cards of this drill still due today, this one included.
  int dueLeft = 0;
};
// Due cards of the drill first (due_day <= today), lowest retrievability
// first; then words of the page range without a card (or whose record no
// longer matches its card) in dictionary order, at most the daily limit of
// new words per drill (meta, default 20); never an empty entry; words in
// recent are passed over while another is left. Reads dictionary records
// through programState; loads the chosen word into currentWord.
ReviewChoice ChooseReviewWord(ReviewDrill drill, int32_t today, const std::array<int16_t, 3>& recent);
// Records an answer of currentWord (record number word) and the card's new
// state, committed to disk before it returns. answerMs is the time the
// learner took. Throws HistoryError.
void RecordReviewAnswer(ReviewDrill drill, int16_t word, const std::string& answer, bool right,
                        const LocalTime& when, int answerMs);
// The first day after today on which a card of the drill is due; nothing
// when the drill has no card.
std::optional<int32_t> NextDueDay(ReviewDrill drill, int32_t today);
// Answers of all drills given on the day, and cards due on the day
// (of all drills, counting each card once).
int AnswersOnDay(int32_t day);
int CardsDueOnDay(int32_t day);

// ---- Progress -----------------------------------------------------------

struct DayAnswers {
  int right = 0;
  int wrong = 0;
};
struct DrillStages {
  int newInRange = 0;    // words of the page range without a card
  int dueToday = 0;      // due on or before today
  int young = 0;         // not due, stability under 21 days
  int mature = 0;        // not due, stability 21 days or more
  double rightShareOnDue = 0;  // right answers of answers to due cards, last 30 days (0 to 1)
  int dueAnswers = 0;          // how many answers that share is of
};
struct ProgressFigures {
  std::array<DayAnswers, 30> answersPerDay{};  // [29] is today
  std::array<int, 30> duePerDay{};             // [0] is tomorrow
  std::array<DrillStages, 3> drills{};         // reading, meaning, Japanese word
  int daysInARow = 0;    // days up to today (or yesterday) each with answers
  int answersToday = 0;
  int minutesToday = 0;  // sum of the answer times, rounded
};
// The figures of the progress screen for today, from the open history.
// duePerDay[i] counts cards due on day today + 1 + i.
ProgressFigures GatherProgress(int32_t today);
