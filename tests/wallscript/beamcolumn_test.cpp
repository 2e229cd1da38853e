// The beam-column run of wallscript: the three scripts written by the
// writers on small models, the readers of the BIM and EVENT documents, runs
// of the program that golden directories cannot show (trailing slash, failed
// writes) and the driver script run in the Tcl stand-in of OpenSees. Whole
// jobs, good and rejected, are golden cases (data/golden/beamcolumn_*).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BeamColumn.h"
#include "TclNumber.h"
#include "TestSupport.h"

namespace {

using testsupport::parse;
using testsupport::readFile;
using Outcome = testsupport::Run;
using testsupport::writeFile;

const std::string dataDir = std::string(TEST_DATA_DIR) + "/beamcolumn";

// The scratch directory made last; the captured output of commands goes there.
std::string captureDir = ".";

// A fresh directory for one test, as an absolute path (messages show it so).
std::string scratchDir(const std::string& name) {
  const std::string dir = testsupport::scratchDir("beamcolumn_" + name);
  char cwd[4096];
  EXPECT_TRUE(getcwd(cwd, sizeof cwd));
  captureDir = std::string(cwd) + "/" + dir;
  return captureDir;
}

Outcome runWallscript(const std::string& bim, const std::string& sam, const std::string& event,
                      const std::string& tclDir) {
  return testsupport::wallscript({bim, sam, event, dataDir + "/job/edp.json", tclDir}, captureDir);
}

// ---- the writers on documents held in memory -------------------------------

class beamcolumnWriters : public ::testing::Test {
 protected:
  void setModel(const std::string& modelJson) { job.model(modelJson); }
  void setThickness(double t) {
    std::ostringstream bim;
    bim << "{\"StructuralInformation\": {\"properties\": {\"wallsections\": [{\"thickness\": " << t
        << ", \"length\": 10}]}}}";
    job.bim(bim.str());
  }
  std::string geometry(bool expectedResult = true) {
    std::ostringstream out;
    EXPECT_EQ(expectedResult, beamcolumn::writeGeometry(out, beamcolumn::readModel(job.sam(), job.bimRoot(), nullptr)));
    return out.str();
  }
  std::string material() {
    std::ostringstream out;
    beamcolumn::writeMaterials(out, beamcolumn::readModel(job.sam(), nullptr, nullptr));
    return out.str();
  }
  testsupport::SmallJob job;
};

TEST_F(beamcolumnWriters, GeometryWorkedLinesAndEdgeCases) {
  setThickness(8);
  setModel(R"({
    "geometry": {
      "nodes": [{"name": 3, "crd": [0, 120.5]}, {"name": 6, "crd": [1, 2.25, -3]}, {"name": 7}],
      "elements": [
        {"name": 2, "type": "ForceBeamColumn2d", "nodes": [2, 3], "sections": ["1", "1", "1"], "crdTransformation": "1"},
        {"name": 1, "type": "ZeroLength", "nodes": [1, 2], "materials": ["3"], "dof": ["Vy"]},
        {"name": 5, "type": "ZeroLength", "nodes": [1, 2], "materials": ["3"], "dof": ["P"]},
        {"name": 6, "type": "ZeroLength", "nodes": [1, 2], "materials": ["3"], "dof": ["Mz"]},
        {"name": 4, "type": "ForceBeamColumn2d", "nodes": [4, 5], "sections": [], "crdTransformation": "1"},
        {"name": 7.0, "type": "ForceBeamColumn2d", "nodes": [5, 6], "sections": ["2"], "crdTransformation": "1"},
        {"name": 8, "type": "Truss", "nodes": [1, 2]}
      ]
    },
    "properties": {"sections": [
      {"name": "ignored", "type": "FiberSection2d", "fibers": [{"coord": [-30, 0], "area": 40, "material": "2"}]},
      {"name": "2", "type": "SectionAggregator", "materials": ["4"], "dof": ["Vy"], "section": "1"}
    ]}
  })");
  EXPECT_EQ(geometry(),
            "node 3 0 120.5 \n"
            "node 6 1 2.25 -3 \n"
            "node 7 \n"
            "fix 1 1 1 1;\n"
            "section fiberSec 1     {; \n"
            "patch rect 2 1 1 -32.5 -4 -27.5 4 \n"
            "};\n"
            "section Aggregator 2 4 Vy -section 1 \n"
            "element forceBeamColumn 2 2 3 3 -sections 1 1 1 1 -iter 50 1e-8 \n"
            "element zeroLength 1 1 2 -mat 3 -dir 2\n"
            "element zeroLength 5 1 2 -mat 3 -dir 1\n"
            "element zeroLength 6 1 2 -mat 3 -dir 6\n"
            "element forceBeamColumn 4 4 5 0 -sections 1 -iter 50 1e-8 \n"
            "element forceBeamColumn 0 5 6 1 -sections 2 1 -iter 50 1e-8 \n");
}

