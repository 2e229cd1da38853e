#ifndef TCLBUILDER_OPENSEESTCLBUILDER_H
#define TCLBUILDER_OPENSEESTCLBUILDER_H

// The one object of a wallscript run. It holds the argument paths, the parsed
// documents and the run's counters; every writer of the continuum script and
// of the beam-column scripts is a member function. The writers take the
// output as std::ostream& so tests can hand them an std::ostringstream.
//
// Where the writers live:
//   OpenSeesTclBuilder.cpp  construction, the model-type test, the continuum driver
//   ModelCommands.cpp       nodes, elements and materials of the continuum script
//   LoadCommands.cpp        locations to nodes, time series and load patterns
//   RecorderCommands.cpp    response recorders of the EDP document
//   AnalysisCommands.cpp    self-weight, gravity and loading analysis per event
//   BeamColumn.cpp          the beam-column output directory and its three scripts

#include <jansson.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "JsonRead.h"

class OpenSeesTclBuilder {
 public:
  OpenSeesTclBuilder();
  ~OpenSeesTclBuilder();
  OpenSeesTclBuilder(const OpenSeesTclBuilder&) = delete;
  OpenSeesTclBuilder& operator=(const OpenSeesTclBuilder&) = delete;

  // ---- run drivers -------------------------------------------------------
  /// Parses the SAM document and returns "beamcolumn" when the model's
  /// "properties" "sections" array has an entry, otherwise "continuum".
  /// Leaves filenameSAM and rootSAM set.
  std::string getModelType(const char* fileNameSAM);
  /// Continuum run with the model under "Structural Analysis Model".
  /// Returns 0 when the script was written, 1 for bad input or a failed write.
  int createInputFile(const char* fileNameBIM, const char* fileNameSAM, const char* fileNameEVENT,
                      const char* fileNameEDP, const char* fileNameTCL);
  /// Continuum run with the model at the SAM document's top level; the sixth
  /// argument is taken but not used. Prints no completion line.
  int createInputFile(const char* fileNameBIM, const char* fileNameSAM, const char* fileNameEVENT,
                      const char* fileNameEDP, const char* fileNameTCL, const char* sixth);
  /// Beam-column run: the directory TCLdir with staticFiles/modelGeometry.tcl,
  /// staticFiles/modelMaterial.tcl and wallDriver.tcl. Relies on rootSAM as
  /// getModelType left it. Returns 0 on success, 1 for bad input or a failed write.
  int createInputFileBeamColumn(const char* fileNameBIM, const char* fileNameSAM,
                                const char* fileNameEVENT, const char* fileNameEDP,
                                const char* tclDir);

  // ---- continuum model ---------------------------------------------------
  int processNodes(std::ostream& out);
  int processElements(std::ostream& out);
  int processMaterials(std::ostream& out);

  // ---- continuum loading, recorders and analysis -------------------------
  /// One pass per event: time series and patterns, recorders, self-weight,
  /// analysis block.
  int processEvents(std::ostream& out);
  /// Time series and load patterns of one event; -1 when the event is not
  /// "Seismic" or "Cyclic" (then nothing is written and nothing changes).
  int processEvent(std::ostream& out, json_t* event, int& patternTag, int& seriesTag);

  /// Node of the mapping entry for (cline, floor), or -1.
  int getNode(int cline, int floor);
  /// Stores x and y of the node with that tag in crd and returns 1; -1 and
  /// crd untouched when no node has the tag.
  int getNodeCrdByTag(int tag, double crd[2]);
  /// Appends to lineNodes the tags of the nodes within the thin ellipse
  /// between a and b (single-precision test, tolerance 0.001 model units),
  /// in node-array order; returns how many were appended.
  int findNodesOnStraigntLine(const double a[2], const double b[2], std::vector<int>& lineNodes);

  /// One recorder line of the script, as the recorder manifest lists it.
  struct Recorder {
    std::string file;          ///< the file OpenSees writes, in its working directory
    std::string edpName;       ///< "name" of the EDP entry
    std::string type;          ///< response "type"
    std::string loadName;      ///< response "loadName"
    std::string responsePath;  ///< JSON path of the response
    jsonread::JsonPtr position;  ///< the EDP position object (a reference of its own)
    std::string positionPath;  ///< its JSON path
    std::string quantity;      ///< "disp", "vel", "accel" or "reaction"
    int dof = 0;
    std::vector<int> nodes;    ///< in the order of the file's columns
  };
  /// The recorders of one accepted event's pass.
  struct EventRecorders {
    std::string name;
    std::size_t index = 0;     ///< position in the EVENT document's "Events"
    std::size_t steps = 0;     ///< loading steps the script takes
    std::vector<Recorder> recorders;
  };

  /// The response recorders of one event (the EDP entries of its name),
  /// appended to recorderText; not yet written to the script. Each recorder
  /// is also added to recorders.
  void collectRecorders(json_t* event, std::string& recorderText, std::vector<Recorder>& recorders);
  /// The self-weight pattern 100 over every node.
  void writeSelfWeight(std::ostream& out);
  /// Gravity analysis, the event's recorders, the loading analysis over the
  /// points of the event's load path.
  void writeAnalysis(std::ostream& out, const std::string& recorderText);
  /// The recorder manifest of the script: every analysed event's recorders.
  std::string manifestText() const;

