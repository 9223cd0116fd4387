// The window in a real X server: tangocho and a glyph-drawing test program
// run under Xvfb, keys are typed with xdotool, and screenshots taken with
// xwd are checked pixel by pixel against what the headless front end shows
// for the same keys. Skipped, with the reason, where Xvfb cannot run or the
// program was built without its window.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontends/sdl/picture_damage.h"
#include "frontends/sdl/screen_picture.h"
#include "support/fixture.h"
#include "support/session.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Generous limits on waiting for another process; they only keep a broken
// run from hanging, and nothing is measured by them.
constexpr auto patience = std::chrono::seconds(30);

const std::string binaryDirectory = TANGOCHO_BINARY_DIR;
const std::string tangocho = binaryDirectory + "/tangocho";
const std::string glyphWindow = binaryDirectory + "/tests/frontends/tangocho_glyph_window";
const std::string closeWindow = binaryDirectory + "/tests/frontends/tangocho_close_window";
const std::string speakerCheck = binaryDirectory + "/tests/frontends/tangocho_speaker_check";

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

bool Exists(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The environment of this process with these variables set (or removed,
// given as "NAME" alone).
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool changed = false;
    for (const std::string& c : changes) {
      std::string name = c.substr(0, c.find('='));
      if (entry.compare(0, name.size() + 1, name + "=") == 0) changed = true;
    }
    if (!changed) env.push_back(entry);
  }
  for (const std::string& c : changes)
    if (c.find('=') != std::string::npos) env.push_back(c);
  return env;
}

// Under the sanitizers, the window's system libraries (X11, D-Bus, the GL
// driver) keep memory to the end of the process, which the leak check would
// count; the program's own memory is leak-checked by the in-process tests.
// Other checks stay on.
std::string NoLeakCheck() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0";
}

// A child process, killed if it is still running when the test ends.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (output + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (output + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid > 0 && !status) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid > 0; }
  // The exit status, or nothing if it has not ended within the patience.
  std::optional<int> Wait() {
    auto deadline = Clock::now() + patience;
    while (!status && Clock::now() < deadline) {
      int raw = 0;
      if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    return status;
  }
  bool Running() {
    if (status) return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid) return true;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
  }

 private:
  pid_t pid = -1;
  std::optional<int> status;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An X server of its own for each test, on a display number it picks itself.
// It must not reset when its last client leaves: the program under test
// would be refused if it connected just then, between two xdotool runs.
class Xvfb {
 public:
  explicit Xvfb(const std::string& log) : logFile(log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",          "-displayfd", fd.c_str(), "-screen",  "0",
                          "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    auto deadline = Clock::now() + patience;
    while (pid > 0 && Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~Xvfb() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  std::string display;  // empty when the server did not start
  std::string logFile;  // what the server said

 private:
  pid_t pid = -1;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
};

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// An xwd dump of a true-colour window (its header is big-endian; the pixels
// are in the byte order the header names).
std::optional<Picture> ReadXwd(const std::string& path) {
  std::string bytes = ReadText(path);
  if (bytes.size() < 100) return std::nullopt;
  auto field = [&](int i) { return BigEndian32(bytes, static_cast<size_t>(i) * 4); };
  uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5), byteOrder = field(7),
           bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  uint32_t masks[3] = {field(14), field(15), field(16)};
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return std::nullopt;
  size_t start = headerSize + static_cast<size_t>(colours) * 12;
  if (bytes.size() < start + static_cast<size_t>(bytesPerLine) * height) return std::nullopt;
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  size_t step = bitsPerPixel / 8;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      size_t at = start + static_cast<size_t>(y) * bytesPerLine + x * step;
      uint32_t pixel = 0;
      for (size_t b = 0; b < step; ++b) {
        uint32_t byte = static_cast<uint8_t>(bytes[at + b]);
        pixel |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (step - 1 - b));
      }
      uint32_t rgb = 0;
      for (uint32_t mask : masks) {
        int shift = 0;
        while (mask != 0 && ((mask >> shift) & 1) == 0) ++shift;
        rgb = rgb << 8 | ((pixel & mask) >> shift & 0xFF);
      }
      picture.rgb.push_back(rgb);
    }
  }
  return picture;
}

