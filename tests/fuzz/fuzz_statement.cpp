// LoadStatementFile over a statement file of any bytes: at most 1024 bytes,
// ended at the first NUL, the bytes otherwise as they are.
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
  const std::size_t cut = std::min(size, kStatementReadMax);
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, cut));
  const std::size_t expected = nul ? static_cast<std::size_t>(nul - data) : cut;
  if (statement.size() != expected) std::abort();
  if (std::memcmp(statement.data(), data, expected) != 0) std::abort();
  return 0;
}
