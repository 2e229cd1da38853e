// The reading of command-line words that wallrecord and wallida share: an
// option's value, numbers, and the faults each reports as a wrong command
// line with the usage line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CommandWords.h"
#include "Diagnostics.h"

namespace {

const Reporting kReporting{"prog", Printing::kAsFound, false, 0};

// Reads "--x VALUE" with the reader named by kind: what it got, or the
// message it gave.
struct Read {
  bool ok;
  double value;
  std::string text, message;
};

Read readOption(const std::vector<std::string>& words, const std::string& kind) {
  std::ostringstream err, out;
  Diagnostics diag(kReporting, err, out);
  CommandWords w(words, diag, "usage: prog [--x V]");
  Read r{false, 0.0, "", ""};
  r.ok = kind == "text" ? w.text(r.text) : kind == "value" ? w.value(r.value) : w.positive(r.value);
  EXPECT_EQ(r.ok, !diag.failed());
  r.message = err.str();
  return r;
}

TEST(CommandWords, ValuesAndTheirFaults) {
  struct Case {
    std::vector<std::string> words;
    std::string kind;
    bool ok;
    double value;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--x", "2.5"}, "positive", true, 2.5, ""},
      {{"--x", "-1"}, "value", true, -1.0, ""},
      {{"--x", "name"}, "text", true, 0.0, ""},
      {{"--x"}, "text", false, 0.0, "prog: error: --x needs a value\nusage: prog [--x V]\n"},
      {{"--x", ""}, "text", false, 0.0, "prog: error: --x needs a value, got an empty word\nusage: prog [--x V]\n"},
      {{"--x", "2m"}, "value", false, 0.0, "prog: error: --x: \"2m\" is no number\nusage: prog [--x V]\n"},
      {{"--x", "inf"}, "value", false, 0.0, "prog: error: --x: \"inf\" is no number\nusage: prog [--x V]\n"},
      {{"--x", "0"}, "positive", false, 0.0, "prog: error: --x: must be greater than 0, got 0\nusage: prog [--x V]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : "(none)");
    const Read r = readOption(c.words, c.kind);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.message, c.message);
    if (c.ok && c.kind != "text") {
      EXPECT_EQ(r.value, c.value);
    }
  }
}

TEST(CommandWords, TheReadingStopsAtTheFirstFault) {
  std::ostringstream err, out;
  Diagnostics diag(kReporting, err, out);
  const std::vector<std::string> words = {"--a", "1", "--b", "x", "--c", "2"};
  CommandWords w(words, diag, "usage: prog");
  std::vector<std::string> seen;
  for (; !w.done(); w.next()) {
    seen.push_back(w.current());
    double v = 0.0;
    w.value(v);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"--a", "--b"}));
  EXPECT_TRUE(w.failed());
}

}  // namespace
