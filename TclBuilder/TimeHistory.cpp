// The time-history event: a "Seismic" event whose "pattern" holds
// "UniformAcceleration" entries, each naming a "Value" series of the event
// (a ground-motion record). Read into the event's GroundMotions; written
// after the gravity stage as lumped masses, the ground-motion series and
// their UniformExcitation patterns, an eigen analysis with Rayleigh damping
// fitted at two of its modes, and a transient loop of one step per record
// step with the sub-stepping ladder of the static loop.

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "DocumentChecks.h"
#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::readNumber;
using jsonread::size;
using tclnum::Exact;
using tclnum::Num;

namespace {
// Gravity (in/s^2): a load of weight W is a mass W / g.
constexpr double gravity = 386.089;
// Modes computed, and the two Rayleigh damping is fitted at: between them
// damping stays below the ratio, beyond them it grows; the first three
// modes of a wall building carry nearly all of its lateral mass.
constexpr int modes = 3;
constexpr int dampingModes[2] = {1, 3};
constexpr const char* groundMotionType = "UniformAcceleration";
// The peak ground accelerations of a record in the right unit (g).
constexpr double minimumPeak = 0.001;
constexpr double maximumPeak = 5.0;

std::string quotedName(const std::string& name) { return "\"" + name + "\""; }

// A number of a message to three significant digits.
std::string threeDigits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

// A number of a message, every digit it has and no more.
std::string shortest(double v) {
  std::ostringstream text;
  text << Exact{v};
  return text.str();
}

// A document's text as a comment inside a braced body: one line, and no
// brace, which Tcl would count in finding the body's end.
std::string bodyComment(const std::string& text) {
  std::string line = OpenSeesTclBuilder::commentLine(text);
  for (char& c : line)
    if (c == '{' || c == '}') c = ' ';
  return line;
}
}  // namespace

// ---- reading ---------------------------------------------------------------

bool OpenSeesTclBuilder::hasGroundMotion(const json_t* event) {
  const json_t* entries = member(event, "pattern");
  for (std::size_t j = 0; j < size(entries); ++j) {
    const char* type = jsonread::readString(member(element(entries, j), "type"));
    if (type && std::strcmp(type, groundMotionType) == 0) return true;
  }
  return false;
}

void OpenSeesTclBuilder::readRecord(const json_t* ts, const std::string& tsPath) {
  const std::string& file = docs_.event.file;
  const char* name = requireText(ts, "name", file, tsPath);
  GroundMotion record;
  const json_t* dt = member(ts, "dT");
  record.dt = readNumber(dt);
  if (!json_is_number(dt) || !(record.dt > 0.0) || !std::isfinite(record.dt))
    inputError(file, child(tsPath, "dT"), "the record's time step must be a positive number");
  const json_t* factor = member(ts, "factor");
  if (factor && !json_is_number(factor))
    inputError(file, child(tsPath, "factor"), std::string("expected a number, got ") + jsonread::kindName(factor));
  record.factor = factor ? readNumber(factor) : 1.0;
  const json_t* data = member(ts, "data");
  if (size(data) == 0)
    inputError(file, child(tsPath, "data"), "a ground-motion record needs at least one value, got none");
  for (std::size_t i = 0; i < size(data); ++i) {
    const json_t* v = element(data, i);
    if (!json_is_number(v))
      inputError(file, indexed(child(tsPath, "data"), i),
                 std::string("expected a number, got ") + jsonread::kindName(v));
    record.data.push_back(readNumber(v));
  }
  if (!name) return;
  record.series = name;
  records_[name] = {std::move(record), tsPath};
}

