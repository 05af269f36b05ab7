#pragma once
// The Tools editor's list and its rules, without a window: the tools read
// from "Tools.rel", the tool whose four fields are being edited, storing,
// erasing and the checks that come before a store, and what the file held
// that the list does not show (lines cut, text after the list's end), so
// that the editor asks before Ok drops it. FTools shows the list, hands it
// what the user typed and asks the questions. Qt-free.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "base/message.h"
#include "fileio/file_ops.h"
#include "tools/tools_file.h"

namespace grafopt::toolseditor {

// A field as typed, in Windows-1252 bytes; `writable` is false when it held
// a character that Windows-1252 cannot hold (`bytes` then holds the rest).
struct FieldText {
  std::string bytes;
  bool writable = true;
};
// Title, file, work directory, parameters.
using ToolFields = std::array<FieldText, 4>;

// Why the fields cannot be stored, in the order the checks are made.
enum class StoreRefusal {
  None,
  ListFull,      // a new tool, and the list holds 12 or more
  LineBreak,     // field `field` holds a CR or an LF
  NotWritable,   // field `field` holds a character Windows-1252 cannot hold
  TitleMissing,  // both readers end the list at a tool without a title
};
struct StoreCheck {
  StoreRefusal refusal = StoreRefusal::None;
  int field = 0;  // 0..3, for LineBreak and NotWritable
};

class ToolsListModel {
 public:
  // Reads the list from `path` (LoadTools): Done, or Skipped for a missing
  // file (an empty list); a run-time error, with an empty list, for a file
  // that exists and cannot be read. No tool is current afterwards.
  [[nodiscard]] Result Load(const std::string& path, FileOps& ops);

  [[nodiscard]] const std::vector<ToolEntry>& Tools() const { return tools_; }
  // The 1-based tool in the fields; 0 when they describe a new tool.
  [[nodiscard]] int CurrentTool() const { return currentTool_; }
  // Requires: CurrentTool() != 0.
  [[nodiscard]] const ToolEntry& Current() const {
    return tools_[static_cast<std::size_t>(currentTool_ - 1)];
  }

  // Makes the tool at 0-based `row` the current one; false, changing
  // nothing, when there is no such tool.
  bool Pick(int row);
  // The fields describe a new tool from now on.
  void StartNewTool() { currentTool_ = 0; }

  // Whether `fields` can be stored: the list's room for a new tool first,
  // then each field in turn (line break, then characters), then the title.
  [[nodiscard]] StoreCheck Check(const ToolFields& fields) const;
  // Stores `fields` into the current tool, or appends them as a new tool;
  // then no tool is current. Refused, changing nothing, as Check says.
  StoreCheck Store(const ToolFields& fields);
  // Erases the current tool; then no tool is current. False when there
  // was none.
  bool EraseCurrent();

  // What the file held that the list does not show, as Load found it: Ok
  // writes the list without it, so the editor says so at start and asks
  // before Ok.
  [[nodiscard]] std::size_t CutLines() const { return cutLines_; }
  [[nodiscard]] std::size_t FirstCutLine() const { return firstCutLine_; }
  [[nodiscard]] bool TextAfterEnd() const { return textAfterEnd_; }
  [[nodiscard]] bool OkDropsWhatIsNotShown() const { return cutLines_ > 0 || textAfterEnd_; }

  // Writes the whole list to `path` (SaveTools).
  [[nodiscard]] Result Save(const std::string& path, FileOps& ops) const;

 private:
  std::vector<ToolEntry> tools_;
  int currentTool_ = 0;
  std::size_t cutLines_ = 0;
  std::size_t firstCutLine_ = 0;
  bool textAfterEnd_ = false;
};

}  // namespace grafopt::toolseditor
