// Slips in hand-written documents that used to give a wrong model with exit
// status 0 and no word: each gets its warning (the outputs as without it)
// or its error (exit 1, nothing written), and a strict run makes every
// warning an error. The example documents give none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"

using testsupport::exists;
using testsupport::parse;
using testsupport::quoted;
using testsupport::readFile;
using JobRun = testsupport::Run;
using testsupport::writeFile;

namespace {

const std::string examples = std::string(EXAMPLES_DIR) + "/";

/// One change to a document: at a dotted path ("Events.0.loads.1.type",
/// numbers index arrays, one past the end appends), set the member to a
/// JSON value or rename it.
struct Edit {
  // Compared with the short names in Slips::job; an edit is applied to the one document whose name
  // it gives.
  const char* document;  // "bim", "sam", "event" or "edp"
  const char* path;
  // An edit sets either this or rename, and apply looks at rename first. Where rename is null
  // there must be a value, since it is parsed without a further check for null.
  const char* value;   // JSON text, or nullptr
  const char* rename;  // the new name of the member, or nullptr
};

// Goes one level down and returns a borrowed reference. A part that does not exist gives null, and
// null passed in again gives null, so a wrong path runs through to the check in apply. Inside an
// array the part must be a number, or std::stoul throws.
json_t* step(json_t* at, const std::string& part) {
  if (json_is_array(at)) return json_array_get(at, std::stoul(part));
  return json_object_get(at, part.c_str());
}

// A JSON value of any kind, a bare string or number included.
json_t* value(const char* text) {
  json_error_t error;
  // Without JSON_DECODE_ANY jansson accepts an array or an object at the top and nothing else, and
  // edits such as "0" or "\"Seismic\"" would not parse. The caller owns the reference returned;
  // apply hands it to the _new functions, which take it over.
  json_t* v = json_loads(text, JSON_DECODE_ANY, &error);
  EXPECT_NE(v, nullptr) << text << ": " << error.text;
  return v;
}

// Changes the document in place. Edits are applied one after the other, so a later one can reach
// into what an earlier one has put there.
void apply(json_t* root, const Edit& e) {
  std::string path = e.path;
  json_t* at = root;
  // Walks down all parts but the last and leaves that one in path. For "Events.0.type" it steps to
  // the Events array and then to its element 0, and path ends as "type". Spaces in a name do no
  // harm, but a name with a dot in it cannot be reached.
  for (std::size_t dot; (dot = path.find('.')) != std::string::npos; path.erase(0, dot + 1))
    at = step(at, path.substr(0, dot));
  // A fatal failure here leaves apply but not the test that called it, so the job still runs,
  // without this edit.
  ASSERT_NE(at, nullptr) << e.path;
  if (e.rename) {
    // The extra reference keeps the value alive when json_object_del drops the one the object
    // held; json_object_set_new then takes it over. The member moves to the end of its object
    // under the new name.
    json_t* value = json_incref(json_object_get(at, path.c_str()));
    ASSERT_NE(value, nullptr) << e.path;
    json_object_del(at, path.c_str());
    json_object_set_new(at, e.rename, value);
  } else if (json_is_array(at)) {
    // An index within the array replaces that element and a larger one appends. In an array of
    // two, index 1 replaces the second element and index 2 adds a third.
    const std::size_t index = std::stoul(path);
    if (index < json_array_size(at))
      json_array_set_new(at, index, value(e.value));
    else
      json_array_append_new(at, value(e.value));
  } else {
    // Replaces the member or adds it if the object has none, which is how an event gets a
    // "pattern" or a "dampingRatio".
    json_object_set_new(at, path.c_str(), value(e.value));
  }
}

// SetUp makes the mesh, job writes edited copies of the four documents and runs the program on
// them, and dir and written then look at what that run left. Each test has its own fixture object,
// so a job run in one test is unknown to dir and written in another.
class Slips : public ::testing::Test {
 protected:
  // The example building meshed as scripts/example.sh meshes it, in a
  // directory of each test's own (ctest runs the tests side by side).
  void SetUp() override {
    mesh_ = testsupport::scratchDir(std::string("slips_mesh_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const JobRun mesh = testsupport::shell(std::string(WALLMESH_EXE) + " " + quoted(examples + "building/bim.json") +
                                               " " + quoted(mesh_ + "/sam.json") + " 4 0 0.6 2.0 0.5 0.75",
                                           mesh_);
    // A fatal failure in SetUp makes googletest skip the test body, so no job is run without its
    // mesh.
    ASSERT_EQ(mesh.status, 0) << mesh.err;
  }

  /// The example job with the edits, in a directory of its own, run with
  /// the documents' file names relative to it (messages show bim.json ...).
  JobRun job(const std::string& name, const std::vector<Edit>& edits, const std::string& extra = "",
             bool swapEventAndEdp = false) {
    // The directory depends on the job's name alone, not on the test. As tests run side by side,
    // two tests must not use the same name for their jobs.
    const std::string dir = testsupport::scratchDir("slips_" + name);
    dirs_[name] = dir;
    // The first column is what Edit::document is compared with and also the name of the file
    // written. The SAM document comes from the mesh made in SetUp, the other three from the
    // building example.
    const std::string sources[4][2] = {{"bim", examples + "building/bim.json"},
                                       {"sam", mesh_ + "/sam.json"},
                                       {"event", examples + "building/event.json"},
                                       {"edp", examples + "building/edp.json"}};
    for (const auto& source : sources) {
      // The sources are parsed anew for each job, so the edits of one job cannot reach the next.
      jsonread::JsonPtr doc = parse(readFile(source[1]));
      for (const Edit& e : edits)
        if (source[0] == e.document) apply(doc.get(), e);
      // The documents of a job without edits pass through the same dump, so two jobs differ by
      // their edits alone. Member order is kept, and 17 significant digits bring each double back
      // unchanged.
      char* text = json_dumps(doc.get(), JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(17));
      writeFile(dir + "/" + source[0] + ".json", text);
      // json_dumps allocates the text with malloc unless jansson is given other functions, so it
      // is released with free and not with delete.
      std::free(text);
    }
    // A swap changes the order of the arguments, not the files: edp.json is then read as the EVENT
    // document, and the messages about missing events carry its name.
    const std::string documents =
        swapEventAndEdp ? "bim.json sam.json edp.json event.json" : "bim.json sam.json event.json edp.json";
    // Running inside the directory makes the messages say "event.json" without a path, as the
    // tables of expected messages have it, and places model.tcl beside the documents.
    return testsupport::shell(
        "cd " + quoted(dir) + " && " + WALLSCRIPT_EXE + " " + extra + " " + documents + " model.tcl", dir);
  }
  /// The directory of the job of that name.
  std::string dir(const std::string& name) { return dirs_[name]; }
  // True as soon as either the script or its manifest exists, so false means that neither was
  // written. The job of that name must have run before, or the name leads to no directory.
  bool written(const std::string& name) {
    const std::string dir = dirs_[name];
    return exists(dir + "/model.tcl") || exists(dir + "/model.tcl.recorders.json");
  }

  // The directory of this test's mesh. Its sam.json is the source for each job and is also passed
  // directly to the earthquake run.
  std::string mesh_;
  // Filled by job, from the name of a job to its directory. Asking for a name that has not been
  // run adds an empty entry.
  std::map<std::string, std::string> dirs_;
};

struct Slip {
  // Also names the directory of the job and appears in the failure output, so it has to be unique
  // among the tables and fit for a file name.
  const char* name;
  std::vector<Edit> edits;
  // Each message is searched for by itself, so the order in the list is free. The line end is part
  // of the search: a message written here without a "did you mean" must end there in the output
  // too.
  std::vector<std::string> messages;  // each a line of standard error, without "wallscript: warning: "
  // Runs the job with the EVENT and EDP documents exchanged on the command line; entries that
  // leave it out get the normal order.
  bool swap = false;
};

// ---- warnings: the outputs are written, as without the warning ---------------
const std::vector<Slip> warnings = {
    {"scales_spelled_scale",
     {{"event", "Events.0.loads.1.positions.0.scales", nullptr, "scale"}},
     {"event.json: Events[0].loads[1].positions[0].scale: unknown member \"scale\"; did you mean \"scales\"?"}},
    {"flat_path",
     {{"event", "Events.0.timeSeries.0.values", "[0, 0.03, 0.06, 0.03, 0]", nullptr}},
     {"event.json: Events[0].timeSeries[0].values[1]: expected a path value [v], got real: it reads as 0"}},
    {"path_value_of_text",
     {{"event", "Events.0.timeSeries.0.values.1", "[\"0.03\"]", nullptr}},
     {"event.json: Events[0].timeSeries[0].values[1][0]: expected a number, got string: it reads as 0"}},
    {"scale_of_text",
     {{"event", "Events.0.loads.0.positions.0.scales", "[\"-720\"]", nullptr}},
     {"event.json: Events[0].loads[0].positions[0].scales[0]: expected a number, got string: it reads as 0"}},
    {"events_spelled_small",
     {{"event", "Events", nullptr, "events"}},
     {"event.json: events: unknown member \"events\"; did you mean \"Events\"?",
      "event.json: Events: no events: the script gets no loading and no recorders",
      "edp.json: EngineeringDemandParameters[0].name: no event is named \"cyclic\": the entry records nothing"}},
    {"event_type_not_analysed",
     {{"event", "Events.0.type", "\"cyclic\"", nullptr}},
     {"event.json: Events[0].type: event type \"cyclic\" is not analysed (only \"Seismic\" and \"Cyclic\" are): the "
      "event gets no loading and no recorders; did you mean \"Cyclic\"?"}},
    {"edp_name_not_the_events",
     {{"edp", "EngineeringDemandParameters.0.name", "\"cyclic-1\"", nullptr}},
     {"event.json: Events[0].name: no EDP entry is named \"cyclic\": the event records nothing; did you mean "
      "\"cyclic-1\"?",
      "edp.json: EngineeringDemandParameters[0].name: no event is named \"cyclic-1\": the entry records nothing; did "
      "you mean \"cyclic\"?"}},
    {"event_and_edp_swapped",
     {},
     {"edp.json: EngineeringDemandParameters: unknown member \"EngineeringDemandParameters\", a member of the EDP "
      "document (are the arguments in order?)",
      "edp.json: Events: no events: the script gets no loading and no recorders",
      "event.json: Events: unknown member \"Events\", a member of the EVENT document (are the arguments in order?)"},
     true},
    {"pattern_type_misspelt",
     {{"event", "Events.0.loads.1.type", "\"LineDisplacment\"", nullptr}},
     {"event.json: Events[0].loads[1].type: pattern type \"LineDisplacment\" names no load kind (it must contain "
      "\"Force\" or \"Displacement\"): its positions load nothing; did you mean \"LineDisplacement\"?"}},
    {"pattern_without_position_kind",
     {{"event", "Events.0.loads.1.type", "\"FloorDisplacement\"", nullptr}},
     {"event.json: Events[0].loads[1].type: pattern type \"FloorDisplacement\" names no position kind (it must "
      "contain \"Point\" or \"Line\"): the pattern is not written"}},
    {"response_type_misspelt",
     {{"edp", "EngineeringDemandParameters.0.responses.0.type", "\"FloorDisplacment\"", nullptr}},
     {"edp.json: EngineeringDemandParameters[0].responses[0].type: response type \"FloorDisplacment\" names no "
      "quantity (it must contain \"Displacement\", \"Velocity\", \"Acceleration\", \"Force\" or \"Shear\"): no "
      "recorder is written; did you mean \"FloorDisplacement\"?"}},
    {"response_without_position_kind",
     {{"edp", "EngineeringDemandParameters.0.responses.0.type", "\"Displacement\"", nullptr},
      {"edp", "EngineeringDemandParameters.0.responses.0.positionType", "\"Column\"", nullptr}},
     {"edp.json: EngineeringDemandParameters[0].responses[0].type: response type \"Displacement\" names no position "
      "kind (it must contain \"Point\", \"Line\" or \"Floor\", or \"positionType\" be \"Line\" or \"Floor\"): no "
      "recorder is written"}},
    {"time_series_type_unknown",
     {{"event", "Events.0.timeSeries.2", R"({"type": "constant", "name": "unused", "factor": 1.0})", nullptr}},
     {"event.json: Events[0].timeSeries[2].type: time series type \"constant\" is not written (only \"PathValue\", "
      "\"Constant\" and \"Linear\" are); did you mean \"Constant\"?"}},
    {"loads_without_boundary_conditions",
     {{"event", "Events.0.boundaryConditions", nullptr, "boundaryCondition"}},
     {"event.json: Events[0].boundaryCondition: unknown member \"boundaryCondition\"; did you mean "
      "\"boundaryConditions\"?",
      "event.json: Events[0]: no \"boundaryConditions\" array: the event's \"loads\" are not written"}},
    {"bim_thickness_misspelt",
     {{"bim", "StructuralInformation.properties.wallsections.0.thickness", nullptr, "thicknes"}},
     {"bim.json: StructuralInformation.properties.wallsections[0].thicknes: unknown member \"thicknes\"; did you "
      "mean \"thickness\"?"}},
    {"bim_fpc_swapped_letters",
     {{"bim", "StructuralInformation.properties.materials.0.fpc", nullptr, "fcp"}},
     {"bim.json: StructuralInformation.properties.materials[0].fcp: unknown member \"fcp\"; did you mean \"fpc\"?"}},
    {"bim_boundary_length_misspelt",
     {{"bim", "StructuralInformation.properties.wallsections.0.boundaryElementLength", nullptr,
       "boundaryElementLenght"}},
     {"bim.json: StructuralInformation.properties.wallsections[0].boundaryElementLenght: unknown member "
      "\"boundaryElementLenght\"; did you mean \"boundaryElementLength\"?"}},
    {"bim_member_case",
     {{"bim", "GeneralInformation", nullptr, "generalInformation"}},
     {"bim.json: generalInformation: unknown member \"generalInformation\"; did you mean \"GeneralInformation\"?",
      "bim.json: GeneralInformation.volume: the wall volume 0 is more than 1 % from the volume of the meshed walls, "
      "1.0368e+06: the self-weight is computed from it"}},
    {"bim_volume_typed_as_1",
     {{"bim", "GeneralInformation.volume", "1", nullptr}},
     {"bim.json: GeneralInformation.volume: the wall volume 1 is more than 1 % from the volume of the meshed walls, "
      "1.0368e+06: the self-weight is computed from it"}},
    {"bim_volume_of_text",
     {{"bim", "GeneralInformation.volume", "\"1036800\"", nullptr}},
     {"bim.json: GeneralInformation.volume: expected a number, got string: it reads as 0",
      "bim.json: GeneralInformation.volume: the wall volume 0 is more than 1 % from the volume of the meshed walls, "
      "1.0368e+06: the self-weight is computed from it"}},
    {"fewer_scales_than_dofs",
     {{"event", "Events.0.loads.0.positions.0.dofs", R"(["1", "2"])", nullptr}},
     {"event.json: Events[0].loads[0].positions[0].scales: 1 scales for 2 dofs: a dof without its scale reads as 0"}},
};

// ---- errors: exit 1, nothing written -----------------------------------------------
const std::vector<Slip> errors = {
    {"pattern_series_unknown",
     {{"event", "Events.0.loads.0.timeSeries", "\"gravty\"", nullptr}},
     {"event.json: Events[0].loads[0].timeSeries: \"gravty\" names no time series of this event; did you mean "
      "\"gravity\"?"}},
    {"path_without_points",
     {{"event", "Events.0.timeSeries.0.values", "[]", nullptr}},
     {"event.json: Events[0].timeSeries[0].values: a path series needs at least one point, got none"}},
    {"point_load_at_a_node_not_in_the_model",
     {{"sam", "Structural Analysis Model.nodeMapping.0", R"({"cline": 1, "floor": 0, "node": 999})", nullptr},
      {"event", "Events.0.loads.0",
       R"({"name": "point", "type": "PointForce", "timeSeries": "gravity",
           "positions": [{"cline": "1", "floor": "0", "dofs": ["2"], "scales": [-720.0]}]})",
       nullptr}},
     {"event.json: Events[0].loads[0].positions[0]: node 999 of the node mapping is not a SAM node"}},
    {"displacement_dof_outside_the_nodes",
     {{"event", "Events.0.boundaryConditions.0.positions.0.dofs", R"(["1", "4"])", nullptr}},
     {"event.json: Events[0].boundaryConditions[0].positions[0].dofs[1]: \"4\" is not a degree of freedom of the "
      "loaded nodes (1 to 2)"}},
    {"base_node_with_ndf_2.0",
     {{"sam", "Structural Analysis Model.geometry.nodes.0.ndf", "2.0", nullptr}},
     {"event.json: Events[0].boundaryConditions[0].positions[0].dofs[1]: \"2\" is not a degree of freedom of the "
      "loaded nodes (1 to 0)",
      "edp.json: EngineeringDemandParameters[0].responses[2].positions[0].dof: \"2\" is not a degree of freedom of "
      "the recorded nodes (1 to 0)"}},
    {"point_displacement_dof_0",
     {{"event", "Events.0.loads.1",
       R"({"name": "roof", "type": "PointDisplacement", "timeSeries": "loadPath",
           "positions": [{"cline": "1", "floor": "3", "dofs": ["0"], "scales": [1.0]}]})",
       nullptr}},
     {"event.json: Events[0].loads[1].positions[0].dofs[0]: \"0\" is not a degree of freedom of the loaded nodes (1 "
      "to 2)"}},
    // A force in dof 3 of a two-dof node would be a load line OpenSees
    // refuses; one in dof 4 would be no line at all.
    {"force_dof_3_on_two_dof_nodes",
     {{"event", "Events.0.loads.0.positions.0.dofs", R"(["3"])", nullptr}},
     {"event.json: Events[0].loads[0].positions[0].dofs[0]: \"3\" is not a degree of freedom of the loaded nodes (1 "
      "to 2)"}},
    {"force_dof_4",
     {{"event", "Events.0.loads.0.positions.0.dofs", R"(["4"])", nullptr}},
     {"event.json: Events[0].loads[0].positions[0].dofs[0]: \"4\" is not a degree of freedom of the loaded nodes (1 "
      "to 2)"}},
};

