#pragma once
// The demo collection: the exercises and the Tools menu that a new Grafopt
// folder starts with, kept in the repository as a readable text
// (demo_collection.txt: blocks of "key: value" lines, each ended by a line
// of "="). The build reads it here and writes the folder's files through
// the same session commands that the dialog's saves use, so the store and
// statements it makes are byte for byte what Grafopt itself would write.
// Each exercise also says what its Solve must give, which the tests check.
// C++ standard library only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "tools/tools_file.h"

namespace grafopt {

struct DemoExercise {
  std::int32_t code = 0;
  std::string title;
  std::string a;                         // edit A, as typed
  std::string b;                         // edit B, as typed
  std::vector<std::string> constraints;  // as typed in "Edition:"
  std::string statement;                 // lines joined with CR LF, as the dialog keeps it
  // What the Solve gives: its result lines, or the caption and text of its refusal.
  std::vector<std::string> resultLines;
  std::optional<Message> refusal;
  int sourceLine = 0;  // where the block starts, for messages
};

struct DemoCollection {
  std::vector<DemoExercise> exercises;
  std::vector<ToolEntry> tools;
};

// Reads the collection's text (LF or CR LF line ends). std::nullopt on the
// first fault, with `error` naming its line and what is wrong: an unknown
// key, a line that is no "key: value", a block without its code or title or
// without constraints, a code outside 0..65535 or given twice, a result and
// a refusal in the same block, a tool block without a file, a block not
// ended by "=".
[[nodiscard]] std::optional<DemoCollection> ReadDemoCollection(std::string_view text,
                                                               std::string& error);

// Makes the Grafopt folder's files in `folder`, which must exist and hold
// none of them: Grafopt.exc with every exercise in order, its statement in
// Prbls/<code>.enu (the Prbls folder is made here) and Tools.rel. Done, or
// the first command's result that was not Done, its message naming the
// exercise (a constraint the parser refuses, a save the store refuses, a
// file that cannot be written).
[[nodiscard]] Result WriteDemoFolder(const DemoCollection& collection, const std::string& folder);

}  // namespace grafopt
