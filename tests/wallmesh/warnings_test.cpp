// Slips in the BIM document that the readers read past: each gives its
// warnings on standard error and the SAM document of what the readers take
// the slip for (exit status 0); under --strict each warning is an error, the
// run ends with status 1 and the old SAM document stays as it was. So do
// walls that the mesh lays over each other.
#include "BimCheck.h"
#include "bim_fixture.h"
#include "dir_entries.h"
#include "run_wallmesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The one-wall building of data/example: a wall 120 in long and 80 in high
// of a section 8 in thick (volume 76800 in^3), meshed 2 x 2.
const std::string kBase = std::string(TEST_DATA_DIR) + "/example/bim.json";
const std::string kOldSam = "old SAM document\n";
const std::string kWarning = "wallmesh: warning: bim.json: ";

using Changes = std::vector<std::pair<std::string, std::string>>;

struct Outcome {
  RunResult run;
  std::string sam;  // the SAM document after the run (kOldSam when it was not written)
  std::vector<std::string> leftovers;
};

/// The command line of a run, 2 x 2; `strictAt`: where --strict stands among the arguments, -1 for nowhere.
std::vector<std::string> commandLine(int strictAt = -1) {
  std::vector<std::string> args = {"bim.json", "sam.json", "2", "2", "0", "0", "0", "0"};
  if (strictAt >= 0) args.insert(args.begin() + strictAt, "--strict");
  return args;
}

/// Runs wallmesh with `args` on the base document changed at the given
/// paths (JSON texts; "" removes the member).
Outcome runOn(const Changes& changes, const std::vector<std::string>& args = commandLine()) {
  const std::string dir = makeTempDir();
  BimFixture bim(kBase);
  for (const auto& change : changes) bim.set(change.first, change.second);
  bim.write(dir + "/bim.json");
  std::ofstream(dir + "/sam.json") << kOldSam;
  Outcome outcome;
  outcome.run = runWallmesh(args, dir);
  outcome.sam = readFile(dir + "/sam.json");
  for (const std::string& name : dirEntries(dir))
    if (name != "bim.json" && name != "sam.json") outcome.leftovers.push_back(name);
  removeTree(dir);
  return outcome;
}

/// Standard error of the same run under --strict: every warning line an
/// error line; the fixed lines of the older messages as they are.
std::string asErrors(const std::string& warnings) {
  std::istringstream in(warnings);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("wallmesh: warning: ", 0) == 0) line = "wallmesh: error: " + line.substr(19);
    out += line + "\n";
  }
  return out;
}

std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct Slip {
  const char* name;
  Changes changes;  // the slip
  Changes readAs;   // the same document as the readers take it
  std::string err;  // standard error, every line
};

std::ostream& operator<<(std::ostream& out, const Slip& slip) { return out << slip.name; }

const std::string kSection = "StructuralInformation.properties.wallsections[0]";
const std::string kConcrete = "StructuralInformation.properties.materials[0]";
const std::string kRebar = "StructuralInformation.properties.materials[1]";
const std::string kUnknown = ": unknown member, read by no program";

std::string volumeOff(const std::string& given, const std::string& meshed) {
  return kWarning + "GeneralInformation.volume: " + given + " is more than 1 % from " + meshed +
         ", the volume of the meshed walls (length x height x section thickness)\n";
}

std::string didYouMean(const std::string& path, const std::string& known) {
  return kWarning + path + kUnknown + "; did you mean \"" + known + "\"?\n";
}

