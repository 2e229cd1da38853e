// The analysis of the continuum script: one pass per analysed event with
// its loading, floor ties, gravity step, recorders and step-by-step static
// loading (or its time history, WriteTimeHistory.cpp); the self-weight once
// per model; what one event leaves removed before the next.

#include <cstdlib>
#include <string>

#include "ScriptWriters.h"
#include "TclNumber.h"

using tclnum::Num;

namespace scriptwriter {

namespace {
// The ladder of a loading step whose first try fails, rung by rung: the
// number of sub-steps that take the model from where the last try left it
// to the step's end time, and the algorithm (with its name in the step
// log). Every rung has the strict test: the displacement increment of the
// first try and an unbalance within the balance limit, so that no rung
// accepts a state out of balance. Only when every rung fails is the loose
// test tried, as the last resort.
struct Rung {
  int substeps;
  const char* algorithm;
  const char* logName;
};
constexpr Rung loadingLadder[] = {{4, "Newton", "Newton"},
                                  {16, "KrylovNewton", "KrylovNewton"},
                                  {64, "KrylovNewton", "KrylovNewton"},
                                  {256, "KrylovNewton", "KrylovNewton"},
                                  {64, "Newton -initial", "Newton-initial"}};
constexpr int ladderIterations = 200;
// The balance limit, as a share of the magnitude of the applied load
// (gravity and self-weight): a step whose free degrees of freedom carry a
// larger resultant unbalance is logged as loose, whatever test it passed.
constexpr double balanceShare = 1.0e-3;

// The equalDOF lines of an event's ties, before its gravity step.
void writeFloorTies(std::ostream& out, const Event& loading) {
  const std::vector<FloorTie>& ties = loading.ties;
  if (ties.empty()) return;
  out << "# The floors tie the walls that share no node: at each floor one node\n"
         "# of every wall apart moves as the first wall's in dof 1.\n";
  for (const FloorTie& tie : ties) out << "equalDOF " << tie.master << " " << tie.slave << " 1\n";
}

void writeGravity(std::ostream& out) {
  // The gravity step runs from time -1 to 0, where every series stands at
  // its start: a path does not move the wall before its loading begins.
  out << "setTime -1.0\n"
         "constraints Plain\n"
         "system UmfPack\n"
         "test NormDispIncr 1.0e-3 30\n"
         "algorithm ModifiedNewton\n"
         "numberer RCM\n"
         "integrator LoadControl 1\n"
         "analysis Static\n"
         "set how [gravityStep]\n"
         "if {[lindex $how 0] eq \"failed\"} {\n"
         "set ok -1\n"
         "puts $stepLog \"gravity 0 $how -\"\n"
         "puts \"gravity analysis failed to converge at step 1 of 1\"\n"
         "set analysisFailed 1\n"
         "} else {\n"
         "set ok 0\n"
         "set free1 [freeNodes $constrained 1]\n"
         "set free2 [freeNodes $constrained 2]\n"
         "set limit [balanceLimit]\n"
         "puts $stepLog \"# balance limit [format %.3g $limit]\"\n"
         "puts $stepLog \"gravity 0 [checkBalance $how $free1 $free2 $limit]\"\n"
         "puts \"gravity is done.\"\n"
         "}\n\n";
}

void writeLoadingStart(std::ostream& out, double dt) {
  // The gravity stage left a static analysis with the Plain handler behind;
  // a new handler and analysis take effect only once it is wiped. Plain
  // would turn every prescribed displacement of the loading into zero.
  // Step i lands at time i*dt, on point i of the path: points 1 to nPts-1.
  out << "if {$ok == 0} {\n"
         "wipeAnalysis\n"
         "setTime 0.0\n"
         "set tNow 0.0\n"
         "system UmfPack \n"
         "constraints Penalty 1.0e10 1.0e10 \n"
         "test NormDispIncr 1.0e-4 50 0 \n"
         "algorithm Newton \n"
         "numberer RCM \n"
      << "integrator LoadControl " << Num{dt} << " \n"
      << "analysis Static \n"
         "if {1 < $nPts} {set ok [takeStep 1 "
      << Num{dt}
      << " $limit]}\n"
         "}\n";
}

void writeLoadingLoop(std::ostream& out, double dt) {
  out << "if {$ok == 0 && 1 < $nPts} {\n"
         "record\n"
         "for {set i 2} {$i < $nPts} {incr i 1} { \n"
         "set ok [takeStep $i "
      << Num{dt}
      << " $limit]\n"
         "if {$ok != 0} {break}\n"
         "} \n"
         "}\n";
}

}  // namespace

void writeLadderRungs(std::ostream& out) {
  for (std::size_t k = 0; k < std::size(loadingLadder); ++k)
    out << (k ? " " : "") << loadingLadder[k].substeps << " {" << loadingLadder[k].algorithm << "} "
        << loadingLadder[k].logName;
}

int ladderIterationCount() { return ladderIterations; }

void writeStepProcs(std::ostream& out) {
  // The answer of gravityStep and loadingStep is one record of the step
  // log: how the step converged, its sub-steps and the algorithm that ended it.
  out << "# Gravity: the first try; when it fails, the strict test with more\n"
         "# iterations and other algorithms (its loads are constant, so smaller\n"
         "# steps would not ramp them).\n"
         "proc gravityStep {} {\n"
         "if {[analyze 1] == 0} {return \"first 1 ModifiedNewton\"}\n"
         "foreach algo {Newton KrylovNewton NewtonLineSearch} {\n"
         "test NormDispIncr 1.0e-4 "
      << ladderIterations
      << " 0\n"
         "algorithm $algo\n"
         "if {[analyze 1] == 0} {return \"ladder 1 $algo\"}\n"
         "}\n"
         "return \"failed 0 none\"\n"
         "}\n"
         "# The nodes whose dof is not held by an sp line of the event.\n"
         "proc freeNodes {constrained dof} {\n"
         "foreach {node d} $constrained {if {$d == $dof} {set held($node) 1}}\n"
         "set free {}\n"
         "foreach node [getNodeTags] {if {![info exists held($node)]} {lappend free $node}}\n"
         "return $free\n"
         "}\n"
         "# The balance limit: a share of the applied load, which the reactions\n"
         "# of all nodes add up to.\n"
         "proc balanceLimit {} {\n"
         "reactions\n"
         "set fx 0.0\n"
         "set fy 0.0\n"
         "foreach node [getNodeTags] {\n"
         "set fx [expr {$fx + [nodeReaction $node 1]}]\n"
         "set fy [expr {$fy + [nodeReaction $node 2]}]\n"
         "}\n"
         "return [expr {max("
      << Num{balanceShare}
      << " * hypot($fx, $fy), 1.0e-6)}]\n"
         "}\n"
         "# The resultant unbalance of the free dofs: what the supports and the\n"
         "# imposed displacements do not carry of the applied load.\n"
         "proc unbalance {free1 free2} {\n"
         "reactions\n"
         "set fx 0.0\n"
         "foreach node $free1 {set fx [expr {$fx + [nodeReaction $node 1]}]}\n"
         "set fy 0.0\n"
         "foreach node $free2 {set fy [expr {$fy + [nodeReaction $node 2]}]}\n"
         "return [expr {hypot($fx, $fy)}]\n"
         "}\n"
         "# A converged step out of balance is logged as loose.\n"
         "proc checkBalance {how free1 free2 limit} {\n"
         "set u [unbalance $free1 $free2]\n"
         "if {$u > $limit} {set how [lreplace $how 0 0 loose]}\n"
         "return \"$how [format %.3g $u]\"\n"
         "}\n"
         "# Loading step i of the path, logged; 0 when it converged.\n"
         "proc takeStep {i dt limit} {\n"
         "global stepLog free1 free2 done analysisFailed nPts\n"
         "set tEnd [expr {$i * $dt}]\n"
         "set how [loadingStep $tEnd $dt $limit]\n"
         "if {[lindex $how 0] eq \"failed\"} {\n"
         "puts $stepLog \"$i [format %.10g $tEnd] $how -\"\n"
         "puts \"analysis failed to converge at step $i of [expr {$nPts - 1}]\"\n"
         "set analysisFailed 1\n"
         "return -1\n"
         "}\n"
         "puts $stepLog \"$i [format %.10g $tEnd] [checkBalance $how $free1 $free2 $limit]\"\n"
         "incr done\n"
         "return 0\n"
         "}\n"
         "# One loading step to time tEnd: the first try; when it fails, the rungs\n"
         "# of sub-steps from where the last try left the model to tEnd, each with\n"
         "# the strict test; the loose test last. The first try's settings are\n"
         "# restored for the next step. Each sub-step is its share of what is\n"
         "# left, so that the last ends at tEnd. tNow is the time of the last\n"
         "# converged step, kept here as OpenSees adds it up (getTime gives six\n"
         "# decimals only): a recorder writes a row when the time reaches its\n"
         "# last row's time plus its interval, so a step that ends short of its\n"
         "# time loses its row.\n"
         "proc loadingStep {tEnd dt limit} {\n"
         "global tNow\n"
         "if {[analyze 1] == 0} {\n"
         "set tNow [expr {$tNow + $dt}]\n"
         "return \"first 1 Newton\"\n"
         "}\n"
         "set how \"failed 0 none\"\n"
         "foreach {n algo name} {";
  writeLadderRungs(out);
  out << "} {\n"
         "test NormDispAndUnbalance 1.0e-4 $limit "
      << ladderIterations
      << " 0\n"
         "algorithm {*}$algo\n"
         "set k 0\n"
         "while {$k < $n} {\n"
         "set step [expr {($tEnd - $tNow) / ($n - $k)}]\n"
         "integrator LoadControl $step\n"
         "if {[analyze 1] != 0} break\n"
         "set tNow [expr {$tNow + $step}]\n"
         "incr k\n"
         "}\n"
         "if {$k == $n} {set how \"ladder $n $name\"; break}\n"
         "}\n"
         "if {$how eq \"failed 0 none\"} {\n"
         "test NormDispIncr 1.0e-3 1000 0\n"
         "algorithm Newton -initial\n"
         "set step [expr {$tEnd - $tNow}]\n"
         "integrator LoadControl $step\n"
         "if {[analyze 1] == 0} {\n"
         "set tNow [expr {$tNow + $step}]\n"
         "set how \"loose 1 Newton-initial\"\n"
         "}\n"
         "}\n"
         "test NormDispIncr 1.0e-4 50 0\n"
         "algorithm Newton\n"
         "integrator LoadControl $dt\n"
         "return $how\n"
         "}\n";
}

void writeAnalysis(std::ostream& out, const ContinuumScript& script, const std::string& recorderText,
                   const Event& loading) {
  writeFloorTies(out, loading);
  out << "set stepLog [open " << scriptnames::stepLog(loading.index)
      << " w]\n"
         "fconfigure $stepLog -buffering line\n"
         "puts $stepLog \"# step time how substeps algorithm unbalance\"\n"
         "set done 0\n"
         "set constrained {";
  // Node and dof of every sp line, in script order.
  const char* gap = "";
  for (const Pattern& pattern : loading.patterns) {
    for (const LoadLine& line : pattern.lines) {
      if (line.kind != LoadKind::displacement) continue;
      out << gap << line.node << " " << std::atoi(line.dof.c_str());
      gap = " ";
    }
  }
  // A node tied to a held node is held with it: the force of its tie is
  // no unbalance.
  for (int slave : loading.heldSlaves) {
    out << gap << slave << " 1";
    gap = " ";
  }
  out << "}\n";
  if (loading.timeHistory()) out << "set nSteps " << loading.steps() << "\n";
  writeGravity(out);
  // Recorders are created even after a failed gravity step, so that no file
  // of an earlier run is left to be read as this run's. With a loading they
  // follow its first step: a recorder writes a row at the first commit it
  // sees, which would be a sub-step of step 1 when that step needs the
  // ladder; "record" writes step 1's row instead, and from there the
  // interval dt lets only the step ends through.
  if (loading.timeHistory()) {
    writeTransientStart(out, script, loading);
    out << recorderText;
    writeTransientLoop(out, loading);
    out << "if {$ok == 0} {\n"
           "puts \"time history is done.\"\n"
           "}\n\n";
  } else {
    if (loading.hasPath) writeLoadingStart(out, loading.pathDt);
    out << recorderText;
    if (loading.hasPath) writeLoadingLoop(out, loading.pathDt);
    out << "if {$ok == 0} {\n"
           "puts \"cyclic is done.\"\n"
           "}\n\n";
  }
  out << "remove recorders \n"
         "puts $stepLog \"end $done "
      << loading.steps()
      << "\"\n"
         "close $stepLog\n";
}

void writeEvents(std::ostream& out, const ContinuumScript& script) {
  // The concrete material block names the recorder files; else the first
  // event with a recorder does.
  bool filesNamed = script.materialsNameRecorderFiles();
  bool dynamicProcsWritten = false;
  const Event* previous = nullptr;  // the last analysed event written
  for (const Event& loading : script.events) {
    if (loading.analysed && previous) {
      // The next event starts from the unloaded model: the earlier event's
      // patterns go, the domain returns to its initial state. The model and
      // the self-weight pattern stay.
      for (const Pattern& pattern : previous->patterns)
        if (pattern.shape == Pattern::Shape::block) out << "remove loadPattern " << pattern.tag << "\n";
      // A time-history event leaves its ground motions and its damping;
      // its masses stay, which no static analysis uses and every
      // time-history event sets anew for every node. Floor ties go with
      // their event.
      for (const GroundMotion& motion : previous->groundMotions)
        out << "remove loadPattern " << motion.patternTag << "\n";
      if (previous->timeHistory()) out << "rayleigh 0.0 0.0 0.0 0.0\n";
      for (const FloorTie& tie : previous->ties) out << "remove mp " << tie.slave << "\n";
      out << "wipeAnalysis\n"
             "reset\n";
    }
    if (loading.analysed) writeEventLoading(out, loading);
    if (loading.index == 0) writeSelfWeight(out, script);  // after the first event's patterns, once
    if (!loading.analysed) continue;
    if (!previous) {
      out << "set analysisFailed 0\n";
      writeStepProcs(out);
    }
    if (loading.timeHistory() && !dynamicProcsWritten) {
      writeDynamicProcs(out);
      dynamicProcsWritten = true;
    }
    const std::string recorderText = recorderLines(loading, !filesNamed);
    if (!loading.recorders.empty()) filesNamed = true;
    writeAnalysis(out, script, recorderText, loading);
    previous = &loading;
  }
  if (previous)
    out << "wipe  \n"
           "if {$analysisFailed} {exit 1}\n";
}

}  // namespace scriptwriter
