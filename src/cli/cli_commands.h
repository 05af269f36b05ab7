#pragma once
// The commands of grafopt-solve. They go through the exercise session, as
// the dialog's commands do, and tell what they find in a report
// (cli_report.h), which the text or the JSON printer renders.

#include <iosfwd>

#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace grafopt::cli {

// Runs the command that the options ask for and prints what it tells: the
// help text, a JSON document (--json), or the report as text. Returns the
// exit status (cli_options.h).
[[nodiscard]] int RunCli(const CliOptions& options, std::ostream& out, std::ostream& err);

// Runs the command (not --help) into `report`, printing nothing; returns the
// exit status.
[[nodiscard]] int RunCommand(const CliOptions& options, CliReport& report);

}  // namespace grafopt::cli
