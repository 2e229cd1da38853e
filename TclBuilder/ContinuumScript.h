#ifndef WALLSCRIPT_CONTINUUMSCRIPT_H
#define WALLSCRIPT_CONTINUUMSCRIPT_H

// The continuum script as one value. The reader (ContinuumReader.h) turns
// the documents into it, checking them on the way; the writers
// (ScriptWriters.h) are const functions of it, one file per block of the
// script, and the recorder manifest is written from the same value. So the
// road of anything the documents ask for is: read into the value once,
// written from it once.
// Values are as the documents give them (kip, inch, second).

#include <cstddef>
#include <string>
#include <vector>

#include "ContinuumModel.h"
#include "Diagnostics.h"
#include "Documents.h"
#include "EventModel.h"

struct ContinuumScript {
  ContinuumModel model;
  double wallVolume = 0.0;  ///< BIM "GeneralInformation" "volume"
  /// Every node's share of the self-weight, in the order of the model's
  /// nodes: a quarter of the weight of each quad at it (its area times the
  /// thickness of its layers) over the weight of all quads. Empty when a
  /// quad's weight cannot be told (no layered material, no area, a node
  /// without coordinates): then every node carries an equal share.
  std::vector<double> selfWeightShares;
  /// Every entry of the EVENT document's "Events", as read.
  std::vector<Event> events;

  /// Whether a material of the model names the recorder files (the concrete
  /// block sets outPutFileName).
  bool materialsNameRecorderFiles() const;
};

/// The names the script and its manifest share.
namespace scriptnames {
/// Base name of the recorder files; the k-th recorder of a script (k > 1)
/// writes to it with "." and k after it.
extern const char* const recorderFile;
/// The step log of the event at index of "Events", in the directory the
/// script runs in.
std::string stepLog(std::size_t index);
/// The file the script writes the periods of the time-history event at
/// index to.
std::string periods(std::size_t index);
/// A document's text made one comment line: backslashes and control
/// characters become blanks.
std::string commentLine(const std::string& text);
}  // namespace scriptnames

/// The self-weight density of the walls: 150 lb/ft3 in kip/in3.
constexpr double selfWeightDensity = 8.60913559e-05;
/// Gravity (in/s^2): a load of weight W is a mass W / g.
constexpr double gravityAcceleration = 386.089;

class ModelEntries;

/// The continuum run: the script at target and its recorder manifest beside
/// it (target + ".recorders.json"), both from the documents or neither. With
/// modelAtTop the model is the SAM document itself, otherwise its member
/// "Structural Analysis Model". False when the documents hold faults or a
/// write failed; the reasons are in *diag. The nodes and elements come from
/// walked when the walk of the SAM document took them (ModelEntries.h).
bool writeContinuumScript(const Documents& docs, bool modelAtTop, const std::string& target, Diagnostics* diag,
                          ModelEntries* walked = nullptr);

#endif
