// Pieces every fuzz target shares: a scratch directory of its own, input
// bytes put into a file there (the programs read documents by path), and
// standard output and error silenced while a run goes on.
#ifndef WALL_FUZZ_FUZZSUPPORT_H
#define WALL_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include <unistd.h>

namespace fuzzsupport {

/// A stream buffer that takes every character and keeps none.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

inline NullBuffer& nullBuffer() {
  static NullBuffer buffer;
  return buffer;
}

/// While alive, std::cout and std::cerr write nowhere. libFuzzer reports
/// through file descriptor 2, which stays untouched.
class Silence {
 public:
  Silence() : out_(std::cout.rdbuf(&nullBuffer())), err_(std::cerr.rdbuf(&nullBuffer())) {}
  ~Silence() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;

 private:
  std::streambuf* out_;
  std::streambuf* err_;
};

/// The scratch directory of this process, made on first use.
inline const std::string& scratchDir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/wallfuzz.XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) std::abort();
    return pattern;
  }();
  return dir;
}

/// The path of `name` in the scratch directory.
inline std::string scratchPath(const std::string& name) { return scratchDir() + "/" + name; }

/// Writes the bytes to `path`, replacing what was there.
inline void writeBytes(const std::string& path, const uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

}  // namespace fuzzsupport

#endif
