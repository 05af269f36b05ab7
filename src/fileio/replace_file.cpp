#include "fileio/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "fileio/file_failure.h"
#include "fileio/file_io.h"

namespace grafopt {
namespace {

constexpr mode_t kAnyoneMayWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// Symbolic links followed before giving up, as the system does.
constexpr int kMaxLinks = 40;
// Random names tried before giving up on a folder where each is taken.
constexpr int kNameTries = 16;

std::string InFolderOf(const std::string& path, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? name : (folder / name).string();
}

std::string BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// FNV-1a: spreads the temporaries of different files over different names.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::string RandomWord() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[8];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy yet (early boot): the clock still makes a name nobody
    // can plant in advance reliably, and O_EXCL refuses a planted one.
    static std::uint64_t counter = 0;
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (++counter * 0x9E3779B97F4A7C15ull);
    for (unsigned char& b : bytes) {
      x = x * 6364136223846793005ull + 1442695040888963407ull;
      b = static_cast<unsigned char>(x >> 56);
    }
  }
  std::string word;
  for (const unsigned char b : bytes) word += kLetters[b % (sizeof kLetters - 1)];
  return word;
}

// "." + 8 hex digits of a hash of the file's name + ".".
std::string TemporaryNamePart(const std::string& target) {
  char part[16];
  std::snprintf(part, sizeof part, ".%08x.", static_cast<unsigned>(NameHash(BaseName(target))));
  return part;
}

std::string TemporaryName(const std::string& target) {
  return TemporaryPrefixFor(target) + std::to_string(::getpid()) + "." + RandomWord() + ".tmp";
}

// Whether an unnamed file can later be given a name: FileOps::Link goes
// through /proc for a process without the capability that naming an open
// file directly asks for.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

bool NoUnnamedFiles(int e) { return e == EOPNOTSUPP || e == EISDIR || e == EINVAL; }

// The failure `e` of creating the temporary of `r`. Where the folder is
// what forbids it, the message says so: the file itself may be writable.
Result TemporaryFailure(FileOps& ops, const Replacement& r, int e) {
  if (!r.existed) return RunTimeErrorResult("Cannot create", r.shown, e);
  if ((e == EACCES || e == EPERM) && ops.Access(FolderOf(r.target), W_OK | X_OK) != 0) {
    return RunTimeErrorResult("Cannot write in the folder of", r.shown, e);
  }
  return RunTimeErrorResult("Cannot write", r.shown, e);
}

// Creates the temporary of `r`, unnamed where the file system allows.
Result CreateTemporary(FileOps& ops, Replacement& r) {
  // An existing file's contents are not for everyone's eyes before its
  // mode is copied.
  const mode_t mode = r.existed ? 0600 : 0666;
  if (CanNameUnnamedFiles()) {
    r.fd = ops.Open(FolderOf(r.target), O_TMPFILE | O_WRONLY, mode);
    if (r.fd >= 0) return DoneResult();
    if (!NoUnnamedFiles(errno)) return TemporaryFailure(ops, r, errno);
  }
  for (int i = 0; i < kNameTries; ++i) {
    const std::string name = TemporaryName(r.target);
    r.fd = ops.Open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (r.fd >= 0) {
      r.temp = name;
      return DoneResult();
    }
    if (errno != EEXIST) return TemporaryFailure(ops, r, errno);
  }
  return TemporaryFailure(ops, r, EEXIST);
}

// Gives the temporary the old file's owner, group and mode. The owner is
// kept where the process may set it (as root, or when it is the process's
// own), else the group alone where it may, else neither.
Result KeepOwnerAndMode(FileOps& ops, Replacement& r, const struct stat& old) {
  if (ops.Fchown(r.fd, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) return RunTimeErrorResult("Cannot set the owner of", r.shown, errno);
    if (ops.Fchown(r.fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
      return RunTimeErrorResult("Cannot set the owner of", r.shown, errno);
    }
  }
  // After the owner: a change of owner clears the set-id bits.
  if (ops.Fchmod(r.fd, old.st_mode & 07777) != 0) {
    return RunTimeErrorResult("Cannot set the mode of", r.shown, errno);
  }
  return DoneResult();
}

// Names the unnamed temporary, under a random name in the target's folder.
Result NameTemporary(FileOps& ops, Replacement& r) {
  for (int i = 0; i < kNameTries; ++i) {
    const std::string name = TemporaryName(r.target);
    if (ops.Link(r.fd, name) == 0) {
      r.temp = name;
      return DoneResult();
    }
    if (errno != EEXIST) return RunTimeErrorResult("Cannot write", r.shown, errno);
  }
  return RunTimeErrorResult("Cannot write", r.shown, EEXIST);
}

// 0 when the symbolic link at `link` (described by `info`) may be followed,
// as the system follows links (fs.protected_symlinks): anywhere but in a
// sticky folder that anyone may write, and there only the folder owner's
// links and the running user's own. Else kUnfollowedLink, or the error
// number of a failed look at the folder.
int LinkMayBeFollowed(FileOps& ops, const std::string& link, const struct stat& info) {
  struct stat folder {};
  // "/." describes the folder itself even where its path is a link.
  if (ops.Lstat(FolderOf(link) + "/.", folder) != 0) return errno;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (!shared || info.st_uid == folder.st_uid || info.st_uid == ::geteuid()) return 0;
  return kUnfollowedLink;
}

Result Abandoned(Replacement& r, Result failure) {
  AbandonReplace(r);
  return failure;
}

}  // namespace

