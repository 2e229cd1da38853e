#include "StepLog.h"

#include <cmath>

#include "TextLines.h"

using textlines::Field;

namespace {

// Faulty lines named one by one in each log, then only counted.
constexpr std::size_t kNamedFaults = 5;
// Loose steps named in the warning that counts them.
constexpr std::size_t kNamedSteps = 10;

bool readHow(const Field& field, StepHow& how) {
  for (StepHow h : {StepHow::First, StepHow::Ladder, StepHow::Loose, StepHow::Failed}) {
    if (field.is(stepHowName(h))) {
      how = h;
      return true;
    }
  }
  return false;
}

class LogReader {
 public:
  LogReader(const std::string& path, long long expectedSteps, StepLog& log, Diagnostics& diag)
      : path_(path), expected_(expectedSteps), log_(log), diag_(diag) {}

  void line(const char* s, std::size_t n, std::size_t number);
  void finish();

 private:
  void fault(std::size_t number, const std::string& reason);
  void gravityLine(const std::vector<Field>& f, std::size_t number);
  void stepLine(const std::vector<Field>& f, std::size_t number);
  void endLine(const std::vector<Field>& f, std::size_t number);
  // The time, how, substeps and algorithm fields of a gravity or step line.
  bool readTry(const std::vector<Field>& f, std::size_t number, StepLine& line);
  // Whether the log was stopped (a failure) before this line.
  bool stopped() const;

  const std::string& path_;
  long long expected_;
  StepLog& log_;
  Diagnostics& diag_;
  std::size_t faults_ = 0;
  std::size_t faultsAtStep_ = 0;  // faults_ when the last step line was taken
  std::size_t endAt_ = 0;         // line number of the closing line, 0: none yet
};

void LogReader::fault(std::size_t number, const std::string& reason) {
  if (faults_++ < kNamedFaults) diag_.warning(path_, "line " + std::to_string(number), reason + "; line left out");
}

bool LogReader::stopped() const {
  return (log_.gravityLogged && log_.gravity == StepHow::Failed) ||
         (!log_.steps.empty() && log_.steps.back().how == StepHow::Failed);
}

bool LogReader::readTry(const std::vector<Field>& f, std::size_t number, StepLine& line) {
  if (f.size() != 5 && f.size() != 6) {
    fault(number, std::to_string(f.size()) + " fields, expected 6 (step time how substeps algorithm unbalance)");
    return false;
  }
  if (!textlines::decimalNumber(f[1], line.time) || !std::isfinite(line.time)) {
    fault(number, "the time " + textlines::shown(f[1]) + " is not a number");
    return false;
  }
  if (!readHow(f[2], line.how)) {
    fault(number, textlines::shown(f[2]) + " is not first, ladder, loose or failed");
    return false;
  }
  if (!textlines::count(f[3], line.substeps)) {
    fault(number, "the substeps " + textlines::shown(f[3]) + " are no count");
    return false;
  }
  line.algorithm = f[4].str();
  if (f.size() == 6 && !f[5].is("-") &&
      (!textlines::decimalNumber(f[5], line.unbalance) || !std::isfinite(line.unbalance) || line.unbalance < 0.0)) {
    fault(number, "the unbalance " + textlines::shown(f[5]) + " is not a number of 0 or more");
    return false;
  }
  return true;
}

void LogReader::gravityLine(const std::vector<Field>& f, std::size_t number) {
  StepLine line;
  if (!readTry(f, number, line)) return;
  if (log_.gravityLogged || !log_.steps.empty()) {
    fault(number, "a gravity line after the gravity stage");
    return;
  }
  log_.gravityLogged = true;
  log_.gravity = line.how;
}

void LogReader::stepLine(const std::vector<Field>& f, std::size_t number) {
  StepLine line;
  if (!textlines::count(f[0], line.step) || line.step == 0) {
    fault(number, textlines::shown(f[0]) + " is no step number, gravity or end");
    return;
  }
  if (!readTry(f, number, line)) return;
  const long long previous = log_.steps.empty() ? 0 : log_.steps.back().step;
  if (stopped()) {
    fault(number, "step " + std::to_string(line.step) + " after the analysis stopped");
  } else if (line.step <= previous) {
    fault(number, "step " + std::to_string(line.step) + " after step " + std::to_string(previous));
  } else if (line.step > expected_) {
    fault(number, "step " + std::to_string(line.step) + " beyond the event's " + std::to_string(expected_) + " steps");
  } else {
    // A step left out after a faulty line was named with that line.
    if (line.step != previous + 1 && faults_ == faultsAtStep_) {
      const std::string first = std::to_string(previous + 1), last = std::to_string(line.step - 1);
      diag_.warning(path_, "line " + std::to_string(number),
                    line.step == previous + 2 ? "step " + first + " is not logged"
                                              : "steps " + first + " to " + last + " are not logged");
    }
    log_.steps.push_back(line);
    faultsAtStep_ = faults_;
  }
}

void LogReader::endLine(const std::vector<Field>& f, std::size_t number) {
  long long converged = 0, steps = 0;
  if (f.size() != 3 || !textlines::count(f[1], converged) || !textlines::count(f[2], steps)) {
    fault(number, "expected \"end <converged> <steps>\"");
    return;
  }
  log_.ended = true;
  endAt_ = number;
  const long long listed = static_cast<long long>(log_.steps.size() - log_.count(StepHow::Failed));
  if (converged != listed || steps != expected_)
    diag_.warning(path_, "line " + std::to_string(number),
                  "the end line counts " + std::to_string(converged) + " converged of " + std::to_string(steps) +
                      " steps; the log lists " + std::to_string(listed) + " converged of the event's " +
                      std::to_string(expected_));
}

void LogReader::line(const char* s, std::size_t n, std::size_t number) {
  const std::vector<Field> f = textlines::fields(s, n);
  if (f.empty()) return;
  if (f[0].text[0] == '#') {
    // "# balance limit <kip>"
    double limit = 0.0;
    if (f.size() == 4 && f[0].is("#") && f[1].is("balance") && f[2].is("limit") &&
        textlines::decimalNumber(f[3], limit))
      log_.balanceLimit = limit;
    return;
  }
  if (endAt_ != 0)
    fault(number, "a line after the end line (line " + std::to_string(endAt_) + ")");
  else if (f[0].is("gravity"))
    gravityLine(f, number);
  else if (f[0].is("end"))
    endLine(f, number);
  else
    stepLine(f, number);
}

void LogReader::finish() {
  if (faults_ > kNamedFaults)
    diag_.warning(path_, "", std::to_string(faults_ - kNamedFaults) + " more faulty lines not named");
  if (log_.gravityLogged && log_.gravity == StepHow::Failed)
    diag_.warning(path_, "", "the gravity stage failed: no loading step was taken");
  const std::vector<long long> loose = log_.stepsOf(StepHow::Loose);
  if (!loose.empty()) {
    std::string list;
    for (std::size_t i = 0; i < loose.size() && i < kNamedSteps; ++i)
      list += (i ? ", " : "") + std::to_string(loose[i]);
    if (loose.size() > kNamedSteps) list += ", ...";
    diag_.warning(path_, "",
                  std::to_string(loose.size()) + (loose.size() == 1 ? " step" : " steps") +
                      " accepted on the loose test, possibly out of balance: " + list);
  }
  for (long long step : log_.stepsOf(StepHow::Failed))
    diag_.warning(path_, "", "step " + std::to_string(step) + " failed: the analysis stopped there");
  if (!log_.ended) diag_.warning(path_, "", "no end line: the script stopped before the end of the event");
}

}  // namespace

