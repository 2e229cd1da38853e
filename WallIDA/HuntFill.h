#ifndef WALLIDA_HUNTFILL_H
#define WALLIDA_HUNTFILL_H

// The levels of one record of an incremental dynamic analysis, by
// hunt-and-fill: the record is scaled up a growing step at a time (the
// hunt) until a run collapses, then the interval between the highest level
// that stood and the lowest that collapsed is halved until it is within
// the tolerance (the bracket), then the largest gaps between the levels
// that stood (and 0) are halved (the fill), until the record has had its
// runs. Each call looks at the runs so far only, so a run cut short and
// started again picks up where it was.
//
// A numerical failure (the analysis could not go on and its drift stayed
// under the collapse limit) steps as a collapse: above such a level
// the analysis of the same record mostly fails again, so a hunt on past it
// spends the runs on levels that say nothing, and where the analysis stops
// going on is the bracket sought. The outcome keeps it apart all the same.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class Outcome {
  Stood,      ///< the whole record ran, the peak drift within the collapse limit
  Collapsed,  ///< the peak drift exceeded the collapse limit
  Failed,     ///< the analysis stopped short, its drift within the limit: a numerical failure
};

/// "stood", "collapsed", "failed".
const char* outcomeName(Outcome outcome);
/// The outcome of its name; false for any other word.
bool outcomeOfName(const std::string& name, Outcome& outcome);

/// One run of a record: the intensity it was scaled to (g), its outcome
/// and its peak interstory drift ratio (negative: not known, a run that
/// recorded no row).
struct Run {
  double intensity = 0.0;
  Outcome outcome = Outcome::Stood;
  double peakDrift = -1.0;
};

/// The parameters of hunt-and-fill, intensities in g.
struct HuntFill {
  double first = 0.1;     ///< the first level
  double step = 0.1;      ///< the first step of the hunt
  double growth = 0.05;   ///< what each further step of the hunt adds to the one before
  std::size_t runs = 12;  ///< runs per record, all three stages together
  double tolerance =
      0.05;  ///< the bracket is done when the lowest collapse is this close to the highest level below it that stood
};

/// The levels of the hunt: first, first + step, first + 2 step + growth,
/// ... (level k + 1 is level k plus step + k growth) up to and including
/// the first beyond upTo.
std::vector<double> huntLevels(const HuntFill& p, double upTo);

/// Where a record stands: the lowest level that did not stand (a collapse
/// or a failure) and the highest level below it that stood (0 when none).
struct Bracket {
  bool collapsed = false;  ///< some run did not stand
  double stood = 0.0;      ///< the highest level below `lowest` that stood
  double lowest = 0.0;     ///< the lowest level that did not stand
};
Bracket bracketOf(const std::vector<Run>& runs);

/// The next level to run, or none when the record has had its runs, or
/// its bracket is within the tolerance and no gap below it is wider.
std::optional<double> nextIntensity(const std::vector<Run>& runs, const HuntFill& p);

#endif
