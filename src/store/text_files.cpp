#include "store/text_files.h"

#include <fcntl.h>

#include <cerrno>

namespace grafopt {
namespace {

bool OpenText(TextFile& file, const std::string& path, int flags) {
  file.path = path;
  file.position = 0;
  // O_NONBLOCK: a FIFO of that name fails instead of blocking; no effect on files.
  file.fd = file.fileOps->Open(path, flags | O_NONBLOCK, 0666);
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

}  // namespace

bool OpenTextForReading(TextFile& file, const std::string& path) {
  return OpenText(file, path, O_RDONLY);
}

bool OpenTextForWriting(TextFile& file, const std::string& path) {
  return OpenText(file, path, O_WRONLY | O_CREAT | O_TRUNC);
}

StoreResult WriteText(TextFile& file, std::string_view text) {
  if (!WriteFully(*file.fileOps, file.fd, text.data(), text.size(), file.position)) {
    return RunTimeErrorResult("Cannot write", file.path, errno);
  }
  file.position += static_cast<off_t>(text.size());
  return DoneResult();
}

StoreResult ReadText(TextFile& file, std::size_t max, std::string& text) {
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

StoreResult CloseText(TextFile& file, bool flush) {
  if (flush && file.fileOps->Fsync(file.fd) != 0) {
    const int e = errno;
    AbandonText(file);
    return RunTimeErrorResult("Cannot write", file.path, e);
  }
  const int fd = file.fd;
  file.fd = -1;
  if (file.fileOps->Close(fd) != 0) return RunTimeErrorResult("Cannot close", file.path, errno);
  return DoneResult();
}

void AbandonText(TextFile& file) {
  if (file.fd >= 0) file.fileOps->Close(file.fd);
  file.fd = -1;
}

}  // namespace grafopt