const char* stepHowName(StepHow how) {
  switch (how) {
    case StepHow::First: return "first";
    case StepHow::Ladder: return "ladder";
    case StepHow::Loose: return "loose";
    case StepHow::Failed: return "failed";
  }
  return "failed";
}

std::size_t StepLog::count(StepHow how) const {
  std::size_t n = 0;
  for (const StepLine& s : steps) n += s.how == how;
  return n;
}

std::vector<long long> StepLog::stepsOf(StepHow how) const {
  std::vector<long long> out;
  for (const StepLine& s : steps)
    if (s.how == how) out.push_back(s.step);
  return out;
}

std::vector<bool> StepLog::looseSteps() const {
  std::vector<bool> loose(steps.empty() ? 0 : static_cast<std::size_t>(steps.back().step), false);
  for (const StepLine& s : steps) loose[static_cast<std::size_t>(s.step - 1)] = s.how == StepHow::Loose;
  return loose;
}

void readStepLog(const std::string& path, long long expectedSteps, StepLog& log, Diagnostics& diag) {
  log = StepLog();
  LogReader reader(path, expectedSteps, log, diag);
  std::string err;
  const textlines::ReadResult result = textlines::readLines(
      path, [&](const char* s, std::size_t n, std::size_t number) { reader.line(s, n, number); }, err);
  if (result == textlines::ReadResult::Missing) {
    diag.warning(path, "", "missing");
    return;
  }
  if (result == textlines::ReadResult::Failed) {
    log = StepLog();
    diag.warning(path, "", "cannot read: " + err);
    return;
  }
  log.found = true;
  reader.finish();
}
