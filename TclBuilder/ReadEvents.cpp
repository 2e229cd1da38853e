// The events of the EVENT document: each read into its Event with its time
// series and load patterns, each position's location resolved to nodes.

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "ContinuumReader.h"
#include "DocumentChecks.h"
#include "FixedTexts.h"
#include "TclNumber.h"

using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;
using jsonread::size;
using tclnum::Num;

// ---- reading ---------------------------------------------------------------

void ContinuumReader::readEvents(ContinuumScript& script) {
  const json_t* events = member(docs_.event.root.get(), "Events");
  const json_t* entries = member(docs_.edp.root.get(), "EngineeringDemandParameters");
  // What the checks of the loading as a whole read, first: their warnings
  // come before those of any one event.
  std::vector<EventOutline> outlines;
  for (std::size_t i = 0; i < size(events); ++i) {
    const json_t* event = element(events, i);
    EventOutline outline;
    outline.type = jsonread::readString(member(event, "type"));
    outline.name = jsonread::readString(member(event, "name"));
    outline.boundaryConditions = json_is_array(member(event, "boundaryConditions"));
    outline.loads = size(member(event, "loads"));
    outlines.push_back(outline);
  }
  std::vector<const char*> entryNames;
  for (std::size_t j = 0; j < size(entries); ++j)
    entryNames.push_back(jsonread::readString(member(element(entries, j), "name")));
  checkLoading(outlines, entryNames);

  int patternTag = 1;
  int seriesTag = 1;
  script.events.clear();
  for (std::size_t i = 0; i < size(events); ++i) {
    const json_t* event = element(events, i);
    const std::string eventPath = indexPath("Events", i);
    Event loading;
    loading.index = i;
    loading.analysed = readEvent(event, eventPath, script, patternTag, seriesTag, loading);
    // Every event's recorders are checked; only an analysed event's reach
    // the script.
    readRecorders(event, eventPath, loading);
    loading.name = outlines[i].name ? outlines[i].name : "";
    script.events.push_back(std::move(loading));
  }
  nameRecorderFiles(script.events);
}

// The event's loading: its time series, then one pattern per entry of
// "boundaryConditions" and "loads", in that order (only when the event has
// a "boundaryConditions" array).
bool ContinuumReader::readEvent(const json_t* event, const std::string& eventPath, const ContinuumScript& script,
                                int& patternTag, int& seriesTag, Event& loading) {
  const char* type = requireText(event, "type", docs_.event.file, eventPath);
  if (!isAnalysedType(type)) return false;
  std::map<std::string, int> seriesTags;
  Records records;
  readTimeSeries(event, eventPath, seriesTag, loading, seriesTags, records);
  if (json_is_array(member(event, "boundaryConditions"))) {
    for (const char* list : {"boundaryConditions", "loads"}) {
      const json_t* entries = member(event, list);
      for (std::size_t j = 0; j < size(entries); ++j) {
        loading.patterns.push_back(
            readPattern(element(entries, j), indexPath(memberPath(eventPath, list), j), patternTag, seriesTags));
        ++patternTag;
      }
    }
  }
  // The ground motion comes last, so that its series and patterns take the
  // tags after the event's own: an event without one keeps every tag.
  readGroundMotions(event, eventPath, type, script, records, patternTag, seriesTag, loading);
  return true;
}