// The example event made a time-history event: its path series a record,
// its roof displacement gone, a ground motion in dof 1; then the edits.
std::vector<Edit> quake(const std::vector<Edit>& more) {
  // The path series has to go, since a "PathValue" series beside a ground motion is an error of
  // its own (path_series_beside_a_ground_motion). "pattern" is set as a whole array, so that edits
  // which follow can address its element 0 or append element 1.
  std::vector<Edit> edits = {
      {"event", "Events.0.type", "\"Seismic\"", nullptr},
      {"event", "Events.0.timeSeries.0",
       R"({"type": "Value", "name": "record", "dT": 0.01, "factor": 386.089, "data": [0.0, 0.1, -0.1, 0.0]})", nullptr},
      {"event", "Events.0.loads", R"([{"name": "gravity load", "type": "LineForce", "timeSeries": "gravity",
           "positions": [{"startPoint": {"cline": "1", "floor": "3"}, "endPoint": {"cline": "3", "floor": "3"},
                          "dofs": ["2"], "scales": [-720.0]}]}])",
       nullptr},
      {"event", "Events.0.pattern", R"([{"type": "UniformAcceleration", "timeSeries": "record", "dof": 1}])", nullptr}};
  // The further edits come last because they change what the ones above put in place.
  // "Events.0.pattern.0.dof", for example, does not exist until the pattern has been set.
  edits.insert(edits.end(), more.begin(), more.end());
  return edits;
}

