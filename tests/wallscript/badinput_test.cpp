// Bad input through the real program: a small continuum job (data/small)
// and a small beam-column job (data/beamcolumn/job), with one of their four
// documents broken in one way. Whatever the input, wallscript ends by
// itself with status 0 (scripts written whole) or 1 (every error line names
// a document; the scripts of an earlier run stay as they were, and no
// temporary file is left behind).
#include <gtest/gtest.h>
#include <jansson.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "TestSupport.h"

namespace {

using testsupport::filesUnder;
using testsupport::readFile;
using testsupport::writeFile;

const char* const kDocuments[4] = {"bim.json", "sam.json", "event.json", "edp.json"};
const char* const kKinds[4] = {"BIM", "SAM", "EVENT", "EDP"};
const std::string kOld = "old script\n";

struct Job {
  const char* name;
  std::string dir;                   // where its four documents are
  std::vector<std::string> outputs;  // scripts of a run, relative to the output path
};

const Job kJobs[] = {
    {"continuum", testsupport::data("small"), {""}},
    {"beamcolumn",
     testsupport::data("beamcolumn/job"),
     {"/wallDriver.tcl", "/staticFiles/modelGeometry.tcl", "/staticFiles/modelMaterial.tcl"}},
};

std::string makeTempDir() {
  char pattern[] = "/tmp/wallscript_badinput.XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir != nullptr ? dir : "/tmp";
}

struct Outcome {
  testsupport::Run run;
  bool oldKept = true;             // every earlier script still holds kOld
  bool written = true;             // every script was replaced by a new one
  std::vector<std::string> files;  // every file under the output path afterwards
};

/// Runs the job with document `broken` (0 BIM, 1 SAM, 2 EVENT, 3 EDP) made
/// by `make`; the output path holds old scripts before the run.
Outcome runJob(const Job& job, int broken, const std::function<void(const std::string&)>& make) {
  const std::string dir = makeTempDir();
  std::string paths[4];
  for (int i = 0; i < 4; ++i) paths[i] = job.dir + "/" + kDocuments[i];
  paths[broken] = dir + "/" + kDocuments[broken];
  make(paths[broken]);
  const std::string out = dir + "/out";
  if (job.outputs.size() > 1) {
    mkdir(out.c_str(), 0755);
    mkdir((out + "/staticFiles").c_str(), 0755);
  }
  // A continuum script comes with its recorder manifest, written together.
  std::vector<std::string> outputs = job.outputs;
  if (outputs.size() == 1) outputs.push_back(".recorders.json");
  for (const std::string& script : outputs) writeFile(out + script, kOld);
  Outcome outcome;
  outcome.run = testsupport::wallscript({paths[0], paths[1], paths[2], paths[3], out}, dir);
  for (const std::string& script : outputs) {
    const std::string text = readFile(out + script);
    outcome.oldKept = outcome.oldKept && text == kOld;
    outcome.written = outcome.written && text != kOld && !text.empty() && text.back() == '\n';
  }
  outcome.files = job.outputs.size() > 1 ? filesUnder(out) : std::vector<std::string>{};
  if (job.outputs.size() == 1) {
    for (const std::string& name : filesUnder(dir))
      if (name != "./" + std::string(kDocuments[broken]) && name != "./out" && name != "./out.recorders.json" &&
          name != "./stdout.txt" && name != "./stderr.txt")
        outcome.files.push_back(name);
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  return outcome;
}

/// Every error line names one of the run's documents or its output.
void expectErrorLinesNameAFile(const std::string& err) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("error") == std::string::npos) continue;
    EXPECT_EQ(0u, line.rfind("wallscript: error: /", 0)) << line;
  }
}

void expectRejected(const Outcome& outcome, const std::string& message) {
  EXPECT_EQ(1, outcome.run.status) << outcome.run.err;
  EXPECT_NE(std::string::npos, outcome.run.err.find(message)) << outcome.run.err;
  EXPECT_TRUE(outcome.oldKept);
  expectErrorLinesNameAFile(outcome.run.err);
}

/// Status 0 with every script replaced whole, or status 1 with none touched.
void expectCleanEnd(const Job& job, const Outcome& outcome) {
  ASSERT_TRUE(outcome.run.status == 0 || outcome.run.status == 1) << outcome.run.status << outcome.run.err;
  if (outcome.run.status == 0) {
    EXPECT_TRUE(outcome.written) << outcome.run.err;
  } else {
    EXPECT_TRUE(outcome.oldKept);
    expectErrorLinesNameAFile(outcome.run.err);
  }
  std::vector<std::string> expected;
  if (job.outputs.size() > 1)
    for (const std::string& script : job.outputs) expected.push_back("." + script);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, outcome.files) << "no temporary file may be left";
}

