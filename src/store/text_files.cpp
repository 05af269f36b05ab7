#include "store/text_files.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

#include "store/replace_file.h"

namespace grafopt {
namespace {

constexpr mode_t kAnyoneMayWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The file that a write to `path` replaces: the file a symbolic link
// names, so that the link stays a link; else `path` itself.
std::string ReplacedFile(const std::string& path) {
  std::error_code e;
  if (!std::filesystem::is_symlink(path, e)) return path;
  const std::filesystem::path real = std::filesystem::canonical(path, e);
  return e ? path : real.string();
}

}  // namespace

bool OpenTextForReading(TextFile& file, const std::string& path) {
  file.path = path;
  file.position = 0;
  file.temp.clear();
  file.target.clear();
  // O_NONBLOCK: a FIFO of that name fails instead of blocking; no effect on files.
  file.fd = file.fileOps->Open(path, O_RDONLY | O_NONBLOCK, 0);
  if (file.fd < 0) return false;
  struct stat info {};
  const bool measured = file.fileOps->Fstat(file.fd, info) == 0;
  if (!measured || !S_ISREG(info.st_mode)) {
    const int e = measured ? NotRegularFileError(info.st_mode) : errno;
    AbandonText(file);
    errno = e;  // the reason, for a caller that reports it
    return false;
  }
  return true;
}

bool OpenTextForWriting(TextFile& file, const std::string& path) {
  FileOps& ops = *file.fileOps;
  file.path = path;
  file.position = 0;
  file.fd = -1;
  file.temp.clear();
  file.target = ReplacedFile(path);
  // The rename would replace any file the folder lets us remove, so an
  // existing file is first opened for writing (without emptying it) to
  // learn whether the user lets it be written. A file nobody may write is
  // read-only even where the system would let this user write it anyway.
  bool exists = false;
  mode_t mode = 0;
  const int fd = ops.Open(file.target, O_WRONLY | O_NONBLOCK, 0);
  if (fd >= 0) {
    struct stat info {};
    int e = ops.Fstat(fd, info) == 0 ? 0 : errno;
    if (e == 0 && !S_ISREG(info.st_mode)) e = NotRegularFileError(info.st_mode);
    if (e == 0 && (info.st_mode & kAnyoneMayWrite) == 0) e = EACCES;
    ops.Close(fd);  // nothing was written through it
    if (e != 0) {
      errno = e;
      return false;
    }
    exists = true;
    mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }
  // A missing or read-only folder fails here, before anything exists.
  const std::string temp = TemporaryPathFor(file.target);
  file.fd = ops.Open(temp, O_WRONLY | O_CREAT | O_TRUNC, exists ? 0600 : 0666);
  if (file.fd < 0) return false;
  file.temp = temp;
  if (exists && ops.Fchmod(file.fd, mode) != 0) {
    const int e = errno;
    AbandonText(file);
    errno = e;
    return false;
  }
  return true;
}

Result WriteText(TextFile& file, std::string_view text) {
  if (!WriteFully(*file.fileOps, file.fd, text.data(), text.size(), file.position)) {
    return RunTimeErrorResult("Cannot write", file.path, errno);
  }
  file.position += static_cast<off_t>(text.size());
  return DoneResult();
}

Result ReadText(TextFile& file, std::size_t max, std::string& text) {
  text.resize(max);
  const ssize_t got = ReadFully(*file.fileOps, file.fd, text.data(), max, file.position);
  if (got < 0) {
    text.clear();
    return RunTimeErrorResult("Cannot read", file.path, errno);
  }
  text.resize(static_cast<std::size_t>(got));
  file.position += got;
  return DoneResult();
}

Result CloseText(TextFile& file) {
  const int fd = file.fd;
  file.fd = -1;
  if (!file.temp.empty()) {
    const std::string temp = std::move(file.temp);
    file.temp.clear();
    return PutInPlace(*file.fileOps, fd, temp, file.target, file.path);
  }
  if (file.fileOps->Close(fd) != 0) return RunTimeErrorResult("Cannot close", file.path, errno);
  return DoneResult();
}

void AbandonText(TextFile& file) {
  if (file.fd >= 0) file.fileOps->Close(file.fd);
  file.fd = -1;
  if (!file.temp.empty()) file.fileOps->Unlink(file.temp);
  file.temp.clear();
}

}  // namespace grafopt
