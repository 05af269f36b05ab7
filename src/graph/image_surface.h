#pragma once
// The graph's surface for the real picture: a QImage of the control's client
// area painted with QPainter, antialiasing off so that every pixel follows
// the drawing rules exactly. Text needs a QGuiApplication (fonts).

#include <optional>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "graph/graph_surface.h"

namespace grafopt {

class ImageSurface final : public GraphSurface {
 public:
  // A width or height below 1 is taken as 1. The image starts white.
  ImageSurface(int width, int height);
  ~ImageSurface() override;
  ImageSurface(const ImageSurface&) = delete;
  ImageSurface& operator=(const ImageSurface&) = delete;

  // Starts again on a white image of that size (a width or height below 1
  // is taken as 1), in the device pixels of a screen of that ratio.
  void Reset(int width, int height, double devicePixelRatio = 1);
  // The ratio the image is meant to be shown at: its width over the width
  // it covers on the screen.
  [[nodiscard]] double DevicePixelRatio() const { return devicePixelRatio_; }

  // The picture so far; ends the current painting (the next primitive starts
  // a new one), so the image can be shown or saved.
  [[nodiscard]] const QImage& Image();

  void Line(PixelPoint from, PixelPoint to, const Pen& pen) override;
  void Ellipse(const PixelRect& box, const Pen& pen, ColourRef fill) override;
  void Polygon(std::span<const PixelPoint> points, ColourRef fill) override;
  void Text(PixelPoint topLeft, std::string_view text, const TextFont& font,
            ColourRef colour) override;
  void Rectangle(const PixelRect& rect, const Pen& pen, ColourRef fill) override;

 private:
  QPainter& Painter();
  const QFont& FontFor(const TextFont& font);

  QImage image_;
  double devicePixelRatio_ = 1;
  std::optional<QPainter> painter_;
  std::optional<TextFont> fontDescription_;
  QFont font_;
  int fontAscent_ = 0;
};

// The Qt font that stands for a font description: the face when installed,
// else DejaVu Sans or Liberation Sans; the largest pixel size whose line
// height fits the cell height, stretched to the average character width.
// Requires a QGuiApplication.
[[nodiscard]] QFont MatchTextFont(const TextFont& font);

}  // namespace grafopt