std::function<void(const std::string&)> text(const std::string& bytes) {
  return [bytes](const std::string& path) { writeFile(path, bytes); };
}

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// ---- files that are no document, as each of the four documents ------------

struct FileCase {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* reason;  // what follows the path (and the place) in the message
};

const FileCase kFileCases[] = {
    {"Empty", text(""), ":1:0: '[' or '{' expected near end of file"},
    {"Directory", [](const std::string& path) { mkdir(path.c_str(), 0755); }, ": cannot read it: Is a directory"},
    {"Missing", [](const std::string&) {}, ": unable to open "},
    {"TopLevelString", text("\"Events\""), ":1:8: '[' or '{' expected near '\"Events\"'"},
    {"Truncated", text("{\"Events\": [{\"type\": \"Cyc"), ":1:"},
    {"IntegerPast64Bits", text("{\"x\": 99999999999999999999}"), ":1:26: too big integer near '99999999999999999999'"},
    {"NestedPastTheParserDepth", text("{\"x\": " + nested(100000) + "}"), ":1:"},
    {"InvalidUtf8", text("{\"name\": \"\xc3\x28\"}"), ":1:"},
};

struct DocumentCase {
  const Job* job;
  int document;
  const FileCase* file;
};

std::ostream& operator<<(std::ostream& out, const DocumentCase& c) {
  return out << c.job->name << " " << kKinds[c.document] << " " << c.file->name;
}

std::vector<DocumentCase> documentCases() {
  std::vector<DocumentCase> cases;
  for (const Job& job : kJobs)
    for (int document = 0; document < 4; ++document)
      for (const FileCase& file : kFileCases) {
        // A beam-column run does not read the EDP document.
        if (job.outputs.size() > 1 && document == 3) continue;
        cases.push_back(DocumentCase{&job, document, &file});
      }
  return cases;
}

class NoDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(NoDocument, IsNamedAndNothingIsWritten) {
  const DocumentCase& c = GetParam();
  const Outcome outcome = runJob(*c.job, c.document, c.file->make);
  expectRejected(outcome, kDocuments[c.document] + std::string(c.file->reason));
  EXPECT_NE(std::string::npos, outcome.run.err.find(std::string("(") + kKinds[c.document] + " document)\n"))
      << outcome.run.err;
  expectCleanEnd(*c.job, outcome);
}

INSTANTIATE_TEST_SUITE_P(Table, NoDocument, ::testing::ValuesIn(documentCases()),
                         [](const ::testing::TestParamInfo<DocumentCase>& p) {
                           return std::string(p.param.job->name) + "_" + kKinds[p.param.document] + "_" +
                                  p.param.file->name;
                         });

// ---- every member of every document, missing or of another kind -----------

using Json = std::unique_ptr<json_t, void (*)(json_t*)>;

/// A document with the value at one place replaced (or removed: nullptr).
/// Places are numbered in document order, containers before their members.
struct Place {
  const Job* job;
  int document;
  int index;
  std::string path;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.job->name << " " << kKinds[p.document] << " " << p.path;
}

template <typename Visit>
void walk(json_t* value, const std::string& path, Visit visit) {
  if (json_is_object(value)) {
    const char* key;
    json_t* member;
    json_object_foreach(value, key, member) {
      const std::string child = path.empty() ? key : path + "." + key;
      visit(value, key, -1, child);
      walk(member, child, visit);
    }
  } else if (json_is_array(value)) {
    for (std::size_t i = 0; i < json_array_size(value); ++i) {
      const std::string child = path + "[" + std::to_string(i) + "]";
      visit(value, nullptr, static_cast<long>(i), child);
      walk(json_array_get(value, i), child, visit);
    }
  }
}

Json load(const std::string& path) {
  json_error_t error;
  return Json(json_load_file(path.c_str(), 0, &error), json_decref);
}

std::vector<Place> everyPlace() {
  std::vector<Place> places;
  for (const Job& job : kJobs)
    for (int document = 0; document < 4; ++document) {
      Json root = load(job.dir + "/" + kDocuments[document]);
      int index = 0;
      walk(root.get(), "", [&](json_t*, const char*, long, const std::string& path) {
        places.push_back(Place{&job, document, index++, path});
      });
    }
  return places;
}

