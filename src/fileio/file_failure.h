#pragma once
// The results of failed file operations, in the shape every library hands
// back (base/message.h): the error number, the operation and the path are
// carried in the result, so no caller reads errno afterwards.

#include <string>
#include <string_view>

#include "base/message.h"

namespace grafopt {

namespace messages {
inline constexpr const char* kRunTimeErrorCaption = "Run-time error";
}  // namespace messages

// The error number given for a file that exists but is not a regular file
// (a FIFO, a device, a socket, a folder), which Grafopt never reads as a
// store or text file and never replaces. No system error number says
// that; this one lies above every number the system uses (below 4096).
inline constexpr int kNotRegularFile = 4096;
// The error number given for a symbolic link that a write does not follow:
// one in a sticky folder that anyone may write, owned neither by the
// folder's owner nor by the running user (the system itself would not
// follow it there either).
inline constexpr int kUnfollowedLink = 4097;

// Whether `errorNumber` is one of the file layer's own numbers above.
[[nodiscard]] constexpr bool IsFileLayerError(int errorNumber) {
  return errorNumber == kNotRegularFile || errorNumber == kUnfollowedLink;
}

// The reason for `errorNumber`: "not a regular file" for kNotRegularFile,
// a sentence that says why for kUnfollowedLink, else the system's text
// (strerror).
[[nodiscard]] std::string FileErrorText(int errorNumber);

// The text of a run-time error, in one wording wherever it is shown:
// `operation` + " " + `path` + ": " + `reason`, e.g. "Cannot write
// Grafopt.exc: No space left on device". For std::string (Windows-1252
// bytes, or bytes as the system gave them) and for QString alike.
template <typename Text>
[[nodiscard]] Text RunTimeErrorText(Text operation, const Text& path, const Text& reason) {
  operation += ' ';
  operation += path;
  operation += ": ";
  operation += reason;
  return operation;
}

// A run-time error: caption "Run-time error", text `what` + " " + file +
// ": " + FileErrorText(errorNumber), e.g. "Cannot write Grafopt.exc: No
// space left on device", and the failure filled.
[[nodiscard]] Result RunTimeErrorResult(std::string_view what, std::string_view file,
                                        int errorNumber);

// The "Run-time error" message of `failure`, as RunTimeErrorResult words it.
[[nodiscard]] Message FailureMessage(const FileFailure& failure);

// Skipped, with the failure that says why (nothing was done; a caller
// that must tell, such as grafopt-solve for a file named on its command
// line, has the reason at hand: FailureMessage). The message stays empty.
[[nodiscard]] Result SkippedFailure(std::string_view what, std::string_view file, int errorNumber);

}  // namespace grafopt
