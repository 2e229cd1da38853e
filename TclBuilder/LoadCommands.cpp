// The time series and load patterns of one event: read into its Event, each
// position's location resolved to nodes, then written from it.

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "DocumentChecks.h"
#include "FixedTexts.h"
#include "JsonPath.h"
#include "OpenSeesTclBuilder.h"
#include "TclNumber.h"

using jsonpath::child;
using jsonpath::indexed;
using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::size;
using tclnum::Num;

// ---- reading ---------------------------------------------------------------

// The event's loading: its time series, then one pattern per entry of
// "boundaryConditions" and "loads", in that order (only when the event has
// a "boundaryConditions" array).
bool OpenSeesTclBuilder::readEvent(const json_t* event, const std::string& eventPath, int& patternTag, int& seriesTag,
                                   Event& loading) {
  const char* type = requireText(event, "type", docs_.event.file, eventPath);
  if (!isAnalysed(type)) return false;
  std::map<std::string, int> seriesTags;
  records_.clear();
  readTimeSeries(event, eventPath, seriesTag, loading, seriesTags);
  if (json_is_array(member(event, "boundaryConditions"))) {
    for (const char* list : {"boundaryConditions", "loads"}) {
      const json_t* entries = member(event, list);
      for (std::size_t j = 0; j < size(entries); ++j) {
        loading.patterns.push_back(
            readPattern(element(entries, j), indexed(child(eventPath, list), j), patternTag, seriesTags));
        ++patternTag;
      }
    }
  }
  // The ground motion comes last, so that its series and patterns take the
  // tags after the event's own: an event without one keeps every tag.
  readGroundMotions(event, eventPath, type, patternTag, seriesTag, loading);
  return true;
}

void OpenSeesTclBuilder::readTimeSeries(const json_t* event, const std::string& eventPath, int& seriesTag,
                                        Event& loading, std::map<std::string, int>& seriesTags) {
  const std::string& file = docs_.event.file;
  std::string pathDtPath;  // the dt of the last path series, which the loading steps follow
  const bool timeHistory = hasGroundMotion(event);
  const json_t* series = member(event, "timeSeries");
  for (std::size_t i = 0; i < size(series); ++i) {
    const json_t* ts = element(series, i);
    const std::string tsPath = indexed(child(eventPath, "timeSeries"), i);
    const char* tsType = requireText(ts, "type", file, tsPath);
    if (!tsType) continue;
    TimeSeries line;
    // A record of a time-history event; elsewhere it is not written.
    if (timeHistory && std::strcmp(tsType, "Value") == 0) {
      readRecord(ts, tsPath);
      continue;
    }
    if (timeHistory && std::strcmp(tsType, "PathValue") == 0) {
      inputError(file, child(tsPath, "type"),
                 "a time-history event steps along its ground motion: a \"PathValue\" series (static loading "
                 "steps) cannot go with it");
      continue;
    }
    if (std::strcmp(tsType, "PathValue") == 0) {
      line.kind = TimeSeries::Kind::path;
    } else if (std::strcmp(tsType, "Constant") == 0) {
      line.kind = TimeSeries::Kind::constant;
    } else if (std::strcmp(tsType, "Linear") == 0) {
      line.kind = TimeSeries::Kind::linear;
    } else {
      diag_->warning(file, child(tsPath, "type"),
                     "time series type \"" + std::string(tsType) +
                         "\" is not written (only \"PathValue\", \"Constant\" and \"Linear\" are)" +
                         documentchecks::didYouMean(tsType, {"PathValue", "Constant", "Linear"}));
      continue;
    }
    const char* name = requireText(ts, "name", file, tsPath);
    line.tag = seriesTag;
    if (line.kind == TimeSeries::Kind::path) {
      const json_t* values = member(ts, "values");
      const std::size_t count = size(values);
      // OpenSees stops at a path of no values.
      if (count == 0) inputError(file, child(tsPath, "values"), "a path series needs at least one point, got none");
      line.dt = readNumber(member(ts, "dt"));
      for (std::size_t k = 0; k < count; ++k) line.values.push_back(readNumber(element(element(values, k), 0)));
      loading.hasPath = true;
      loading.pathDt = line.dt;
      loading.pathValues = line.values;
      pathDtPath = child(tsPath, "dt");
    } else {
      line.factor = readNumber(member(ts, "factor"));
    }
    loading.series.push_back(std::move(line));
    if (name) seriesTags[name] = seriesTag;
    ++seriesTag;
  }
  if (loading.pathValues.size() > 1 && !(loading.pathDt > 0.0 && std::isfinite(loading.pathDt)))
    inputError(file, pathDtPath, "the loading steps follow this series: its dt must be a positive number");
}

