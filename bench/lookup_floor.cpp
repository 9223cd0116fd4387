// tangocho-lookup-floor: the least work a look-up step could do on the
// dictionary file as it lies on the disk. The whole file is read into memory
// first (not counted); then SearchFieldsInPlace looks for the phrase in the
// reading or the meaning of words 1 to N where each record holds it: per
// word, the phrase's first and last characters are compared with 16 places
// of the field at a time (two 16-byte comparisons for each), and a start
// where both match is checked in full. bench/run counts the instructions of
// SearchFieldsInPlace alone with callgrind.
//
//   tangocho-lookup-floor DICTIONARY j|e PHRASE     prints the first match (0: none)
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr size_t recordSize = 86;

__attribute__((noinline)) int SearchFieldsInPlace(const uint8_t* file, int words, size_t offset, int capacity,
                                                  const std::string& phrase) {
  const size_t m = phrase.size();
  const __m128i first = _mm_set1_epi8(phrase.front());
  const __m128i last = _mm_set1_epi8(phrase.back());
  for (int n = 1; n <= words; ++n) {
    const uint8_t* field = file + static_cast<size_t>(n) * recordSize + offset;
    const int length = std::min<int>(field[0], capacity);
    if (length < static_cast<int>(m)) continue;
    const uint8_t* chars = field + 1;
    auto Starts = [&](size_t at) {
      __m128i heads = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at)), first);
      __m128i tails = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at + m - 1)), last);
      return static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(heads, tails)));
    };
    // Starts 0 to 31, kept to those where the phrase ends within the field.
    uint64_t starts = Starts(0) | Starts(16) << 16;
    starts &= (uint64_t{1} << (length - m + 1)) - 1;
    for (; starts != 0; starts &= starts - 1) {
      size_t at = static_cast<size_t>(__builtin_ctzll(starts));
      if (std::memcmp(chars + at, phrase.data(), m) == 0) return n;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[2]) != "j" && std::string(argv[2]) != "e") || argv[3][0] == 0) {
    std::fprintf(stderr, "usage: tangocho-lookup-floor DICTIONARY j|e PHRASE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int words = static_cast<int>(file.size() / recordSize) - 1;
  file.resize(file.size() + 64);  // room for the last 16-byte reads
  const bool reading = argv[2][0] == 'j';
  std::printf("%d\n", SearchFieldsInPlace(file.data(), words, reading ? 32 : 53, reading ? 20 : 32, argv[3]));
  return 0;
}
