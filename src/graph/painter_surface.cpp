/*
 * Sends the graph's primitives to a borrowed painter, turning integer pixel coordinates into
 * floating-point ones. The constructor sets the clip and background mode once, and the drawing
 * methods rely on both staying in force. Each method sets the pen, brush or font it needs, so
 * primitives can come in any order. Lines of no length, boxes without width or height and empty
 * texts return before the painter is touched.
 */
#include "graph/painter_surface.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include "graph/image_surface.h"
#include "qttext/text_boundary.h"

namespace grafopt {
namespace {

QColor ToQColor(ColourRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, const QRect& area) : painter_(painter) {
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setClipRect(area);
}

void PainterSurface::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
  // Tested before the width, so that a wide pen's round ends leave no dot for a line of no length.
  if (from == to) return;
  const int width = std::max(pen.width, 1);
  if (width > 1) {
    painter_.setPen(QPen(ToQColor(pen.colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    return;
  }
  // Through the centres of the pixels from `from` up to the one before
  // `to`: a flat end half a pixel beyond each of those centres.
  painter_.setPen(QPen(ToQColor(pen.colour), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter_.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
}

void PainterSurface::Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) {
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  // The ring in the pen's colour, the inside inset by the pen's width.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(pen.colour));
  painter_.drawEllipse(QRectF(box.left, box.top, w, h));
  const int width = std::max(pen.width, 1);
  // A 4 x 4 box with a pen of 1 gets a 2 x 2 inside; with a pen of 2 nothing is left to fill and
  // it stays all pen colour.
  if (w > 2 * width && h > 2 * width) {
    painter_.setBrush(ToQColor(fill));
    painter_.drawEllipse(QRectF(box.left + width, box.top + width, w - 2 * width, h - 2 * width));
  }
  painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::Polygon(std::span<const PixelPoint> points, ColourRef fill) {
  if (points.size() < 3) return;
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const PixelPoint& p : points) polygon << QPointF(p.x, p.y);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(fill));
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
  painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
                          ColourRef colour) {
  if (text.empty()) return;
  // Matching tries font sizes in a loop, so the result is kept until the description changes;
  // font, ascent and description must change together.
  if (!fontDescription_ || *fontDescription_ != font) {
    font_ = MatchTextFont(font);
    fontAscent_ = QFontMetricsF(font_).ascent();
    fontDescription_ = font;
  }
  painter_.setFont(font_);
  painter_.setPen(ToQColor(colour));
  // The painter places text by its baseline, hence the ascent added to the top edge.
  painter_.drawText(QPointF(topLeft.x, topLeft.y + fontAscent_), FromCp1252(text));
}

void PainterSurface::Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  painter_.fillRect(QRectF(rect.left, rect.top, w, h), ToQColor(fill));
  // Keeps the bands inside the rectangle: at 10 x 3 with a pen of 5, b is 3 and the border covers
  // the whole fill.
  const int b = std::min({std::max(pen.width, 1), w, h});
  const QColor border = ToQColor(pen.colour);
  painter_.fillRect(QRectF(rect.left, rect.top, w, b), border);
  painter_.fillRect(QRectF(rect.left, rect.bottom - b, w, b), border);
  painter_.fillRect(QRectF(rect.left, rect.top, b, h), border);
  painter_.fillRect(QRectF(rect.right - b, rect.top, b, h), border);
}

}  // namespace grafopt
