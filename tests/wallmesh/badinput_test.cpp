// Bad input through the real program: every case runs wallmesh on a BIM
// document made from data/badinput/bim.json (one wall, 2 x 2 mesh) by one
// change, or on a file that is no document at all. Whatever the input, the
// run ends by itself with the exit status of its kind, names the file and
// the entry in every error line, and never leaves a half-written or
// replaced SAM document behind when it fails.
#include "bim_fixture.h"
#include "dir_entries.h"
#include "run_wallmesh.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>

namespace {

const std::string kBase = std::string(TEST_DATA_DIR) + "/badinput/bim.json";
const std::string kOldSam = "old SAM document\n";

/// One run in a fresh directory: the BIM document is "bim.json" there, the
/// SAM document "sam.json", which holds kOldSam before the run.
struct Outcome {
  RunResult run;
  bool samReplaced = false;
  std::string sam;
  std::vector<std::string> leftovers;  // files the run left besides its own two
};

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

Outcome runOn(const std::function<void(const std::string& bimPath)>& makeBim,
              std::vector<std::string> counts = {"2", "2"}) {
  const std::string dir = makeTempDir();
  makeBim(dir + "/bim.json");
  writeText(dir + "/sam.json", kOldSam);
  std::vector<std::string> args = {"bim.json", "sam.json"};
  args.insert(args.end(), counts.begin(), counts.end());
  for (const char* parameter : {"0", "0", "0", "0"}) args.push_back(parameter);
  Outcome outcome;
  outcome.run = runWallmesh(args, dir);
  outcome.sam = readFile(dir + "/sam.json");
  outcome.samReplaced = outcome.sam != kOldSam;
  for (const std::string& name : dirEntries(dir))
    if (name != "bim.json" && name != "sam.json") outcome.leftovers.push_back(name);
  removeTree(dir);
  return outcome;
}

// ---- documents made from the base by one change ---------------------------

using Json = std::unique_ptr<json_t, void (*)(json_t*)>;

/// The base document with the values at the given paths replaced by JSON
/// texts ("" removes the member).
std::function<void(const std::string&)> changed(std::vector<std::pair<std::string, std::string>> changes) {
  return [changes](const std::string& target) {
    BimFixture bim(kBase);
    for (const auto& c : changes) bim.set(c.first, c.second);
    bim.write(target);
  };
}

std::function<void(const std::string&)> text(const std::string& bytes) {
  return [bytes](const std::string& target) { writeText(target, bytes); };
}

/// Every line of standard error that is an error names the BIM file first.
void expectErrorLinesNameTheFile(const std::string& err) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("error") != std::string::npos) {
      EXPECT_EQ(0u, line.rfind("wallmesh: error: bim.json", 0)) << line;
    }
  }
}

/// A failed run: status 1, the message, the old SAM document untouched.
void expectRejected(const Outcome& outcome, const std::string& message) {
  EXPECT_EQ(1, outcome.run.status);
  EXPECT_NE(std::string::npos, outcome.run.err.find(message)) << outcome.run.err;
  EXPECT_FALSE(outcome.samReplaced);
  EXPECT_TRUE(outcome.leftovers.empty()) << outcome.leftovers.front();
  EXPECT_EQ("", outcome.run.out);
  expectErrorLinesNameTheFile(outcome.run.err);
}

/// A run that wrote a SAM document: status 0 and a document jansson reads.
void expectWritten(const Outcome& outcome) {
  EXPECT_EQ(0, outcome.run.status) << outcome.run.err;
  EXPECT_TRUE(outcome.samReplaced);
  json_error_t error;
  Json sam(json_loads(outcome.sam.c_str(), 0, &error), json_decref);
  EXPECT_NE(nullptr, sam) << error.text;
  EXPECT_TRUE(outcome.leftovers.empty()) << outcome.leftovers.front();
  expectErrorLinesNameTheFile(outcome.run.err);
}