void OpenSeesTclBuilder::readGroundMotions(const json_t* event, const std::string& eventPath, const char* type,
                                           int& patternTag, int& seriesTag, Event& loading) {
  const std::string& file = docs_.event.file;
  const json_t* entries = member(event, "pattern");
  const bool timeHistory = hasGroundMotion(event);
  std::map<int, std::string> dofPaths;  // the entry that has each dof
  std::string firstPath;                // the first record's series, whose dT the others must have
  std::vector<std::string> names;
  for (const auto& record : records_) names.push_back(record.first);
  std::map<std::string, bool> named;  // the series the entries name
  for (std::size_t j = 0; j < size(entries); ++j) {
    const json_t* entry = element(entries, j);
    const std::string entryPath = indexed(child(eventPath, "pattern"), j);
    const char* entryType = requireText(entry, "type", file, entryPath);
    if (!entryType) continue;
    if (std::strcmp(entryType, groundMotionType) != 0) {
      diag_->warning(file, child(entryPath, "type"),
                     "pattern type \"" + std::string(entryType) + "\" is not analysed (only \"" + groundMotionType +
                         "\" is): the entry is not written" +
                         documentchecks::didYouMean(entryType, {groundMotionType}));
      continue;
    }
    if (std::strcmp(type, "Seismic") != 0) {
      inputError(file, child(entryPath, "type"),
                 std::string("a ground motion needs an event of type \"Seismic\", not \"") + type + "\"");
      continue;
    }
    const char* seriesName = requireText(entry, "timeSeries", file, entryPath);
    const json_t* dofValue = member(entry, "dof");
    const int dof = json_is_integer(dofValue) ? static_cast<int>(json_integer_value(dofValue)) : 0;
    const std::string dofPath = child(entryPath, "dof");
    if (dof != 1 && dof != 2) {
      inputError(file, dofPath,
                 std::string("the dof of a ground motion must be the integer 1 (horizontal) or 2 (vertical), got ") +
                     (json_is_integer(dofValue) ? std::to_string(json_integer_value(dofValue))
                                                : std::string(jsonread::kindName(dofValue))));
    } else if (dofPaths.count(dof)) {
      inputError(file, dofPath,
                 "a second ground motion in dof " + std::to_string(dof) + " (" + dofPaths[dof] +
                     " has one): one record per direction");
    } else {
      dofPaths[dof] = entryPath;
    }
    if (!seriesName) continue;
    named[seriesName] = true;
    const auto found = records_.find(seriesName);
    if (found == records_.end()) {
      inputError(file, child(entryPath, "timeSeries"),
                 quotedName(seriesName) + " names no \"Value\" series of this event" +
                     documentchecks::didYouMean(seriesName, names));
      continue;
    }
    const GroundMotion& record = found->second.first;
    if (firstPath.empty()) {
      firstPath = found->second.second;
    } else if (record.dt != loading.groundMotions.front().dt) {
      inputError(file, child(found->second.second, "dT"),
                 "the time step " + shortest(record.dt) + " differs from " +
                     shortest(loading.groundMotions.front().dt) + " of " + firstPath +
                     ": the records of one event share one time step");
    }
    if (dof != 1 && dof != 2) continue;
    checkRecordUnits(record, found->second.second);
    GroundMotion motion = record;
    motion.dof = dof;
    loading.groundMotions.push_back(std::move(motion));
  }
  if (!timeHistory) return;
  for (GroundMotion& motion : loading.groundMotions) {
    motion.seriesTag = seriesTag++;
    motion.patternTag = patternTag++;
  }
  const json_t* ratio = member(event, "dampingRatio");
  if (ratio) {
    loading.dampingRatio = readNumber(ratio);
    if (!json_is_number(ratio) || !(loading.dampingRatio >= 0.0 && loading.dampingRatio < 1.0))
      inputError(file, child(eventPath, "dampingRatio"),
                 "the damping ratio must be a number from 0 to less than 1 (0.05 is 5 %)");
  }
  // Without mass the eigen analysis finds no mode: nothing to damp or step.
  if (!loading.groundMotions.empty()) {
    double mass = 0.0;
    for (double m : nodeMasses(loading)) mass += m;
    if (!(mass > 0.0))
      inputError(file, eventPath,
                 "the building has no mass for its ground motion: the BIM volume is 0 and no constant load of the "
                 "event points down");
  }
  // A record no entry names is not written.
  for (const auto& record : records_) {
    if (!named.count(record.first))
      diag_->warning(file, record.second.second,
                     "no \"" + std::string(groundMotionType) + "\" entry names the series " + quotedName(record.first) +
                         ": it is not written");
  }
}

void OpenSeesTclBuilder::checkRecordUnits(const GroundMotion& record, const std::string& tsPath) {
  // "data" times "factor" is in in/s^2. A record in g without its factor of
  // 386.089 runs at 1/386 of its strength, one in in/s^2 given that factor
  // at 386 times its strength: outside 0.001 g to 5 g the unit is wrong
  // (the strongest records measured peak at a few g).
  double peakData = 0.0;
  for (double v : record.data) peakData = std::max(peakData, std::fabs(v));
  const double peak = peakData * std::fabs(record.factor) / gravity;
  if (peak >= minimumPeak && peak <= maximumPeak) return;
  const bool small = peak < minimumPeak;
  std::string reason = "the ground motion peaks at " + threeDigits(peak) + " g, " +
                       (small ? "below " + threeDigits(minimumPeak) : "above " + threeDigits(maximumPeak)) +
                       " g: \"data\" times \"factor\" is in in/s^2";
  // The factor that would bring the record in range when its data are in
  // g (small) or in in/s^2 (large).
  const double suggested = small ? gravity : 1.0;
  const double fixed = peakData * suggested / gravity;
  if (record.factor != suggested && fixed >= minimumPeak && fixed <= maximumPeak)
    reason += std::string(", and data in ") + (small ? "g" : "in/s^2") + " (peak " + threeDigits(peakData) +
              ") need \"factor\": " + (small ? "386.089" : "1");
  diag_->warning(docs_.event.file, tsPath, reason);
}

