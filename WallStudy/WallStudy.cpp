// wallstudy: the results of a parametric study that study.sh (or
// study-slurm.sh) ran. It reads every job folder that OUT/jobs.txt lists
// once, in one process (its job.txt, results.json and, where that cannot be
// used, the step logs its recorder manifest names), decides each job's
// verdict (Verdict.h) and writes OUT/summary.csv and OUT/summary.svg. The
// study scripts ask it for the verdicts: --status for the jobs to run,
// --job for the exit status of one job.
//
// Exit statuses: those of GNU parallel for the summary (0 when every job
// finished, 1-100 that many did not, 101 more), 255 when there is no study
// or an output cannot be written; --status 0 or 255; --job 0 when the job
// finished, 1 when not, 2 on a wrong command line.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "StudyFolder.h"
#include "Summary.h"
#include "SummaryPicture.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {

const char* const usageLine = "usage: wallstudy OUT | wallstudy --status OUT | wallstudy --job DIR";

const char* const helpText =
    "  OUT          a study folder (jobs.txt and the job folders): writes OUT/summary.csv and OUT/summary.svg\n"
    "  --status OUT per job of OUT/jobs.txt its index, finished, failed, timed out or unfinished, and its folder\n"
    "  --job DIR    the verdict of the job in folder DIR, as its exit status: 0 when it finished, 1 when not\n";

const int kStudyError = 255;

int usageError(const char* reason) {
  std::fprintf(stderr, "wallstudy: error: %s\n%s\n", reason, usageLine);
  return kStudyError;
}

bool loadStudy(const std::string& out, StudyJobs& jobs, bool& interpreter) {
  std::string err;
  const std::string file = joinPath(out, "jobs.txt");
  if (!readStudyJobs(file, jobs, err)) {
    std::fprintf(stderr, "wallstudy: error: %s: %s (not a study folder)\n", file.c_str(), err.c_str());
    return false;
  }
  if (jobs.jobs.empty()) {
    std::fprintf(stderr, "wallstudy: error: %s: no jobs\n", file.c_str());
    return false;
  }
  // Whether the study runs an analysis: a job that ran none without failing
  // is not finished once it does.
  std::map<std::string, std::string> env;
  readKeyValues(joinPath(out, "study.env"), env);
  interpreter = !env["opensees"].empty();
  return true;
}

int status(const std::string& out) {
  StudyJobs jobs;
  bool interpreter = false;
  if (!loadStudy(out, jobs, interpreter)) return kStudyError;
  std::vector<JobSummary> summaries;
  readStudy(out, jobs, interpreter, summaries);
  std::string text;
  for (const JobSummary& s : summaries)
    text += std::to_string(s.job->index) + "\t" + jobStatusName(s.status) + "\t" + s.job->folder + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

// Silent: a runner of thousands of jobs shows their output, and the
// summary names the failed ones.
int job(const std::string& dir) {
  JobSummary s;
  readJob(dir, s);
  return s.verdict.status == JobStatus::Finished ? 0 : 1;
}

int summary(const std::string& out) {
  StudyJobs jobs;
  bool interpreter = false;
  if (!loadStudy(out, jobs, interpreter)) return kStudyError;
  std::vector<JobSummary> summaries;
  readStudy(out, jobs, interpreter, summaries);
  const SummaryTable table = summaryTable(jobs, summaries);
  const std::string csvFile = joinPath(out, "summary.csv"), svgFile = joinPath(out, "summary.svg");
  {
    OutputFile csv(csvFile), svg(svgFile);
    csv.stream() << csvText(table);
    svg.stream() << summaryPicture(jobs, summaries, table);
    std::string err;
    if (!commitTogether({&csv, &svg}, &err)) {
      std::fprintf(stderr, "wallstudy: error: %s\n", err.c_str());
      return kStudyError;
    }
  }
  std::size_t failed = 0;
  for (const JobSummary& s : summaries) failed += s.verdict.status != JobStatus::Finished;
  for (const std::string& line : notFinishedLines(out, summaries, csvFile)) std::fprintf(stderr, "%s\n", line.c_str());
  std::printf("Summary written to %s\nPicture of the study written to %s\n%zu of %zu jobs finished in %s\n",
              csvFile.c_str(), svgFile.c_str(), summaries.size() - failed, summaries.size(), out.c_str());
  return failed > 100 ? 101 : static_cast<int>(failed);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    std::printf("%s\n%s", usageLine, helpText);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("wallstudy %s\n", WALL_VERSION);
    return 0;
  }
  if (args.size() == 2 && args[0] == "--status") return status(args[1]);
  if (args.size() == 2 && args[0] == "--job") {
    if (args[1].empty()) {
      std::fprintf(stderr, "wallstudy: error: --job needs a job folder\n%s\n", usageLine);
      return 2;
    }
    return job(args[1]);
  }
  if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') return summary(args[0]);
  if (!args.empty() && args[0] == "--job") {
    std::fprintf(stderr, "wallstudy: error: wrong number of arguments\n%s\n", usageLine);
    return 2;
  }
  return usageError(args.empty() ? "no study folder" : "wrong arguments");
}
