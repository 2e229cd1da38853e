#ifndef WALLSTUDY_VERDICT_H
#define WALLSTUDY_VERDICT_H

// Whether a job of a study succeeded, decided once for every script of the
// study (study-job.sh at the end of a job, the summary, the choice of the
// jobs to run again) from what the job left on disk: its job.txt (the step
// that failed before the analysis, whether the analysis ran, the exit
// status of OpenSees, the line of its log that says why it stopped), its
// results.json and, where that cannot be used, its step logs.
//
// A job is finished when it ended (job.txt says state=done) without a
// failed step and, when it ran the analysis, OpenSees ended with status 0
// and the results say every event complete: every step recorded, none
// accepted on the loose test, none failed, the script at its end by the
// step log. It timed out when the study's time per job (--job-timeout) ran
// out and the job stopped its step (job.txt names it, timedout=<step>). It
// failed when it ended otherwise; it is unfinished when it never started
// (no job.txt), was cancelled (a signal stopped it: a runner stopped, a
// Slurm time limit or scancel; state=cancelled) or never ended (a lost host,
// a KILL: state=running).

#include <map>
#include <string>

#include "JobResults.h"

enum class JobStatus { Finished, Failed, TimedOut, Unfinished };
const char* jobStatusName(JobStatus status);  // "finished", "failed", "timed out", "unfinished"

/// What job.txt records; found false when the job left none.
struct JobRecord {
  bool found = false;
  std::map<std::string, std::string> values;
  std::string get(const std::string& key) const;
  bool has(const std::string& key) const { return values.count(key) > 0; }
};

struct Verdict {
  JobStatus status = JobStatus::Unfinished;
  std::string completed;    // "yes", "no" (the analysis ran and failed), "not run"
  std::string failed;       // the step: documents, wallmesh, wallscript, wallview, OpenSees, wallresults;
                            // "timed out"; "unfinished"
  std::string why;          // the line that says why, when known; for an unfinished job "never started",
                            // "never ended" or "cancelled by signal <n>"
  std::string see;          // the file of the job folder that tells more: job.txt, log.txt, opensees.log, results.json
  std::string failingStep;  // "<step>" of the first event, "<event> <step>" of a later one; "" when none
};

/// Whether the analysis ran, by job.txt: "yes", "no" (earlier versions) or
/// "run" say so; "not run" or nothing says not.
bool analysisRan(const JobRecord& record);

/// The verdict of a job from its record and, when the analysis ran, its
/// results (readJobResults; and readStepLogs into results.events when they
/// are not Present).
Verdict decide(const JobRecord& record, const JobResults& results);

/// The status by which study.sh picks the jobs to run: the verdict's, but
/// unfinished when job.txt is of another line of jobs.txt (row), or when
/// the job ran no analysis and the study now runs one.
JobStatus runStatus(const Verdict& verdict, const JobRecord& record, const std::string& row, bool interpreter);

/// The line that names a job not finished, control characters of why shown
/// as '?': "wallstudy: job <name> failed: <step> (see <folder>/<file>):
/// <why>"; "wallstudy: job <name> timed out: <why> (see <folder>/job.txt)";
/// "wallstudy: job <name> was cancelled: <why> (see ...)"; "wallstudy: job
/// <name> never ended: it was stopped while it ran (see ...)"; "wallstudy:
/// job <name> never started" (it has no record, and maybe no folder).
std::string failureLine(const std::string& name, const Verdict& verdict, const std::string& folder);

#endif