// Ground motions that OpenSees would refuse or that would give no motion.
const std::vector<Slip> groundMotionErrors = {
    {"record_without_data",
     quake({{"event", "Events.0.timeSeries.0.data", "[]", nullptr}}),
     {"event.json: Events[0].timeSeries[0].data: a ground-motion record needs at least one value, got none"}},
    {"record_data_of_text",
     quake({{"event", "Events.0.timeSeries.0.data.1", "\"0.1\"", nullptr}}),
     {"event.json: Events[0].timeSeries[0].data[1]: expected a number, got string"}},
    {"record_dT_zero",
     quake({{"event", "Events.0.timeSeries.0.dT", "0", nullptr}}),
     {"event.json: Events[0].timeSeries[0].dT: the record's time step must be a positive number"}},
    {"record_dT_negative",
     quake({{"event", "Events.0.timeSeries.0.dT", "-0.01", nullptr}}),
     {"event.json: Events[0].timeSeries[0].dT: the record's time step must be a positive number"}},
    {"record_dT_missing",
     quake({{"event", "Events.0.timeSeries.0.dT", nullptr, "dt"}}),
     {"event.json: Events[0].timeSeries[0].dT: the record's time step must be a positive number"}},
    {"ground_motion_names_no_record",
     quake({{"event", "Events.0.pattern.0.timeSeries", "\"recrod\"", nullptr}}),
     {"event.json: Events[0].pattern[0].timeSeries: \"recrod\" names no \"Value\" series of this event; did you mean "
      "\"record\"?"}},
    {"ground_motion_names_a_constant_series",
     quake({{"event", "Events.0.pattern.0.timeSeries", "\"gravity\"", nullptr}}),
     {"event.json: Events[0].pattern[0].timeSeries: \"gravity\" names no \"Value\" series of this event"}},
    {"ground_motion_dof_3",
     quake({{"event", "Events.0.pattern.0.dof", "3", nullptr}}),
     {"event.json: Events[0].pattern[0].dof: the dof of a ground motion must be the integer 1 (horizontal) or 2 "
      "(vertical), got 3"}},
    {"ground_motion_dof_of_text",
     quake({{"event", "Events.0.pattern.0.dof", "\"1\"", nullptr}}),
     {"event.json: Events[0].pattern[0].dof: the dof of a ground motion must be the integer 1 (horizontal) or 2 "
      "(vertical), got string"}},
    {"two_ground_motions_in_one_dof",
     quake({{"event", "Events.0.pattern.1", R"({"type": "UniformAcceleration", "timeSeries": "record", "dof": 1})",
             nullptr}}),
     {"event.json: Events[0].pattern[1].dof: a second ground motion in dof 1 (Events[0].pattern[0] has one): one "
      "record per direction"}},
    {"records_of_two_time_steps",
     quake({{"event", "Events.0.timeSeries.2",
             R"({"type": "Value", "name": "vertical", "dT": 0.02, "data": [0.0, 1.0]})", nullptr},
            {"event", "Events.0.pattern.1", R"({"type": "UniformAcceleration", "timeSeries": "vertical", "dof": 2})",
             nullptr}}),
     {"event.json: Events[0].timeSeries[2].dT: the time step 0.02 differs from 0.01 of "
      "Events[0].timeSeries[0]: the records of one event share one time step"}},
    {"path_series_beside_a_ground_motion",
     quake({{"event", "Events.0.timeSeries.2",
             R"({"type": "PathValue", "name": "path", "dt": 1.0, "values": [[0], [1]]})", nullptr}}),
     {"event.json: Events[0].timeSeries[2].type: a time-history event steps along its ground motion: a "
      "\"PathValue\" series (static loading steps) cannot go with it"}},
    {"ground_motion_in_a_cyclic_event",
     quake({{"event", "Events.0.type", "\"Cyclic\"", nullptr}}),
     {"event.json: Events[0].pattern[0].type: a ground motion needs an event of type \"Seismic\", not \"Cyclic\""}},
    {"ground_motion_dof_misspelt",
     quake({{"event", "Events.0.pattern.0.dof", nullptr, "dofs"}}),
     {"event.json: Events[0].pattern[0].dofs: unknown member \"dofs\"; did you mean \"dof\"?",
      "event.json: Events[0].pattern[0].dof: the dof of a ground motion must be the integer 1 (horizontal) or 2 "
      "(vertical), got nothing"}},
    {"damping_ratio_of_one",
     quake({{"event", "Events.0.dampingRatio", "1.0", nullptr}}),
     {"event.json: Events[0].dampingRatio: the damping ratio must be a number from 0 to less than 1 (0.05 is 5 %)"}},
    {"damping_ratio_of_text",
     quake({{"event", "Events.0.dampingRatio", "\"5 %\"", nullptr}}),
     {"event.json: Events[0].dampingRatio: the damping ratio must be a number from 0 to less than 1 (0.05 is 5 %)"}},
};

