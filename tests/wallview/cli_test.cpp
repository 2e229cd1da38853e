// The program as a batch job sees it: command line, messages, exit status,
// and an SVG file that appears whole or not at all.
#include <gtest/gtest.h>

#include <sstream>

#include "Support.h"

using namespace viewtest;

// Each row runs the program in a scratch directory of its own and checks exit status, the start of
// both output streams and whether a picture appeared. In this table status 2 stands for a
// malformed command line, 1 for a document or target that could not be used, and 0 for success,
// with or without warnings.
TEST(WallviewCli, CommandLines) {
  // The out and err texts are matched as prefixes, so a row may stop where the wording of a
  // library or the rest of the usage text begins. An empty err is stricter: nothing at all may be
  // printed there.
  struct Case {
    const char* what;
    // A bare "a.svg" and names beginning with "no/" are moved into the scratch directory before
    // the run; other arguments are passed as written.
    std::vector<std::string> args;
    int status;
    std::string out;  // expected start of standard output
    std::string err;  // expected start of standard error
  };
  const std::string usage =
      "usage: wallview [--bim fileNameBIM] [--manifest fileNameManifest] fileNameSAM fileNameSVG [fileNameEVENT "
      "[fileNameEDP]]";
  const std::string sam = data("small_sam.json");
  const std::string bim = data("small_bim.json");
  // The second wall of small_bim.json stands on floors 1 and 2, and the
  // small wall has no floor 2.
  const std::string unplaced = "wallview: warning: " + bim +
                               ": StructuralInformation.geometry.walls[1]: no node at column line 1, floor 2 in the "
                               "node mapping; wall \"P2\" not named\n";
  const std::string beamColumn = std::string(EXAMPLES_DIR) + "/beamcolumn";
  // Options count only ahead of the documents. In the row "--bim after the documents" the third
  // argument "--bim" is therefore taken as the EVENT file name, and the run ends with status 1 and
  // "cannot read", not with the usage status 2.
  const Case cases[] = {
      {"no arguments", {}, 2, "", "wallview: error: wrong number of arguments\n" + usage + "\n"},
      {"one argument", {sam}, 2, "", "wallview: error: wrong number of arguments\n"},
      {"five arguments", {sam, "a.svg", "e", "d", "x"}, 2, "", "wallview: error: wrong number of arguments\n"},
      {"help", {"--help"}, 0, usage + "\n", ""},
      {"short help", {"-h"}, 0, usage + "\n", ""},
      {"version", {"--version"}, 0, std::string("wallview ") + WALL_VERSION + "\n", ""},
      {"missing SAM",
       {"missing.json", "a.svg"},
       1,
       "",
       "wallview: error: missing.json: cannot read the JSON document: unable to open missing.json"},
      {"SAM no JSON",
       {data("not_json.txt"), "a.svg"},
       1,
       "",
       "wallview: error: " + data("not_json.txt") + ": cannot read the JSON document: 1:"},
      {"SAM an array",
       {data("array.json"), "a.svg"},
       1,
       "",
       "wallview: error: " + data("array.json") + ": expected a JSON object at the top level\n"},
      {"missing EVENT", {sam, "a.svg", "nothing.json"}, 1, "", "wallview: error: nothing.json: cannot read"},
      {"SAM only", {sam, "a.svg"}, 0, "SVG picture written to a.svg\n", ""},
      {"with loading",
       {sam, "a.svg", data("small_event.json"), data("small_edp.json")},
       0,
       "SVG picture written to a.svg\n",
       ""},
      {"beam-column with loading",
       {std::string(EXAMPLES_DIR) + "/beamcolumn/sam.json", "a.svg",
        std::string(EXAMPLES_DIR) + "/beamcolumn/event.json"},
       0,
       "SVG picture written to a.svg\n",
       "wallview: warning: " + std::string(EXAMPLES_DIR) +
           "/beamcolumn/event.json: a beam-column model has no node mapping: the loading is not drawn\n"},
      {"with BIM", {"--bim", bim, sam, "a.svg"}, 0, "SVG picture written to a.svg\n", unplaced},
      {"with BIM and loading",
       {"--bim", bim, sam, "a.svg", data("small_event.json"), data("small_edp.json")},
       0,
       "SVG picture written to a.svg\n",
       unplaced},
      {"BIM of the example",
       {"--bim", std::string(EXAMPLES_DIR) + "/building/bim.json", data("example_sam.json"), "a.svg"},
       0,
       "SVG picture written to a.svg\n",
       ""},
      {"--bim alone", {"--bim"}, 2, "", "wallview: error: --bim needs a file name\n" + usage + "\n"},
      {"--bim twice", {"--bim", bim, "--bim", bim, sam, "a.svg"}, 2, "", "wallview: error: --bim given twice\n"},
      {"--bim and no documents", {"--bim", bim}, 2, "", "wallview: error: wrong number of arguments\n"},
      {"--bim and one document", {"--bim", bim, sam}, 2, "", "wallview: error: wrong number of arguments\n"},
      {"--bim and five documents",
       {"--bim", bim, sam, "a.svg", "e", "d", "x"},
       2,
       "",
       "wallview: error: wrong number of arguments\n"},
      {"--bim after the documents", {sam, "a.svg", "--bim", bim}, 1, "", "wallview: error: --bim: cannot read"},
      {"missing BIM",
       {"--bim", "missing.json", sam, "a.svg"},
       1,
       "",
       "wallview: error: missing.json: cannot read the JSON document: unable to open missing.json"},
      {"BIM no JSON",
       {"--bim", data("not_json.txt"), sam, "a.svg"},
       1,
       "",
       "wallview: error: " + data("not_json.txt") + ": cannot read the JSON document: 1:"},
      {"BIM an array",
       {"--bim", data("array.json"), sam, "a.svg"},
       1,
       "",
       "wallview: error: " + data("array.json") + ": expected a JSON object at the top level\n"},
      {"BIM without walls",
       {"--bim", data("small_event.json"), sam, "a.svg"},
       1,
       "",
       "wallview: warning: " + data("small_event.json") +
           ": Events: unknown member of a BIM document, ignored\n"
           "wallview: error: " +
           data("small_event.json") + ": StructuralInformation: expected an object, got nothing\n"},
      {"manifest without a file",
       {"--manifest"},
       2,
       "",
       "wallview: error: --manifest needs a file name\n" + usage + "\n"},
      {"manifest after the BIM without a file",
       {"--bim", bim, "--manifest"},
       2,
       "",
       "wallview: error: --manifest needs a file name\n"},
      {"manifest an array",
       {"--manifest", data("array.json"), sam, "a.svg", data("small_event.json"), data("small_edp.json")},
       1,
       "",
       "wallview: error: " + data("array.json") + ": expected a JSON object at the top level\n"},
      {"manifest of no events",
       {"--manifest", bim, sam, "a.svg", data("small_event.json"), data("small_edp.json")},
       1,
       "",
       "wallview: error: " + bim + ": events: expected an array, got nothing\n"},
      {"beam-column with BIM",
       {"--bim", bim, beamColumn + "/sam.json", "a.svg"},
       0,
       "SVG picture written to a.svg\n",
       "wallview: warning: " + bim + ": a beam-column model has no node mapping: the wall names are not drawn\n"},
      {"target in no directory",
       {sam, "no/such/dir/a.svg"},
       1,
       "",
       "wallview: error: no/such/dir/a.svg: cannot create a temporary file beside it: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const std::string dir = scratchDir("cli");
    std::vector<std::string> args;
    // rfind with position 0 is a starts-with test. The slash in "no/" matters: "nothing.json" must
    // stay as it is, because its row expects that very name in the message.
    for (const std::string& a : c.args) args.push_back(a == "a.svg" || a.rfind("no/", 0) == 0 ? dir + "/" + a : a);
    // The type is qualified because a test body is a member of a class derived from testing::Test,
    // whose own Run function would hide the plain name. The result is not const, since the scratch
    // prefix is erased from its texts below.
    viewtest::Run run = wallview(args, dir);
    // Messages name the paths as given; the scratch prefix is not part of them.
    for (std::string* text : {&run.out, &run.err})
      for (std::size_t at; (at = text->find(dir + "/")) != std::string::npos;) text->erase(at, dir.size() + 1);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << c.what;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.what;
    // The prefix comparison above holds for any text when the expected prefix is empty, so silence
    // on standard error needs its own check.
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "") << c.what;
    }
    // Success alone does not mean a picture: --help and --version end with status 0 but have one
    // argument and no target. For {"--help"} the size is 1, so the right side is false and no file
    // may exist.
    EXPECT_EQ(exists(dir + "/a.svg"), c.status == 0 && c.args.size() >= 2) << c.what;
  }
}

