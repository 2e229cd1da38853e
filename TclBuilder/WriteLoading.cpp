// The loading block of an event: its time series and load patterns, the
// self-weight pattern, and the node lists and recorder lines of its EDP
// responses.

#include <cstring>
#include <sstream>
#include <string>

#include "ScriptWriters.h"
#include "TclNumber.h"

using tclnum::Exact;
using tclnum::Num;

namespace scriptwriter {

namespace {

// The tag of the self-weight pattern.
constexpr int selfWeightPattern = 100;

void writeTimeSeries(std::ostream& out, const TimeSeries& series) {
  if (series.kind == TimeSeries::Kind::path) {
    out << "timeSeries Path " << series.tag << " -dt " << Num{series.dt} << " -values { ";
    for (double v : series.values) out << Num{v} << " ";
    // -useLast: at the time of its last point a path would otherwise
    // already give 0, and the loading ends on that point.
    out << " } -useLast\n"
        << "set nPts " << series.values.size() << " \n";
  } else {
    out << (series.kind == TimeSeries::Kind::constant ? "timeSeries Constant " : "timeSeries Linear ") << series.tag
        << " -factor " << Num{series.factor} << "\n";
  }
}

void writeLoadLine(std::ostream& out, const LoadLine& line) {
  if (line.kind == LoadKind::displacement)
    out << "  sp " << line.node << " " << line.dof << " " << Num{line.value} << "\n";
  else if (line.dof == "1")
    out << "  load " << line.node << " " << Num{line.value} << " 0.0\n";
  else if (line.dof == "2")
    out << "  load " << line.node << " 0.0 " << Num{line.value} << "\n";
  else
    out << "  load " << line.node << " 0.0 0.0 " << Num{line.value} << "\n";
}

// One "pattern Plain" block: the comment line with the entry's name, then
// the load lines of its positions.
void writePattern(std::ostream& out, const Pattern& pattern) {
  if (pattern.shape == Pattern::Shape::nothing) return;
  out << "\n # " << scriptnames::commentLine(pattern.name) << " \n";
  if (pattern.shape == Pattern::Shape::comment) return;
  out << "pattern Plain " << pattern.tag << " " << pattern.series << " {\n";
  for (const LoadLine& line : pattern.lines) writeLoadLine(out, line);
  out << "}\n";
}

}  // namespace

void writeEventLoading(std::ostream& out, const Event& loading) {
  for (const TimeSeries& series : loading.series) writeTimeSeries(out, series);
  for (const Pattern& pattern : loading.patterns) writePattern(out, pattern);
}

void writeSelfWeight(std::ostream& out, const ContinuumScript& script) {
  const std::vector<ModelNode>& nodes = script.model.nodes();
  const std::vector<double>& shares = script.selfWeightShares;
  out << "set numNodes " << nodes.size() << " \n"
      << "set rho " << Num{selfWeightDensity} << " \n"
      << "set g -1.0 \n"
      << "set volumeOfWall " << Num{script.wallVolume} << "\n";
  if (!shares.empty())
    out << "# Each node carries a quarter of the weight of every element at it\n"
           "# (its area times the thickness of its layers), as a share of the whole.\n";
  out << "pattern Plain " << selfWeightPattern << " \"Constant\" { \n";
  {
    // A line for every node, made in memory.
    tclnum::Lines lines(out);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (shares.empty())
        lines << "load " << nodes[k].tag << " 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n";
      else if (shares[k] > 0.0)
        lines << "load " << nodes[k].tag << " 0.0 [expr ($volumeOfWall*$rho*$g)*" << Exact{shares[k]}
              << "];#SELF-WEIGHT\n";
    }
  }
  out << "} \n";
}

std::string recorderLines(const Event& loading, bool nameFiles) {
  std::string recorderText;
  // The concrete material block names the files; a model without one would
  // stop at its first recorder.
  if (nameFiles && !loading.recorders.empty())
    recorderText.append("set outPutFileName ").append(scriptnames::recorderFile).append(" \n");
  for (const NodeList& list : loading.nodeLists) {
    recorderText.append("set EDPNodes {}\n");
    for (int node : list.nodes) recorderText.append("lappend EDPNodes ").append(std::to_string(node)).append("\n");
    if (list.recorder < 0) continue;
    const Recorder& recorder = loading.recorders[static_cast<std::size_t>(list.recorder)];
    // $outPutFileName holds the base name; the file's suffix follows it.
    const std::string suffix = recorder.file.substr(std::strlen(scriptnames::recorderFile));
    std::string options;
    if (recorder.groundSeries) options.append(" -timeSeries ").append(std::to_string(recorder.groundSeries));
    if (recorder.stepRows && loading.timeHistory()) {
      // A record step's dt, every digit (the steps end at its multiples).
      std::ostringstream dt;
      dt << tclnum::Exact{recorder.rowInterval};
      options.append(" -dT ").append(dt.str());
    } else if (recorder.stepRows) {
      options.append(" -dT ");
      tclnum::append(options, recorder.rowInterval);
    }
    const std::string nodes = " -node $EDPNodes -dof " + std::to_string(recorder.dof) + " ";
    recorderText.append("eval \"recorder Node -file $outPutFileName").append(suffix).append(options);
    recorderText.append(nodes).append(recorder.quantity).append("\"\n");
    // The damping forces at the same nodes, in a file of their own.
    if (!recorder.dampingFile.empty())
      recorderText.append("eval \"recorder Node -file $outPutFileName")
          .append(suffix)
          .append(".damping")
          .append(options)
          .append(nodes)
          .append("rayleighForces\"\n");
  }
  return recorderText;
}

}  // namespace scriptwriter
