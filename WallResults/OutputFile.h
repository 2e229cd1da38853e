#ifndef WALLRESULTS_OUTPUTFILE_H
#define WALLRESULTS_OUTPUTFILE_H

// Output files that appear whole or not at all: the text goes to a temporary
// file beside the target, which is renamed over the target only once it was
// written and closed without error. The results document and the picture
// are both written before either is put in place, so a failure leaves both
// existing files as they were.

#include <string>

class OutputFile {
 public:
  explicit OutputFile(std::string target);
  /// Removes the temporary file unless it was put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Writes text to the temporary file and closes it; also fails when the
  /// target is a directory, which the rename could not replace. On failure
  /// returns false and sets err to "target: reason".
  bool write(const std::string& text, std::string& err);
  /// Renames the written file over the target.
  bool putInPlace(std::string& err);

  const std::string& target() const { return target_; }

 private:
  std::string target_;
  std::string temp_;
  bool written_ = false;
  bool placed_ = false;
};

#endif
