#pragma once
// The graph's surface for vector pictures (SVG, the pages of a PDF): each
// primitive drawn by a QPainter on any paint device, in the area's pixel
// coordinates (the painter's transform places and sizes the area). Shapes
// follow the image surface's pixel rules, as outlines: a one-pixel line
// runs through the centres of the pixels it paints, a polygon's and an
// ellipse's edges lie where the image surface samples them, so the vector
// picture lays over the PNG. Text needs a QGuiApplication (fonts).

#include <optional>

#include <QFont>
#include <QPainter>
#include <QRect>

#include "graph/graph_surface.h"

namespace grafopt {

class PainterSurface final : public GraphSurface {
 public:
  // Draws with `painter`, which must outlive the surface and stay active,
  // clipped to `area` (in the painter's coordinates when the surface was
  // made). The painter's own clip is replaced.
  PainterSurface(QPainter& painter, const QRect& area);

  void Line(PixelPoint from, PixelPoint to, const Pen& pen) override;
  void Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) override;
  void Polygon(std::span<const PixelPoint> points, ColourRef fill) override;
  void Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
            ColourRef colour) override;
  void Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) override;

 private:
  QPainter& painter_;
  std::optional<TextFont> fontDescription_;
  QFont font_;
  double fontAscent_ = 0;
};

}  // namespace grafopt
