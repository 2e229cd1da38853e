#ifndef TESTS_ANALYSIS_ANALYSISSUPPORT_H
#define TESTS_ANALYSIS_ANALYSISSUPPORT_H

// Running jobs through the real OpenSees interpreter. A continuum job is a
// directory with bim.json, event.json and edp.json plus the wallmesh
// arguments: wallmesh (BIM -> SAM) and wallscript (-> model.tcl) write into
// a fresh work directory and OpenSees runs the script there, with standard
// input from /dev/null, standard error captured and a time-out. Recorder
// files read back as matrices (one row per line, one column per number).
//
// The environment variable OPENSEES names the interpreter; when it is unset
// the tests skip (ANALYSIS_NEED_OPENSEES).

#include <gtest/gtest.h>
#include <jansson.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test_files.h"

namespace analysis {

/// The interpreter named by OPENSEES (an absolute path, or a name looked up
/// on PATH), or "" when it is unset or empty.
inline std::string interpreter() {
  const char* path = std::getenv("OPENSEES");
  return path ? path : "";
}

/// Skips the current test when no interpreter is named.
#define ANALYSIS_NEED_OPENSEES()                                                                 \
  do {                                                                                           \
    if (analysis::interpreter().empty()) GTEST_SKIP() << "OPENSEES is not set: no OpenSees run"; \
  } while (0)

inline std::string data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }
inline std::string example(const std::string& name) { return std::string(EXAMPLES_DIR) + "/" + name; }

using testfiles::readFile;
using testfiles::writeFile;