// Ground-motion entries that are not written, each with its warning.
const std::vector<Slip> groundMotionWarnings = {
    {"ground_motion_type_misspelt",
     quake({{"event", "Events.0.pattern.1", R"({"type": "UniformAcceleraton", "timeSeries": "record", "dof": 2})",
             nullptr}}),
     {"event.json: Events[0].pattern[1].type: pattern type \"UniformAcceleraton\" is not analysed (only "
      "\"UniformAcceleration\" is): the entry is not written; did you mean \"UniformAcceleration\"?"}},
    {"record_no_entry_names",
     quake({{"event", "Events.0.timeSeries.2", R"({"type": "Value", "name": "unused", "dT": 0.01, "data": [0.0]})",
             nullptr}}),
     {"event.json: Events[0].timeSeries[2]: no \"UniformAcceleration\" entry names the series \"unused\": it is not "
      "written"}},
};

// Finds the edits of a case in the table of warnings, and in no other table, so that a test can
// run that case again by name. The reference points into the table and stays valid for the whole
// run.
const std::vector<Edit>& editsOf(const char* name) {
  for (const Slip& s : warnings)
    if (std::string(s.name) == name) return s.edits;
  // Reached when a test asks for a name the table does not hold. There is no list to return a
  // reference to, so the program stops.
  std::abort();
}

}  // namespace

