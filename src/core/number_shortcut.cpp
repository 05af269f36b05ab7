#include "core/number_shortcut.h"

#include <cstdint>

namespace grafopt {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

bool ReadShortNumber(std::string_view digits, double& value) {
  if (digits.size() > 16) return false;  // 15 digits and a point at most
  std::int64_t whole = 0;
  int count = 0;
  int behindPoint = -1;  // digits behind the point; -1 while none is seen
  for (const char ch : digits) {
    if (ch == '.') {
      behindPoint = 0;
      continue;
    }
    whole = whole * 10 + (ch - '0');
    ++count;
    if (behindPoint >= 0) ++behindPoint;
  }
  if (count > 15) return false;
  const auto w = static_cast<double>(whole);
  value = behindPoint > 0 ? w / kPow10[behindPoint] : w;
  return true;
}

}  // namespace grafopt
