// Any bytes of a record decode and encode back to the same bytes.
#include <cstdlib>
#include <cstring>

#include "common/records.h"

template <typename Bytes, typename Decode, typename Encode>
void RoundTrip(const uint8_t* data, size_t size, Decode decode, Encode encode) {
  Bytes bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  if (encode(decode(bytes)) != bytes) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RoundTrip<GlyphRecordBytes>(data, size, DecodeGlyphRecord, EncodeGlyphRecord);
  RoundTrip<WordRecordBytes>(data, size, DecodeWordRecord, EncodeWordRecord);
  RoundTrip<SettingsRecordBytes>(data, size, DecodeSettingsRecord, EncodeSettingsRecord);
  WordRecordBytes word{};
  std::memcpy(word.data(), data, std::min(size, word.size()));
  WordRecord w = DecodeWordRecord(word);
  // Texts never reach beyond their capacity, whatever the length byte says.
  if (w.reading.Text().size() > 20 || w.meaning.Text().size() > 32 || MeaningText(w).size() > 30) std::abort();
  return 0;
}
