// The program as a batch job sees it: command line, messages, exit status,
// and output files that appear whole or not at all.
#include <gtest/gtest.h>

#include <sstream>

#include "Support.h"

using namespace resultstest;

namespace {

// Tests compare this text exactly, and HelpNamesEveryArgument also splits it at blanks: from the
// third word on, each word must open its own line of the help, brackets included. A new argument
// therefore needs a change here and in the golden help.
const std::string kUsage = "usage: wallresults fileNameManifest runDirectory fileNameResults fileNameSVG [fileNameSAM]";

// A scratch copy of the small run whose floor 2 file is replaced by text.
std::string brokenRun(const std::string& name, const std::string& floor2) {
  // The path goes into shell commands between single quotes, so the scratch name must not hold one
  // itself.
  const std::string dir = scratchDir(name);
  // The copy lands at dir/run because nothing of that name is there yet; into an existing
  // directory cp -r would nest it as dir/run/run. EXPECT_EQ is used because ASSERT_EQ returns
  // without a value, which a function returning a string cannot do.
  EXPECT_EQ(std::system(("cp -r '" + data("small/run") + "' '" + dir + "/run'").c_str()), 0);
  writeFile(dir + "/run/resultsOpenSees.out.2", floor2);
  return dir;
}

}  // namespace