TEST_F(beamcolumnWriters, GeometryOfAnEmptyModelIsTheSupportAlone) {
  setModel("{}");
  EXPECT_EQ(geometry(), "fix 1 1 1 1;\n");
}

// A fiber section's tag is its position among all sections, whatever their type.
TEST_F(beamcolumnWriters, FiberSectionTagCountsEveryEntry) {
  setThickness(2);
  setModel(R"({"properties": {"sections": [
    {"name": "7", "type": "SectionAggregator", "materials": ["4"], "dof": ["P"], "section": "2"},
    {"name": "x", "type": "Unknown"},
    {"name": "1", "type": "FiberSection2d", "fibers": []},
    {"name": "1", "type": "FiberSection2d", "fibers": [{"coord": [1], "area": 2, "material": "9"}]}
  ]}})");
  EXPECT_EQ(geometry(),
            "fix 1 1 1 1;\n"
            "section Aggregator 7 4 P -section 2 \n"
            "section fiberSec 3     {; \n"
            "};\n"
            "section fiberSec 4     {; \n"
            "patch rect 9 1 1 0.5 -1 1.5 1 \n"
            "};\n");
}

TEST_F(beamcolumnWriters, PatchCornersSpanTheThicknessAroundTheFiber) {
  struct Case {
    double y, area, thickness;
    const char* patch;
  } cases[] = {
      {-30, 40, 8, "patch rect m 1 1 -32.5 -4 -27.5 4 \n"}, {30, 40, 8, "patch rect m 1 1 27.5 -4 32.5 4 \n"},
      {0, 3, 0.2, "patch rect m 1 1 -7.5 -0.1 7.5 0.1 \n"}, {1e6, 1, 1, "patch rect m 1 1 1e+06 -0.5 1e+06 0.5 \n"},
      {0.25, 0, 4, "patch rect m 1 1 0.25 -2 0.25 2 \n"},
  };
  for (const Case& c : cases) {
    setThickness(c.thickness);
    std::ostringstream fiber;
    fiber << R"({"properties": {"sections": [{"type": "FiberSection2d", "fibers": [{"coord": [)";
    tclnum::Num y{c.y};
    fiber << y << R"(, 0], "area": )" << tclnum::Num{c.area} << R"(, "material": "m"}]}]}})";
    setModel(fiber.str());
    EXPECT_EQ(geometry(), std::string("fix 1 1 1 1;\nsection fiberSec 1     {; \n") + c.patch + "};\n")
        << "y " << c.y << " area " << c.area << " thickness " << c.thickness;
  }
}

// Called on its own with an unknown degree of freedom, the writer stops
// mid-line and says so; a run never gets there (see the rejection tests).
TEST_F(beamcolumnWriters, GeometryStopsAtAnUnknownZeroLengthDof) {
  setModel(R"({"geometry": {"elements": [
    {"name": 1, "type": "ZeroLength", "nodes": [1, 2], "materials": ["3"], "dof": ["N"]},
    {"name": 2, "type": "ZeroLength", "nodes": [1, 2], "materials": ["3"], "dof": ["P"]}]}})");
  EXPECT_EQ(geometry(false), "fix 1 1 1 1;\nelement zeroLength 1 ");
}

