#pragma once
// Writes exercise stores byte by byte for the dialog's tests: whole
// records with a code and a title, and a torn tail when asked.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "store/record_layout.h"

namespace grafopt::test {

inline std::string RecordBytes(std::uint16_t code, const std::string& title) {
  using namespace grafopt::record_layout;
  std::string record(kRecordSize, '\0');
  record[kCodeOffset] = static_cast<char>(code & 0xFF);
  record[kCodeOffset + 1] = static_cast<char>(code >> 8);
  const std::size_t length = std::min(title.size(), kTitleSize);
  record[kTitleLengthOffset] = static_cast<char>(length);
  record.replace(kTitleOffset, length, title.substr(0, length));
  return record;
}

// The store at `path`: one record per title, codes 1, 2, ..., then
// `tailBytes` bytes of a record cut short.
inline void WriteStore(const std::string& path, const std::vector<std::string>& titles,
                       std::size_t tailBytes = 0) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::uint16_t code = 0;
  for (const std::string& title : titles) out << RecordBytes(++code, title);
  out << RecordBytes(++code, "torn").substr(0, tailBytes);
}

}  // namespace grafopt::test
