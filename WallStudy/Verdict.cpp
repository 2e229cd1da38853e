#include "Verdict.h"

#include <cstdlib>

const char* jobStatusName(JobStatus status) {
  switch (status) {
    case JobStatus::Finished: return "finished";
    case JobStatus::Failed: return "failed";
    case JobStatus::TimedOut: return "timed out";
    case JobStatus::Unfinished: return "unfinished";
  }
  return "";
}

std::string JobRecord::get(const std::string& key) const {
  const auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

bool analysisRan(const JobRecord& record) {
  const std::string a = record.get("analysis");
  return a == "yes" || a == "no" || a == "run";
}

namespace {

// The first event that stopped: at its failed step, or past its last step
// recorded when its script did not reach its end.
std::string failingStepOf(const JobResults& results) {
  for (std::size_t k = 0; k < results.events.size(); ++k) {
    const EventOutcome& e = results.events[k];
    long long step = e.failedStep;
    if (step == 0 && e.logged && !e.scriptEnded) step = e.steps + 1;
    if (step == 0) continue;
    return k == 0 ? std::to_string(step) : e.name + " " + std::to_string(step);
  }
  return "";
}

// Why the analysis failed by its results (or step logs), "" when they say
// it did not.
std::string analysisFault(const JobResults& results, const std::string& logLine) {
  bool ended = true, loose = false, complete = true;
  for (const EventOutcome& e : results.events) {
    ended = ended && e.scriptEnded;
    loose = loose || e.loose > 0;
    complete = complete && e.complete && (!results.fromStepLogs || e.failedStep == 0);
  }
  if (!ended) return "the script stopped before its end" + (logLine.empty() ? "" : ": " + logLine);
  if (loose) return "steps accepted on the loose test (out of balance)";
  if (!complete) return results.fromStepLogs ? "the analysis failed" : "the results are incomplete";
  return "";
}

}  // namespace

Verdict decide(const JobRecord& record, const JobResults& results) {
  Verdict v;
  v.completed = "not run";
  v.see = "job.txt";
  const std::string recorded = record.get("failed"), logLine = record.get("error");
  const std::string state = record.get("state");
  if (!record.found || state != "done") {
    v.status = JobStatus::Unfinished;
    if (analysisRan(record)) v.completed = "no";
    v.failed = "unfinished";
    v.why = !record.found ? "never started" : state == "cancelled" && !logLine.empty() ? logLine : "never ended";
    return v;
  }
  const std::string timedOut = record.get("timedout");
  if (!timedOut.empty()) {
    v.status = JobStatus::TimedOut;
    if (analysisRan(record)) v.completed = "no";
    v.failed = "timed out";
    const std::string limit = record.get("job_timeout");
    v.why = timedOut + " stopped: the job took longer than " + (limit.empty() ? "its time limit" : limit + " s") +
            " (--job-timeout)";
    return v;
  }
  if (!analysisRan(record)) {
    v.failed = recorded;
    v.why = logLine;
    if (!recorded.empty()) v.see = "log.txt";
    v.status = recorded.empty() ? JobStatus::Finished : JobStatus::Failed;
    return v;
  }
  v.failingStep = failingStepOf(results);
  // The analysis ran. OpenSees' own exit status first, then what its
  // results (or step logs) say; a failure an earlier version recorded
  // stands with its line.
  const std::string status = record.get("opensees");
  std::string failed, why, see;
  if (!status.empty() && status != "0") {
    failed = "OpenSees";
    why = logLine.empty() ? "OpenSees ended with exit status " + status : logLine;
    see = "opensees.log";
  } else if (!(why = analysisFault(results, logLine)).empty()) {
    failed = "OpenSees";
    see = "opensees.log";
  } else if (results.state != ResultsState::Present) {
    failed = "wallresults";
    why = std::string("results.json is ") + resultsStateName(results.state);
    // wallresults' own messages say why it wrote none.
    const std::string wallresults = record.get("wallresults");
    see = !wallresults.empty() && wallresults != "0" ? "log.txt" : "results.json";
  }
  if (!recorded.empty()) {
    if (recorded != failed) see = recorded == "OpenSees" ? "opensees.log" : "log.txt";
    if (!logLine.empty() || failed.empty()) why = logLine;
    failed = recorded;
  }
  v.failed = failed;
  v.why = why;
  if (!see.empty()) v.see = see;
  v.completed = failed.empty() ? "yes" : "no";
  v.status = failed.empty() ? JobStatus::Finished : JobStatus::Failed;
  return v;
}

JobStatus runStatus(const Verdict& verdict, const JobRecord& record, const std::string& row, bool interpreter) {
  if (verdict.status == JobStatus::Unfinished) return JobStatus::Unfinished;
  if (!record.has("row") || record.get("row") != row) return JobStatus::Unfinished;
  if (verdict.status == JobStatus::Finished && interpreter && !analysisRan(record)) return JobStatus::Unfinished;
  return verdict.status;
}

std::string failureLine(const std::string& name, const Verdict& verdict, const std::string& folder) {
  std::string why = verdict.why;
  for (char& c : why)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  const std::string see = " (see " + (folder.empty() ? verdict.see : folder + "/" + verdict.see) + ")";
  const std::string job = "wallstudy: job " + name;
  if (verdict.status == JobStatus::TimedOut) return job + " timed out: " + why + see;
  if (verdict.failed == "unfinished") {
    if (verdict.why == "never started") return job + " never started";
    if (verdict.why == "never ended") return job + " never ended: it was stopped while it ran" + see;
    return job + " was cancelled: " + why + see;
  }
  return job + " failed: " + verdict.failed + see + (why.empty() ? "" : ": " + why);
}
