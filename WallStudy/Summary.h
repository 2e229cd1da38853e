#ifndef WALLSTUDY_SUMMARY_H
#define WALLSTUDY_SUMMARY_H

// The summary of a study: every job of jobs.txt read once (its job.txt,
// results.json and, where that cannot be used, its step logs), its verdict,
// and the table of them all, summary.csv (its columns: wallstudy(1)).

#include <string>
#include <vector>

#include "JobResults.h"
#include "StudyFolder.h"
#include "Verdict.h"

struct JobSummary {
  const StudyJob* job = nullptr;
  JobRecord record;
  JobResults results;
  Verdict verdict;
  JobStatus status = JobStatus::Unfinished;  // runStatus
};

/// The record, results and verdict of the job in folder dir; results.json
/// and the step logs are read only when job.txt says the analysis ran.
void readJob(const std::string& dir, JobSummary& summary);

/// Every job of the study in OUT, in the order of jobs.txt.
void readStudy(const std::string& out, const StudyJobs& jobs, bool interpreter, std::vector<JobSummary>& summaries);

/// A column of results that the table and the picture show: per position
/// its peak, max and min; per value of a time history that value.
struct ResultColumn {
  std::string title;  // with its units
  std::string name;   // the position or time-history value it is of
  std::string units;  // " [in]", " [kip] (+ along dof 1)"; "" when the title has them (time history) or none are known
  enum Kind { Peak, Max, Min, History } kind = Peak;
};

struct SummaryTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  /// Where the table's columns, the result columns and the rest begin.
  std::size_t firstTableColumn = 1, firstResultColumn = 0, afterResults = 0;
  std::vector<ResultColumn> results;  // header[firstResultColumn + i]
};

SummaryTable summaryTable(const StudyJobs& jobs, const std::vector<JobSummary>& summaries);

/// The lines that name the jobs not finished, for standard error: the
/// first ten of those that started (failureLine), then how many more of
/// them failed, timed out or were stopped, then the jobs that never started
/// (their count and the first names), counted apart: csvFile has them all.
std::vector<std::string> notFinishedLines(const std::string& out, const std::vector<JobSummary>& summaries,
                                          const std::string& csvFile);

/// RFC 4180 text, "\n" line ends.
std::string csvText(const SummaryTable& table);

/// The shortest decimal text that reads back as v ("1.8", "-586.3", "12").
std::string shortestNumber(double v);

#endif
