#include "Summary.h"

#include <jansson.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

void readJob(const std::string& dir, JobSummary& s) {
  s.record = JobRecord();
  s.record.found = readKeyValues(joinPath(dir, "job.txt"), s.record.values);
  s.results = JobResults();
  if (s.record.found && s.record.get("state") == "done" && analysisRan(s.record)) {
    readJobResults(dir, s.results);
    if (s.results.state != ResultsState::Present) s.results.fromStepLogs = readStepLogs(dir, s.results.events);
    if (!s.results.fromStepLogs && s.results.state != ResultsState::Present) s.results.events.clear();
  }
  s.verdict = decide(s.record, s.results);
}

void readStudy(const std::string& out, const StudyJobs& jobs, bool interpreter, std::vector<JobSummary>& summaries) {
  summaries.clear();
  summaries.resize(jobs.jobs.size());
  // The jobs are read on every core: each folder is its own, and reading
  // (parsing results.json) is most of the time of a large study.
  // jansson's hash seed is set once, before any thread makes an object.
  json_object_seed(0);
  std::atomic<std::size_t> next{0};
  const auto work = [&]() {
    for (std::size_t i = next++; i < jobs.jobs.size(); i = next++) {
      JobSummary& s = summaries[i];
      s.job = &jobs.jobs[i];
      readJob(joinPath(out, s.job->folder), s);
      s.status = runStatus(s.verdict, s.record, s.job->line, interpreter);
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>(cores, (jobs.jobs.size() + 15) / 16);
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

std::string shortestNumber(double v) {
  if (!std::isfinite(v)) return v != v ? "nan" : v > 0 ? "inf" : "-inf";
  char text[64];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  // Those digits without an exponent where it is short so: 240, 0.0005.
  const double a = std::fabs(v);
  if (v == 0.0 || (a >= 1e-5 && a < 1e17)) {
    const int power = v == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(a)));
    std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - power), v);
    if (std::strtod(text, nullptr) != v) std::snprintf(text, sizeof text, "%.*g", digits, v);
  } else {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
  }
  return text;
}

namespace {

std::string cell(const Number& n, bool percent = false) {
  if (!n.any) return "";
  if (!percent) return shortestNumber(n.value);
  // A ratio times 100 carries the rounding of the product in its last
  // digits: 15 significant digits are those of the ratio.
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", n.value * 100.0);
  return shortestNumber(std::strtod(text, nullptr));
}

std::string withUnits(const std::string& title, const std::string& units, bool baseShear) {
  std::string out = title;
  if (!units.empty()) out += " [" + units + "]";
  if (baseShear) out += " (+ along dof 1)";
  return out;
}

// Names in the order the jobs first give them, with what each first has.
template <typename T>
struct Ordered {
  std::vector<std::string> names;
  std::map<std::string, T> first;
  void add(const std::string& name, const T& value) {
    auto it = first.find(name);
    if (it == first.end()) {
      names.push_back(name);
      first.emplace(name, value);
    }
  }
};

}  // namespace

