// The main program's reader over a Tools.rel of any bytes: at most 64
// entries, every field one line of at most 255 bytes, title and file not empty.
#include <cstdint>
#include <cstdlib>

#include "fuzz_temp_file.h"
#include "tools/tools_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  const auto list = LoadToolList(fuzz::WriteInput("Tools.rel", data, size));
  if (!list || list->size() > kMenuMaxTools) std::abort();
  for (const ToolEntry& t : *list) {
    if (t.title.empty() || t.file.empty()) std::abort();
    for (const std::string* f : {&t.title, &t.file, &t.workDirectory, &t.parameters}) {
      if (f->size() > kMenuLineMax || f->find('\n') != std::string::npos) std::abort();
    }
  }
  return 0;
}
