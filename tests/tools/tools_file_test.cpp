/*
 * Saves and loads the tools list in a temporary folder and compares bytes, entries and error
 * reports. An entry takes four lines (title, file, work directory, parameters), and an empty line
 * where a title is due ends the list. SaveTools writes that form; LoadTools reads it for the
 * editor and reports failures, cut lines and text after the end, while LoadToolList gives the menu
 * a plain list, or no value when the file can't be opened. Failures come from ScriptedOps hooks,
 * from unusual files, or from a child process with real limits or rights.
 */
#include "tools/tools_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fileio/scripted_ops.h"
#include "../fileio/temp_folder.h"
#include "fileio/file_failure.h"

namespace grafopt {
namespace {

using Tools = std::vector<ToolEntry>;

class ToolsFileTest : public testing::TempFolderTest {
 protected:
  ToolsFileTest() : TempFolderTest("grafopt-tools") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    path_ = (folder_ / "Tools.rel").string();
  }
  void Write(const std::string& bytes) { testing::WriteFile(path_, bytes); }
  std::string Read() { return testing::ReadFile(path_); }
  // Entries count from 1, so Numbered(2) holds Tool 1 with prog1 and Tool 2 with prog2; a lost or
  // swapped entry shows.
  static Tools Numbered(int count) {
    Tools tools;
    for (int i = 1; i <= count; ++i) {
      tools.push_back({"Tool " + std::to_string(i), "prog" + std::to_string(i), "", ""});
    }
    return tools;
  }
  std::string path_;
};

TEST_F(ToolsFileTest, WritesTheExampleByteForByte) {
  // Two filled lines, two empty ones for directory and parameters, then the end line. An empty
  // list is just the end line.
  ASSERT_TRUE(SaveTools({{"Notepad", "notepad.exe", "", ""}}, path_).Ok());
  EXPECT_EQ(Read(), "Notepad\r\nnotepad.exe\r\n\r\n\r\n\r\n");
  ASSERT_TRUE(SaveTools({}, path_).Ok());
  EXPECT_EQ(Read(), "\r\n");
}

TEST_F(ToolsFileTest, WhatIsSavedIsReadBackWholeByBothReaders) {
  const Tools rows[] = {
      {},
      {{"Notepad", "notepad.exe", "", ""}},
      {{"Calc, \"quoted\"", "calc.exe -x, \"y\"", "C:\\Tools", "p1,p2"},
       {"Caf\xE9 \x80", "doc.pdf", "", "\"\""}},
      Numbered(12),
  };
  for (const Tools& tools : rows) {
    SCOPED_TRACE(std::to_string(tools.size()) + " tools");
    ASSERT_TRUE(SaveTools(tools, path_).Ok());
    const EditorToolsLoad editor = LoadTools(path_);
    EXPECT_TRUE(editor.result.Ok()) << editor.result.message.text;
    EXPECT_EQ(editor.tools, tools);
    EXPECT_EQ(LoadToolList(path_), tools);
  }
  // No temporary file is left beside the list.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(ToolsFileTest, ReadersTakeTheFileAsWritten) {
  const ToolEntry a{"A", "a.exe", "dir", "par"};
  const ToolEntry b{"B", "b.exe", "", ""};
  struct Row {
    const char* name;
    std::string file;
    Tools editor;
    Tools menu;
  };
  // In the row with the empty file line, X takes four lines, of which three are empty. The editor
  // keeps it as an entry and goes on to B; the menu ends its list before X and holds A alone.
  const Row rows[] = {
      {"LF line ends", "A\na.exe\ndir\npar\nB\nb.exe\n\n\n\n", {a, b}, {a, b}},
      {"no final empty line", "A\r\na.exe\r\ndir\r\npar\r\nB\r\nb.exe\r\n\r\n\r\n", {a, b}, {a, b}},
      {"no line end at all at the end", "A\r\na.exe\r\ndir\r\npar", {a}, {a}},
      {"only the empty line", "\r\n", {}, {}},
      {"empty file", "", {}, {}},
      {"empty file line stops the menu's list",
       "A\r\na.exe\r\ndir\r\npar\r\nX\r\n\r\n\r\n\r\nB\r\nb.exe\r\n\r\n\r\n\r\n",
       {a, {"X", "", "", ""}, b},
       {a}},
      {"entries behind the final empty line are not read",
       "A\r\na.exe\r\ndir\r\npar\r\n\r\nB\r\nb.exe\r\n\r\n\r\n",
       {a},
       {a}},
      // A file cut inside an entry: the missing fields are empty, never another tool's.
      {"file cut inside an entry", "A\r\na.exe\r\ndir\r\npar\r\nB\r\nb.exe", {a, b}, {a, b}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Write(row.file);
    const EditorToolsLoad editor = LoadTools(path_);
    EXPECT_TRUE(editor.result.Ok()) << editor.result.message.text;
    EXPECT_EQ(editor.tools, row.editor);
    EXPECT_EQ(LoadToolList(path_), row.menu);
  }
}

TEST_F(ToolsFileTest, BothReadersCutLongLinesTo255) {
  const std::string longFile(300, 'f');
  const std::string exact(255, 'e');
  // The file's second line is 45 bytes too long and its third fits exactly, so just the second may
  // be counted as cut, with line numbers starting at 1.
  Write("T\r\n" + longFile + "\r\n" + exact + "\r\nparams\r\n\r\n");
  const auto menu = LoadToolList(path_);
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->size(), 1u);
  EXPECT_EQ((*menu)[0].file, std::string(255, 'f'));
  EXPECT_EQ((*menu)[0].workDirectory, exact);
  EXPECT_EQ((*menu)[0].parameters, "params");  // the rest of the long line was skipped
  // The editor reads the same, and tells the one line it cut.
  const EditorToolsLoad editor = LoadTools(path_);
  EXPECT_EQ(editor.tools, *menu);
  EXPECT_EQ(editor.cutLines, 1u);
  EXPECT_EQ(editor.firstCutLine, 2u);
  EXPECT_FALSE(editor.textAfterEnd);

  // A line of 20 MB: its first 255 bytes, in bounded memory.
  Write(std::string(20 << 20, 't') + "\nfile\n\n\n\n");
  const EditorToolsLoad huge = LoadTools(path_);
  ASSERT_EQ(huge.tools.size(), 1u);
  EXPECT_EQ(huge.tools[0].title, std::string(255, 't'));
  EXPECT_EQ(huge.tools[0].file, "file");
  EXPECT_EQ(huge.cutLines, 1u);
  EXPECT_EQ(huge.firstCutLine, 1u);
}

// Both readers stop at the list's empty end line; the editor tells what
// follows it, so that its Ok never drops that unasked.
TEST_F(ToolsFileTest, TheEditorTellsWhatFollowsTheListsEnd) {
  const std::string one = "A\r\na\r\n\r\n\r\n";
  std::string sixtyFive;
  for (int i = 1; i <= 65; ++i) sixtyFive += "T" + std::to_string(i) + "\r\nt\r\n\r\n\r\n";
  // Both readers stop after 64 tools. With 65 entries the last one counts as text after the end
  // although no end line comes before it; cutting the string at "T65" leaves 64 entries, whose end
  // line is then the last thing in the file. Even an empty line behind the end line counts as
  // text.
  const struct {
    const char* name;
    std::string bytes;
    std::size_t tools;
    bool textAfterEnd;
  } rows[] = {
      {"the end line last", one + "\r\n", 1, false},
      {"no end line", one, 1, false},
      {"a tool after the end line", one + "\r\nB\r\nb\r\n\r\n\r\n\r\n", 1, true},
      {"an empty line after the end line", one + "\r\n\r\n", 1, true},
      {"a 65th tool", sixtyFive + "\r\n", 64, true},
      {"64 tools and the end line", sixtyFive.substr(0, sixtyFive.rfind("T65")) + "\r\n", 64,
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Write(row.bytes);
    const EditorToolsLoad load = LoadTools(path_);
    EXPECT_TRUE(load.result.Ok());
    EXPECT_EQ(load.tools.size(), row.tools);
    EXPECT_EQ(load.textAfterEnd, row.textAfterEnd);
    EXPECT_EQ(load.cutLines, 0u);
  }
}

// Twelve tools load without complaint in the round trip above; 13 set tooManyTools and a message,
// yet all 13 are handed over. The menu takes the first 64 of 70 saved tools.
TEST_F(ToolsFileTest, LongListsAreNeverCutDownByTheEditor) {
  ASSERT_TRUE(SaveTools(Numbered(13), path_).Ok());
  const EditorToolsLoad editor = LoadTools(path_);
  EXPECT_TRUE(editor.tooManyTools);
  EXPECT_NE(editor.result.message.text.find("13 tools"), std::string::npos)
      << editor.result.message.text;
  EXPECT_EQ(editor.tools, Numbered(13));  // every tool, so that none is lost

  ASSERT_TRUE(SaveTools(Numbered(70), path_).Ok());
  EXPECT_EQ(LoadToolList(path_), Numbered(64));
}

// Only a missing file is an empty list for the editor: one that exists
// and cannot be read is a run-time error, never a list that Ok would write
// over it. The menu keeps what it has either way.
TEST_F(ToolsFileTest, AMissingFileIsAnEmptyListAndAnUnreadableOneAnError) {
  // Skipped tells a missing file from an empty one, which loads as Ok; the menu gets no value at
  // all.
  EXPECT_EQ(LoadTools(path_).result.status, Status::Skipped);
  EXPECT_FALSE(LoadToolList(path_));

  std::filesystem::create_directory(path_);  // a folder of that name
  EditorToolsLoad load = LoadTools(path_);
  EXPECT_EQ(load.result.status, Status::RunTimeError);
  EXPECT_EQ(load.result.message.text, "Cannot read " + path_ + ": not a regular file");
  EXPECT_FALSE(LoadToolList(path_));
  std::filesystem::remove(path_);

  // A file without the read right (written with the rights scripted: root
  // could read it anyway).
  Write("A\r\na\r\n\r\n\r\n\r\n");
  testing::ScriptedOps ops;
  ops.hook = [](testing::ScriptedOps::Call call, const std::string&, int) {
    return call == testing::ScriptedOps::Call::Open ? EACCES : 0;
  };
  load = LoadTools(path_, ops);
  EXPECT_EQ(load.result.status, Status::RunTimeError);
  EXPECT_EQ(load.result.message.text, "Cannot read " + path_ + ": Permission denied");
  EXPECT_TRUE(load.tools.empty());
  EXPECT_FALSE(LoadToolList(path_, ops));

  // The real rights: a write-only file of another user, read as that user.
  if (::geteuid() != 0) GTEST_SKIP() << "reading as another user needs root";
  // The other user has to get through the folder to reach the file.
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(::chown(path_.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0200), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The rights are dropped in a child, so the test process stays root. The child leaves through
  // _exit, which skips the exit handlers it got as a copy.
  if (child == 0) {
    // The group goes first: after setuid the process has no right to change it.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const EditorToolsLoad writeOnly = LoadTools(path_);
    ::_exit(writeOnly.result.status == Status::RunTimeError &&
                    writeOnly.result.failure.errorNumber == EACCES
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ToolsFileTest, LineBreakInAFieldIsRefusedAndNothingIsWritten) {
  // The old content shows whether anything was written. Tool 1 is fine and yet must not be saved,
  // so one bad field refuses the whole list; the message counts tools from 1.
  Write("old\r\n");
  for (const char* field : {"a\nb", "a\rb"}) {
    SCOPED_TRACE(field);
    const Result r = SaveTools({{"ok", "ok", "", ""}, {"t", "f", field, ""}}, path_);
    EXPECT_EQ(r.status, Status::Refused);
    EXPECT_NE(r.message.text.find("Tool 2"), std::string::npos) << r.message.text;
    EXPECT_EQ(Read(), "old\r\n");
  }
}

TEST_F(ToolsFileTest, FailedWriteKeepsTheOldList) {
  ASSERT_TRUE(SaveTools(Numbered(2), path_).Ok());
  const std::string before = Read();
  // A child whose files may not grow beyond 64 bytes: the disk is full for it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With the signal ignored, a write past the limit doesn't kill the child but fails with EFBIG,
    // whose text is "File too large".
    std::signal(SIGXFSZ, SIG_IGN);
    // Twelve tools take 236 bytes (nine of 19, three of 21, 2 for the end line), well over 64. The
    // limit holds for the child alone.
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Result r = SaveTools(Numbered(12), path_);
    const bool reported = r.status == Status::RunTimeError &&
                          r.message.caption == "Run-time error" &&
                          r.message.text.find("File too large") != std::string::npos;
    ::_exit(reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported as a run-time error";
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);

  const Result r = SaveTools(Numbered(1), (folder_ / "missing" / "Tools.rel").string());
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_NE(r.message.text.find("No such file or directory"), std::string::npos) << r.message.text;
}

TEST_F(ToolsFileTest, RewriteKeepsTheFileMode) {
  ASSERT_TRUE(SaveTools(Numbered(1), path_).Ok());
  // The save ends in a rename, which puts a new file under the name, so the old mode has to be
  // carried over to it.
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  ASSERT_TRUE(SaveTools(Numbered(2), path_).Ok());
  struct stat info {};
  ASSERT_EQ(::stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

using testing::ScriptedOps;
using Call = ScriptedOps::Call;

TEST_F(ToolsFileTest, SaveIsFlushedBeforeTheRenameAndTheFolderAfter) {
  // The file has to exist first, so that the traced save is a replacement.
  ASSERT_TRUE(SaveTools(Numbered(1), path_).Ok());
  ScriptedOps ops;
  ASSERT_TRUE(SaveTools(Numbered(2), path_, ops).Ok());
  EXPECT_EQ(Read(), "Tool 1\r\nprog1\r\n\r\n\r\nTool 2\r\nprog2\r\n\r\n\r\n\r\n");
  std::vector<std::string> steps;
  for (const ScriptedOps::Event& e : ops.trace) {
    // On Linux O_TMPFILE contains the O_DIRECTORY bit, so opening an unnamed temporary file would
    // look like opening a folder; the second test rules that out.
    const bool folder = (e.flags & O_DIRECTORY) != 0 && (e.flags & O_TMPFILE) != O_TMPFILE;
    if (e.call == Call::PWrite) steps.push_back("write");
    if (e.call == Call::Fsync) steps.push_back(folder ? "flush folder" : "flush");
    if (e.call == Call::Rename) steps.push_back("rename");
  }
  // The data is flushed before the rename, or a crash could leave the name on a file with missing
  // content; the folder flush makes the rename itself last.
  EXPECT_EQ(steps, (std::vector<std::string>{"write", "flush", "rename", "flush folder"}));
}

TEST_F(ToolsFileTest, ReadErrorIsARunTimeErrorForTheEditorAndEndsTheMenuList) {
  // Forty titles of over 1000 bytes make a file of about 40 KB, so that one read doesn't fetch it
  // all, as the second case below needs.
  Tools many;
  for (int i = 1; i <= 40; ++i) {
    many.push_back({"Tool " + std::to_string(i) + std::string(1000, '.'), "p", "", ""});
  }
  ASSERT_TRUE(SaveTools(many, path_).Ok());
  // The first read fails, or every read after the first.
  for (const int firstFailing : {1, 2}) {
    SCOPED_TRACE("reads fail from read " + std::to_string(firstFailing));
    ScriptedOps ops;
    int reads = 0;
    // The count goes up on reads alone, as && stops at other calls. With firstFailing 2, read 1
    // passes and the later ones fail.
    ops.hook = [&](Call call, const std::string&, int) {
      return call == Call::PRead && ++reads >= firstFailing ? EIO : 0;
    };
    const EditorToolsLoad editor = LoadTools(path_, ops);
    EXPECT_EQ(editor.result.status, Status::RunTimeError);
    EXPECT_EQ(editor.result.message.text, "Cannot read " + path_ + ": Input/output error");
    EXPECT_TRUE(editor.tools.empty());

    // Both readers share the hook and its counter, so the count starts again.
    reads = 0;
    const auto menu = LoadToolList(path_, ops);
    // The file did open, so the menu gets a list, even if an empty one, and not the missing value
    // of a failed open.
    ASSERT_TRUE(menu);
    if (firstFailing == 1) {
      EXPECT_TRUE(menu->empty());
    } else {
      // The entries read before the failure stay.
      ASSERT_GT(menu->size(), 0u);
      ASSERT_LT(menu->size(), 40u);
      for (std::size_t i = 0; i < menu->size(); ++i) {
        EXPECT_EQ((*menu)[i].title, many[i].title.substr(0, 255));
      }
    }
  }
}

TEST_F(ToolsFileTest, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
  // Opening a FIFO for reading normally waits for a writer, so a reader that opened it plainly
  // would hang this test.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  const Result r = SaveTools(Numbered(1), path_);
  EXPECT_EQ(r.status, Status::RunTimeError);
  EXPECT_EQ(r.message.text, "Cannot write " + path_ + ": not a regular file");
  EXPECT_EQ(LoadTools(path_).result.failure.errorNumber, kNotRegularFile);
  struct stat info {};
  // lstat looks at the name itself: had the save renamed a file over it, this would no longer be a
  // FIFO.
  ASSERT_EQ(::lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace grafopt