// ---- writing ---------------------------------------------------------------

std::string OpenSeesTclBuilder::periodsName(std::size_t index) { return "periods." + std::to_string(index) + ".out"; }

std::vector<double> OpenSeesTclBuilder::nodeMasses(const Event& loading) const {
  const std::vector<Locations::Node>& nodes = locations_.nodes();
  std::vector<double> weight = selfWeightShares();
  if (weight.empty()) weight.assign(nodes.size(), nodes.empty() ? 0.0 : 1.0 / nodes.size());
  for (double& w : weight) w *= wallVolume * selfWeightDensity;
  std::map<int, std::size_t> at;
  for (std::size_t k = 0; k < nodes.size(); ++k) at.emplace(nodes[k].tag, k);
  // The loads that stand for weight: force lines in dof 2 of a pattern on a
  // "Constant" series, pointing down (a lateral, an upward or a ramped
  // load is no weight).
  std::map<int, double> constantFactor;
  for (const TimeSeries& series : loading.series)
    if (series.kind == TimeSeries::Kind::constant) constantFactor[series.tag] = series.factor;
  for (const Pattern& pattern : loading.patterns) {
    const auto factor = constantFactor.find(pattern.series);
    if (pattern.shape != Pattern::Shape::block || factor == constantFactor.end()) continue;
    for (const LoadLine& line : pattern.lines) {
      const double load = line.value * factor->second;
      const auto node = at.find(line.node);
      if (line.kind == LoadKind::force && line.dof == "2" && load < 0.0 && node != at.end())
        weight[node->second] -= load;
    }
  }
  for (double& w : weight) w /= gravity;
  return weight;
}

