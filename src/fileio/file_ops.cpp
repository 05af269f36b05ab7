/*
 * Forwards each file call to the system and leaves errno for the caller to read at once. Most
 * methods are a single call; Open retries, ReadLink grows its buffer and Link has a second route.
 * SystemFileOps hands out one shared object, which holds no data of its own.
 */
#include "fileio/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace grafopt {

int FileOps::Open(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Short counts and EINTR are passed on as they come; ReadFully does the retrying.
ssize_t FileOps::PRead(int fd, void* buffer, std::size_t size, off_t offset) {
  return ::pread(fd, buffer, size, offset);
}

ssize_t FileOps::PWrite(int fd, const void* buffer, std::size_t size, off_t offset) {
  return ::pwrite(fd, buffer, size, offset);
}

int FileOps::Fstat(int fd, struct stat& info) { return ::fstat(fd, &info); }
int FileOps::Lstat(const std::string& path, struct stat& info) {
  return ::lstat(path.c_str(), &info);
}

int FileOps::ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return -1;
    // readlink cuts a long text silently and adds no end mark. A count of 255 in 256 bytes is
    // surely whole; 256 may be cut, so it is read again with 512.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(n));
      return 0;
    }
    buffer.resize(buffer.size() * 2);  // the text may have been cut
  }
}

int FileOps::Access(const std::string& path, int mode) {
  // Without AT_EACCESS the check would use the real user's rights, which differ from the effective
  // ones in a set-id process.
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}
int FileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileOps::Ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
// A close interrupted by a signal has still released the descriptor on
// Linux, so it is not retried.
int FileOps::Close(int fd) { return ::close(fd); }

int FileOps::Link(int fd, const std::string& newPath) {
  // AT_EMPTY_PATH needs a capability that most users lack; the file's
  // entry under /proc does the same for anyone.
  if (::linkat(fd, "", AT_FDCWD, newPath.c_str(), AT_EMPTY_PATH) == 0) return 0;
  // A taken name would fail by the other route too; after any other error that route is tried, and
  // errno is then its own.
  if (errno == EEXIST) return -1;
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  // The /proc entry is itself a symbolic link, so the flag is needed to link the open file and not
  // that entry.
  return ::linkat(AT_FDCWD, self, AT_FDCWD, newPath.c_str(), AT_SYMLINK_FOLLOW);
}

int FileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}
int FileOps::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileOps& SystemFileOps() {
  static FileOps ops;
  return ops;
}

}  // namespace grafopt