std::vector<const char*> OpenSeesTclBuilder::readDofs(const json_t* pos, const std::string& posPath, LoadKind kind) {
  const json_t* dofs = member(pos, "dofs");
  std::vector<const char*> texts(size(dofs), nullptr);
  for (std::size_t m = 0; m < texts.size(); ++m) {
    const json_t* dof = element(dofs, m);
    const std::string dofPath = indexed(child(posPath, "dofs"), m);
    const char* text = jsonread::readString(dof);
    if (!text)
      inputError(docs_.event.file, dofPath, std::string("expected a string, got ") + jsonread::kindName(dof));
    else if (kind == LoadKind::displacement && !jsonread::isDecimalInteger(text))
      inputError(docs_.event.file, dofPath, "\"" + std::string(text) + "\" is not a decimal integer");
    else
      texts[m] = text;
  }
  return texts;
}

// One entry of "boundaryConditions" or "loads": its kinds from its "type",
// then its positions. An entry of unknown position kind is its comment
// line alone.
Pattern OpenSeesTclBuilder::readPattern(const json_t* entry, const std::string& entryPath, int patternTag,
                                        const std::map<std::string, int>& seriesTags) {
  const std::string& file = docs_.event.file;
  Pattern pattern;
  const char* name = requireText(entry, "name", file, entryPath);
  const char* patternType = requireText(entry, "type", file, entryPath);
  const char* seriesName = requireText(entry, "timeSeries", file, entryPath);
  if (!patternType) return pattern;
  // The pattern types a near miss is compared with.
  const std::vector<std::string> typeNames = {"PointForce", "PointDisplacement", "LineForce", "LineDisplacement"};
  LoadKind kind = LoadKind::none;
  if (std::strstr(patternType, "Force"))
    kind = LoadKind::force;
  else if (std::strstr(patternType, "Displacement"))
    kind = LoadKind::displacement;
  else
    diag_->fixedText(fixedtext::loadTypeNotFound);
  const bool point = std::strstr(patternType, "Point") != nullptr;
  const bool line = !point && std::strstr(patternType, "Line") != nullptr;
  if (!point && !line) diag_->fixedText(fixedtext::positionTypeNotFound);
  const std::string typePath = child(entryPath, "type");
  const std::string typeText = "pattern type \"" + std::string(patternType) + "\" names no ";
  if (!point && !line)
    diag_->warning(file, typePath,
                   typeText + "position kind (it must contain \"Point\" or \"Line\"): the pattern is not written" +
                       documentchecks::didYouMean(patternType, typeNames));
  else if (kind == LoadKind::none)
    diag_->warning(file, typePath,
                   typeText + "load kind (it must contain \"Force\" or \"Displacement\"): its positions load nothing" +
                       documentchecks::didYouMean(patternType, typeNames));

  pattern.name = name ? name : "";
  pattern.shape = Pattern::Shape::comment;
  if (!point && !line) return pattern;
  pattern.shape = Pattern::Shape::block;
  pattern.tag = patternTag;
  pattern.series = seriesName ? patternSeries(seriesName, entryPath, seriesTags) : 0;
  const json_t* positions = member(entry, "positions");
  for (std::size_t k = 0; k < size(positions); ++k) {
    const std::string posPath = indexed(child(entryPath, "positions"), k);
    if (point)
      readPointLoads(element(positions, k), posPath, kind, pattern);
    else
      readLineLoads(element(positions, k), posPath, kind, pattern);
  }
  return pattern;
}

