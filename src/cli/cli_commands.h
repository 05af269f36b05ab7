#pragma once
// The commands of grafopt-solve over the problem core. Each writes its
// results to `out` and its refusals to `err` (UTF-8) and returns the exit
// status (cli_options.h).

#include <iosfwd>

#include "cli/cli_options.h"
#include "core/problem_model.h"

namespace grafopt::cli {

// Runs the command that the options ask for.
[[nodiscard]] int RunCli(const CliOptions& options, std::ostream& out, std::ostream& err);

// Prints a refusal as the message box shows it: the caption on one line, the
// text on the next. Returns kExitRefused.
int PrintRefusal(std::ostream& err, std::string_view caption, std::string_view text);

// Puts the constraint texts into the model's constraint list as the
// constraint editor takes typed texts, in order: more than ten are refused,
// as is the first text that does not parse. False after printing the refusal.
[[nodiscard]] bool LoadConstraints(const CliOptions& options, ProblemModel& model,
                                   std::ostream& err);

}  // namespace grafopt::cli
