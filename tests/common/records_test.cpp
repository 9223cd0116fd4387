// Records read and written byte for byte; the number rule; passwords.
#include <gtest/gtest.h>

#include "common/number_rule.h"
#include "common/password.h"
#include "common/records.h"

namespace {

// Each byte is set to i*7+1 so that any byte moved or lost shows up in the comparison. Byte 32 is
// the reading's length, set to 200, which is above its capacity of 20. The round trip still keeps
// the stored 200, while the decoded text is cut to 20 characters.
TEST(Records, WordRecordRoundTripsEveryByteAndCutsOverlongLengths) {
  WordRecordBytes bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  bytes[0] = 3;
  bytes[32] = 200;  // reading length above its capacity of 20
  WordRecord w = DecodeWordRecord(bytes);
  EXPECT_EQ(EncodeWordRecord(w), bytes);
  EXPECT_EQ(w.reading.Text().size(), 20u);
}

// The layout is checked byte by byte. Byte 0 is the password length (69) and bytes 1 to 69 hold
// its text. The integers are little-endian from byte 70: graphicColour -2 is FE FF at 72 and 73,
// and textBackground 0x0102 is 02 01 at 74 and 75. pageTo 300 (0x012C) is 0x2C then 0x01 at 80 and
// 81. The two letters follow at 82 and 83.
TEST(Records, SettingsIntegersAreLittleEndianAtTheirOffsets) {
  SettingsRecord s;
  s.passwordField.Assign(std::string(69, 'p'));
  s.graphicBackground = 1;
  s.graphicColour = -2;
  s.textBackground = 0x0102;
  s.textColour = 14;
  s.pageFrom = 3;
  s.pageTo = 300;
  s.convertToHiragana = 'y';
  s.beepOnError = 'n';
  SettingsRecordBytes b = EncodeSettingsRecord(s);
  EXPECT_EQ(b[0], 69);
  EXPECT_EQ(b[70], 1);
  EXPECT_EQ(b[72], 0xFE);
  EXPECT_EQ(b[73], 0xFF);
  EXPECT_EQ(b[74], 0x02);
  EXPECT_EQ(b[75], 0x01);
  EXPECT_EQ(b[80], 300 & 0xFF);
  EXPECT_EQ(b[81], 300 >> 8);
  EXPECT_EQ(b[82], 'y');
  EXPECT_EQ(b[83], 'n');
  SettingsRecord back = DecodeSettingsRecord(b);
  EXPECT_EQ(back.graphicColour, -2);
  EXPECT_EQ(back.pageTo, 300);
}

// Each glyph code takes 4 bytes: a length of 3, then the text padded with spaces. So "ka" is
// stored as "ka " at bytes 1 to 3, and the third code is "   " at bytes 9 to 11. The reading has
// length 20 at byte 32 and is space-padded. The meaning has length 32 at byte 53, and its room
// ends in CR LF at bytes 84 and 85, which leaves 30 characters of text.
TEST(Records, MadeWordIsPaddedLikeTheEditorStoresIt) {
  WordRecord w = MakeWordRecord({"ka", "ra", "", "", "", "", "", ""}, "kara", "empty");
  WordRecordBytes b = EncodeWordRecord(w);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "ka ");
  EXPECT_EQ(std::string(b.begin() + 9, b.begin() + 12), "   ");
  EXPECT_EQ(b[32], 20);
  EXPECT_EQ(std::string(b.begin() + 33, b.begin() + 53), "kara                ");
  EXPECT_EQ(b[53], 32);
  EXPECT_EQ(b[84], 13);
  EXPECT_EQ(b[85], 10);
  EXPECT_EQ(MeaningText(w), PadText("empty", 30));
}

// The cases show the rule. Leading blanks and a plus sign are taken, but a trailing blank is not.
// After $ the digits are hexadecimal in either case, and $FFFF wraps to -1, while a decimal 32768
// is refused. $10000, a lone sign and an empty text all give no value.
TEST(NumberRule, ConvertsExactlyWhatTheRuleAllows) {
  struct Case {
    const char* text;
    std::optional<int16_t> value;
  };
  const Case cases[] = {
      {"5", 5},       {" 2", 2},          {"  +7", 7},      {"-1", -1},         {"$F", 15},
      {"$ff", 255},   {"-$10", -16},      {"007", 7},       {"32767", 32767},   {"-32768", -32768},
      {"$FFFF", -1},  {"", std::nullopt}, {" ", std::nullopt}, {"5 ", std::nullopt}, {"a", std::nullopt},
      {"$", std::nullopt}, {"+", std::nullopt}, {"32768", std::nullopt}, {"1 2", std::nullopt},
      {"$10000", std::nullopt}, {"$G", std::nullopt},
  };
  // The failure message quotes the text, so a failing case can be told apart even when it is
  // blank.
  for (const Case& c : cases) EXPECT_EQ(ConvertTypedNumber(c.text), c.value) << '"' << c.text << '"';
}

// Packing the same password twice gives two different 69-character fields, and both match it. A
// field matches neither a different letter case, a shorter password nor the empty one. The plain
// password does not appear in the field, and every character is printable ASCII from 32 to 126.
TEST(Password, PackedFieldsDifferButBothMatch) {
  std::string a = PackPassword("kanji8ch");
  std::string b = PackPassword("kanji8ch");
  ASSERT_EQ(a.size(), 69u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(PasswordMatches("kanji8ch", a));
  EXPECT_TRUE(PasswordMatches("kanji8ch", b));
  EXPECT_FALSE(PasswordMatches("Kanji8ch", a));
  EXPECT_FALSE(PasswordMatches("kanji8c", a));
  EXPECT_FALSE(PasswordMatches("", a));
  EXPECT_EQ(a.find("kanji8ch"), std::string::npos);
  for (char c : a) EXPECT_TRUE(c >= 32 && c <= 126);
}

// A field packed from the empty password and a field of 69 'q' characters are both treated as no
// password, so only the empty entry matches them.
TEST(Password, EmptyAndForeignFieldsCountAsNoPassword) {
  std::string none = PackPassword("");
  EXPECT_FALSE(PasswordIsSet(none));
  EXPECT_TRUE(PasswordMatches("", none));
  EXPECT_FALSE(PasswordMatches("x", none));
  std::string foreign(69, 'q');
  EXPECT_FALSE(PasswordIsSet(foreign));
  EXPECT_TRUE(PasswordMatches("", foreign));
}

// Repacking the password already stored returns the field unchanged. A different password gives a
// new field, and spaces inside it are kept as part of the password.
TEST(Password, RepackKeepsTheFieldForTheSamePasswordAndTakesSpaces) {
  std::string field = PackPassword("abc");
  EXPECT_EQ(RepackPassword("abc", field), field);
  std::string spaced = RepackPassword("a b", field);
  EXPECT_NE(spaced, field);
  EXPECT_TRUE(PasswordMatches("a b", spaced));
  EXPECT_FALSE(PasswordMatches("a", spaced));
}

}  // namespace
