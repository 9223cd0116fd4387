#include "common/data_set_files.h"

#include "platform/files.h"

bool DataSetPresent(const std::string& name) {
  for (const char* extension : {".cfg", ".dct", ".err", ".sym", ".txt"})
    if (!FileExists(name + extension)) return false;
  return true;
}

std::string ChooseDataSetName(const std::string& argument) {
  if (DataSetPresent(argument)) return argument;
  if (DataSetPresent("busy")) return "busy";
  return {};
}
