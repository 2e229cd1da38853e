/*
 * Writes text to a temporary file beside the target and then renames it, so the target keeps its
 * old content until the new one is complete. write has to succeed before putInPlace is called; the
 * destructor removes a temporary file that was not renamed.
 */
#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  // Same directory as the target, so the final rename stays on one file system.
  temp_ = target_ + ".tmp." + std::to_string(static_cast<long>(getpid()));
}

OutputFile::~OutputFile() {
  if (written_ && !placed_) std::remove(temp_.c_str());
}

bool OutputFile::write(const std::string& text, std::string& err) {
  struct stat info;
  if (stat(target_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    err = target_ + ": cannot replace: " + std::strerror(EISDIR);
    return false;
  }
  std::FILE* out = std::fopen(temp_.c_str(), "wb");
  if (!out) {
    err = target_ + ": cannot create " + temp_ + ": " + std::strerror(errno);
    return false;
  }
  // Set as soon as the file exists, so the destructor also removes a partly written one.
  written_ = true;
  const bool complete = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Saved because fclose may change errno. Buffered data can fail as late as fclose, so its result
  // counts too.
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!complete || !closed) {
    err = target_ + ": write failed: " + std::strerror(complete ? errno : writeErrno);
    return false;
  }
  return true;
}

bool OutputFile::putInPlace(std::string& err) {
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    err = target_ + ": cannot replace: " + std::strerror(errno);
    return false;
  }
  placed_ = true;
  return true;
}