/// The document of `place` with its value replaced by `value` (owned;
/// nullptr removes it).
std::function<void(const std::string&)> changed(const Place& place, const char* value) {
  return [place, value](const std::string& target) {
    Json root = load(place.job->dir + "/" + kDocuments[place.document]);
    int index = 0;
    json_t* parent = nullptr;
    const char* key = nullptr;
    long position = -1;
    walk(root.get(), "", [&](json_t* container, const char* k, long i, const std::string&) {
      if (index++ == place.index) {
        parent = container;
        key = k;
        position = i;
      }
    });
    ASSERT_NE(nullptr, parent);
    json_error_t error;
    json_t* replacement = value != nullptr ? json_loads(value, JSON_DECODE_ANY, &error) : nullptr;
    if (key != nullptr) {
      if (replacement != nullptr)
        json_object_set_new(parent, key, replacement);
      else
        json_object_del(parent, key);
    } else if (replacement != nullptr) {
      json_array_set_new(parent, static_cast<std::size_t>(position), replacement);
    } else {
      json_array_remove(parent, static_cast<std::size_t>(position));
    }
    json_dump_file(root.get(), target.c_str(), JSON_PRESERVE_ORDER);
  };
}

class AnyMember : public ::testing::TestWithParam<Place> {};

TEST_P(AnyMember, MissingOrOfAnotherKindEndsCleanly) {
  // Removed, or a text that is no name or number (empty, past 32 bits,
  // not ASCII), an integer past 32 bits, a huge and a negative-zero real,
  // null, an object.
  const char* const values[] = {nullptr, "\"x1\"", "\"\"", "\"99999999999\"", "\"\xc3\x84\"", "4294967298", "1e308",
                                "-0.0",  "null",   "{}"};
  const Place& place = GetParam();
  for (const char* value : values) {
    SCOPED_TRACE(value != nullptr ? value : "removed");
    expectCleanEnd(*place.job, runJob(*place.job, place.document, changed(place, value)));
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, AnyMember, ::testing::ValuesIn(everyPlace()),
                         [](const ::testing::TestParamInfo<Place>& p) {
                           std::string name = std::string(p.param.job->name) + "_" + kKinds[p.param.document] + "_";
                           for (char c : p.param.path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name + "_" + std::to_string(p.param.index);
                         });

// ---- required members: the entry is named ----------------------------------

struct RequiredCase {
  int document;
  std::string path;  // JSON path of a member of the continuum job
};

std::ostream& operator<<(std::ostream& out, const RequiredCase& c) { return out << c.path; }

class RequiredMember : public ::testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredMember, MissingOrNoStringIsNamed) {
  const RequiredCase& c = GetParam();
  for (const Place& place : everyPlace()) {
    if (place.job != &kJobs[0] || place.document != c.document || place.path != c.path) continue;
    const std::string prefix = std::string(kDocuments[c.document]) + ": " + c.path + ": ";
    expectRejected(runJob(kJobs[0], c.document, changed(place, nullptr)), prefix + "required string is missing\n");
    expectRejected(runJob(kJobs[0], c.document, changed(place, "17")), prefix + "expected a string, got integer\n");
    expectRejected(runJob(kJobs[0], c.document, changed(place, "[\"1\"]")), prefix + "expected a string, got array\n");
    return;
  }
  FAIL() << "no member " << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RequiredMember,
    ::testing::Values(RequiredCase{2, "Events[0].type"}, RequiredCase{2, "Events[0].timeSeries[0].type"},
                      RequiredCase{2, "Events[0].timeSeries[0].name"},
                      RequiredCase{2, "Events[0].boundaryConditions[0].name"},
                      RequiredCase{2, "Events[0].boundaryConditions[0].timeSeries"},
                      RequiredCase{2, "Events[0].boundaryConditions[0].positions[0].startPoint.cline"},
                      RequiredCase{2, "Events[0].boundaryConditions[0].positions[0].startPoint.floor"},
                      RequiredCase{2, "Events[0].name"}, RequiredCase{3, "EngineeringDemandParameters[0].name"},
                      RequiredCase{3, "EngineeringDemandParameters[0].responses[0].type"},
                      RequiredCase{3, "EngineeringDemandParameters[0].responses[0].loadName"},
                      RequiredCase{3, "EngineeringDemandParameters[0].responses[0].positions[0].dof"},
                      RequiredCase{3, "EngineeringDemandParameters[0].responses[0].positions[0].floor"}),
    [](const ::testing::TestParamInfo<RequiredCase>& p) {
      std::string name = kKinds[p.param.document];
      for (char c : p.param.path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
