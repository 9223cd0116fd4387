#include "frontends/headless/headless_front_end.h"

#include <chrono>
#include <cstdio>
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
    eventLog.open(options.traceDirectory + "/events.log", std::ios::trunc);
  }
}

void HeadlessFrontEnd::Log(const std::string& event) {
  events.push_back(event);
  if (eventLog.is_open()) eventLog << event << '\n' << std::flush;
}

void HeadlessFrontEnd::WriteSnapshot(const std::string& stem) {
  const VirtualScreen& screen = Screen();
  if (options.keepScreens && stem != "final") screens.push_back(screen);
  if (options.traceDirectory.empty()) return;
  std::string base = options.traceDirectory + "/" + stem;
  std::ofstream(base + ".txt", std::ios::trunc) << SnapshotText(screen);
  if (screen.graphicsMode) {
    WritePng(screen, base + ".png");
  } else {
    std::filesystem::remove(base + ".png");
  }
}

size_t HeadlessFrontEnd::KeysLeft() const { return options.keys ? options.keys->size() - nextKey : 0; }

uint8_t HeadlessFrontEnd::Deliver(uint8_t key) {
  char hex[8];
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
    return Deliver(static_cast<uint8_t>(c));
  }
  if (nextKey < options.keys->size() && (*options.keys)[nextKey].typedAhead)
    return Deliver((*options.keys)[nextKey++].key);
  // The program blocks here: this is the moment a person would see.
  char name[16];
  std::snprintf(name, sizeof name, "%04d", ++snapshotNumber);
  WriteSnapshot(name);
  if (nextKey >= options.keys->size()) throw ProgramEnd{keysExhaustedStatus, noMoreKeys};
  return Deliver((*options.keys)[nextKey++].key);
}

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
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000;
}

void HeadlessFrontEnd::ModeChanged(bool graphics) { Log(graphics ? "mode graphics" : "mode text"); }

void HeadlessFrontEnd::ProgramEnding(int code, const std::string&) {
  WriteSnapshot("final");
  Log("exit " + std::to_string(code));
}
