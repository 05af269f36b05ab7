/*
 * Turns the tools list from lines of text into entries and back. ToolsLineReader cuts lines out of
 * a block buffer it fills from an open descriptor, and LoadToolList and LoadTools both read
 * through it; they open the descriptor and close it, the reader never does. LoadToolList ends
 * quietly at the first entry it cannot take, while LoadTools also records what its result leaves
 * out. SaveTools checks and builds the whole text in memory before ReplaceFile touches the disk.
 */
#include "tools/tools_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fileio/file_failure.h"
#include "fileio/file_io.h"
#include "fileio/replace_file.h"

namespace grafopt {
namespace {

bool HasLineBreak(const std::string& field) {
  return field.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// Overwrites the buffer, so it may run only when start_ == end_. The end of the file and a failure
// both latch eof_: no later read can then replace the failure kept in failure_.
bool ToolsLineReader::Fill() {
  if (eof_) return false;
  start_ = 0;
  end_ = 0;
  for (;;) {
    std::size_t got = 0;
    failure_ = ReadFully(ops_, fd_, buffer_, sizeof buffer_, position_, got, {});
    if (!failure_.Ok() || got == 0) {
      eof_ = true;
      return false;
    }
    position_ += static_cast<off_t>(got);
    end_ = got;
    return true;
  }
}

// Consumes nothing: at most it loads the next block, and the following ReadLine starts at that
// block's first byte.
bool ToolsLineReader::AtEnd() { return start_ == end_ && !Fill(); }

bool ToolsLineReader::ReadLine(std::string& line, std::size_t max) {
  line.clear();
  // One byte beyond `max` is kept while reading: the CR of a CR LF end.
  const std::size_t keep = max == static_cast<std::size_t>(-1) ? max : max + 1;
  bool skipped = false;
  for (;;) {
    if (start_ == end_ && !Fill()) break;
    const char* from = buffer_ + start_;
    // Without a newline in the rest of the block, the piece is appended and the loop goes on in
    // the next block, so a line may span several.
    const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
    const std::size_t take = newline ? static_cast<std::size_t>(newline - from) : end_ - start_;
    const std::size_t room = keep - line.size();  // line.size() <= keep here
    line.append(from, std::min(take, room));
    skipped = skipped || take > room;
    start_ += take;
    if (newline) {
      ++start_;
      break;
    }
  }
  // After a skip the last byte kept is not the line's end, so a CR there stays text. With max 255,
  // 255 bytes and CR LF keep 256, lose the CR and are not cut; 256 bytes and LF also keep 256, but
  // are cut to 255.
  if (!skipped && !line.empty() && line.back() == '\r') line.pop_back();
  cut_ = skipped || line.size() > max;
  if (line.size() > max) line.resize(max);
  return failure_.Ok();
}

bool ReadToolEntry(ToolsLineReader& in, ToolEntry& entry) {
  if (!in.ReadLine(entry.title, kMenuLineMax) || entry.title.empty()) return false;
  if (!in.ReadLine(entry.file, kMenuLineMax) || entry.file.empty()) return false;
  const bool directory = in.ReadLine(entry.workDirectory, kMenuLineMax);
  const bool parameters = in.ReadLine(entry.parameters, kMenuLineMax);
  return directory && parameters;
}

std::optional<std::vector<ToolEntry>> LoadToolList(const std::string& path, FileOps& ops) {
  int fd = -1;
  struct stat info {};
  if (!OpenForReading(ops, path, fd, info).Ok()) return std::nullopt;
  std::vector<ToolEntry> tools;
  {
    ToolsLineReader in(ops, fd);
    while (!in.AtEnd() && tools.size() < kMenuMaxTools) {
      ToolEntry entry;
      // An entry with a title but an empty file line ends this list; LoadTools keeps such an entry
      // and reads on.
      if (!ReadToolEntry(in, entry)) break;
      tools.push_back(std::move(entry));
    }
  }
  ops.Close(fd);  // nothing is lost when closing a file read fails
  return tools;
}

EditorToolsLoad LoadTools(const std::string& path, FileOps& ops) {
  EditorToolsLoad load;
  int fd = -1;
  struct stat info {};
  load.result = OpenForReading(ops, path, fd, info);
  if (!load.result.Ok()) {
    // Only a missing file is an empty list; one that exists and cannot be
    // read must never be replaced by what the editor shows.
    const int error = load.result.failure.errorNumber;
    if (error != ENOENT) load.result = RunTimeErrorResult("Cannot read", path, error);
    return load;
  }
  ToolsLineReader in(ops, fd);
  std::size_t lineNumber = 0;
  const auto readLine = [&](std::string& line) {
    const bool ok = in.ReadLine(line, kMenuLineMax);
    ++lineNumber;
    if (ok && in.LastLineCut() && load.cutLines++ == 0) load.firstCutLine = lineNumber;
    return ok;
  };
  bool readOk = true;
  while (readOk && !in.AtEnd()) {
    ToolEntry slot;
    readOk = readLine(slot.title);
    if (!readOk) break;
    if (slot.title.empty()) {
      load.textAfterEnd = !in.AtEnd();
      break;
    }
    // Tested after the title is read, so 64 tools followed by the empty end line do not count as
    // text after the end.
    if (load.tools.size() == kMenuMaxTools) {
      load.textAfterEnd = true;
      break;
    }
    for (std::string* field : {&slot.file, &slot.workDirectory, &slot.parameters}) {
      if (readOk && !in.AtEnd()) readOk = readLine(*field);
    }
    if (!readOk) break;
    load.tools.push_back(std::move(slot));
  }
  // A failed read also ends the loop as the end of the file would.
  const int error = in.Failure().failure.errorNumber;
  ops.Close(fd);  // nothing is lost when closing a file read fails
  if (!in.Failure().Ok()) {
    // Drops the tools read before the failure, so that a partial list cannot pass for the whole.
    load = EditorToolsLoad{};
    load.result = RunTimeErrorResult("Cannot read", path, error);
  } else if (load.tools.size() > kEditorMaxTools) {
    load.tooManyTools = true;
    load.result =
        DoneResult({"Too many tools", path + " holds " + std::to_string(load.tools.size()) +
                                          " tools; the list takes 12. The file is "
                                          "left as it is."});
  }
  return load;
}

Result SaveTools(const std::vector<ToolEntry>& tools, const std::string& path, FileOps& ops) {
  std::string text;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const ToolEntry& t = tools[i];
    for (const std::string* field : {&t.title, &t.file, &t.workDirectory, &t.parameters}) {
      if (HasLineBreak(*field)) {
        return RefusedResult(
            {"Tools not saved", "Tool " + std::to_string(i + 1) +
                                    " holds a line break; each of its fields must be one line."});
      }
      text += *field;
      text += "\r\n";
    }
  }
  // This empty line is read back as an empty title, which ends the list; without tools it is the
  // whole file.
  text += "\r\n";

  return ReplaceFile(path, text, ops);
}

}  // namespace grafopt
