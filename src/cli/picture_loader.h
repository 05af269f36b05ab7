#pragma once
// Finding and loading grafopt-solve's picture writer (picture_module.h).
// The module is looked for only in the folder of the running program, as
// the system gives it (/proc/self/exe): never in the current directory,
// never through an environment variable, so nothing outside the
// installation can have code run by a --png.

#include <string>

#include "cli/picture_module.h"

namespace grafopt::cli {

// The module's path beside the running program; empty when the program's
// own path cannot be read.
[[nodiscard]] std::string PictureModulePath();

// Loads the module once (later calls give the same table) and checks that
// it was built with this program's table and model. nullptr with the reason
// in `error` when it is missing, unloadable or of another build.
[[nodiscard]] const PictureModule* LoadPictureModule(std::string& error);

}  // namespace grafopt::cli