void ContinuumReader::readTimeSeries(const json_t* event, const std::string& eventPath, int& seriesTag, Event& loading,
                                     std::map<std::string, int>& seriesTags, Records& records) {
  const std::string& file = docs_.event.file;
  std::string pathDtPath;  // the dt of the last path series, which the loading steps follow
  const bool timeHistory = hasGroundMotion(event);
  const json_t* series = member(event, "timeSeries");
  for (std::size_t i = 0; i < size(series); ++i) {
    const json_t* ts = element(series, i);
    const std::string tsPath = indexPath(memberPath(eventPath, "timeSeries"), i);
    const char* tsType = requireText(ts, "type", file, tsPath);
    if (!tsType) continue;
    TimeSeries line;
    // A record of a time-history event; elsewhere it is not written.
    if (timeHistory && std::strcmp(tsType, "Value") == 0) {
      readRecord(ts, tsPath, records);
      continue;
    }
    if (timeHistory && std::strcmp(tsType, "PathValue") == 0) {
      inputError(file, memberPath(tsPath, "type"),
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
      diag_->warning(file, memberPath(tsPath, "type"),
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
      if (count == 0)
        inputError(file, memberPath(tsPath, "values"), "a path series needs at least one point, got none");
      line.dt = readNumber(member(ts, "dt"));
      for (std::size_t k = 0; k < count; ++k) line.values.push_back(readNumber(element(element(values, k), 0)));
      loading.hasPath = true;
      loading.pathDt = line.dt;
      loading.pathValues = line.values;
      pathDtPath = memberPath(tsPath, "dt");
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

std::vector<const char*> ContinuumReader::readDofs(const json_t* pos, const std::string& posPath, LoadKind kind) {
  const json_t* dofs = member(pos, "dofs");
  std::vector<const char*> texts(size(dofs), nullptr);
  for (std::size_t m = 0; m < texts.size(); ++m) {
    const json_t* dof = element(dofs, m);
    const std::string dofPath = indexPath(memberPath(posPath, "dofs"), m);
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
Pattern ContinuumReader::readPattern(const json_t* entry, const std::string& entryPath, int patternTag,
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
  const std::string typePath = memberPath(entryPath, "type");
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
    const std::string posPath = indexPath(memberPath(entryPath, "positions"), k);
    if (point)
      readPointLoads(element(positions, k), posPath, kind, pattern);
    else
      readLineLoads(element(positions, k), posPath, kind, pattern);
  }
  return pattern;
}

int ContinuumReader::patternSeries(const char* seriesName, const std::string& entryPath,
                                   const std::map<std::string, int>& seriesTags) {
  const auto found = seriesTags.find(seriesName);
  if (found != seriesTags.end()) return found->second;
  // OpenSees stops at a pattern of no series.
  std::vector<std::string> names;
  for (const auto& written : seriesTags) names.push_back(written.first);
  inputError(docs_.event.file, memberPath(entryPath, "timeSeries"),
             "\"" + std::string(seriesName) + "\" names no time series of this event" +
                 documentchecks::didYouMean(seriesName, names));
  return 0;
}

void ContinuumReader::checkImposedDofs(std::vector<const char*>& dofs, const std::vector<int>& nodes,
                                       const std::string& posPath, LoadKind kind) {
  bool any = false;
  int ndf = 0;
  for (int tag : nodes) {
    const ModelNode* node = locations_.findNode(tag);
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
    inputError(docs_.event.file, indexPath(memberPath(posPath, "dofs"), m),
               "\"" + std::string(dofs[m]) + "\" is not a degree of freedom of the loaded nodes (1 to " +
                   std::to_string(ndf) + ")");
    dofs[m] = nullptr;
  }
}

void ContinuumReader::checkScales(const json_t* scales, std::size_t dofs, const std::string& posPath) {
  if (!json_is_array(scales) || size(scales) >= dofs) return;
  diag_->warning(docs_.event.file, memberPath(posPath, "scales"),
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

void ContinuumReader::readPointLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern) {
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
void ContinuumReader::readLineLoads(const json_t* pos, const std::string& posPath, LoadKind kind, Pattern& pattern) {
  const std::string& file = docs_.event.file;
  const json_t* scales = member(pos, "scales");
  const int a = locations_.resolveLocation(member(pos, "startPoint"), file, memberPath(posPath, "startPoint"));
  const int b = locations_.resolveLocation(member(pos, "endPoint"), file, memberPath(posPath, "endPoint"));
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
