// wallida: incremental dynamic analysis of a building under a suite of
// records. `wallida next RUNS` prints the next level of a record
// (HuntFill.h) from its runs so far (a record folder, IdaRuns.h, or a
// table of runs); `wallida summary IDA_DIR` writes ida.csv, records.csv,
// curves.svg, fragility.csv and fragility.svg (IdaSummary.h,
// IdaPictures.h) into the folder, all written before any is put in place.
// Exit statuses: ExitStatus.h (0 done, 1 bad input or a failed write, 2 a
// wrong command line).

#include <sys/stat.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "HuntFill.h"
#include "IdaPictures.h"
#include "IdaRuns.h"
#include "IdaSummary.h"
#include "OutputFile.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {

const char* const usageLine = "usage: wallida next RUNS [options] | wallida summary IDA_DIR [options]";

const char* const helpText =
    "  next RUNS              prints the next intensity (g) of a record, or nothing when it is done; RUNS is\n"
    "                         the record's folder (<run>/intensity.txt and results.json) or a table as ida.csv\n"
    "  summary IDA_DIR        writes ida.csv, records.csv, curves.svg, fragility.csv and fragility.svg into\n"
    "                         IDA_DIR, whose folders are the records (IDA_DIR/<record>/<run>/)\n"
    "  --record NAME          of a table: the record's rows (needed when it holds several)\n"
    "  --first X              hunt-and-fill: the first level (default 0.1)\n"
    "  --step X               the first step of the hunt (default 0.1)\n"
    "  --growth X             what each further step adds to the one before (default 0.05)\n"
    "  --runs N               runs per record (default 12)\n"
    "  --tolerance X          of the bracket of the collapse (default 0.05)\n"
    "  --levels X,X,...       the levels as a list instead of hunt-and-fill\n"
    "  --collapse-drift R     a peak interstory drift ratio above R is a collapse (default 0.05)\n"
    "  --drift-limits R,R,... the drift ratios of fragility curves (default 0.01,0.02)\n"
    "  --measure NAME         the intensity's name in the pictures (default Sa(T1))\n";

struct Arguments {
  std::string mode, input, record, measure = "Sa(T1)";
  SummaryOptions options;
};

bool number(const std::string& word, double& value) {
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0' && std::isfinite(value);
}

class CommandLine {
 public:
  CommandLine(const std::vector<std::string>& words, Diagnostics& diag) : words_(words), diag_(diag) {}

  bool read(Arguments& a) {
    std::vector<std::string> files;
    HuntFill& h = a.options.levels;
    for (i_ = 0; i_ < words_.size() && !diag_.failed(); ++i_) {
      const std::string& w = words_[i_];
      double runs = 0.0;
      if (w == "--record") {
        text(a.record);
      } else if (w == "--measure") {
        text(a.measure);
      } else if (w == "--first") {
        positive(h.first);
      } else if (w == "--step") {
        positive(h.step);
      } else if (w == "--growth") {
        if (value(h.growth) && h.growth < 0.0) fault("--growth: must be 0 or more, got " + words_[i_]);
      } else if (w == "--tolerance") {
        positive(h.tolerance);
      } else if (w == "--runs") {
        if (positive(runs)) {
          if (runs != std::floor(runs) || runs > 10000)
            fault("--runs: a whole number from 1 to 10000, got " + words_[i_]);
          h.runs = static_cast<std::size_t>(runs);
        }
      } else if (w == "--collapse-drift") {
        positive(a.options.collapseDrift);
      } else if (w == "--levels") {
        list(a.options.levelList);
      } else if (w == "--drift-limits") {
        list(a.options.driftLimits);
      } else if (w.size() > 1 && w[0] == '-') {
        fault("unknown option " + w);
      } else {
        files.push_back(w);
      }
    }
    if (diag_.failed()) return false;
    if (files.size() != 2 || (files[0] != "next" && files[0] != "summary"))
      return fault(files.empty() ? "no mode: next or summary"
                                 : "expected a mode, next or summary, and its folder or file");
    a.mode = files[0];
    a.input = files[1];
    if (a.mode == "summary" && !a.record.empty()) return fault("--record: of next only");
    for (double d : a.options.driftLimits)
      if (d >= a.options.collapseDrift)
        return fault("--drift-limits: " + numberText(d) + " is not below the collapse drift " +
                     numberText(a.options.collapseDrift));
    return true;
  }

