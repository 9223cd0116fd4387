/*
 * Shows the settings kept in the data set's history and changes one at a time by key.
 * ChangeReviewSettings reads the settings anew on each pass of its loop, draws them with
 * WriteSettingsScreen, and sends the key to EnterNumber or EnterYesNo. An accepted value goes to
 * Save, which is the only place the history is made. Every refused entry and every failure of the
 * history goes through Refuse, which beeps, writes the reason below the entry row and waits for a
 * key.
 */
#include "practice/review_settings_screen.h"

#include <optional>
#include <string>

#include "common/line_input.h"
#include "common/number_rule.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "review/review.h"

namespace {

// The padding of Row ends one column before this, so every value lines up after its option text.
constexpr size_t valueColumn = 66;
// The prompt goes on row 14, and a refusal's two lines go on rows 15 and 16, between option 9 and
// the notes that begin at row 17.
constexpr int entryRow = 14;

std::string Row(const std::string& option, const std::string& value) { return PadText(option, valueColumn - 1) + value; }

void WriteSettingsScreen(const ReviewSettings& settings) {
  SetTextWindow(1, 1, 80, 25);
  ClearWindow();
  WriteLine();
  WriteLine("  Review settings: they apply while the drills review the words that are due.");
  WriteLine();
  WriteLine(Row("  1)   New words a day, in each drill (0 to 99)", IntToText(settings.newWordsPerDay)));
  WriteLine();
  WriteLine(Row("  2)   Most reviews a day, in each drill (0 to 9999)",
                settings.maxReviewsPerDay == 0 ? "0 (no limit)" : IntToText(settings.maxReviewsPerDay)));
  WriteLine();
  WriteLine(Row("  3)   Desired retention (70 to 97 per cent)", IntToText(settings.retentionPercent) + " %"));
  WriteLine();
  WriteLine(Row("  4)   Introduce new words before asking them (y/n)", settings.introduceNewWords ? "y" : "n"));
  WriteLine();
  WriteLine("  9)   Quit, and return to the choice of words");
  MoveCursor(1, 17);
  WriteLine("  New words come in dictionary order from the first page of the range on.");
  WriteLine("  A review is an answer to a word that was due; 0 reviews means no limit.");
  WriteLine("  A word falls due when its chance of recall has dropped to the desired");
  WriteLine("  retention: higher retention, shorter gaps and more reviews.");
  WriteLine("  An introduced new word is shown first, then asked after a few questions.");
  WriteLine();
  WriteLine("  Choose one of the options by typing its first letter, or its number.");
  WriteLine("  Do not press Return.");
}

// A refused entry: the beep, the reason and the value kept, then a key.
void Refuse(const std::string& reason) {
  ErrorBeep();
  // The next pass of the settings loop redraws the whole screen, and that removes these lines.
  MoveCursor(1, entryRow + 1);
  WriteLine("       " + reason);
  WriteLine("       Press any key to continue.");
  ReadLastKey();
}

// A number typed after the prompt, checked against its range.
std::optional<int> EnterNumber(const std::string& prompt, int width, const ReviewSettingRange& range,
                               const std::string& rangeText, int kept) {
  MoveCursor(1, entryRow);
  WriteText(prompt);
  std::string entry;
  // The entry is read just right of the prompt: a prompt 45 characters long puts it at column 46,
  // with at most width characters.
  ReadLineText(entry, width, static_cast<int>(prompt.size()) + 1, entryRow);
  std::optional<int16_t> value = ConvertTypedNumber(entry);
  // A value that is no number and a value out of range are refused alike, and the kept value is
  // named in the refusal, so nothing is saved.
  if (!value || *value < range.lowest || *value > range.highest) {
    Refuse("Type a whole number " + rangeText + "; it stays " + IntToText(kept) + ".");
    return std::nullopt;
  }
  return *value;
}

std::optional<bool> EnterYesNo(bool kept) {
  const std::string prompt = "  Introduce new words before asking them (y/n): ";
  MoveCursor(1, entryRow);
  WriteText(prompt);
  std::string entry;
  ReadLineText(entry, 1, static_cast<int>(prompt.size()) + 1, entryRow);
  // Only a lone lowercase y or n is taken; "Y" or an empty entry is refused.
  if (entry == "y" || entry == "n") return entry == "y";
  Refuse(std::string("Type y or n; it stays ") + (kept ? "y" : "n") + ".");
  return std::nullopt;
}

// The history the settings live in: open it, making it on the first change.
// A failure is said on a screen of its own when nothing is shown yet.
bool OpenForSettings(bool make) {
  const ProgramState& s = programState;
  try {
    // A history that is already open is used as it is. Without make, a data set with no history is
    // left unopened and true is still returned.
    if (!HistoryOpen() && (make || HistoryExists(s.dataSetName))) OpenHistory(s.dataSetName);
    return true;
  } catch (const HistoryError& error) {
    // With make, the settings screen is already shown, so the reason goes below the prompt;
    // without make, nothing is shown yet, so a heading comes first.
    if (!make) {
      ClearWindow();
      WriteLine();
      WriteLine("  The review settings are kept in the history, which cannot be opened:");
    }
    Refuse(error.what());
    return false;
  }
}

void Save(ReviewSetting which, const ReviewSettings& settings) {
  // If the history cannot be opened or made, the value is not saved, and the next pass shows the
  // stored value again.
  if (!OpenForSettings(true)) return;
  try {
    SaveReviewSetting(which, settings);
  } catch (const HistoryError& error) {
    Refuse(error.what());
  }
}

}  // namespace

