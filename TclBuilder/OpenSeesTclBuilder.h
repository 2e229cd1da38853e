#ifndef WALLSCRIPT_OPENSEESTCLBUILDER_H
#define WALLSCRIPT_OPENSEESTCLBUILDER_H

// The writer of the continuum script. It is given the parsed documents of
// the run (it only reads them) and works in two phases: it reads them once
// into plain structures, the ContinuumModel (ContinuumModel.h) and one Event
// per entry of "Events" with its series, patterns, node lists and recorders
// (EventModel.h), every location resolved to nodes by Locations; every check
// happens there, in the documents' order, so the messages keep theirs. Then
// each part of the script has a member function that only formats those
// structures to an std::ostream (tests hand them an std::ostringstream),
// and the recorder manifest comes from the same Events. The faults it meets,
// and the fixed texts it prints, go to the run's Diagnostics.
//
// Where the phases live:
//   OpenSeesTclBuilder.cpp  construction and the continuum run
//   ModelCommands.cpp       nodes, elements and materials
//   Locations.cpp           building locations to nodes (class Locations)
//   LoadCommands.cpp        time series and load patterns
//   RecorderCommands.cpp    response recorders of the EDP document, the manifest
//   AnalysisCommands.cpp    the pass over the events: self-weight, gravity and loading analysis
//   DocumentChecks.cpp      warnings: a loading that does nothing, the wall volume
//   ModelChecks.cpp         model values OpenSees would refuse
// The beam-column run is in BeamColumn.h.

#include <jansson.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ContinuumModel.h"
#include "Diagnostics.h"
#include "Documents.h"
#include "EventModel.h"
#include "FloorTies.h"
#include "JsonRead.h"
#include "Locations.h"

/// The continuum run: the script at target and its recorder manifest beside
/// it (target + ".recorders.json"), both from the documents or neither. With
/// modelAtTop the model is the SAM document itself, otherwise its member
/// "Structural Analysis Model". False when the documents hold faults or a
/// write failed; the reasons are in *diag.
bool writeContinuumScript(const Documents& docs, bool modelAtTop, const std::string& target, Diagnostics* diag);

class OpenSeesTclBuilder {
 public:
  /// Borrows the documents and the Diagnostics of the run; they must outlive
  /// the builder. With modelAtTop the model is the SAM document itself.
  OpenSeesTclBuilder(const Documents& docs, bool modelAtTop, Diagnostics* diag);
  OpenSeesTclBuilder(const OpenSeesTclBuilder&) = delete;
  OpenSeesTclBuilder& operator=(const OpenSeesTclBuilder&) = delete;

  /// The whole script: every document read first (the model, then the
  /// events with their recorders), then the model, loading, recorders and
  /// analysis written from what was read.
  void writeScript(std::ostream& out);

  // ---- warnings of the continuum run (DocumentChecks.cpp) -----------------
  /// A loading that does nothing: no events, an event type that is not
  /// analysed, loads without boundary conditions, an event and an EDP entry
  /// without a partner of its name.
  void checkLoading();
  /// A BIM "volume" more than 1 % from the volume of the meshed walls (a
  /// warning), or negative (an error).
  void checkVolume();
  /// The values of the model read that OpenSees would stop at, or that have
  /// no physical meaning (ModelChecks.cpp): each an input error at its
  /// JSON path of the SAM document.
  void checkModel();
  /// The BIM "floorDiaphragm" and the floor ties of a mesh whose walls
  /// share no node; warns when a static event leaves such walls apart
  /// because the member is absent.
  void readFloorDiaphragm();
  /// The BIM walls of each part of the mesh, their names joined.
  std::vector<std::string> wallsOfParts(const MeshParts& parts) const;

  // ---- continuum model (ModelCommands.cpp) --------------------------------
  /// Each reads its part of the model (readNodes, ...), then writes it.
  void processNodes(std::ostream& out);
  void processElements(std::ostream& out);
  void processMaterials(std::ostream& out);

  // ---- continuum loading, recorders and analysis -------------------------
  /// Reads every event (readEvents), then writes one pass per event: time
  /// series and patterns, self-weight, recorders, analysis block.
  void processEvents(std::ostream& out);
  /// Reads one event (as "Events[0]") and writes its time series and load
  /// patterns. False when the event is not "Seismic" or "Cyclic" (then
  /// nothing is written).
  bool processEvent(std::ostream& out, const json_t* event, int& patternTag, int& seriesTag);

  /// The building locations of the model, which turn the documents'
  /// locations into nodes.
  const Locations& locations() const { return locations_; }

  using Recorder = ::Recorder;

  /// Reads the response recorders of one event (the EDP entries of its name,
  /// the event read as "Events[0]" without a path series) and appends their
  /// script text to recorderText and the recorders to recorders.
  void collectRecorders(const json_t* event, std::string& recorderText, std::vector<Recorder>& recorders);
  /// The self-weight pattern 100 over every node.
  void writeSelfWeight(std::ostream& out);
  /// Gravity analysis, the event's recorders, the loading analysis over the
  /// points of the event's load path, each step logged in the step log of
  /// the event, which closes with the count of converged steps of its steps.
  void writeAnalysis(std::ostream& out, const std::string& recorderText, const Event& loading);
  /// The step log of the event at index of "Events", in the directory the
  /// script runs in.
  static std::string stepLogName(std::size_t index);
  /// The recorder manifest of the script named scriptName: every analysed
  /// event's recorders; "" when it could not be built.
  std::string manifestText(const std::string& scriptName) const;

