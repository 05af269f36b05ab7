#pragma once
// grafopt-solve --json: everything a command tells (result lines, vertexes
// with Z and marks, the explanation when asked, refusals and run-time
// errors with caption and text, the --list records, the --canonical texts)
// as one JSON document on standard output. Its shape is described by
// docs/grafopt-solve.schema.json; "formatVersion" grows only when a field
// changes meaning or goes away.

#include <string>

#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace grafopt::cli {

inline constexpr int kJsonFormatVersion = 1;

// The JSON printer: the document of the report of a command that ended with
// `status`, indented by two blanks, ending in a newline. Usage errors never
// get here (they stay text on standard error), nor does --help (its text).
[[nodiscard]] std::string JsonDocument(const CliOptions& options, const CliReport& report,
                                       int status);

}  // namespace grafopt::cli
