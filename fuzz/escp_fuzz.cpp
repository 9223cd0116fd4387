// The print preview's printer on any bytes: it ends, and stays on its pages.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "escp_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each sheet is 3 MB of dots; many form feeds only repeat the same work.
  if (std::count(data, data + size, 0x0C) > 4) return 0;
  escp::Printout printout = escp::PrintBytes(std::span<const uint8_t>(data, size));
  if (printout.pages.size() > 100) std::abort();
  return 0;
}
