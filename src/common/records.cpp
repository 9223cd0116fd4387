/*
 * Converts each record between its disk bytes and its in-memory form at fixed offsets. Every
 * character byte of a text field is copied whatever its length byte says, so decoding and then
 * encoding gives back the same bytes. The helpers below build word records the way the editors
 * store them and read fields the way searches and readers use them.
 */
#include "common/records.h"

namespace {

// Reads and writes fields at explicit offsets; integers are little-endian.
template <size_t N, int C>
void GetText(const std::array<uint8_t, N>& bytes, size_t offset, ShortText<C>& field) {
  // All C characters are copied, including those past the length byte.
  field.length = bytes[offset];
  for (int i = 0; i < C; ++i) field.chars[static_cast<size_t>(i)] = static_cast<char>(bytes[offset + 1 + static_cast<size_t>(i)]);
}

template <size_t N, int C>
void PutText(std::array<uint8_t, N>& bytes, size_t offset, const ShortText<C>& field) {
  bytes[offset] = field.length;
  for (int i = 0; i < C; ++i) bytes[offset + 1 + static_cast<size_t>(i)] = static_cast<uint8_t>(field.chars[static_cast<size_t>(i)]);
}

template <size_t N>
int16_t GetInt16(const std::array<uint8_t, N>& bytes, size_t offset) {
  // Little-endian: the bytes 0x34, 0x12 give 0x1234, and 0xFF, 0xFF give -1.
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

template <size_t N>
void PutInt16(std::array<uint8_t, N>& bytes, size_t offset, int16_t value) {
  auto v = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(v & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

GlyphRecord DecodeGlyphRecord(const GlyphRecordBytes& bytes) {
  GlyphRecord r;
  // The code takes bytes 0 to 3 (a length byte and three characters) and the bitmap bytes 4 to 70,
  // which fills the 71-byte record.
  GetText(bytes, 0, r.code);
  GetText(bytes, 4, r.bitmap);
  return r;
}

GlyphRecordBytes EncodeGlyphRecord(const GlyphRecord& record) {
  GlyphRecordBytes b{};
  PutText(b, 0, record.code);
  PutText(b, 4, record.bitmap);
  return b;
}

WordRecord DecodeWordRecord(const WordRecordBytes& bytes) {
  WordRecord r;
  // The eight codes of 4 bytes each fill bytes 0 to 31; the reading takes bytes 32 to 52 and the
  // meaning bytes 53 to 85, which fills all 86 bytes.
  for (size_t j = 0; j < 8; ++j) GetText(bytes, 4 * j, r.codes[j]);
  GetText(bytes, 32, r.reading);
  GetText(bytes, 53, r.meaning);
  return r;
}

WordRecordBytes EncodeWordRecord(const WordRecord& record) {
  WordRecordBytes b{};
  for (size_t j = 0; j < 8; ++j) PutText(b, 4 * j, record.codes[j]);
  PutText(b, 32, record.reading);
  PutText(b, 53, record.meaning);
  return b;
}

SettingsRecord DecodeSettingsRecord(const SettingsRecordBytes& bytes) {
  SettingsRecord r;
  // The password field takes bytes 0 to 69, the six 16-bit values bytes 70 to 81, and the two
  // flags bytes 82 and 83.
  GetText(bytes, 0, r.passwordField);
  r.graphicBackground = GetInt16(bytes, 70);
  r.graphicColour = GetInt16(bytes, 72);
  r.textBackground = GetInt16(bytes, 74);
  r.textColour = GetInt16(bytes, 76);
  r.pageFrom = GetInt16(bytes, 78);
  r.pageTo = GetInt16(bytes, 80);
  r.convertToHiragana = static_cast<char>(bytes[82]);
  r.beepOnError = static_cast<char>(bytes[83]);
  return r;
}

SettingsRecordBytes EncodeSettingsRecord(const SettingsRecord& record) {
  SettingsRecordBytes b{};
  PutText(b, 0, record.passwordField);
  PutInt16(b, 70, record.graphicBackground);
  PutInt16(b, 72, record.graphicColour);
  PutInt16(b, 74, record.textBackground);
  PutInt16(b, 76, record.textColour);
  PutInt16(b, 78, record.pageFrom);
  PutInt16(b, 80, record.pageTo);
  b[82] = static_cast<uint8_t>(record.convertToHiragana);
  b[83] = static_cast<uint8_t>(record.beepOnError);
  return b;
}

namespace {

template <int Capacity>
std::string_view StoredText(const WordRecordBytes& bytes, size_t offset) {
  // A length byte above the capacity is cut to the capacity, so the view never runs past its
  // field.
  size_t length = bytes[offset] > Capacity ? Capacity : bytes[offset];
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + offset + 1), length);
}

}  // namespace

std::string_view StoredReading(const WordRecordBytes& bytes) { return StoredText<20>(bytes, 32); }
std::string_view StoredMeaning(const WordRecordBytes& bytes) { return StoredText<32>(bytes, 53); }

// Text() goes by the length byte, so only a first code of length 3 that holds three spaces marks a
// free slot.
bool IsEmptyEntry(const WordRecord& word) { return word.codes[0].Text() == "   "; }

// Cutting at 30 characters leaves out the CR LF that MakeWordRecord stores.
std::string MeaningText(const WordRecord& word) { return word.meaning.Text().substr(0, 30); }

std::string PadText(std::string_view text, size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

std::string WithoutPadding(std::string_view text) {
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));  // npos + 1 is 0: all blank becomes empty
}

WordRecord MakeWordRecord(const std::array<std::string, 8>& codes, std::string_view reading,
                          std::string_view meaning) {
  WordRecord w;
  for (size_t j = 0; j < 8; ++j) w.codes[j].Assign(PadText(codes[j], 3));
  w.reading.Assign(PadText(reading, 20));
  // 30 characters plus CR LF fill the 32-character meaning capacity exactly.
  w.meaning.Assign(PadText(meaning, 30) + "\r\n");
  return w;
}
