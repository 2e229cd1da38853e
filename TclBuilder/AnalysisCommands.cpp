// Everything of the continuum script after the model: one pass per event
// with its loading, the self-weight, the gravity analysis, the recorders and
// the step-by-step static loading.

#include <string>

#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonread::element;
using jsonread::member;
using jsonread::size;
using tclnum::Num;

namespace {
// Self-weight of the wall: density and the tag of its pattern.
constexpr double density = 8.60913559e-05;
constexpr int selfWeightPattern = 100;
}  // namespace

int OpenSeesTclBuilder::processEvents(std::ostream& out) {
  const json_t* events = member(rootEVENT.get(), "Events");
  int patternTag = 1;
  int seriesTag = 1;
  std::string recorderText;
  recorderLines = 0;
  for (std::size_t i = 0; i < size(events); ++i) {
    json_t* event = element(events, i);
    eventPath = jsonpath::indexed("Events", i);
    processEvent(out, event, patternTag, seriesTag);
    collectRecorders(event, recorderText);
    writeSelfWeight(out);
    if (analysisType == 1) writeAnalysis(out, recorderText);
  }
  eventPath = "Events[0]";
  return 0;
}

void OpenSeesTclBuilder::writeSelfWeight(std::ostream& out) {
  const std::vector<NodeXY>& nodes = nodeTable();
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
  out << "constraints Plain\n"
         "system UmfPack\n"
         "test NormDispIncr 1.0e-3 30\n"
         "algorithm ModifiedNewton\n"
         "numberer RCM\n"
         "integrator LoadControl 1\n"
         "analysis Static\n"
         "analyze 1\n\n"
         "puts \"gravity is done.\"\n\n";
  out << recorderText;
  // The gravity stage left a static analysis with the Plain handler behind;
  // a new handler and analysis take effect only once it is wiped. Plain
  // would turn every prescribed displacement of the loading into zero.
  out << "\nwipeAnalysis\n"
         "system UmfPack \n"
         "constraints Penalty 1.0e10 1.0e10 \n"
         "test NormDispIncr 1.0e-4 50 0 \n"
         "algorithm Newton \n"
         "numberer RCM \n"
         "integrator LoadControl 1. \n"
         "analysis Static \n";
  out << "for {set i 0} {$i < [expr $nPts]} {incr i 1} { \n"
         "set ok [analyze 1] \n"
         "if {$ok != 0} { \n"
         "test NormDispIncr 1.0e-3 1000 0 \n"
         "algorithm Newton -initial \n"
         "set ok [analyze 1] \n"
         "test NormDispIncr 1.0e-4 500 0 \n"
         "algorithm Newton \n"
         "} \n"
         "if {$ok != 0} {\t \n"
         "set i [expr $nPts]; \n"
         "} \n"
         "} \n";
  out << "puts \"cyclic is done.\"\n\n"
         "remove recorders \n"
         "wipe  \n";
}
