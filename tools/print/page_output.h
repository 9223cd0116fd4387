#pragma once
// Printed sheets as files a modern printer or viewer takes: a PNG image per
// sheet at 180 dots per inch, and one PDF of A4 pages.
#include <string>
#include <vector>

#include "escp_printer.h"

namespace escp {

// False when the file cannot be written.
bool WritePagePng(const Page& page, const std::string& path);
bool WritePagesPdf(const std::vector<Page>& pages, const std::string& path);

}  // namespace escp
