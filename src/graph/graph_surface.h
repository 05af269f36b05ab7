#pragma once
// What the graph draws on: a few primitives in the pixels of id::kGraph's
// client area, (0, 0) at its top-left corner. The image surface paints a
// QImage; the recording surface logs each primitive for tests. Every
// primitive paints at once; nothing is kept to be replayed.

#include <span>
#include <string>
#include <string_view>

#include "graph/graph_colours.h"

namespace grafopt {

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Columns left..right-1 and rows top..bottom-1: the right and bottom edges
// are excluded.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// A font description: cell height and average character width in pixels,
// normal weight, and a face asked for by name.
struct TextFont {
  std::string face;
  int height = 16;
  int averageWidth = 6;
  bool operator==(const TextFont&) const = default;
};

class GraphSurface {
 public:
  virtual ~GraphSurface() = default;
  // A straight line from `from` to `to`; the pixel at `to` is not painted, so
  // a line of length 0 paints nothing.
  virtual void Line(PixelPoint from, PixelPoint to, const Pen& pen) = 0;
  // The ellipse inscribed in `box` (right and bottom edges excluded),
  // outlined with `pen` and filled with `fill`.
  virtual void Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) = 0;
  // Fills the polygon closed from the last point back to the first, by the
  // even-odd rule; no outline. Pixels whose centres lie inside are painted.
  virtual void Polygon(std::span<const PixelPoint> points, ColourRef fill) = 0;
  // `text` (Windows-1252 bytes) with its top-left corner at `topLeft`, on a
  // transparent background.
  virtual void Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
                    ColourRef colour) = 0;
  // `rect` filled with `fill` inside a border of pen.width pixels in
  // pen.colour.
  virtual void Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) = 0;
};

}  // namespace grafopt
