#pragma once
// Review by spaced repetition: the scheduler (FSRS-6, with the parameters
// and the desired retention the history's meta table holds), the learner's history of answers in DATASET.rev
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
#include "review/scheduler_parameters.h"

// ---- Scheduler ----------------------------------------------------------

// What the scheduler knows of a card's memory.
struct CardMemory {
  double stability = 0;
  double difficulty = 0;
};

// The scheduler's settings in force: those of the open history, the
// defaults while none is open.
struct SchedulerSettings {
  FsrsWeights weights = fsrsParameters;
  double desiredRetention = defaultDesiredRetention;
  // One line when the history holds parameters or a desired retention that
  // cannot be used (so the defaults stand in for them); empty otherwise.
  std::string note;
};
const SchedulerSettings& SchedulerInUse();
// Reads meta `parameters` (21 numbers, each within the fitting's bounds) and
// `desired_retention` (a fraction from 0.70 to 0.97) of the open history
// into the settings in force, the defaults for what is absent or unusable;
// the defaults alone when no history is open. Never throws: a failure to
// read leaves the defaults and a note.
void LoadSchedulerSettings();
// The 21 parameters of a meta value ("0.212,1.2931,..."): nothing unless
// there are exactly 21 finite numbers, each within the fitting's bounds.
std::optional<FsrsWeights> ParseFsrsWeights(const std::string& text);
// The meta value of 21 parameters, each to 10 significant digits.
std::string FormatFsrsWeights(const FsrsWeights& weights);
// A desired retention of meta ("0.90"): nothing unless a fraction from 0.70 to 0.97.
std::optional<double> ParseDesiredRetention(const std::string& text);

// The routines below use the settings in force; each has a twin with
// explicit parameters for the fitting and for replaying cards.
// The chance of recall after elapsedDays at this stability.
double Retrievability(double elapsedDays, double stability);
double Retrievability(double elapsedDays, double stability, const FsrsWeights& w);
// The memory after a card's first answer.
CardMemory FirstAnswerMemory(bool right);
CardMemory FirstAnswerMemory(bool right, const FsrsWeights& w);
// The memory after a later answer, elapsedDays whole days after the last.
CardMemory NextAnswerMemory(const CardMemory& before, int elapsedDays, bool right);
CardMemory NextAnswerMemory(const CardMemory& before, int elapsedDays, bool right, const FsrsWeights& w);
// Days from the answer's day until the card is due: 0 after a wrong answer,
// else the days until recall falls to the desired retention, rounded, from
// 1 to 36500.
int DaysUntilDue(double stability, bool right);
int DaysUntilDue(double stability, bool right, const FsrsWeights& w, double desiredRetention);

// ---- Days ---------------------------------------------------------------

// The review day of a moment: days since 1970-01-01 of the local date of
// (time - 4 hours), so answers after midnight count for the evening before.
int32_t ReviewDayOf(const LocalTime& when);
// The moment as local ISO 8601 with its offset, "2026-12-12T21:05:09+01:00".
std::string LocalIsoTime(const LocalTime& when);
// A review day as its date, "2026-12-14".
std::string DayDate(int32_t day);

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

// ---- Review settings ----------------------------------------------------

// What the learner sets for review, kept in meta as new_words_per_day,
// max_reviews_per_day, desired_retention ("0.90") and introduce_new_words ("y"/"n").
struct ReviewSettings {
  int newWordsPerDay = 20;    // per drill, 0 to 99
  int maxReviewsPerDay = 0;   // per drill, 0 for no limit, up to 9999
  int retentionPercent = 90;  // 70 to 97
  bool introduceNewWords = true;
};
enum class ReviewSetting { newWordsPerDay, maxReviewsPerDay, retention, introduceNewWords };
struct ReviewSettingRange {
  int lowest = 0;
  int highest = 0;
};
extern const ReviewSettingRange newWordsRange;
extern const ReviewSettingRange reviewsRange;
extern const ReviewSettingRange retentionRange;
// The settings of the open history; the default of each one that is absent
// or out of its range, and all defaults when no history is open.
ReviewSettings ReadReviewSettings();
// Writes the one setting's value into meta. Throws HistoryError.
void SaveReviewSetting(ReviewSetting which, const ReviewSettings& settings);

// ---- The queue ----------------------------------------------------------

// Why a review drill has nothing more to ask today.
enum class ReviewDayEnd {
  none,
  newWordsLimit,  // today's new words are met (limit: how many) and nothing else is due
  reviewsLimit,   // the most reviews a day (limit) are done
  allMet,         // every word of the data set has been met and nothing else is due
};

// The next word a review drill asks: record number 0 when nothing is due and
// no new word is left, and then why.
struct ReviewChoice {
  int16_t word = 0;
  bool isNew = false;
  // Cards of this drill still to be asked today, this one included: the due
  // cards, no more than the reviews left under the most reviews a day.
  int dueLeft = 0;
  ReviewDayEnd end = ReviewDayEnd::none;
  int limit = 0;
};
// Due cards of the drill first (due_day <= today), lowest retrievability
// first, while today's reviews of the drill (answers to cards last answered
// on an earlier day) are under the most reviews a day; then words without a
// card (or whose record no longer matches its card) in dictionary order from
// the first page of the range to the end of the data set and then from the
// first word up to the range, at most the daily limit of new words per drill;
// never an empty entry; words in recent are passed over while another is
// left. setAside (new words shown but not yet answered) are never chosen and
// count among today's new words. Reads dictionary records through
// programState; loads the chosen word into currentWord.
ReviewChoice ChooseReviewWord(ReviewDrill drill, int32_t today, const std::array<int16_t, 3>& recent,
                              const std::vector<int16_t>& setAside = {});
// What a drill's day holds: cards due now (overdue included) that the drill
// still asks today (no more than the reviews left under the most a day), new words
// still to be met today under the limit, answers of the drill today, and
// (withTomorrow) cards due exactly tomorrow that can be asked. From the held
// due cards, the running totals and the new words' cursor: cheap enough for
// every drawing of a menu, which leaves out tomorrow (that reads the record
// of each card due then, to pass over those whose word is gone).
struct ReviewDayCounts {
  int dueNow = 0;
  int newLeft = 0;
  int answersToday = 0;
  int dueTomorrow = 0;
};
ReviewDayCounts CountReviewDay(ReviewDrill drill, int32_t today, bool withTomorrow = true);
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

// ---- A word's history -------------------------------------------------

struct PastAnswer {
  std::string time;    // local ISO 8601, as stored
  std::string answer;  // as typed, in the PC character set
  bool right = false;
};
struct DrillHistory {
  bool hasCard = false;  // a card whose word_key matches the record
  int32_t dueDay = 0;
  double stability = 0;
  double difficulty = 0;
  int64_t answers = 0;
  int64_t lapses = 0;
  std::vector<PastAnswer> lastAnswers;  // at most ten, the latest first
};
// The cards and last ten answers of record word in each drill, for
// currentWord (which must be that record). Throws HistoryError.
std::array<DrillHistory, 3> ReadWordHistory(int16_t word);

// ---- Progress -----------------------------------------------------------

struct DayAnswers {
  int right = 0;
  int wrong = 0;
};
struct DrillStages {
  int unmetWords = 0;    // words of the data set (non-empty entries) without a card of the drill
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
