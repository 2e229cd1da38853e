#include "OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  // Same directory as the target, so the final rename stays on one file system.
  temp_ = target_ + ".tmp." + std::to_string(static_cast<long>(getpid()));
  stream_.open(temp_, std::ios::out | std::ios::trunc | std::ios::binary);
}

OutputFile::~OutputFile() {
  if (!committed_) {
    if (stream_.is_open()) stream_.close();
    std::remove(temp_.c_str());
  }
}

bool OutputFile::commit(std::string& err) { return finish(err) && putInPlace(err); }

bool OutputFile::finish(std::string& err) {
  if (!stream_.is_open()) {
    err = target_ + ": cannot create " + temp_ + ": " + std::strerror(errno);
    return false;
  }
  stream_.flush();
  const bool written = stream_.good();
  const int savedErrno = errno;
  stream_.close();
  if (!written || stream_.fail()) {
    err = target_ + ": write failed: " + std::strerror(written ? errno : savedErrno);
    return false;
  }
  return true;
}

bool OutputFile::putInPlace(std::string& err) {
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    err = target_ + ": cannot replace: " + std::strerror(errno);
    return false;
  }
  committed_ = true;
  return true;
}

bool commitTogether(std::initializer_list<OutputFile*> files, std::string& err) {
  for (OutputFile* file : files)
    if (!file->finish(err)) return false;
  for (OutputFile* file : files)
    if (!file->putInPlace(err)) return false;
  return true;
}

void reportError(const std::string& message) { std::cerr << "wallscript: error: " << message << "\n"; }
