#ifndef WALLSCRIPT_SCRIPTWRITERS_H
#define WALLSCRIPT_SCRIPTWRITERS_H

// The writers of the continuum script: const functions of the value the
// reader made (ContinuumScript.h), each block of the script in a file of
// its own. They check nothing and report nothing: every fault was found in
// reading.
//
//   WriteModel.cpp        nodes, materials and elements
//   WriteLoading.cpp      time series, load patterns, the self-weight, the recorder lines
//   WriteAnalysis.cpp     the pass over the events: ties, gravity and the static loading steps
//   WriteTimeHistory.cpp  masses, ground motions, damping and the record steps
//   WriteManifest.cpp     the recorder manifest beside the script
//   StepProcs.tcl, DynamicProcs.tcl  the procs of a step and its retry ladder

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "ContinuumScript.h"

namespace scriptwriter {

/// The modes an eigen analysis of a time-history event computes, and the
/// two Rayleigh damping is fitted at: between them damping stays below the
/// ratio, beyond them it grows; the first three modes of a wall building
/// carry nearly all of its lateral mass.
constexpr int eigenModes = 3;
constexpr int dampingModes[2] = {1, 3};

/// The whole script: the model, then one pass per event.
void writeScript(std::ostream& out, const ContinuumScript& script);

// ---- the model (WriteModel.cpp) ---------------------------------------------
void writeNodes(std::ostream& out, const ContinuumModel& model);
void writeMaterials(std::ostream& out, const ContinuumModel& model);
void writeElements(std::ostream& out, const ContinuumModel& model);

// ---- the loading (WriteLoading.cpp) -----------------------------------------
/// The time series and load patterns of an event.
void writeEventLoading(std::ostream& out, const Event& loading);
/// The self-weight pattern 100 over every node.
void writeSelfWeight(std::ostream& out, const ContinuumScript& script);
/// The node lists and recorder lines of an event; with nameFiles first the
/// line that names the recorder files (a model whose materials do not).
std::string recorderLines(const Event& loading, bool nameFiles);

// ---- the analysis (WriteAnalysis.cpp) ---------------------------------------
/// Every event: its loading, the self-weight after the first, the procs
/// once, its analysis; between two analysed events what the first leaves.
void writeEvents(std::ostream& out, const ContinuumScript& script);
/// The procs of the gravity step and of one loading step with its retry
/// ladder, once per script.
void writeStepProcs(std::ostream& out);
/// Gravity analysis, the event's recorders, the loading analysis over the
/// points of the event's load path or its record, each step logged in the
/// step log of the event, which closes with the count of converged steps
/// of its steps.
void writeAnalysis(std::ostream& out, const ContinuumScript& script, const std::string& recorderText,
                   const Event& loading);

/// The text of a procs file (StepProcs.tcl, DynamicProcs.tcl) as the
/// script has it: its lines that begin with "##" left out, each
/// placeholder of values replaced by its text.
std::string procText(const char* text, std::initializer_list<std::pair<const char*, std::string>> values);
/// The rungs of the retry ladder as a Tcl list: per rung its sub-steps,
/// {algorithm}, log name and the iterations a sub-step may take.
void writeLadderRungs(std::ostream& out);

// ---- time histories (WriteTimeHistory.cpp) ----------------------------------
/// The procs of a transient step with its ladder and its dynamic balance,
/// once per script that has a time-history event.
void writeDynamicProcs(std::ostream& out);
/// After the gravity stage: loads held, masses, ground motions, the
/// transient analysis, eigen, damping and the first record step.
void writeTransientStart(std::ostream& out, const ContinuumScript& script, const Event& loading);
/// Step 1's row and the rest of the record steps, after the recorders.
void writeTransientLoop(std::ostream& out, const Event& loading);

// ---- the manifest (WriteManifest.cpp) ---------------------------------------
/// The recorder manifest of the script named scriptName: every analysed
/// event's recorders; "" when it could not be built.
std::string manifestText(const ContinuumScript& script, const std::string& scriptName);

}  // namespace scriptwriter

#endif
