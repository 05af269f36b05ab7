#pragma once
// The few POSIX file calls that the store makes, behind one small interface,
// so that tests can make a chosen call fail (a full disk, a read-only
// folder) or stop the process in the middle of a change. Every call returns
// what its POSIX namesake returns and leaves the reason in errno.

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace grafopt {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const std::string& path, int flags, mode_t mode);
  virtual ssize_t PRead(int fd, void* buffer, std::size_t size, off_t offset);
  virtual ssize_t PWrite(int fd, const void* buffer, std::size_t size, off_t offset);
  virtual int Fstat(int fd, struct stat& info);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Ftruncate(int fd, off_t length);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
};

// The reason given for a file that is open but is not a regular file (a
// folder, a FIFO, a device), which the store and its text files refuse:
// EISDIR for a folder, EINVAL for the rest.
[[nodiscard]] inline int NotRegularFileError(mode_t mode) {
  return S_ISDIR(mode) ? EISDIR : EINVAL;
}

// The real calls; the object lives for the whole run.
[[nodiscard]] FileOps& SystemFileOps();

// Reads exactly `size` bytes at `offset`, retrying short reads and EINTR.
// Returns the number of bytes read: less than `size` only at the end of the
// file. -1 on a failure (errno set).
[[nodiscard]] ssize_t ReadFully(FileOps& ops, int fd, void* buffer, std::size_t size, off_t offset);
// Writes all `size` bytes at `offset`, retrying short writes and EINTR.
// False on a failure (errno set); part of the bytes may then be written.
[[nodiscard]] bool WriteFully(FileOps& ops, int fd, const void* buffer, std::size_t size,
                              off_t offset);

}  // namespace grafopt
