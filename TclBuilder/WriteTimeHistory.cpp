// The time-history block of an event, after its gravity stage: lumped
// masses, the ground-motion series and their UniformExcitation patterns, an
// eigen analysis with Rayleigh damping fitted at two of its modes, and a
// transient loop of one step per record step with the sub-stepping ladder
// of the static loop.

#include <sstream>
#include <string>

#include "DynamicProcs.inc"
#include "ScriptWriters.h"
#include "TclNumber.h"

using tclnum::Exact;
using tclnum::Num;

namespace scriptwriter {

namespace {
// The displacement-increment tolerance of a transient step (in): the
// increments of a record step are far smaller than a static step's.
constexpr double dynamicDispTolerance = 1.0e-6;

// A document's text as a comment inside a braced body: one line, and no
// brace, which Tcl would count in finding the body's end.
std::string bodyComment(const std::string& text) {
  std::string line = scriptnames::commentLine(text);
  for (char& c : line)
    if (c == '{' || c == '}') c = ' ';
  return line;
}
}  // namespace

void writeDynamicProcs(std::ostream& out) {
  std::ostringstream rungs;
  writeLadderRungs(rungs);
  out << procText(kDynamicProcs,
                  {{"@RUNGS@", rungs.str()}, {"@DYNAMIC_TOLERANCE@", tclnum::text(dynamicDispTolerance)}});
}

void writeTransientStart(std::ostream& out, const ContinuumScript& script, const Event& loading) {
  const std::vector<ModelNode>& nodes = script.model.nodes();
  const std::vector<double>& masses = loading.masses;
  // The gravity loads stay as they are; the time starts again at 0, where
  // the records start.
  out << "if {$ok == 0} {\n"
         "loadConst -time 0.0\n"
         "set tNow 0.0\n"
         "wipeAnalysis\n"
         "# Lumped masses (kip s^2/in), every node's in dofs 1 and 2: its share of\n"
         "# the self-weight and the downward constant force loads at it, over\n"
         "# g = "
      << Num{gravityAcceleration} << " in/s^2.\n";
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    out << "mass " << nodes[k].tag;
    for (int dof = 1; dof <= nodes[k].ndf; ++dof) {
      if (dof <= 2)
        out << " " << Exact{masses[k]};
      else
        out << " 0.0";
    }
    out << "\n";
  }
  // Each record is written once, as a Tcl list the series reads; a 0 after
  // its last value makes the series give that value at its own time (a
  // path gives 0 at the time of its last point) and 0 after the record.
  for (const GroundMotion& motion : loading.groundMotions) {
    out << "# ground motion: " << bodyComment(motion.series) << ", dof " << motion.dof << ", " << motion.data.size()
        << " values at dt " << Exact{motion.dt} << ", factor " << Exact{motion.factor} << "\n"
        << "set record" << motion.seriesTag << " {";
    const char* gap = "";
    for (double v : motion.data) {
      out << gap << Exact{v};
      gap = " ";
    }
    out << "}\n"
        << "timeSeries Path " << motion.seriesTag << " -dt " << Exact{motion.dt} << " -values [concat $record"
        << motion.seriesTag << " 0.0] -factor " << Exact{motion.factor} << "\n"
        << "pattern UniformExcitation " << motion.patternTag << " " << motion.dof << " -accel " << motion.seriesTag
        << "\n";
  }
  // Newmark's average acceleration: unconditionally stable, no numerical
  // damping; the Transformation handler keeps every sp line of the event
  // (the Plain one would drop a non-zero one).
  out << "constraints Transformation\n"
         "numberer RCM\n"
         "system UmfPack\n"
         "test NormDispAndUnbalance "
      << Num{dynamicDispTolerance}
      << " $limit 50 0\n"
         "algorithm Newton\n"
         "integrator Newmark 0.5 0.25\n"
         "analysis Transient\n"
         "set ok [modesAndDamping "
      << eigenModes << " " << dampingModes[0] << " " << dampingModes[1] << " " << Exact{loading.dampingRatio} << " "
      << scriptnames::periods(loading.index)
      << "]\n"
         "if {$ok == 0 && 0 < $nSteps} {set ok [takeRecordStep 1 "
      << Exact{loading.recordDt()}
      << " $limit]}\n"
         "}\n";
}

void writeTransientLoop(std::ostream& out, const Event& loading) {
  out << "if {$ok == 0 && 0 < $nSteps} {\n"
         "record\n"
         "for {set i 2} {$i <= $nSteps} {incr i 1} {\n"
         "set ok [takeRecordStep $i "
      << Exact{loading.recordDt()}
      << " $limit]\n"
         "if {$ok != 0} {break}\n"
         "}\n"
         "}\n";
}

}  // namespace scriptwriter