// What does not match between the window's picture of a text screen and
// the screen painted dot by dot (the painting itself is checked against the
// font elsewhere). The 400 dot rows are stretched to the window's height, so
// a window row may show the dot row above or below the exact one; across,
// the window at scale 1 shows every dot in its place. The cursor may be on
// or off.
std::string TextScreenMismatch(const Picture& shot, const VirtualScreen& screen) {
  PictureArea area = Letterbox(shot.width, shot.height);
  if (area.width != screenWidth) return "the window is not at scale 1";
  std::vector<uint32_t> withCursor(static_cast<size_t>(textPictureWidth * textPictureHeight));
  std::vector<uint32_t> withoutCursor(withCursor.size());
  PaintTextScreen(screen, true, true, withCursor);
  PaintTextScreen(screen, true, false, withoutCursor);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < area.height; ++y) {
    int row = y * textPictureHeight / area.height;
    for (int x = 0; x < area.width; ++x) {
      uint32_t p = shot.At(area.x + x, area.y + y);
      bool fits = false;
      for (int r = std::max(row - 1, 0); r <= std::min(row + 1, textPictureHeight - 1) && !fits; ++r) {
        size_t at = static_cast<size_t>(r * textPictureWidth + x);
        fits = p == withCursor[at] || p == withoutCursor[at];
      }
      if (!fits && wrong++ == 0) {
        char text[120];
        std::snprintf(text, sizeof text, "first at %d,%d (text cell %d,%d): %06x", x, y, x / 8 + 1, row / 16 + 1, p);
        first = text;
      }
    }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, " + first;
}