TEST_F(Slips, EachWarnsAndTheOutputsAreWritten) {
  // The example without edits is the standard the scripts are compared with. If this run fails the
  // comparisons mean nothing, so the test ends here.
  const JobRun plain = job("plain", {});
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const Slip& s : warnings) {
    const JobRun run = job(s.name, s.edits, "", s.swap);
    EXPECT_EQ(run.status, 0) << s.name << "\n" << run.err;
    for (const std::string& m : s.messages)
      EXPECT_NE(run.err.find("wallscript: warning: " + m + "\n"), std::string::npos) << s.name << "\n" << run.err;
    // A slip in this table must stay a warning: an error line beside the expected one would also
    // mean a refused document.
    EXPECT_EQ(run.err.find("wallscript: error: "), std::string::npos) << s.name << "\n" << run.err;
    EXPECT_TRUE(written(s.name)) << s.name;
  }
  // The fixed texts of standard output stay as they were.
  const JobRun response = job("response_type_misspelt", editsOf("response_type_misspelt"));
  // These cases are run again because the loop does not keep their standard output. The old
  // message "responseType is not found!" still stands there, while the new warning goes to
  // standard error.
  EXPECT_EQ(response.out,
            "Model type: continuum\nresponseType is not found! \ntcl file for continuum model created ......\n");
  const JobRun pattern = job("pattern_type_misspelt", editsOf("pattern_type_misspelt"));
  EXPECT_EQ(pattern.out,
            "Model type: continuum\nloadType is not found! \ntcl file for continuum model created ......\n");
  // A warning changes nothing that is written.
  EXPECT_EQ(readFile(dir("bim_thickness_misspelt") + "/model.tcl"), readFile(dir("plain") + "/model.tcl"));
}

