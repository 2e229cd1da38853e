// The verdict of a job from what it left in its folder: a table of cases,
// each a job.txt, a results.json and step logs (with the recorder manifest
// that names them) as a job of study-job.sh leaves them, or as an earlier
// version did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Summary.h"
#include "test_files.h"

namespace {

using testfiles::scratchDir;
using testfiles::writeFile;

// A results.json of one or two events; each event given as its members.
std::string results(const std::vector<std::string>& events) {
  std::string out = "{\"events\": [";
  for (std::size_t i = 0; i < events.size(); ++i) out += (i ? ", {" : "{") + events[i] + ", \"responses\": []}";
  return out + "]}";
}

std::string event(const std::string& name, int steps, int expected, bool complete, bool ended, int loose,
                  const std::string& failedSteps = "") {
  return "\"name\": \"" + name + "\", \"steps\": " + std::to_string(steps) +
         ", \"expectedSteps\": " + std::to_string(expected) + ", \"complete\": " + (complete ? "true" : "false") +
         ", \"stepLog\": \"steps." + name + ".log\", \"scriptEnded\": " + (ended ? "true" : "false") +
         ", \"convergence\": {\"firstTry\": " + std::to_string(steps - loose) +
         ", \"ladder\": 0, \"loose\": " + std::to_string(loose) + ", \"failedSteps\": [" + failedSteps + "]}";
}

const std::string ran = "state=done\nanalysis=run\nopensees=0\nwallresults=0\n";
const std::string manifest = "{\"events\": [{\"name\": \"cyclic\", \"steps\": 4, \"stepLog\": \"steps.cyclic.log\"}]}";

struct Case {
  const char* name;
  std::string jobTxt;  // "" for none
  std::string resultsJson;
  std::string stepLog;  // "" for none (with the manifest when given)
  JobStatus status;
  const char* completed;
  const char* failed;
  const char* why;
  const char* see;
  const char* failingStep;
};

TEST(Verdict, CasesOfJobs) {
  const std::string endLog =
      "# step time how\n1 1 first 1 Newton\n2 2 first 1 Newton\n3 3 first 1 Newton\n"
      "4 4 first 1 Newton\nend 4 4\n";
  const std::vector<Case> cases = {
      {"complete", ran, results({event("cyclic", 4, 4, true, true, 0)}), "", JobStatus::Finished, "yes", "", "",
       "job.txt", ""},
      {"loose step", ran + "error=last line\n", results({event("cyclic", 4, 4, false, true, 1)}), "", JobStatus::Failed,
       "no", "OpenSees", "steps accepted on the loose test (out of balance)", "opensees.log", ""},
      {"failing step",
       "state=done\nanalysis=run\nopensees=1\nwallresults=0\nerror=analysis failed to converge at step 4 of 4\n",
       results({event("cyclic", 3, 4, false, true, 0, "4")}), "", JobStatus::Failed, "no", "OpenSees",
       "analysis failed to converge at step 4 of 4", "opensees.log", "4"},
      {"OpenSees status without a line", "state=done\nanalysis=run\nopensees=139\nwallresults=0\n",
       results({event("cyclic", 2, 4, false, false, 0)}), "", JobStatus::Failed, "no", "OpenSees",
       "OpenSees ended with exit status 139", "opensees.log", "3"},
      {"script not ended", ran + "error=invalid command name \"bogus\"\n",
       results({event("cyclic", 3, 4, false, false, 0)}), "", JobStatus::Failed, "no", "OpenSees",
       "the script stopped before its end: invalid command name \"bogus\"", "opensees.log", "4"},
      {"a later event stops", ran,
       results({event("cyclic", 4, 4, true, true, 0), event("push", 1, 4, false, false, 0)}), "", JobStatus::Failed,
       "no", "OpenSees", "the script stopped before its end", "opensees.log", "push 2"},
      {"results incomplete", ran, results({event("cyclic", 2, 4, false, true, 0)}), "", JobStatus::Failed, "no",
       "OpenSees", "the results are incomplete", "opensees.log", ""},
      {"results missing", "state=done\nanalysis=run\nopensees=0\nwallresults=1\n", "", endLog, JobStatus::Failed, "no",
       "wallresults", "results.json is missing", "log.txt", ""},
      {"results damaged", ran, "{\"events\": [", endLog, JobStatus::Failed, "no", "wallresults",
       "results.json is damaged", "results.json", ""},
      {"results empty", ran, " \n", endLog, JobStatus::Failed, "no", "wallresults", "results.json is empty",
       "results.json", ""},
      {"results no object", ran, "[1, 2]", endLog, JobStatus::Failed, "no", "wallresults", "results.json is damaged",
       "results.json", ""},
      {"results missing, step log stopped", ran + "error=Segmentation fault\n", "",
       "# step time how\n1 1 first 1 Newton\n2 2 failed 0 none\n", JobStatus::Failed, "no", "OpenSees",
       "the script stopped before its end: Segmentation fault", "opensees.log", "2"},
      {"never started", "", "", "", JobStatus::Unfinished, "not run", "unfinished", "never started", "job.txt", ""},
      {"never ended", "state=running\nanalysis=run\n", results({event("cyclic", 4, 4, true, true, 0)}), "",
       JobStatus::Unfinished, "no", "unfinished", "never ended", "job.txt", ""},
      {"a step before the analysis", "state=done\nanalysis=not run\nfailed=wallmesh\n", "", "", JobStatus::Failed,
       "not run", "wallmesh", "", "log.txt", ""},
      {"no analysis", "state=done\nanalysis=not run\n", "", "", JobStatus::Finished, "not run", "", "", "job.txt", ""},
      // Records of earlier versions: the verdict they wrote stands, with
      // its line.
      {"earlier: OpenSees recorded", "state=done\nanalysis=no\nfailed=OpenSees\nerror=FATAL: out of memory\n",
       results({event("cyclic", 3, 4, false, true, 0, "4")}), "", JobStatus::Failed, "no", "OpenSees",
       "FATAL: out of memory", "opensees.log", "4"},
      {"earlier: complete", "state=done\nanalysis=yes\nfailed=\n", results({event("cyclic", 4, 4, true, true, 0)}), "",
       JobStatus::Finished, "yes", "", "", "job.txt", ""},
  };
  const std::string root = scratchDir("verdicts");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = root + "/" + std::to_string(++n);
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (!c.jobTxt.empty()) writeFile(dir + "/job.txt", c.jobTxt);
    if (!c.resultsJson.empty()) writeFile(dir + "/results.json", c.resultsJson);
    if (!c.stepLog.empty()) {
      writeFile(dir + "/model.tcl.recorders.json", manifest);
      writeFile(dir + "/steps.cyclic.log", c.stepLog);
    }
    JobSummary s;
    readJob(dir, s);
    EXPECT_EQ(jobStatusName(s.verdict.status), std::string(jobStatusName(c.status)));
    EXPECT_EQ(s.verdict.completed, c.completed);
    EXPECT_EQ(s.verdict.failed, c.failed);
    EXPECT_EQ(s.verdict.why, c.why);
    EXPECT_EQ(s.verdict.see, c.see);
    EXPECT_EQ(s.verdict.failingStep, c.failingStep);
  }
}

