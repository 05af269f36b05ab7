#pragma once
// A surface that paints nothing and logs every primitive in pixel
// coordinates, for tests of what the graph draws.

#include <string>
#include <vector>

#include "graph/graph_surface.h"

namespace grafopt {

enum class PrimitiveKind { Line, Ellipse, Polygon, Text, Rectangle };

struct DrawnPrimitive {
  PrimitiveKind kind = PrimitiveKind::Line;
  // Line: from, to. Ellipse and Rectangle: top-left, bottom-right (excluded).
  // Polygon: its points. Text: the top-left corner.
  std::vector<PixelPoint> points;
  Pen pen;               // Line, Ellipse, Rectangle
  ColourRef colour = 0;  // fill of Ellipse, Polygon, Rectangle; colour of Text
  std::string text;      // Text
  TextFont font;         // Text
};

class RecordingSurface final : public GraphSurface {
 public:
  void Line(PixelPoint from, PixelPoint to, const Pen& pen) override;
  void Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) override;
  void Polygon(std::span<const PixelPoint> points, ColourRef fill) override;
  void Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
            ColourRef colour) override;
  void Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) override;

  std::vector<DrawnPrimitive> primitives;
};

}  // namespace grafopt
