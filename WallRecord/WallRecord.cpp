// wallrecord: a ground-motion record file in, an EVENT document of it out.
// The record is read (Record.h), scaled when asked (Scaling.h), put into
// the building's own EVENT document in place of the record of its
// time-history event (EventDocument.h), and its pseudo-acceleration Sa
// at each period written as a table and a picture (Oscillator.h,
// SaOutput.h). Every output is written before any is put in place.
// Exit statuses: ExitStatus.h (0 written, 1 bad input or a failed write,
// 2 a wrong command line).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CommandWords.h"
#include "Diagnostics.h"
#include "EventDocument.h"
#include "JsonRead.h"
#include "Oscillator.h"
#include "OutputSet.h"
#include "Record.h"
#include "SaOutput.h"
#include "SameFile.h"
#include "Scaling.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {

const char* const usageLine = "usage: wallrecord [options] RECORD [EVENT.json]";

const char* const helpText =
    "  RECORD               the record: PEER .AT2 (by its name), else two columns (time, acceleration),\n"
    "                       or one column with --dt\n"
    "  EVENT.json           the EVENT document to write: the template's, its record replaced (needs --template)\n"
    "  --template FILE      the building's own EVENT document, with one time-history event\n"
    "  --units UNIT         of a column file: g (the default), in/s2, ft/s2, m/s2, cm/s2 or mm/s2\n"
    "  --dt DT              a one-column file and its time step in s\n"
    "  --name NAME          the record's name in the document (default: the file's name without its ending)\n"
    "  --scale F            scales the record by F\n"
    "  --target-sa T SA     scales the record so that its Sa at period T s is SA g\n"
    "  --target-pga PGA     scales the record so that its peak acceleration is PGA g\n"
    "  --spectrum FILE      writes the spectrum of the (scaled) record: period in s, Sa in g (CSV)\n"
    "  --spectrum-svg FILE  writes the picture of the spectrum (SVG)\n"
    "  --damping RATIO      of critical, of the spectrum and of --target-sa: 0 to less than 1 (default 0.05)\n"
    "  --periods LO HI N    the spectrum's N periods from LO to HI s, log spaced (default 0.02 5 100)\n"
    "  --mark T             a period (s) marked in the picture, and added to the table; repeat for more\n";

/// The command line of a run.
struct Arguments {
  std::string record;
  std::string event;  // "" when not given
  std::string templateFile;
  std::string spectrumFile;
  std::string pictureFile;
  std::string name;
  const AccelerationUnit* unit = nullptr;
  double dt = 0.0;  // 0: not given
  double damping = 0.05;
  double periodLo = 0.02, periodHi = 5.0;
  int periodCount = 100;
  std::vector<double> marks;
  ScaleRequest scale;
};

class CommandLine {
 public:
  CommandLine(const std::vector<std::string>& words, Diagnostics& diag) : words_(words, diag, usageLine) {}

  /// Reads every word into args; false after a fault (reported).
  bool read(Arguments& args) {
    std::vector<std::string> files;
    int scalings = 0;
    for (; !words_.done(); words_.next()) {
      const std::string& w = words_.current();
      if (w == "--template") {
        words_.text(args.templateFile);
      } else if (w == "--spectrum") {
        words_.text(args.spectrumFile);
      } else if (w == "--spectrum-svg") {
        words_.text(args.pictureFile);
      } else if (w == "--name") {
        words_.text(args.name);
      } else if (w == "--units") {
        std::string name;
        if (words_.text(name) && !(args.unit = findUnit(name)))
          words_.fault("--units: unknown unit \"" + name + "\": g, in/s2, ft/s2, m/s2, cm/s2 or mm/s2");
      } else if (w == "--dt") {
        words_.positive(args.dt);
      } else if (w == "--damping") {
        if (words_.value(args.damping) && !(args.damping >= 0.0 && args.damping < 1.0))
          words_.fault("--damping: the ratio must be from 0 to less than 1, got " + words_.current());
      } else if (w == "--periods") {
        double count = 0.0;
        if (words_.positive(args.periodLo) && words_.positive(args.periodHi) && words_.positive(count)) {
          if (!(args.periodHi > args.periodLo)) words_.fault("--periods: HI must be greater than LO");
          if (count != std::floor(count) || count < 2 || count > 100000)
            words_.fault("--periods: N must be a whole number from 2 to 100000, got " + words_.current());
          args.periodCount = static_cast<int>(count);
        }
      } else if (w == "--mark") {
        double t = 0.0;
        if (words_.positive(t)) args.marks.push_back(t);
      } else if (w == "--scale") {
        ++scalings;
        args.scale.kind = ScaleKind::Factor;
        words_.positive(args.scale.factor);
      } else if (w == "--target-sa") {
        ++scalings;
        args.scale.kind = ScaleKind::TargetSa;
        if (words_.positive(args.scale.period)) words_.positive(args.scale.target);
      } else if (w == "--target-pga") {
        ++scalings;
        args.scale.kind = ScaleKind::TargetPga;
        words_.positive(args.scale.target);
      } else if (w.size() > 1 && w[0] == '-') {
        words_.fault("unknown option " + w);
      } else {
        files.push_back(w);
      }
    }
    if (words_.failed()) return false;
    if (scalings > 1) return words_.fault("--scale, --target-sa and --target-pga: one of them at most");
    if (files.empty()) return words_.fault("no record file");
    if (files.size() > 2) return words_.fault("wrong number of arguments");
    args.record = files[0];
    if (files.size() == 2) args.event = files[1];
    if (!args.event.empty() && args.templateFile.empty())
      return words_.fault(
          "an EVENT document needs --template, the building's own EVENT document, whose supports, loads "
          "and damping it keeps");
    if (args.event.empty() && !args.templateFile.empty())
      return words_.fault("--template needs the EVENT document to write");
    if (layoutOfName(args.record) == RecordLayout::Peer && (args.dt > 0.0 || args.unit))
      return words_.fault(std::string(args.dt > 0.0 ? "--dt" : "--units") +
                          ": a PEER .AT2 record gives its time step and is in g");
    return distinctFiles(args);
  }

