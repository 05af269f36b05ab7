/*
 * Builds the results of failed file calls: the failure is made first, its message is worded from
 * it, and a skipped result is a run-time error whose status and message are then changed.
 */
#include "fileio/file_failure.h"

#include <cstring>
#include <utility>

namespace grafopt {

std::string FileErrorText(int errorNumber) {
  // The file layer's own two numbers are caught before strerror, which has no text of its own for
  // them.
  if (errorNumber == kNotRegularFile) return "not a regular file";
  if (errorNumber == kUnfollowedLink) {
    return "a link owned by another user in a sticky folder that anyone may write "
           "is not followed";
  }
  return std::strerror(errorNumber);
}

Message FailureMessage(const FileFailure& failure) {
  return {messages::kRunTimeErrorCaption,
          RunTimeErrorText(failure.operation, failure.path, FileErrorText(failure.errorNumber))};
}

Result RunTimeErrorResult(std::string_view what, std::string_view file, int errorNumber) {
  FileFailure failure{errorNumber, std::string(what), std::string(file)};
  // Worded now, because `failure` is moved into the result below.
  Message message = FailureMessage(failure);
  return {Status::RunTimeError, std::move(message), std::move(failure), RefusalReason::None};
}

Result SkippedFailure(std::string_view what, std::string_view file, int errorNumber) {
  Result r = RunTimeErrorResult(what, file, errorNumber);
  r.status = Status::Skipped;
  r.message = {};
  return r;
}

}  // namespace grafopt