TEST_F(Slips, StrictMakesEachWarningAnErrorAndWritesNothing) {
  for (const Slip& s : warnings) {
    // The prefix gives the strict run a directory apart from that of the same case in the test
    // above. That one leaves a model.tcl behind, which would make written return true here.
    const std::string name = std::string("strict_") + s.name;
    const JobRun run = job(name, s.edits, "--strict", s.swap);
    EXPECT_EQ(run.status, 1) << s.name << "\n" << run.err;
    // The wording stays the same as in a plain run; --strict changes "warning" to "error" in front
    // of it.
    for (const std::string& m : s.messages)
      EXPECT_NE(run.err.find("wallscript: error: " + m + "\n"), std::string::npos) << s.name << "\n" << run.err;
    // No message may keep the old label, including those the table does not list.
    EXPECT_EQ(run.err.find("wallscript: warning: "), std::string::npos) << s.name << "\n" << run.err;
    EXPECT_FALSE(written(name)) << s.name;
  }
}

// Runs without --strict: these slips are refused in a plain run as well.
TEST_F(Slips, ScriptsThatWouldStopInOpenSeesAreInputErrors) {
  for (const Slip& s : errors) {
    const JobRun run = job(s.name, s.edits);
    EXPECT_EQ(run.status, 1) << s.name << "\n" << run.err;
    for (const std::string& m : s.messages)
      EXPECT_NE(run.err.find("wallscript: error: " + m + "\n"), std::string::npos) << s.name << "\n" << run.err;
    // The exit status alone would not show a script left behind by a run that stopped halfway, so
    // the files are looked for too.
    EXPECT_FALSE(written(s.name)) << s.name;
  }
}

