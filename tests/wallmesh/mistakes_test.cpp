// Mistakes in a BIM document that would write a model OpenSees cannot run,
// one that means nothing physically, or one that has lost a wall: each is
// an input error (exit status 1) with its exact message, and the SAM
// document is not written, an existing one left byte for byte as it was.
// Values that are only implausible in kip-inch-second (a value in psi, in
// feet) are warnings, errors under --strict. A SAM path that names the BIM
// document is a mistake of the command line (exit status 2). Every case
// changes the kip-inch fixture of data/example (a wall 120 by 80 by 8 in).
#include "bim_fixture.h"
#include "dir_entries.h"
#include "run_wallmesh.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

const std::string kBase = std::string(TEST_DATA_DIR) + "/example/bim.json";
// Bytes that no run writes, a NUL among them: what stays must stay whole.
const std::string kOldSam = std::string("old SAM document\0\n", 18);
const std::string kError = "wallmesh: error: bim.json: ";
const std::string kWarning = "wallmesh: warning: bim.json: ";
const std::string kSection = "StructuralInformation.properties.wallsections[0]";
const std::string kConcrete = "StructuralInformation.properties.materials[0]";
const std::string kRebar = "StructuralInformation.properties.materials[1]";
const std::string kWall = "StructuralInformation.geometry.walls[0]";

using Changes = std::vector<std::pair<std::string, std::string>>;

struct Outcome {
  RunResult run;
  bool samExists = false;
  std::string sam;  // the SAM document after the run
  std::vector<std::string> leftovers;
};

/// Runs wallmesh 2 x 2 (with `extra` arguments first) on the fixture
/// changed at the given paths (JSON texts, "" removes; a path ending in
/// "[]" appends to its array), in a fresh directory; the SAM document holds
/// kOldSam before the run when `oldSam`.
Outcome runOn(const Changes& changes, bool oldSam = true, const std::vector<std::string>& extra = {}) {
  const std::string dir = makeTempDir();
  BimFixture bim(kBase);
  for (const auto& change : changes) {
    const std::string& path = change.first;
    if (path.size() > 2 && path.compare(path.size() - 2, 2, "[]") == 0)
      bim.append(path.substr(0, path.size() - 2), change.second);
    else
      bim.set(path, change.second);
  }
  bim.write(dir + "/bim.json");
  if (oldSam) std::ofstream(dir + "/sam.json", std::ios::binary) << kOldSam;
  std::vector<std::string> args(extra);
  for (const char* arg : {"bim.json", "sam.json", "2", "2", "0", "0", "0", "0"}) args.push_back(arg);
  Outcome outcome;
  outcome.run = runWallmesh(args, dir);
  outcome.samExists = fileExists(dir + "/sam.json");
  outcome.sam = readFile(dir + "/sam.json");
  for (const std::string& name : dirEntries(dir))
    if (name != "bim.json" && name != "sam.json") outcome.leftovers.push_back(name);
  removeTree(dir);
  return outcome;
}

struct Mistake {
  const char* name;
  Changes changes;
  std::string err;  // all of standard error
};

std::ostream& operator<<(std::ostream& out, const Mistake& m) { return out << m.name; }

const std::string kNoConcrete = ", which is not a positive length\n";