// A temporary of this process's own id is a dead process's too: this one
// has none open while it begins another change of the same file.
void RemoveLeftTemporaries(FileOps& ops, const std::string& target) {
  const std::string part = TemporaryNamePart(target);
  DIR* dir = ::opendir(FolderOf(target).c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (!name.starts_with(part) || !name.ends_with(".tmp")) continue;
    const std::string_view rest = name.substr(part.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || end == rest.data() || *end != '.' || pid <= 0) continue;
    const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (gone) (void)ops.Unlink(InFolderOf(target, std::string(name)));
  }
  ::closedir(dir);
}

std::string TemporaryPrefixFor(const std::string& target) {
  return InFolderOf(target, TemporaryNamePart(target));
}

Result ResolveReplacedFile(FileOps& ops, const std::string& path, std::string& target, bool& exists,
                           struct stat& info) {
  target = path;
  for (int links = 0;; ++links) {
    if (ops.Lstat(target, info) != 0) {
      if (errno != ENOENT) return RunTimeErrorResult("Cannot write", path, errno);
      exists = false;
      return DoneResult();
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      return DoneResult();
    }
    if (links == kMaxLinks) return RunTimeErrorResult("Cannot write", path, ELOOP);
    if (const int e = LinkMayBeFollowed(ops, target, info); e != 0) {
      return RunTimeErrorResult("Cannot write", path, e);
    }
    std::string next;
    if (ops.ReadLink(target, next) != 0) return RunTimeErrorResult("Cannot write", path, errno);
    if (next.empty()) return RunTimeErrorResult("Cannot write", path, ENOENT);
    target = next.front() == '/' ? next : InFolderOf(target, next);
  }
}

Result BeginReplace(FileOps& ops, const std::string& path, Replacement& r) {
  r = Replacement{};
  r.ops = &ops;
  r.shown = path;
  struct stat old {};
  Result result = ResolveReplacedFile(ops, path, r.target, r.existed, old);
  if (!result.Ok()) return result;
  if (r.existed) {
    if (!S_ISREG(old.st_mode)) return RunTimeErrorResult("Cannot write", path, kNotRegularFile);
    if ((old.st_mode & kAnyoneMayWrite) == 0) {
      return RunTimeErrorResult("Cannot write", path, EACCES);
    }
    if (ops.Access(r.target, W_OK) != 0) return RunTimeErrorResult("Cannot write", path, errno);
  }
  RemoveLeftTemporaries(ops, r.target);
  result = CreateTemporary(ops, r);
  if (!result.Ok()) return result;
  if (r.existed) {
    result = KeepOwnerAndMode(ops, r, old);
    if (!result.Ok()) return Abandoned(r, std::move(result));
  }
  return DoneResult();
}

Result WriteReplacement(Replacement& r, const void* bytes, std::size_t size) {
  Result result = WriteFully(*r.ops, r.fd, bytes, size, r.size, r.shown);
  if (result.Ok()) r.size += static_cast<off_t>(size);
  return result;
}

Result CommitReplace(Replacement& r) {
  FileOps& ops = *r.ops;
  if (ops.Fsync(r.fd) != 0) return Abandoned(r, RunTimeErrorResult("Cannot flush", r.shown, errno));
  if (r.temp.empty()) {
    Result named = NameTemporary(ops, r);
    if (!named.Ok()) return Abandoned(r, std::move(named));
  }
  const int fd = r.fd;
  r.fd = -1;
  if (ops.Close(fd) != 0) return Abandoned(r, RunTimeErrorResult("Cannot close", r.shown, errno));
  if (ops.Rename(r.temp, r.target) != 0) {
    return Abandoned(r, RunTimeErrorResult("Cannot replace", r.shown, errno));
  }
  r.temp.clear();
  return SyncFolder(ops, FolderOf(r.target));
}

void AbandonReplace(Replacement& r) {
  if (r.ops == nullptr) return;
  if (r.fd >= 0) r.ops->Close(r.fd);
  r.fd = -1;
  if (!r.temp.empty()) (void)r.ops->Unlink(r.temp);
  r.temp.clear();
}

Result ReplaceFile(const std::string& path, std::string_view bytes, FileOps& ops) {
  Replacement r;
  Result result = BeginReplace(ops, path, r);
  if (!result.Ok()) return result;
  result = WriteReplacement(r, bytes);
  if (!result.Ok()) return Abandoned(r, std::move(result));
  return CommitReplace(r);
}

}  // namespace grafopt
