#ifndef WALLSTUDY_STUDYFOLDER_H
#define WALLSTUDY_STUDYFOLDER_H

// The files of a study folder that study.sh writes and wallstudy reads:
// OUT/jobs.txt (a header comment naming the fields, then one line per job:
// folder nL nH beta An Ap Bn and the other columns of the table,
// tab-separated, or blank-separated as earlier versions wrote it),
// OUT/study.env and each job's job.txt (key=value lines).

#include <map>
#include <string>
#include <vector>

struct StudyJob {
  std::size_t index = 0;            // from 1, the job's line among the jobs of jobs.txt
  std::string line;                 // as jobs.txt has it
  std::string folder;               // under the study folder
  std::string name;                 // the last part of folder
  std::vector<std::string> fields;  // after the folder: nL nH beta An Ap Bn, then the other columns
};

struct StudyJobs {
  /// The names of the fields after the folder (nL ... Bn and the other
  /// columns of the table); "column <n>" where the header names none.
  std::vector<std::string> names;
  std::vector<StudyJob> jobs;
};

/// Reads OUT/jobs.txt. False with err set when it cannot be read.
bool readStudyJobs(const std::string& path, StudyJobs& jobs, std::string& err);

/// key=value lines (comments and lines without '=' left out; a key given
/// twice keeps its last value). False when the file cannot be opened.
bool readKeyValues(const std::string& path, std::map<std::string, std::string>& values);

/// dir/name, without a doubled slash.
std::string joinPath(const std::string& dir, const std::string& name);

/// The whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& text);

#endif