 private:
  /// No output may replace an input or another output, by any name.
  bool distinctFiles(const Arguments& args) {
    const std::vector<std::pair<std::string, const char*>> outputs = {
        {args.event, "the EVENT document"}, {args.spectrumFile, "the spectrum"}, {args.pictureFile, "the picture"}};
    const std::vector<std::pair<std::string, const char*>> inputs = {{args.record, "the record"},
                                                                     {args.templateFile, "the template"}};
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      if (outputs[o].first.empty()) continue;
      for (const auto& input : inputs)
        if (!input.first.empty() && samefile::replaces(outputs[o].first, input.first))
          return words_.fault(std::string(outputs[o].second) + " would replace " + input.second + ": " +
                              outputs[o].first);
      for (std::size_t p = o + 1; p < outputs.size(); ++p)
        if (!outputs[p].first.empty() && samefile::replaces(outputs[p].first, outputs[o].first))
          return words_.fault(std::string(outputs[o].second) + " and " + outputs[p].second + " must be two files");
    }
    return true;
  }

  CommandWords words_;
};

/// The record file's name without its folder and its ending.
std::string baseName(const std::string& file) {
  std::string name = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? file : name;
}

/// The spectrum's periods: the range asked for and the periods marked or
/// scaled to, in order, each once.
std::vector<double> spectrumPeriods(const Arguments& args) {
  std::vector<double> periods = logPeriods(args.periodLo, args.periodHi, args.periodCount);
  periods.insert(periods.end(), args.marks.begin(), args.marks.end());
  if (args.scale.kind == ScaleKind::TargetSa) periods.push_back(args.scale.period);
  std::sort(periods.begin(), periods.end());
  periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
  return periods;
}

int run(const Arguments& args) {
  Diagnostics diag;
  RecordSource source;
  source.file = args.record;
  source.layout = args.dt > 0.0 ? RecordLayout::OneColumn : layoutOfName(args.record);
  source.unit = args.unit;
  source.dt = args.dt;
  Record record;
  readRecord(source, record, diag);
  jsonread::JsonPtr doc;
  if (!args.templateFile.empty()) {
    jsonread::LoadError err;
    doc = jsonread::loadFile(args.templateFile, &err);
    if (!doc) diag.error(args.templateFile, "", "cannot read the JSON document: " + err.reason());
  }
  diag.print();
  if (diag.failed()) return diag.exitStatus();

  std::vector<double> g = record.inG();
  Scaling scaling;
  std::string err;
  if (!scaleRecord(args.scale, g, record.dt, args.damping, scaling, &err)) {
    diag.error(args.record + ": " + err);
    diag.print();
    return diag.exitStatus();
  }
  for (double& v : g) v *= scaling.scale;

  std::vector<std::pair<std::string, std::string>> outputs;
  if (doc) {
    RecordSeries series;
    series.name = args.name.empty() ? baseName(args.record) : args.name;
    series.file = args.record;
    series.scale = scaling.scale;
    series.dt = record.dt;
    series.factor = record.unit.inPerS2 * scaling.scale;
    series.data = record.values;
    if (replaceRecordSeries(doc.get(), args.templateFile, series, diag))
      outputs.emplace_back(args.event, documentText(doc.get()));
  }
  const double peak = record.peakG() * scaling.scale;
  std::vector<SaPoint> marks = saAtPeriods(g, record.dt, args.marks, args.damping);
  if (!args.spectrumFile.empty() || !args.pictureFile.empty()) {
    const std::vector<SaPoint> points = saAtPeriods(g, record.dt, spectrumPeriods(args), args.damping);
    if (!args.spectrumFile.empty()) outputs.emplace_back(args.spectrumFile, saTable(points));
    if (!args.pictureFile.empty()) {
      SaPictureLabels labels{args.name.empty() ? baseName(args.record) : args.name, args.damping, scaling.scale, peak};
      outputs.emplace_back(args.pictureFile, saPicture(points, marks, labels));
    }
  }
  if (diag.failed() || !writeOutputSet(outputs, diag)) {
    diag.print();
    return diag.exitStatus();
  }
  std::printf("record %s: %zu values at dT %s s (%s s), peak %s g\n", args.record.c_str(), record.values.size(),
              numberText(record.dt).c_str(), numberText(record.duration()).c_str(), numberText(record.peakG()).c_str());
  if (args.scale.kind != ScaleKind::None)
    std::printf("scale %s: %s\n", numberText(scaling.scale).c_str(), scaling.how.c_str());
  for (const SaPoint& m : marks)
    std::printf("Sa(%s s) = %s g at %s damping\n", numberText(m.period).c_str(), numberText(m.sa).c_str(),
                dampingText(args.damping).c_str());
  const char* const written[] = {"EVENT document", "spectrum", "picture of the spectrum"};
  for (const auto& output : outputs) {
    const char* what = output.first == args.event          ? written[0]
                       : output.first == args.spectrumFile ? written[1]
                                                           : written[2];
    std::printf("%s written to %s\n", what, output.first.c_str());
  }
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
    std::printf("wallrecord %s\n", WALL_VERSION);
    return kExitSuccess;
  }
  Diagnostics diag;
  Arguments args;
  if (!CommandLine(words, diag).read(args)) {
    diag.print();
    return diag.exitStatus();
  }
  return run(args);
}
