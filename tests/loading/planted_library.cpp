// A library planted in a folder under the name of one that the programs
// need: when it is loaded, its constructor leaves a file in the current
// folder that says so.

#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void MarkLoaded() {
  const int fd = ::open("planted-library-ran", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace
