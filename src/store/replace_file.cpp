/*
 * Puts a finished temporary file in the place of the real one. PutInPlace keeps a strict order:
 * flush the contents, close, rename, then flush the folder through SyncFolder. Renaming before the
 * flush could let a crash leave the new name on incomplete contents.
 */
#include "store/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace grafopt {

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

std::string TemporaryPathFor(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

Result SyncFolder(FileOps& ops, const std::string& path) {
  const std::string folder = FolderOf(path);
  const int fd = ops.Open(folder, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return RunTimeErrorResult("Cannot open the folder", folder, errno);
  if (ops.Fsync(fd) != 0) {
    // Saved first because Close may overwrite errno.
    const int e = errno;
    ops.Close(fd);
    return RunTimeErrorResult("Cannot flush the folder", folder, e);
  }
  if (ops.Close(fd) != 0) return RunTimeErrorResult("Cannot close the folder", folder, errno);
  return DoneResult();
}

Result PutInPlace(FileOps& ops, int fd, const std::string& temp, const std::string& path,
                  std::string_view shown) {
  // The error number arrives by value, so Close and Unlink cannot change what is reported.
  auto fail = [&](std::string_view what, std::string_view file, int e, bool open) {
    if (open) ops.Close(fd);
    ops.Unlink(temp);
    return RunTimeErrorResult(what, file, e);
  };
  if (ops.Fsync(fd) != 0) return fail("Cannot flush", shown, errno, true);
  if (ops.Close(fd) != 0) return fail("Cannot close", shown, errno, false);
  if (ops.Rename(temp, path) != 0) return fail("Cannot replace", path, errno, false);
  // From here a failure is still returned, but path already names the new contents.
  return SyncFolder(ops, path);
}

}  // namespace grafopt
