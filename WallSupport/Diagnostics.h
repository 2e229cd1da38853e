// What one run reports, and how it ends. Every message of a program goes
// through its run's one Diagnostics, each as one line: errors read
// "<program>: error: <file>: <JSON path>: <reason>", warnings
// "<program>: warning: ...", the path part left out for a fault of a file
// as a whole, each layer that knows more of the context building up the
// reason. An error fails the run: it ends with kExitBadInput (kExitUsage
// after a wrong command line, the status given to fail once the run cannot
// go on) and writes nothing.
//
// When a line reaches standard error is the program's choice (Printing):
// as found, or held until main prints (print) what was not printed yet.
// Each program makes its choices once, in its own Reporting.cpp
// (programReporting), and every Diagnostics of the program, main's and its
// tests', reports so.
//
// Under --strict (setStrict) a run reads nothing past: a warning is written
// as an error and fails the run, and so does anything of the document that
// the program leaves out (leftOut).
//
// The same file serves wallmesh, wallscript and the library of wallview and
// wallresults; a test holds the copies to one text.
#ifndef WALL_DIAGNOSTICS_H
#define WALL_DIAGNOSTICS_H

#include <cstddef>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ExitStatus.h"

/// When the lines of a run reach standard error.
enum class Printing {
  kAsFound,      ///< every line at once
  kErrorsAtEnd,  ///< warnings and plain lines at once, errors when main prints them (print)
  kAtEnd,        ///< every line when main prints, what was not printed yet (print)
};

/// How a program reports: its choices, made once in its Reporting.cpp.
struct Reporting {
  const char* program;   ///< the name each line begins with
  Printing printing;     ///< when the lines reach standard error
  bool once;             ///< a message met again (a part reached once per event) is kept once
  std::size_t maxLines;  ///< after this many lines one "further messages left out" and no more; 0: no bound
};

/// This program's reporting; each program defines it in its Reporting.cpp.
const Reporting& programReporting();

class Diagnostics {
 public:
  /// Reports as this program does (programReporting): messages to err,
  /// fixed texts to out (both lent, they must outlive the Diagnostics).
  explicit Diagnostics(std::ostream& err = std::cerr, std::ostream& out = std::cout)
      : Diagnostics(programReporting(), err, out) {}
  /// The same, strict or not (setStrict) from the start.
  Diagnostics(bool strict, std::ostream& out, std::ostream& err) : Diagnostics(programReporting(), err, out) {
    setStrict(strict);
  }
  Diagnostics(const Reporting& reporting, std::ostream& err, std::ostream& out);

  /// An error at a JSON path of file ("" for the file as a whole).
  void error(const std::string& file, const std::string& path, const std::string& reason);
  /// An error already worded as "what: why" (an unreadable document, a
  /// failed write, a wrong argument).
  void error(const std::string& message);
  /// A warning at a JSON path of file; the run goes on. Under --strict the
  /// same text is an error instead.
  void warning(const std::string& file, const std::string& path, const std::string& reason);
  /// A wrong command line: "<program>: error: <reason>", then the usage
  /// line; the run ends with kExitUsage.
  void commandLineError(const std::string& reason, const std::string& usage);

  /// An error line for a part of the document that the model leaves out
  /// (a wall not meshed): the run goes on and writes its output, except
  /// under --strict, where it fails (leftOut).
  void leftOutError(const std::string& file, const std::string& path, const std::string& reason);
  /// A line of plain text on standard error (wallmesh's older messages).
  void line(const std::string& text);
  /// A line of plain text that tells of something left out of the model (a
  /// warning of the older messages); under --strict it fails the run.
  void leftOutLine(const std::string& text);
  /// Something of the document is left out of the output, reported
  /// already; under --strict it fails the run.
  void leftOut();
  /// A fixed text of standard output (FixedTexts.h), written at once as it
  /// stands; with flush the stream is flushed after it.
  void fixedText(const std::string& text, bool flush = false);

  /// Every warning an error from here on, and everything left out a failure.
  void setStrict(bool strict) { strict_ = strict; }
  bool strict() const { return strict_; }
  /// What --strict turned into a failure: warnings and things left out.
  int strictFailures() const { return strictFailures_; }

  /// An input error, reported already, past which the run reads on to list
  /// the others: it ends with kExitBadInput.
  void refuse() { ++refused_; }
  /// True when an input error was refused (refuse).
  bool refused() const { return refused_ > 0; }
  /// The run cannot go on; it ends with status. The first failure's status
  /// is the one kept.
  void fail(ExitStatus status);
  /// True when the run cannot go on (fail).
  bool stopped() const { return status_ != kExitSuccess; }

  /// True when the run ends without its outputs: an error, a refusal, a
  /// stop, or a failure under --strict.
  bool failed() const { return errorCount_ > 0 || refused_ > 0 || strictFailures_ > 0 || stopped(); }
  /// kExitUsage after a command-line error, else the status of a stop
  /// (fail), else kExitBadInput when the run failed, kExitSuccess otherwise.
  ExitStatus exitStatus() const;

  /// The errors, "<file>: <path>: <reason>" each (no program in front), in
  /// the order found.
  const std::vector<std::string>& errors() const { return errors_; }
  /// Every line, as it is printed, in the order found.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Prints the lines held (Printing) and not printed yet.
  void print();

 private:
  /// Keeps the line "<program>: <level>: <text>", printed now or held.
  void add(const char* level, const std::string& text, bool held);
  /// Keeps a line as it stands, printed now or held.
  void keep(const std::string& line, bool held);

  Reporting reporting_;
  std::ostream* err_;
  std::ostream* out_;
  std::vector<std::string> lines_;
  std::vector<std::string> held_;
  std::vector<std::string> errors_;
  std::set<std::string> seenErrors_;
  std::set<std::string> seenWarnings_;
  ExitStatus status_ = kExitSuccess;
  bool strict_ = false;
  bool commandLine_ = false;
  int errorCount_ = 0;
  int strictFailures_ = 0;
  int refused_ = 0;
};

/// "path.key", or key alone at the top level (path "").
std::string memberPath(const std::string& path, const char* key);
/// "path[i]".
std::string indexPath(const std::string& path, std::size_t i);
/// A number of a document as a message writes it: up to 10 significant
/// digits, no trailing zeros (1036800, 0.2, 1.5e-08).
std::string numberText(double value);

#endif
