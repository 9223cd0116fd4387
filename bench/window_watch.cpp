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
// a hash of the whole frame buffer as the drawing left it: a hash of the
// hashes of its rows, of which only the rows the drawing touched are hashed
// again, so that noting a drawing takes little time. After WATCH_MS it ends
// the program (SIGTERM).
//
// The screens a program settles on are the states seen in the last second of
// the watch: a blinking cursor alternates between two of them. The first
// screen is fully drawn at the first drawing after which the frame buffer
// shows only such states. Prints one line:
//   drawn_ms D drawings N final_states S hash_us H peak_kb M
// (H: how long the watcher was busy hashing the drawing before the first
// screen's last one, the most by which that one's time can be late; M: the program's peak resident memory, VmHWM,
// at the end of the watch.)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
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

// A 64-bit hash of bytes, eight at a time in four independent lanes (so
// that hashing a whole window's rows takes well under a millisecond).
uint64_t HashOf(const uint8_t* bytes, size_t size) {
  uint64_t lanes[4] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0x27D4EB2F165667C5u};
  size_t blocks = size / 32;
  for (size_t i = 0; i < blocks; ++i) {
    for (int lane = 0; lane < 4; ++lane) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i * 32 + static_cast<size_t>(lane) * 8, 8);
      lanes[lane] = (lanes[lane] ^ word) * 0x100000001B3u;
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  uint64_t hash = lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
  for (size_t i = blocks * 32; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3u;
  return hash;
}

// The peak resident memory of a process, in kilobytes (0: unknown).
long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "tangocho-window-watch: %s\n", why.c_str());
  std::exit(2);
}

uint32_t BigEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

// The frame buffer file of Xvfb: an XWD header (big-endian), its colours,
// then the rows of pixels. Keeps a hash of every row.
class FrameRows {
 public:
  FrameRows(const uint8_t* file, size_t size) : frame(file) {
    if (size < 100) Fail("the frame buffer file is too short");
    size_t headerSize = BigEndian32(file);
    rows = static_cast<int>(BigEndian32(file + 5 * 4));
    bytesPerLine = BigEndian32(file + 12 * 4);
    size_t colours = BigEndian32(file + 19 * 4);
    start = headerSize + colours * 12;
    if (start + bytesPerLine * static_cast<size_t>(rows) > size) Fail("the frame buffer file is not an XWD image");
    rowHashes.resize(static_cast<size_t>(rows));
    Rehash(0, rows - 1);
  }
  void Rehash(int first, int last) {
    for (int y = std::max(first, 0); y <= std::min(last, rows - 1); ++y)
      rowHashes[static_cast<size_t>(y)] = HashOf(frame + start + bytesPerLine * static_cast<size_t>(y), bytesPerLine);
  }
  uint64_t Hash() const {
    return HashOf(reinterpret_cast<const uint8_t*>(rowHashes.data()), rowHashes.size() * sizeof(uint64_t));
  }

 private:
  const uint8_t* frame;
  size_t start = 0;
  size_t bytesPerLine = 0;
  int rows = 0;
  std::vector<uint64_t> rowHashes;
};

struct Drawing {
  int64_t atMicroseconds;
  uint64_t hash;
  int64_t hashMicroseconds;
};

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
  int fixesEvent = 0;
  int fixesError = 0;
  if (!XFixesQueryExtension(display, &fixesEvent, &fixesError)) Fail("the X server has no XFIXES extension");
  XserverRegion region = XFixesCreateRegion(display, nullptr, 0);
  // One report each time the screen's damage goes from empty to not empty;
  // the watcher empties it again at once.
  Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
  XSync(display, False);
  FrameRows frameRows(frame, fbSize);
  uint64_t before = frameRows.Hash();

  std::vector<Drawing> drawings;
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
    // The damage so far, taken and emptied at once; the X server has drawn
    // it (its report follows the drawing).
    XDamageSubtract(display, damage, None, region);
    int count = 0;
    XRectangle* rects = XFixesFetchRegion(display, region, &count);
    int64_t hashStart = Microseconds();
    for (int i = 0; i < count; ++i) frameRows.Rehash(rects[i].y, rects[i].y + rects[i].height - 1);
    if (rects != nullptr) XFree(rects);
    uint64_t hash = frameRows.Hash();
    int64_t hashing = Microseconds() - hashStart;
    uint64_t last = drawings.empty() ? before : drawings.back().hash;
    if (hash != last) {
      drawings.push_back({at, hash, hashing});
    } else if (!drawings.empty()) {
      drawings.back().hashMicroseconds += hashing;
    }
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
              static_cast<long long>(first > 0 ? drawings[first - 1].hashMicroseconds : 0), peak);
  XFixesDestroyRegion(display, region);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