int OpenSeesTclBuilder::patternSeries(const char* seriesName, const std::string& entryPath,
                                      const std::map<std::string, int>& seriesTags) {
  const auto found = seriesTags.find(seriesName);
  if (found != seriesTags.end()) return found->second;
  // OpenSees stops at a pattern of no series.
  std::vector<std::string> names;
  for (const auto& written : seriesTags) names.push_back(written.first);
  inputError(docs_.event.file, child(entryPath, "timeSeries"),
             "\"" + std::string(seriesName) + "\" names no time series of this event" +
                 documentchecks::didYouMean(seriesName, names));
  return 0;
}

void OpenSeesTclBuilder::checkImposedDofs(std::vector<const char*>& dofs, const std::vector<int>& nodes,
                                          const std::string& posPath, LoadKind kind) {
  bool any = false;
  int ndf = 0;
  for (int tag : nodes) {
    const Locations::Node* node = locations_.findNode(tag);
    if (node && (!any || node->ndf < ndf)) ndf = node->ndf;
    any = any || node;
  }
  for (std::size_t m = 0; m < dofs.size(); ++m) {
    if (!dofs[m]) continue;
    int32_t dof = 0;
    // A force line is written for the dof texts "1" to "3" only.
    const bool written =
        kind != LoadKind::force || (std::strlen(dofs[m]) == 1 && dofs[m][0] >= '1' && dofs[m][0] <= '3');
    if (written && jsonread::leadingInt(dofs[m], dof) && dof >= 1 && dof <= ndf) continue;
    inputError(docs_.event.file, indexed(child(posPath, "dofs"), m),
               "\"" + std::string(dofs[m]) + "\" is not a degree of freedom of the loaded nodes (1 to " +
                   std::to_string(ndf) + ")");
    dofs[m] = nullptr;
  }
}

void OpenSeesTclBuilder::checkScales(const json_t* scales, std::size_t dofs, const std::string& posPath) {
  if (!json_is_array(scales) || size(scales) >= dofs) return;
  diag_->warning(docs_.event.file, child(posPath, "scales"),
                 std::to_string(size(scales)) + " scales for " + std::to_string(dofs) +
                     " dofs: a dof without its scale reads as 0");
}

namespace {
// A position's load at one node and dof, when the script has a line for it:
// every sp line, and a force line for the dofs "1" to "3".
void addLoadLine(Pattern& pattern, LoadKind kind, int node, const char* dof, double value) {
  const bool written = kind == LoadKind::displacement ||
                       (kind == LoadKind::force &&
                        (std::strcmp(dof, "1") == 0 || std::strcmp(dof, "2") == 0 || std::strcmp(dof, "3") == 0));
  if (written) pattern.lines.push_back({kind, node, dof, value});
}
}  // namespace

void OpenSeesTclBuilder::readPointLoads(const json_t* pos, const std::string& posPath, LoadKind kind,
                                        Pattern& pattern) {
  const json_t* scales = member(pos, "scales");
  const int node = locations_.resolveLocation(pos, docs_.event.file, posPath);
  std::vector<const char*> dofs = readDofs(pos, posPath, kind);
  if (node == -1 || !locations_.requireModelNode(node, docs_.event.file, posPath)) return;
  if (kind != LoadKind::none) checkImposedDofs(dofs, {node}, posPath, kind);
  checkScales(scales, dofs.size(), posPath);
  for (std::size_t m = 0; m < dofs.size(); ++m)
    if (dofs[m]) addLoadLine(pattern, kind, node, dofs[m], readNumber(element(scales, m)));
}

