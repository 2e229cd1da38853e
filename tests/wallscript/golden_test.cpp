// Golden runs of the program. Each directory under data/golden is one case:
//   args      the command-line words; input documents are named relative to
//             the case directory (the run's working directory), and @OUT@
//             stands for the output directory, a fresh scratch directory
//   status, stdout, stderr
//             what the run must give, byte for byte (@OUT@ as in args)
//   before/   optional: files put into the output directory before the run
//             (the scripts of an earlier run)
//   expected/ optional: the whole tree the output directory must hold
//             afterwards, file for file; without it the run must leave the
//             output directory as before/ made it
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using testsupport::filesUnder;
using testsupport::quoted;
using testsupport::readFile;

const std::string kGolden = std::string(TEST_DATA_DIR) + "/golden";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesByteForByte) {
  const std::string dir = kGolden + "/" + GetParam();
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  const std::string scratch = std::string(cwd) + "/" + testsupport::scratchDir("golden_" + GetParam());
  const std::string out = scratch + "/out";
  ASSERT_EQ(std::system(("mkdir -p " + quoted(out)).c_str()), 0);
  const std::string before = dir + "/before";
  if (isDirectory(before)) {
    ASSERT_EQ(std::system(("cp -R " + quoted(before) + "/. " + quoted(out)).c_str()), 0);
  }

  std::istringstream words(readFile(dir + "/args"));
  std::string line = "cd " + quoted(dir) + " && " + WALLSCRIPT_EXE;
  for (std::string word; words >> word;) line += " " + quoted(replaceAll(word, "@OUT@", out));
  const testsupport::Run run = testsupport::shell(line, scratch);

  EXPECT_EQ(std::stoi(readFile(dir + "/status")), run.status);
  EXPECT_EQ(replaceAll(readFile(dir + "/stdout"), "@OUT@", out), run.out);
  EXPECT_EQ(replaceAll(readFile(dir + "/stderr"), "@OUT@", out), run.err);
  const std::string expected = isDirectory(dir + "/expected") ? dir + "/expected" : before;
  const std::vector<std::string> files = isDirectory(expected) ? filesUnder(expected) : std::vector<std::string>{};
  EXPECT_EQ(files, filesUnder(out)) << "the files under " << out;
  for (const std::string& file : files)
    EXPECT_EQ(readFile(expected + "/" + file), readFile(out + "/" + file))
        << "expected " << expected << "/" << file << ", written " << out << "/" << file;
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(testsupport::dirEntries(kGolden)),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