// The status study.sh picks the jobs to run by: the verdict's, but a
// record of another row of the table, or of no analysis where the study
// now runs one, is to run again.
TEST(Verdict, RunStatus) {
  JobRecord record;
  record.found = true;
  record.values = {{"state", "done"}, {"analysis", "not run"}, {"row", "a\t1"}};
  Verdict finished;
  finished.status = JobStatus::Finished;
  Verdict failed;
  failed.status = JobStatus::Failed;
  EXPECT_EQ(runStatus(finished, record, "a\t1", false), JobStatus::Finished);
  EXPECT_EQ(runStatus(finished, record, "a\t2", false), JobStatus::Unfinished);
  EXPECT_EQ(runStatus(finished, record, "a\t1", true), JobStatus::Unfinished);
  EXPECT_EQ(runStatus(failed, record, "a\t1", true), JobStatus::Failed);
  record.values["analysis"] = "run";
  EXPECT_EQ(runStatus(finished, record, "a\t1", true), JobStatus::Finished);
  record.values.erase("row");
  EXPECT_EQ(runStatus(finished, record, "a\t1", false), JobStatus::Unfinished);
}

TEST(Verdict, FailureLineShowsControlCharactersAsQuestionMarks) {
  Verdict v;
  v.failed = "OpenSees";
  v.see = "opensees.log";
  v.why = "invalid command name \"a\x1b[2Jb\"";
  EXPECT_EQ(failureLine("j1", v, "out/j1"),
            "wallstudy: job j1 failed: OpenSees (see out/j1/opensees.log): invalid command name \"a?[2Jb\"");
}

}  // namespace
