/*
 * Holds the tool list between reading and writing, together with currentTool_, the 1-based slot
 * being edited, where 0 stands for a new tool. Load replaces the whole state. Store and
 * EraseCurrent change the list and set the slot back to 0, so a slot never outlives the order it
 * was picked in.
 */
#include "toolseditor/tools_list_model.h"

#include <utility>

namespace grafopt::toolseditor {

Result ToolsListModel::Load(const std::string& path, FileOps& ops) {
  // The reset after reading also clears the old list when the read fails.
  EditorToolsLoad load = LoadTools(path, ops);
  *this = ToolsListModel{};
  // A file of more than 12 tools is shown whole, so Ok writes it back whole.
  if (load.result.Ok()) {
    tools_ = std::move(load.tools);
    cutLines_ = load.cutLines;
    firstCutLine_ = load.firstCutLine;
    textAfterEnd_ = load.textAfterEnd;
  }
  return std::move(load.result);
}

bool ToolsListModel::Pick(int row) {
  if (row < 0 || row >= static_cast<int>(tools_.size())) return false;
  currentTool_ = row + 1;
  return true;
}

StoreCheck ToolsListModel::Check(const ToolFields& fields) const {
  // Only a new tool needs room; in a list of 15, an existing one can still be replaced.
  if (currentTool_ == 0 && tools_.size() >= kEditorMaxTools) return {StoreRefusal::ListFull};
  for (int i = 0; i < 4; ++i) {
    const FieldText& field = fields[static_cast<std::size_t>(i)];
    if (field.bytes.find_first_of("\r\n") != std::string::npos) {
      return {StoreRefusal::LineBreak, i};
    }
    if (!field.writable) return {StoreRefusal::NotWritable, i};
  }
  if (fields[0].bytes.empty()) return {StoreRefusal::TitleMissing};
  return {};
}

StoreCheck ToolsListModel::Store(const ToolFields& fields) {
  const StoreCheck check = Check(fields);
  if (check.refusal != StoreRefusal::None) return check;
  ToolEntry tool{fields[0].bytes, fields[1].bytes, fields[2].bytes, fields[3].bytes};
  if (currentTool_ == 0) {
    tools_.push_back(std::move(tool));
  } else {
    tools_[static_cast<std::size_t>(currentTool_ - 1)] = std::move(tool);
  }
  currentTool_ = 0;
  return check;
}

bool ToolsListModel::EraseCurrent() {
  if (currentTool_ == 0) return false;
  // Later tools move down one slot.
  tools_.erase(tools_.begin() + (currentTool_ - 1));
  currentTool_ = 0;
  return true;
}

Result ToolsListModel::Save(const std::string& path, FileOps& ops) const {
  return SaveTools(tools_, path, ops);
}

}  // namespace grafopt::toolseditor
