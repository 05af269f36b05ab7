#pragma once
// What a command of grafopt-solve tells, as values instead of printed text:
// RunCommand fills it when given one (for --json), and then prints nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "base/message.h"
#include "core/problem_model.h"
#include "core/solve.h"

namespace grafopt::cli {

enum class ReportedKind {
  Refusal,       // a message box's caption and text; the command stopped (exit 1)
  Warning,       // told on the way; the command went on (a record read in part)
  RunTimeError,  // a file failed (exit 1)
};

// Caption and text as grafopt-solve prints them (UTF-8; a file name is the
// bytes it was given).
struct ReportedMessage {
  ReportedKind kind = ReportedKind::Refusal;
  std::string caption;
  std::string text;
};

struct ReportedRecord {
  std::uint32_t number = 0;
  std::int32_t code = 0;
  std::string title;  // UTF-8
};

struct CliReport {
  std::vector<ReportedMessage> messages;  // in the order they were told
  std::vector<std::string> canonical;     // --canonical: the texts, UTF-8
  std::vector<ReportedRecord> records;    // --list
  // The Solve, when one was asked for (whether it succeeded or refused): the
  // model it left, its result lines and their marks, and the reason of its
  // refusal.
  bool solveRan = false;
  bool solved = false;
  RefusalReason refusal = RefusalReason::None;
  ProblemModel model;
  std::vector<std::string> resultLines;
  SolveMarks resultMarks;
};

}  // namespace grafopt::cli
