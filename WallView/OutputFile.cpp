#include "OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool writeWhole(const std::string& path, const std::string& text, std::string& err) {
  const std::string temp = path + ".tmp." + std::to_string(static_cast<long>(getpid()));
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    err = "cannot create " + temp + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    err = std::string("write failed: ") + std::strerror(written ? errno : writeErrno);
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    err = std::string("cannot replace: ") + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
