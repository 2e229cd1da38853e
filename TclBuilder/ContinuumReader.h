#ifndef WALLSCRIPT_CONTINUUMREADER_H
#define WALLSCRIPT_CONTINUUMREADER_H

// The reader of the continuum run: the parsed documents (it only reads
// them) in, one ContinuumScript out. It reads the model, then the events
// with their loading, ground motions and recorders, every location resolved
// to nodes by Locations; every check happens here, in the documents' order,
// so the messages keep theirs, and every fault goes to the run's
// Diagnostics. What the script needs that the documents do not say in so
// many words (the self-weight shares, the masses, the floor ties, the names
// of the recorder files) is worked out here too, once, and kept in the
// value; the writers only format it.
//
// Where the reading lives:
//   ReadScript.cpp          construction and the whole read
//   ReadModel.cpp           nodes, materials and elements; the self-weight shares
//   ReadEvents.cpp          the events: time series and load patterns
//   ReadGroundMotions.cpp   the records and ground motions of a time-history event, its masses
//   ReadRecorders.cpp       the response recorders of the EDP document, their files
//   ReadChecks.cpp          warnings: a loading that does nothing, the wall volume; the floor ties
//   ModelChecks.cpp         model values OpenSees would refuse
//   Locations.cpp           building locations to nodes (class Locations)

#include <jansson.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ContinuumScript.h"
#include "Diagnostics.h"
#include "Documents.h"
#include "FloorTies.h"
#include "JsonRead.h"
#include "Locations.h"
#include "ModelEntries.h"

class ContinuumReader {
 public:
  /// Borrows the documents and the Diagnostics of the run; they must outlive
  /// the reader. With modelAtTop the model is the SAM document itself. The
  /// nodes and elements come from walked, when the walk of the SAM document
  /// took them (ModelEntries.h; borrowed), else from the document.
  ContinuumReader(const Documents& docs, bool modelAtTop, Diagnostics* diag, ModelEntries* walked = nullptr);
  ContinuumReader(const ContinuumReader&) = delete;
  ContinuumReader& operator=(const ContinuumReader&) = delete;

  /// Everything of the script: the wall volume checked, the model read and
  /// checked, then the events with their recorders, then the floor ties.
  ContinuumScript read();

  // ---- the parts of the read, each on its own (for the tests) -------------
  /// The nodes, materials and elements of the SAM model.
  ContinuumModel readModel();
  /// One event at eventPath into loading: its type, time series, load
  /// patterns and ground motions, each pattern and ground motion taking the
  /// next tags. False (and nothing read) when the event is not "Seismic" or
  /// "Cyclic". The masses of a time-history event come from the
  /// self-weight shares of script.
  bool readEvent(const json_t* event, const std::string& eventPath, const ContinuumScript& script, int& patternTag,
                 int& seriesTag, Event& loading);
  /// The node lists and recorders of the EDP entries of the event's name
  /// into loading, whose series (read before) set the recorders' rows. The
  /// recorder files are named afterwards, over all events (nameRecorderFiles).
  void readRecorders(const json_t* event, const std::string& eventPath, Event& loading);

  /// The building locations of the model, which turn the documents'
  /// locations into nodes.
  const Locations& locations() const { return locations_; }
  /// The faults of the run found so far, in the order found.
  const Diagnostics& diagnostics() const { return *diag_; }

 private:
  /// The "Value" series of one event by name, each with its JSON path (for
  /// the messages of the patterns that name them).
  using Records = std::map<std::string, std::pair<GroundMotion, std::string>>;
  /// What the recorders of one EDP response share.
  struct Response {
    const char* edpName = nullptr;
    const char* type = nullptr;
    const char* loadName = nullptr;  ///< nullptr when absent (recorded)
    const char* quantity = nullptr;  ///< nullptr for a type of no known quantity
    PositionKind kind = PositionKind::none;
    std::string path;
  };
  /// The outline of one event that the checks of the loading read.
  struct EventOutline {
    const char* type = nullptr;  ///< nullptr when absent or not a string
    const char* name = nullptr;
    bool boundaryConditions = false;  ///< "boundaryConditions" is an array
    std::size_t loads = 0;            ///< entries of "loads"
  };

  // ---- the model (ReadModel.cpp, ModelChecks.cpp) --------------------------
  void readMaterials(ContinuumModel& model);
  void readElements(ContinuumModel& model);
  /// The values of the model that OpenSees would stop at, or that have no
  /// physical meaning: each an input error at its JSON path of the SAM
  /// document.
  void checkModel(const ContinuumModel& model);
  /// The backbone of a "shear" spring at path, which must rise one-to-one.
  void checkBackbone(const ModelMaterial& m, const std::string& path);