// What does not match between the window's picture of a graphics screen and
// the frame buffer scaled into the window's picture area, black around it:
// pixel for pixel at scale 1, and at any other size as the front end's
// scaling draws it.
std::string GraphicsScreenMismatch(const Picture& shot, const std::vector<uint8_t>& frame) {
  PictureArea area = Letterbox(shot.width, shot.height);
  VirtualScreen screen;
  screen.frame = frame;
  std::vector<uint32_t> picture(frame.size());
  PaintGraphicsScreen(screen, picture);
  std::vector<uint32_t> scaled(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
  ScaleIntoWindow(picture, screenWidth, screenHeight, area, {area.x, area.y, area.width, area.height},
                  reinterpret_cast<uint8_t*>(scaled.data()), area.width * 4);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      int fx = x - area.x;
      int fy = y - area.y;
      // Around the picture the window is black.
      uint32_t expected = fx < 0 || fy < 0 || fx >= area.width || fy >= area.height
                              ? 0x000000
                              : scaled[static_cast<size_t>(fy * area.width + fx)];
      if (shot.At(x, y) != expected && wrong++ == 0)
        first = "first at " + std::to_string(x) + "," + std::to_string(y) + " of the window";
    }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, " + first;
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    for (const char* program : {"Xvfb", "xdotool", "xwd", "xmodmap"})
      if (!OnPath(program)) missing += std::string(missing.empty() ? "" : ", ") + program;
    if (!missing.empty()) Skip("it needs " + missing + " (installed by make deps)");
    else if (!Exists(glyphWindow)) Skip("tangocho was built without its window (SDL2 not found)");
    if (IsSkipped()) return;
    directory = MakeTempDirectory();
    xvfb = std::make_unique<Xvfb>(directory + "/xvfb.log");
    if (xvfb->display.empty()) Skip("Xvfb cannot run here: " + ReadText(directory + "/xvfb.log"));
  }

  // Says plainly, also outside the test's own output, why the window is not tested.
  static void Skip(const std::string& reason) {
    std::fprintf(stderr, "Skipping the window test under Xvfb: %s\n", reason.c_str());
    GTEST_SKIP() << reason;
  }

  // The test's display; sound to SDL's dummy device unless another audio
  // driver is named; the software renderer, the lightest under Xvfb.
  std::vector<std::string> Env(const std::string& audioDriver = "dummy") const {
    return Environment({"DISPLAY=" + xvfb->display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11",
                        "SDL_AUDIODRIVER=" + audioDriver, "SDL_RENDER_DRIVER=software", NoLeakCheck()});
  }


  // Runs an X tool on the test's display; its standard output.
  std::string X(const std::string& command) const {
    std::string line = "env DISPLAY=" + xvfb->display + " timeout 30 " + command + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(line.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
      pclose(pipe);
    }
    return out;
  }

  // The visible window of the program whose title is this one, or begins
  // with it, given the keyboard; empty if none shows up or the program ends
  // first.
  std::string FindWindow(Child& program, const std::string& title, bool wholeTitle = false) const {
    auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline && program.Running()) {
      std::istringstream ids(X("xdotool search --onlyvisible --classname ''"));
      for (std::string id; std::getline(ids, id);) {
        std::string name = X("xdotool getwindowname " + id);
        if (!name.empty()) name.pop_back();
        if (wholeTitle ? name == title : name.rfind(title, 0) == 0) {
          X("xdotool windowfocus --sync " + id);
          return id;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }

  // What a program run under this name and the X server wrote on their
  // standard error.
  std::string Said(const std::string& name) const {
    return name + ": " + ReadText(directory + "/" + name + ".err") + "Xvfb: " + ReadText(xvfb->logFile);
  }

  std::optional<Picture> Screenshot(const std::string& window) const {
    std::string file = directory + "/shot.xwd";
    X("xwd -silent -id " + window + " -out " + file);
    return ReadXwd(file);
  }

  // Takes screenshots until the check finds nothing wrong (the program may
  // still be drawing); the last complaint when it never does.
  std::string Settle(const std::string& window, const std::function<std::string(const Picture&)>& check) const {
    std::string complaint = "no screenshot";
    auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
      if (auto shot = Screenshot(window)) {
        complaint = check(*shot);
        if (complaint.empty()) return "";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return complaint;
  }

  std::string directory;
  std::unique_ptr<Xvfb> xvfb;
};

FixtureDataSet SmallSet() {
  FixtureDataSet set;
  for (int n = 1; n <= 3; ++n) set.words.push_back(NumberedWord(n));
  return set;
}

TEST_F(SdlWindow, TitleYellowOnRedMainMenuAndKanaChartAsTheHeadlessFrontEndShowsThemAndASilentBeep) {
  FixtureDataSet yellowOnRed = SmallSet();
  yellowOnRed.textColour = 14;
  yellowOnRed.textBackground = 4;
  std::string set = WriteDataSet(yellowOnRed, directory, "window");
  // The same keys on the headless front end give the screens to expect: the
  // title, the main menu, the show menu, where x is refused with a beep,
  // the main menu again, the show menu and the kana chart, the main menu.
  SessionResult expected = RunSession(" 6x962q9", {set});
  ASSERT_EQ(expected.exitCode, 0);
  ASSERT_EQ(expected.Count("tone 640"), 1);
  ASSERT_GE(expected.screens.size(), 8u);
  const VirtualScreen& title = expected.screens[0];
  const VirtualScreen& menu = expected.screens[1];
  const VirtualScreen& showMenu = expected.screens[2];
  const VirtualScreen& chart = expected.screens[6];
  ASSERT_EQ(title.cells[1][24].attribute, 0x4E);  // yellow on red
  ASSERT_EQ(menu.cells[4][2].character, '1');
  ASSERT_TRUE(chart.graphicsMode);
  ASSERT_EQ(chart.texts.at(1).text, "HIRAGANA:");

  // No audio device at all: the beep is silent and nothing complains.
  Child run({tangocho, "--scale", "1", set}, Env("none-such"), directory + "/tangocho");
  ASSERT_TRUE(run.Started());
  std::string window = FindWindow(run, "Tangocho");
  ASSERT_FALSE(window.empty()) << Said("tangocho");
  EXPECT_EQ(X("xdotool getwindowname " + window), "Tangocho \xE2\x80\x94 " + set + "\n");
  auto shot = Screenshot(window);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 480);

  auto text = [&](const VirtualScreen& screen) {
    return Settle(window, [&](const Picture& p) { return TextScreenMismatch(p, screen); });
  };
  EXPECT_EQ(text(title), "");
  X("xdotool key space");
  EXPECT_EQ(text(menu), "");
  X("xdotool key 6");
  EXPECT_EQ(text(showMenu), "");
  X("xdotool key x 9");
  EXPECT_EQ(text(menu), "");
  X("xdotool key 6 2");
  EXPECT_EQ(Settle(window, [&](const Picture& p) { return GraphicsScreenMismatch(p, chart.frame); }), "");
  X("xdotool key q");
  EXPECT_EQ(text(menu), "");
  X("xdotool key 9");
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(ReadText(directory + "/tangocho.err"), "");
}

TEST_F(SdlWindow, GlyphsDrawnThroughThePlatformShowPixelForPixelAndKeysArriveAsPcBytes) {
  std::string set = WriteDataSet(SmallSet(), directory, "glyphs");
  std::string frameFile = directory + "/frame.bin";
  Child run({glyphWindow, set, frameFile}, Env(), directory + "/glyphs");
  ASSERT_TRUE(run.Started());
  std::string window = FindWindow(run, "Tangocho");
  ASSERT_FALSE(window.empty()) << Said("glyphs");
  auto deadline = Clock::now() + patience;
  while (ReadText(directory + "/glyphs.out").empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(ReadText(directory + "/glyphs.out"), "ready\n");
  std::string frameBytes = ReadText(frameFile);
  std::vector<uint8_t> frame(frameBytes.begin(), frameBytes.end());
  ASSERT_EQ(frame.size(), static_cast<size_t>(screenWidth * screenHeight));
  // The screen has glyphs on it: yellow dots on blue.
  EXPECT_GT(std::count(frame.begin(), frame.end(), 14), 1000);
  EXPECT_GT(std::count(frame.begin(), frame.end(), 1), 200000);

  EXPECT_EQ(Settle(window, [&](const Picture& p) { return GraphicsScreenMismatch(p, frame); }), "");
  // A resized window shows the picture at the largest size that fits,
  // centred in black: smoothly scaled at 800x600, sharp at 640x480 where
  // that is within 2 per cent. (The window stays on the screen, which a
  // screenshot of it needs.)
  X("xdotool windowmove --sync " + window + " 0 0");
  auto resized = [&](int width, int height) {
    X("xdotool windowsize " + window + " " + std::to_string(width) + " " + std::to_string(height));
    return Settle(window, [&](const Picture& p) {
      if (p.width != width || p.height != height) return std::string("not resized yet");
      return GraphicsScreenMismatch(p, frame);
    });
  };
  EXPECT_EQ(resized(800, 700), "");
  EXPECT_EQ(Letterbox(800, 700).height, 600);
  EXPECT_EQ(resized(650, 490), "");
  EXPECT_EQ(Letterbox(650, 490).width, 640);

  // Keys without a character, Ctrl+letter, Alt+6 5 on the keypad (without
  // Num Lock), a character outside ASCII, and the control keys.
  X("xdotool key F1 Left ctrl+a");
  X("xdotool keydown Alt_L key KP_Right KP_Begin keyup Alt_L");
  // A keysym outside the keyboard map is given a key of its own first, so
  // that xdotool does not bind it for the moment of one key press (the
  // program may look the key up after the binding is gone).
  X("xmodmap -e 'keycode any = eacute'");
  X("xdotool type \xC3\xA9");
  X("xdotool key Tab BackSpace Return Escape");
  EXPECT_EQ(run.Wait(), 0) << ReadText(directory + "/glyphs.err");
  EXPECT_EQ(ReadText(directory + "/glyphs.out"), "ready\n00\n3b\n00\n4b\n01\n41\n82\n09\n08\n0d\n");
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheProgramAtOnceWithStatusZero) {
  if (!Exists(closeWindow)) GTEST_SKIP() << "no X11 library to close the window with";
  std::string set = WriteDataSet(SmallSet(), directory, "closing");
  const VirtualScreen menu = RunSession(" ", {set}).screens.at(1);
  auto before = ReadFileBytes(set + ".cfg");
  Child run({tangocho, "--scale", "1", set}, Env(), directory + "/tangocho");
  std::string window = FindWindow(run, "Tangocho");
  ASSERT_FALSE(window.empty()) << Said("tangocho");
  X("xdotool key space");
  EXPECT_EQ(Settle(window, [&](const Picture& p) { return TextScreenMismatch(p, menu); }), "");
  X(closeWindow + " " + window);
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(ReadText(directory + "/tangocho.err"), "");
  EXPECT_EQ(ReadFileBytes(set + ".cfg"), before);
}

TEST_F(SdlWindow, FileFailureStopShowsItsLineInAMessageBoxAndOnStandardError) {
  std::string set = WriteDataSet(SmallSet(), directory, "broken");
  // A settings file without its record: reading it is the file failure stop.
  WriteFileBytes(set + ".cfg", {});
  Child run({tangocho, "--scale", "1", set}, Env(), directory + "/tangocho");
  std::string box = FindWindow(run, "Tangocho", true);
  ASSERT_FALSE(box.empty()) << Said("tangocho");
  auto shot = Screenshot(box);
  ASSERT_TRUE(shot);
  EXPECT_LT(shot->width, 640);  // the box, not the window
  // The program waits until the box is answered.
  EXPECT_TRUE(run.Running());
  X("xdotool key Return");
  EXPECT_EQ(run.Wait(), 100);
  EXPECT_EQ(ReadText(directory + "/tangocho.err"),
            "Runtime error 100: read past the end at record 0 of " + set + ".cfg\n");
}

TEST(SdlWindowWithoutDisplay, SaysSoInOneLineNamingHeadlessAndEndsWithStatusOne) {
  if (!Exists(glyphWindow)) GTEST_SKIP() << "tangocho was built without its window (SDL2 not found)";
  std::string directory = MakeTempDirectory();
  Child run({tangocho, "nothing"},
            Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", NoLeakCheck()}),
            directory + "/tangocho");
  EXPECT_EQ(run.Wait(), 1);
  std::string error = ReadText(directory + "/tangocho.err");
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_EQ(error.rfind("tangocho: cannot open a window: ", 0), 0u) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(ReadText(directory + "/tangocho.out"), "");
}

// The speaker needs no display. With a sound device (SDL's dummy driver) a
// tone sounds, and sounds again after a silence long enough for the device
// to have been closed; with none, tones are silent and nothing waits.
TEST(SdlSpeaker, SoundsATonePlaysAgainAfterClosingItsDeviceAndIsSilentWithoutOne) {
  if (!Exists(speakerCheck)) GTEST_SKIP() << "tangocho was built without its window (SDL2 not found)";
  std::string directory = MakeTempDirectory();
  struct Case {
    const char* driver;
    const char* gap;
    const char* said;
  };
  for (const Case& c : {Case{"dummy", "2600", "tone 1 sounded\ntone 2 sounded\n"},
                        Case{"none-such", "0", "tone 1 silent\ntone 2 silent\n"}}) {
    Child run({speakerCheck, c.gap}, Environment({std::string("SDL_AUDIODRIVER=") + c.driver, NoLeakCheck()}),
              directory + "/speaker");
    EXPECT_EQ(run.Wait(), 0) << c.driver;
    EXPECT_EQ(ReadText(directory + "/speaker.out"), c.said) << c.driver;
    EXPECT_EQ(ReadText(directory + "/speaker.err"), "") << c.driver;
  }
}

}  // namespace
