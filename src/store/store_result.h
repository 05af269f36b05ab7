#pragma once
// What a store operation hands back to its caller: done (with the message to
// show, if any), skipped silently, refused with a message, or a run-time
// error on a file. The store never shows or prints a message itself.

#include <string>
#include <string_view>
#include <utility>

#include "core/solve.h"

namespace grafopt {

enum class StoreStatus {
  Done,     // the operation did its work; `message` is to be shown when its caption is not empty
  Skipped,  // nothing was done and nothing is to be said (a file that cannot be opened, no such
            // record)
  Refused,  // nothing was written; `message` says why
  RunTimeError,  // an open file failed: `message` is "Run-time error" with what failed, the file
                 // and the system's reason; the program ends with a non-zero status
};

struct StoreResult {
  StoreStatus status = StoreStatus::Done;
  Message message;
  [[nodiscard]] bool Ok() const { return status == StoreStatus::Done; }
};

[[nodiscard]] inline StoreResult DoneResult(Message message = {}) {
  return {StoreStatus::Done, std::move(message)};
}
[[nodiscard]] inline StoreResult SkippedResult() { return {StoreStatus::Skipped, {}}; }
[[nodiscard]] inline StoreResult RefusedResult(Message message) {
  return {StoreStatus::Refused, std::move(message)};
}

// "Run-time error" with the text `what` + " " + file + ": " + the system's
// text for `errorNumber`, e.g. "Cannot write Grafopt.exc: No space left on device".
[[nodiscard]] StoreResult RunTimeErrorResult(std::string_view what, std::string_view file,
                                             int errorNumber);

}  // namespace grafopt
