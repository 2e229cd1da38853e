// Everything of the continuum script after the model: one pass per accepted
// event with its loading, the gravity analysis, its recorders and the
// step-by-step static loading; the self-weight once per model.

#include <cstring>
#include <string>

#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonread::element;
using jsonread::member;
using jsonread::size;
using tclnum::Num;

namespace {
// Self-weight of the wall: density (150 lb/ft3 in kip/in3) and the tag of its pattern.
constexpr double density = 8.60913559e-05;
constexpr int selfWeightPattern = 100;
}  // namespace

bool OpenSeesTclBuilder::isAnalysed(const char* type) {
  return type && (std::strcmp(type, "Seismic") == 0 || std::strcmp(type, "Cyclic") == 0);
}

void OpenSeesTclBuilder::processEvents(std::ostream& out) {
  const json_t* events = member(docs_.event.root.get(), "Events");
  int patternTag = 1;
  int seriesTag = 1;
  recorderLines = 0;
  analysedEvents.clear();
  for (std::size_t i = 0; i < size(events); ++i) {
    const json_t* event = element(events, i);
    eventPath = jsonpath::indexed("Events", i);
    const bool accepted = isAnalysed(jsonread::readString(member(event, "type")));
    if (accepted && !analysedEvents.empty()) {
      // The next event starts from the unloaded model: the earlier event's
      // patterns go, the domain returns to its initial state. The model and
      // the self-weight pattern stay.
      for (int tag : eventLoading.patterns) out << "remove loadPattern " << tag << "\n";
      out << "wipeAnalysis\n"
             "reset\n";
    }
    processEvent(out, event, patternTag, seriesTag);
    // Every event's recorders are checked; only an analysed event's reach the script.
    std::string recorderText;
    EventRecorders pass;
    const int recordersBefore = recorderLines;
    collectRecorders(event, recorderText, pass.recorders);
    if (!accepted) recorderLines = recordersBefore;  // its files are never opened
    if (i == 0) writeSelfWeight(out);                // after the first event's patterns, once
    if (!accepted) continue;
    if (analysedEvents.empty()) out << "set analysisFailed 0\n";
    writeAnalysis(out, recorderText);
    const char* name = jsonread::readString(member(event, "name"));
    pass.name = name ? name : "";
    pass.index = i;
    pass.steps = eventLoading.hasPath && eventLoading.pathPoints > 1 ? eventLoading.pathPoints - 1 : 0;
    analysedEvents.push_back(std::move(pass));
  }
  if (!analysedEvents.empty())
    out << "wipe  \n"
           "if {$analysisFailed} {exit 1}\n";
  eventPath = "Events[0]";
}

void OpenSeesTclBuilder::writeSelfWeight(std::ostream& out) {
  const std::vector<NodeXY>& nodes = nodeTable;
  out << "set numNodes " << nodes.size() << " \n"
      << "set rho " << Num{density} << " \n"
      << "set g -1.0 \n"
      << "set volumeOfWall " << Num{wallVolume} << "\n"
      << "pattern Plain " << selfWeightPattern << " \"Constant\" { \n";
  for (const NodeXY& node : nodes)
    out << "load " << node.tag << " 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT\n";
  out << "} \n";
}

void OpenSeesTclBuilder::writeAnalysis(std::ostream& out, const std::string& recorderText) {
  writeGravity(out);
  // Recorders are created even after a failed gravity step, so that no file
  // of an earlier run is left to be read as this run's.
  out << recorderText;
  if (eventLoading.hasPath) writeLoading(out);
  out << "if {$ok == 0} {\n"
         "puts \"cyclic is done.\"\n"
         "}\n\n"
         "remove recorders \n";
}

void OpenSeesTclBuilder::writeGravity(std::ostream& out) {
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
         "set ok [analyze 1]\n"
         "if {$ok != 0} {\n"
         "puts \"gravity analysis failed to converge at step 1 of 1\"\n"
         "set analysisFailed 1\n"
         "} else {\n"
         "puts \"gravity is done.\"\n"
         "}\n\n";
}

void OpenSeesTclBuilder::writeLoading(std::ostream& out) {
  // The gravity stage left a static analysis with the Plain handler behind;
  // a new handler and analysis take effect only once it is wiped. Plain
  // would turn every prescribed displacement of the loading into zero.
  // Step i lands at time i*dt, on point i of the path: points 1 to nPts-1.
  out << "if {$ok == 0} {\n"
         "wipeAnalysis\n"
         "setTime 0.0\n"
         "system UmfPack \n"
         "constraints Penalty 1.0e10 1.0e10 \n"
         "test NormDispIncr 1.0e-4 50 0 \n"
         "algorithm Newton \n"
         "numberer RCM \n"
      << "integrator LoadControl " << Num{eventLoading.pathDt} << " \n"
      << "analysis Static \n"
         "for {set i 1} {$i < $nPts} {incr i 1} { \n"
         "set ok [analyze 1] \n"
         "if {$ok != 0} { \n"
         "test NormDispIncr 1.0e-3 1000 0 \n"
         "algorithm Newton -initial \n"
         "set ok [analyze 1] \n"
         "test NormDispIncr 1.0e-4 500 0 \n"
         "algorithm Newton \n"
         "} \n"
         "if {$ok != 0} {\t \n"
         "puts \"analysis failed to converge at step $i of [expr $nPts - 1]\"\n"
         "set analysisFailed 1\n"
         "set i [expr $nPts]; \n"
         "} \n"
         "} \n"
         "}\n";
}
