// The time-history block of an event, after its gravity stage: lumped
// masses, the ground-motion series and their UniformExcitation patterns, an
// eigen analysis with Rayleigh damping fitted at two of its modes, and a
// transient loop of one step per record step with the sub-stepping ladder
// of the static loop.

#include <string>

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
  out << "# The periods of the first n modes into file, then Rayleigh damping of\n"
         "# ratio at modes i and j, proportional to the mass and to the initial\n"
         "# stiffness; 0, or -1 when eigen failed.\n"
         "proc modesAndDamping {n i j ratio file} {\n"
         "global analysisFailed stepLog\n"
         "set why \"\"\n"
         // OpenSees' eigen can fail with a warning and an empty list, no error.
         "if {[catch {eigen $n} lambdas]} {\n"
         "set why \"$lambdas\"\n"
         "} elseif {[llength $lambdas] < $n} {\n"
         "set why \"[llength $lambdas] of $n eigenvalues\"\n"
         "} else {\n"
         "foreach lambda $lambdas {if {!($lambda > 0.0)} {set why \"eigenvalue $lambda\"}}\n"
         "}\n"
         "if {$why ne \"\"} {\n"
         "puts \"eigen analysis failed: $why\"\n"
         "puts $stepLog \"# eigen analysis failed\"\n"
         "set analysisFailed 1\n"
         "return -1\n"
         "}\n"
         "set periods [open $file w]\n"
         "set mode 0\n"
         "foreach lambda $lambdas {\n"
         "incr mode\n"
         "set T [expr {2.0 * acos(-1.0) / sqrt($lambda)}]\n"
         "puts \"period of mode $mode: [format %.4g $T] s\"\n"
         "puts $periods \"$mode [format %.10g $T]\"\n"
         "}\n"
         "close $periods\n"
         "set wi [expr {sqrt([lindex $lambdas [expr {$i - 1}]])}]\n"
         "set wj [expr {sqrt([lindex $lambdas [expr {$j - 1}]])}]\n"
         // Initial rather than committed stiffness: a damping matrix that
         // changes at every commit gives damping forces of the step that the
         // state it leaves does not have; with cracking walls, measured, the
         // recorded rows of a five-story building were out of dynamic balance
         // by half the peak base shear, where initial-stiffness damping keeps
         // them within 0.4 %.
         "rayleigh [expr {2.0 * $ratio * $wi * $wj / ($wi + $wj)}] 0.0 [expr {2.0 * $ratio / ($wi + $wj)}] 0.0\n"
         "return 0\n"
         "}\n"
         "# The norm of the dynamic residual (applied loads less resisting,\n"
         "# damping and inertia forces, the ground's included, over the free\n"
         "# dofs) after the last analyze, as its test measured it: with the\n"
         "# damping of that step, before the commit updates the stiffness.\n"
         "proc lastUnbalance {} {\n"
         "set norms [testNorms]\n"
         "return [lindex $norms [expr {[llength $norms] / 2 + [testIter] - 1}]]\n"
         "}\n"
         "# One transient step of h from tNow; tNow moves on when it converged.\n"
         "proc timeStep {h} {\n"
         "global tNow\n"
         "set ok [analyze 1 $h]\n"
         "if {$ok == 0} {set tNow [expr {$tNow + $h}]}\n"
         "return $ok\n"
         "}\n"
         "# Record step i, logged; 0 when it converged.\n"
         "proc takeRecordStep {i dt limit} {\n"
         "global stepLog done analysisFailed nSteps\n"
         "set tEnd [expr {$i * $dt}]\n"
         "lassign [recordStep $tEnd $limit] how substeps algo u\n"
         "if {$how eq \"failed\"} {\n"
         "puts $stepLog \"$i [format %.10g $tEnd] failed 0 none -\"\n"
         "puts \"analysis failed to converge at step $i of $nSteps\"\n"
         "set analysisFailed 1\n"
         "return -1\n"
         "}\n"
         "if {$u > $limit} {set how loose}\n"
         "puts $stepLog \"$i [format %.10g $tEnd] $how $substeps $algo [format %.3g $u]\"\n"
         "incr done\n"
         "return 0\n"
         "}\n"
         "# One record step to time tEnd: one transient step; when it fails, the\n"
         "# rungs of sub-steps from where the last try left the model, each\n"
         "# sub-step landing on its share of what is left, so that the last ends\n"
         "# at tEnd; the loose test last (its unbalance tolerance is no bound).\n"
         "# Gives how, sub-steps, algorithm and the unbalance at tEnd; the first\n"
         "# try's settings are restored. tNow is the time of the last converged\n"
         "# step, kept as OpenSees adds it up (getTime gives six decimals only).\n"
         "proc recordStep {tEnd limit} {\n"
         "global tNow\n"
         "if {[timeStep [expr {$tEnd - $tNow}]] == 0} {return \"first 1 Newton [lastUnbalance]\"}\n"
         "set how \"failed 0 none -\"\n"
         "foreach {n algo name} {";
  writeLadderRungs(out);
  out << "} {\n"
         "test NormDispAndUnbalance "
      << Num{dynamicDispTolerance} << " $limit " << ladderIterationCount()
      << " 0\n"
         "algorithm {*}$algo\n"
         "set k 0\n"
         "while {$k < $n && [timeStep [expr {($tEnd - $tNow) / ($n - $k)}]] == 0} {incr k}\n"
         "if {$k == $n} {set how \"ladder $n $name [lastUnbalance]\"; break}\n"
         "}\n"
         "if {[lindex $how 0] eq \"failed\"} {\n"
         "test NormDispAndUnbalance 1.0e-3 1.0e30 1000 0\n"
         "algorithm Newton -initial\n"
         "if {[timeStep [expr {$tEnd - $tNow}]] == 0} {set how \"loose 1 Newton-initial [lastUnbalance]\"}\n"
         "}\n"
         "test NormDispAndUnbalance "
      << Num{dynamicDispTolerance}
      << " $limit 50 0\n"
         "algorithm Newton\n"
         "return $how\n"
         "}\n";
}

void writeTransientStart(std::ostream& out, const ContinuumScript& script, const Event& loading) {
  const std::vector<ModelNode>& nodes = script.model.nodes;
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
