/*
 * Moves whole buffers through the single calls of FileOps and turns a failure into a Result while
 * errno still holds its reason. ReadFully and WriteFully loop until the size is met, and
 * ReadExactly, ReadAll and AppendAndFlush are built on them. ReadAll gets its descriptor from
 * OpenForReading and closes it on success and failure alike. Each read and write carries its own
 * offset, so the loops do not depend on the descriptor's position.
 */
#include "fileio/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace grafopt {

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

Result ReadFully(FileOps& ops, int fd, void* buffer, std::size_t size, off_t offset,
                 std::size_t& got, std::string_view shown) {
  auto* bytes = static_cast<char*>(buffer);
  got = 0;
  while (got < size) {
    const ssize_t n = ops.PRead(fd, bytes + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return RunTimeErrorResult("Cannot read", shown, errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return DoneResult();
}

Result ReadExactly(FileOps& ops, int fd, void* buffer, std::size_t size, off_t offset,
                   std::string_view shown) {
  std::size_t got = 0;
  Result r = ReadFully(ops, fd, buffer, size, offset, got, shown);
  // A short file sets no errno, so EIO is supplied: 100 bytes asked of a file that holds 80 end
  // with `got` at 80 and this error.
  if (r.Ok() && got != size) return RunTimeErrorResult("Cannot read", shown, EIO);
  return r;
}

Result WriteFully(FileOps& ops, int fd, const void* buffer, std::size_t size, off_t offset,
                  std::string_view shown) {
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ops.PWrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return RunTimeErrorResult("Cannot write", shown, errno);
    }
    // No progress sets no errno either, and going on would loop forever.
    if (n == 0) return RunTimeErrorResult("Cannot write", shown, ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  return DoneResult();
}

Result AppendAndFlush(FileOps& ops, int fd, off_t end, const void* buffer, std::size_t size,
                      std::string_view shown) {
  Result r = WriteFully(ops, fd, buffer, size, end, shown);
  if (r.Ok() && ops.Fsync(fd) != 0) r = RunTimeErrorResult("Cannot flush", shown, errno);
  // Also undoes a complete write whose flush failed. `end` must be the file's true length, or this
  // cuts or extends older content.
  if (!r.Ok()) (void)ops.Ftruncate(fd, end);  // the reason stays the write's
  return r;
}

Result SyncFolder(FileOps& ops, const std::string& folder) {
  const int fd = ops.Open(folder, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return RunTimeErrorResult("Cannot open the folder", folder, errno);
  if (ops.Fsync(fd) != 0) {
    // Kept first, since Close may overwrite errno.
    const int e = errno;
    ops.Close(fd);
    return RunTimeErrorResult("Cannot flush the folder", folder, e);
  }
  if (ops.Close(fd) != 0) return RunTimeErrorResult("Cannot close the folder", folder, errno);
  return DoneResult();
}

Result OpenForReading(FileOps& ops, const std::string& path, int& fd, struct stat& info) {
  // O_NONBLOCK: a FIFO of that name fails instead of blocking; no effect on files.
  fd = ops.Open(path, O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return SkippedFailure("Cannot open", path, errno);
  int e = ops.Fstat(fd, info) == 0 ? 0 : errno;
  // The type is taken from the open descriptor, so it describes the very file that will be read,
  // even if the path is renamed meanwhile.
  if (e == 0 && !S_ISREG(info.st_mode)) e = kNotRegularFile;
  if (e == 0) return DoneResult();
  ops.Close(fd);  // nothing was read through it
  fd = -1;
  return SkippedFailure("Cannot open", path, e);
}

Result ReadAll(FileOps& ops, const std::string& path, std::string& bytes, std::size_t max) {
  int fd = -1;
  struct stat info {};
  Result r = OpenForReading(ops, path, fd, info);
  if (!r.Ok()) return r;
  // The size is a first guess: the file may grow or shrink meanwhile.
  std::string data;
  // The extra byte lets one read find the end: a file of 10000 bytes is asked for 10001, gives
  // 10000 and stops the loop. A reported size of 0 still asks for 4096.
  std::size_t chunk = std::max<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, 4096);
  while (data.size() < max) {
    const std::size_t at = data.size();
    const std::size_t want = std::min(max - at, chunk);
    data.resize(at + want);
    std::size_t got = 0;
    r = ReadFully(ops, fd, data.data() + at, want, static_cast<off_t>(at), got, path);
    if (!r.Ok()) {
      ops.Close(fd);
      return r;
    }
    data.resize(at + got);
    if (got < want) break;  // the end of the file
    // The next read is as large as all that came before, so a growing file doubles the buffer:
    // 4096, 8192, 16384.
    chunk = data.size();
  }
  if (ops.Close(fd) != 0) return RunTimeErrorResult("Cannot close", path, errno);
  // Assigned only here, so a failure leaves the caller's string as it was.
  bytes = std::move(data);
  return DoneResult();
}

}  // namespace grafopt
