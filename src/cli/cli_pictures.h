#pragma once
// The pictures and handouts of grafopt-solve (--png, --svg, --pdf): the
// exercise on a session gathered into what the picture module draws, and
// the module called. The module is loaded only here, only when one of them
// was asked for.

#include <string>

#include "cli/cli_options.h"
#include "cli/cli_report.h"
#include "session/exercise_session.h"

namespace grafopt::cli {

// Writes the pictures the options ask for of the exercise just solved on
// `session` (its title, statement and result lines as they stand, the
// explanation with --explain): "" when every one was written (or none was
// asked for), else the reason of the first that failed. Requires: the
// session's last Solve succeeded.
[[nodiscard]] std::string WriteSolvedPictures(const CliOptions& options,
                                              const ExerciseSession& session);

// --store F --pdf FILE without --record: every record solved as choosing it
// in Grafopt does, one page each; a refused Solve gets its page with the
// refusal. Tells nothing on success; what went wrong into `report`. The
// exit status.
[[nodiscard]] int RunStoreHandout(const CliOptions& options, CliReport& report);

}  // namespace grafopt::cli
