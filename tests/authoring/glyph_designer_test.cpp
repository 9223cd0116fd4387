// The glyph designer: finding a glyph by its code, the pixel editor's screen,
// keys and cursor, and the write of the record to the glyph file and table.
#include <gtest/gtest.h>

#include <functional>

#include "authoring/authoring.h"
#include "authoring/authoring_support.h"
#include "authoring/pixel_editor.h"
#include "common/program_state.h"
#include "control/startup.h"
#include "glyphs/glyphs.h"
#include "platform/platform.h"

namespace {

constexpr int background = 1;  // the fixture's graphic colours
constexpr int drawing = 15;

int SlotOf(const FixtureDataSet& set, const std::string& code) {
  for (size_t i = 0; i < set.glyphs.size(); ++i)
    if (PadText(set.glyphs[i].code, 3) == PadText(code, 3)) return static_cast<int>(i);
  return -1;
}

GlyphBitmap FixtureBitmap(const FixtureDataSet& set, const std::string& code) {
  return DecodeGlyphHex(set.glyphs[static_cast<size_t>(SlotOf(set, code))].hexDigits);
}

GlyphBitmap BitmapOnDisk(const std::string& name, int slot) {
  auto bytes = RecordOf(name + ".sym", glyphRecordSize, slot);
  GlyphRecordBytes record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return DecodeGlyphHex(DecodeGlyphRecord(record).bitmap.Text());
}

bool SameDots(const GlyphBitmap& a, const GlyphBitmap& b) { return a.dots == b.dots; }

int Pixel(const VirtualScreen& screen, int x, int y) { return screen.frame[static_cast<size_t>(y * screenWidth + x)]; }

// The dots that the grid cells and the preview of the editor's screen show;
// both must agree.
GlyphBitmap DotsShown(const VirtualScreen& screen) {
  GlyphBitmap shown;
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 16; ++y) {
      bool cell = Pixel(screen, 20 * x - 10, 20 * y - 10) == drawing;
      bool preview = Pixel(screen, 353 + x, 3 + y) == drawing;
      EXPECT_EQ(cell, preview) << x << "," << y;
      shown.Set(x, y, cell);
    }
  return shown;
}

// Runs the designer on this code with these editor keys, from the title screen
// to the end of the run. Screens: 0 title, 1 main menu, 2 gate, 3 authoring
// menu, then one per key of the entry and its Return, then the editor's.
int FirstEditorScreen(const std::string& entry) { return 5 + static_cast<int>(entry.size()); }

SessionResult Design(const std::string& name, const std::string& entry, const std::string& editorKeys) {
  return RunSession(R"( 8\r2)" + entry + R"(\r)" + editorKeys + "q9", {name});
}

struct FindCase {
  const char* label;
  std::string entry;
  bool recordZeroBlank;  // record 0 has the code of three spaces
  std::string foundCode; // empty: not found
};

class GlyphDesignerFinds : public ::testing::TestWithParam<FindCase> {};

