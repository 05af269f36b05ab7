#pragma once
// Text files of the store (statements and reports): opened without a fatal
// failure, then written or read; a failure on a file that is already open is
// a run-time error. Texts are CP1252 bytes, written as they are.
//
// Writing replaces the file whole: the text goes to a temporary file beside
// it, and only a successful CloseText puts that in place of the old file.
// Until then the old file is untouched, and any failure removes the
// temporary file, so the file is always either the old one or the new one.

#include <string>
#include <string_view>

#include "store/file_ops.h"
#include "store/store_result.h"

namespace grafopt {

struct TextFile {
  FileOps* fileOps = &SystemFileOps();
  std::string path;  // as the messages show it
  int fd = -1;
  off_t position = 0;
  // Open for writing: the temporary file being written, and the file it
  // replaces on closing (`path`, or the file a symbolic link there names).
  std::string temp;
  std::string target;
};

// Opens `path` for reading; false when it cannot be opened (missing, no
// permission, a folder); errno then tells why. Never fatal.
[[nodiscard]] bool OpenTextForReading(TextFile& file, const std::string& path);
// Opens a new version of `path` for writing, in a temporary file beside it;
// `path` itself is not touched until CloseText. False, with nothing created
// and errno telling why, when `path` could not be written: a missing or
// read-only folder, an existing file that is read-only (no write permission
// for anyone, or none for this user), or one that is not a regular file.
// Never fatal and never creates a folder. An existing file's permission
// bits are kept.
[[nodiscard]] bool OpenTextForWriting(TextFile& file, const std::string& path);

// Appends the bytes of `text` to a file open for writing.
[[nodiscard]] Result WriteText(TextFile& file, std::string_view text);
// Reads up to `max` bytes from the current position.
[[nodiscard]] Result ReadText(TextFile& file, std::size_t max, std::string& text);
// Closes the file. A file open for writing is flushed to disk and put in
// place of its path, and the folder flushed; on a failure before that the
// old file stays as it was and the temporary file is removed.
[[nodiscard]] Result CloseText(TextFile& file);
// Closes after a failure, without a result; a file open for writing is
// dropped (its temporary file removed) and the old file stays.
void AbandonText(TextFile& file);

}  // namespace grafopt
