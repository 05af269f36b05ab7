#pragma once
// The POSIX file calls that Grafopt makes, behind one small interface, so
// that tests can make a chosen call fail (a full disk, a read-only folder)
// or stop the process in the middle of a change. Every call returns what
// its POSIX namesake returns and leaves the reason in errno; the layer
// above (file_io.h, replace_file.h) turns that into a Result at once.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace grafopt {

class FileOps {
 public:
  virtual ~FileOps() = default;
  // open(2) with O_CLOEXEC added, retried on EINTR.
  virtual int Open(const std::string& path, int flags, mode_t mode);
  virtual ssize_t PRead(int fd, void* buffer, std::size_t size, off_t offset);
  virtual ssize_t PWrite(int fd, const void* buffer, std::size_t size, off_t offset);
  virtual int Fstat(int fd, struct stat& info);
  // lstat(2): a symbolic link is described, not followed.
  virtual int Lstat(const std::string& path, struct stat& info);
  // The text of the symbolic link at `path`.
  virtual int ReadLink(const std::string& path, std::string& target);
  // faccessat(2) with the effective user's rights.
  virtual int Access(const std::string& path, int mode);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Fchown(int fd, uid_t owner, gid_t group);
  virtual int Ftruncate(int fd, off_t length);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  // Gives the unnamed file open as `fd` (O_TMPFILE) the name `newPath`;
  // fails with EEXIST when that name is taken, never following a link there.
  virtual int Link(int fd, const std::string& newPath);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
};

// The real calls; the object lives for the whole run.
[[nodiscard]] FileOps& SystemFileOps();

}  // namespace grafopt