/// A fresh directory for one job, made beside the test's working directory
/// (analysis_<name>_XXXXXX). It is removed at the end of a test that passed
/// and kept, with its path printed, when the test failed or when
/// ANALYSIS_KEEP is set, so the scripts, logs and recorder files of a
/// failure can be looked at.
class WorkDir {
 public:
  explicit WorkDir(const std::string& name) {
    std::string pattern = "analysis_" + name + "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = std::filesystem::absolute(buffer.data()).string();
  }
  ~WorkDir() {
    if (path_.empty()) return;
    if (::testing::Test::HasFailure() || std::getenv("ANALYSIS_KEEP")) {
      std::fprintf(stderr, "analysis: files of this job kept in %s\n", path_.c_str());
    } else {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// What one program run left: its exit status, whether it was killed at the
/// time-out or by a signal, what it printed and how long it took.
struct Process {
  int status = -1;       // exit status; -1 when it did not exit by itself
  bool started = false;  // false: fork or exec failed (err says why)
  bool timedOut = false;
  int signal = 0;  // the signal that ended it, 0 for a normal exit
  std::string out;
  std::string err;
  double seconds = 0.0;

  bool succeeded() const { return started && !timedOut && signal == 0 && status == 0; }
  std::string describe(const std::string& what) const {
    std::ostringstream text;
    text << what << ": ";
    if (!started) {
      text << "did not start";
    } else if (timedOut) {
      text << "killed after the time-out of " << seconds << " s";
    } else if (signal != 0) {
      text << "ended by signal " << signal;
    } else {
      text << "exit status " << status;
    }
    text << "\n--- standard output ---\n" << out << "\n--- standard error ---\n" << err;
    return text.str();
  }
};

/// Runs argv[0] (a path, or a name looked up on PATH) with the arguments
/// argv[1..] in directory dir, standard input from /dev/null, standard
/// output and error into dir/<log>.stdout and dir/<log>.stderr (and into
/// the result). A run past timeoutSeconds is killed.
inline Process runProcess(const std::vector<std::string>& argv, const std::string& dir, const std::string& log,
                          double timeoutSeconds) {
  Process result;
  const std::string outPath = dir + "/" + log + ".stdout";
  const std::string errPath = dir + "/" + log + ".stderr";
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    result.err = std::string("fork: ") + std::strerror(errno);
    return result;
  }
  if (pid == 0) {
    // The child: only async-signal-safe calls until exec.
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execvp(args[0], args.data());
    const char message[] = "exec failed\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(127);
  }
  result.started = true;
  int raw = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed > timeoutSeconds) {
      kill(pid, SIGKILL);  // the child started here, by its id
      waitpid(pid, &raw, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!result.timedOut) {
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
  }
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  if (result.status == 127 && result.err.find("exec failed") != std::string::npos) result.started = false;
  return result;
}

/// Runs script (a file in dir) in OpenSees from dir. The script is sourced
/// from a small wrapper, run.tcl, so that a Tcl error ends the run with
/// status 3 and its message on standard error (OpenSees itself exits 0
/// after an error); an `exit N` of the script still sets the status. prelude
/// is Tcl run before the script, for instance to add a recorder.
inline Process runOpenSees(const std::string& dir, const std::string& script, const std::string& prelude = "",
                           double timeoutSeconds = 300) {
  writeFile(dir + "/run.tcl", prelude + "\n" + "if {[catch {uplevel #0 [list source {" + script +
                                  "}]} message]} {\n"
                                  "  puts stderr \"analysis: Tcl error: $message\\n$::errorInfo\"\n"
                                  "  exit 3\n"
                                  "}\n"
                                  "exit 0\n");
  return runProcess({interpreter(), "run.tcl"}, dir, "opensees", timeoutSeconds);
}

/// A continuum job: a directory holding bim.json, event.json and edp.json,
/// and the wallmesh arguments after the two file names (nL nH beta An Ap Bn).
struct Job {
  std::string name;
  std::string dir;
  std::vector<std::string> mesh;
};

/// The program runs of a job, in order ("wallmesh", "wallscript",
/// "OpenSees"); a run that failed ends the job.
struct Outcome {
  std::vector<std::pair<std::string, Process>> runs;

  bool succeeded() const {
    for (const auto& run : runs) {
      if (!run.second.succeeded()) return false;
    }
    return !runs.empty();
  }
  /// The first run that did not succeed, described for a failure message.
  std::string describe() const {
    for (const auto& run : runs) {
      if (!run.second.succeeded()) return run.second.describe(run.first);
    }
    return runs.empty() ? "nothing was run" : runs.back().second.describe(runs.back().first);
  }
  /// The run of the named program; an empty record when it did not run.
  const Process& of(const std::string& program) const {
    static const Process none;
    for (const auto& run : runs) {
      if (run.first == program) return run.second;
    }
    return none;
  }
  /// Runs the program unless an earlier run failed; true when it succeeded.
  bool step(const std::string& program, const std::function<Process()>& run) {
    if (!runs.empty() && !runs.back().second.succeeded()) return false;
    runs.emplace_back(program, run());
    return runs.back().second.succeeded();
  }
};

/// wallmesh, wallscript and OpenSees for the job, in work: sam.json,
/// model.tcl (and what wallscript writes beside it), the logs
/// <program>.stdout and <program>.stderr, and the recorder files OpenSees
/// writes.
inline Outcome runContinuumJob(const Job& job, const WorkDir& work, double timeoutSeconds = 300) {
  Outcome outcome;
  std::vector<std::string> mesh = {WALLMESH_EXE, job.dir + "/bim.json", work / "sam.json"};
  mesh.insert(mesh.end(), job.mesh.begin(), job.mesh.end());
  outcome.step("wallmesh", [&] { return runProcess(mesh, work.path(), "wallmesh", timeoutSeconds); }) &&
      outcome.step("wallscript",
                   [&] {
                     return runProcess({WALLSCRIPT_EXE, job.dir + "/bim.json", work / "sam.json",
                                        job.dir + "/event.json", job.dir + "/edp.json", work / "model.tcl"},
                                       work.path(), "wallscript", timeoutSeconds);
                   }) &&
      outcome.step("OpenSees", [&] { return runOpenSees(work.path(), "model.tcl", "", timeoutSeconds); });
  return outcome;
}

/// A beam-column job: wallscript writes the directory work/TCL from the
/// four documents, the cyclic stage script is copied beside wallDriver.tcl
/// and OpenSees runs the driver from there (wallmesh has no part in it).
/// Recorder files land in work/TCL/outputs.
inline Outcome runBeamColumnJob(const std::string& bim, const std::string& sam, const std::string& event,
                                const std::string& edp, const std::string& cyclicScript, const WorkDir& work,
                                const std::string& prelude = "", double timeoutSeconds = 300) {
  Outcome outcome;
  outcome.step("wallscript",
               [&] {
                 return runProcess({WALLSCRIPT_EXE, bim, sam, event, edp, work / "TCL"}, work.path(), "wallscript",
                                   timeoutSeconds);
               }) &&
      outcome.step("OpenSees", [&] {
        writeFile(work / "TCL/CyclicSolutionAlgorithm.tcl", readFile(cyclicScript));
        return runOpenSees(work / "TCL", "wallDriver.tcl", prelude, timeoutSeconds);
      });
  return outcome;
}

/// A recorder file as numbers: rows x columns of doubles. error is set
/// (and rows may be partial) for a file that cannot be read, holds text
/// that is no number, or has rows of different lengths.
struct Matrix {
  std::vector<std::vector<double>> rows;
  std::string error;

  std::size_t size() const { return rows.size(); }
  std::size_t columns() const { return rows.empty() ? 0 : rows.front().size(); }
  const std::vector<double>& operator[](std::size_t i) const { return rows[i]; }
  double rowSum(std::size_t i) const {
    double sum = 0.0;
    for (double v : rows[i]) sum += v;
    return sum;
  }
  /// The mean of row i: the floor's displacement of a row of floor nodes.
  double rowMean(std::size_t i) const { return rows[i].empty() ? 0.0 : rowSum(i) / rows[i].size(); }
};

inline Matrix readMatrix(const std::string& path) {
  Matrix m;
  std::ifstream in(path);
  if (!in) {
    m.error = path + ": cannot be read";
    return m;
  }
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::vector<double> row;
    std::string word;
    while (words >> word) {
      char* end = nullptr;
      const double v = std::strtod(word.c_str(), &end);
      if (end == word.c_str() || *end != '\0') {
        m.error = path + ":" + std::to_string(number) + ": \"" + word + "\" is no number";
        return m;
      }
      row.push_back(v);
    }
    if (row.empty()) continue;
    if (!m.rows.empty() && row.size() != m.columns()) {
      m.error = path + ":" + std::to_string(number) + ": " + std::to_string(row.size()) +
                " numbers, the first row has " + std::to_string(m.columns());
      return m;
    }
    m.rows.push_back(std::move(row));
  }
  return m;
}

// ---- JSON documents --------------------------------------------------------

struct JsonDeleter {
  void operator()(json_t* v) const { json_decref(v); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

/// A JSON document from a file; null (with a message on standard error)
/// when it cannot be read.
inline Json loadJson(const std::string& path) {
  json_error_t error;
  json_t* value = json_load_file(path.c_str(), 0, &error);
  if (!value) std::fprintf(stderr, "analysis: %s:%d: %s\n", path.c_str(), error.line, error.text);
  return Json(value);
}

/// A member of an object or an element of an array; null for anything else.
inline const json_t* at(const json_t* v, const char* key) { return json_object_get(v, key); }
inline const json_t* at(const json_t* v, std::size_t index) { return json_array_get(v, index); }
inline double number(const json_t* v) { return json_number_value(v); }
inline std::string text(const json_t* v) { return json_is_string(v) ? json_string_value(v) : ""; }

/// One entry of the recorder manifest that wallscript writes beside a
/// continuum script (<script>.recorders.json).
struct Recorder {
  std::string file;
  std::string type;
  std::string loadName;
  std::string quantity;
  int dof = 0;
  std::vector<long> nodes;
};

/// The recorders of the manifest's event eventIndex (its position among the
/// accepted events), in script order; empty when there is no such event.
inline std::vector<Recorder> readManifest(const std::string& path, std::size_t eventIndex = 0) {
  std::vector<Recorder> recorders;
  Json manifest = loadJson(path);
  const json_t* list = at(at(at(manifest.get(), "events"), eventIndex), "recorders");
  for (std::size_t i = 0; i < json_array_size(list); ++i) {
    const json_t* entry = at(list, i);
    Recorder r;
    r.file = text(at(entry, "file"));
    r.type = text(at(entry, "type"));
    r.loadName = text(at(entry, "loadName"));
    r.quantity = text(at(entry, "quantity"));
    r.dof = static_cast<int>(json_integer_value(at(entry, "dof")));
    const json_t* nodes = at(entry, "nodes");
    for (std::size_t k = 0; k < json_array_size(nodes); ++k) r.nodes.push_back(json_integer_value(at(nodes, k)));
    recorders.push_back(r);
  }
  return recorders;
}

/// The step log of one event (the manifest's "stepLog"): how each loading
/// step converged, and the closing line. error is set for a log that cannot
/// be read or holds a line of another form.
struct StepLog {
  std::string gravity;              // how the gravity step converged ("" without its line)
  std::vector<std::string> how;     // how[k]: step k + 1 ("first", "ladder", "loose", "failed")
  std::vector<int> substeps;        // the sub-steps of the try that ended step k + 1
  std::vector<double> time;         // its end time
  bool ended = false;               // the closing line is there
  long converged = -1, steps = -1;  // the closing line's counts
  std::string error;

  std::size_t count(const std::string& kind) const {
    return static_cast<std::size_t>(std::count(how.begin(), how.end(), kind));
  }
  bool loose(std::size_t k) const { return k < how.size() && how[k] == "loose"; }
};

inline StepLog readStepLog(const std::string& path) {
  StepLog log;
  std::ifstream in(path);
  if (!in) {
    log.error = path + ": cannot be read";
    return log;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string first, how, algorithm;
    double time = 0.0;
    int substeps = 0;
    fields >> first;
    if (first == "end") {
      if (!(fields >> log.converged >> log.steps)) log.error = path + ": bad closing line: " + line;
      log.ended = true;
      continue;
    }
    if (!(fields >> time >> how >> substeps >> algorithm)) {
      log.error = path + ": bad line: " + line;
      continue;
    }
    if (first == "gravity") {
      log.gravity = how;
    } else if (first != std::to_string(log.how.size() + 1)) {
      log.error = path + ": step out of order: " + line;
    } else {
      log.how.push_back(how);
      log.substeps.push_back(substeps);
      log.time.push_back(time);
    }
  }
  return log;
}

// ---- elastic stiffness of a wall line -----------------------------------------

/// In-plane rigidity per unit length of a layered section (3x3, strains xx,
/// yy and the engineering shear xy): the sum over its layers of thickness
/// times the stiffness of the layer's material. Every quad has thickness 1
/// and the layered material the thicknesses of its layers:
///   concrete ("Concrete"): plane stress, E of the entry and nu = 0.2 (the
///     script writes nu 0.2 whatever the document says);
///   smeared bars ("PlaneStressRebar"): E of their Steel01 along the bar
///     angle t, E v v^T with v = (cos^2 t, sin^2 t, cos t sin t).
struct Rigidity {
  double D[3][3] = {};
  double concreteE = 0.0;
  std::string error;
};

/// The rigidity of every "LayeredConcrete" entry of a SAM model object, by name.
inline std::map<long, Rigidity> layeredRigidities(const json_t* model) {
  const json_t* props = at(model, "properties");
  std::map<long, const json_t*> nd, uniaxial;
  for (std::size_t i = 0; i < json_array_size(at(props, "ndMaterials")); ++i) {
    const json_t* m = at(at(props, "ndMaterials"), i);
    nd[json_integer_value(at(m, "name"))] = m;
  }
  for (std::size_t i = 0; i < json_array_size(at(props, "uniaxialMaterials")); ++i) {
    const json_t* m = at(at(props, "uniaxialMaterials"), i);
    uniaxial[json_integer_value(at(m, "name"))] = m;
  }
  std::map<long, Rigidity> result;
  for (const auto& entry : nd) {
    if (text(at(entry.second, "type")) != "LayeredConcrete") continue;
    Rigidity& r = result[entry.first];
    const json_t* layers = at(entry.second, "layers");
    if (json_array_size(layers) == 0) r.error = "material " + std::to_string(entry.first) + " has no layers";
    for (std::size_t i = 0; i < json_array_size(layers); ++i) {
      const double t = number(at(at(layers, i), "thickness"));
      const json_t* m = nd[json_integer_value(at(at(layers, i), "material"))];
      double layer[3][3] = {};
      if (text(at(m, "type")) == "Concrete") {
        const double E = number(at(m, "E"));
        const double nu = 0.2;
        const double c = E / (1 - nu * nu);
        r.concreteE = E;
        layer[0][0] = layer[1][1] = c;
        layer[0][1] = layer[1][0] = nu * c;
        layer[2][2] = c * (1 - nu) / 2;
      } else if (text(at(m, "type")) == "PlaneStressRebar") {
        const double E = number(at(uniaxial[json_integer_value(at(m, "material"))], "E"));
        const double angle = number(at(m, "angle")) * std::acos(-1.0) / 180.0;
        const double co = std::cos(angle), si = std::sin(angle);
        const double v[3] = {co * co, si * si, co * si};
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) layer[a][b] = E * v[a] * v[b];
      } else {
        r.error = "layer material of type \"" + text(at(m, "type")) + "\"";
      }
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) r.D[a][b] += t * layer[a][b];
    }
  }
  return result;
}

/// The inverse of a 3x3 matrix by cofactors.
inline void invert3(const double m[3][3], double inv[3][3]) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      inv[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
}

/// As a beam the wall spans vertically and carries no horizontal normal
/// stress (its vertical edges are free), so its vertical rigidity per unit
/// length is 1 / C_yy with C the inverse of D: the concrete layer's E t_c
/// plus the vertical bars' E_s t_l, less a Poisson coupling through the
/// horizontal bars (under 0.1 % here), the transformed thickness t_eq times
/// E_c. Bars at 0 and 90 degrees take no in-plane shear, so the shear
/// rigidity 1 / C_xy,xy is the concrete layer's G t_c, G = E / (2 (1 + nu)).
inline void beamRigidities(const Rigidity& r, double& axial, double& shear) {
  double C[3][3];
  invert3(r.D, C);
  axial = 1.0 / C[1][1];
  shear = 1.0 / C[2][2];
}

/// The coordinates (x, y) of every node of a SAM model object, by tag.
inline std::map<long, std::pair<double, double>> nodeCoordinates(const json_t* model) {
  std::map<long, std::pair<double, double>> crd;
  const json_t* nodes = at(at(model, "geometry"), "nodes");
  for (std::size_t i = 0; i < json_array_size(nodes); ++i) {
    const json_t* n = at(nodes, i);
    crd[json_integer_value(at(n, "name"))] = {number(at(at(n, "crd"), std::size_t{0})), number(at(at(n, "crd"), 1))};
  }
  return crd;
}

struct Timoshenko {
  double stiffness = 0.0;
  double bendingShare = 0.0;  // part of the flexibility from bending
  std::string error;
};

/// A cantilever of height H loaded at its free tip: 1/K = H^3 / (3 EI) +
/// H / (kappa G A), kappa = 5/6. The section is the row of elements at the
/// base of the SAM model: each spans [x0, x1] with the rigidities of its
/// layered material, so EI = sum of axial_i * integral (x - xc)^2 dx about
/// the centroid xc of the axial rigidities, and G A = sum of shear_i (x1 - x0).
inline Timoshenko timoshenkoOfBase(const std::string& samPath, double height) {
  Timoshenko result;
  Json sam = loadJson(samPath);
  const json_t* model = at(sam.get(), "Structural Analysis Model");
  const std::map<long, Rigidity> rigidities = layeredRigidities(model);
  std::map<long, std::pair<double, double>> crd = nodeCoordinates(model);
  struct Strip {
    double x0, x1, axial, shear;
  };
  std::vector<Strip> strips;
  const json_t* elements = at(at(model, "geometry"), "elements");
  for (std::size_t i = 0; i < json_array_size(elements); ++i) {
    const json_t* e = at(elements, i);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300;
    for (std::size_t k = 0; k < json_array_size(at(e, "nodes")); ++k) {
      const auto& p = crd[json_integer_value(at(at(e, "nodes"), k))];
      x0 = std::min(x0, p.first);
      x1 = std::max(x1, p.first);
      y0 = std::min(y0, p.second);
    }
    if (std::fabs(y0) > 1e-6) continue;  // not in the base row
    const auto found = rigidities.find(json_integer_value(at(e, "material")));
    if (found == rigidities.end() || !found->second.error.empty()) {
      result.error = "element " + std::to_string(i) + ": no layered material";
      return result;
    }
    Strip s{x0, x1, 0.0, 0.0};
    beamRigidities(found->second, s.axial, s.shear);
    strips.push_back(s);
  }
  if (strips.empty()) {
    result.error = "no elements at the base";
    return result;
  }
  double ea = 0.0, first = 0.0, ga = 0.0;
  for (const Strip& s : strips) {
    ea += s.axial * (s.x1 - s.x0);
    first += s.axial * (s.x1 * s.x1 - s.x0 * s.x0) / 2.0;
    ga += s.shear * (s.x1 - s.x0);
  }
  const double xc = first / ea;
  double ei = 0.0;
  for (const Strip& s : strips) ei += s.axial * (std::pow(s.x1 - xc, 3) - std::pow(s.x0 - xc, 3)) / 3.0;
  const double bending = height * height * height / (3.0 * ei);
  const double shear = height / (5.0 / 6.0 * ga);
  result.stiffness = 1.0 / (bending + shear);
  result.bendingShare = bending / (bending + shear);
  return result;
}

}  // namespace analysis

#endif
