// The editor's reader over a Tools.rel of any bytes, and the round trip:
// a list it read, saved again, reads back the same by the editor's reader.
#include <cstdint>
#include <cstdlib>

#include "fuzz_temp_file.h"
#include "tools/tools_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  const EditorToolsLoad load = LoadTools(fuzz::WriteInput("Tools.rel", data, size));
  if (load.result.status != Status::Done) std::abort();
  if (load.tooManyTools != (load.tools.size() > kEditorMaxTools)) std::abort();
  for (const ToolEntry& t : load.tools) {
    if (t.title.empty()) std::abort();
  }
  const std::string again = fuzz::ScratchFolder() + "/Again.rel";
  const Result saved = SaveTools(load.tools, again);
  if (saved.status == Status::Done) {
    const EditorToolsLoad back = LoadTools(again);
    if (back.tools != load.tools || back.result.status != load.result.status) std::abort();
  } else if (saved.status != Status::Refused) {  // a field with a lone CR
    std::abort();
  }
  return 0;
}