/// A JSON path as a test name: letters and digits, "_" for the rest.
std::string testName(const std::string& path) {
  std::string name;
  for (char c : path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// ---- required members, missing and of the wrong kind ----------------------

struct Required {
  std::string path;
  const char* missing;  // the reason when it is missing
  const char* wrong;    // the reason, up to the kind, when it is of another kind
};

std::ostream& operator<<(std::ostream& out, const Required& r) { return out << r.path; }

const char* const kText = "required string is missing";
const char* const kTextKind = "expected a string, got ";
const char* const kPair = "required array of two strings is missing";
const char* const kPairKind = "expected an array of two strings, got ";

const Required kRequired[] = {
    {"StructuralInformation", "required object is missing", "expected an object, got "},
    {"StructuralInformation.type", kText, kTextKind},
    {"StructuralInformation.layout.floors[0].name", kText, kTextKind},
    {"StructuralInformation.layout.floors[1].name", kText, kTextKind},
    {"StructuralInformation.layout.clines[0].name", kText, kTextKind},
    {"StructuralInformation.layout.clines[1].name", kText, kTextKind},
    {"StructuralInformation.properties.materials[0].name", kText, kTextKind},
    {"StructuralInformation.properties.materials[0].type", kText, kTextKind},
    {"StructuralInformation.properties.materials[1].name", kText, kTextKind},
    {"StructuralInformation.properties.materials[1].type", kText, kTextKind},
    {"StructuralInformation.properties.wallsections[0].name", kText, kTextKind},
    {"StructuralInformation.properties.wallsections[0].type", kText, kTextKind},
    {"StructuralInformation.properties.wallsections[0].longitudinalRebar.material", kText, kTextKind},
    {"StructuralInformation.properties.wallsections[0].transverseRebar.material", kText, kTextKind},
    {"StructuralInformation.properties.wallsections[0].longitudinalBoundaryElementRebar.material", kText, kTextKind},
    {"StructuralInformation.properties.wallsections[0].transverseBoundaryElementRebar.material", kText, kTextKind},
    {"StructuralInformation.geometry.walls[0].name", kText, kTextKind},
    {"StructuralInformation.geometry.walls[0].cline", kPair, kPairKind},
    {"StructuralInformation.geometry.walls[0].floor", kPair, kPairKind},
    // Without its first entry the pair has one: the second is the one missing.
    {"StructuralInformation.geometry.walls[0].cline[0]", nullptr, kTextKind},
    {"StructuralInformation.geometry.walls[0].cline[1]", kText, kTextKind},
    {"StructuralInformation.geometry.walls[0].floor[0]", nullptr, kTextKind},
    {"StructuralInformation.geometry.walls[0].floor[1]", kText, kTextKind},
    {"StructuralInformation.geometry.walls[0].segment[0].section", kText, kTextKind},
};

class RequiredMember : public ::testing::TestWithParam<Required> {};

TEST_P(RequiredMember, MissingIsNamedAndNothingIsWritten) {
  const Required& r = GetParam();
  std::string path = r.path;
  if (r.missing == nullptr) path.replace(path.size() - 3, 3, "[1]");
  expectRejected(runOn(changed({{r.path, ""}})),
                 "wallmesh: error: bim.json: " + path + ": " + (r.missing ? r.missing : kText) + "\n");
}

TEST_P(RequiredMember, EveryOtherKindIsNamedAndNothingIsWritten) {
  const Required& r = GetParam();
  const bool wantsText = std::string(r.wrong) == kTextKind;
  const std::pair<const char*, const char*> kinds[] = {{"7", "integer"},
                                                       {"7.5", "real"},
                                                       {"true", "true"},
                                                       {"false", "false"},
                                                       {"null", "null"},
                                                       {"[\"1\", \"2\"]", "array"},
                                                       {"{\"name\": \"1\"}", "object"},
                                                       {"\"1\"", "string"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    if ((wantsText && std::string(kind.second) == "string") ||
        (r.wrong == kPairKind && std::string(kind.second) == "array") ||
        (r.path == "StructuralInformation" && std::string(kind.second) == "object"))
      continue;
    expectRejected(runOn(changed({{r.path, kind.first}})),
                   "wallmesh: error: bim.json: " + r.path + ": " + r.wrong + kind.second + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RequiredMember, ::testing::ValuesIn(kRequired),
                         [](const ::testing::TestParamInfo<Required>& p) { return testName(p.param.path); });

// ---- every member of the base document, of every other kind ---------------

/// The paths of every member and entry of the base document, in order.
std::vector<std::string> everyPath() {
  std::vector<std::string> paths;
  std::function<void(const json_t*, const std::string&)> walk = [&](const json_t* value, const std::string& path) {
    if (!path.empty()) paths.push_back(path);
    if (json_is_object(value)) {
      const char* key;
      json_t* member;
      json_object_foreach(const_cast<json_t*>(value), key, member) walk(member, path.empty() ? key : path + "." + key);
    } else if (json_is_array(value)) {
      for (std::size_t i = 0; i < json_array_size(value); ++i)
        walk(json_array_get(value, i), path + "[" + std::to_string(i) + "]");
    }
  };
  const BimFixture base(kBase);
  walk(base.json(), "");
  return paths;
}

class AnyMember : public ::testing::TestWithParam<std::string> {};

TEST_P(AnyMember, OfAnotherKindEndsCleanly) {
  // Numbers past 32 bits, huge and negative-zero reals, texts that are no
  // names, and every kind of container: the run either writes a document
  // jansson reads (the reading conventions give 0 or 0.0 for what is of
  // another kind) or fails with status 1 and the entry named.
  const char* const values[] = {"\"x1\"", "\"\"", "0",    "-1", "4294967298", "9223372036854775807", "1e308",
                                "-0.0",   "true", "null", "[]", "{}",         "[[[[[[[[1]]]]]]]]"};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    const Outcome outcome = runOn(changed({{GetParam(), value}}));
    const bool sectionType = GetParam() == "StructuralInformation.properties.wallsections[0].type";
    if (sectionType && value[0] == '"') {
      EXPECT_EQ(255, outcome.run.status);
      EXPECT_FALSE(outcome.samReplaced);
    } else if (outcome.run.status == 0) {
      expectWritten(outcome);
    } else {
      ASSERT_EQ(1, outcome.run.status) << outcome.run.err;
      expectRejected(outcome, "wallmesh: error: bim.json: ");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BaseDocument, AnyMember, ::testing::ValuesIn(everyPath()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return testName(p.param); });

TEST(AnyMember, SectionOfAnotherTypeEndsWithStatus255) {
  const Outcome outcome =
      runOn(changed({{"StructuralInformation.properties.wallsections[0].type", "\"steel plate wall\""}}));
  EXPECT_EQ(255, outcome.run.status);
  EXPECT_EQ("unknown wall section type: steel plate wall\n", outcome.run.err);
  EXPECT_FALSE(outcome.samReplaced);
}

// ---- files that are no BIM document ---------------------------------------

struct FileCase {
  std::string name;
  std::function<void(const std::string&)> make;
  std::string message;  // what standard error holds
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::vector<FileCase> fileCases() {
  return {
      {"Empty", text(""), "wallmesh: error: bim.json:1:0: '[' or '{' expected near end of file\n"},
      {"OnlyBlanks", text(" \n\t\n"), "wallmesh: error: bim.json:3:0: '[' or '{' expected near end of file\n"},
      {"Directory", [](const std::string& path) { mkdir(path.c_str(), 0755); },
       "wallmesh: error: bim.json: cannot read it: Is a directory\n"},
      {"TopLevelArray", text("[{\"StructuralInformation\": {}}]"),
       "wallmesh: error: bim.json: StructuralInformation: required object is missing\n"},
      {"TopLevelString", text("\"StructuralInformation\""), "wallmesh: error: bim.json:1:"},
      {"TopLevelNumber", text("12"), "wallmesh: error: bim.json:1:"},
      {"Truncated", [](const std::string& path) { writeText(path, readFile(kBase).substr(0, 300)); },
       "wallmesh: error: bim.json:"},
      {"IntegerPast64Bits", text("{\"GeneralInformation\": {\"stories\": 18446744073709551616}}"),
       "wallmesh: error: bim.json:1:55: too big integer near '18446744073709551616'\n"},
      {"NegativeIntegerPast64Bits", text("{\"GeneralInformation\": {\"stories\": -9223372036854775809}}"),
       "wallmesh: error: bim.json:1:55: too big negative integer near '-9223372036854775809'\n"},
      {"RealPastDouble", text("{\"GeneralInformation\": {\"volume\": 1e999}}"),
       "wallmesh: error: bim.json:1:39: real number overflow near '1e999'\n"},
      {"NestedPastTheParserDepth", text("{\"GeneralInformation\": " + nested(100000) + "}"),
       "wallmesh: error: bim.json:1:"},
      {"InvalidUtf8", text("{\"StructuralInformation\": {\"type\": \"\xff\xfe\"}}"), "wallmesh: error: bim.json:1:"},
      {"NulInAString", text("{\"StructuralInformation\": {\"type\": \"A\\u0000B\"}}"), "wallmesh: error: bim.json:1:"},
      {"DuplicateMembersTakeTheLast", text("{\"StructuralInformation\": 1, \"StructuralInformation\": []}"),
       "wallmesh: error: bim.json: StructuralInformation: expected an object, got array\n"},
  };
}

class NoDocument : public ::testing::TestWithParam<FileCase> {};

TEST_P(NoDocument, IsNamedAndNothingIsWritten) {
  const Outcome outcome = runOn(GetParam().make);
  expectRejected(outcome, GetParam().message);
  EXPECT_EQ(1u, std::count(outcome.run.err.begin(), outcome.run.err.end(), '\n')) << outcome.run.err;
}

INSTANTIATE_TEST_SUITE_P(Table, NoDocument, ::testing::ValuesIn(fileCases()),
                         [](const ::testing::TestParamInfo<FileCase>& p) { return p.param.name; });

TEST(NoDocument, SamPathThatIsADirectory) {
  const std::string dir = makeTempDir();
  const std::string sam = dir + "/sam.json";
  mkdir(sam.c_str(), 0755);
  const RunResult run = runWallmesh({kBase, sam, "2", "2", "0", "0", "0", "0"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("wallmesh: error: " + sam + ": cannot replace: Is a directory\n", run.err);
  EXPECT_EQ(std::vector<std::string>{"sam.json"}, dirEntries(dir));
  removeTree(dir);
}

// ---- values that are read, but lie far outside what a building has --------

TEST(Values, IntegersPast32BitsAreNarrowedToTheirLowBits) {
  // 4294967298 and -4294967294 have the low 32 bits of 2: the same SAM
  // document as bar counts of 2.
  const Outcome plain = runOn(changed({}));
  expectWritten(plain);
  for (const char* count : {"4294967298", "-4294967294", "9223372032559808514"}) {
    SCOPED_TRACE(count);
    const std::string web = "StructuralInformation.properties.wallsections[0].longitudinalRebar.numBarsThickness";
    const std::string be =
        "StructuralInformation.properties.wallsections[0].longitudinalBoundaryElementRebar.numBarsThickness";
    const Outcome narrowed = runOn(changed({{web, count}, {be, count}}));
    expectWritten(narrowed);
    EXPECT_EQ(plain.sam, narrowed.sam);
  }
}

TEST(Values, HugeArraysAreRead) {
  // 200,000 floors and a column-line location of 1,000,000 numbers.
  const Outcome outcome = runOn([](const std::string& target) {
    BimFixture bim(kBase);
    for (int i = 2; i < 200000; ++i)
      bim.append("StructuralInformation.layout.floors",
                 "{\"name\": \"" + std::to_string(i) + "\", \"elevation\": " + std::to_string(2 * i) + ".0}");
    json_t* location = bim.at("StructuralInformation.layout.clines[1].location");
    for (int i = 0; i < 1000000; ++i) json_array_append_new(location, json_real(i));
    json_dump_file(bim.json(), target.c_str(), JSON_PRESERVE_ORDER);
  });
  expectWritten(outcome);
  EXPECT_NE(std::string::npos, outcome.sam.find("\"FourNodeQuad\""));
}

TEST(Values, NestingWithinTheParserDepthIsRead) {
  const Outcome plain = runOn(changed({}));
  const Outcome deep = runOn(changed({{"GeneralInformation.yBuilt", nested(1000)}}));
  expectWritten(deep);
  EXPECT_EQ(plain.sam, deep.sam);
}

struct NameCase {
  std::string name;     // column-line and floor name given to the wall's first corner
  std::string message;  // what standard error holds ("" for none)
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << '"' << c.name << '"'; }

class CornerName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CornerName, MeshesOrLeavesTheWallOutWithItsName) {
  const std::string& name = GetParam().name;
  const std::string quotedName = "\"" + name + "\"";
  const Outcome outcome = runOn(changed({{"StructuralInformation.layout.clines[0].name", quotedName},
                                         {"StructuralInformation.geometry.walls[0].cline[0]", quotedName}}));
  expectWritten(outcome);
  EXPECT_EQ(GetParam().message, outcome.run.err);
  EXPECT_EQ(GetParam().message.empty(), outcome.sam.find("\"FourNodeQuad\"") != std::string::npos);
}

const std::string kNotMeshed =
    "wallmesh: error: bim.json: StructuralInformation.geometry.walls[0]: wall \"W1\" is not meshed: ";
// With its one wall left out, the document's volume is not that of the mesh.
const std::string kNoVolumeMeshed =
    "wallmesh: warning: bim.json: GeneralInformation.volume: 76800 is more than 1 % from 0, the volume of the meshed "
    "walls (length x height x section thickness)\n";

INSTANTIATE_TEST_SUITE_P(
    Table, CornerName,
    ::testing::Values(
        NameCase{"", kNotMeshed + "column-line name \"\" does not begin with a decimal integer that fits 32 bits\n" +
                         kNoVolumeMeshed},
        NameCase{"x1", kNotMeshed +
                           "column-line name \"x1\" does not begin with a decimal integer that fits 32 bits\n" +
                           kNoVolumeMeshed},
        NameCase{"99999999999",
                 kNotMeshed +
                     "column-line name \"99999999999\" does not begin with a decimal integer that fits 32 bits\n" +
                     kNoVolumeMeshed},
        NameCase{"-2147483649",
                 kNotMeshed +
                     "column-line name \"-2147483649\" does not begin with a decimal integer that fits 32 bits\n" +
                     kNoVolumeMeshed},
        NameCase{"\xd9\xa1",
                 kNotMeshed +
                     "column-line name \"\xd9\xa1\" does not begin with a decimal integer that fits 32 bits\n" +
                     kNoVolumeMeshed},
        NameCase{"-2147483648", ""}, NameCase{"0\xc3\x84ste", ""}, NameCase{" +1st", ""}));

struct CountCase {
  std::string nL, nH;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) { return out << c.nL << " x " << c.nH; }

const char* const kTooNarrow =
    "its elements would be 3.72529e-08 wide or high, not more than twice the node tolerance 1e-07";

class MeshCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(MeshCounts, PastTheLimitLeaveTheWallOut) {
  const Outcome outcome = runOn(changed({}), {GetParam().nL, GetParam().nH});
  expectWritten(outcome);
  EXPECT_EQ(kNotMeshed + GetParam().message + "\n" + kNoVolumeMeshed, outcome.run.err);
  EXPECT_EQ(std::string::npos, outcome.sam.find("\"FourNodeQuad\""));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeshCounts,
    ::testing::Values(
        // Counts past 32 bits are held at 2147483647.
        CountCase{"2147483647", "2147483647", kTooNarrow}, CountCase{"99999999999", "1", kTooNarrow},
        CountCase{"1", "99999999999", kTooNarrow},
        CountCase{"1", "5000000",
                  "its mesh of 5 columns by 5000000 rows would pass the limit of 5000000 grid points in one run"},
        CountCase{"2237", "2237",
                  "its mesh of 2241 columns by 2237 rows would pass the limit of 5000000 grid points in one run"}));

}  // namespace