// Runs a table of command lines, each in its own scratch directory. Status 2 stands for a command
// line that is itself wrong, 1 for an input or output that cannot be used, and 0 covers runs that
// merely warn.
TEST(WallresultsCli, CommandLines) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string out;  // expected standard output
    // An empty text demands that standard error be empty, not that anything may follow. The short
    // run lists just its first warning here, and the not_json.txt case stops after the line
    // number, so the parser's own wording stays free.
    std::string err;  // expected start of standard error
  };
  const std::string m = data("small/manifest.json"), run = data("small/run");
  const std::string wrong = "wallresults: error: wrong number of arguments\n" + kUsage + "\n";
  const std::string help = readFile(data("golden/help/stdout"));
  // Help is asked for by -h or --help as the sole argument. Among four arguments -h is taken as
  // the manifest's path, so that case ends with status 1 and a message about a file named -h.
  const Case cases[] = {
      {"help", {"--help"}, 0, help, ""},
      {"short help", {"-h"}, 0, help, ""},
      {"version", {"--version"}, 0, std::string("wallresults ") + WALL_VERSION + "\n", ""},
      {"no arguments", {}, 2, "", wrong},
      {"three arguments", {m, run, "r.json"}, 2, "", wrong},
      {"six arguments", {m, run, "r.json", "r.svg", "sam.json", "x"}, 2, "", wrong},
      {"a SAM document that is no file",
       {m, run, "r.json", "r.svg", "none.json"},
       1,
       "",
       "wallresults: error: none.json: cannot read the JSON document: unable to open none.json"},
      {"a SAM document that is no SAM",
       {m, run, "r.json", "r.svg", m},
       1,
       "",
       "wallresults: warning: " + m +
           ": script: unknown member of a SAM document, ignored\n"
           "wallresults: warning: " +
           m +
           ": units: unknown member of a SAM document, ignored\n"
           "wallresults: warning: " +
           m +
           ": events: unknown member of a SAM document, ignored\n"
           "wallresults: error: " +
           m + ": Structural Analysis Model.geometry.nodes: expected an array, got nothing\n"},
      {"output over the SAM document",
       {m, run, "r.json", "r.svg", "r.svg"},
       2,
       "",
       "wallresults: error: the SAM document must be another file than the results document and the picture\n"},
      {"help among others",
       {"-h", run, "r.json", "r.svg"},
       1,
       "",
       "wallresults: error: -h: cannot read the JSON document"},
      {"one output twice",
       {m, run, "r.json", "r.json"},
       2,
       "",
       "wallresults: error: the manifest, the results document and the picture must be three different files\n" +
           kUsage + "\n"},
      {"output over the manifest", {m, run, m, "r.svg"}, 2, "", "wallresults: error: the manifest, the results"},
      {"missing manifest",
       {"none.json", run, "r.json", "r.svg"},
       1,
       "",
       "wallresults: error: none.json: cannot read the JSON document: unable to open none.json"},
      {"manifest no JSON",
       {data("not_json.txt"), run, "r.json", "r.svg"},
       1,
       "",
       "wallresults: error: " + data("not_json.txt") + ": cannot read the JSON document: 2:"},
      {"manifest an array",
       {data("array.json"), run, "r.json", "r.svg"},
       1,
       "",
       "wallresults: error: " + data("array.json") + ": expected a JSON object at the top level\n"},
      {"no run directory",
       {m, "no/such/run", "r.json", "r.svg"},
       1,
       "",
       "wallresults: error: no/such/run: cannot open the run directory: No such file or directory\n"},
      {"run directory a file",
       {m, m, "r.json", "r.svg"},
       1,
       "",
       "wallresults: error: " + m + ": the run directory is not a directory\n"},
      {"complete run", {m, run, "r.json", "r.svg"}, 0, "results written to r.json\nSVG picture written to r.svg\n", ""},
      {"with a step log and the SAM document",
       {data("small/logged_manifest.json"), run, "r.json", "r.svg", data("small/sam.json")},
       0,
       "results written to r.json\nSVG picture written to r.svg\n",
       "wallresults: warning: " + run +
           "/steps.0.log: 1 step accepted on the loose test, possibly out of balance: 3\n"},
      {"short run",
       {m, data("short/run"), "r.json", "r.svg"},
       0,
       "results written to r.json\nSVG picture written to r.svg\n",
       "wallresults: warning: " + data("short/run") + "/resultsOpenSees.out: 2 of 4 rows\n"},
      {"outputs in no directory",
       {m, run, "no/such/r.json", "r.svg"},
       1,
       "",
       "wallresults: error: no/such/r.json: cannot create a temporary file beside it: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    // Each case takes the same name, so the checks below rely on scratchDir giving an empty
    // directory: the outputs of the complete run would otherwise still exist when a later failing
    // case expects none.
    const std::string dir = scratchDir("cli");
    std::vector<std::string> args;
    // Moves the outputs into the scratch directory and leaves other arguments as given. The prefix
    // no/such/r also matches no/such/run, so that run directory is looked for under dir too; its
    // message still reads no/such/run once the prefix is erased below.
    for (const std::string& a : c.args)
      args.push_back(a == "r.json" || a == "r.svg" || a.rfind("no/such/r", 0) == 0 ? dir + "/" + a : a);
    // Not const, because both texts are edited in place: "results written to <dir>/r.json" becomes
    // "results written to r.json", which the table can state without knowing dir.
    Exec exec = wallresults(args, dir);
    // Messages name the paths as given; the scratch prefix is not part of them.
    for (std::string* text : {&exec.out, &exec.err})
      for (std::size_t at; (at = text->find(dir + "/")) != std::string::npos;) text->erase(at, dir.size() + 1);
    EXPECT_EQ(exec.status, c.status) << c.what << "\n" << exec.err;
    EXPECT_EQ(exec.out, c.out) << c.what;
    // An output shorter than the expected start gives a shorter substring, so it fails the
    // comparison instead of throwing.
    EXPECT_EQ(exec.err.substr(0, c.err.size()), c.err) << c.what;
    // An empty start matches every text, so silence on standard error needs this check of its own.
    if (c.err.empty()) {
      EXPECT_EQ(exec.err, "") << c.what;
    }
    // Help and version also exit with 0 but have a single argument and write nothing, hence the
    // second condition.
    const bool written = c.status == 0 && c.args.size() >= 4;
    EXPECT_EQ(exists(dir + "/r.json"), written) << c.what;
    EXPECT_EQ(exists(dir + "/r.svg"), written) << c.what;
  }
}

