#pragma once
// The records of the data-set files, held in memory in the same form as on
// disk: text fields keep their length byte and all their character bytes, so
// a record read and written again is byte for byte the same.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int settingsRecordSize = 84;
constexpr int wordRecordSize = 86;
constexpr int glyphRecordSize = 71;

// A length-prefixed text of fixed capacity. Bytes beyond the length have no
// meaning; assigning leaves them as they were, as the writers do.
template <int Capacity>
struct ShortText {
  uint8_t length = 0;
  std::array<char, Capacity> chars{};

  // The text in force; a length byte above the capacity counts as the capacity.
  std::string Text() const {
    int n = length > Capacity ? Capacity : length;
    return std::string(chars.data(), static_cast<size_t>(n));
  }
  // Stores text cut to the capacity.
  void Assign(std::string_view text) {
    size_t n = text.size() < static_cast<size_t>(Capacity) ? text.size() : static_cast<size_t>(Capacity);
    for (size_t i = 0; i < n; ++i) chars[i] = text[i];
    length = static_cast<uint8_t>(n);
  }
  static constexpr int size = Capacity + 1;
};

using GlyphCode = std::string;  // exactly 3 characters where a search can find it

struct GlyphRecord {
  ShortText<3> code;
  ShortText<66> bitmap;  // 64 hexadecimal digits, then CR LF
};

struct WordRecord {
  std::array<ShortText<3>, 8> codes;
  ShortText<20> reading;
  ShortText<32> meaning;  // 30 characters padded with spaces, then CR LF
};

struct SettingsRecord {
  ShortText<69> passwordField;
  int16_t graphicBackground = 0;
  int16_t graphicColour = 0;
  int16_t textBackground = 0;
  int16_t textColour = 0;
  int16_t pageFrom = 0;
  int16_t pageTo = 0;
  char convertToHiragana = 0;
  char beepOnError = 0;
};

using GlyphRecordBytes = std::array<uint8_t, glyphRecordSize>;
using WordRecordBytes = std::array<uint8_t, wordRecordSize>;
using SettingsRecordBytes = std::array<uint8_t, settingsRecordSize>;

GlyphRecord DecodeGlyphRecord(const GlyphRecordBytes& bytes);
GlyphRecordBytes EncodeGlyphRecord(const GlyphRecord& record);
WordRecord DecodeWordRecord(const WordRecordBytes& bytes);
WordRecordBytes EncodeWordRecord(const WordRecord& record);
SettingsRecord DecodeSettingsRecord(const SettingsRecordBytes& bytes);
SettingsRecordBytes EncodeSettingsRecord(const SettingsRecord& record);

// The reading and the meaning of a stored word record as their text fields
// hold them (the length byte cut to the capacity), without decoding the
// whole record: for searches through the whole dictionary.
std::string_view StoredReading(const WordRecordBytes& bytes);
std::string_view StoredMeaning(const WordRecordBytes& bytes);

// A word whose first glyph code is three spaces is a free slot of the dictionary.
bool IsEmptyEntry(const WordRecord& word);

// The meaning as readers take it: its first 30 characters.
std::string MeaningText(const WordRecord& word);

// Builds a word record the way the vocabulary editor stores one: each code
// padded to 3 characters, the reading to 20, the meaning to 30 plus CR LF.
WordRecord MakeWordRecord(const std::array<std::string, 8>& codes, std::string_view reading,
                          std::string_view meaning);

// Text padded with spaces (or cut) to exactly n characters.
std::string PadText(std::string_view text, size_t n);
// A field's text without the spaces that pad it.
std::string WithoutPadding(std::string_view text);
