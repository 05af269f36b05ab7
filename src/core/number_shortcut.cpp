#include "core/number_shortcut.h"

namespace grafopt {

bool ReadShortNumber(std::string_view digits, double& value) {
  if (digits.size() > 16) return false;  // 15 digits and a point at most
  std::uint64_t whole = 0;
  int count = 0;
  int behindPoint = -1;  // digits behind the point; -1 while none is seen
  for (const char ch : digits) {
    if (ch == '.') {
      behindPoint = 0;
      continue;
    }
    whole = whole * 10 + static_cast<std::uint64_t>(ch - '0');
    ++count;
    if (behindPoint >= 0) ++behindPoint;
  }
  return ShortNumberValue(whole, count, behindPoint, value);
}

}  // namespace grafopt
