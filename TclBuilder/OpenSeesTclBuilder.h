#ifndef TCLBUILDER_OPENSEESTCLBUILDER_H
#define TCLBUILDER_OPENSEESTCLBUILDER_H

// The writer of the continuum script. It is given the parsed documents of
// the run (it only reads them) and holds the run's counters; each part of
// the script has a member function that writes it to an std::ostream, so
// tests can hand them an std::ostringstream. The faults it meets in the
// documents go to its Diagnostics.
//
// Where the writers live:
//   OpenSeesTclBuilder.cpp  construction and the continuum run
//   ModelCommands.cpp       nodes, elements and materials
//   LoadCommands.cpp        locations to nodes, time series and load patterns
//   RecorderCommands.cpp    response recorders of the EDP document, the manifest
//   AnalysisCommands.cpp    self-weight, gravity and loading analysis per event
//   DocumentChecks.cpp      warnings: a loading that does nothing, the wall volume
// The beam-column run is in BeamColumn.h.

#include <jansson.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Diagnostics.h"
#include "Documents.h"
#include "JsonRead.h"

/// The continuum run: the script at target and its recorder manifest beside
/// it (target + ".recorders.json"), both from the documents or neither. With
/// modelAtTop the model is the SAM document itself, otherwise its member
/// "Structural Analysis Model". False when the documents hold faults or a
/// write failed; the reasons are in *diag.
bool writeContinuumScript(const Documents& docs, bool modelAtTop, const std::string& target, Diagnostics* diag);

class OpenSeesTclBuilder {
 public:
  /// Borrows the documents; they must outlive the builder. With modelAtTop
  /// the model is the SAM document itself. With strict every warning is an
  /// error.
  OpenSeesTclBuilder(const Documents& docs, bool modelAtTop, bool strict = false);
  OpenSeesTclBuilder(const OpenSeesTclBuilder&) = delete;
  OpenSeesTclBuilder& operator=(const OpenSeesTclBuilder&) = delete;

  /// The whole script: model, then loading, recorders and analysis.
  void writeScript(std::ostream& out);

  // ---- warnings of the continuum run (DocumentChecks.cpp) -----------------
  /// A loading that does nothing: no events, an event type that is not
  /// analysed, loads without boundary conditions, an event and an EDP entry
  /// without a partner of its name.
  void checkLoading();
  /// A BIM "volume" more than 1 % from the volume of the meshed walls.
  void checkVolume();

  // ---- continuum model ---------------------------------------------------
  void processNodes(std::ostream& out);
  void processElements(std::ostream& out);
  void processMaterials(std::ostream& out);

  // ---- continuum loading, recorders and analysis -------------------------
  /// One pass per event: time series and patterns, recorders, self-weight,
  /// analysis block.
  void processEvents(std::ostream& out);
  /// Time series and load patterns of one event. False when the event is
  /// not "Seismic" or "Cyclic" (then nothing is written and nothing changes).
  bool processEvent(std::ostream& out, const json_t* event, int& patternTag, int& seriesTag);

  /// Node of the mapping entry for (cline, floor), or -1.
  int getNode(int cline, int floor) const;
  /// Stores x and y of the node with that tag in crd; false and crd
  /// untouched when no node has the tag.
  bool getNodeCrdByTag(int tag, double crd[2]) const;
  /// Appends to lineNodes the tags of the nodes within the thin ellipse
  /// between a and b (single-precision test, tolerance 0.001 model units),
  /// in node-array order; returns how many were appended.
  int findNodesOnStraigntLine(const double a[2], const double b[2], std::vector<int>& lineNodes) const;

