/*
 * Gives text files one open, transfer and close sequence over two mechanisms, chosen by the
 * writing flag. Reading uses file.fd and advances position by hand; writing goes to
 * file.replacement, which CloseText commits and AbandonText drops. The caller sets fileOps before
 * opening.
 */
#include "store/text_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "fileio/file_io.h"

namespace grafopt {

Result OpenTextForReading(TextFile& file, const std::string& path) {
  file.path = path;
  file.position = 0;
  file.writing = false;
  struct stat info {};
  return OpenForReading(*file.fileOps, path, file.fd, info);
}

Result OpenTextForWriting(TextFile& file, const std::string& path) {
  file.path = path;
  file.position = 0;
  // Cleared so that AbandonText does not close a stale descriptor.
  file.fd = -1;
  Result r = BeginReplace(*file.fileOps, path, file.replacement);
  file.writing = r.Ok();
  if (r.Ok()) return r;
  return SkippedFailure(r.failure.operation, r.failure.path, r.failure.errorNumber);
}

Result WriteText(TextFile& file, std::string_view text) {
  Result r = WriteReplacement(file.replacement, text);
  if (r.Ok()) file.position += static_cast<off_t>(text.size());
  return r;
}

Result ReadText(TextFile& file, std::size_t max, std::string& text) {
  // Sized to the maximum for the read, then cut to the bytes that came.
  text.resize(max);
  std::size_t got = 0;
  Result r = ReadFully(*file.fileOps, file.fd, text.data(), max, file.position, got, file.path);
  if (!r.Ok()) {
    text.clear();
    return r;
  }
  text.resize(got);
  file.position += static_cast<off_t>(got);
  return r;
}

Result CloseText(TextFile& file) {
  if (file.writing) {
    file.writing = false;
    return CommitReplace(file.replacement);
  }
  const int fd = file.fd;
  // Forgotten before the close, so a later AbandonText cannot close it twice.
  file.fd = -1;
  if (file.fileOps->Close(fd) != 0) return RunTimeErrorResult("Cannot close", file.path, errno);
  return DoneResult();
}

void AbandonText(TextFile& file) {
  if (file.writing) AbandonReplace(file.replacement);
  file.writing = false;
  if (file.fd >= 0) file.fileOps->Close(file.fd);
  file.fd = -1;
}

}  // namespace grafopt
