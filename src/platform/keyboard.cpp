/*
 * Keys come from the current front end; one that KeyWaiting polls is queued here, and ReadKey
 * serves queued keys first, oldest first, before it waits.
 */
#include "platform/keyboard.h"

#include <deque>

#include "platform/front_end.h"

namespace {
std::deque<uint8_t> waiting;
}

char ReadKey() {
  if (!waiting.empty()) {
    uint8_t key = waiting.front();
    waiting.pop_front();
    return static_cast<char>(key);
  }
  return static_cast<char>(CurrentFrontEnd().WaitForKey());
}

bool KeyWaiting() {
  if (!waiting.empty()) return true;
  if (auto key = CurrentFrontEnd().PollKey()) {
    waiting.push_back(*key);
    return true;
  }
  return false;
}

void ResetKeyboard() { waiting.clear(); }