void OpenSeesTclBuilder::writeDynamicProcs(std::ostream& out) {
  out << "# The periods of the first n modes into file, then Rayleigh damping of\n"
         "# ratio at modes i and j, proportional to the mass and to the initial\n"
         "# stiffness; 0, or -1 when eigen failed.\n"
         "proc modesAndDamping {n i j ratio file} {\n"
         "global analysisFailed stepLog\n"
         "set why \"\"\n"
         // OpenSees' eigen can fail with a warning and an empty list, no error.
         "if {[catch {eigen $n} lambdas]} {\n"
         "set why \"$lambdas\"\n"
         "} elseif {[llength $lambdas] < $n} {\n"
         "set why \"[llength $lambdas] of $n eigenvalues\"\n"
         "} else {\n"
         "foreach lambda $lambdas {if {!($lambda > 0.0)} {set why \"eigenvalue $lambda\"}}\n"
         "}\n"
         "if {$why ne \"\"} {\n"
         "puts \"eigen analysis failed: $why\"\n"
         "puts $stepLog \"# eigen analysis failed\"\n"
         "set analysisFailed 1\n"
         "return -1\n"
         "}\n"
         "set periods [open $file w]\n"
         "set mode 0\n"
         "foreach lambda $lambdas {\n"
         "incr mode\n"
         "set T [expr {2.0 * acos(-1.0) / sqrt($lambda)}]\n"
         "puts \"period of mode $mode: [format %.4g $T] s\"\n"
         "puts $periods \"$mode [format %.10g $T]\"\n"
         "}\n"
         "close $periods\n"
         "set wi [expr {sqrt([lindex $lambdas [expr {$i - 1}]])}]\n"
         "set wj [expr {sqrt([lindex $lambdas [expr {$j - 1}]])}]\n"
         // Initial rather than committed stiffness: a damping matrix that
         // changes at every commit gives damping forces of the step that the
         // state it leaves does not have; with cracking walls, measured, the
         // recorded rows of a five-story building were out of dynamic balance
         // by half the peak base shear, where initial-stiffness damping keeps
         // them within 0.4 %.
         "rayleigh [expr {2.0 * $ratio * $wi * $wj / ($wi + $wj)}] 0.0 [expr {2.0 * $ratio / ($wi + $wj)}] 0.0\n"
         "return 0\n"
         "}\n"
         "# The norm of the dynamic residual (applied loads less resisting,\n"
         "# damping and inertia forces, the ground's included, over the free\n"
         "# dofs) after the last analyze, as its test measured it: with the\n"
         "# damping of that step, before the commit updates the stiffness.\n"
         "proc lastUnbalance {} {\n"
         "set norms [testNorms]\n"
         "return [lindex $norms [expr {[llength $norms] / 2 + [testIter] - 1}]]\n"
         "}\n"
         "# One transient step of h from tNow; tNow moves on when it converged.\n"
         "proc timeStep {h} {\n"
         "global tNow\n"
         "set ok [analyze 1 $h]\n"
         "if {$ok == 0} {set tNow [expr {$tNow + $h}]}\n"
         "return $ok\n"
         "}\n"
         "# Record step i, logged; 0 when it converged.\n"
         "proc takeRecordStep {i dt limit} {\n"
         "global stepLog done analysisFailed nSteps\n"
         "set tEnd [expr {$i * $dt}]\n"
         "lassign [recordStep $tEnd $limit] how substeps algo u\n"
         "if {$how eq \"failed\"} {\n"
         "puts $stepLog \"$i [format %.10g $tEnd] failed 0 none -\"\n"
         "puts \"analysis failed to converge at step $i of $nSteps\"\n"
         "set analysisFailed 1\n"
         "return -1\n"
         "}\n"
         "if {$u > $limit} {set how loose}\n"
         "puts $stepLog \"$i [format %.10g $tEnd] $how $substeps $algo [format %.3g $u]\"\n"
         "incr done\n"
         "return 0\n"
         "}\n"
         "# One record step to time tEnd: one transient step; when it fails, the\n"
         "# rungs of sub-steps from where the last try left the model, each\n"
         "# sub-step landing on its share of what is left, so that the last ends\n"
         "# at tEnd; the loose test last (its unbalance tolerance is no bound).\n"
         "# Gives how, sub-steps, algorithm and the unbalance at tEnd; the first\n"
         "# try's settings are restored. tNow is the time of the last converged\n"
         "# step, kept as OpenSees adds it up (getTime gives six decimals only).\n"
         "proc recordStep {tEnd limit} {\n"
         "global tNow\n"
         "if {[timeStep [expr {$tEnd - $tNow}]] == 0} {return \"first 1 Newton [lastUnbalance]\"}\n"
         "set how \"failed 0 none -\"\n"
         "foreach {n algo name} {";
  writeLadderRungs(out);
  out << "} {\n"
         "test NormDispAndUnbalance "
      << Num{dynamicDispTolerance} << " $limit " << ladderIterationCount()
      << " 0\n"
         "algorithm {*}$algo\n"
         "set k 0\n"
         "while {$k < $n && [timeStep [expr {($tEnd - $tNow) / ($n - $k)}]] == 0} {incr k}\n"
         "if {$k == $n} {set how \"ladder $n $name [lastUnbalance]\"; break}\n"
         "}\n"
         "if {[lindex $how 0] eq \"failed\"} {\n"
         "test NormDispAndUnbalance 1.0e-3 1.0e30 1000 0\n"
         "algorithm Newton -initial\n"
         "if {[timeStep [expr {$tEnd - $tNow}]] == 0} {set how \"loose 1 Newton-initial [lastUnbalance]\"}\n"
         "}\n"
         "test NormDispAndUnbalance "
      << Num{dynamicDispTolerance}
      << " $limit 50 0\n"
         "algorithm Newton\n"
         "return $how\n"
         "}\n";
}