TEST_F(Slips, BadGroundMotionsAreInputErrors) {
  // The base event has to run without a message before its variants are tried. Otherwise a fault
  // in the edits of quake could pass for the fault that a case is about.
  const JobRun good = job("quake", quake({}));
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.err, "");
  for (const Slip& s : groundMotionErrors) {
    const JobRun run = job(s.name, s.edits);
    EXPECT_EQ(run.status, 1) << s.name << "\n" << run.err;
    // The label in front is left out of the search because a case may mix the two kinds: in
    // ground_motion_dof_misspelt the unknown member "dofs" is a warning, and the dof that is then
    // missing is an error. The next check asks for at least one error line.
    for (const std::string& m : s.messages)
      EXPECT_NE(run.err.find(m + "\n"), std::string::npos) << s.name << "\n" << run.err;
    EXPECT_NE(run.err.find("wallscript: error: "), std::string::npos) << s.name << "\n" << run.err;
    EXPECT_FALSE(written(s.name)) << s.name;
  }
  // Here the faulty entry is passed over and the rest of the event is still written, so the status
  // is 0 and the outputs exist.
  for (const Slip& s : groundMotionWarnings) {
    const JobRun run = job(s.name, s.edits);
    EXPECT_EQ(run.status, 0) << s.name << "\n" << run.err;
    for (const std::string& m : s.messages)
      EXPECT_NE(run.err.find("wallscript: warning: " + m + "\n"), std::string::npos) << s.name << "\n" << run.err;
    EXPECT_TRUE(written(s.name)) << s.name;
  }
  // A misspelt entry type is not written: the script is the one without it.
  EXPECT_EQ(readFile(dir("ground_motion_type_misspelt") + "/model.tcl"), readFile(dir("quake") + "/model.tcl"));
}

