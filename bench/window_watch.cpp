// tangocho-window-watch: how long a program takes from its start to its
// first screen fully drawn, seen from outside, in an X server.
//
//   tangocho-window-watch FRAMEBUFFER WATCH_MS -- PROGRAM [ARGUMENTS...]
//
// FRAMEBUFFER is the screen file of an Xvfb started with -fbdir (DIR/Xvfb_screen0);
// the X server is the one DISPLAY names. The watcher asks the X server (DAMAGE
// extension) to tell it of every drawing on the screen, starts the program
// (fork and exec, the clock starts just before the fork), and each time a
// drawing is reported it notes the time (monotonic clock, microseconds) and
// a hash of the whole frame buffer as the drawing left it. After WATCH_MS it
// ends the program (SIGTERM).
//
// The screens a program settles on are the states seen in the last second of
// the watch: a blinking cursor alternates between two of them. The first
// screen is fully drawn at the first drawing after which the frame buffer
// shows only such states. Prints one line:
//   drawn_ms D drawings N final_states S hash_us H peak_kb M
// (H: the longest a hash of the frame buffer took, which bounds how late a
// drawing's time can be noted; M: the program's peak resident memory, VmHWM,
// at the end of the watch.)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int64_t finalStatesMicroseconds = 1000000;

int64_t Microseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

// A 64-bit hash of the frame buffer, eight bytes at a time.
uint64_t HashOf(const uint8_t* bytes, size_t size) {
  uint64_t hash = 0x9E3779B97F4A7C15u;
  size_t words = size / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i * 8, 8);
    hash = (hash ^ word) * 0x100000001B3u;
    hash ^= hash >> 29;
  }
  for (size_t i = words * 8; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3u;
  return hash;
}

// The peak resident memory of a process, in kilobytes (0: unknown).
long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

struct Drawing {
  int64_t atMicroseconds;
  uint64_t hash;
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "tangocho-window-watch: %s\n", why.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0)
    Fail("usage: tangocho-window-watch FRAMEBUFFER WATCH_MS -- PROGRAM [ARGUMENTS...]");
  int watchMilliseconds = std::atoi(argv[2]);

  int fb = open(argv[1], O_RDONLY);
  struct stat info {};
  if (fb < 0 || fstat(fb, &info) != 0) Fail(std::string("cannot open ") + argv[1]);
  size_t fbSize = static_cast<size_t>(info.st_size);
  auto* frame = static_cast<const uint8_t*>(mmap(nullptr, fbSize, PROT_READ, MAP_SHARED, fb, 0));
  if (frame == MAP_FAILED) Fail(std::string("cannot map ") + argv[1]);

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display");
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) Fail("the X server has no DAMAGE extension");
  // One report each time the screen's damage goes from empty to not empty;
  // the watcher empties it again at once.
  Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
  XSync(display, False);
  uint64_t before = HashOf(frame, fbSize);

  std::vector<Drawing> drawings;
  int64_t hashMicroseconds = 0;
  int64_t start = Microseconds();
  pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[4], argv + 4);
    std::perror(argv[4]);
    _exit(127);
  }

  int64_t end = start + int64_t{watchMilliseconds} * 1000;
  bool ended = false;
  for (;;) {
    int64_t now = Microseconds();
    if (now >= end) break;
    if (XPending(display) == 0) {
      pollfd p{ConnectionNumber(display), POLLIN, 0};
      poll(&p, 1, static_cast<int>((end - now + 999) / 1000));
      if (waitpid(child, nullptr, WNOHANG) == child) {
        ended = true;
        break;
      }
      continue;
    }
    int64_t at = Microseconds() - start;
    bool damaged = false;
    while (XPending(display) != 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) damaged = true;
    }
    if (!damaged) continue;
    XDamageSubtract(display, damage, None, None);
    XFlush(display);
    int64_t hashStart = Microseconds();
    uint64_t hash = HashOf(frame, fbSize);
    hashMicroseconds = std::max(hashMicroseconds, Microseconds() - hashStart);
    uint64_t last = drawings.empty() ? before : drawings.back().hash;
    if (hash != last) drawings.push_back({at, hash});
  }
  long peak = ended ? 0 : PeakKilobytes(child);
  if (!ended) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  } else {
    Fail("the program ended during the watch");
  }
  if (drawings.empty()) Fail("the program drew nothing");

  int64_t watched = end - start;
  std::set<uint64_t> finalStates;
  for (const Drawing& d : drawings)
    if (d.atMicroseconds >= watched - finalStatesMicroseconds) finalStates.insert(d.hash);
  finalStates.insert(drawings.back().hash);
  size_t first = drawings.size();
  while (first > 0 && finalStates.count(drawings[first - 1].hash) != 0) --first;
  std::printf("drawn_ms %.3f drawings %zu final_states %zu hash_us %lld peak_kb %ld\n",
              static_cast<double>(drawings[first].atMicroseconds) / 1000.0, drawings.size(), finalStates.size(),
              static_cast<long long>(hashMicroseconds), peak);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
