// The data-set builder's readers on any input: .hex and BDF fonts, EDICT,
// KANJIDIC and IPAdic's CSV sources (EUC-JP), single EDICT lines and the
// corrections table. The first byte chooses.
#include <sstream>
#include <string>

#include "corrections.h"
#include "dictionary_reader.h"
#include "font_reader.h"
#include "kanji_selection.h"
#include "word_costs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::istringstream in(text);
  try {
    WordCosts costs;
    switch (data[0] % 7) {
      case 0: ReadHexFont(in); break;
      case 1: ReadBdfFont(in); break;
      case 2: ReadEdict(in); break;
      case 3: ReadKanjidic(in); break;
      case 5: ReadIpadicCsv(in, costs); break;
      case 6: ReadCorrections(in); break;
      default: ParseEdictLine(text); break;
    }
  } catch (const std::exception&) {
    // A reader may refuse a malformed file with a message; it must not crash.
  }
  return 0;
}
