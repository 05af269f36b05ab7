// LoadStatementFile over a statement file of any bytes: at most 1024 bytes,
// ended at the first NUL or without the file's last line end, the bytes
// otherwise as they are.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_temp_file.h"
#include "store/exercise_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  fuzz::WriteInput(StatementFileName(1), data, size);
  std::string statement;
  if (!LoadStatementFile(fuzz::ScratchFolder(), 1, statement).Ok()) std::abort();
  // What a NUL leaves, or the whole file without its last line end.
  const std::size_t scanned = std::min(size, kStatementReadMax + 3);
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, scanned));
  std::size_t text = nul ? static_cast<std::size_t>(nul - data) : size;
  if (!nul && text >= 1 && data[text - 1] == '\n')
    text -= (text >= 2 && data[text - 2] == '\r') ? 2 : 1;
  const std::size_t expected = std::min(text, kStatementReadMax);
  if (statement.size() != expected) std::abort();
  if (std::memcmp(statement.data(), data, expected) != 0) std::abort();
  return 0;
}
