#pragma once
// The text printer of grafopt-solve: a command's report as lines of UTF-8,
// its results (result lines, explanation, --list records, --canonical
// texts) on standard output and its messages on standard error, in the
// order they were told. Texts of the exercise are printed with their control
// characters escaped, so that one text is one line.

#include <iosfwd>

#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace grafopt::cli {

// Prints `report` of the command `options` ran: the messages told before the
// results, the results, then the messages told after them. A message is its
// caption on one line and its text on the next (a line break inside the
// text, CR LF, ends a line too); a message of bytes as given is printed as
// it is.
void PrintReport(const CliOptions& options, const CliReport& report, std::ostream& out,
                 std::ostream& err);

}  // namespace grafopt::cli
