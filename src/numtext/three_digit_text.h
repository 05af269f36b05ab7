#pragma once
// PutRealText(at, x, 3) inlined into a writer of many numbers (the Solve's
// result lines): the plain texts that one product gives are written in
// place, the others by the library. The same text, byte for byte.

#include "numtext/real_format_fast.h"

namespace grafopt {

[[gnu::always_inline]] inline char* PutRealText3(char* at, double x) {
  if (char* end = numtext_detail::TryPutPlainThreeDigits(at, x)) return end;
  return numtext_detail::PutRealTextRest(at, x, 3);
}

}  // namespace grafopt
