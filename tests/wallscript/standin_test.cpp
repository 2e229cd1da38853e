// The Tcl stand-in of OpenSees: generated scripts run in it, and it finds
// the faults it is there to find (among them those of the script text
// before its two mends: the loading stage that imposed no displacement and
// the recorders that shared one file).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "TestSupport.h"

using testsupport::data;
using testsupport::readFile;
using testsupport::scratchDir;
using testsupport::standin;
using testsupport::writeFile;

namespace {

const std::string small = data("small") + "/";

// Replaces every occurrence of from in text; fails the test when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

testsupport::Run runText(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + "/" + name;
  writeFile(path, text);
  return standin(path, dir);
}

}  // namespace

TEST(Standin, SmallJobScriptRuns) {
  const std::string dir = scratchDir("standin_small");
  const testsupport::Run run = standin(testsupport::smallScript(), dir);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string ok = "standin: " + testsupport::smallScript() + ": ok, 4 analyze steps\n";
  EXPECT_EQ(run.out, "gravity is done.\ncyclic is done.\n" + ok);
}

// The step log of the small job (three loading steps) after a run in which
// the listed analyze calls failed: its header, the gravity line, the step
// lines given, and the closing line when it is given. The stand-in's
// reactions are all 0: the balance limit is its floor, every step is in
// balance.
std::string stepLog(const std::string& gravity, const std::string& steps, const std::string& end) {
  const bool failed = gravity.rfind("failed", 0) == 0;
  return "# step time how substeps algorithm unbalance\n" +
         (failed ? "gravity 0 " + gravity + " -\n" : "# balance limit 1e-06\ngravity 0 " + gravity + " 0\n") + steps +
         end;
}