  /// A document's text made one comment line: backslashes and control
  /// characters become blanks (LoadCommands.cpp).
  static std::string commentLine(const std::string& text);

  /// The faults of the run found so far, in the order found.
  const Diagnostics& diagnostics() const { return *diag_; }

 private:
  /// Events of these types are loaded and analysed: "Seismic" and "Cyclic".
  static bool isAnalysed(const char* type);

  // ---- the model (ModelCommands.cpp) ----------------------------------------
  /// The parts of the model into model_, in the script's order.
  void readNodes();
  void readMaterials();
  void readElements();
  void writeNodes(std::ostream& out) const;
  /// The backbone of a "shear" spring at path, which must rise one-to-one.
  void checkBackbone(const ModelMaterial& m, const std::string& path);
  /// The materials; a concrete one names the recorder files.
  void writeMaterials(std::ostream& out);
  void writeElements(std::ostream& out) const;

  // ---- reading the events (AnalysisCommands.cpp, LoadCommands.cpp) ---------
  /// Every event of the EVENT document into events_, with its loading and
  /// its recorders, each fault recorded in the documents' order.
  void readEvents();
  /// The type, time series and load patterns of one event at eventPath
  /// into loading; false (and nothing read) when it is not analysed.
  bool readEvent(const json_t* event, const std::string& eventPath, int& patternTag, int& seriesTag, Event& loading);
  /// The time series of the event; fills seriesTags (name to tag).
  void readTimeSeries(const json_t* event, const std::string& eventPath, int& seriesTag, Event& loading,
                      std::map<std::string, int>& seriesTags);
  /// Whether the event's "pattern" has a "UniformAcceleration" entry: a
  /// time-history event.
  static bool hasGroundMotion(const json_t* event);
  /// A "Value" series of a time-history event at tsPath into records_, its
  /// faults recorded.
  void readRecord(const json_t* ts, const std::string& tsPath);
  /// The "pattern" entries and "dampingRatio" of an event into loading
  /// (TimeHistory.cpp); each ground motion takes the next series and
  /// pattern tags.
  void readGroundMotions(const json_t* event, const std::string& eventPath, const char* type, int& patternTag,
                         int& seriesTag, Event& loading);
  /// Warns of a record whose peak acceleration, data times factor, is
  /// outside 0.001 g to 5 g: data in another unit than the factor makes
  /// in/s^2 of.
  void checkRecordUnits(const GroundMotion& record, const std::string& tsPath);
  Pattern readPattern(const json_t* entry, const std::string& entryPath, int patternTag,
                      const std::map<std::string, int>& seriesTags);
  void readPointLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern);
  void readLineLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern);
  /// The degrees of freedom of one load position; an entry that may not be
  /// written is recorded and left out (nullptr).
  std::vector<const char*> readDofs(const json_t* pos, const std::string& posPath, LoadKind kind);

  // ---- reading the recorders (RecorderCommands.cpp) ------------------------
  /// What the recorders of one EDP response share.
  struct Response {
    const char* edpName = nullptr;
    const char* type = nullptr;
    const char* loadName = nullptr;  ///< nullptr when absent (recorded)
    const char* quantity = nullptr;  ///< nullptr for a type of no known quantity
    PositionKind kind = PositionKind::none;
    std::string path;
  };
  /// The node lists and recorders of the EDP entries of the event's name
  /// into loading, whose path series (read before) sets the recorders' rows.
  void readRecorders(const json_t* event, const std::string& eventPath, Event& loading);
  void readResponse(const json_t* response, const std::string& responsePath, const char* edpName, Event& loading);
  void readPosition(const json_t* pos, const std::string& posPath, const Response& r, Event& loading);

  // ---- writing the events (LoadCommands.cpp, RecorderCommands.cpp) ---------
  /// One pass per read event.
  void writeEvents(std::ostream& out);
  void writeEventLoading(std::ostream& out, const Event& loading);
  void writeTimeSeries(std::ostream& out, const TimeSeries& series);
  void writePattern(std::ostream& out, const Pattern& pattern);
  void writeLoadLine(std::ostream& out, const LoadLine& line);
  /// The node lists and recorder lines of an event, appended to recorderText.
  void appendRecorders(const Event& loading, std::string& recorderText) const;
  /// The script line that names the recorder files, put before the first
  /// recorder of a script whose materials did not name them.
  void nameRecorderFiles(std::string& recorderText);

  // ---- continuum analysis (AnalysisCommands.cpp) ---------------------------
  /// The procs of the gravity step and of one loading step with its retry
  /// ladder, once per script.
  void writeStepProcs(std::ostream& out);
  /// The rungs of the ladder as a Tcl list: sub-steps, {algorithm}, log name.
  static void writeLadderRungs(std::ostream& out);
  static int ladderIterationCount();
  /// Whether the floors of an event are tied: "rigid", or absent and a
  /// time-history event.
  bool floorsTied(const Event& loading) const;
  /// The ties an event writes: those of floorTies_ when its floors are
  /// tied, less any whose slave an sp line of the event holds in dof 1.
  std::vector<FloorTie> eventTies(const Event& loading) const;
  /// The equalDOF lines of an event's ties, before its gravity step.
  void writeFloorTies(std::ostream& out, const Event& loading) const;
  void writeGravity(std::ostream& out);
  /// The loading set-up and its first step of dt, before the recorders.
  void writeLoadingStart(std::ostream& out, double dt);
  /// Step 1's row and the rest of the steps of dt, after the recorders.
  void writeLoadingLoop(std::ostream& out, double dt);

  // ---- time-history analysis (TimeHistory.cpp) -----------------------------
  /// The procs of a transient step with its ladder and its dynamic balance,
  /// once per script that has a time-history event.
  void writeDynamicProcs(std::ostream& out);
  /// After the gravity stage: loads held, masses, ground motions, the
  /// transient analysis, eigen, damping and the first record step.
  void writeTransientStart(std::ostream& out, const Event& loading);
  /// Step 1's row and the rest of the record steps, after the recorders.
  void writeTransientLoop(std::ostream& out, const Event& loading);
  /// The mass of every node of the model (kip s^2/in, the same in dofs 1
  /// and 2): its share of the self-weight and the downward constant force
  /// loads of the event at it, divided by g.
  std::vector<double> nodeMasses(const Event& loading) const;
  /// Every node's share of the self-weight, in the order of the model's
  /// nodes: a quarter of the weight of each quad at it (its area times the
  /// thickness of its layers) over the weight of all quads. Empty when a
  /// quad's weight cannot be told (no layered material, no area, a node
  /// without coordinates): then every node carries an equal share.
  std::vector<double> selfWeightShares() const;
  /// The manifest members of a time-history event, added to event.
  void addTransientMembers(json_t* event, const Event& loading) const;
  /// The file the script writes the periods of the event at index to.
  static std::string periodsName(std::size_t index);

  /// Self-weight of the wall: density (150 lb/ft3 in kip/in3).
  static constexpr double selfWeightDensity = 8.60913559e-05;
  /// The displacement-increment tolerance of a transient step (in): the
  /// increments of a record step are far smaller than a static step's.
  static constexpr double dynamicDispTolerance = 1.0e-6;

  // ---- reading helpers (OpenSeesTclBuilder.cpp, LoadCommands.cpp) ---------
  void inputError(const std::string& file, const std::string& path, const std::string& reason);
  /// The string member key of obj; records an error and gives nullptr when
  /// it is absent or of another kind.
  const char* requireText(const json_t* obj, const char* key, const std::string& file, const std::string& path);
  /// The recorded dof of an EDP position: a decimal integer from 1 to the
  /// nodes' ndf; 0 (recorded) for anything else.
  int recordedDof(const char* text, const std::vector<int>& nodes, const std::string& file, const std::string& path);
  /// The dofs of a load pattern's position on its nodes: each from 1 to the
  /// smallest ndf among them (a force's as the text "1", "2" or "3", the
  /// dofs a load line is written for); a dof outside is recorded and left
  /// out (nullptr).
  void checkImposedDofs(std::vector<const char*>& dofs, const std::vector<int>& nodes, const std::string& posPath,
                        LoadKind kind);
  /// Warns of a "scales" array shorter than the position's dofs.
  void checkScales(const json_t* scales, std::size_t dofs, const std::string& posPath);
  /// The "timeSeries" of a pattern: the tag of its series, or 0 (recorded).
  int patternSeries(const char* seriesName, const std::string& entryPath, const std::map<std::string, int>& seriesTags);

  const Documents& docs_;
  const json_t* rootSAM = nullptr;     ///< the model object inside the SAM document
  std::string samPath;                 ///< JSON path of the model object in messages, with its dot
  const json_t* nodesArray = nullptr;  ///< rootSAM "geometry" "nodes"
  double wallVolume = 0.0;             ///< BIM "GeneralInformation" "volume"
  Diagnostics* diag_;                  ///< the run's, lent
  Locations locations_;

  ContinuumModel model_;       ///< the model, as read
  std::vector<Event> events_;  ///< every event of the EVENT document, as read (the script and the manifest)
  /// The "Value" series of the event being read, by name, with the JSON
  /// path of each (for the messages of the patterns that name them).
  std::map<std::string, std::pair<GroundMotion, std::string>> records_;
  /// BIM "GeneralInformation" "floorDiaphragm".
  enum class Diaphragm { absent, rigid, none } diaphragm_ = Diaphragm::absent;
  std::vector<FloorTie> floorTies_;  ///< a rigid floor's ties of walls that share no node
  bool anyTimeHistory_ = false;      ///< the dynamic procs are written
  int recorderLines = 0;             ///< recorder lines collected in this run
  bool recorderFilesNamed = false;   ///< the script has set outPutFileName
};

#endif
