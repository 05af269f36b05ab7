#pragma once
// The run-time error of a failed file operation, in the shape every library
// hands back (base/message.h). The store never shows or prints a message itself.

#include <string>
#include <string_view>
#include <utility>

#include "base/message.h"

namespace grafopt {

// "Run-time error" with the text `what` + " " + file + ": " + the system's
// text for `errorNumber`, e.g. "Cannot write Grafopt.exc: No space left on device".
[[nodiscard]] Result RunTimeErrorResult(std::string_view what, std::string_view file,
                                        int errorNumber);

}  // namespace grafopt