// Every node on the segment carries the displacement; a force is shared
// out among them.
void OpenSeesTclBuilder::readLineLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern) {
  const std::string& file = docs_.event.file;
  const json_t* scales = member(pos, "scales");
  const int a = locations_.resolveLocation(member(pos, "startPoint"), file, child(posPath, "startPoint"));
  const int b = locations_.resolveLocation(member(pos, "endPoint"), file, child(posPath, "endPoint"));
  std::vector<const char*> dofs = readDofs(pos, posPath, kind);
  std::vector<int> nodes;
  const int found = locations_.nodesBetween(a, b, file, posPath, nodes);
  if (found <= 0) return;
  // The nodes before a tag of 0 or less are loaded; the dofs are checked
  // against them (all found, when none is).
  std::vector<int> loaded;
  for (int node : nodes) {
    if (node <= 0) break;
    loaded.push_back(node);
  }
  if (kind != LoadKind::none) checkImposedDofs(dofs, loaded.empty() ? nodes : loaded, posPath, kind);
  checkScales(scales, dofs.size(), posPath);
  for (int node : loaded) {
    for (std::size_t m = 0; m < dofs.size(); ++m) {
      if (!dofs[m]) continue;
      const double scale = readNumber(element(scales, m));
      addLoadLine(pattern, kind, node, dofs[m], kind == LoadKind::force ? scale / found : scale);
    }
  }
}

// ---- writing ---------------------------------------------------------------

bool OpenSeesTclBuilder::processEvent(std::ostream& out, const json_t* event, int& patternTag, int& seriesTag) {
  Event loading;
  if (!readEvent(event, "Events[0]", patternTag, seriesTag, loading)) return false;
  writeEventLoading(out, loading);
  return true;
}

void OpenSeesTclBuilder::writeEventLoading(std::ostream& out, const Event& loading) {
  for (const TimeSeries& series : loading.series) writeTimeSeries(out, series);
  for (const Pattern& pattern : loading.patterns) writePattern(out, pattern);
}

void OpenSeesTclBuilder::writeTimeSeries(std::ostream& out, const TimeSeries& series) {
  if (series.kind == TimeSeries::Kind::path) {
    out << "timeSeries Path " << series.tag << " -dt " << Num{series.dt} << " -values { ";
    for (double v : series.values) out << Num{v} << " ";
    // -useLast: at the time of its last point a path would otherwise
    // already give 0, and the loading ends on that point.
    out << " } -useLast\n"
        << "set nPts " << series.values.size() << " \n";
  } else {
    out << (series.kind == TimeSeries::Kind::constant ? "timeSeries Constant " : "timeSeries Linear ") << series.tag
        << " -factor " << Num{series.factor} << "\n";
  }
}

// A comment line must stay one comment: no line end, no backslash that
// could join the next line to it, and no other control byte (Ctrl-Z ends a
// sourced script where it stands).
std::string OpenSeesTclBuilder::commentLine(const std::string& name) {
  std::string text = name;
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '\\') c = ' ';
  }
  return text;
}

// One "pattern Plain" block: the comment line with the entry's name, then
// the load lines of its positions.
void OpenSeesTclBuilder::writePattern(std::ostream& out, const Pattern& pattern) {
  if (pattern.shape == Pattern::Shape::nothing) return;
  out << "\n # " << commentLine(pattern.name) << " \n";
  if (pattern.shape == Pattern::Shape::comment) return;
  out << "pattern Plain " << pattern.tag << " " << pattern.series << " {\n";
  for (const LoadLine& line : pattern.lines) writeLoadLine(out, line);
  out << "}\n";
}

void OpenSeesTclBuilder::writeLoadLine(std::ostream& out, const LoadLine& line) {
  if (line.kind == LoadKind::displacement)
    out << "  sp " << line.node << " " << line.dof << " " << Num{line.value} << "\n";
  else if (line.dof == "1")
    out << "  load " << line.node << " " << Num{line.value} << " 0.0\n";
  else if (line.dof == "2")
    out << "  load " << line.node << " 0.0 " << Num{line.value} << "\n";
  else
    out << "  load " << line.node << " 0.0 0.0 " << Num{line.value} << "\n";
}
