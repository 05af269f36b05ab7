// The Tools editor's list rules without a window: which fields may be
// stored, in which order the checks speak, and what picking, storing and
// erasing do to the current tool.

#include "toolseditor/tools_list_model.h"

#include <string>

#include <gtest/gtest.h>

#include "../fileio/temp_folder.h"

namespace grafopt::toolseditor {
namespace {

// Only the title and file vary between cases; the two fields after them stay default. Indexes into
// the result follow this order, so 0 is the title and 1 the file.
ToolFields Fields(std::string title, std::string file = "prog") {
  return {FieldText{std::move(title)}, FieldText{std::move(file)}, FieldText{}, FieldText{}};
}

class ToolsListModelTest : public testing::TempFolderTest {
 protected:
  // A model read from a file of `count` tools.
  ToolsListModel WithTools(int count) {
    std::string bytes;
    // Each tool takes four CRLF-ended lines: title, file and two empty ones. A count of 2 gives T1
    // and T2, both with file "t".
    for (int i = 1; i <= count; ++i) bytes += "T" + std::to_string(i) + "\r\nt\r\n\r\n\r\n";
    testing::WriteFile(PathOf("Tools.rel"), bytes + "\r\n");
    ToolsListModel model;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns the model.
    EXPECT_TRUE(model.Load(PathOf("Tools.rel"), SystemFileOps()).Ok());
    return model;
  }
};

TEST_F(ToolsListModelTest, ChecksSpeakInTheirOrder) {
  ToolFields notWritable = Fields("T");
  notWritable[2].writable = false;
  ToolFields breakThenNotWritable = Fields("T", "a\nb");
  // Both faults sit in field 1, so the expected LineBreak shows which check comes first within a
  // field.
  breakThenNotWritable[1].writable = false;
  ToolFields notWritableThenBreak = Fields("T", "x");
  // The faults sit in different fields: field 0 is not writable, field 1 has a line break.
  // Expecting field 0 shows that one field is checked completely before the next.
  notWritableThenBreak[0].writable = false;
  notWritableThenBreak[1].bytes = "a\rb";
  const struct {
    const char* name;
    int tools;
    int pick;  // 0-based row made current, or -1 for a new tool
    ToolFields fields;
    StoreCheck expected;
  } rows[] = {
      {"a new tool", 3, -1, Fields("T"), {}},
      {"an empty file line is stored", 3, -1, Fields("T", ""), {}},
      {"a new tool in a full list", 12, -1, Fields("T"), {StoreRefusal::ListFull}},
      {"a full list before a bad field", 12, -1, Fields("", "a\nb"), {StoreRefusal::ListFull}},
      {"a tool of a full list replaced", 12, 4, Fields("T"), {}},
      {"a line break", 3, -1, Fields("T", "a\nb"), {StoreRefusal::LineBreak, 1}},
      {"a character the file cannot hold", 3, -1, notWritable, {StoreRefusal::NotWritable, 2}},
      {"a field's line break before its characters",
       3,
       -1,
       breakThenNotWritable,
       {StoreRefusal::LineBreak, 1}},
      {"the first field first", 3, -1, notWritableThenBreak, {StoreRefusal::NotWritable, 0}},
      {"no title", 3, 0, Fields(""), {StoreRefusal::TitleMissing}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh model for each row keeps a tool stored by one case out of the next.
    ToolsListModel model = WithTools(row.tools);
    if (row.pick >= 0) {
      ASSERT_TRUE(model.Pick(row.pick));
    }
    const StoreCheck check = model.Store(row.fields);
    EXPECT_EQ(check.refusal, row.expected.refusal);
    EXPECT_EQ(check.field, row.expected.field);
    const bool stored = row.expected.refusal == StoreRefusal::None;
    // Only a stored new tool adds an entry: 3 becomes 4, while replacing row 4 of a full list
    // leaves 12.
    EXPECT_EQ(model.Tools().size(),
              static_cast<std::size_t>(row.tools) + (stored && row.pick < 0 ? 1 : 0));
    // A refused store changes nothing, the current tool included.
    EXPECT_EQ(model.CurrentTool(), stored ? 0 : row.pick + 1);
  }
}

TEST_F(ToolsListModelTest, PickStoreAndEraseMoveTheCurrentTool) {
  ToolsListModel model = WithTools(3);
  // Three tools occupy rows 0 to 2, so 3 is the first row past the end.
  EXPECT_FALSE(model.Pick(3));
  EXPECT_FALSE(model.Pick(-1));
  EXPECT_EQ(model.CurrentTool(), 0);
  EXPECT_FALSE(model.EraseCurrent());  // no tool is current
  ASSERT_TRUE(model.Pick(1));
  EXPECT_EQ(model.Current().title, "T2");
  // With a tool current, Store replaces it in place, so the new text appears in row 1.
  ASSERT_EQ(model.Store(Fields("Two", "two")).refusal, StoreRefusal::None);
  EXPECT_EQ(model.Tools()[1], (ToolEntry{"Two", "two", "", ""}));
  ASSERT_TRUE(model.Pick(0));
  // Drops the pick of row 0; otherwise the next Store would overwrite T1 instead of appending.
  model.StartNewTool();
  ASSERT_EQ(model.Store(Fields("Four")).refusal, StoreRefusal::None);
  EXPECT_EQ(model.Tools().back().title, "Four");
  ASSERT_TRUE(model.Pick(1));
  EXPECT_TRUE(model.EraseCurrent());
  // The tool that moves up into the erased row does not become current.
  EXPECT_EQ(model.CurrentTool(), 0);
  std::vector<std::string> titles;
  for (const ToolEntry& t : model.Tools()) titles.push_back(t.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"T1", "T3", "Four"}));
}

}  // namespace
}  // namespace grafopt::toolseditor
