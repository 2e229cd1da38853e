// Golden runs: each directory under data/golden holds a BIM document
// (bim.json), the command-line numbers (args: nL nH beta An Ap Bn), and what
// the run must give: exit status (status), standard output (stdout),
// standard error (stderr) and, when a SAM document must be written, its
// exact text (sam.json). A case without sam.json must leave no SAM document.
#include "run_wallmesh.h"

#include <gtest/gtest.h>

namespace {

const std::string kGolden = std::string(TEST_DATA_DIR) + "/golden";

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> list;
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesByteForByte) {
  const std::string dir = kGolden + "/" + GetParam();
  const std::string outDir = makeTempDir();
  const std::string sam = outDir + "/sam.json";
  std::vector<std::string> args = {"bim.json", sam};
  for (const std::string& word : words(readFile(dir + "/args"))) args.push_back(word);

  const RunResult run = runWallmesh(args, dir);

  EXPECT_EQ(std::stoi(readFile(dir + "/status")), run.status);
  EXPECT_EQ(readFile(dir + "/stdout"), run.out);
  EXPECT_EQ(readFile(dir + "/stderr"), run.err);
  if (fileExists(dir + "/sam.json")) {
    const std::string expected = readFile(dir + "/sam.json");
    const std::string written = readFile(sam);
    EXPECT_EQ(expected, written) << "expected " << dir << "/sam.json, written " << sam;
    if (expected == written) unlink(sam.c_str());
  } else {
    EXPECT_FALSE(fileExists(sam)) << "no SAM document may be written";
  }
  rmdir(outDir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(testfiles::dirEntries(kGolden)),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
