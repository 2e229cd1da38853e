// The command line, exit statuses and the writing of the SAM document.
#include "run_wallmesh.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

namespace {

const std::string kExample = std::string(TEST_DATA_DIR) + "/example/bim.json";
const std::string kUsage = "ERROR: correct usage: wallmesh fileNameBIM fileNameSAM nL nH beta An Ap Bn \n";

struct UsageCase {
  std::vector<std::string> args;
  int status;
  std::string out;
};

std::ostream& operator<<(std::ostream& out, const UsageCase& c) {
  out << c.args.size() << " arguments:";
  for (const std::string& arg : c.args) out << " " << arg;
  return out;
}

class CommandLine : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLine, UsageHelpVersion) {
  const RunResult run = runWallmesh(GetParam().args);
  EXPECT_EQ(GetParam().status, run.status);
  EXPECT_EQ(GetParam().out, run.out);
  EXPECT_EQ("", run.err);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLine,
                         ::testing::Values(UsageCase{{}, 2, kUsage},
                                           UsageCase{{"a", "b", "1", "1", "0", "0", "0"}, 2, kUsage},
                                           UsageCase{{"a", "b", "1", "1", "0", "0", "0", "0", "extra"}, 2, kUsage},
                                           UsageCase{{"--version"}, 0, "wallmesh " WALL_TEST_VERSION "\n"},
                                           UsageCase{{"--versions"}, 2, kUsage}));

TEST(CommandLine, HelpNamesEveryArgumentOnItsOwnLine) {
  const char* const arguments[] = {"fileNameBIM", "fileNameSAM", "nL", "nH", "beta", "An", "Ap", "Bn", "--strict"};
  for (const char* option : {"-h", "--help"}) {
    SCOPED_TRACE(option);
    const RunResult run = runWallmesh({option});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    ASSERT_EQ(0u, run.out.rfind(kUsage, 0)) << run.out;
    // After the usage line, one line per argument and option, in order, and nothing else.
    std::istringstream lines(run.out.substr(kUsage.size()));
    std::size_t next = 0;
    for (std::string line; std::getline(lines, line); ++next) {
      ASSERT_LT(next, 9u) << line;
      EXPECT_EQ(0u, line.rfind(std::string("  ") + arguments[next] + " ", 0)) << line;
    }
    EXPECT_EQ(9u, next);
  }
}

struct ArgumentCase {
  std::vector<std::string> counts;      // nL nH
  std::vector<std::string> parameters;  // beta An Ap Bn
  std::string err;                      // "" for a run that is accepted
};

std::ostream& operator<<(std::ostream& out, const ArgumentCase& c) {
  for (const std::string& arg : c.counts) out << "'" << arg << "' ";
  for (const std::string& arg : c.parameters) out << "'" << arg << "' ";
  return out;
}

class Arguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Arguments, NumbersAreWholeDecimalArguments) {
  const ArgumentCase& c = GetParam();
  const std::string dir = makeTempDir();
  std::vector<std::string> args = {kExample, dir + "/sam.json"};
  args.insert(args.end(), c.counts.begin(), c.counts.end());
  args.insert(args.end(), c.parameters.begin(), c.parameters.end());
  const RunResult run = runWallmesh(args);
  EXPECT_EQ(c.err, run.err);
  if (c.err.empty()) {
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(fileExists(dir + "/sam.json"));
    unlink((dir + "/sam.json").c_str());
  } else {
    EXPECT_EQ(2, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_FALSE(fileExists(dir + "/sam.json"));
  }
  rmdir(dir.c_str());
}

const std::vector<std::string> kZeros = {"0", "0", "0", "0"};

std::string notInteger(const std::string& name, const std::string& text) {
  return "wallmesh: error: " + name + ": not a decimal integer: \"" + text + "\"\n";
}

std::string notNumber(const std::string& name, const std::string& text) {
  return "wallmesh: error: " + name + ": not a decimal number: \"" + text + "\"\n";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, Arguments,
    ::testing::Values(ArgumentCase{{"1e3", "1"}, kZeros, notInteger("nL", "1e3")},
                      ArgumentCase{{"four", "1"}, kZeros, notInteger("nL", "four")},
                      ArgumentCase{{"nan", "1"}, kZeros, notInteger("nL", "nan")},
                      ArgumentCase{{"0x10", "1"}, kZeros, notInteger("nL", "0x10")},
                      ArgumentCase{{"", "1"}, kZeros, notInteger("nL", "")},
                      ArgumentCase{{"+-1", "1"}, kZeros, notInteger("nL", "+-1")},
                      ArgumentCase{{"2.0", "1"}, kZeros, notInteger("nL", "2.0")},
                      ArgumentCase{{" 2", "1"}, kZeros, notInteger("nL", " 2")},
                      ArgumentCase{{"2 ", "1"}, kZeros, notInteger("nL", "2 ")},
                      ArgumentCase{{"-", "1"}, kZeros, notInteger("nL", "-")},
                      ArgumentCase{{"1", "2x"}, kZeros, notInteger("nH", "2x")},
                      // Every bad argument is named, in order.
                      ArgumentCase{{"a", "b"},
                                   {"c", "0", "0", "0"},
                                   notInteger("nL", "a") + notInteger("nH", "b") + notNumber("beta", "c")},
                      // Signs, zeros and negatives are decimal integers (0 or less: computed).
                      ArgumentCase{{"+2", "-1"}, kZeros, ""}, ArgumentCase{{"-0", "007"}, kZeros, ""}));

INSTANTIATE_TEST_SUITE_P(Parameters, Arguments,
                         ::testing::Values(ArgumentCase{{"1", "1"}, {"0.6x", "0", "0", "0"}, notNumber("beta", "0.6x")},
                                           ArgumentCase{{"1", "1"}, {"0", "", "0", "0"}, notNumber("An", "")},
                                           ArgumentCase{{"1", "1"}, {"0", "0", "0x10", "0"}, notNumber("Ap", "0x10")},
                                           ArgumentCase{{"1", "1"}, {"0", "0", "0", "1,5"}, notNumber("Bn", "1,5")},
                                           ArgumentCase{{"1", "1"},
                                                        {".", "e3", "1e", "1e+"},
                                                        notNumber("beta", ".") + notNumber("An", "e3") +
                                                            notNumber("Ap", "1e") + notNumber("Bn", "1e+")},
                                           ArgumentCase{{"1", "1"},
                                                        {" 1", "1 ", "+-1", "- 1"},
                                                        notNumber("beta", " 1") + notNumber("An", "1 ") +
                                                            notNumber("Ap", "+-1") + notNumber("Bn", "- 1")},
                                           ArgumentCase{{"1", "1"}, {"0.6", "-2.", ".5", "+7.5E-01"}, ""},
                                           ArgumentCase{{"1", "1"}, {"1e3", "-0", "12", "3e+2"}, ""}));

TEST(CommandLine, ParametersThatAreNotFinite) {
  const std::string dir = makeTempDir();
  const RunResult run = runWallmesh({kExample, dir + "/sam.json", "1", "1", "1e999", "0", "nan", "0"});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(
      "wallmesh: error: beta: not a finite number: \"1e999\"\nwallmesh: error: Ap: not a finite number: \"nan\"\n",
      run.err);
  EXPECT_FALSE(fileExists(dir + "/sam.json"));
  rmdir(dir.c_str());
}

TEST(BimDocument, UnreadableLeavesNoSam) {
  const std::string dir = makeTempDir();
  const RunResult run = runWallmesh({dir + "/missing.json", dir + "/sam.json", "1", "1", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(
      "wallmesh: error: " + dir + "/missing.json: unable to open " + dir + "/missing.json: No such file or directory\n",
      run.err);
  EXPECT_FALSE(fileExists(dir + "/sam.json"));
  rmdir(dir.c_str());
}

TEST(SamDocument, FailedRunLeavesTheOldDocument) {
  // An existing SAM document stays as it was when the run fails, and no
  // temporary file is left beside it.
  const std::string dir = makeTempDir();
  const std::string sam = dir + "/sam.json";
  { std::ofstream(sam) << "old"; }
  const RunResult run = runWallmesh({dir + "/missing.json", sam, "1", "1", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("old", readFile(sam));
  unlink(sam.c_str());
  EXPECT_EQ(0, rmdir(dir.c_str())) << "only the SAM document may be in " << dir;
}

TEST(SamDocument, WrittenWholeOverAnOldOne) {
  const std::string dir = makeTempDir();
  const std::string sam = dir + "/sam.json";
  { std::ofstream(sam) << std::string(100000, 'x'); }
  const RunResult run = runWallmesh({kExample, sam, "2", "2", "0", "0", "0", "0"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("SAM file created successfully. \n", run.out);
  EXPECT_EQ(readFile(std::string(TEST_DATA_DIR) + "/golden/example_2x2/expected/sam.json"), readFile(sam));
  struct stat info;
  ASSERT_EQ(0, stat(sam.c_str(), &info));
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(0666 & ~mask, info.st_mode & 0777);
  unlink(sam.c_str());
  EXPECT_EQ(0, rmdir(dir.c_str()));
}

struct WriteFailure {
  std::string target;  // below the test's directory
  std::string reason;
};

std::ostream& operator<<(std::ostream& out, const WriteFailure& c) { return out << c.target; }

class SamNotWritten : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(SamNotWritten, ReportedWithoutSuccessLine) {
  const std::string dir = makeTempDir();
  mkdir((dir + "/adir").c_str(), 0755);
  const std::string target = dir + "/" + GetParam().target;
  const RunResult run = runWallmesh({kExample, target, "2", "2", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ("wallmesh: error: " + target + ": " + GetParam().reason + "\n", run.err);
  rmdir((dir + "/adir").c_str());
  EXPECT_EQ(0, rmdir(dir.c_str())) << "a temporary file was left in " << dir;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SamNotWritten,
    ::testing::Values(WriteFailure{"nodir/sam.json",
                                   "cannot create a temporary file beside it: No such file or directory"},
                      WriteFailure{"adir", "cannot replace: Is a directory"}));

}  // namespace
