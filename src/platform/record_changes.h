#pragma once
// When a record file last changed: a stamp, new at each opening, write and
// cut through any handle of that name (unique in the run), so that what was
// learnt from its records can be told still true while the stamp stays.
#include <cstdint>
#include <string>

// 0 when the file has not been opened in this run.
uint64_t RecordFileChangeStamp(const std::string& name);
