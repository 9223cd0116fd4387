#include "glyphs/glyphs.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/program_state.h"
#include "platform/graphics.h"

namespace {

// Length (at most 3) in the low byte, then the characters; places beyond
// the length are 0, so two codes are equal exactly when their keys are.
uint32_t PackCode(size_t length, const char* chars) {
  uint32_t key = static_cast<uint32_t>(length);
  for (size_t i = 0; i < length; ++i) key |= static_cast<uint32_t>(static_cast<uint8_t>(chars[i])) << (8 * (i + 1));
  return key;
}

uint32_t SlotKey(const GlyphRecord& slot) {
  size_t length = slot.code.length > 3 ? 3 : slot.code.length;
  return PackCode(length, slot.code.chars.data());
}

const std::vector<uint32_t>& GlyphCodeKeys() {
  // A table put in place without its keys (a fresh program state) gets them now.
  if (programState.glyphCodeKeys.size() != programState.glyphTable.size()) IndexGlyphCodes();
  return programState.glyphCodeKeys;
}

GlyphColumns SlotColumns(int slot) {
  const auto& table = programState.glyphTable;
  if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return GlyphColumns{};
  const ShortText<66>& bitmap = table[static_cast<size_t>(slot)].bitmap;
  size_t length = bitmap.length > 66 ? 66 : bitmap.length;
  return DecodeGlyphColumns(std::string_view(bitmap.chars.data(), length));
}

}  // namespace

void IndexGlyphCodes() {
  const auto& table = programState.glyphTable;
  programState.glyphCodeKeys.resize(table.size());
  for (size_t i = 0; i < table.size(); ++i) programState.glyphCodeKeys[i] = SlotKey(table[i]);
}

int FindGlyphSlot(std::string_view code, int firstSlot) {
  // No slot's code is longer than 3 characters.
  if (code.size() > 3) return -1;
  const std::vector<uint32_t>& keys = GlyphCodeKeys();
  int last = std::min<int>(programState.highestGlyph, static_cast<int>(keys.size()) - 1);
  // A linear search in slot order over the packed codes; it runs for every
  // glyph drawn, so it compares eight slots at a time where it can.
  const uint32_t key = PackCode(code.size(), code.data());
  const uint32_t* slots = keys.data();
  int i = std::max(firstSlot, 0);
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(key));
  for (; i + 8 <= last + 1; i += 8) {
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + i));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + i + 4));
    // Four bits per slot that matches, the lowest slot in the lowest bits.
    auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(low, wanted))) |
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(high, wanted))) << 16;
    if (hits != 0) return i + std::countr_zero(hits) / 4;
  }
#endif
  for (; i <= last; ++i)
    if (slots[i] == key) return i;
  return -1;
}

int FindGlyph(std::string_view code) {
  if (code == "   ") return 0;
  return std::max(FindGlyphSlot(code, 1), 0);
}

GlyphBitmap SlotBitmap(int slot) {
  const auto& table = programState.glyphTable;
  if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return GlyphBitmap{};
  return DecodeGlyphHex(table[static_cast<size_t>(slot)].bitmap.Text());
}

void DrawGlyphLarge(std::string_view code, int x, int y) {
  DrawDotPattern(x + 2, y + 2, SlotColumns(FindGlyph(code)), 2, programState.graphicColour);
}

void DrawGlyphSmall(std::string_view code, int x, int y) { DrawSlotSmall(FindGlyph(code), x, y); }

void DrawSlotSmall(int slot, int x, int y) {
  DrawDotPattern(x + 1, y + 1, SlotColumns(slot), 1, programState.graphicColour);
}