const Slip kSlips[] = {
    // Misspelt members: read as absent. (A misspelt "thickness", read as 0,
    // is an error: mistakes_test.cpp.)
    {"lenght",
     {{kSection + ".length", ""}, {kSection + ".lenght", "120.0"}},
     {{kSection + ".length", ""}},
     didYouMean(kSection + ".lenght", "length")},
    {"Length_in_capitals",
     {{kSection + ".length", ""}, {kSection + ".Length", "120.0"}},
     {{kSection + ".length", ""}},
     didYouMean(kSection + ".Length", "length")},
    {"fcp",
     {{kConcrete + ".fpc", ""}, {kConcrete + ".fcp", "4.0"}},
     {{kConcrete + ".fpc", ""}},
     didYouMean(kConcrete + ".fcp", "fpc")},
    {"boundaryElementLenght",
     {{kSection + ".boundaryElementLength", ""}, {kSection + ".boundaryElementLenght", "20.0"}},
     {{kSection + ".boundaryElementLength", ""}},
     // Without boundary elements the boundary bars are not read; their
     // material is looked up all the same, by the empty name.
     didYouMean(kSection + ".boundaryElementLenght", "boundaryElementLength") +
         "ConcreteShearWall = material not found: \n"
         "ConcreteRectangularWallSection: transverse boundary elem reinf mat not found: \n"},
    {"cvoer",
     {{kSection + ".longitudinalRebar.cvoer", "1.0"}},
     {},
     didYouMean(kSection + ".longitudinalRebar.cvoer", "cover")},
    {"generalInformation",
     {{"GeneralInformation", ""}, {"generalInformation", "{\"volume\": 76800.0}"}},
     {{"GeneralInformation", ""}},
     didYouMean("generalInformation", "GeneralInformation")},
    // Nothing close, and the members of one material type only.
    {"colour",
     {{"GeneralInformation.colour", "\"grey\""}},
     {},
     kWarning + "GeneralInformation.colour" + kUnknown + "\n"},
    {"fpc_of_a_rebar", {{kRebar + ".fpc", "4.0"}}, {}, kWarning + kRebar + ".fpc" + kUnknown + "\n"},
    {"cover_of_the_transverse_boundary_bars",
     {{kSection + ".transverseBoundaryElementRebar.cover", "1.0"}},
     {},
     kWarning + kSection + ".transverseBoundaryElementRebar.cover" + kUnknown + "\n"},
    // Values of the wrong kind: read as 0 or as absent.
    {"fpc_as_text",
     {{kConcrete + ".fpc", "\"4\""}},
     {{kConcrete + ".fpc", ""}},
     kWarning + kConcrete + ".fpc: expected a number, got string; read as 0\n"},
    {"bar_count_as_real",
     {{kSection + ".longitudinalRebar.numBarsThickness", "2.0"}},
     {{kSection + ".longitudinalRebar.numBarsThickness", ""}},
     kWarning + kSection + ".longitudinalRebar.numBarsThickness: expected an integer, got real; read as 0\n"},
    {"stories_as_text",
     {{"GeneralInformation.stories", "\"1\""}},
     {{"GeneralInformation.stories", ""}},
     kWarning + "GeneralInformation.stories: expected an integer, got string; read as 0\n"},
    {"elevation_as_null",
     {{"StructuralInformation.layout.floors[0].elevation", "null"}},
     {},
     kWarning + "StructuralInformation.layout.floors[0].elevation: expected a number, got null; read as 0\n"},
    {"location_as_text",
     {{"StructuralInformation.layout.clines[0].location", "\"0 0\""}},
     {},
     kWarning + "StructuralInformation.layout.clines[0].location: expected an array of two numbers, got string; read "
                "as [0, 0]\n"},
    {"location_of_one_number",
     {{"StructuralInformation.layout.clines[1].location", "[120.0]"}},
     {},
     kWarning + "StructuralInformation.layout.clines[1].location[1]: missing; read as 0\n"},
    {"location_entry_as_text",
     {{"StructuralInformation.layout.clines[1].location", "[120.0, \"0\"]"}},
     {},
     kWarning + "StructuralInformation.layout.clines[1].location[1]: expected a number, got string; read as 0\n"},
    {"layout_as_array",
     {{"StructuralInformation.layout", "[]"}},
     {{"StructuralInformation.layout", ""}},
     kWarning + "StructuralInformation.layout: expected an object, got array; read as absent\n" +
         volumeOff("76800", "0")},
    {"walls_as_object",
     {{"StructuralInformation.geometry.walls", "{}"}},
     {{"StructuralInformation.geometry.walls", ""}},
     kWarning + "StructuralInformation.geometry.walls: expected an array, got object; read as empty\n" +
         volumeOff("76800", "0")},
    {"volume_as_text",
     {{"GeneralInformation.volume", "\"76800\""}},
     {},
     kWarning + "GeneralInformation.volume: expected a number, got string; read as 0\n"},
    // A volume off by more than 1 % and a section length that is not the wall's.
    {"volume_off", {{"GeneralInformation.volume", "76000"}}, {}, volumeOff("76000", "76800")},
    {"volume_just_over_one_percent", {{"GeneralInformation.volume", "77569"}}, {}, volumeOff("77569", "76800")},
    {"section_length_off",
     {{kSection + ".length", "100"}},
     {},
     kWarning + kSection +
         ".length: 100 differs from the length 120 of wall \"W1\", the distance between its column lines \"1\" and "
         "\"2\"\n"},
    // Several slips at once: every one is named, in document order.
    {"several",
     {{"GeneralInformation.volume", "96000"}, {kConcrete + ".fcp", "4.0"}, {kSection + ".length", "140"}},
     {},
     didYouMean(kConcrete + ".fcp", "fpc") + kWarning + kSection +
         ".length: 140 differs from the length 120 of wall \"W1\", the distance between its column lines \"1\" and "
         "\"2\"\n" +
         volumeOff("96000", "76800")},
    // The older warnings of the mesher, which --strict makes errors too.
    {"two_segments",
     {{"StructuralInformation.geometry.walls[0].segment", "[{\"section\": \"S1\"}, {\"section\": \"S1\"}]"}},
     {},
     "CANNOT HABDLE MORE THAN 1 WALL SEGMENT .. UISNG LAST ALL WAY UP\n"},
};