const Mistake kMistakes[] = {
    // A wall section of no thickness: layers of negative thickness ("invalid h" in OpenSees).
    {"thickness_zero",
     {{kSection + ".thickness", "0"}},
     kError + kSection + ".thickness: thickness 0 is not a positive length\n"},
    {"thickness_negative",
     {{kSection + ".thickness", "-8"}},
     kError + kSection + ".thickness: thickness -8 is not a positive length\n"},
    {"thickness_missing",
     {{kSection + ".thickness", ""}},
     kError + kSection + ".thickness: required number is missing; read as 0" + kNoConcrete},
    {"thickness_misspelt",
     {{kSection + ".thickness", ""}, {kSection + ".thicknes", "8.0"}},
     kWarning + kSection + ".thicknes: unknown member, read by no program; did you mean \"thickness\"?\n" + kError +
         kSection + ".thickness: required number is missing; read as 0" + kNoConcrete},
    {"thickness_as_text",
     {{kSection + ".thickness", "\"8\""}},
     kWarning + kSection + ".thickness: expected a number, got string; read as 0\n" + kError + kSection +
         ".thickness: expected a number, got string; read as 0" + kNoConcrete},
    // Boundary elements that leave no web, or of a negative length (the wall was left out).
    {"boundary_elements_longer_than_the_section",
     {{kSection + ".boundaryElementLength", "60"}},
     kError + kSection +
         ".boundaryElementLength: boundaryElementLength 60 is not less than half the section length 120: the two "
         "boundary elements, one at each end, leave no web between them\n"},
    {"boundary_element_length_negative",
     {{kSection + ".boundaryElementLength", "-20"}},
     kError + kSection + ".boundaryElementLength: boundaryElementLength -20 is not a length of 0 or more\n"},
    // Bars: a web spacing of 0 (the wall was left out), bars that leave no
    // concrete, negative areas and counts (layers of negative thickness).
    {"web_spacing_zero",
     {{kSection + ".longitudinalRebar.spacing", "0"}},
     kError + kSection + ".longitudinalRebar.spacing: spacing 0 is not a positive length\n"},
    {"web_spacing_missing",
     {{kSection + ".transverseRebar.spacing", ""}},
     kError + kSection + ".transverseRebar.spacing: required number is missing; read as 0" + kNoConcrete},
    {"web_spacing_negative",
     {{kSection + ".transverseRebar.spacing", "-10"}},
     kError + kSection + ".transverseRebar.spacing: spacing -10 is not a positive length\n"},
    {"web_bars_leave_no_concrete",
     {{kSection + ".longitudinalRebar.spacing", "0.04"}},
     kError + kSection +
         ": the web bars leave no concrete: as smeared layers they take 8.032 of the thickness 8 (longitudinal 8, "
         "transverse 0.032)\n"},
    {"boundary_bars_leave_no_concrete",
     {{kSection + ".longitudinalBoundaryElementRebar.barArea", "30"}},
     kError + kSection +
         ": the boundary-element bars leave no concrete: as smeared layers they take 9.032 of the thickness 8 "
         "(longitudinal 9, transverse 0.032)\n"},
    {"bar_area_negative",
     {{kSection + ".longitudinalRebar.barArea", "-0.16"}},
     kError + kSection + ".longitudinalRebar.barArea: barArea -0.16 is not an area of 0 or more\n"},
    {"bar_count_negative",
     {{kSection + ".transverseRebar.numBarsThickness", "-2"}},
     kError + kSection + ".transverseRebar.numBarsThickness: numBarsThickness -2 is not a count of 0 or more\n"},
    {"boundary_bar_count_negative",
     {{kSection + ".transverseBoundaryElementRebar.numBarsLength", "-2"}},
     kError + kSection +
         ".transverseBoundaryElementRebar.numBarsLength: numBarsLength -2 is not a count of 0 or more\n"},
    {"cover_more_than_half_the_thickness",
     {{kSection + ".longitudinalRebar.cover", "4.5"}},
     kError + kSection +
         ".longitudinalRebar.cover: cover 4.5 is more than half the thickness 8: the covers of both faces leave no "
         "room for the bars\n"},
    {"cover_negative",
     {{kSection + ".longitudinalBoundaryElementRebar.cover", "-1"}},
     kError + kSection + ".longitudinalBoundaryElementRebar.cover: cover -1 is not a length of 0 or more\n"},
    {"section_length_negative",
     {{kSection + ".length", "-120"}},
     kError + kSection + ".length: length -120 is not a length of 0 or more\n"},
    // Materials: a concrete of no stiffness or of a negative strength, a
    // steel that never yields, or breaks before it does.
    {"concrete_E_zero", {{kConcrete + ".E", "0"}}, kError + kConcrete + ".E: E 0 is not a positive modulus\n"},
    {"concrete_E_missing",
     {{kConcrete + ".E", ""}},
     kError + kConcrete + ".E: required number is missing; read as 0, which is not a positive modulus\n"},
    {"fpc_negative",
     {{kConcrete + ".fpc", "-4"}},
     kError + kConcrete + ".fpc: fpc -4 is not a strength of 0 or more\n"},
    {"concrete_density_negative",
     {{kConcrete + ".masspervolume", "-2.2e-7"}},
     kError + kConcrete + ".masspervolume: masspervolume -2.2e-07 is not a density of 0 or more\n"},
    {"steel_E_negative", {{kRebar + ".E", "-29000"}}, kError + kRebar + ".E: E -29000 is not a modulus of 0 or more\n"},
    {"fy_zero", {{kRebar + ".fy", "0"}}, kError + kRebar + ".fy: fy 0 is not a positive strength\n"},
    {"fy_missing",
     {{kRebar + ".fy", ""}},
     kError + kRebar + ".fy: required number is missing; read as 0, which is not a positive strength\n"},
    {"fu_below_fy",
     {{kRebar + ".fu", "40"}},
     kError + kRebar + ".fu: fu 40 is less than fy 60: no bar breaks before it yields\n"},
    // Walls that were lost, or meshed at 0, with only the older line.
    {"section_misspelt",
     {{kWall + ".segment[0].section", "\"s1\""}},
     "ConcreteShearWall = material not found: s1\n" + kError + kWall +
         ".segment[0].section: wall \"W1\" names the section \"s1\", which the document does not have; did you mean "
         "\"S1\"?\n"},
    {"section_not_near_any",
     {{kWall + ".segment[0].section", "\"SBB\""}},
     "ConcreteShearWall = material not found: SBB\n" + kError + kWall +
         ".segment[0].section: wall \"W1\" names the section \"SBB\", which the document does not have; the only "
         "wall section is \"S1\"\n"},
    {"no_segment",
     {{kWall + ".segment", ""}},
     "ConcreteShearWall = material not found: \n" + kError + kWall +
         ".segment: wall \"W1\" has no segment, and so no section\n"},
    {"floor_not_found",
     {{kWall + ".floor[1]", "\"2\""}},
     "ConcreteShearWall = floor not found: 2\n" + kError + kWall +
         ".floor[1]: wall \"W1\" names the floor \"2\", which the layout does not have; the floors are \"0\" and "
         "\"1\"\n" +
         "ERROR Wall : has 0 length or height\n"},
    {"column_line_not_found",
     {{kWall + ".cline[0]", "\"11\""}},
     "ConcreteShearWall = floor not found: 11\n" + kError + kWall +
         ".cline[0]: wall \"W1\" names the column line \"11\", which the layout does not have; did you mean \"1\"?\n"},
    {"rebar_material_misspelt",
     {{kSection + ".longitudinalRebar.material", "\"R2\""}},
     "ConcreteShearWall = material not found: R2\n"
     "ConcreteRectangularWallSection: long reinf mat not found: R2\n" +
         kError + kSection +
         ".longitudinalRebar.material: wall \"W1\" gets no elements: the document has no material \"R2\"; did you "
         "mean \"R1\"?\n"},
    {"rebar_material_of_an_unknown_type",
     {{"StructuralInformation.properties.materials[]", "{\"name\": \"T1\", \"type\": \"timber\"}"},
      {kSection + ".transverseRebar.material", "\"T1\""}},
     "unknown material type: timber\n"
     "ConcreteShearWall = material not found: T1\n"
     "ConcreteRectangularWallSection: long reinf mat not found: T1\n" +
         kError + kSection +
         ".transverseRebar.material: wall \"W1\" gets no elements: material \"T1\" is of the unknown type "
         "\"timber\", which is left out\n"},
    {"rebar_of_another_type",
     {{kSection + ".longitudinalRebar.material", "\"Concrete\""}},
     kError + kSection +
         ".longitudinalRebar.material: material \"Concrete\" is of type \"concrete\", not \"steel rebar\"; wall "
         "\"W1\" gets no elements\n"},
    {"no_concrete",
     {{kConcrete + ".name", "\"Concrete2\""}},
     "ConcreteShearWall = material not found: Concrete\n" + kError +
         "StructuralInformation.properties.materials: no material \"Concrete\" of type \"concrete\"; wall \"W1\" gets "
         "no elements\n"},
    {"zero_height",
     {{"StructuralInformation.layout.floors[1].elevation", "0"}},
     "ERROR Wall : has 0 length or height\n" + kError + kWall +
         ": wall \"W1\" has no height: its floors \"0\" and \"1\" are both at elevation 0\n"},
    {"zero_length",
     {{"StructuralInformation.layout.clines[1].location", "[0.0, 0.0]"}},
     "ERROR Wall : has 0 length or height\n" + kError + kWall +
         ": wall \"W1\" has no length: its column lines \"1\" and \"2\" both stand at x 0, y 0\n"},
    {"two_walls_of_one_name",
     {{"StructuralInformation.geometry.walls[]",
       R"({"name": "W1", "cline": ["1", "2"], "floor": ["0", "1"], "segment": [{"section": "S1"}]})"}},
     kError + "StructuralInformation.geometry.walls[1].name: \"W1\" is also the name of "
              "StructuralInformation.geometry.walls[0]; walls are meshed by name, so this one would be left out\n"},
    // Every mistake is listed, the warnings beside them.
    {"several",
     {{kSection + ".thickness", "0"},
      {kConcrete + ".fpc", "4000"},
      {"StructuralInformation.geometry.walls[]",
       R"({"name": "W2", "cline": ["1", "2"], "floor": ["0", "1"], "segment": [{"section": "S9"}]})"}},
     kError + kSection + ".thickness: thickness 0 is not a positive length\n" +
         "ConcreteShearWall = material not found: S9\n" + kError +
         "StructuralInformation.geometry.walls[1].segment[0].section: wall \"W2\" names the section \"S9\", which the "
         "document does not have; did you mean \"S1\"?\n"},
};

class Mistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(Mistakes, AreInputErrorsThatWriteNothing) {
  const Mistake& m = GetParam();
  const Outcome over = runOn(m.changes);
  EXPECT_EQ(1, over.run.status);
  EXPECT_EQ("", over.run.out);
  EXPECT_EQ(m.err, over.run.err);
  EXPECT_EQ(kOldSam, over.sam);
  EXPECT_TRUE(over.leftovers.empty());
  // Nor is a new one created.
  const Outcome fresh = runOn(m.changes, false);
  EXPECT_EQ(1, fresh.run.status);
  EXPECT_EQ(m.err, fresh.run.err);
  EXPECT_FALSE(fresh.samExists);
  EXPECT_TRUE(fresh.leftovers.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Mistakes, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& p) { return std::string(p.param.name); });

TEST(Mistakes, UnderStrictAreListedWithTheWarnings) {
  // The old line of a section not found counts as a warning under --strict.
  const Outcome run =
      runOn({{kWall + ".segment[0].section", "\"s1\""}, {kConcrete + ".fpc", "4000"}}, true, {"--strict"});
  EXPECT_EQ(1, run.run.status);
  EXPECT_EQ("ConcreteShearWall = material not found: s1\n" + kError + kWall +
                ".segment[0].section: wall \"W1\" names the section \"s1\", which the document does not have; did you "
                "mean \"S1\"?\n" +
                kError + "--strict: the document gives 1 warning; no SAM document is written\n",
            run.run.err);
  EXPECT_EQ(kOldSam, run.sam);
}

