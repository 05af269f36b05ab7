#include "graph/image_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>

#include "qttext/text_boundary.h"

namespace grafopt {
namespace {

QColor ToQColor(ColourRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Faces tried, in this order, when the asked face is not installed.
const char* const kSubstituteFaces[] = {"DejaVu Sans", "Liberation Sans"};

}  // namespace

QFont MatchTextFont(const TextFont& description) {
  QFont font;
  QStringList families{FromCp1252(description.face)};
  for (const char* face : kSubstituteFaces) families << QString::fromLatin1(face);
  font.setFamilies(families);
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::NoAntialias);
  int pixels = std::max(description.height, 1);
  font.setPixelSize(pixels);
  while (pixels > 1 && QFontMetrics(font).height() > description.height) {
    font.setPixelSize(--pixels);
  }
  const double average = QFontMetricsF(font).averageCharWidth();
  if (average > 0 && description.averageWidth > 0) {
    const int stretch = static_cast<int>(std::lround(100.0 * description.averageWidth / average));
    font.setStretch(std::clamp(stretch, 50, 200));
  }
  return font;
}

ImageSurface::ImageSurface(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::Reset(int width, int height, double devicePixelRatio) {
  painter_.reset();
  devicePixelRatio_ = devicePixelRatio;
  image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image_.fill(Qt::white);
}

const QImage& ImageSurface::Image() {
  painter_.reset();
  return image_;
}

QPainter& ImageSurface::Painter() {
  if (!painter_) {
    painter_.emplace(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setBackgroundMode(Qt::TransparentMode);
  }
  return *painter_;
}

void ImageSurface::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
  if (from == to) return;
  QPainter& p = Painter();
  const int width = std::max(pen.width, 1);
  if (width > 1) {
    // Wide lines get round ends, as wide solid pens have.
    p.setPen(QPen(ToQColor(pen.colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    return;
  }
  // A one-pixel line leaves out the pixel it ends at. Qt's flat ends leave
  // out the end of larger x (or y) whichever way the line runs, so the line
  // is drawn with both end pixels, and the column (or row) of its end is
  // clipped away: the line has one pixel in each column (row) it crosses.
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  QRect keep = image_.rect();
  if (std::abs(dx) >= std::abs(dy)) {
    dx > 0 ? keep.setRight(to.x - 1) : keep.setLeft(to.x + 1);
  } else {
    dy > 0 ? keep.setBottom(to.y - 1) : keep.setTop(to.y + 1);
  }
  if (keep.isEmpty()) return;
  p.setPen(QPen(ToQColor(pen.colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
  p.setClipRect(keep);
  p.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
  p.setClipping(false);
}

void ImageSurface::Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) {
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  // The pixels whose centres lie inside the ellipse take the pen's colour,
  // those inside the ellipse inset by the pen's width the fill: a small dot
  // stays round (r = 2: a ring of eight pixels around four, no corners).
  QPainter& p = Painter();
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(pen.colour));
  // (A path: the aliased ellipse shortcut does not sample pixel centres.)
  QPainterPath outer;
  outer.addEllipse(QRectF(box.left, box.top, w, h));
  p.drawPath(outer);
  const int width = std::max(pen.width, 1);
  if (w > 2 * width && h > 2 * width) {
    QPainterPath inner;
    inner.addEllipse(QRectF(box.left + width, box.top + width, w - 2 * width, h - 2 * width));
    p.setBrush(ToQColor(fill));
    p.drawPath(inner);
  }
  p.setBrush(Qt::NoBrush);
}

void ImageSurface::Polygon(std::span<const PixelPoint> points, ColourRef fill) {
  if (points.size() < 3) return;
  QPainter& p = Painter();
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(fill));
  p.drawPolygon(polygon, Qt::OddEvenFill);
  p.setBrush(Qt::NoBrush);
}

const QFont& ImageSurface::FontFor(const TextFont& font) {
  if (!fontDescription_ || *fontDescription_ != font) {
    font_ = MatchTextFont(font);
    fontAscent_ = QFontMetrics(font_).ascent();
    fontDescription_ = font;
  }
  return font_;
}

void ImageSurface::Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
                        ColourRef colour) {
  if (text.empty()) return;
  const QFont& qfont = FontFor(font);
  QPainter& p = Painter();
  p.setFont(qfont);
  p.setPen(ToQColor(colour));
  p.drawText(QPoint(topLeft.x, topLeft.y + fontAscent_), FromCp1252(text));
}

void ImageSurface::Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  QPainter& p = Painter();
  p.fillRect(rect.left, rect.top, w, h, ToQColor(fill));
  const int b = std::min({std::max(pen.width, 1), w, h});
  const QColor border = ToQColor(pen.colour);
  p.fillRect(rect.left, rect.top, w, b, border);
  p.fillRect(rect.left, rect.bottom - b, w, b, border);
  p.fillRect(rect.left, rect.top, b, h, border);
  p.fillRect(rect.right - b, rect.top, b, h, border);
}

}  // namespace grafopt