  // ---- the events (ReadEvents.cpp) -----------------------------------------
  /// Every event of the EVENT document into script.events, with its loading
  /// and its recorders, each fault recorded in the documents' order.
  void readEvents(ContinuumScript& script);
  /// The time series of the event; the records of a time-history event go
  /// to records, the others' tags to seriesTags (name to tag).
  void readTimeSeries(const json_t* event, const std::string& eventPath, int& seriesTag, Event& loading,
                      std::map<std::string, int>& seriesTags, Records& records);
  Pattern readPattern(const json_t* entry, const std::string& entryPath, int patternTag,
                      const std::map<std::string, int>& seriesTags);
  void readPointLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern);
  void readLineLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern);
  /// The degrees of freedom of one load position; an entry that may not be
  /// written is recorded and left out (nullptr).
  std::vector<const char*> readDofs(const json_t* pos, const std::string& posPath, LoadKind kind);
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

  // ---- time-history events (ReadGroundMotions.cpp) -------------------------
  /// Whether the event's "pattern" has a "UniformAcceleration" entry: a
  /// time-history event.
  static bool hasGroundMotion(const json_t* event);
  /// A "Value" series of a time-history event at tsPath into records, its
  /// faults recorded.
  void readRecord(const json_t* ts, const std::string& tsPath, Records& records);
  /// The "pattern" entries and "dampingRatio" of an event into loading,
  /// with its masses; each ground motion takes the next series and pattern
  /// tags.
  void readGroundMotions(const json_t* event, const std::string& eventPath, const char* type,
                         const ContinuumScript& script, const Records& records, int& patternTag, int& seriesTag,
                         Event& loading);
  /// Warns of a record whose peak acceleration, data times factor, is
  /// outside 0.001 g to 5 g: data in another unit than the factor makes
  /// in/s^2 of.
  void checkRecordUnits(const GroundMotion& record, const std::string& tsPath);
  /// The mass of every node of the model for a time-history event.
  std::vector<double> nodeMasses(const ContinuumScript& script, const Event& loading) const;

  // ---- the recorders (ReadRecorders.cpp) -----------------------------------
  void readResponse(const json_t* response, const std::string& responsePath, const char* edpName, Event& loading);
  void readPosition(const json_t* pos, const std::string& posPath, const Response& r, Event& loading);
  /// The recorded dof of an EDP position: a decimal integer from 1 to the
  /// nodes' ndf; 0 (recorded) for anything else.
  int recordedDof(const char* text, const std::vector<int>& nodes, const std::string& file, const std::string& path);

  // ---- the checks of the documents as a whole (ReadChecks.cpp) ------------
  /// A loading that does nothing: no events, an event type that is not
  /// analysed, loads without boundary conditions, an event and an EDP entry
  /// without a partner of its name.
  void checkLoading(const std::vector<EventOutline>& events, const std::vector<const char*>& entryNames);
  /// A negative BIM "volume" (an error).
  void checkVolumeSign(double volume);
  /// A BIM "volume" more than 1 % from the volume of the meshed walls (a
  /// warning).
  void checkVolume(const ContinuumScript& script);
  /// The BIM "floorDiaphragm" and the floor ties of a mesh whose walls
  /// share no node, into the events that write them; warns when a static
  /// event leaves such walls apart because the member is absent.
  void readFloorTies(ContinuumScript& script);
  /// The BIM walls of each part of the mesh, their names joined.
  std::vector<std::string> wallsOfParts(const MeshParts& parts) const;

  // ---- reading helpers ------------------------------------------------------
  void inputError(const std::string& file, const std::string& path, const std::string& reason) {
    diag_->error(file, path, reason);
  }
  /// The string member key of obj; records an error and gives nullptr when
  /// it is absent or of another kind.
  const char* requireText(const json_t* obj, const char* key, const std::string& file, const std::string& path) {
    return jsonread::requireText(obj, key, file, path, diag_);
  }

  const Documents& docs_;
  const json_t* rootSAM = nullptr;            ///< the model object inside the SAM document
  std::string samPath;                        ///< JSON path of the model object in messages, with its dot
  Diagnostics* diag_;                         ///< the run's, lent
  std::unique_ptr<ModelEntries> ownEntries_;  ///< when none were lent
  ModelEntries* entries_;                     ///< the nodes and elements of the model
  /// The nodes of the model, read with the reader: the model and its
  /// locations share them.
  std::shared_ptr<const ModelNodes> nodes_;
  Locations locations_;
};

/// Every node's share of the self-weight (ContinuumScript::selfWeightShares).
std::vector<double> selfWeightShares(const ContinuumModel& model);
/// Events of these types are loaded and analysed: "Seismic" and "Cyclic".
inline bool isAnalysedType(const char* type) {
  return type && (std::strcmp(type, "Seismic") == 0 || std::strcmp(type, "Cyclic") == 0);
}
/// Names the recorder files of the analysed events (ReadRecorders.cpp), in
/// the script's order:
/// the first resultsOpenSees.out, the k-th resultsOpenSees.out.k; a
/// reaction's damping forces beside it with ".damping" added.
void nameRecorderFiles(std::vector<Event>& events);

#endif