// The usage line serves as the list of arguments, so an argument added there without a line of its
// own, or described out of order, fails here without a second list to maintain.
TEST(WallviewCli, HelpNamesEveryArgument) {
  const std::string dir = scratchDir("help");
  const viewtest::Run help = wallview({"--help"}, dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // The text itself is the golden case data/golden/help.
  EXPECT_EQ(wallview({"-h"}, dir).out, help.out);
  // The usage line, then a line for each argument it names, in its order
  // (an option with the file it takes), and every line ends in a line end.
  std::istringstream lines(help.out);
  std::string usage;
  std::getline(lines, usage);
  std::istringstream words(usage);
  std::string word;
  words >> word >> word;  // "usage:" and the program
  // Strips the brackets that mark optional parts, wherever they stand in the word: "[--bim"
  // becomes "--bim" and "[fileNameEDP]]" becomes "fileNameEDP".
  const auto bare = [](std::string w) {
    w.erase(std::remove_if(w.begin(), w.end(), [](char c) { return c == '[' || c == ']'; }), w.end());
    return w;
  };
  for (std::size_t n = 0; words >> word; ++n) {
    word = bare(word);
    // An option takes the next word of the usage line with it, so "[--bim fileNameBIM]" is
    // compared as the single entry "--bim fileNameBIM" and uses up one line of the help.
    if (word.rfind("--", 0) == 0) {
      std::string file;
      words >> file;
      word += " " + bare(file);
    }
    std::string line, first, second;
    ASSERT_TRUE(std::getline(lines, line)) << "no line for " << word;
    std::istringstream(line) >> first >> second;
    EXPECT_EQ(word.find(' ') == std::string::npos ? first : first + " " + second, word) << "line " << n + 2;
  }
  std::string extra;
  EXPECT_FALSE(std::getline(lines, extra)) << extra;
  // getline returns the last line whether or not a line end follows it, so the final line end has
  // to be checked on the raw text.
  EXPECT_EQ(help.out.back(), '\n');
}

TEST(WallviewCli, PictureWithAndWithoutTheBim) {
  // The small wall drawn from the command line, run where the SAM document
  // has the title of the golden pictures: without --bim exactly the picture
  // it always was, with it the same picture and the wall names.
  const std::string dir = scratchDir("bim");
  // The same title that the golden tests in picture_test.cpp pass to drawPicture. The name must be
  // given without a directory for the pictures to agree, and its spaces, quotes and markup
  // characters also have to survive the shell.
  const std::string sam = "small <wall> & \"sam\".json";
  writeFile(dir + "/" + sam, readFile(data("small_sam.json")));
  const std::vector<std::string> loading{data("small_event.json"), data("small_edp.json")};
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* golden;
    std::string err;
  };
  const Case cases[] = {
      {"without --bim", {}, "golden/small.svg", ""},
      {"with --bim",
       {"--bim", data("small_bim.json")},
       "golden/small_names.svg",
       "wallview: warning: " + data("small_bim.json") +
           ": StructuralInformation.geometry.walls[1]: no node at column line 1, floor 2 in the node mapping; wall "
           "\"P2\" not named\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {sam, "a.svg"});
    args.insert(args.end(), loading.begin(), loading.end());
    // Unlike wallview(), this call passes a working directory, so the relative names of the SAM
    // document and the picture resolve in dir. The data paths must be absolute for the same
    // reason.
    const viewtest::Run run = shell(commandLine(args), dir, dir);
    EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out, "SVG picture written to a.svg\n") << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    // Compared byte for byte with the file as it is on disk, not through golden(), so this test
    // never rewrites the golden pictures it shares with picture_test.cpp.
    EXPECT_EQ(readFile(dir + "/a.svg"), readFile(data(c.golden))) << c.what;
  }
}

