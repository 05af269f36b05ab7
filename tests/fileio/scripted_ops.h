#pragma once
// A file system for tests: the real calls, each first put to a hook that
// can make it fail with a chosen error (or stop the process), a budget of
// bytes after which writes fail with ENOSPC (a full disk; the write that
// crosses it is cut short), and a trace of every call made, so that a test
// can check the order of a change's steps.

#include <cerrno>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fileio/file_ops.h"

namespace grafopt::testing {

class ScriptedOps : public FileOps {
 public:
  enum class Call {
    Open,
    PRead,
    PWrite,
    Fstat,
    Lstat,
    ReadLink,
    Access,
    Fchmod,
    Fchown,
    Ftruncate,
    Fsync,
    Close,
    Link,
    Rename,
    Unlink
  };
  // One call: for the calls on a descriptor, the path and flags it was opened with.
  struct Event {
    Call call;
    std::string path;
    int flags = 0;
  };
  // Asked before each call; an errno value other than 0 makes it fail.
  std::function<int(Call call, const std::string& path, int flags)> hook;
  long long writeBudget = -1;
  // Fchown refuses with EPERM to give the file another owner, as the system
  // does for a process that is not root; a change of the group alone passes.
  bool ownerChangeRefused = false;
  int calls = 0;
  std::vector<Event> trace;

  void Reset() {
    hook = nullptr;
    writeBudget = -1;
    ownerChangeRefused = false;
    calls = 0;
    trace.clear();
  }

  int Open(const std::string& path, int flags, mode_t mode) override {
    if (int e = Ask(Call::Open, path, flags)) return Fail(e);
    const int fd = FileOps::Open(path, flags, mode);
    if (fd >= 0) open_[fd] = {Call::Open, path, flags};
    return fd;
  }
  ssize_t PRead(int fd, void* b, std::size_t n, off_t at) override {
    if (int e = AskFd(Call::PRead, fd)) return Fail(e);
    return FileOps::PRead(fd, b, n, at);
  }
  ssize_t PWrite(int fd, const void* b, std::size_t n, off_t at) override {
    if (int e = AskFd(Call::PWrite, fd)) return Fail(e);
    if (writeBudget >= 0) {
      if (writeBudget == 0) return Fail(ENOSPC);
      n = std::min<std::size_t>(n, static_cast<std::size_t>(writeBudget));
    }
    const ssize_t done = FileOps::PWrite(fd, b, n, at);
    if (done > 0 && writeBudget >= 0) writeBudget -= done;
    return done;
  }
  int Fstat(int fd, struct stat& info) override {
    if (int e = AskFd(Call::Fstat, fd)) return Fail(e);
    return FileOps::Fstat(fd, info);
  }
  int Lstat(const std::string& path, struct stat& info) override {
    if (int e = Ask(Call::Lstat, path)) return Fail(e);
    return FileOps::Lstat(path, info);
  }
  int ReadLink(const std::string& path, std::string& target) override {
    if (int e = Ask(Call::ReadLink, path)) return Fail(e);
    return FileOps::ReadLink(path, target);
  }
  int Access(const std::string& path, int mode) override {
    if (int e = Ask(Call::Access, path)) return Fail(e);
    return FileOps::Access(path, mode);
  }
  int Fchmod(int fd, mode_t mode) override {
    if (int e = AskFd(Call::Fchmod, fd)) return Fail(e);
    return FileOps::Fchmod(fd, mode);
  }
  int Fchown(int fd, uid_t owner, gid_t group) override {
    if (int e = AskFd(Call::Fchown, fd)) return Fail(e);
    if (ownerChangeRefused && owner != static_cast<uid_t>(-1)) return Fail(EPERM);
    return FileOps::Fchown(fd, owner, group);
  }
  int Ftruncate(int fd, off_t length) override {
    if (int e = AskFd(Call::Ftruncate, fd)) return Fail(e);
    return FileOps::Ftruncate(fd, length);
  }
  int Fsync(int fd) override {
    if (int e = AskFd(Call::Fsync, fd)) return Fail(e);
    return FileOps::Fsync(fd);
  }
  int Close(int fd) override {
    const int e = AskFd(Call::Close, fd);
    open_.erase(fd);
    const int r = FileOps::Close(fd);  // the descriptor is released either way
    return e ? Fail(e) : r;
  }
  int Link(int fd, const std::string& newPath) override {
    if (int e = Ask(Call::Link, newPath)) return Fail(e);
    return FileOps::Link(fd, newPath);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (int e = Ask(Call::Rename, to)) return Fail(e);
    return FileOps::Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    if (int e = Ask(Call::Unlink, path)) return Fail(e);
    return FileOps::Unlink(path);
  }

 private:
  int Ask(Call call, const std::string& path = {}, int flags = 0) {
    ++calls;
    trace.push_back({call, path, flags});
    return hook ? hook(call, path, flags) : 0;
  }
  int AskFd(Call call, int fd) {
    const auto it = open_.find(fd);
    return it == open_.end() ? Ask(call) : Ask(call, it->second.path, it->second.flags);
  }
  static int Fail(int e) {
    errno = e;
    return -1;
  }
  std::map<int, Event> open_;
};

}  // namespace grafopt::testing