class Slips : public ::testing::TestWithParam<Slip> {};

TEST_P(Slips, WarnAndWriteWhatTheReadersTakeThemFor) {
  const Slip& slip = GetParam();
  const Outcome run = runOn(slip.changes);
  EXPECT_EQ(0, run.run.status);
  EXPECT_EQ("SAM file created successfully. \n", run.run.out);
  EXPECT_EQ(slip.err, run.run.err);
  EXPECT_TRUE(run.leftovers.empty());
  // The SAM document is that of the document the readers take the slip for.
  EXPECT_EQ(runOn(slip.readAs).sam, run.sam);
}

TEST_P(Slips, AreErrorsUnderStrict) {
  const Slip& slip = GetParam();
  const std::size_t warnings = lineCount(slip.err);
  const std::string summary = "wallmesh: error: bim.json: --strict: the document gives " + std::to_string(warnings) +
                              (warnings == 1 ? " warning" : " warnings") + "; no SAM document is written\n";
  // --strict stands first, last, or anywhere among the eight arguments.
  for (int at : {0, 5, 8}) {
    SCOPED_TRACE(at);
    const Outcome run = runOn(slip.changes, commandLine(at));
    EXPECT_EQ(1, run.run.status);
    EXPECT_EQ("", run.run.out);
    EXPECT_EQ(asErrors(slip.err) + summary, run.run.err);
    EXPECT_EQ(kOldSam, run.sam);
    EXPECT_TRUE(run.leftovers.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Slips, ::testing::ValuesIn(kSlips),
                         [](const ::testing::TestParamInfo<Slip>& param) { return std::string(param.param.name); });

TEST(Slips, NoneInTheExampleDocuments) {
  const std::string examples = EXAMPLES_DIR;
  for (const std::string& bim : {examples + "/building/bim.json", examples + "/beamcolumn/bim.json"}) {
    SCOPED_TRACE(bim);
    const std::string dir = makeTempDir();
    const RunResult run = runWallmesh({"--strict", bim, dir + "/sam.json", "4", "0", "0.6", "2.0", "0.5", "0.75"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_TRUE(fileExists(dir + "/sam.json"));
    removeTree(dir);
  }
}

TEST(Slips, NoneInTheFixtureOrWithinTheVolumeTolerance) {
  // The described members, a volume within 1 % and a section length equal
  // to the wall's give no warning, with or without --strict.
  for (const Changes& changes :
       {Changes{}, Changes{{"GeneralInformation.volume", "77561"}}, Changes{{"GeneralInformation.volume", "76160"}},
        Changes{{"GeneralInformation.name", "\"one wall\""},
                {"GeneralInformation.units", "{\"force\": \"kN\", \"length\": \"m\", \"time\": \"s\"}"}},
        Changes{{kSection + ".length", "120"}}, Changes{{"GeneralInformation.volume", ""}}}) {
    SCOPED_TRACE(changes.empty() ? std::string("base") : changes.front().first);
    const Outcome plain = runOn(changes);
    const Outcome strict = runOn(changes, commandLine(0));
    EXPECT_EQ("", plain.run.err);
    EXPECT_EQ(0, strict.run.status);
    EXPECT_EQ("", strict.run.err);
    EXPECT_EQ(plain.sam, strict.sam);
  }
}

TEST(Slips, AWallLeftOutIsAnErrorUnderStrict) {
  // Without --strict a wall that cannot be meshed is left out and the rest
  // written; --strict writes nothing. (Its section gives no length: one
  // shorter than its two boundary elements would be an error.)
  const Changes narrow = {{kSection + ".boundaryElementLength", "80.0"}, {kSection + ".length", ""}};
  const Outcome plain = runOn(narrow);
  EXPECT_EQ(0, plain.run.status);
  const Outcome strict = runOn(narrow, commandLine(0));
  EXPECT_EQ(1, strict.run.status);
  EXPECT_EQ(kOldSam, strict.sam);
  EXPECT_EQ(asErrors(plain.run.err) +
                "wallmesh: error: bim.json: --strict: the document gives 2 warnings; no SAM "
                "document is written\n",
            strict.run.err);
}

TEST(Slips, EveryNumberOfTheMemberTableIsChecked) {
  // Each number and integer member of BimMembers.h, given as text in the
  // base document (its first entry of every array), is warned of at its path.
  BimFixture base(kBase);
  std::vector<std::string> absent;  // objects of the table that the base document lacks
  for (const bimmembers::Object& object : bimmembers::kObjects) {
    std::string path = object.path;
    for (std::size_t at; (at = path.find("[]")) != std::string::npos;) path.replace(at, 2, "[0]");
    const json_t* entry = path.empty() ? base.json() : base.at(path);
    std::string type;
    if (*object.type != '\0') {
      // The base holds one material of each type but "steel": the concrete first, the rebar second.
      if (std::string(object.type) == "steel rebar") path.replace(path.size() - 2, 1, "1");
      entry = base.at(path);
      type = object.type;
    }
    if (entry == nullptr || (!type.empty() && type != json_string_value(json_object_get(entry, "type")))) {
      absent.push_back(std::string(object.path) + " " + object.type);
      continue;
    }
    for (const bimmembers::Member& member : object.members) {
      const bool integer = member.kind == bimmembers::Kind::Integer;
      if (!integer && member.kind != bimmembers::Kind::Number) continue;
      const std::string at = (path.empty() ? "" : path + ".") + member.name;
      SCOPED_TRACE(at);
      const Outcome run = runOn({{at, "\"7\""}});
      EXPECT_NE(std::string::npos,
                run.run.err.find(kWarning + at + ": expected " + (integer ? "an integer" : "a number") +
                                 ", got string; read as 0\n"))
          << run.run.err;
    }
  }
  EXPECT_EQ(std::vector<std::string>{"StructuralInformation.properties.materials[] steel"}, absent);
}

// Walls over each other in the plane of the mesh. Every wall is 120 long, as
// its section says, and the document has no "volume", so the overlaps are
// all that is warned of.
const Changes kOverlapLayout = {
    {"GeneralInformation.volume", ""},
    {"StructuralInformation.layout.floors",
     R"([{"name": "0", "elevation": 0.0}, {"name": "1", "elevation": 80.0}, {"name": "2", "elevation": 160.0}])"},
    {"StructuralInformation.layout.clines",
     R"([{"name": "1", "location": [0.0, 0.0]}, {"name": "2", "location": [120.0, 0.0]},
         {"name": "3", "location": [240.0, 0.0]}, {"name": "4", "location": [60.0, 0.0]},
         {"name": "5", "location": [180.0, 0.0]}, {"name": "6", "location": [60.0, 160.0]},
         {"name": "7", "location": [180.0, 160.0]}, {"name": "8", "location": [140.0, 0.0]},
         {"name": "9", "location": [260.0, 0.0]}, {"name": "10", "location": [119.9999995, 0.0]},
         {"name": "11", "location": [239.9999995, 0.0]}, {"name": "12", "location": [120.0, 160.0]}])"},
};

/// A wall of section S1 between column lines `a` and `b`, floors `f0` and `f1`.
std::string wallEntry(const char* name, const char* a, const char* b, const char* f0, const char* f1) {
  return std::string("{\"name\": \"") + name + "\", \"cline\": [\"" + a + "\", \"" + b + "\"], \"floor\": [\"" + f0 +
         "\", \"" + f1 + "\"], \"segment\": [{\"section\": \"S1\"}]}";
}

std::string wallList(const std::vector<std::string>& walls) {
  std::string list = "[";
  for (const std::string& wall : walls) list += (list.size() > 1 ? ", " : "") + wall;
  return list + "]";
}

struct OverlapCase {
  const char* name;
  std::vector<std::string> walls;
  std::size_t overlaps;  // warnings of walls over each other
  const char* err;       // all of standard error, or nullptr when other messages come too
};

std::ostream& operator<<(std::ostream& out, const OverlapCase& c) { return out << c.name; }

/// The warning at walls[later] of `wall` over `other` in the same plan y.
std::string overlapWarning(int later, const std::string& wall, const std::string& other, const std::string& ranges) {
  return kWarning + "StructuralInformation.geometry.walls[" + std::to_string(later) + "]: wall \"" + wall +
         "\" overlaps wall \"" + other + "\" in the plane of the mesh, over " + ranges +
         "; the two are meshed over each other\n";
}

// Named against document order: the warning stands at the later entry.
const std::string kInOneLine = overlapWarning(1, "W1", "W2", "x 60 to 120 in and elevation 0 to 80 in");
const std::string kAtAnotherY =
    "wallmesh: warning: bim.json: StructuralInformation.geometry.walls[1]: wall \"W2\" overlaps wall \"W1\" in the "
    "plane of the mesh, over x 60 to 120 in and elevation 0 to 80 in; its column lines stand at plan y 160 in, those "
    "of "
    "\"W1\" at 0 in, but the mesh has one plane, so the two are meshed over each other\n";
const std::string kThreeAlike = overlapWarning(1, "W2", "W1", "x 0 to 120 in and elevation 0 to 80 in") +
                                overlapWarning(2, "W3", "W1", "x 0 to 120 in and elevation 0 to 80 in") +
                                overlapWarning(2, "W3", "W2", "x 0 to 120 in and elevation 0 to 80 in");

const OverlapCase kOverlapCases[] = {
    {"in_one_line", {wallEntry("W2", "1", "2", "0", "1"), wallEntry("W1", "4", "5", "0", "1")}, 1, kInOneLine.c_str()},
    {"same_wall_twice", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "1", "2", "0", "1")}, 1, nullptr},
    {"over_part_of_another", {wallEntry("W1", "1", "2", "0", "2"), wallEntry("W2", "1", "2", "1", "2")}, 1, nullptr},
    {"at_another_plan_y",
     {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "6", "7", "0", "1")},
     1,
     kAtAnotherY.c_str()},
    {"three_alike_once_per_pair",
     {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "1", "2", "0", "1"), wallEntry("W3", "1", "2", "0", "1")},
     3,
     kThreeAlike.c_str()},
    // Touching is not overlapping.
    {"shared_end", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "2", "3", "0", "1")}, 0, ""},
    {"stacked_at_a_floor", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "1", "2", "1", "2")}, 0, ""},
    {"corner_to_corner", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "2", "3", "1", "2")}, 0, ""},
    {"side_by_side_with_a_gap", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "8", "9", "0", "1")}, 0, ""},
    {"within_the_tolerance", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "10", "11", "0", "1")}, 0, ""},
    // Walls over W1 that are reported otherwise are not compared: one whose
    // column line is not found (meshed as if it stood at 0), and two that
    // are not meshed, one across two plan y, one of a section not found.
    {"column_line_not_found", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "99", "2", "0", "1")}, 0, nullptr},
    {"across_two_plan_y", {wallEntry("W1", "1", "2", "0", "1"), wallEntry("W2", "1", "12", "0", "1")}, 0, nullptr},
    {"section_not_found",
     {wallEntry("W1", "1", "2", "0", "1"),
      R"({"name": "W2", "cline": ["1", "2"], "floor": ["0", "1"], "segment": [{"section": "S9"}]})"},
     0,
     nullptr},
};