void ChangeReviewSettings() {
  ProgramState& s = programState;
  SetTextWindow(1, 1, 80, 25);
  if (!OpenForSettings(false)) {
    SetTextWindow(1, 1, 80, 25);
    return;
  }
  for (;;) {
    // The settings are read again after each change, so the screen shows what the history holds,
    // including the old value after a failed save.
    ReviewSettings settings;
    try {
      settings = ReadReviewSettings();
    } catch (const HistoryError& error) {
      Refuse(error.what());
      SetTextWindow(1, 1, 80, 25);
      return;
    }
    WriteSettingsScreen(settings);
    ReadLastKey();
    std::optional<int> number;
    // Each option answers to its number or to the lowercase first letter of its label; any other
    // key only beeps and the screen is redrawn.
    switch (s.lastKey) {
      case '1':
      case 'n':
        number = EnterNumber("  New words a day, in each drill (0 to 99): ", 2, newWordsRange, "from 0 to 99",
                             settings.newWordsPerDay);
        if (number) {
          settings.newWordsPerDay = *number;
          Save(ReviewSetting::newWordsPerDay, settings);
        }
        break;
      case '2':
      case 'm':
        number = EnterNumber("  Most reviews a day, in each drill (0 for no limit): ", 4, reviewsRange,
                             "from 0 (no limit) to 9999", settings.maxReviewsPerDay);
        if (number) {
          settings.maxReviewsPerDay = *number;
          Save(ReviewSetting::maxReviewsPerDay, settings);
        }
        break;
      case '3':
      case 'r':
        number = EnterNumber("  Desired retention in per cent (70 to 97): ", 2, retentionRange, "from 70 to 97",
                             settings.retentionPercent);
        if (number) {
          settings.retentionPercent = *number;
          Save(ReviewSetting::retention, settings);
        }
        break;
      case '4':
      case 'i':
        if (std::optional<bool> introduce = EnterYesNo(settings.introduceNewWords)) {
          settings.introduceNewWords = *introduce;
          Save(ReviewSetting::introduceNewWords, settings);
        }
        break;
      case '9':
      case 'q':
        SetTextWindow(1, 1, 80, 25);
        return;
      default:
        ErrorBeep();
        break;
    }
  }
}