TEST_P(GlyphDesignerFinds, TheExactCodeFromRecord0On) {
  const FindCase& c = GetParam();
  FixtureDataSet set = AuthoringSet();
  if (!c.recordZeroBlank) set.glyphs[0].code = "000";
  std::string name = WriteDataSet(set, MakeTempDirectory());
  auto before = ReadFileBytes(name + ".sym");
  std::string entry = c.entry == "\r" ? "" : c.entry;
  SessionResult r = Design(name, entry, c.foundCode.empty() ? "x" : "q");
  EXPECT_EQ(r.exitCode, 0);
  const VirtualScreen& next = r.screens[static_cast<size_t>(FirstEditorScreen(entry))];
  if (c.foundCode.empty()) {
    auto rows = r.Rows(FirstEditorScreen(entry));
    std::string symbolRow = "  Symbol:  " + entry;
    symbolRow.erase(symbolRow.find_last_not_of(' ') + 1);
    EXPECT_EQ(rows[5], symbolRow);
    EXPECT_EQ(rows[8], "       This is neither a syllable nor the code of a kanji which has");
    EXPECT_EQ(rows[9], "       been defined.");
    EXPECT_EQ(rows[10], "       Press any key to return to the previous menu.");
    EXPECT_EQ(r.Count("tone 640"), 1);
    EXPECT_EQ(r.Count("mode graphics"), 1);  // only the start of the graphics system
  } else {
    ASSERT_TRUE(next.graphicsMode);
    ASSERT_FALSE(next.texts.empty());
    EXPECT_EQ(next.texts[0].x, 410);
    EXPECT_EQ(next.texts[0].y, 8);
    EXPECT_EQ(next.texts[0].text, c.foundCode);
    EXPECT_TRUE(SameDots(DotsShown(next), FixtureBitmap(set, c.foundCode)));
    EXPECT_EQ(r.Count("tone 640"), 0);
  }
  // 'q' writes the record again with the same dots; the standard glyphs are
  // in capital digits, so the file stays byte for byte the same.
  EXPECT_EQ(ReadFileBytes(name + ".sym"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GlyphDesignerFinds,
    ::testing::Values(FindCase{"Hiragana", "ka", true, "ka "}, FindCase{"Katakana", "KA", true, "KA "},
                      FindCase{"Kanji", "40", true, "40 "}, FindCase{"LeadingBlank", " ka", true, ""},
                      FindCase{"Missing", "zz", true, ""}, FindCase{"ReturnFindsBlankRecord0", "\r", true, "   "},
                      FindCase{"ReturnWithoutBlankCode", "\r", false, ""}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(GlyphDesigner, EditorScreenGridPreviewHelpAndCursorColours) {
  FixtureDataSet set = AuthoringSet();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  SessionResult r = Design(name, "ka", "6");
  const VirtualScreen& first = r.screens[7];
  const VirtualScreen& moved = r.screens[8];
  std::vector<std::pair<int, std::string>> help = {
      {125, "Use number keys to move the cursor:"}, {145, "     8 to move up,"},
      {165, "     2 to move down,"},                {185, "     4 to move left,"},
      {205, "     6 to move right,"},               {225, "and  5 to alter a pixel."},
      {255, "Press # to clear completely,"},        {285, "      s to save and quit,"},
      {315, "and   q to quit without saving."}};
  ASSERT_EQ(first.texts.size(), help.size() + 1);
  for (size_t i = 0; i < help.size(); ++i) {
    EXPECT_EQ(first.texts[i + 1].x, 350);
    EXPECT_EQ(first.texts[i + 1].y, help[i].first);
    EXPECT_EQ(first.texts[i + 1].text, help[i].second);
  }
  for (int s = 0; s <= 16; ++s) {
    EXPECT_EQ(Pixel(first, 20 * s, 7), drawing) << s;
    EXPECT_EQ(Pixel(first, 7, 20 * s), drawing) << s;
  }
  EXPECT_EQ(Pixel(first, 321, 7), background);
  for (auto [x, y] : {std::pair{350, 0}, {373, 0}, {350, 23}, {373, 23}, {360, 0}, {350, 10}})
    EXPECT_EQ(Pixel(first, x, y), drawing) << x << "," << y;
  // Dot (1,1) of the fixture's glyphs is set: the cursor there is drawn in the
  // background colour inside the filled cell.
  ASSERT_TRUE(FixtureBitmap(set, "ka").At(1, 1));
  ASSERT_FALSE(FixtureBitmap(set, "ka").At(2, 1));
  EXPECT_EQ(Pixel(first, 2, 2), background);
  EXPECT_EQ(Pixel(first, 10, 2), background);
  EXPECT_EQ(Pixel(first, 18, 18), background);
  EXPECT_EQ(Pixel(first, 10, 10), drawing);
  // After '6' the old outline is hidden in the set dot's colour and the cursor
  // on the clear dot (2,1) is in the drawing colour.
  EXPECT_EQ(Pixel(moved, 10, 2), drawing);
  EXPECT_EQ(Pixel(moved, 30, 2), drawing);
  EXPECT_EQ(Pixel(moved, 22, 10), drawing);
  EXPECT_EQ(Pixel(moved, 30, 10), background);
}

TEST(GlyphDesigner, QuitRewritesTheSameDotsInEncodedFormAndNoOtherRecord) {
  FixtureDataSet set = AuthoringSet();
  int ka = SlotOf(set, "ka");
  // Lower-case digits decode as empty dots and come back as "0".
  set.glyphs[static_cast<size_t>(ka)].hexDigits = "8000ffff00F0";
  std::string name = WriteDataSet(set, MakeTempDirectory());
  auto before = ReadFileBytes(name + ".sym");
  SessionResult r = Design(name, "ka", "5555q");
  EXPECT_EQ(r.exitCode, 0);
  auto after = ReadFileBytes(name + ".sym");
  ASSERT_EQ(after.size(), before.size());
  GlyphRecord expected;
  expected.code.Assign("ka ");
  expected.bitmap.Assign("8000000000F0" + std::string(52, '0') + "\r\n");
  auto expectedBytes = EncodeGlyphRecord(expected);
  for (size_t i = 0; i < after.size(); ++i) {
    size_t record = i / glyphRecordSize;
    if (static_cast<int>(record) == ka)
      EXPECT_EQ(after[i], expectedBytes[i % glyphRecordSize]) << i;
    else
      EXPECT_EQ(after[i], before[i]) << i;
  }
}

TEST(GlyphDesigner, ClearThenSaveStoresAGlyphWithoutDots) {
  FixtureDataSet set = AuthoringSet();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  // Saved, then opened again in the same run: screens 7 '#', 8 's', 9 the
  // authoring menu, 10-12 the entry, 13 the editor drawn from the table.
  SessionResult r = Design(name, "KA", R"(#s2KA\rq)");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(SameDots(DotsShown(r.screens[8]), GlyphBitmap{}));
  ASSERT_TRUE(r.screens[13].graphicsMode);
  EXPECT_TRUE(SameDots(DotsShown(r.screens[13]), GlyphBitmap{}));
  auto record = RecordOf(name + ".sym", glyphRecordSize, SlotOf(set, "KA"));
  std::string digits(record.begin() + 5, record.begin() + 71);
  EXPECT_EQ(digits, std::string(64, '0') + "\r\n");
}

TEST(GlyphDesigner, MovesStopAtTheEdgesAndTheCursorStartsTopLeftEveryTime) {
  FixtureDataSet set = AuthoringSet();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  int slot = SlotOf(set, "ki");
  GlyphBitmap expected = FixtureBitmap(set, "ki");
  // Up and left at (1,1) stay there; 17 moves right stop at column 16; 17
  // moves down stop at row 16; '5' toggles each corner reached.
  std::string keys = "845" + std::string(17, '6') + "5" + std::string(17, '2') + "5s";
  Design(name, "ki", keys);
  for (auto [x, y] : {std::pair{1, 1}, {16, 1}, {16, 16}}) expected.Set(x, y, !expected.At(x, y));
  EXPECT_TRUE(SameDots(BitmapOnDisk(name, slot), expected));
  // A second entry starts at (1,1) again.
  Design(name, "ki", "5s");
  expected.Set(1, 1, !expected.At(1, 1));
  EXPECT_TRUE(SameDots(BitmapOnDisk(name, slot), expected));
}

struct ShiftCase {
  char key;
  std::function<bool(const GlyphBitmap&, int, int)> dot;  // the shifted dot (x, y)
};

TEST(GlyphDesigner, ShiftsRedrawGridAndPreviewAndSaveWhatIsShown) {
  FixtureDataSet set = AuthoringSet();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  int slot = SlotOf(set, "ku");
  const GlyphBitmap original = FixtureBitmap(set, "ku");
  std::vector<ShiftCase> cases = {
      {'l', [](const GlyphBitmap& b, int x, int y) { return x < 16 && b.At(x + 1, y); }},
      {'r', [](const GlyphBitmap& b, int x, int y) { return x > 1 && b.At(x - 1, y); }},
      {'u', [](const GlyphBitmap& b, int x, int y) { return y < 16 && b.At(x, y + 1); }},
      {'d', [](const GlyphBitmap& b, int x, int y) { return y > 1 && b.At(x, y - 1); }}};
  GlyphBitmap current = original;
  for (const ShiftCase& c : cases) {
    GlyphBitmap shifted;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 16; ++y) shifted.Set(x, y, c.dot(current, x, y));
    SessionResult r = Design(name, "ku", std::string(1, c.key) + "s");
    EXPECT_TRUE(SameDots(DotsShown(r.screens[8]), shifted)) << c.key;
    EXPECT_TRUE(SameDots(BitmapOnDisk(name, slot), shifted)) << c.key;
    current = shifted;
  }
}

TEST(GlyphDesigner, LeftThenRightClearsOnlyColumn1) {
  FixtureDataSet set = AuthoringSet();
  std::string name = WriteDataSet(set, MakeTempDirectory());
  int slot = SlotOf(set, "ke");
  GlyphBitmap expected = FixtureBitmap(set, "ke");
  ASSERT_TRUE(expected.At(1, 1) && expected.At(16, 16));
  for (int y = 1; y <= 16; ++y) expected.Set(1, y, false);
  Design(name, "ke", "lrs");
  EXPECT_TRUE(SameDots(BitmapOnDisk(name, slot), expected));
}

TEST(GlyphDesigner, SavedShapeIsDrawnInTheSameRun) {
  std::string name = WriteDataSet(AuthoringSet(), MakeTempDirectory());
  ScopedHeadless pc(R"(ka\r#5s)");
  ProgramState& s = programState;
  s.dataSetName = name;
  s.graphicBackground = background;
  s.graphicColour = drawing;
  LoadDataSet();
  GlyphDesigner();
  EXPECT_FALSE(Screen().graphicsMode);
  // The glyph of "ka" is now the one dot (1, 1), 2x2 pixels at (102, 52).
  SetGraphicColours();
  DrawGlyphLarge("ka ", 100, 50);
  int lit = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) lit += Pixel(Screen(), x, y) == drawing;
  EXPECT_EQ(lit, 4);
  for (auto [x, y] : {std::pair{102, 52}, {103, 52}, {102, 53}, {103, 53}}) EXPECT_EQ(Pixel(Screen(), x, y), drawing);
  EXPECT_EQ(FindGlyph("ka "), 6);
}

TEST(PixelEditor, InGridAndCellCursorOutline) {
  for (int v : {-1, 0, 17, 32767}) EXPECT_FALSE(InGrid(v)) << v;
  for (int v : {1, 8, 16}) EXPECT_TRUE(InGrid(v)) << v;
  ScopedHeadless pc("");
  SetGraphicColours();
  DrawCellCursor(2, 3, 12);
  // The square from (22, 42) to (38, 58), outline only.
  EXPECT_EQ(Pixel(Screen(), 22, 42), 12);
  EXPECT_EQ(Pixel(Screen(), 38, 58), 12);
  EXPECT_EQ(Pixel(Screen(), 30, 42), 12);
  EXPECT_EQ(Pixel(Screen(), 22, 50), 12);
  EXPECT_EQ(Pixel(Screen(), 30, 50), 0);
  EXPECT_EQ(Pixel(Screen(), 21, 42), 0);
  EXPECT_EQ(Pixel(Screen(), 39, 58), 0);
  EXPECT_EQ(DrawColour(), 12);
}

}  // namespace