Changes overlapChanges(const OverlapCase& c) {
  Changes changes = kOverlapLayout;
  changes.push_back({"StructuralInformation.geometry.walls", wallList(c.walls)});
  return changes;
}

std::size_t overlapCount(const std::string& err) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = err.find(" in the plane of the mesh, over x ", at)) != std::string::npos; ++at)
    ++count;
  return count;
}

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlaps, AreWarnedOncePerPair) {
  const OverlapCase& c = GetParam();
  const Outcome run = runOn(overlapChanges(c));
  EXPECT_EQ(c.overlaps, overlapCount(run.run.err)) << run.run.err;
  if (c.err != nullptr) {
    EXPECT_EQ(c.err, run.run.err);
    // Only a warning: the walls are meshed and written all the same.
    EXPECT_EQ(0, run.run.status);
    EXPECT_NE(kOldSam, run.sam);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Overlaps, ::testing::ValuesIn(kOverlapCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(Overlaps, AreErrorsUnderStrict) {
  const OverlapCase& overlapping = kOverlapCases[0];
  const Outcome run = runOn(overlapChanges(overlapping), commandLine(0));
  EXPECT_EQ(1, run.run.status);
  EXPECT_EQ("", run.run.out);
  EXPECT_EQ(asErrors(overlapping.err) +
                "wallmesh: error: bim.json: --strict: the document gives 1 warning; no SAM document is written\n",
            run.run.err);
  EXPECT_EQ(kOldSam, run.sam);
  EXPECT_TRUE(run.leftovers.empty());
  // Walls that only touch pass --strict.
  for (const OverlapCase& c : kOverlapCases) {
    if (c.err == nullptr || *c.err != '\0') continue;
    SCOPED_TRACE(c.name);
    const Outcome touching = runOn(overlapChanges(c), commandLine(0));
    EXPECT_EQ(0, touching.run.status);
    EXPECT_EQ("", touching.run.err);
  }
}

struct NearCase {
  const char* name;
  const char* type;  // of the object, "" for none
  const char* object;
  const char* nearest;
};

TEST(Slips, NearestKnownName) {
  const NearCase cases[] = {
      {"thicknes", "concrete rectangular wall", "StructuralInformation.properties.wallsections[]", "thickness"},
      {"THICKNESS", "concrete rectangular wall", "StructuralInformation.properties.wallsections[]", "thickness"},
      {"boundaryElementLenght", "concrete rectangular wall", "StructuralInformation.properties.wallsections[]",
       "boundaryElementLength"},
      {"lenth", "concrete rectangular wall", "StructuralInformation.properties.wallsections[]", "length"},
      {"thiknes", "concrete rectangular wall", "StructuralInformation.properties.wallsections[]", "thickness"},
      {"lenghts", "concrete rectangular wall", "StructuralInformation.properties.wallsections[]", "length"},
      {"fcp", "concrete", "StructuralInformation.properties.materials[]", "fpc"},
      {"Ex", "concrete", "StructuralInformation.properties.materials[]", "E"},
      {"x", "concrete", "StructuralInformation.properties.materials[]", ""},
      {"fyy", "steel rebar", "StructuralInformation.properties.materials[]", "fy"},
      {"fpc", "steel rebar", "StructuralInformation.properties.materials[]", ""},
      {"nu", "steel rebar", "StructuralInformation.properties.materials[]", "fu"},
      {"elevations", "", "StructuralInformation.layout.floors[]", "elevation"},
      {"levation", "", "StructuralInformation.layout.floors[]", "elevation"},
      {"height", "", "StructuralInformation.layout.floors[]", ""},
      {"segments", "", "StructuralInformation.geometry.walls[]", "segment"},
      {"volumes", "", "GeneralInformation", "volume"},
  };
  for (const NearCase& c : cases) {
    const bimmembers::Object* object = bimmembers::find(c.object, c.type);
    ASSERT_NE(nullptr, object) << c.object << " " << c.type;
    EXPECT_EQ(c.nearest, BimCheck::nearestName(c.name, *object)) << c.name;
  }
}

}  // namespace
