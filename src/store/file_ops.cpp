/*
 * Forwards the virtual file calls to the system and builds two complete-transfer loops on them.
 * PRead and PWrite may stop short or fail with EINTR; ReadFully and WriteFully absorb both by
 * going on from the bytes already done. The loops reach the system only through the FileOps they
 * are given, so an override sees each partial call.
 */
#include "store/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace grafopt {

int FileOps::Open(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    // O_CLOEXEC is added to the caller's flags so that a program started with exec does not
    // inherit the descriptor.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t FileOps::PRead(int fd, void* buffer, std::size_t size, off_t offset) {
  return ::pread(fd, buffer, size, offset);
}

ssize_t FileOps::PWrite(int fd, const void* buffer, std::size_t size, off_t offset) {
  return ::pwrite(fd, buffer, size, offset);
}

int FileOps::Fstat(int fd, struct stat& info) { return ::fstat(fd, &info); }
int FileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::Ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
// A close interrupted by a signal has still released the descriptor on
// Linux, so it is not retried.
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}
int FileOps::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileOps& SystemFileOps() {
  static FileOps ops;
  return ops;
}

ssize_t ReadFully(FileOps& ops, int fd, void* buffer, std::size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    // Resumes behind what has arrived: if 200 of 315 bytes came first, the next call asks for 115
    // at offset + 200.
    const ssize_t n = ops.PRead(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool WriteFully(FileOps& ops, int fd, const void* buffer, std::size_t size, off_t offset) {
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ops.PWrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write of zero bytes sets no errno. Giving it one supplies the caller with a reason, and
      // returning keeps the loop from spinning without progress.
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace grafopt