TEST(Mistakes, EntriesNoWallUsesAreNotChecked) {
  // A second section of no thickness and a steel that never yields, both
  // unused, change nothing: the document is written as without them.
  const Outcome plain = runOn({}, false);
  const Outcome unused =
      runOn({{"StructuralInformation.properties.wallsections[]",
              R"({"name": "S0", "type": "concrete rectangular wall", "thickness": 0,
            "longitudinalRebar": {"material": "R1"}, "transverseRebar": {"material": "R1"}})"},
             {"StructuralInformation.properties.materials[]", R"({"name": "R0", "type": "steel rebar", "fy": 0})"}},
            false);
  EXPECT_EQ(0, unused.run.status);
  EXPECT_EQ("", unused.run.err);
  EXPECT_EQ(plain.sam, unused.sam);
}

// ---- implausible in kip-inch-second: warnings --------------------------------

struct Slip {
  const char* name;
  Changes changes;
  std::string err;
};

std::ostream& operator<<(std::ostream& out, const Slip& s) { return out << s.name; }

const Slip kUnitSlips[] = {
    {"fpc_in_psi",
     {{kConcrete + ".fpc", "4000"}},
     kWarning + kConcrete + ".fpc: 4000: f'c is 2 to 20 ksi in kip-inch-second; is it in psi (4 ksi)?\n"},
    {"fpc_in_MPa",
     {{kConcrete + ".fpc", "27.6"}},
     kWarning + kConcrete + ".fpc: 27.6: f'c is 2 to 20 ksi in kip-inch-second; is it in MPa (4 ksi)?\n"},
    {"fpc_of_0",
     {{kConcrete + ".fpc", "0"}},
     kWarning + kConcrete + ".fpc: 0: f'c is 2 to 20 ksi in kip-inch-second\n"},
    {"concrete_E_in_psi",
     {{kConcrete + ".E", "3600000"}},
     kWarning + kConcrete +
         ".E: 3600000: the E of concrete is 1000 to 10000 ksi in kip-inch-second; is it in psi (3600 ksi)?\n"},
    {"steel_E_in_MPa",
     {{kRebar + ".E", "200000"}},
     kWarning + kRebar +
         ".E: 200000: the E of steel is 20000 to 40000 ksi in kip-inch-second; is it in MPa (29008 ksi)?\n"},
    {"steel_E_in_GPa",
     {{kRebar + ".E", "200"}},
     kWarning + kRebar +
         ".E: 200: the E of steel is 20000 to 40000 ksi in kip-inch-second; is it in GPa (29008 ksi)?\n"},
    {"fy_in_psi",
     {{kRebar + ".fy", "60000"}, {kRebar + ".fu", "90000"}},
     kWarning + kRebar + ".fy: 60000: fy is 30 to 150 ksi in kip-inch-second; is it in psi (60 ksi)?\n"},
    {"story_in_feet",
     {{"GeneralInformation.volume", ""}, {"StructuralInformation.layout.floors[1].elevation", "10"}},
     kWarning +
         "StructuralInformation.layout.floors[1].elevation: story height 10 from floor \"0\" at 0 up to floor \"1\" "
         "at 10: a story is 48 to 600 in high in kip-inch-second; is it in ft (120 in)?\n"},
    {"story_in_mm",
     {{"GeneralInformation.volume", ""}, {"StructuralInformation.layout.floors[1].elevation", "3000"}},
     kWarning +
         "StructuralInformation.layout.floors[1].elevation: story height 3000 from floor \"0\" at 0 up to floor \"1\" "
         "at 3000: a story is 48 to 600 in high in kip-inch-second; is it in mm (118 in)?\n"},
    {"thickness_in_mm",
     {{"GeneralInformation.volume", ""}, {kSection + ".thickness", "200"}},
     kWarning + kSection + ".thickness: 200: a wall is 4 to 60 in thick in kip-inch-second; is it in mm (7.87 in)?\n"},
    {"thin_wall",
     {{"GeneralInformation.volume", ""}, {kSection + ".thickness", "3"}},
     kWarning + kSection + ".thickness: 3: a wall is 4 to 60 in thick in kip-inch-second; is it in ft (36 in)?\n"},
    {"section_length_in_feet",
     {{kSection + ".length", "10"}, {kSection + ".boundaryElementLength", "2"}},
     kWarning + kSection +
         ".length: 10: a wall section is 12 in long or more in kip-inch-second; is it in ft (120 in)?\n" + kWarning +
         kSection +
         ".length: 10 differs from the length 120 of wall \"W1\", the distance between its column lines \"1\" and "
         "\"2\"\n"},
    // A misspelt boundary-element transverse material: its bars take the web's transverse steel.
    {"boundary_transverse_material_misspelt",
     {{kSection + ".transverseBoundaryElementRebar.material", "\"R2\""}},
     "ConcreteShearWall = material not found: R2\n"
     "ConcreteRectangularWallSection: transverse boundary elem reinf mat not found: R2\n" +
         kWarning + kSection +
         ".transverseBoundaryElementRebar.material: wall \"W1\" takes the steel of its web's transverse bars for "
         "these bars: the document has no material \"R2\"; did you mean \"R1\"?\n"},
};