TEST_F(Slips, AGroundMotionIsReadOnlyFromATimeHistoryEvent) {
  // A static event's "Value" series and "pattern" entries of another type
  // change nothing that is written, as before they were read.
  const JobRun plain = job("static_plain", {});
  // This run is the standard for both comparisons at the end, so nothing further is checked if it
  // fails.
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The entry has to be of another type than "UniformAcceleration": one of that type in a cyclic
  // event is an error and would stop the run (ground_motion_in_a_cyclic_event).
  const JobRun other = job(
      "static_with_value",
      {{"event", "Events.0.timeSeries.2", R"({"type": "Value", "name": "record", "dT": 0.01, "data": [0.0, 1.0]})",
        nullptr},
       {"event", "Events.0.pattern", R"([{"type": "UniformVelocity", "timeSeries": "record", "dof": 1}])", nullptr}});
  EXPECT_EQ(other.status, 0) << other.err;
  // The series is passed over but not in silence: it gets the warning that any unwritten series
  // type gets in a static event.
  EXPECT_NE(other.err.find("Events[0].timeSeries[2].type: time series type \"Value\" is not written"),
            std::string::npos)
      << other.err;
  EXPECT_EQ(readFile(dir("static_with_value") + "/model.tcl"), readFile(dir("static_plain") + "/model.tcl"));
  // The manifest is compared as well, because it is a second output and the script alone would not
  // show a change in it.
  EXPECT_EQ(readFile(dir("static_with_value") + "/model.tcl.recorders.json"),
            readFile(dir("static_plain") + "/model.tcl.recorders.json"));
}

TEST_F(Slips, TheExampleDocumentsGiveNoWarning) {
  for (const char* extra : {"", "--strict"}) {
    // The two runs need names of their own to keep their directories apart. The one without
    // --strict is "example", whose script is read again at the end of this test.
    const JobRun run = job(std::string("example") + (*extra ? "_strict" : ""), {}, extra);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  // The earthquake example (the example building's model) neither.
  const std::string eq = examples + "earthquake/";
  // The SAM document is the mesh of this test, and the script goes into the same directory, so
  // nothing is written among the examples. Under --strict a single warning would already turn the
  // status to 1.
  const JobRun quakeRun = testsupport::shell(std::string(WALLSCRIPT_EXE) + " --strict " + quoted(eq + "bim.json") +
                                                 " " + quoted(mesh_ + "/sam.json") + " " + quoted(eq + "event.json") +
                                                 " " + quoted(eq + "edp.json") + " " + quoted(mesh_ + "/quake.tcl"),
                                             mesh_);
  EXPECT_EQ(quakeRun.status, 0) << quakeRun.err;
  EXPECT_EQ(quakeRun.err, "");
  // --strict first, last, or after the sixth argument: the same run.
  const std::string bc = examples + "beamcolumn/";
  const std::string out = testsupport::scratchDir("slips_beamcolumn");
  // Five arguments in the usual order, the last being the output directory of a beam-column run
  // and not a script file.
  const std::string docs = quoted(bc + "bim.json") + " " + quoted(bc + "sam.json") + " " + quoted(bc + "event.json") +
                           " " + quoted(bc + "edp.json") + " " + quoted(out + "/TCL");
  // The option is recognised before the documents and after them without shifting their positions.
  // The last line runs the same documents without it.
  for (const std::string& line : {"--strict " + docs, docs + " --strict", docs}) {
    const JobRun run = testsupport::shell(std::string(WALLSCRIPT_EXE) + " " + line, out);
    EXPECT_EQ(run.status, 0) << line << "\n" << run.err;
    EXPECT_EQ(run.err, "") << line;
  }
  // The script names its recorder files once, in the concrete material block.
  const std::string script = readFile(dir("example") + "/model.tcl");
  const std::string naming = "set outPutFileName ";
  // If the first and the last occurrence are at the same position, the text does not occur a
  // second time.
  EXPECT_EQ(script.find(naming), script.rfind(naming));
}

TEST_F(Slips, ASixthArgumentStaysTheModelAtTheTop) {
  // A wallmesh document read with a sixth argument: its model member is
  // unknown at the top, where the model is read.
  const JobRun run = job("sixth", {}, "");
  // The same four files are accepted with five arguments, so the refusal that follows comes from
  // the sixth argument and not from the documents.
  ASSERT_EQ(run.status, 0);
  const std::string at = dir("sixth");
  // "x" is the sixth argument; --strict after it is an option and is not counted. The output is
  // named top.tcl because the first run has already left a model.tcl in this directory.
  const JobRun top = testsupport::shell(
      "cd " + quoted(at) + " && " + WALLSCRIPT_EXE + " bim.json sam.json event.json edp.json top.tcl x --strict", at);
  EXPECT_EQ(top.status, 1);
  // With a sixth argument the member that normally holds the model is itself looked up among the
  // model's own members, where it is unknown. The message gives the reason, so that a user can
  // tell a wrong call from a wrong document.
  EXPECT_NE(top.err.find("wallscript: error: sam.json: Structural Analysis Model: unknown member \"Structural "
                         "Analysis Model\": with a sixth argument the model is the top level of the document\n"),
            std::string::npos)
      << top.err;
  // Asked directly, since written looks for model.tcl, which is there from the first run.
  EXPECT_FALSE(exists(at + "/top.tcl"));
}