SummaryTable summaryTable(const StudyJobs& jobs, const std::vector<JobSummary>& summaries) {
  SummaryTable t;
  Ordered<PositionValues> positions;
  Ordered<bool> history;
  for (const JobSummary& s : summaries) {
    for (const PositionValues& p : s.results.positions) {
      positions.add(p.name, p);
      PositionValues& kept = positions.first[p.name];
      if (kept.units.empty()) kept.units = p.units;
    }
    for (const TimeHistoryValue& v : s.results.timeHistory) history.add(v.column, v.percent);
  }
  t.header.push_back("job");
  t.firstTableColumn = 1;
  for (const std::string& n : jobs.names) t.header.push_back(n);
  t.header.insert(t.header.end(), {"completed", "failed", "failing step"});
  t.firstResultColumn = t.header.size();
  for (const std::string& n : positions.names) {
    const PositionValues& p = positions.first[n];
    const std::string units = withUnits("", p.units, p.baseShear);
    t.results.push_back({n + " peak" + units, n, units, ResultColumn::Peak});
    t.results.push_back({n + " max" + units, n, units, ResultColumn::Max});
    t.results.push_back({n + " min" + units, n, units, ResultColumn::Min});
  }
  for (const std::string& n : history.names) t.results.push_back({n, n, "", ResultColumn::History});
  for (const ResultColumn& c : t.results) t.header.push_back(c.title);
  t.afterResults = t.header.size();
  t.header.insert(t.header.end(), {"steps done", "steps", "steps on first try", "steps on ladder", "steps loose",
                                   "OpenSees time [s]", "results", "host", "folder"});
  for (const std::string& n : positions.names) {
    t.header.push_back(n + " max step");
    t.header.push_back(n + " min step");
  }
  t.header.push_back("why");

  for (const JobSummary& s : summaries) {
    std::vector<std::string> row;
    row.push_back(s.job->name);
    for (std::size_t i = 0; i < jobs.names.size(); ++i) row.push_back(i < s.job->fields.size() ? s.job->fields[i] : "");
    const Verdict& v = s.verdict;
    row.insert(row.end(), {v.completed, v.failed, v.failingStep});
    std::map<std::string, const PositionValues*> own;
    for (const PositionValues& p : s.results.positions) own.emplace(p.name, &p);
    std::map<std::string, const TimeHistoryValue*> ownHistory;
    for (const TimeHistoryValue& h : s.results.timeHistory) ownHistory.emplace(h.column, &h);
    for (const ResultColumn& c : t.results) {
      if (c.kind == ResultColumn::History) {
        const auto it = ownHistory.find(c.name);
        row.push_back(it == ownHistory.end() ? "" : cell(it->second->value, it->second->percent));
        continue;
      }
      const auto it = own.find(c.name);
      if (it == own.end()) {
        row.push_back("");
        continue;
      }
      const PositionValues& p = *it->second;
      row.push_back(cell(c.kind == ResultColumn::Peak ? p.peak : c.kind == ResultColumn::Max ? p.max : p.min));
    }
    // The steps, summed over the events; empty without results or step logs.
    long long done = 0, expected = 0, first = 0, ladder = 0, loose = 0;
    bool logged = false;
    for (const EventOutcome& e : s.results.events) {
      done += e.steps;
      expected += e.expectedSteps;
      first += e.firstTry;
      ladder += e.ladder;
      loose += e.loose;
      logged = logged || e.logged;
    }
    const bool counted = !s.results.events.empty();
    const auto count = [](bool any, long long n) { return any ? std::to_string(n) : std::string(); };
    row.insert(row.end(), {count(counted, done), count(counted, expected), count(logged, first), count(logged, ladder),
                           count(logged, loose), s.record.get("seconds"), resultsStateName(s.results.state),
                           s.record.get("host"), s.job->folder});
    for (const std::string& n : positions.names) {
      const auto it = own.find(n);
      row.push_back(it == own.end() ? "" : cell(it->second->maxStep));
      row.push_back(it == own.end() ? "" : cell(it->second->minStep));
    }
    row.push_back(v.status == JobStatus::Finished ? "" : v.why);
    t.rows.push_back(std::move(row));
  }
  return t;
}

namespace {

std::string csvCell(const std::string& s) {
  if (s.find_first_of("\",\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void csvLine(const std::vector<std::string>& cells, std::string& out) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    out += csvCell(cells[i]);
  }
  out += '\n';
}

}  // namespace

std::vector<std::string> notFinishedLines(const std::string& out, const std::vector<JobSummary>& summaries,
                                          const std::string& csvFile) {
  std::vector<std::string> lines;
  std::size_t failed = 0, timedOut = 0, stopped = 0, shown = 0;
  std::vector<std::string> neverStarted;
  for (const JobSummary& s : summaries) {
    const Verdict& v = s.verdict;
    if (v.status == JobStatus::Finished) continue;
    if (v.status == JobStatus::Unfinished && v.why == "never started") {
      neverStarted.push_back(s.job->name);
      continue;
    }
    if (shown < 10) {
      lines.push_back(failureLine(s.job->name, v, joinPath(out, s.job->folder)));
      ++shown;
      continue;
    }
    ++(v.status == JobStatus::Failed ? failed : v.status == JobStatus::TimedOut ? timedOut : stopped);
  }
  if (failed + timedOut + stopped > 0) {
    std::string more;
    const auto add = [&more](std::size_t n, const char* what) {
      if (n == 0) return;
      more += (more.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(failed, "failed");
    add(timedOut, "timed out");
    add(stopped, stopped == 1 ? "stopped while it ran" : "stopped while they ran");
    // Only failed ones: as many a runner's own messages say.
    const std::string count = std::to_string(failed + timedOut + stopped);
    lines.push_back(
        "wallstudy: ... and " +
        (timedOut + stopped == 0 ? count + " more failed jobs" : count + " more jobs not finished: " + more) +
        " (see " + csvFile + ")");
  }
  if (!neverStarted.empty()) {
    std::string names;
    for (std::size_t i = 0; i < neverStarted.size() && i < 5; ++i) names += (i ? ", " : "") + neverStarted[i];
    if (neverStarted.size() > 5) names += ", ...";
    lines.push_back("wallstudy: " + std::to_string(neverStarted.size()) +
                    (neverStarted.size() == 1 ? " job never started: " : " jobs never started: ") + names);
  }
  return lines;
}

std::string csvText(const SummaryTable& table) {
  std::string out;
  csvLine(table.header, out);
  for (const std::vector<std::string>& row : table.rows) csvLine(row, out);
  return out;
}