class UnitSlips : public ::testing::TestWithParam<Slip> {};

TEST_P(UnitSlips, WarnAndWriteErrorsUnderStrict) {
  const Slip& s = GetParam();
  const Outcome plain = runOn(s.changes);
  EXPECT_EQ(0, plain.run.status);
  EXPECT_EQ("SAM file created successfully. \n", plain.run.out);
  EXPECT_EQ(s.err, plain.run.err);
  EXPECT_NE(kOldSam, plain.sam);
  const Outcome strict = runOn(s.changes, true, {"--strict"});
  EXPECT_EQ(1, strict.run.status);
  EXPECT_EQ("", strict.run.out);
  EXPECT_NE(std::string::npos, strict.run.err.find(kError + "--strict: the document gives ")) << strict.run.err;
  EXPECT_EQ(std::string::npos, strict.run.err.find("wallmesh: warning:")) << strict.run.err;
  EXPECT_EQ(kOldSam, strict.sam);
  EXPECT_TRUE(strict.leftovers.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, UnitSlips, ::testing::ValuesIn(kUnitSlips),
                         [](const ::testing::TestParamInfo<Slip>& p) { return std::string(p.param.name); });

TEST(UnitSlips, NoneAtTheEdgesOfTheRanges) {
  for (const Changes& changes :
       {Changes{
            {kConcrete + ".fpc", "2"}, {kConcrete + ".E", "1000"}, {kRebar + ".E", "20000"}, {kRebar + ".fy", "30"}},
        Changes{
            {kConcrete + ".fpc", "20"}, {kConcrete + ".E", "10000"}, {kRebar + ".E", "40000"}, {kRebar + ".fy", "90"}},
        Changes{{"GeneralInformation.volume", ""},
                {"StructuralInformation.layout.floors[1].elevation", "48"},
                {kSection + ".thickness", "4"},
                {kSection + ".length", "120"}},
        Changes{{"GeneralInformation.volume", ""},
                {"StructuralInformation.layout.floors[1].elevation", "600"},
                {kSection + ".thickness", "60"}}}) {
    SCOPED_TRACE(changes.front().second);
    const Outcome run = runOn(changes, true, {"--strict"});
    EXPECT_EQ(0, run.run.status);
    EXPECT_EQ("", run.run.err);
  }
}

// ---- a SAM path that names the BIM document ---------------------------------

struct SamonBim {
  const char* name;
  // Made in the directory `dir` (bim.json exists there): the two arguments,
  // relative to the run's directory `dir`/sub.
  std::function<std::pair<std::string, std::string>(const std::string& dir)> arguments;
};

std::ostream& operator<<(std::ostream& out, const SamonBim& c) { return out << c.name; }

const SamonBim kSamOnBim[] = {
    {"same_name", [](const std::string&) { return std::make_pair("../bim.json", "../bim.json"); }},
    {"dot_slash", [](const std::string&) { return std::make_pair("../bim.json", ".././bim.json"); }},
    {"through_the_parent", [](const std::string&) { return std::make_pair("../bim.json", "../sub/../bim.json"); }},
    {"absolute", [](const std::string& dir) { return std::make_pair(std::string("../bim.json"), dir + "/bim.json"); }},
    {"symbolic_link",
     [](const std::string& dir) {
       EXPECT_EQ(0, symlink("bim.json", (dir + "/link.json").c_str()));
       return std::make_pair("../bim.json", "../link.json");
     }},
    {"hard_link",
     [](const std::string& dir) {
       EXPECT_EQ(0, link((dir + "/bim.json").c_str(), (dir + "/hard.json").c_str()));
       return std::make_pair("../bim.json", "../hard.json");
     }},
    {"input_through_a_link",
     [](const std::string& dir) {
       EXPECT_EQ(0, symlink("bim.json", (dir + "/link.json").c_str()));
       return std::make_pair("../link.json", "../bim.json");
     }},
};

class SamOnBim : public ::testing::TestWithParam<SamonBim> {};

TEST_P(SamOnBim, IsAMistakeOfTheCommandLine) {
  const std::string dir = makeTempDir();
  ASSERT_EQ(0, mkdir((dir + "/sub").c_str(), 0755));
  const std::string bim = readFile(kBase);
  std::ofstream(dir + "/bim.json", std::ios::binary) << bim;
  const auto args = GetParam().arguments(dir);
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, std::vector<std::string>{"--strict"}}) {
    std::vector<std::string> line(extra);
    for (const std::string& arg : {args.first, args.second, std::string("2"), std::string("2"), std::string("0"),
                                   std::string("0"), std::string("0"), std::string("0")})
      line.push_back(arg);
    const RunResult run = runWallmesh(line, dir + "/sub");
    EXPECT_EQ(2, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_EQ("wallmesh: error: fileNameSAM: \"" + args.second + "\" is the same file as fileNameBIM \"" + args.first +
                  "\"; the SAM document would replace the BIM document\n",
              run.err);
    EXPECT_EQ(bim, readFile(dir + "/bim.json"));
  }
  EXPECT_TRUE(dirEntries(dir + "/sub").empty());
  removeTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, SamOnBim, ::testing::ValuesIn(kSamOnBim),
                         [](const ::testing::TestParamInfo<SamonBim>& p) { return std::string(p.param.name); });

