#pragma once
// How often a record file has changed in this run: a count of the openings,
// writes and cuts through any handle of that name, so that what was learnt
// from its records can be told still true while the count stays, and a copy
// that matched the count just before a write knows the write was the only
// change since.
#include <cstdint>
#include <string>

// 0 when the file has not been opened in this run.
uint64_t RecordFileChangeStamp(const std::string& name);