TEST_F(beamcolumnWriters, MaterialWorkedLinesAndEdgeCases) {
  setModel(R"({"properties": {"uniaxialMaterials": [
    {"name": "1", "type": "Concrete02", "fc": -6, "epsc": -0.002, "fcu": -1.2, "epscu": -0.01, "ratio": 0.1, "ft": 0.6, "Ets": 300},
    {"name": "2", "type": "Steel02", "fy": 60, "E": 290, "b": 0.01, "R0": 20, "cR1": 0.9, "cR2": 0.15},
    {"name": "3", "type": "MinMaxMaterial", "material": "2", "epsMin": -0.1, "epsMax": 0.1},
    {"name": "4", "type": "Steel01", "fy": 60, "E": 290, "b": 0.02},
    {"name": "5", "type": "ElasticMaterial", "Eneg": 1e6},
    {"name": "6", "type": "shear", "E": 1},
    {"name": "7", "type": "Concrete", "fc": 1},
    {"name": "8", "type": "steel01", "fy": 1},
    {"name": "5", "type": "ElasticMaterial", "E": 200},
    {"name": "9", "type": "Steel01"}
  ]}})");
  EXPECT_EQ(material(),
            "uniaxialMaterial Concrete02 1 -6 -0.002 -1.2 -0.01 0.1 0.6 300 \n"
            "uniaxialMaterial Steel02 2 60 290 0.01 20 0.9 0.15 \n"
            "uniaxialMaterial MinMax 3 2 -min -0.1 -max 0.1 \n"
            "uniaxialMaterial Steel01 4 60 290 0.02 \n"
            "uniaxialMaterial Elastic 5 1e+06 \n"
            "uniaxialMaterial Elastic 5 0 \n"
            "uniaxialMaterial Steel01 9 0 0 0 \n"
            "geomTransf Corotational 1;\n");
}

TEST_F(beamcolumnWriters, MaterialScriptWithoutMaterialsIsTheTransformation) {
  for (const char* model : {"{}", R"({"properties": {"uniaxialMaterials": []}})"}) {
    setModel(model);
    EXPECT_EQ(material(), "geomTransf Corotational 1;\n") << model;
  }
}

// ---- readers -------------------------------------------------------------

std::string pathEvent(const std::vector<double>& samples) {
  std::ostringstream values;
  for (std::size_t i = 0; i < samples.size(); ++i) values << (i ? ", [" : "[") << tclnum::Num{samples[i]} << "]";
  return R"({"Events": [{"timeSeries": [{}, {}, {}, {"values": [)" + values.str() + "]}]}]}";
}

TEST(beamcolumnReaders, TurningPointsOfTheLoadPath) {
  struct Case {
    std::vector<double> samples, peaks;
  } cases[] = {
      {{0, 1, 0, -1, 0}, {1, -1}},          {{0, 1, 1, 0}, {}}, {{0, 1, 2, 3}, {}}, {{0, 1}, {}}, {{5}, {}}, {{}, {}},
      {{0, 2, 2, 0, -3, -3, 0, 4, 0}, {4}}, {{1, -1, 1}, {-1}},
  };
  for (const Case& c : cases) {
    const jsonread::JsonPtr event = parse(pathEvent(c.samples));
    std::vector<double> peaks;
    beamcolumn::readPeaks(event.get(), peaks);
    EXPECT_EQ(peaks, c.peaks) << pathEvent(c.samples);
  }
}

TEST(beamcolumnReaders, TurningPointsAreAppendedNotReplaced) {
  jsonread::JsonPtr event = parse(pathEvent({0, 1, 0, -1, 0}));
  std::vector<double> peaks{7};
  beamcolumn::readPeaks(event.get(), peaks);
  beamcolumn::readPeaks(event.get(), peaks);
  EXPECT_EQ(peaks, (std::vector<double>{7, 1, -1, 1, -1}));
  // A sample that is no array or an empty one reads as 0, so 3 is no maximum here.
  event = parse(R"({"Events": [{"timeSeries": [{}, {}, {}, {"values": [[1], 3, [1], [], [1]]}]}]})");
  peaks.clear();
  beamcolumn::readPeaks(event.get(), peaks);
  EXPECT_EQ(peaks, (std::vector<double>{0, 1, 0}));
  // Fewer than four time series: none.
  event = parse(R"({"Events": [{"timeSeries": [{"values": [[0], [1], [0]]}]}]})");
  peaks.clear();
  beamcolumn::readPeaks(event.get(), peaks);
  EXPECT_TRUE(peaks.empty());
}