TEST(Standin, EveryRungOfTheLadderIsLogged) {
  // STANDIN_FAIL_AT makes the listed analyze calls fail. Gravity is call 1,
  // the first try of step 1 call 2; each rung's first sub-step follows the
  // failed one before it. The rungs: 4 sub-steps with Newton, 16, 64 and
  // 256 with KrylovNewton, 64 with initial-stiffness Newton, then the loose
  // test.
  const std::string dir = std::filesystem::absolute(scratchDir("standin_ladder")).string();
  const std::string firsts = "2 2 first 1 Newton 0\n3 3 first 1 Newton 0\n";
  struct Case {
    const char* calls;
    std::string log;
    const char* out;
    int status;
  };
  const Case cases[] = {
      {"", stepLog("first 1 ModifiedNewton", "1 1 first 1 Newton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"2", stepLog("first 1 ModifiedNewton", "1 1 ladder 4 Newton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"2 3", stepLog("first 1 ModifiedNewton", "1 1 ladder 16 KrylovNewton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"2 3 4", stepLog("first 1 ModifiedNewton", "1 1 ladder 64 KrylovNewton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"2 3 4 5", stepLog("first 1 ModifiedNewton", "1 1 ladder 256 KrylovNewton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"2 3 4 5 6", stepLog("first 1 ModifiedNewton", "1 1 ladder 64 Newton-initial 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"2 3 4 5 6 7", stepLog("first 1 ModifiedNewton", "1 1 loose 1 Newton-initial 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      // A rung that fails part-way hands on from where it got to: two of
      // the four sub-steps of rung 1, then rung 2 over the rest of the step.
      {"2 5", stepLog("first 1 ModifiedNewton", "1 1 ladder 16 KrylovNewton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      // Nothing converges: the loading ends at step 1, the log still closes.
      {"2 3 4 5 6 7 8", stepLog("first 1 ModifiedNewton", "1 1 failed 0 none -\n", "end 0 3\n"),
       "gravity is done.\nanalysis failed to converge at step 1 of 3\n", 1},
      // Step 2 fails after step 1 converged.
      {"3 4 5 6 7 8 9", stepLog("first 1 ModifiedNewton", "1 1 first 1 Newton 0\n2 2 failed 0 none -\n", "end 1 3\n"),
       "gravity is done.\nanalysis failed to converge at step 2 of 3\n", 1},
      // Gravity: its ladder of algorithms, then failure and no loading.
      {"1", stepLog("ladder 1 Newton", "1 1 first 1 Newton 0\n" + firsts, "end 3 3\n"),
       "gravity is done.\ncyclic is done.\n", 0},
      {"1 2 3 4", stepLog("failed 0 none", "", "end 0 3\n"), "gravity analysis failed to converge at step 1 of 1\n", 1},
  };
  // The time at the end: every step, sub-stepped or not, lands on its point.
  const std::string script = dir + "/small.tcl";
  writeFile(script, replaced(readFile(testsupport::smallScript()), "close $stepLog\n",
                             "close $stepLog\nputs \"time [getTime]\"\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("failing calls: ") + c.calls);
    std::remove((dir + "/steps.0.log").c_str());
    const testsupport::Run run =
        testsupport::shell("STANDIN_FAIL_AT='" + std::string(c.calls) + "' tclsh " +
                               testsupport::quoted(OPENSEES_STANDIN) + " " + testsupport::quoted(script),
                           dir, dir);
    EXPECT_EQ(readFile(dir + "/steps.0.log"), c.log);
    const std::string time = c.status == 0                       ? "time 3.000000\n"
                             : std::string(c.calls) == "1 2 3 4" ? "time 0.000000\n"
                                                                 : "";
    const std::string ok = c.status == 0 ? "standin: " + script + ": ok, " : "";
    EXPECT_EQ(run.out.substr(0, std::string(c.out).size()), c.out);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
      EXPECT_NE(run.out.find(time + ok), std::string::npos) << run.out;
    }
  }
}

TEST(Standin, AConvergedStepOutOfBalanceIsLoggedLoose) {
  // After call 3 (the first try of step 2) every node carries a reaction of
  // 1: the free dofs of the small job (3 in dof 1, 6 in dof 2) leave an
  // unbalance of hypot(3, 6), above the limit.
  const std::string dir = std::filesystem::absolute(scratchDir("standin_unbalanced")).string();
  const testsupport::Run run =
      testsupport::shell("STANDIN_UNBALANCED_AT=3 tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " +
                             testsupport::quoted(testsupport::smallScript()),
                         dir, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir + "/steps.0.log"),
            stepLog("first 1 ModifiedNewton", "1 1 first 1 Newton 0\n2 2 loose 1 Newton 6.71\n3 3 first 1 Newton 0\n",
                    "end 3 3\n"));
}

// The small time-history job (golden case continuum_time_history): a
// ground motion of four record steps of 0.02 s, then the static push.
TEST(Standin, TimeHistoryStepsAreLoggedAsTheStaticOnes) {
  const std::string script = data("golden/continuum_time_history/expected/model.tcl");
  const std::string header =
      "# step time how substeps algorithm unbalance\n# balance limit 1e-06\n"
      "gravity 0 first 1 ModifiedNewton 0\n";
  struct Case {
    const char* failAt;
    const char* unbalancedAt;
    std::string log;
    int status;
  };
  // Gravity is call 1, record step 1 call 2, ...
  const Case cases[] = {
      {"", "",
       header + "1 0.02 first 1 Newton 0\n2 0.04 first 1 Newton 0\n3 0.06 first 1 Newton 0\n"
                "4 0.08 first 1 Newton 0\nend 4 4\n",
       0},
      // A rung of sub-steps ends on the step's time.
      {"3", "",
       header + "1 0.02 first 1 Newton 0\n2 0.04 ladder 4 Newton 0\n3 0.06 first 1 Newton 0\n"
                "4 0.08 first 1 Newton 0\nend 4 4\n",
       0},
      {"3 4", "",
       header + "1 0.02 first 1 Newton 0\n2 0.04 ladder 16 KrylovNewton 0\n3 0.06 first 1 Newton 0\n"
                "4 0.08 first 1 Newton 0\nend 4 4\n",
       0},
      // Out of balance after the step: loose.
      {"", "3",
       header + "1 0.02 first 1 Newton 0\n2 0.04 loose 1 Newton 1\n3 0.06 first 1 Newton 0\n"
                "4 0.08 first 1 Newton 0\nend 4 4\n",
       0},
      // Nothing converges: the step fails, the event stops, the next one runs, exit 1.
      {"3 4 5 6 7 8 9", "", header + "1 0.02 first 1 Newton 0\n2 0.04 failed 0 none -\nend 1 4\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("failing calls: ") + c.failAt + ", unbalanced: " + c.unbalancedAt);
    const std::string dir = std::filesystem::absolute(scratchDir("standin_quake")).string();
    const std::string run = "STANDIN_FAIL_AT='" + std::string(c.failAt) + "' STANDIN_UNBALANCED_AT='" + c.unbalancedAt +
                            "' tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " ";
    // The time at the end of the event, printed after its log closes.
    const std::string timed = dir + "/quake.tcl";
    writeFile(timed, replaced(readFile(script), "puts $stepLog \"end $done 4\"\nclose $stepLog\n",
                              "puts $stepLog \"end $done 4\"\nclose $stepLog\nputs \"time [getTime]\"\n"));
    const testsupport::Run r = testsupport::shell(run + testsupport::quoted(timed), dir, dir);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(readFile(dir + "/steps.0.log"), c.log);
    EXPECT_NE(r.out.find("period of mode 1: 1 s\nperiod of mode 2: 0.5 s\nperiod of mode 3: 0.3333 s\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(readFile(dir + "/periods.0.out"), "1 1\n2 0.5\n3 0.3333333333\n");
    if (c.status == 0) {
      EXPECT_NE(r.out.find("time history is done.\ntime 0.080000\n"), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find("analysis failed to converge at step 2 of 4\n"), std::string::npos) << r.out;
    }
    // The static event after it runs as ever.
    EXPECT_NE(readFile(dir + "/steps.1.log").find("end 3 3\n"), std::string::npos);
  }
}

TEST(Standin, AnEigenAnalysisThatFailsTakesNoRecordStep) {
  // Without masses the stand-in's eigen fails, as OpenSees' does.
  const std::string dir = std::filesystem::absolute(scratchDir("standin_eigen")).string();
  std::string text = readFile(data("golden/continuum_time_history/expected/model.tcl"));
  for (std::size_t at = text.find("\nmass "); at != std::string::npos; at = text.find("\nmass ", at + 1)) {
    const std::size_t tag = at + 6, end = text.find('\n', at + 1);
    const std::size_t gap = text.find(' ', tag);
    text.replace(gap, end - gap, " 0.0 0.0");
  }
  writeFile(dir + "/massless.tcl", text);
  const testsupport::Run run = testsupport::shell(
      "tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " + testsupport::quoted(dir + "/massless.tcl"), dir, dir);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("gravity is done.\neigen analysis failed: eigen: no node has a mass\ngravity is done.\n"
                         "cyclic is done.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(readFile(dir + "/steps.0.log"),
            "# step time how substeps algorithm unbalance\n# balance limit 1e-06\n"
            "gravity 0 first 1 ModifiedNewton 0\n# eigen analysis failed\nend 0 4\n");
}

TEST(Standin, AnEigenAnalysisThatGivesNoEigenvaluesTakesNoRecordStep) {
  // OpenSees 3.8 on a building with too little mass: its eigen solver fails
  // ("Starting vector is zero"), eigen prints a warning and gives an empty
  // list, no Tcl error. The script must not take the square root of nothing.
  const std::string dir = std::filesystem::absolute(scratchDir("standin_eigen_empty")).string();
  writeFile(dir + "/empty.tcl", "rename eigen {}\nproc eigen {n} {puts stderr \"ArpackSolver::Error\"; return {}}\n" +
                                    readFile(data("golden/continuum_time_history/expected/model.tcl")));
  const testsupport::Run run = testsupport::shell(
      "tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " + testsupport::quoted(dir + "/empty.tcl"), dir, dir);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("gravity is done.\neigen analysis failed: 0 of 3 eigenvalues\ngravity is done.\n"
                         "cyclic is done.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err.find("floating-point"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(dir + "/steps.0.log"),
            "# step time how substeps algorithm unbalance\n# balance limit 1e-06\n"
            "gravity 0 first 1 ModifiedNewton 0\n# eigen analysis failed\nend 0 4\n");
}

TEST(Standin, ARunThatStopsEarlyLeavesNoClosingLine) {
  // A Tcl error in the second loading step: the step log holds the steps
  // before it and no closing line, though every line written is there.
  const std::string dir = std::filesystem::absolute(scratchDir("standin_stopped")).string();
  const std::string broken =
      replaced(readFile(testsupport::smallScript()), "incr done\n", "incr done\nif {$i == 2} {noSuchCommand}\n");
  writeFile(dir + "/broken.tcl", broken);
  const testsupport::Run run = testsupport::shell(
      "tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " + testsupport::quoted(dir + "/broken.tcl"), dir, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("noSuchCommand"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(dir + "/steps.0.log"),
            stepLog("first 1 ModifiedNewton", "1 1 first 1 Newton 0\n2 2 first 1 Newton 0\n", ""));
}

TEST(Standin, AFailedEventDoesNotStopTheNextOne) {
  const std::string dir = std::filesystem::absolute(scratchDir("standin_fail")).string();
  const std::string script = dir + "/two.tcl";
  ASSERT_EQ(testsupport::wallscript(
                {small + "bim.json", small + "sam.json", small + "event_two.json", small + "edp.json", script}, dir)
                .status,
            0);
  const testsupport::Run two = testsupport::shell(
      "STANDIN_FAIL_AT='1 2 3 4' tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " + testsupport::quoted(script),
      dir, dir);
  EXPECT_EQ(two.out, "gravity analysis failed to converge at step 1 of 1\ngravity is done.\ncyclic is done.\n");
  EXPECT_EQ(two.status, 1) << two.err;
  // Each event has its own log.
  EXPECT_EQ(readFile(dir + "/steps.0.log"), stepLog("failed 0 none", "", "end 0 3\n"));
  EXPECT_NE(readFile(dir + "/steps.1.log").find("end 3 3\n"), std::string::npos);
}

TEST(Standin, LoadingWithoutWipeAnalysisKeepsThePlainHandler) {
  // The script as it was before the mend: the loading set-up right after
  // the recorders, without wipeAnalysis.
  const std::string dir = scratchDir("standin_wipe");
  const std::string unmended = replaced(readFile(testsupport::smallScript()), "\nwipeAnalysis\n", "\n");
  const testsupport::Run run = runText(dir, "unmended.tcl", unmended);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("analyze #2: the Plain handler dropped a non-zero prescribed displacement "
                         "after the gravity stage"),
            std::string::npos)
      << run.err;
}

TEST(Standin, TwoRecordersOnOneFileFail) {
  const std::string dir = scratchDir("standin_files");
  const std::string unmended = replaced(readFile(testsupport::smallScript()), "$outPutFileName.2 ", "$outPutFileName ");
  const testsupport::Run run = runText(dir, "unmended.tcl", unmended);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("recorder Node: file resultsOpenSees.out is written by recorder 1 already"), std::string::npos)
      << run.err;
}

TEST(Standin, FaultsOfScriptsAreFound) {
  const std::string dir = scratchDir("standin_faults");
  const std::string model =
      "model BasicBuilder -ndm 2 -ndf 2\n"
      "node 1 0 0 \nnode 2 1 0 \nnode 3 1 1 \nnode 4 0 1 \n"
      "uniaxialMaterial Steel01 1 420 200000 0.01 \n"
      "nDMaterial PlaneStressRebarMaterial 2 1 90 \n"
      "timeSeries Linear 1 -factor 1\n";
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"element_node", model + "element quad 1 1 2 3 9 1 PlaneStress 2\n", "no node with tag 9"},
      {"element_material", model + "element quad 1 1 2 3 4 1 PlaneStress 7\n", "no nD material with tag 7"},
      {"layer_material", model + "nDMaterial PlaneStressLayeredMaterial 4 2 2 0.1 5 0.2  \n",
       "no nD material with tag 5"},
      {"layer_count", model + "nDMaterial PlaneStressLayeredMaterial 4 2 2 0.1  \n", "2 layers but 2 layer values"},
      {"rebar_material", model + "nDMaterial PlaneStressRebarMaterial 3 8 0 \n", "no uniaxial material with tag 8"},
      {"node_twice", model + "node 1 5 5 \n", "tag 1 exists already"},
      {"node_coordinates", model + "node 5 5 \n", "node 5 needs 2 coordinates"},
      {"series_zero", model + "pattern Plain 1 0 {\n}\n", "no time series with tag 0"},
      {"load_node", model + "pattern Plain 1 1 {\n  load 8 0.0 1\n}\n", "no node with tag 8"},
      {"load_values", model + "pattern Plain 1 1 {\n  load 1 0.0 0.0 1\n}\n", "node 1 has 2 dofs, got 3 values"},
      {"sp_dof", model + "pattern Plain 1 1 {\n  sp 1 3 0.5\n}\n", "node 1 has no dof 3"},
      {"load_outside", model + "load 1 0.0 1\n", "load: outside a load pattern"},
      {"pattern_twice", model + "pattern Plain 100 \"Constant\" { \n} \npattern Plain 100 \"Constant\" { \n} \n",
       "tag 100 exists already"},
      {"no_nPts", model + "for {set i 0} {$i < [expr $nPts]} {incr i 1} { \n} \n", "can't read \"nPts\""},
      {"no_file_name",
       model + "lappend EDPNodes 1\neval \"recorder Node -file $outPutFileName -node $EDPNodes -dof 1 disp\"\n",
       "can't read \"outPutFileName\""},
      {"recorder_node", model + "eval \"recorder Node -file out -node 1 6 -dof 1 disp\"\n", "no node with tag 6"},
      {"analyze_first", model + "analyze 1\n", "no analysis defined"},
      {"after_wipe", model + "wipe  \nnode 5 0 0 \n", "no model builder"},
      {"fix_flags", model + "fix 1 1 2\n", "fix 1: flag \"2\" is not 0 or 1"},
      {"control_node", model + "integrator DisplacementControl 9 1 0.1\n", "no node with tag 9"},
      {"control_dof", model + "integrator DisplacementControl 4 3 0.1\n", "node 4 has no dof 3"},
      {"recorder_dof", model + "recorder Node -file out -node 1 2 -dof 3 disp\n", "node 1 has no dof 3"},
      // Opened again, even after it was closed, a file would lose its rows.
      {"recorder_reopened",
       model + "recorder Node -file out -node 1 -dof 1 disp\nremove recorders \n"
               "recorder Node -file out -node 1 -dof 1 disp\n",
       "file out was written by recorder 1 earlier in the run"},
      {"remove_pattern", model + "remove loadPattern 7\n", "no pattern with tag 7"},
      {"set_time", model + "setTime now\n", "time \"now\" is not a number"},
      // The commands of a time-history event.
      {"mass_values", model + "mass 1 1.0\n", "mass 1: expected 2 arguments"},
      {"mass_node", model + "mass 9 1.0 1.0\n", "no node with tag 9"},
      {"eigen_without_mass", model + "eigen 3\n", "eigen: no node has a mass"},
      {"excitation_series", model + "pattern UniformExcitation 3 1 -accel 7\n", "no time series with tag 7"},
      {"excitation_dof", model + "pattern UniformExcitation 3 3 -accel 1\n", "no direction 3"},
      {"path_factor", model + "timeSeries Path 5 -dt 0.01 -values {0 1} -factor x\n", "factor \"x\" is not a number"},
      {"path_dt", model + "timeSeries Path 5 -dt 0 -values {0 1}\n", "dt 0 is not positive"},
      {"recorder_ground_series", model + "recorder Node -file g -timeSeries 8 -dT 0.01 -node 1 -dof 1 accel\n",
       "no time series with tag 8"},
      {"transient_without_newmark", model + "integrator LoadControl 1\nanalysis Transient\n",
       "integrator LoadControl does not go with a Transient analysis"},
      {"static_with_newmark", model + "integrator Newmark 0.5 0.25\nanalysis Static\n",
       "integrator Newmark does not go with a Static analysis"},
      {"transient_step_without_dt",
       model + "constraints Transformation\nintegrator Newmark 0.5 0.25\nanalysis Transient\nanalyze 1\n",
       "analyze 1 (transient): expected 1 arguments"},
      {"rayleigh_factors", model + "rayleigh 0.1 0.0 0.0\n", "rayleigh: expected 4 arguments"},
      // Floor ties.
      {"tie_node", model + "equalDOF 1 9 1\n", "no node with tag 9"},
      {"tie_dof", model + "equalDOF 1 2 3\n", "node 1 has no dof 3"},
      {"tie_twice", model + "equalDOF 1 2 1\nequalDOF 3 2 1\n", "node 2 is tied already"},
      {"untie_untied", model + "remove mp 2\n", "no constraint of node with tag 2"},
  };
  for (const Case& c : cases) {
    const testsupport::Run run = runText(dir, std::string(c.name) + ".tcl", c.text);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.name << ": " << run.err;
  }
  // A removed tie frees its node.
  const testsupport::Run untied =
      runText(dir, "tie_removed.tcl", model + "equalDOF 1 2 1\nremove mp 2\nequalDOF 3 2 1\n");
  EXPECT_EQ(untied.status, 0) << untied.err;
  // A removed pattern frees its tag; reset keeps the model.
  const testsupport::Run ok = runText(dir, "pattern_removed.tcl",
                                      model +
                                          "pattern Plain 1 1 {\n  sp 1 1 0.5\n}\nremove loadPattern 1\nreset\n"
                                          "pattern Plain 1 1 {\n  sp 1 1 0.5\n}\n");
  EXPECT_EQ(ok.status, 0) << ok.err;
}

// The floor-tie job (golden case continuum_floor_ties): a push of one
// wall's roof and a ground motion, each event tying the floors anew.
TEST(Standin, TiedFloorsRunEventAfterEvent) {
  const std::string dir = std::filesystem::absolute(scratchDir("standin_ties")).string();
  const testsupport::Run run =
      testsupport::shell("tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " +
                             testsupport::quoted(data("golden/continuum_floor_ties/expected/model.tcl")),
                         dir, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cyclic is done."), std::string::npos) << run.out;
  EXPECT_NE(readFile(dir + "/steps.1.log").find("end 3 3"), std::string::npos);
}

TEST(Standin, ExitEndsTheScriptWithItsStatus) {
  const std::string dir = scratchDir("standin_exit");
  const std::string model = "model BasicBuilder -ndm 2 -ndf 2\nnode 1 0 0 \n";
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* out;
  };
  const Case cases[] = {
      {"exit_zero", model + "exit\nnode 1 0 0 \n", 0, ": ok, 0 analyze steps\n"},
      {"exit_three", model + "exit 3\nnode 1 0 0 \n", 3, ""},
  };
  for (const Case& c : cases) {
    const testsupport::Run run = runText(dir, std::string(c.name) + ".tcl", c.text);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.name;
    EXPECT_EQ(run.out, c.out[0] ? "standin: " + dir + "/" + c.name + ".tcl" + c.out : "") << c.name;
  }
  // The end checks still run on exit 0.
  const std::string unmended = replaced(readFile(testsupport::smallScript()), "\nwipeAnalysis\n", "\n");
  const testsupport::Run run = runText(dir, "unmended_exit.tcl", unmended + "exit 0\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("analyze #2: the Plain handler dropped"), std::string::npos) << run.err;
}

TEST(Standin, SeveralPassesEachStartFromTheUnloadedModel) {
  // Two accepted events: the second pass removes the first one's patterns
  // and resets the model instead of wiping it, and opens only its own files.
  const std::string dir = scratchDir("standin_passes");
  const std::string script = dir + "/two.tcl";
  const testsupport::Run made = testsupport::wallscript(
      {small + "bim.json", small + "sam.json", small + "event_two.json", small + "edp.json", script}, dir);
  ASSERT_EQ(made.status, 0) << made.err;
  const testsupport::Run run = standin(script, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "gravity is done.\ncyclic is done.\ngravity is done.\ncyclic is done.\nstandin: " + script +
                         ": ok, 8 analyze steps\n");
  // The earlier form, a wipe between the passes, loads nodes the wipe removed.
  const std::string wiped =
      replaced(readFile(script),
               "remove loadPattern 1\nremove loadPattern 2\nremove loadPattern 3\nwipeAnalysis\nreset\n", "wipe  \n");
  const testsupport::Run old = runText(dir, "wiped.tcl", wiped);
  EXPECT_EQ(old.status, 1);
  EXPECT_NE(old.err.find("no node with tag 1"), std::string::npos) << old.err;
}

// Every recorder writes one row per step, row k at the time of step k,
// also when a step ends on a rung that failed part-way at a time that the
// six decimals of getTime cannot hold. The stand-in's recorders keep
// OpenSees's rule: a row when the time comes within 1e-5 of the interval
// of the last row's time plus the interval. Steps of 0.02: a step that
// ends 5e-7 short, as one computed from getTime could, loses its row.
TEST(Standin, EveryRowIsTheStateAtItsStep) {
  const std::string dir = std::filesystem::absolute(scratchDir("standin_rows")).string();
  // The small push at steps of 0.02 s (3 steps), and the small ground
  // motion of 4 record steps of 0.02 s.
  writeFile(dir + "/event.json", replaced(readFile(small + "event.json"), "\"dt\": 1.0", "\"dt\": 0.02"));
  ASSERT_EQ(
      testsupport::wallscript(
          {small + "bim.json", small + "sam.json", dir + "/event.json", small + "edp.json", dir + "/push.tcl"}, dir)
          .status,
      0);
  struct Case {
    const char* script;
    int steps;
    const char* failAt;
  };
  // Gravity is call 1, step 1 call 2, the first try of step 2 call 3. Then
  // rung 1 (4 sub-steps of 0.005): call 4 converges, 5 fails; rung 2 (16
  // sub-steps of 0.0009375 from 0.025): 6 converges, at 0.0259375, and 7
  // fails; rung 3 (64 sub-steps) takes the step to its end.
  const std::string quake = data("golden/continuum_time_history/expected/model.tcl");
  const Case cases[] = {
      {"push.tcl", 3, ""}, {"push.tcl", 3, "3 5 7"}, {"push.tcl", 3, "3 5 7 73 74"},
      {"quake", 4, ""},    {"quake", 4, "3 5 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + ", failing calls: " + c.failAt);
    const std::string script = std::string(c.script) == "quake" ? quake : dir + "/" + c.script;
    const std::string rows = dir + "/rows.txt";
    std::remove(rows.c_str());
    const testsupport::Run run =
        testsupport::shell("STANDIN_ROW_TIMES=" + testsupport::quoted(rows) + " STANDIN_FAIL_AT='" + c.failAt +
                               "' tclsh " + testsupport::quoted(OPENSEES_STANDIN) + " " + testsupport::quoted(script),
                           dir, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // Rows per recorder file. The static event after the ground motion
    // records at steps of 1 s, 3 of them.
    std::map<std::string, std::vector<double>> times;
    std::istringstream lines(readFile(rows));
    std::string file;
    double t = 0.0;
    while (lines >> file >> t) times[file].push_back(t);
    ASSERT_FALSE(times.empty());
    for (const auto& [name, at] : times) {
      const bool fine = std::abs(at.front() - 0.02) < 1e-9;
      const double dt = fine ? 0.02 : 1.0;
      ASSERT_EQ(at.size(), static_cast<std::size_t>(fine ? c.steps : 3)) << name;
      for (std::size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k], dt * (k + 1), 1e-12) << name << " row " << k + 1;
    }
  }
}
