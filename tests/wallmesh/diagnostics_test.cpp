// The one Diagnostics of every program (a copy of one text): when each
// kind of line reaches standard error under each Printing, and what fails
// a run. Each program's own choice (Reporting.cpp) is held by its golden
// runs; these hold the choices themselves.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Diagnostics.h"

namespace {

/// One run of the same messages; what standard error holds before and
/// after main prints.
struct Printed {
  std::string beforePrint;
  std::string afterPrint;
};

Printed report(const Reporting& reporting) {
  std::ostringstream err;
  std::ostringstream out;
  Diagnostics diag(reporting, err, out);
  diag.warning("a.json", "w", "odd");
  diag.error("a.json", "x", "wrong");
  diag.line("a plain line");
  diag.warning("a.json", "w", "odd");
  diag.error("a.json", "x", "wrong");
  diag.fixedText("fixed\n");
  EXPECT_EQ(out.str(), "fixed\n");  // fixed texts go to standard output, at once
  Printed printed{err.str(), ""};
  diag.print();
  printed.afterPrint = err.str();
  diag.print();  // what was printed is not printed again
  EXPECT_EQ(err.str(), printed.afterPrint);
  return printed;
}

}  // namespace

TEST(Diagnostics, EachPrintingPrintsEachLineOnceInItsTime) {
  const std::string warning = "p: warning: a.json: w: odd\n";
  const std::string error = "p: error: a.json: x: wrong\n";
  const std::string plain = "a plain line\n";
  struct Case {
    Printing printing;
    bool once;
    std::string beforePrint;
    std::string afterPrint;
  };
  const Case cases[] = {
      {Printing::kAsFound, false, warning + error + plain + warning + error, warning + error + plain + warning + error},
      {Printing::kErrorsAtEnd, false, warning + plain + warning, warning + plain + warning + error + error},
      {Printing::kErrorsAtEnd, true, warning + plain, warning + plain + error},
      {Printing::kAtEnd, false, "", warning + error + plain + warning + error},
      {Printing::kAtEnd, true, "", warning + error + plain},
  };
  for (const Case& c : cases) {
    const Printed printed = report(Reporting{"p", c.printing, c.once, 0});
    EXPECT_EQ(printed.beforePrint, c.beforePrint) << static_cast<int>(c.printing) << " once " << c.once;
    EXPECT_EQ(printed.afterPrint, c.afterPrint) << static_cast<int>(c.printing) << " once " << c.once;
  }
}

TEST(Diagnostics, AtMostMaxLinesThenOneLineForTheRest) {
  std::ostringstream err;
  std::ostringstream out;
  Diagnostics diag(Reporting{"p", Printing::kAtEnd, false, 2}, err, out);
  diag.warning("a.json", "", "one");
  diag.warning("a.json", "", "two");
  diag.error("a.json", "", "three");
  diag.error("a.json", "", "four");
  EXPECT_EQ(diag.lines(), (std::vector<std::string>{"p: warning: a.json: one", "p: warning: a.json: two",
                                                    "p: error: further messages left out"}));
  EXPECT_TRUE(diag.failed());  // an error left out of the lines still fails the run
  EXPECT_EQ(diag.exitStatus(), kExitBadInput);
}

TEST(Diagnostics, WhatFailsARunAndItsStatus) {
  const Reporting reporting{"p", Printing::kAsFound, false, 0};
  std::ostringstream err;
  std::ostringstream out;
  {
    Diagnostics diag(reporting, err, out);
    diag.warning("a.json", "w", "odd");
    diag.leftOutError("a.json", "wall", "not meshed");  // an error line that leaves a part out
    diag.leftOutLine("left out");
    EXPECT_FALSE(diag.failed());
    EXPECT_EQ(diag.exitStatus(), kExitSuccess);
  }
  {
    Diagnostics strict(reporting, err, out);
    strict.setStrict(true);
    strict.warning("a.json", "w", "odd");
    strict.leftOutError("a.json", "wall", "not meshed");
    strict.leftOutLine("left out");
    EXPECT_EQ(strict.strictFailures(), 3);
    EXPECT_EQ(strict.errors(), std::vector<std::string>{"a.json: w: odd"});
    EXPECT_EQ(strict.exitStatus(), kExitBadInput);
  }
  {
    Diagnostics stopped(reporting, err, out);
    stopped.error("a.json", "", "unreadable");
    stopped.fail(kExitUsage);
    stopped.fail(kExitBadInput);  // the first stop's status is the one kept
    EXPECT_EQ(stopped.exitStatus(), kExitUsage);
  }
  {
    Diagnostics usage(reporting, err, out);
    usage.commandLineError("wrong number of arguments", "usage: p a b");
    EXPECT_EQ(usage.lines(), (std::vector<std::string>{"p: error: wrong number of arguments", "usage: p a b"}));
    EXPECT_EQ(usage.exitStatus(), kExitUsage);
  }
  {
    Diagnostics refused(reporting, err, out);
    refused.refuse();
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(refused.exitStatus(), kExitBadInput);
  }
}
