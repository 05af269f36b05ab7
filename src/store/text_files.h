#pragma once
// Text files of the store (statements and reports): opened without a fatal
// failure, then written or read; a failure on a file that is already open is
// a run-time error. Texts are CP1252 bytes, written as they are.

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
};

// Opens `path` for reading; false when it cannot be opened (missing, no
// permission, a folder); errno then tells why. Never fatal.
[[nodiscard]] bool OpenTextForReading(TextFile& file, const std::string& path);
// Creates `path`, or empties an existing file, for writing; false when that
// fails (a missing folder, a read-only file or folder). Never fatal and
// never creates a folder.
[[nodiscard]] bool OpenTextForWriting(TextFile& file, const std::string& path);

// Appends the bytes of `text` to a file open for writing.
[[nodiscard]] StoreResult WriteText(TextFile& file, std::string_view text);
// Reads up to `max` bytes from the current position.
[[nodiscard]] StoreResult ReadText(TextFile& file, std::size_t max, std::string& text);
// Closes the file; a file open for writing is flushed to disk first.
[[nodiscard]] StoreResult CloseText(TextFile& file, bool flush);
// Closes after a failure, without a result.
void AbandonText(TextFile& file);

}  // namespace grafopt