TEST(beamcolumnReaders, LoadsMomentThicknessAndLength) {
  const jsonread::JsonPtr bim = parse(readFile(dataDir + "/job/bim.json"));
  const jsonread::JsonPtr event = parse(readFile(dataDir + "/job/event.json"));
  EXPECT_EQ(beamcolumn::readThickness(bim.get(), 0), 8.0);
  EXPECT_EQ(beamcolumn::readThickness(bim.get(), 1), 0.0);
  EXPECT_EQ(beamcolumn::readThickness(nullptr, 0), 0.0);
  EXPECT_EQ(beamcolumn::readWallLength(bim.get()), 10.0);
  EXPECT_EQ(beamcolumn::readVerticalLoad(event.get()), -100.0);
  EXPECT_EQ(beamcolumn::readMoment(event.get(), bim.get()), 250.0);

  // One load only: no moment. No document: nothing at all.
  const jsonread::JsonPtr one = parse(R"({"Events": [{"loads": [{"positions": [{"scales": [-3.5]}]}]}]})");
  EXPECT_EQ(beamcolumn::readVerticalLoad(one.get()), -3.5);
  EXPECT_EQ(beamcolumn::readMoment(one.get(), bim.get()), 0.0);
  EXPECT_EQ(beamcolumn::readVerticalLoad(nullptr), 0.0);
  EXPECT_EQ(beamcolumn::readMoment(nullptr, bim.get()), 0.0);
}

// ---- the driver script ---------------------------------------------------

// The 41 pieces of wallDriver.tcl; the four values are filled in by expectedDriver.
std::string expectedDriver(int nElem, const std::string& vertical, const std::string& negMoment,
                           const std::string& peaks) {
  return std::string("set pid [getPID] \n") + "set numP [getNP] \n" + "logFile shearWalllog.txt \n" +
         "set count 0 \n\n" + "foreach nInt {5} { \n" + "  if {[expr $count % $numP] == $pid}  { \n" +
         "  model BasicBuilder -ndm 2 -ndf 3; \n" +
         "  if {[llength [info commands metaData]]} {metaData -title \"RCWall_\" -description \"distributed "
         "plasticity frame model of RC wall\" -contact \"Tavrin Quillmere\"}; \n" +
         "  defaultUnits -force kip -length in -time sec -temp F; \n" + "  set outName [format \"outputs\" $nInt]; \n" +
         "  file mkdir $outName; \n" + "  set geomName [format \"staticFiles/modelGeometry.tcl\" $nInt]; \n" +
         "  set matName [format \"staticFiles/modelMaterial.tcl\" $nInt]; \n" + "  source $matName; \n" +
         "  source $geomName; \n" + "  set nElem " + std::to_string(nElem) + " \n" +
         "  set nTop [expr $nElem + 2]; \n" +
         "  recorder Node -file $outName/RBase.out -node 1 -dof 1 2 3 reaction; \n" +
         "  recorder Node -file $outName/Dtop.out -node $nTop -dof 1 2 3 disp; \n" +
         "  print -JSON -file RCWall_${outName}_SAM_reMade.json \n" + "  pattern Plain 1 Linear {load $nTop 0.0 " +
         vertical + " 0.0}; \n" + "  constraints Plain; \n" + "  numberer Plain; \n" + "  system BandGeneral; \n" +
         "  test NormUnbalance 1e-6 75;  \n" + "  algorithm Newton; \n" + "  integrator LoadControl 0.1; \n" +
         "  analysis Static; \n" + "  analyze 10; \n" + "  loadConst -time 0.0; \n" +
         "  pattern Plain 200 Linear {load $nTop 1.0 0.0 " + negMoment + "}; \n" +
         "  set nodeTag $nTop;set dofTag 1;set Dtot 0;set stepCount 1; \n" + "  set Peak [list " + peaks + " ]; \n" +
         "  source CyclicSolutionAlgorithm.tcl; \n" + "  wipeAnalysis;\n" + "  wipe; \n" + "}\n" + "incr count 1 \n" +
         "} \n" + "exit \n" + " \n";
}