  /// One recorder line of the script, as the recorder manifest lists it.
  struct Recorder {
    std::string file;            ///< the file OpenSees writes, in its working directory
    std::string edpName;         ///< "name" of the EDP entry
    std::string type;            ///< response "type"
    std::string loadName;        ///< response "loadName"
    std::string responsePath;    ///< JSON path of the response
    jsonread::JsonPtr position;  ///< the EDP position object (a reference of its own)
    std::string positionPath;    ///< its JSON path
    std::string quantity;        ///< "disp", "vel", "accel" or "reaction"
    int dof = 0;
    std::vector<int> nodes;  ///< in the order of the file's columns
  };

  /// The response recorders of one event (the EDP entries of its name),
  /// appended to recorderText; not yet written to the script. Each recorder
  /// is also added to recorders.
  void collectRecorders(const json_t* event, std::string& recorderText, std::vector<Recorder>& recorders);
  /// The self-weight pattern 100 over every node.
  void writeSelfWeight(std::ostream& out);
  /// Gravity analysis, the event's recorders, the loading analysis over the
  /// points of the event's load path, each step logged in the step log of
  /// the event at index (of "Events"), which closes with the count of
  /// converged steps of its steps.
  void writeAnalysis(std::ostream& out, const std::string& recorderText, std::size_t index, std::size_t steps);
  /// The step log of the event at index of "Events", in the directory the
  /// script runs in.
  static std::string stepLogName(std::size_t index);
  /// The recorder manifest of the script named scriptName: every analysed
  /// event's recorders; "" when it could not be built.
  std::string manifestText(const std::string& scriptName) const;

  /// The faults of the documents found so far, in the order found.
  const Diagnostics& diagnostics() const { return diag_; }

 private:
  /// Events of these types are loaded and analysed: "Seismic" and "Cyclic".
  static bool isAnalysed(const char* type);
  /// The recorders of one accepted event's pass.
  struct EventRecorders {
    std::string name;
    std::size_t index = 0;         ///< position in the EVENT document's "Events"
    std::size_t steps = 0;         ///< loading steps the script takes
    std::vector<double> loadPath;  ///< the points of the path the steps follow (point k: end of step k)
    std::vector<Recorder> recorders;
  };
  /// What processEvent wrote for the last accepted event: the tags of its
  /// pattern commands, and whether it has a "PathValue" series with the dt
  /// and point count of its last one, which the loading steps follow.
  struct EventLoading {
    std::vector<int> patterns;
    bool hasPath = false;
    double pathDt = 0.0;
    std::size_t pathPoints = 0;
    std::vector<double> pathValues;                ///< the points of that series, as written
    std::vector<std::pair<int, int>> constrained;  ///< node and dof of every sp line, in script order
  };
  enum class LoadKind { none, force, displacement };
  enum class PositionKind { none, point, line, floor };

  // ---- phases of one event (LoadCommands.cpp) ------------------------------
  /// The time series of the event; fills seriesTags (name to tag).
  void writeTimeSeries(std::ostream& out, const json_t* event, int& seriesTag);
  void writePattern(std::ostream& out, const json_t* entry, const std::string& entryPath, int patternTag);
  void writePointLoads(std::ostream& out, const json_t* pos, const std::string& posPath, LoadKind kind);
  void writeLineLoads(std::ostream& out, const json_t* pos, const std::string& posPath, LoadKind kind);
  /// One load or sp line; an sp line's node and dof join the constrained
  /// degrees of freedom of the event.
  void writeLoadLine(std::ostream& out, LoadKind kind, int node, const char* dof, double value);
  /// The degrees of freedom of one load position; an entry that may not be
  /// written is recorded and left out (nullptr).
  std::vector<const char*> readDofs(const json_t* pos, const std::string& posPath, LoadKind kind);

