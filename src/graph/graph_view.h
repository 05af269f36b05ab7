#pragma once
// The plot of id::kGraph: a world window of the (x, y) plane mapped onto the
// control's client area, with the primitives that the axes and the exercise
// are drawn from. World point (x, y) lies at plot pixel X = round(x·scaleX),
// Y = round(y·scaleY) (halves away from zero), shown at column X − pixXMin
// and row pixYMax − Y; y grows upwards. Sizes in pixels (pen widths, dot
// radii, the text font) are those of the dialog's picture, times pixelScale
// for a picture drawn K times larger. Drawing is clipped to the area.
//
// On a screen of device pixel ratio R the surface is the area's device
// pixels: every primitive is first placed in the area's pixels exactly as
// in the 1:1 picture, then each coordinate, pen width and font size is
// multiplied by R (rounded, halves away from zero). R = 1 is the 1:1
// picture itself; R = 2 draws each primitive at twice its coordinates.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <QPainter>

#include "core/problem_model.h"
#include "graph/graph_colours.h"
#include "graph/graph_surface.h"

namespace grafopt {

// The control's client area in the dialog: 159 x 108 dialog units.
inline constexpr int kGraphAreaWidth = 318;
inline constexpr int kGraphAreaHeight = 216;
inline constexpr int kMaxPixelScale = 8;
// The face of the graph's text.
inline constexpr const char* kGraphTextFace = "Trebuchet MS";

struct GraphView {
  GraphSurface* surface = nullptr;  // the client area, in its own pixels
  int pixelScale = 1;               // K: 1 for the dialog's picture
  double devicePixelRatio = 1;      // R: device pixels per pixel of the area
  std::int16_t areaWidth = 0;       // W0
  std::int16_t areaHeight = 0;      // H0
  std::int16_t plotWidth = 0;       // W = W0 − 2K
  std::int16_t plotHeight = 0;      // H = H0 − 2K
  double viewXMin = 0;
  double viewYMin = 0;
  double viewXMax = 0;
  double viewYMax = 0;
  double scaleX = 1;  // pixels per world unit
  double scaleY = 1;
  int pixXMin = 0;
  int pixYMin = 0;
  int pixXMax = 0;
  int pixYMax = 0;
  double aspect = 1;                    // W / H
  Pen pen = kBlackPen;                  // the current pen
  ColourRef brush = kBackgroundColour;  // the current brush
  ColourRef textColour = kTextColour;
  TextFont textFont;  // face set by SetTextFace
};

// Sets the graph up on `surface`, an area of areaWidth x areaHeight pixels
// drawn at pixelScale (clamped to 1..kMaxPixelScale) and shown at
// devicePixelRatio (clamped to 1..kMaxPixelScale; the surface then holds
// DevicePixels(areaWidth, R) x DevicePixels(areaHeight, R)): the window
// (−10, −7)–(10, 7) and aspect = W / H. Draws nothing and leaves the model
// alone: the caller sets the first data window,
// model.plotBounds = InitialPlotBounds(view.aspect).
// Requires: the area is larger than 2K x 2K.
void InitGraph(GraphView& view, GraphSurface& surface, int areaWidth, int areaHeight,
               int pixelScale = 1, double devicePixelRatio = 1);

// The ratio that InitGraph uses for a screen's ratio.
[[nodiscard]] double GraphDeviceRatio(double screenRatio);

// `pixels` of the area in device pixels at ratio R: round(pixels·R).
[[nodiscard]] int DevicePixels(int pixels, double devicePixelRatio);

// Shows that window from now on. Draws nothing. Requires: xMax > xMin, yMax > yMin.
void SetWorldWindow(GraphView& view, double xMin, double yMin, double xMax, double yMax);

// The pixel of a world point (column, row in the area, before the device
// ratio).
[[nodiscard]] PixelPoint MapToPixel(const GraphView& view, double x, double y);

void UsePen(GraphView& view, const Pen& pen);
// A line with the current pen; its last pixel is not painted.
void DrawSegment(GraphView& view, double x1, double y1, double x2, double y2);
// The same line with a solid pen of that width (0 means 1) and colour; the
// current pen is unchanged afterwards.
void DrawSegmentWithPen(GraphView& view, double x1, double y1, double x2, double y2, int width,
                        ColourRef colour);
// The circle of radius r pixels around the point, in the square from
// (X − r, Y − r) to (X + r, Y + r) without its right and bottom edges:
// outlined with the current pen, filled with the current brush.
void DrawDot(GraphView& view, double x, double y, int r);
// Fills the polygon through the points (even-odd rule) with a solid colour,
// no outline. Fewer than three points, or a point that is not finite, paint
// nothing.
void FillPolygon(GraphView& view, std::span<const Point> points, ColourRef colour);
// The text with its top-left corner at the point, in the text font and
// colour, on a transparent background. An empty text paints nothing.
void DrawTextAt(GraphView& view, double x, double y, std::string_view text);
// `rect` of the area's pixels filled with `fill` inside a border of
// borderWidth pixels in `border`.
void DrawAreaRectangle(GraphView& view, const PixelRect& rect, int borderWidth, ColourRef border,
                       ColourRef fill);
// The text font takes that face from now on.
void SetTextFace(GraphView& view, std::string_view face);

// Text at a pixel point of any painter, with its top-left corner there, in
// the painter's own font, pen colour and background mode.
void TextOutOn(QPainter& painter, int px, int py, std::string_view text);

}  // namespace grafopt