  /// Problems of the documents found while reading them, one
  /// "file: JSON path: reason" each, in the order found, without repeats.
  /// A run with any of them writes no script.
  std::vector<std::string> inputErrors;

  // ---- beam-column readers and writers -----------------------------------
  double getThickness(const json_t* bim, int index);
  double getWallLength();
  double getVerticalLoad();
  double getMoment();
  void getPeaks(std::vector<double>& peaks);
  int cookGeometry(std::ostream& out);
  int cookMaterial(std::ostream& out);
  int cookDriver(std::ostream& out);

  // ---- state of the run --------------------------------------------------
  std::string filenameBIM;    ///< 1st argument
  std::string filenameSAM;    ///< 2nd argument
  std::string filenameEVENT;  ///< 3rd argument
  std::string filenameEDP;    ///< 4th argument
  std::string filenameTCL;    ///< 5th: script file (continuum) or output directory (beam-column)
  jsonread::JsonPtr rootBIM;    ///< the parsed BIM document
  jsonread::JsonPtr samDocument;  ///< the parsed SAM document that rootSAM points into
  json_t* rootSAM = nullptr;    ///< the model object inside samDocument (borrowed)
  jsonread::JsonPtr rootEDP;    ///< the parsed EDP document
  jsonread::JsonPtr rootEVENT;  ///< the parsed EVENT document
  json_t* mappingArray = nullptr;   ///< rootSAM "nodeMapping" (borrowed)
  json_t* nodesArray = nullptr;     ///< rootSAM "geometry" "nodes" (borrowed)
  json_t* elementsArray = nullptr;  ///< rootSAM "geometry" "elements" (borrowed)
  double wallVolume = 0.0;   ///< BIM "GeneralInformation" "volume"
  int analysisType = -1;     ///< 1 once an event was accepted
  /// What processEvent wrote for the last accepted event: the tags of its
  /// pattern commands, and whether it has a "PathValue" series with the dt
  /// and point count of its last one, which the loading steps follow.
  struct EventLoading {
    std::vector<int> patterns;
    bool hasPath = false;
    double pathDt = 0.0;
    std::size_t pathPoints = 0;
  };
  EventLoading eventLoading;
  /// The analysed events of the run, in script order (the manifest).
  std::vector<EventRecorders> analysedEvents;
  int currentNdm = 0;        ///< ndm of the last "model BasicBuilder" line
  int currentNdf = 0;        ///< ndf of the last "model BasicBuilder" line

 private:
  // ---- continuum run: shared pieces (OpenSeesTclBuilder.cpp, LoadCommands.cpp)
  int createContinuum(const char* fileNameBIM, const char* fileNameSAM, const char* fileNameEVENT,
                      const char* fileNameEDP, const char* fileNameTCL, bool modelAtTop);
  /// Parses the SAM document, reusing the one getModelType parsed from the same path.
  bool loadSAM(const char* fileNameSAM, std::string& err);
  void inputError(const std::string& file, const std::string& path, const std::string& reason);
  /// The string member key of obj; records an error and gives nullptr when
  /// it is absent or of another kind.
  const char* requireText(const json_t* obj, const char* key, const std::string& file,
                          const std::string& path);
  /// The leading integer of the string member key of a location object.
  bool readLocationNumber(const json_t* loc, const char* key, const std::string& file,
                          const std::string& path, int32_t& value);
  /// getNode, recording an error for a location the mapping does not hold.
  int requireNode(int cline, int floor, const std::string& file, const std::string& path);
  /// getNode of a location object's "cline" and "floor", or -1 (recorded).
  int resolveLocation(const json_t* loc, const std::string& file, const std::string& path);
  /// Fills lineNodes with the nodes between the nodes a and b; -1 (and
  /// nothing found) when an end is undefined or has no coordinates.
  int nodesBetween(int a, int b, const std::string& file, const std::string& path,
                   std::vector<int>& lineNodes);

  /// The nodes at the lowest- and the highest-numbered column line of a
  /// floor in the node mapping; -1 (recorded) when it holds none.
  void floorEnds(int floor, const std::string& file, const std::string& path, int& a, int& b);
  /// The recorded dof of an EDP position: a decimal integer from 1 to the
  /// nodes' ndf; 0 (recorded) for anything else.
  int recordedDof(const char* text, const std::vector<int>& nodes, const std::string& file,
                  const std::string& path);

  std::string samLoadedPath;   ///< path samDocument was parsed from by getModelType
  std::string samLoadError;    ///< its parse error, if any
  bool samLoaded = false;      ///< getModelType tried samLoadedPath
  std::string samPath;         ///< JSON path of the model object in messages
  std::string eventPath = "Events[0]";  ///< JSON path of the event being written
  int recorderLines = 0;       ///< recorder lines collected in this run
  std::set<std::string> reportedErrors;  ///< the entries of inputErrors, for lookup

  /// Tag and x, y of every entry of nodesArray, in array order: the node
  /// searches run over this instead of looking members up node by node.
  struct NodeXY {
    int tag;
    int ndf;
    double x, y;
  };
  const std::vector<NodeXY>& nodeTable();
  std::vector<NodeXY> theNodeTable;
  const json_t* nodeTableSource = nullptr;
};

#endif
