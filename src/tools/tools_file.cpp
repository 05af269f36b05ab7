#include "tools/tools_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace grafopt {
namespace {

constexpr const char* kRunTimeError = "Run-time error";

Result RunTimeError(const char* what, const std::string& file, int e) {
  return {Status::RunTimeError,
          {kRunTimeError, std::string(what) + " " + file + ": " + std::strerror(e)},
          {e, what, file}};
}

int OpenFile(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool HasLineBreak(const std::string& field) {
  return field.find_first_of("\r\n") != std::string::npos;
}

// Opens a regular file for reading; -1 when that is not possible.
int OpenForReading(const std::string& path) {
  const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK, 0);  // a FIFO must not block
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool ToolsLineReader::Fill() {
  if (eof_) return false;
  start_ = 0;
  end_ = 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    end_ = static_cast<std::size_t>(n);
    return true;
  }
}

bool ToolsLineReader::AtEnd() { return start_ == end_ && !Fill(); }

bool ToolsLineReader::ReadLine(std::string& line, std::size_t max) {
  line.clear();
  bool cut = false;
  for (;;) {
    if (start_ == end_ && !Fill()) break;
    const char* from = buffer_ + start_;
    const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
    const std::size_t take = newline ? static_cast<std::size_t>(newline - from) : end_ - start_;
    if (!cut) {
      const std::size_t room = max - line.size();  // line.size() <= max here
      line.append(from, std::min(take, room));
      cut = take > room;
    }
    start_ += take;
    if (newline) {
      ++start_;
      break;
    }
  }
  // The CR of a CR LF line end; a cut line has lost its end already.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return error_ == 0;
}

bool ReadToolEntry(ToolsLineReader& in, ToolEntry& entry) {
  if (!in.ReadLine(entry.title, kMenuLineMax) || entry.title.empty()) return false;
  if (!in.ReadLine(entry.file, kMenuLineMax) || entry.file.empty()) return false;
  const bool directory = in.ReadLine(entry.workDirectory, kMenuLineMax);
  const bool parameters = in.ReadLine(entry.parameters, kMenuLineMax);
  return directory && parameters;
}

std::optional<std::vector<ToolEntry>> LoadToolList(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) return std::nullopt;
  std::vector<ToolEntry> tools;
  {
    ToolsLineReader in(fd);
    while (!in.AtEnd() && tools.size() < kMenuMaxTools) {
      ToolEntry entry;
      if (!ReadToolEntry(in, entry)) break;
      tools.push_back(std::move(entry));
    }
  }
  ::close(fd);
  return tools;
}

EditorToolsLoad LoadTools(const std::string& path) {
  EditorToolsLoad load;
  const int fd = OpenForReading(path);
  if (fd < 0) {
    load.result = SkippedResult();
    return load;
  }
  ToolsLineReader in(fd);
  bool readOk = true;
  while (readOk && !in.AtEnd()) {
    ToolEntry slot;
    readOk = in.ReadLine(slot.title);
    if (!readOk || slot.title.empty()) break;
    for (std::string* field : {&slot.file, &slot.workDirectory, &slot.parameters}) {
      if (readOk && !in.AtEnd()) readOk = in.ReadLine(*field);
    }
    if (!readOk) break;
    load.tools.push_back(std::move(slot));
  }
  const int error = in.Error();
  ::close(fd);
  if (!readOk) {
    load.tools.clear();
    load.result = RunTimeError("Cannot read", path, error);
  } else if (load.tools.size() > kEditorMaxTools) {
    load.tooManyTools = true;
    load.result =
        DoneResult({"Too many tools", path + " holds " + std::to_string(load.tools.size()) +
                                          " tools; the list takes 12. The file is "
                                          "left as it is."});
  }
  return load;
}

Result SaveTools(const std::vector<ToolEntry>& tools, const std::string& path) {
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
  text += "\r\n";

  // Keep the mode of the list it replaces.
  mode_t mode = 0666;
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = OpenFile(temp, O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return RunTimeError("Cannot create", temp, errno);
  auto fail = [&](const char* what, const std::string& file, int e, bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return RunTimeError(what, file, e);
  };
  if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
    return fail("Cannot set the mode of", temp, errno, true);
  }
  if (!WriteAll(fd, text)) return fail("Cannot write", temp, errno, true);
  if (::fsync(fd) != 0) return fail("Cannot write", temp, errno, true);
  if (::close(fd) != 0) return fail("Cannot close", temp, errno, false);
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    return fail("Cannot replace", path, errno, false);
  }
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int dir = OpenFile(folder, O_RDONLY | O_DIRECTORY, 0);
  if (dir < 0) return RunTimeError("Cannot open the folder", folder, errno);
  const int synced = ::fsync(dir);
  const int e = errno;
  ::close(dir);
  if (synced != 0) return RunTimeError("Cannot flush the folder", folder, e);
  return {};
}

}  // namespace grafopt