TEST(SamOnBim, ACopyOrADeviceIsAnotherFile) {
  const std::string dir = makeTempDir();
  const std::string bim = readFile(kBase);
  std::ofstream(dir + "/bim.json", std::ios::binary) << bim;
  std::ofstream(dir + "/copy.json", std::ios::binary) << bim;
  const RunResult copy = runWallmesh({"bim.json", "copy.json", "2", "2", "0", "0", "0", "0"}, dir);
  EXPECT_EQ(0, copy.status) << copy.err;
  EXPECT_NE(bim, readFile(dir + "/copy.json"));
  const RunResult device = runWallmesh({"bim.json", "/dev/null", "2", "2", "0", "0", "0", "0"}, dir);
  EXPECT_EQ(0, device.status) << device.err;
  EXPECT_EQ(bim, readFile(dir + "/bim.json"));
  removeTree(dir);
}

// ---- the documents that ran before still do ------------------------------------

TEST(GoodDocuments, AreMeshedAsBefore) {
  // The examples and the jobs of the analysis tests pass --strict; the
  // cantilever and time-history walls, without boundary elements, give the
  // older lines of the boundary bars and no volume, and are meshed too.
  const std::string examples = EXAMPLES_DIR;
  const std::string analysis = std::string(EXAMPLES_DIR) + "/../tests/analysis/data";
  std::vector<std::string> strict = {examples + "/building/bim.json", examples + "/earthquake/bim.json",
                                     examples + "/beamcolumn/bim.json"};
  for (const char* job : {"cyclic", "five_story", "gravity_fails", "ladder", "loading_fails", "one_story", "push",
                          "three_unequal", "two_events", "two_walls"})
    strict.push_back(analysis + "/jobs/" + job + "/bim.json");
  for (const std::string& bim : strict) {
    SCOPED_TRACE(bim);
    const std::string dir = makeTempDir();
    const RunResult run = runWallmesh({"--strict", bim, dir + "/sam.json", "4", "0", "0.6", "2.0", "0.5", "0.75"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_TRUE(fileExists(dir + "/sam.json"));
    removeTree(dir);
  }
  for (const char* name : {"cantilever", "timehistory"}) {
    SCOPED_TRACE(name);
    const std::string dir = makeTempDir();
    const RunResult run =
        runWallmesh({analysis + "/" + name + "/bim.json", dir + "/sam.json", "4", "0", "0.6", "2.0", "0.5", "0.75"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(std::string::npos, run.err.find("wallmesh: error")) << run.err;
    EXPECT_TRUE(fileExists(dir + "/sam.json"));
    removeTree(dir);
  }
}

}  // namespace