TEST(WallviewCli, BadInputKeepsTheOldPicture) {
  const std::string dir = scratchDir("keep");
  writeFile(dir + "/old.svg", "old picture");
  const viewtest::Run run = wallview({data("array.json"), dir + "/old.svg"}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(readFile(dir + "/old.svg"), "old picture");
  // The full listing also catches a temporary file left behind; stderr.txt and stdout.txt are the
  // captured output of the run itself.
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"old.svg", "stderr.txt", "stdout.txt"}));
}

TEST(WallviewCli, ReplacesThePictureWhole) {
  const std::string dir = scratchDir("replace");
  writeFile(dir + "/a.svg", "old picture");
  const viewtest::Run run = wallview({data("small_sam.json"), dir + "/a.svg"}, dir);
  EXPECT_EQ(run.status, 0);
  // The first five characters are enough to tell the new document from "old picture".
  EXPECT_EQ(readFile(dir + "/a.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"a.svg", "stderr.txt", "stdout.txt"}));
}

TEST(WallviewCli, TargetThatIsADirectory) {
  const std::string dir = scratchDir("isdir");
  const viewtest::Run run = wallview({data("small_sam.json"), dir}, dir);
  EXPECT_EQ(run.status, 1);
  // The message is searched for anywhere in the output, and the system's reason after "cannot
  // replace: " is left open.
  EXPECT_NE(run.err.find("wallview: error: " + dir + ": cannot replace: "), std::string::npos) << run.err;
  EXPECT_EQ(dirEntries(dir), (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

TEST(WallviewCli, NoCrashOnCutDocuments) {
  // Every prefix length class of the example SAM document, and every JSON
  // fixture of the project read as SAM, EVENT, EDP and BIM: exit 0 or 1,
  // never a signal.
  const std::string dir = scratchDir("cut");
  const std::string whole = readFile(data("example_sam.json"));
  // The last length drops two characters, because losing only a final line end would leave a
  // complete document that is read with success. The subtraction is unsigned, so the fixture must
  // be at least two characters long.
  for (std::size_t length :
       {std::size_t{0}, std::size_t{1}, std::size_t{37}, whole.size() / 3, whole.size() / 2, whole.size() - 2}) {
    writeFile(dir + "/cut.json", whole.substr(0, length));
    const viewtest::Run run = wallview({dir + "/cut.json", dir + "/cut.svg"}, dir);
    EXPECT_EQ(run.status, 1) << length;
  }
  const std::string list = dir + "/fixtures.txt";
  // A pipeline reports the status of its last command, here sort, so a find that fails is not
  // noticed by this check but by the count at the end.
  ASSERT_EQ(std::system(("find '" + std::string(PROJECT_DIR) + "/tests' '" + std::string(EXAMPLES_DIR) +
                         "' -name '*.json' | sort > '" + list + "'")
                            .c_str()),
            0);
  std::istringstream fixtures(readFile(list));
  std::size_t tried = 0;
  for (std::string path; std::getline(fixtures, path); ++tried) {
    // Three runs for each fixture: as SAM, as EVENT and EDP together, and as BIM. The last two use
    // a good SAM document so that reading gets as far as the fixture.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{path, dir + "/f.svg"},
          std::vector<std::string>{data("small_sam.json"), dir + "/f.svg", path, path},
          std::vector<std::string>{"--bim", path, data("small_sam.json"), dir + "/f.svg"}}) {
      const viewtest::Run run = wallview(args, dir);
      // Both results are allowed, since a fixture may or may not suit the role it is given here;
      // the cut documents above must all be refused.
      EXPECT_TRUE(run.status == 0 || run.status == 1) << path << " status " << run.status << "\n" << run.err;
    }
  }
  // With an empty list the loop would pass without running the program once. The count is of
  // fixtures, not runs.
  EXPECT_GT(tried, 10u);
}