  // ---- phases of one response (RecorderCommands.cpp) -----------------------
  /// What the recorders of one EDP response share.
  struct Response {
    const char* edpName = nullptr;
    const char* type = nullptr;
    const char* loadName = nullptr;  ///< nullptr when absent (recorded)
    const char* quantity = nullptr;  ///< nullptr for a type of no known quantity
    PositionKind kind = PositionKind::none;
    std::string path;
  };
  void collectPosition(const json_t* pos, const std::string& posPath, const Response& r, std::string& recorderText,
                       std::vector<Recorder>& recorders);
  void collectResponse(const json_t* response, const std::string& responsePath, const char* edpName,
                       std::string& recorderText, std::vector<Recorder>& recorders);
  /// The script line that names the recorder files, put before the first
  /// recorder of a script whose materials did not name them.
  void nameRecorderFiles(std::string& recorderText);
  /// The nodes of one response position into lineNodes; their count.
  int positionNodes(const json_t* pos, const std::string& posPath, PositionKind kind, std::vector<int>& lineNodes);

  // ---- continuum analysis (AnalysisCommands.cpp) ---------------------------
  /// The procs of the gravity step and of one loading step with its retry
  /// ladder, once per script.
  void writeStepProcs(std::ostream& out);
  void writeGravity(std::ostream& out);
  /// The loading set-up and its first step, before the recorders.
  void writeLoadingStart(std::ostream& out);
  /// Step 1's row and the rest of the steps, after the recorders.
  void writeLoadingLoop(std::ostream& out);

  // ---- reading the documents (OpenSeesTclBuilder.cpp, LoadCommands.cpp) ---
  void inputError(const std::string& file, const std::string& path, const std::string& reason);
  /// The string member key of obj; records an error and gives nullptr when
  /// it is absent or of another kind.
  const char* requireText(const json_t* obj, const char* key, const std::string& file, const std::string& path);
  /// The leading integer of the string member key of a location object.
  bool readLocationNumber(const json_t* loc, const char* key, const std::string& file, const std::string& path,
                          int32_t& value);
  /// getNode, recording an error for a location the mapping does not hold.
  int requireNode(int cline, int floor, const std::string& file, const std::string& path);
  /// getNode of a location object's "cline" and "floor", or -1 (recorded).
  int resolveLocation(const json_t* loc, const std::string& file, const std::string& path);
  /// Fills lineNodes with the nodes between the nodes a and b; -1 (and
  /// nothing found) when an end is undefined or has no coordinates.
  int nodesBetween(int a, int b, const std::string& file, const std::string& path, std::vector<int>& lineNodes);
  /// The nodes at the lowest- and the highest-numbered column line of a
  /// floor in the node mapping; -1 (recorded) when it holds none.
  void floorEnds(int floor, const std::string& file, const std::string& path, int& a, int& b);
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
  int patternSeries(const char* seriesName, const std::string& entryPath);

  const Documents& docs_;
  const json_t* rootSAM = nullptr;       ///< the model object inside the SAM document
  std::string samPath;                   ///< JSON path of the model object in messages, with its dot
  const json_t* mappingArray = nullptr;  ///< rootSAM "nodeMapping"
  const json_t* nodesArray = nullptr;    ///< rootSAM "geometry" "nodes"
  double wallVolume = 0.0;               ///< BIM "GeneralInformation" "volume"
  Diagnostics diag_;

  std::string eventPath = "Events[0]";  ///< JSON path of the event being written
  EventLoading eventLoading;
  std::map<std::string, int> seriesTags;       ///< time series of the event: name to tag
  std::vector<int> foundNodes;                 ///< scratch list of the node searches
  std::vector<EventRecorders> analysedEvents;  ///< the analysed events, in script order (the manifest)
  int recorderLines = 0;                       ///< recorder lines collected in this run
  bool recorderFilesNamed = false;             ///< the script has set outPutFileName

  /// Tag and x, y of every entry of nodesArray, in array order: the node
  /// searches run over this instead of looking members up node by node.
  struct NodeXY {
    int tag;
    int ndf;
    double x, y;
  };
  std::vector<NodeXY> nodeTable;
  std::unordered_map<int, std::size_t> nodeIndex;  ///< tag to the first entry of nodeTable with it
  /// The entry of nodeTable with that tag, or nullptr.
  const NodeXY* findNode(int tag) const;
};

#endif
