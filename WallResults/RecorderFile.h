#ifndef WALLRESULTS_RECORDERFILE_H
#define WALLRESULTS_RECORDERFILE_H

// A recorder file as OpenSees writes it ("recorder Node -file F -node ...
// -dof d Q", no -time): one text line per completed loading step, one
// number per node separated by white space. Blank lines at the end are
// left out; a run cut short leaves fewer lines, a failed gravity step an
// empty file.

#include <cstddef>
#include <string>
#include <vector>

#include "Diagnostics.h"

struct RecorderTable {
  bool found = false;  // the file exists
  std::size_t columns = 0;
  std::size_t rows = 0;
  std::vector<double> values;  // row after row, columns values each

  const double* row(std::size_t i) const { return values.data() + i * columns; }
};

/// Reads the file at path, expecting columns numbers a line. A missing file
/// gives found false and no message. A file that cannot be read, a line of
/// another number of values (a cut last line, a file of another recorder)
/// and a value that is no finite number are errors under path with the
/// line number; the first few faulty lines of a file are named, then their
/// count. Returns false on an error.
bool readRecorderFile(const std::string& path, std::size_t columns, RecorderTable& table, Diagnostics& diag);

#endif
