#pragma once
// "Tools.rel", the list of outside programs and documents of the Tools menu:
// written whole by the Tools editor, read by the editor (12 tools) and by
// the main program (64 tools). Plain CP1252 text, CR LF line ends (both
// readers also take LF alone); four lines per tool (title, file, work
// directory, parameters), then one empty line. No quoting: a field is its
// line's text exactly. Qt-free; shared by both programs.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/message.h"
#include "fileio/file_ops.h"

namespace grafopt {

inline constexpr const char* kToolsFile = "Tools.rel";
inline constexpr std::size_t kEditorMaxTools = 12;
inline constexpr std::size_t kMenuMaxTools = 64;
// The main program keeps the first 255 bytes of each line.
inline constexpr std::size_t kMenuLineMax = 255;

struct ToolEntry {
  std::string title;
  std::string file;
  std::string workDirectory;
  std::string parameters;
  friend bool operator==(const ToolEntry&, const ToolEntry&) = default;
};

// Rewrites the file whole with `tools` in list order, then the empty line,
// through the file layer's replace (fileio/replace_file.h): a full disk or
// a crash leaves the old list, a link at `path` stays a link, and what is
// not a regular file is refused untouched.
// Refused, writing nothing, when a field holds a line break (it would
// split the entry). An empty title or file is written as it is: refusing it
// is the editor's.
[[nodiscard]] Result SaveTools(const std::vector<ToolEntry>& tools,
                               const std::string& path = kToolsFile,
                               FileOps& ops = SystemFileOps());

// The editor's reader: reads tools until an empty title line or the end of
// the file, each line cut to its first 255 bytes as the main program reads
// it, in bounded memory whatever the file holds; a field that the end of
// the file cuts off is empty. At most 64 tools are read, as many as the
// main program's menu takes. Done with the tools read; when there are more
// than 12, `tooManyTools` is set and the message says so (the editor must
// not write such a list back cut down). What the list does not hold is
// told apart, so that the editor never drops it unasked: `cutLines` (with
// the number of the first, from 1) and `textAfterEnd`, set when anything
// follows the list's empty end line, or a 65th tool. Skipped with no tools
// when there is no file (the failure says why); a run-time error, with no
// tools, when the file exists but cannot be read: a file without the read
// right, a folder or another file that is not a regular file, a failed read.
struct EditorToolsLoad {
  Result result;
  std::vector<ToolEntry> tools;
  bool tooManyTools = false;
  std::size_t cutLines = 0;
  std::size_t firstCutLine = 0;
  bool textAfterEnd = false;
};
[[nodiscard]] EditorToolsLoad LoadTools(const std::string& path = kToolsFile,
                                        FileOps& ops = SystemFileOps());

// Reads whole lines from an open text file, without a line's CR LF or LF.
class ToolsLineReader {
 public:
  ToolsLineReader(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
  ToolsLineReader(const ToolsLineReader&) = delete;
  ToolsLineReader& operator=(const ToolsLineReader&) = delete;
  // True when no byte is left (or reading failed).
  [[nodiscard]] bool AtEnd();
  // Reads one line, keeping its first `max` bytes and skipping the rest of
  // it. At the end of the file the line is empty. False on a read error.
  [[nodiscard]] bool ReadLine(std::string& line, std::size_t max = static_cast<std::size_t>(-1));
  // Whether the last line read held more than `max` bytes (its CR LF or LF
  // end aside), so that ReadLine cut it.
  [[nodiscard]] bool LastLineCut() const { return cut_; }
  // The failed read, once one failed.
  [[nodiscard]] const Result& Failure() const { return failure_; }

 private:
  bool Fill();
  FileOps& ops_;
  int fd_;
  off_t position_ = 0;
  char buffer_[16384];
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool cut_ = false;
  Result failure_;
};

// The main program's entry reader: title, file, work directory and
// parameter lines, each cut to 255 bytes. False when the title or the file
// line is empty (the directory and parameter lines are then not read) or
// on a read error.
[[nodiscard]] bool ReadToolEntry(ToolsLineReader& in, ToolEntry& entry);

// The main program's reader: std::nullopt when the file cannot be opened
// (the menu keeps the tools it has); otherwise the entries read, at most
// 64, up to the first entry that ReadToolEntry refuses (a read error ends
// the list at the entry being read; the entries before it stay).
[[nodiscard]] std::optional<std::vector<ToolEntry>> LoadToolList(
    const std::string& path = kToolsFile, FileOps& ops = SystemFileOps());

}  // namespace grafopt