void OpenSeesTclBuilder::writeTransientStart(std::ostream& out, const Event& loading) {
  const std::vector<Locations::Node>& nodes = locations_.nodes();
  const std::vector<double> masses = nodeMasses(loading);
  // The gravity loads stay as they are; the time starts again at 0, where
  // the records start.
  out << "if {$ok == 0} {\n"
         "loadConst -time 0.0\n"
         "set tNow 0.0\n"
         "wipeAnalysis\n"
         "# Lumped masses (kip s^2/in), every node's in dofs 1 and 2: its share of\n"
         "# the self-weight and the downward constant force loads at it, over\n"
         "# g = "
      << Num{gravity} << " in/s^2.\n";
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    out << "mass " << nodes[k].tag;
    for (int dof = 1; dof <= nodes[k].ndf; ++dof) {
      if (dof <= 2)
        out << " " << Exact{masses[k]};
      else
        out << " 0.0";
    }
    out << "\n";
  }
  // Each record is written once, as a Tcl list the series reads; a 0 after
  // its last value makes the series give that value at its own time (a
  // path gives 0 at the time of its last point) and 0 after the record.
  for (const GroundMotion& motion : loading.groundMotions) {
    out << "# ground motion: " << bodyComment(motion.series) << ", dof " << motion.dof << ", " << motion.data.size()
        << " values at dt " << Exact{motion.dt} << ", factor " << Exact{motion.factor} << "\n"
        << "set record" << motion.seriesTag << " {";
    const char* gap = "";
    for (double v : motion.data) {
      out << gap << Exact{v};
      gap = " ";
    }
    out << "}\n"
        << "timeSeries Path " << motion.seriesTag << " -dt " << Exact{motion.dt} << " -values [concat $record"
        << motion.seriesTag << " 0.0] -factor " << Exact{motion.factor} << "\n"
        << "pattern UniformExcitation " << motion.patternTag << " " << motion.dof << " -accel " << motion.seriesTag
        << "\n";
  }
  // Newmark's average acceleration: unconditionally stable, no numerical
  // damping; the Transformation handler keeps every sp line of the event
  // (the Plain one would drop a non-zero one).
  out << "constraints Transformation\n"
         "numberer RCM\n"
         "system UmfPack\n"
         "test NormDispAndUnbalance "
      << Num{dynamicDispTolerance}
      << " $limit 50 0\n"
         "algorithm Newton\n"
         "integrator Newmark 0.5 0.25\n"
         "analysis Transient\n"
         "set ok [modesAndDamping "
      << modes << " " << dampingModes[0] << " " << dampingModes[1] << " " << Exact{loading.dampingRatio} << " "
      << periodsName(loading.index)
      << "]\n"
         "if {$ok == 0 && 0 < $nSteps} {set ok [takeRecordStep 1 "
      << Exact{loading.recordDt()}
      << " $limit]}\n"
         "}\n";
}

void OpenSeesTclBuilder::writeTransientLoop(std::ostream& out, const Event& loading) {
  out << "if {$ok == 0 && 0 < $nSteps} {\n"
         "record\n"
         "for {set i 2} {$i <= $nSteps} {incr i 1} {\n"
         "set ok [takeRecordStep $i "
      << Exact{loading.recordDt()}
      << " $limit]\n"
         "if {$ok != 0} {break}\n"
         "}\n"
         "}\n";
}

void OpenSeesTclBuilder::addTransientMembers(json_t* event, const Event& loading) const {
  json_object_set_new(event, "analysis", json_string("transient"));
  json_object_set_new(event, "dt", json_real(loading.recordDt()));
  json_object_set_new(event, "periodsFile", json_string(periodsName(loading.index).c_str()));
  json_object_set_new(event, "modes", json_integer(modes));
  json_object_set_new(event, "dampingRatio", json_real(loading.dampingRatio));
  json_t* fitted = json_array();
  for (int mode : dampingModes) json_array_append_new(fitted, json_integer(mode));
  json_object_set_new(event, "dampingModes", fitted);
  const std::vector<Locations::Node>& nodes = locations_.nodes();
  const std::vector<double> masses = nodeMasses(loading);
  double total[2] = {0.0, 0.0};
  for (std::size_t k = 0; k < nodes.size(); ++k)
    for (int dof = 1; dof <= 2 && dof <= nodes[k].ndf; ++dof) total[dof - 1] += masses[k];
  json_t* mass = json_object();
  json_object_set_new(mass, "1", json_real(total[0]));
  json_object_set_new(mass, "2", json_real(total[1]));
  json_object_set_new(event, "mass", mass);
  json_t* motions = json_array();
  for (const GroundMotion& motion : loading.groundMotions) {
    json_t* entry = json_object();
    json_object_set_new(entry, "series", json_stringn(motion.series.data(), motion.series.size()));
    json_object_set_new(entry, "dof", json_integer(motion.dof));
    json_object_set_new(entry, "dT", json_real(motion.dt));
    json_object_set_new(entry, "factor", json_real(motion.factor));
    json_t* values = json_array();
    for (double v : motion.data) json_array_append_new(values, json_real(v * motion.factor));
    json_object_set_new(entry, "accelerations", values);
    json_array_append_new(motions, entry);
  }
  json_object_set_new(event, "groundMotion", motions);
  json_object_set_new(event, "g", json_real(gravity));
}
