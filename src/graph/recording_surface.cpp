/*
 * Appends one record per call to a public list, in call order, and never clears it. Nothing is
 * filtered: a line of no length, an empty box or an empty text, which the painting surfaces skip,
 * is logged too.
 */
#include "graph/recording_surface.h"

namespace grafopt {

void RecordingSurface::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
  // The colour field stays 0 here; a line's colour is in its pen.
  primitives.push_back({PrimitiveKind::Line, {from, to}, pen, 0, {}, {}});
}

void RecordingSurface::Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) {
  primitives.push_back(
      {PrimitiveKind::Ellipse, {{box.left, box.top}, {box.right, box.bottom}}, pen, fill, {}, {}});
}

void RecordingSurface::Polygon(std::span<const PixelPoint> points, ColourRef fill) {
  // The points are copied, so the caller's span need not outlive the call.
  primitives.push_back({PrimitiveKind::Polygon, {points.begin(), points.end()}, {}, fill, {}, {}});
}

void RecordingSurface::Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
                            ColourRef colour) {
  primitives.push_back({PrimitiveKind::Text, {topLeft}, {}, colour, std::string(text), font});
}

void RecordingSurface::Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) {
  primitives.push_back({PrimitiveKind::Rectangle,
                        {{rect.left, rect.top}, {rect.right, rect.bottom}},
                        pen,
                        fill,
                        {},
                        {}});
}

}  // namespace grafopt
