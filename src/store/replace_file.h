#pragma once
// Replacing a file whole: the new contents go to a temporary file beside
// it, which is flushed, renamed over the file, and then the folder is
// flushed, so that a failure, a kill or a full disk at any moment leaves
// either the old file or the new one, never an emptied or torn file.

#include <string>
#include <string_view>

#include "store/file_ops.h"
#include "store/store_result.h"

namespace grafopt {

// The folder that holds `path`: "." for a bare file name.
[[nodiscard]] std::string FolderOf(const std::string& path);

// The temporary file beside `path` that receives its new contents:
// `path` + "." + this process's id + ".tmp", in the same folder, so that
// the rename stays on one file system.
[[nodiscard]] std::string TemporaryPathFor(const std::string& path);

// Flushes to disk the folder entry of a renamed or created file at `path`.
[[nodiscard]] Result SyncFolder(FileOps& ops, const std::string& path);

// Flushes and closes `fd`, the open temporary file `temp`, renames it over
// `path` and flushes the folder. Messages of the flush and the close name
// `shown`. On a failure before the rename the temporary file is removed and
// `path` is as it was. Always closes `fd`.
[[nodiscard]] Result PutInPlace(FileOps& ops, int fd, const std::string& temp,
                                const std::string& path, std::string_view shown);

}  // namespace grafopt