TEST(beamcolumnDriver, FortyOnePiecesWithTheDocumentsValues) {
  struct Case {
    const char* name;
    const char* elements;  // "geometry" "elements"
    const char* event;     // EVENT document text
    double length;         // wall length of the BIM document
    int nElem;
    const char* vertical;
    const char* negMoment;
    const char* peaks;
  } cases[] = {
      {"no event members", "[]", "{}", 10, 0, "0", "-0", ""},
      {"zero moment of a real load", "[]",
       R"({"Events": [{"loads": [{"positions": [{"scales": [0.0]}]}, {"positions": [{}, {"scales": [0.0]}]}]}]})", 10,
       0, "0", "-0", ""},
      {"V -100, M 250", "[]",
       R"({"Events": [{"loads": [{"positions": [{"scales": [-100]}]}, {"positions": [{}, {"scales": [25]}]}]}]})", 10,
       0, "-100", "-250", ""},
      {"negative moment", "[]", R"({"Events": [{"loads": [{}, {"positions": [{}, {"scales": [-1.25]}]}]}]})", 10, 0,
       "0", "12.5", ""},
      {"turning points", "[]",
       R"({"Events": [{"timeSeries": [{}, {}, {}, {"values": [[0], [0.5], [0], [-0.5], [0]]}]}]})", 10, 0, "0", "-0",
       "0.5 -0.5 "},
      {"only beam-columns counted",
       R"([{"type": "ForceBeamColumn2d"}, {"type": "ZeroLength"}, {"type": "Truss"}, {"type": "ForceBeamColumn2d"},
           {"type": "forceBeamColumn2d"}])",
       "{}", 10, 2, "0", "-0", ""},
  };
  for (const Case& c : cases) {
    testsupport::SmallJob job;
    job.model(std::string("{\"geometry\": {\"elements\": ") + c.elements + "}}");
    job.bim("{\"StructuralInformation\": {\"properties\": {\"wallsections\": [{\"length\": " +
            std::to_string(c.length) + "}]}}}");
    job.event(c.event);
    std::ostringstream out;
    beamcolumn::writeDriver(out, beamcolumn::readModel(job.sam(), job.bimRoot(), job.eventRoot()));
    EXPECT_EQ(out.str(), expectedDriver(c.nElem, c.vertical, c.negMoment, c.peaks)) << c.name;
  }
}

// ---- whole runs ----------------------------------------------------------

const char* const scripts[] = {"staticFiles/modelGeometry.tcl", "staticFiles/modelMaterial.tcl", "wallDriver.tcl"};

Outcome runJob(const std::string& tclDir) {
  const std::string job = dataDir + "/job/";
  return runWallscript(job + "bim.json", job + "sam.json", job + "event.json", tclDir);
}

void expectGoldenScripts(const std::string& tclDir) {
  for (const char* script : scripts) {
    const std::string expected = testsupport::beamColumnScripts() + "/" + script;
    EXPECT_EQ(readFile(tclDir + "/" + script), readFile(expected))
        << "diff " << tclDir << "/" << script << " " << expected;
  }
}

// A complete job, old scripts replaced, and rejected documents: golden cases
// (data/golden/beamcolumn_*).

TEST(beamcolumnRun, TrailingSlashIsKeptInThePaths) {
  const std::string out = scratchDir("slash") + "/TCL/";
  const Outcome run = runJob(out);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("driver saved at " + out + "/wallDriver.tcl \n"), std::string::npos) << run.out;
  expectGoldenScripts(out);
}

TEST(beamcolumnRun, FailedDirectoryOrScriptIsReportedAndOldScriptsStayWhole) {
  const std::string dir = scratchDir("unwritable");
  // The output directory is a file.
  writeFile(dir + "/plain", "x");
  Outcome run = runJob(dir + "/plain");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "wallscript: error: " + dir + "/plain: not a directory\n");
  EXPECT_EQ(run.out.find("driver saved at"), std::string::npos);
  // Its parent is missing.
  run = runJob(dir + "/missing/TCL");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wallscript: error: " + dir + "/missing/TCL: cannot create directory: No such file or directory\n");
  // The geometry script cannot replace what is there: no script changes.
  const std::string out = dir + "/TCL";
  ASSERT_EQ(0, mkdir(out.c_str(), 0775));
  ASSERT_EQ(0, mkdir((out + "/staticFiles").c_str(), 0775));
  ASSERT_EQ(0, mkdir((out + "/staticFiles/modelGeometry.tcl").c_str(), 0775));
  writeFile(out + "/staticFiles/modelGeometry.tcl/keep", "");
  writeFile(out + "/wallDriver.tcl", "old driver\n");
  run = runJob(out);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("wallscript: error: " + out + "/staticFiles/modelGeometry.tcl: cannot replace: "),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("driver saved at"), std::string::npos);
  EXPECT_EQ(readFile(out + "/wallDriver.tcl"), "old driver\n");
  EXPECT_FALSE(testsupport::exists(out + "/staticFiles/modelMaterial.tcl"));
  EXPECT_EQ(0, std::system(("test -z \"$(ls -A '" + out + "/staticFiles' | grep tmp)\"").c_str()));
}

// ---- the scripts in the Tcl stand-in of OpenSees ---------------------------

Outcome runStandin(const std::string& tclDir) {
  return testsupport::shell("cd '" + tclDir + "' && tclsh '" OPENSEES_STANDIN "' wallDriver.tcl", captureDir);
}

