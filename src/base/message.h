#pragma once
// What any part of Grafopt tells the user, and what an operation that can
// fail hands back. The libraries never show or print a message: they return
// one, and the dialog (a message box) or grafopt-solve (standard error)
// shows it. Captions and texts are Windows-1252 bytes, as every text inside.

#include <cstdint>
#include <string>
#include <utility>

namespace grafopt {

// The buttons of a message box.
enum class MessageButtons { Ok, YesNo, YesNoCancel };

// The button a message box was closed with (the platform's codes).
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// A message box: caption, text, buttons, and whether it shows the
// exclamation icon. An empty caption means there is nothing to show.
struct Message {
  std::string caption;
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
  bool exclamation = false;
  [[nodiscard]] bool Empty() const { return caption.empty() && text.empty(); }
  friend bool operator==(const Message&, const Message&) = default;
};

enum class Status {
  Done,          // the work was done; `message` is to be shown when it is not empty
  Skipped,       // nothing done and nothing to say (a text file that cannot be opened, ...)
  Refused,       // nothing changed; `message` says why
  RunTimeError,  // a file operation failed; `failure` says which, where and why
};

// A failed file operation: what was being done ("Cannot write"), the path as
// the program named it, and the system's error number. The text of the
// error number is looked up where the message is shown, in the user's
// encoding (never read from errno afterwards).
struct FileFailure {
  int errorNumber = 0;
  std::string operation;
  std::string path;
  friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

// Why an operation refused, for a caller that acts on the reason: the
// caption and text are for the user, and no caller compares them.
enum class RefusalReason : std::uint8_t {
  None,                  // not refused, or a refusal no caller tells apart from others
  NotEnoughConstraints,  // a Solve of fewer than two constraints
  ObjectiveNotDefined,   // A or B missing, not a number, or A*B = 0
  NoRegion,              // the Solve found no vertex
  TooManyVertexes,       // more vertexes than the tables hold
  NotFinite,             // Z or a vertex coordinate beyond the doubles
};

// The result of an operation that can fail.
struct [[nodiscard]] Result {
  Status status = Status::Done;
  Message message;
  FileFailure failure;                         // when status is RunTimeError
  RefusalReason reason = RefusalReason::None;  // when status is Refused
  [[nodiscard]] bool Ok() const { return status == Status::Done; }
  friend bool operator==(const Result&, const Result&) = default;
};

[[nodiscard]] inline Result DoneResult(Message message = {}) {
  return {Status::Done, std::move(message), {}, RefusalReason::None};
}
[[nodiscard]] inline Result SkippedResult() {
  return {Status::Skipped, {}, {}, RefusalReason::None};
}
[[nodiscard]] inline Result RefusedResult(Message message,
                                          RefusalReason reason = RefusalReason::None) {
  return {Status::Refused, std::move(message), {}, reason};
}

}  // namespace grafopt