TEST(WallresultsCli, HelpNamesEveryArgument) {
  const std::string dir = scratchDir("help");
  const Exec help = wallresults({"--help"}, dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // The text itself is the golden case data/golden/help.
  // The usage line, then a line for each argument it names, in its order,
  // and every line ends in a line end.
  std::istringstream lines(help.out);
  std::string usage;
  std::getline(lines, usage);
  EXPECT_EQ(usage, kUsage);
  std::istringstream words(usage);
  std::string word;
  // Reading twice into word drops the first two words, leaving fileNameManifest as the first one
  // the loop sees.
  words >> word >> word;  // "usage:" and the program
  for (std::size_t n = 0; words >> word; ++n) {
    std::string line, first;
    // Stops the test at the first missing line, since there would be nothing to compare with the
    // remaining words.
    ASSERT_TRUE(std::getline(lines, line)) << "no line for " << word;
    std::istringstream(line) >> first;
    // Counter 0 belongs to the line after the usage line, so n + 2 is the line number in the help
    // counted from 1. A description wrapped onto a second line would fail here, as its first word
    // is no argument.
    EXPECT_EQ(first, word) << "line " << n + 2;
  }
  std::string extra;
  EXPECT_FALSE(std::getline(lines, extra)) << extra;
  // getline returns a last line with or without its line end, so the loop above cannot tell; this
  // looks at the final character itself.
  EXPECT_EQ(help.out.back(), '\n');
}

TEST(WallresultsCli, GoldenDocumentOfTheSmallRun) {
  // Run from the data directory with the paths of the golden document.
  const std::string dir = scratchDir("golden");
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The program runs in another directory, while dir is relative to this one, so the output paths
  // must be made absolute before they are passed.
  const std::string out = std::string(here) + "/" + dir;
  const Exec exec =
      wallresults({"small/manifest.json", "small/run", out + "/r.json", out + "/r.svg"}, dir, TEST_DATA_DIR);
  ASSERT_EQ(exec.status, 0) << exec.err;
  EXPECT_EQ(readFile(dir + "/r.json"), readFile(data("golden/small_results.json")));
  // The exact list shows that no temporary file stays behind; the two .txt files are the captured
  // output of the run.
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"r.json", "r.svg", "stderr.txt", "stdout.txt"}));
}

TEST(WallresultsCli, BadRecorderFilesWriteNothingAndKeepTheOldOutputs) {
  struct Case {
    const char* what;
    std::string floor2;
    // The text before the first message is added below. Further messages need it in full, with
    // <run> standing for the path of the floor 2 file.
    std::string err;  // after "wallresults: error: <dir>/run/resultsOpenSees.out.2: "
  };
  // Floor 2 has two nodes, so each line needs two values. The second case has two lines instead of
  // four, yet expects no message about missing rows beside its errors. In the third, -nan is a
  // text strtod accepts as a number, so the reader has to reject it separately.
  const Case cases[] = {
      {"a cut last line", "0.5 0.5\n1 2\n-2 -3\n0.25", "line 4: 1 value, expected 2 (one per node)\n"},
      {"a file of another recorder", "1 2 3\n4 5 6\n",
       "line 1: 3 values, expected 2 (one per node)\n"
       "wallresults: error: <run>: line 2: 3 values, expected 2 (one per node)\n"},
      {"a value that is no number", "0.5 0.5\n1 2\n-2 -nan\n0.25 0.25\n", "line 3: \"-nan\" is not a number\n"},
  };
  for (const Case& c : cases) {
    const std::string dir = brokenRun("broken", c.floor2);
    // The old texts are put there before the run, so that an output emptied or removed on the way
    // to the error would show.
    writeFile(dir + "/r.json", "old results");
    writeFile(dir + "/r.svg", "old picture");
    const Exec exec = wallresults({data("small/manifest.json"), dir + "/run", dir + "/r.json", dir + "/r.svg"}, dir);
    EXPECT_EQ(exec.status, 1) << c.what;
    EXPECT_EQ(exec.out, "") << c.what;
    const std::string file = dir + "/run/resultsOpenSees.out.2";
    std::string err = "wallresults: error: " + file + ": " + c.err;
    for (std::size_t at; (at = err.find("<run>")) != std::string::npos;) err.replace(at, 5, file);
    EXPECT_EQ(exec.err, err) << c.what;
    EXPECT_EQ(readFile(dir + "/r.json"), "old results") << c.what;
    EXPECT_EQ(readFile(dir + "/r.svg"), "old picture") << c.what;
    EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"r.json", "r.svg", "run", "stderr.txt", "stdout.txt"}))
        << c.what;
  }
}

