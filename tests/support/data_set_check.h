#pragma once
// What must hold of a data set's files after any run, however it ended.
#include <string>
#include <vector>

struct DataSetFiles {
  std::vector<uint8_t> cfg, dct, err, sym;
};

DataSetFiles ReadDataSetFiles(const std::string& name);
// Empty when every file is well-formed against the files before the run;
// else one line per fault.
std::vector<std::string> CheckDataSet(const std::string& name, const DataSetFiles& before);
