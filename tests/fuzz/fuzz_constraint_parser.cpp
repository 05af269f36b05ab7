// The constraint parser alone over any text: never crashes; a text it takes
// gives a constraint with a coefficient and finite numbers, whose canonical
// text is taken again, and so on for the readings of several saves: every
// stored constraint can be read back, with its relation.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace grafopt;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ConstraintLine line;
  const bool parsed = ParseConstraintLine(text, line);
  if (parsed) {
    if (line.dx == 0 && line.dy == 0) std::abort();
    if (!std::isfinite(line.x0) || !std::isfinite(line.y0)) std::abort();
  }
  Constraint c;
  if (!ConstraintFromText(text, c)) return 0;
  if (!parsed) std::abort();  // taking a text needs its line
  if (c.a == 0 && c.b == 0) std::abort();
  if (!std::isfinite(c.a) || !std::isfinite(c.b) || !std::isfinite(c.c)) std::abort();
  const bool less = text.find('<') != std::string_view::npos;
  if ((c.relation == Relation::LessOrEqual) != less) std::abort();
  std::string canonical = ConstraintText(c);
  for (int reading = 0; reading < 4; ++reading) {
    Constraint again;
    if (!ConstraintFromText(canonical, again)) std::abort();
    if (again.relation != c.relation) std::abort();
    if (again.a == 0 && again.b == 0) std::abort();
    canonical = ConstraintText(again);
  }
  return 0;
}