 private:
  bool fault(const std::string& reason) {
    diag_.commandLineError(reason, usageLine);
    return false;
  }
  bool text(std::string& out) {
    const std::string option = words_[i_];
    if (i_ + 1 >= words_.size()) return fault(option + " needs a value");
    out = words_[++i_];
    if (out.empty()) return fault(option + " needs a value, got an empty word");
    return true;
  }
  bool value(double& out) {
    const std::string option = words_[i_];
    std::string word;
    if (!text(word)) return false;
    if (!number(word, out)) return fault(option + ": \"" + word + "\" is no number");
    return true;
  }
  bool positive(double& out) {
    const std::string option = words_[i_];
    if (!value(out)) return false;
    if (!(out > 0.0)) return fault(option + ": must be greater than 0, got " + words_[i_]);
    return true;
  }
  // Numbers > 0 apart by commas, rising.
  bool list(std::vector<double>& out) {
    const std::string option = words_[i_];
    std::string word;
    if (!text(word)) return false;
    out.clear();
    std::size_t start = 0;
    while (start <= word.size()) {
      const std::size_t comma = std::min(word.find(',', start), word.size());
      double v = 0.0;
      if (!number(word.substr(start, comma - start), v) || !(v > 0.0) || (!out.empty() && !(v > out.back())))
        return fault(option + ": numbers greater than 0, rising, apart by commas, got \"" + word + "\"");
      out.push_back(v);
      start = comma + 1;
    }
    return true;
  }

  const std::vector<std::string>& words_;
  Diagnostics& diag_;
  std::size_t i_ = 0;
};

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The next level from a list: the first not run yet below every collapse.
std::optional<double> nextListed(const std::vector<Run>& runs, const std::vector<double>& levels) {
  const Bracket b = bracketOf(runs);
  for (double level : levels) {
    if (b.collapsed && level >= b.lowest) return std::nullopt;
    bool done = false;
    for (const Run& r : runs) done = done || std::fabs(r.intensity - level) <= 1e-9 * level;
    if (!done) return level;
  }
  return std::nullopt;
}

int next(const Arguments& a) {
  Diagnostics diag;
  RecordRuns runs;
  if (isFolder(a.input)) {
    if (!a.record.empty()) {
      diag.commandLineError("--record: of a table only; RUNS is a folder", usageLine);
      diag.print();
      return diag.exitStatus();
    }
    readRecordFolder(a.input, a.input, a.options.collapseDrift, runs, diag);
  } else {
    readRunsTable(a.input, a.record, runs, diag);
  }
  if (diag.failed()) {
    diag.print();
    return diag.exitStatus();
  }
  const std::optional<double> level = a.options.levelList.empty() ? nextIntensity(runs.runs, a.options.levels)
                                                                  : nextListed(runs.runs, a.options.levelList);
  if (level) std::printf("%s\n", numberText(*level).c_str());
  diag.print();
  return diag.exitStatus();
}

bool writeAll(const std::vector<std::pair<std::string, std::string>>& outputs, Diagnostics& diag) {
  std::vector<std::unique_ptr<OutputFile>> files;
  for (const auto& output : outputs) {
    files.push_back(std::make_unique<OutputFile>(output.first));
    files.back()->stream() << output.second;
  }
  std::string err;
  for (auto& file : files)
    if (!file->finish(&err)) return diag.error(err), false;
  for (auto& file : files)
    if (!file->putInPlace(&err)) return diag.error(err), false;
  return true;
}

int summary(const Arguments& a) {
  Diagnostics diag;
  std::vector<RecordRuns> records;
  readIdaFolder(a.input, a.options.collapseDrift, records, diag);
  if (diag.failed()) {
    diag.print();
    return diag.exitStatus();
  }
  const IdaSummary s = summarize(records, a.options);
  const PictureLabels labels{a.measure, a.options.collapseDrift};
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {a.input + "/ida.csv", runsTable(records)},
      {a.input + "/records.csv", recordsTable(s)},
      {a.input + "/curves.svg", curvesPicture(s, labels)},
      {a.input + "/fragility.csv", fragilityTable(s)},
      {a.input + "/fragility.svg", fragilityPicture(s, labels)}};
  if (!writeAll(outputs, diag)) {
    diag.print();
    return diag.exitStatus();
  }
  std::size_t runs = 0;
  for (const RecordRuns& r : records) runs += r.runs.size();
  std::printf("%zu records, %zu runs: %zu collapsed by drift, %zu by a numerical failure, %zu standing\n",
              records.size(), runs, s.byDrift, s.byFailure, s.standing);
  for (const FragilityRow& r : s.fragility)
    std::printf("%s (%s): %s\n", r.what.c_str(), r.method.c_str(),
                r.fit.fitted ? ("median " + numberText(r.fit.median) + " g, dispersion " +
                                numberText(r.fit.dispersion) + ", " + std::to_string(r.fit.records) + " records")
                                   .c_str()
                             : r.fit.why.c_str());
  diag.print();
  return diag.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && (words[0] == "-h" || words[0] == "--help")) {
    std::printf("%s\n%s", usageLine, helpText);
    return kExitSuccess;
  }
  if (words.size() == 1 && words[0] == "--version") {
    std::printf("wallida %s\n", WALL_VERSION);
    return kExitSuccess;
  }
  Diagnostics diag;
  Arguments args;
  if (!CommandLine(words, diag).read(args)) {
    diag.print();
    return diag.exitStatus();
  }
  return args.mode == "next" ? next(args) : summary(args);
}
