#pragma once
// What a command of grafopt-solve tells, as one value: every command fills
// a report, and a printer renders it: the text printer (cli_text.h) as
// lines on standard output and standard error, the JSON printer
// (cli_json.h) as one document. Texts are kept as the command told them
// (Windows-1252, or bytes as given); each printer converts them.

#include <cstddef>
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

struct ReportedMessage {
  ReportedKind kind = ReportedKind::Refusal;
  std::string caption;
  std::string text;
  // The caption and text are bytes as they were given (a text that names a
  // file by the bytes of its name) and are printed as they are; otherwise
  // they are Windows-1252 texts, printed as UTF-8.
  bool asGiven = false;
};

struct ReportedRecord {
  std::uint32_t number = 0;
  std::int32_t code = 0;
  std::string title;  // Windows-1252
};

struct CliReport {
  std::vector<ReportedMessage> messages;  // in the order they were told
  // How many of the messages were told before the results (the --list
  // records, the --canonical texts, the result lines and the explanation);
  // the others came after them.
  std::size_t messagesBeforeResults = 0;
  std::vector<std::string> canonical;   // --canonical: the texts, Windows-1252
  std::vector<ReportedRecord> records;  // --list
  // The Solve, when one was asked for (whether it succeeded or refused): the
  // model it left, its result lines and their marks, and the reason of its
  // refusal.
  bool solveRan = false;
  bool solved = false;
  RefusalReason refusal = RefusalReason::None;
  ProblemModel model;
  std::vector<std::string> resultLines;  // Windows-1252
  SolveMarks resultMarks;
};

}  // namespace grafopt::cli
