#pragma once
// Text files of the store (statements and reports): opened without a fatal
// failure, then written or read; a failure on a file that is already open is
// a run-time error. Texts are CP1252 bytes, written as they are.
//
// Writing replaces the file whole through the file layer
// (fileio/replace_file.h): the text goes to a temporary, and only a
// successful CloseText puts it in place of the old file (where a symbolic
// link at the path leads). Until then the old file is untouched, and any
// failure removes the temporary, so the file is always either the old one
// or the new one.

#include <string>
#include <string_view>

#include "base/message.h"
#include "fileio/file_ops.h"
#include "fileio/replace_file.h"

namespace grafopt {

struct TextFile {
  FileOps* fileOps = &SystemFileOps();
  std::string path;  // as the messages show it
  int fd = -1;       // open for reading
  off_t position = 0;
  bool writing = false;
  Replacement replacement;  // open for writing
};

// Opens `path` for reading. Done; Skipped, with the failure that says why,
// when it cannot be opened (missing, no permission, not a regular file).
// Never fatal.
[[nodiscard]] Result OpenTextForReading(TextFile& file, const std::string& path);
// Opens a new version of `path` for writing; `path` itself is not touched
// until CloseText. Done; Skipped, with nothing created and the failure
// saying why, when `path` could not be written: a missing or read-only
// folder, an existing file that is read-only (no write permission for
// anyone, or none for this user), or one that is not a regular file. Never
// fatal and never creates a folder. An existing file's mode, owner and
// group are kept.
[[nodiscard]] Result OpenTextForWriting(TextFile& file, const std::string& path);

// Appends the bytes of `text` to a file open for writing.
[[nodiscard]] Result WriteText(TextFile& file, std::string_view text);
// Reads up to `max` bytes from the current position.
[[nodiscard]] Result ReadText(TextFile& file, std::size_t max, std::string& text);
// Closes the file. A file open for writing is flushed to disk and put in
// place of its path, and the folder flushed; on a failure before that the
// old file stays as it was and the temporary is removed.
[[nodiscard]] Result CloseText(TextFile& file);
// Closes after a failure, without a result; a file open for writing is
// dropped (its temporary removed) and the old file stays.
void AbandonText(TextFile& file);

}  // namespace grafopt
