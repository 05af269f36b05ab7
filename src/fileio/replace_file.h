#pragma once
// Replacing a file whole, the one way Grafopt writes a file: the new bytes
// go to a temporary file in the target's folder, which is flushed, renamed
// over the target, and then the folder is flushed. A failure, a kill or a
// full disk at any moment leaves the old file or the new one, never an
// emptied or torn file.
//
// The temporary cannot be planted by anyone else who may write the folder:
// it is an unnamed file (O_TMPFILE) that gets a name only just before the
// rename, or, where the file system has no unnamed files, a new file under
// a random name opened with O_CREAT | O_EXCL | O_NOFOLLOW. Its name is
// short (".<8 hex>.<pid>.<8 random>.tmp"), so a file of the longest valid
// name can be replaced. A temporary left by a killed change is removed by
// the next change of that file.
//
// A symbolic link is followed: the file it leads to is replaced, in that
// file's folder, and the link stays; but in a sticky folder that anyone may
// write (such as /tmp) only a link of the folder's owner or of the running
// user is followed, as the system follows links there, and another is
// refused (kUnfollowedLink). A target that exists and is not a
// regular file (a FIFO, a device, a socket, a folder) is refused and left
// untouched. The old file's mode is kept, and its owner and group where the
// process may set them.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "base/message.h"
#include "fileio/file_ops.h"

namespace grafopt {

// A replacement in progress, from BeginReplace to CommitReplace or
// AbandonReplace.
struct Replacement {
  FileOps* ops = nullptr;
  std::string shown;   // the path as the caller names it, for messages
  std::string target;  // the file replaced: `shown`, or where its symbolic links lead
  bool existed = false;
  int fd = -1;       // the temporary, open for writing
  std::string temp;  // its name; empty while it is unnamed
  off_t size = 0;    // bytes written so far
};

// Prepares to replace `path`: finds the file replaced, refuses what cannot
// be replaced and creates the temporary. Refusals are run-time errors that
// touch nothing: kNotRegularFile for a target that is not a regular file,
// EACCES for a file that nobody may write (read-only, even where the
// system would let this user write it anyway) or that this user may not
// write. A missing or read-only folder fails here too ("Cannot write in the
// folder of" `path` where the folder forbids replacing a file that exists).
// Never creates a folder.
[[nodiscard]] Result BeginReplace(FileOps& ops, const std::string& path, Replacement& replacement);

// Adds `size` bytes to the new contents.
[[nodiscard]] Result WriteReplacement(Replacement& replacement, const void* bytes,
                                      std::size_t size);
[[nodiscard]] inline Result WriteReplacement(Replacement& replacement, std::string_view bytes) {
  return WriteReplacement(replacement, bytes.data(), bytes.size());
}

// Flushes the new contents, names the temporary, renames it over the
// target and flushes the folder. On a failure before the rename the target
// is as it was and the temporary is gone. Ends the replacement either way.
[[nodiscard]] Result CommitReplace(Replacement& replacement);

// Ends a replacement without changing the target; the temporary is removed.
void AbandonReplace(Replacement& replacement);

// The whole replacement of `path` by `bytes`.
[[nodiscard]] Result ReplaceFile(const std::string& path, std::string_view bytes,
                                 FileOps& ops = SystemFileOps());

// The file that a change of `path` works on: where the symbolic links at
// `path` lead (relative links read from the link's folder), else `path`.
// `exists` tells whether that file exists; `info` then describes it.
// A run-time error "Cannot write" `path` for a loop of links, a link that
// is not followed (kUnfollowedLink) or a failed call.
[[nodiscard]] Result ResolveReplacedFile(FileOps& ops, const std::string& path, std::string& target,
                                         bool& exists, struct stat& info);

// Removes the temporaries of `target` that a killed change left beside it
// (those of a process that no longer runs). Best effort, never a failure;
// BeginReplace calls it, and so does a change made in place.
void RemoveLeftTemporaries(FileOps& ops, const std::string& target);

// The start of the names of the temporaries of `target`, with its folder:
// "<folder>/." + 8 hex digits of a hash of the file's name + ".".
[[nodiscard]] std::string TemporaryPrefixFor(const std::string& target);

}  // namespace grafopt
