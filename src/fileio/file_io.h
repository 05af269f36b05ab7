#pragma once
// Reading and writing open files fully, the flushed append, the folder
// flush, and opening a file for reading that refuses anything but a
// regular file. Every failure comes back as a Result that names the
// operation, the file (as the caller shows it) and the system's reason.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/message.h"
#include "fileio/file_failure.h"
#include "fileio/file_ops.h"

namespace grafopt {

// The folder that holds `path`: "." for a bare file name.
[[nodiscard]] std::string FolderOf(const std::string& path);

// Reads up to `size` bytes at `offset` into `buffer`, retrying short reads
// and EINTR; `got` is the number read, less than `size` only at the end of
// the file. A run-time error "Cannot read" `shown` on a failure.
[[nodiscard]] Result ReadFully(FileOps& ops, int fd, void* buffer, std::size_t size, off_t offset,
                               std::size_t& got, std::string_view shown);
// Reads exactly `size` bytes at `offset`: a file that ends before them is
// a run-time error too ("Input/output error": it shrank under us).
[[nodiscard]] Result ReadExactly(FileOps& ops, int fd, void* buffer, std::size_t size, off_t offset,
                                 std::string_view shown);
// Writes all `size` bytes at `offset`, retrying short writes and EINTR. A
// run-time error "Cannot write" `shown` on a failure (a write that makes no
// progress counts as a full disk); part of the bytes may then be written.
[[nodiscard]] Result WriteFully(FileOps& ops, int fd, const void* buffer, std::size_t size,
                                off_t offset, std::string_view shown);

// Adds `size` bytes at `end`, the end of the open file `fd`, and flushes
// them to disk. On a failure the file is cut back to `end`, so no partial
// piece stays behind, and the run-time error names `shown`.
[[nodiscard]] Result AppendAndFlush(FileOps& ops, int fd, off_t end, const void* buffer,
                                    std::size_t size, std::string_view shown);

// Flushes to disk the folder `folder`, so that a file renamed or created
// in it stays after a crash.
[[nodiscard]] Result SyncFolder(FileOps& ops, const std::string& folder);

// Opens `path` for reading, never blocking on a FIFO and never taking
// anything but a regular file. Done with `fd` open and `info` filled;
// Skipped, with the failure that says why (kNotRegularFile for a FIFO, a
// device, a folder), when the file cannot be opened; `fd` is then -1.
[[nodiscard]] Result OpenForReading(FileOps& ops, const std::string& path, int& fd,
                                    struct stat& info);

// Reads the regular file at `path` whole, or its first `max` bytes. Done;
// Skipped with the reason when it cannot be opened (OpenForReading); a
// run-time error when reading or closing it fails.
[[nodiscard]] Result ReadAll(FileOps& ops, const std::string& path, std::string& bytes,
                             std::size_t max = std::numeric_limits<std::size_t>::max());

}  // namespace grafopt