// Three files are spoiled in different ways, and the exact comparison requires reading to go on
// after the first error and to report in this order. The missing file counts as a warning; the
// other two make the status 1.
TEST(WallresultsCli, EveryFaultOfTheRunNamed) {
  const std::string dir = brokenRun("every", "1 2 3\n");
  writeFile(dir + "/run/resultsOpenSees.out.4", "10 20 30\nx 20 30\n");
  ASSERT_EQ(std::system(("rm '" + dir + "/run/resultsOpenSees.out'").c_str()), 0);
  const Exec exec = wallresults({data("small/manifest.json"), dir + "/run", dir + "/r.json", dir + "/r.svg"}, dir);
  EXPECT_EQ(exec.status, 1);
  const std::string run = dir + "/run/resultsOpenSees.out";
  EXPECT_EQ(exec.err, "wallresults: warning: " + run +
                          ": missing\n"
                          "wallresults: error: " +
                          run +
                          ".2: line 1: 3 values, expected 2 (one per node)\n"
                          "wallresults: error: " +
                          run + ".4: line 2: \"x\" is not a number\n");
  EXPECT_FALSE(exists(dir + "/r.json"));
  EXPECT_FALSE(exists(dir + "/r.svg"));
}

TEST(WallresultsCli, OutputsThatCannotBeWritten) {
  // A directory where an output should go: exit 1, and neither output changes.
  for (const char* blocked : {"r.json", "r.svg"}) {
    const std::string dir = scratchDir("blocked");
    writeFile(dir + "/r.json", "old results");
    writeFile(dir + "/r.svg", "old picture");
    // A file cannot be renamed over a directory, which brings about the expected "Is a directory"
    // even for root.
    ASSERT_EQ(std::system(("rm '" + dir + "/" + blocked + "' && mkdir '" + dir + "/" + blocked + "'").c_str()), 0);
    const Exec exec =
        wallresults({data("small/manifest.json"), data("small/run"), dir + "/r.json", dir + "/r.svg"}, dir);
    EXPECT_EQ(exec.status, 1) << blocked;
    EXPECT_EQ(exec.err, "wallresults: error: " + dir + "/" + blocked + ": cannot replace: Is a directory\n") << blocked;
    // Checks the output that is not blocked. With r.svg blocked this is r.json, so a results
    // document already complete must not stay in place when the picture cannot follow.
    for (const char* f : {"r.json", "r.svg"}) {
      if (std::string(f) != blocked) {
        EXPECT_EQ(readFile(dir + "/" + f).substr(0, 4), "old ") << blocked << " " << f;
      }
    }
    EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"r.json", "r.svg", "stderr.txt", "stdout.txt"})) << blocked;
  }
  // A directory that cannot be written to (not for root, who may write anywhere).
  if (geteuid() != 0) {
    const std::string dir = scratchDir("readonly");
    // Mode 555 lets the directory be entered and listed, but no file be created in it, so the
    // picture fails while the results document has a writable place.
    ASSERT_EQ(std::system(("mkdir '" + dir + "/ro' && chmod 555 '" + dir + "/ro'").c_str()), 0);
    const Exec exec =
        wallresults({data("small/manifest.json"), data("small/run"), dir + "/r.json", dir + "/ro/r.svg"}, dir);
    EXPECT_EQ(exec.status, 1);
    EXPECT_FALSE(exists(dir + "/r.json"));
    // Gives the write permission back, so that no read-only directory is left among the scratch
    // files.
    EXPECT_EQ(std::system(("chmod 755 '" + dir + "/ro'").c_str()), 0);
  }
}

TEST(WallresultsCli, ReplacesOldOutputsWhole) {
  const std::string dir = scratchDir("replace");
  writeFile(dir + "/r.json", "old results");
  writeFile(dir + "/r.svg", "old picture");
  const Exec exec = wallresults({data("small/manifest.json"), data("small/run"), dir + "/r.json", dir + "/r.svg"}, dir);
  EXPECT_EQ(exec.status, 0) << exec.err;
  // Looks just at how the new text starts, enough to show the old one is gone;
  // GoldenDocumentOfTheSmallRun compares the whole results document.
  EXPECT_EQ(readFile(dir + "/r.json").substr(0, 15), "{\n  \"manifest\":");
  EXPECT_EQ(readFile(dir + "/r.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"r.json", "r.svg", "stderr.txt", "stdout.txt"}));
}
