/*
 * Finds the picture module beside the running program, loads it and hands out its function table
 * once the table has passed its checks. A good table is kept for later calls; a failure is not, so
 * the next call tries again.
 */
#include "cli/picture_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace grafopt::cli {

std::string PictureModulePath() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  // readlink adds no terminating NUL, so the length has to come from n.
  std::string path(self, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // Keeps the slash, so the file name can be appended directly: "/opt/bin/tool" leaves
  // "/opt/bin/".
  path.resize(slash + 1);
  return path + kPictureModuleFile;
}

const PictureModule* LoadPictureModule(std::string& error) {
  static const PictureModule* loaded = nullptr;
  if (loaded != nullptr) return loaded;
  const std::string path = PictureModulePath();
  if (path.empty()) {
    const int cause = errno;  // before an allocation can change it
    error = std::string("Cannot find the picture writer: the program cannot tell its own path (") +
            std::strerror(cause) + ")";
    return nullptr;
  }
  // The module stays loaded until the program ends: Qt keeps state that
  // must not be unmapped under it.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    error = "Cannot load the picture writer " + path + ": " + (reason ? reason : "unknown error");
    return nullptr;
  }
  const auto entry = reinterpret_cast<PictureModuleEntry>(::dlsym(handle, kPictureModuleEntry));
  const PictureModule* module = entry != nullptr ? entry() : nullptr;
  // The order matters: the null test guards the reads, and abi is compared before the fields whose
  // layout depends on it.
  if (module == nullptr || module->abi != kPictureModuleAbi ||
      module->modelSize != sizeof(ProblemModel) || module->writePng == nullptr ||
      module->writeSvg == nullptr || module->writeHandout == nullptr) {
    error = "Cannot load the picture writer " + path + ": it belongs to another build";
    return nullptr;
  }
  loaded = module;
  return loaded;
}

}  // namespace grafopt::cli
