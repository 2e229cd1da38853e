#include "OutputSet.h"

#include <memory>

#include "OutputFile.h"

bool writeOutputSet(const std::vector<std::pair<std::string, std::string>>& outputs, Diagnostics& diag) {
  std::vector<std::unique_ptr<OutputFile>> files;
  for (const auto& output : outputs) {
    files.push_back(std::make_unique<OutputFile>(output.first));
    files.back()->stream() << output.second;
  }
  std::string err;
  for (auto& file : files)
    if (!file->finish(&err)) return diag.error(err), false;
  for (bool direct : {true, false})
    for (auto& file : files)
      if (file->direct() == direct && !file->putInPlace(&err)) return diag.error(err), false;
  return true;
}