void replaceIn(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = readFile(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  writeFile(path, text.replace(at, from.size(), to));
}

TEST(beamcolumnStandin, DriverBuildsTheModelAndReachesTheCyclicStage) {
  const std::string out = scratchDir("standin") + "/TCL";
  ASSERT_EQ(runJob(out).status, 0);
  writeFile(out + "/CyclicSolutionAlgorithm.tcl", readFile(dataDir + "/standin/CyclicSolutionAlgorithm.tcl"));
  const Outcome run = runStandin(out);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "cyclic stage reached\nstandin: wallDriver.tcl: ok, 10 analyze steps\n");
}

// Each fault the stand-in must catch, made in a copy of good scripts.
TEST(beamcolumnStandin, FaultsInTheScriptsFailTheRun) {
  struct Case {
    const char* script;
    const char* from;
    const char* to;
    const char* error;
  } cases[] = {
      {"wallDriver.tcl",
       "  if {[llength [info commands metaData]]} {metaData -title \"RCWall_\" -description \"distributed "
       "plasticity frame model of RC wall\" -contact \"Tavrin Quillmere\"}; \n",
       "  metaData -title \"RCWall_\" -description \"distributed plasticity frame model of RC wall\" -contact "
       "\"Tavrin Quillmere\"; \n",
       "invalid command name \"metaData\""},
      {"staticFiles/modelGeometry.tcl", "patch rect 3 ", "patch rect 33 ",
       "patch rect: no uniaxial material with tag 33"},
      {"staticFiles/modelGeometry.tcl", "Aggregator 2 4 ", "Aggregator 2 44 ",
       "section Aggregator 2: no uniaxial material with tag 44"},
      {"staticFiles/modelGeometry.tcl", "-section 1 ", "-section 9 ", "section Aggregator 2: no section with tag 9"},
      {"staticFiles/modelGeometry.tcl", "-mat 5 ", "-mat 55 ",
       "element zeroLength 1: no uniaxial material with tag 55"},
      {"staticFiles/modelGeometry.tcl", "-sections 2 2 2 1 ", "-sections 2 2 7 1 ",
       "element forceBeamColumn 2: no section with tag 7"},
      {"staticFiles/modelMaterial.tcl", "geomTransf Corotational 1;", "geomTransf Corotational 2;",
       "element forceBeamColumn 2: no geometric transformation with tag 1"},
      {"staticFiles/modelMaterial.tcl", "MinMax 3 2 ", "MinMax 3 8 ",
       "uniaxialMaterial MinMax 3: no uniaxial material with tag 8"},
      {"wallDriver.tcl", "set nElem 3 ", "set nElem 4 ", "recorder Node: no node with tag 6"},
      {"wallDriver.tcl", "  pattern Plain 200 ", "  pattern Plain 201 ", "load pattern 200 is \"0\""},
      {"wallDriver.tcl", "RBase.out -node 1 ", "Dtop.out -node 1 ",
       "recorder Node: file outputs/Dtop.out is written by recorder 1 already"},
      {"staticFiles/modelGeometry.tcl", "fix 1 1 1 1;", "fix 1 1 1;", "fix 1: expected 3 arguments, got 2"},
  };
  for (const Case& c : cases) {
    const std::string out = scratchDir("standin_fault") + "/TCL";
    ASSERT_EQ(runJob(out).status, 0);
    writeFile(out + "/CyclicSolutionAlgorithm.tcl", readFile(dataDir + "/standin/CyclicSolutionAlgorithm.tcl"));
    replaceIn(out + "/" + c.script, c.from, c.to);
    const Outcome run = runStandin(out);
    EXPECT_EQ(run.status, 1) << c.from;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.from << "\n" << run.err;
  }
}

// The example job and its cyclic analysis script run through.
TEST(beamcolumnStandin, ExampleJobRunsItsCyclicAnalysis) {
  const std::string example = std::string(EXAMPLES_DIR) + "/beamcolumn/";
  const std::string out = scratchDir("example") + "/TCL";
  Outcome run = runWallscript(example + "bim.json", example + "sam.json", example + "event.json", out);
  ASSERT_EQ(run.status, 0) << run.err;
  writeFile(out + "/CyclicSolutionAlgorithm.tcl", readFile(example + "CyclicSolutionAlgorithm.tcl"));
  run = runStandin(out);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("cyclic analysis done: 628 steps"), std::string::npos) << run.out;
}

}  // namespace
