#pragma once
// Helpers for the tests that drive the main dialog's commands: a fresh
// working folder per test (the program names its files relative to the
// current directory), whole-file reads, and folders that cannot be written
// or that fill up. Root may write through permission bits, so a read-only
// folder is a small tmpfs remounted read-only; where mounting is not
// allowed the tests that need it are skipped with a message.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace grafopt::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder that is the current directory while the object lives.
class WorkFolder {
 public:
  WorkFolder() {
    previous_ = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grafopt-commands-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount(it->c_str());
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  // Puts a tmpfs of `kib` KiB on `sub` ("" for the folder itself; its
  // contents so far are hidden); false with `why` when mounting is not
  // allowed here.
  bool MountSmallDisk(const std::string& sub, int kib, std::string& why) {
    const std::filesystem::path where = sub.empty() ? path_ : path_ / sub;
    std::filesystem::create_directories(where);
    std::filesystem::current_path(previous_);
    const std::string options = "size=" + std::to_string(kib) + "k";
    const bool ok = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!ok) why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    if (ok) mounts_.push_back(where);
    std::filesystem::current_path(path_);
    return ok;
  }

  // Makes the disk mounted on `sub` read-only (its files stay readable).
  bool MakeReadOnly(const std::string& sub, std::string& why) {
    const std::filesystem::path where = sub.empty() ? path_ : path_ / sub;
    std::filesystem::current_path(previous_);
    const bool ok = ::mount("tmpfs", where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (!ok) why = std::string("cannot remount read-only: ") + std::strerror(errno);
    std::filesystem::current_path(path_);
    return ok;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  std::vector<std::filesystem::path> mounts_;
};

}  // namespace grafopt::testing
