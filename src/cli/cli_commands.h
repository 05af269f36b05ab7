#pragma once
// The commands of grafopt-solve. They go through the exercise session, as
// the dialog's commands do. Each writes its results to `out` and its
// refusals to `err` (UTF-8) and returns the exit status (cli_options.h).

#include <iosfwd>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace grafopt::cli {

// Runs the command that the options ask for (with --json, through RunJson).
[[nodiscard]] int RunCli(const CliOptions& options, std::ostream& out, std::ostream& err);

// Runs the command; with a report, everything it would print (result lines,
// messages, list and canonical texts) goes into the report instead, and
// the Solve's model and result lines with it.
[[nodiscard]] int RunCommand(const CliOptions& options, std::ostream& out, std::ostream& err,
                             CliReport* report);

// Prints a refusal as the message box shows it: the caption on one line, the
// text on the next, each with its control characters escaped (a line break
// inside the text is printed as \r\n). Returns kExitRefused.
int PrintRefusal(std::ostream& err, std::string_view caption, std::string_view text);

}  // namespace grafopt::cli
