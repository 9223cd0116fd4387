/*
 * Runs the program without a person. Keys come from a script or from standard input, and each
 * moment the program waits for a key is saved as a numbered screen snapshot. Every key, tone, wait
 * and mode switch is added to an in-memory event list and, when there is a trace directory,
 * flushed to events.log there. Given a start, Now runs on virtual time: the start plus the waits
 * slept plus a fixed span for each key waited for. ParseLocalMinute turns a text of the form
 * YYYY-MM-DDTHH:MM into such a start.
 */
#include "frontends/headless/headless_front_end.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "frontends/headless/snapshot.h"
#include "platform/process.h"
#include "platform/virtual_screen.h"

namespace {
const char* const noMoreKeys = "tangocho: the key script has no more keys";
constexpr int keysExhaustedStatus = 98;
}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(HeadlessOptions opts) : options(std::move(opts)) {
  if (!options.traceDirectory.empty()) {
    std::filesystem::create_directories(options.traceDirectory);
    // The directory is created first so that the open can succeed; trunc starts each run's log
    // empty.
    eventLog.open(options.traceDirectory + "/events.log", std::ios::trunc);
  }
}

void HeadlessFrontEnd::Log(const std::string& event) {
  events.push_back(event);
  if (eventLog.is_open()) eventLog << event << '\n' << std::flush;
}

void HeadlessFrontEnd::WriteSnapshot(const std::string& stem) {
  const VirtualScreen& screen = Screen();
  // The final snapshot goes to the directory but is not kept, so screens holds only the moments of
  // waiting.
  if (options.keepScreens && stem != "final") screens.push_back(screen);
  if (options.traceDirectory.empty()) return;
  std::string base = options.traceDirectory + "/" + stem;
  std::ofstream(base + ".txt", std::ios::trunc) << SnapshotText(screen);
  if (screen.graphicsMode) {
    WritePng(screen, base + ".png");
  } else {
    // A text-mode screen removes any .png of the same stem left in the directory, so its files
    // match this run's screens.
    std::filesystem::remove(base + ".png");
  }
}

// Without a key script this is 0, even though keys may remain on standard input.
size_t HeadlessFrontEnd::KeysLeft() const { return options.keys ? options.keys->size() - nextKey : 0; }

uint8_t HeadlessFrontEnd::Deliver(uint8_t key) {
  char hex[8];
  // Each key is logged as two hex digits: Esc, 27, becomes "key 1b".
  std::snprintf(hex, sizeof hex, "%02x", key);
  Log(std::string("key ") + hex);
  return key;
}

uint8_t HeadlessFrontEnd::WaitForKey() {
  if (!options.keys) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", ++snapshotNumber);
    WriteSnapshot(name);
    int c = std::fgetc(stdin);
    if (c == EOF) throw ProgramEnd{keysExhaustedStatus, noMoreKeys};
    ++keysWaitedFor;
    return Deliver(static_cast<uint8_t>(c));
  }
  // A typed-ahead key is delivered without a snapshot, as if it were already waiting when the
  // program asked.
  if (nextKey < options.keys->size() && (*options.keys)[nextKey].typedAhead)
    return Deliver((*options.keys)[nextKey++].key);
  // The program blocks here: this is the moment a person would see.
  char name[16];
  std::snprintf(name, sizeof name, "%04d", ++snapshotNumber);
  WriteSnapshot(name);
  // The snapshot comes before the script is found empty, so the screen that wanted one more key is
  // still recorded.
  if (nextKey >= options.keys->size()) throw ProgramEnd{keysExhaustedStatus, noMoreKeys};
  ++keysWaitedFor;
  return Deliver((*options.keys)[nextKey++].key);
}

// Only typed-ahead keys are taken here; a key that must be waited for stays in place for
// WaitForKey.
std::optional<uint8_t> HeadlessFrontEnd::PollKey() {
  if (options.keys && nextKey < options.keys->size() && (*options.keys)[nextKey].typedAhead)
    return Deliver((*options.keys)[nextKey++].key);
  return std::nullopt;
}

void HeadlessFrontEnd::StartTone(int hertz) {
  toneOn = true;
  Log("tone " + std::to_string(hertz));
}

void HeadlessFrontEnd::StopTone() {
  toneOn = false;
  Log("notone");
}

void HeadlessFrontEnd::Sleep(int milliseconds) {
  clock += milliseconds;
  Log("wait " + std::to_string(milliseconds));
}

int64_t HeadlessFrontEnd::TimeOfDay() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Milliseconds since midnight UTC, not local time: the epoch count modulo 86,400,000.
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000;
}

void HeadlessFrontEnd::ModeChanged(bool graphics) { Log(graphics ? "mode graphics" : "mode text"); }

void HeadlessFrontEnd::ProgramEnding(int code, const std::string&) {
  WriteSnapshot("final");
  Log("exit " + std::to_string(code));
}

LocalTime HeadlessFrontEnd::Now() {
  if (!options.startSeconds) return FrontEnd::Now();
  std::time_t now =
      static_cast<std::time_t>(*options.startSeconds + (clock + keysWaitedFor * virtualMillisecondsPerKey) / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff, like localtime_r a POSIX extension, gives the offset east of UTC in seconds.
  return LocalTime{static_cast<int64_t>(now), static_cast<int32_t>(local.tm_gmtoff)};
}

std::optional<int64_t> ParseLocalMinute(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  char tail = 0;
  // The text must be exactly 16 characters and give exactly five fields; a field with fewer digits
  // leaves a character for %c, the count becomes 6 and the text is refused.
  if (text.size() != 16 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &year, &month, &day, &hour, &minute, &tail) != 5)
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  std::tm asked = local;
  std::time_t seconds = std::mktime(&local);
  // mktime carries an impossible date over (February 30th); refuse it instead.
  if (seconds == static_cast<std::time_t>(-1) || local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
      local.tm_mday != asked.tm_mday || local.tm_min != asked.tm_min)
    return std::nullopt;
  return static_cast<int64_t>(seconds);
}
