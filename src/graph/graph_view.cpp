/*
 * Maps world coordinates to pixels and passes the results to the surface. InitGraph must run
 * first, as it binds the surface and sets the scales; SetWorldWindow can change the window later.
 * A point goes through three stages: scaled plot coordinates as doubles, whole area pixels with y
 * downwards, then device pixels. Points that are not finite are dropped at the first stage, and
 * far geometry is cut or dropped there too, before rounding. Pen, brush, font and text colour live
 * in the view, so a change holds for later calls.
 */
#include "graph/graph_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetrics>

#include "graph/image_surface.h"
#include "qttext/text_boundary.h"

namespace grafopt {
namespace {

// Geometry that reaches far beyond the area is first cut to a box this many
// pixels wider than the area on every side, so that pixel coordinates stay
// small integers; inside the area nothing changes.
constexpr double kGuardPixels = 8192;

// World coordinates times the scale: pixel units before rounding, y upwards, origin still at world
// (0, 0).
struct PlotPoint {
  double x = 0;
  double y = 0;
};

struct GuardBox {
  double xMin, yMin, xMax, yMax;
  [[nodiscard]] bool Contains(const PlotPoint& p) const {
    return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
};

GuardBox GuardOf(const GraphView& view) {
  return {view.pixXMin - kGuardPixels, view.pixYMin - kGuardPixels, view.pixXMax + kGuardPixels,
          view.pixYMax + kGuardPixels};
}

// Round to nearest, halves away from zero; huge values are held at a bound
// far outside any area, and a value that is not a number (a window too wide
// for doubles) becomes 0.
int RoundPixel(double v) {
  // Small enough that ToPixel's difference of two such values, at most 2e9, still fits a 32-bit
  // int.
  constexpr double kLimit = 1e9;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::round(std::clamp(v, -kLimit, kLimit)));
}

PlotPoint ToPlot(const GraphView& view, double x, double y) {
  return {x * view.scaleX, y * view.scaleY};
}

bool IsFinite(const PlotPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The window's left edge becomes column 0 and its top row 0. With plotHeight 140 and y from -7 to
// 7 the scale is 10 and pixYMax 70, so y = 7 gives row 0 and y = -7 row 140.
PixelPoint ToPixel(const GraphView& view, const PlotPoint& p) {
  return {RoundPixel(p.x) - view.pixXMin, view.pixYMax - RoundPixel(p.y)};
}

// Liang–Barsky: cuts the segment a-b to the box; false when nothing is left.
bool ClipSegment(const GuardBox& box, PlotPoint& a, PlotPoint& b) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.xMin, box.xMax - a.x, a.y - box.yMin, box.yMax - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: q < 0 means the segment lies wholly outside, otherwise the edge cuts
    // nothing.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p enters across this edge and raises t0, a positive one leaves and lowers t1.
    // From x = -10 to 10 with box.xMin = 0, p is -20, q -10 and t 0.5, so the start moves to x =
    // 0.
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const PlotPoint start{a.x + t0 * dx, a.y + t0 * dy};
  const PlotPoint end{a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  b = end;
  return true;
}

// Sutherland–Hodgman against one edge of the box: keeps the points with
// side(p) >= 0.
template <typename Side, typename Cross>
std::vector<PlotPoint> ClipPolygonEdge(const std::vector<PlotPoint>& in, Side side, Cross cross) {
  std::vector<PlotPoint> out;
  out.reserve(in.size() + 2);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const PlotPoint& cur = in[i];
    // For the first point this is the last one, which closes the polygon.
    const PlotPoint& prev = in[(i + in.size() - 1) % in.size()];
    const bool curIn = side(cur) >= 0;
    const bool prevIn = side(prev) >= 0;
    if (curIn != prevIn) out.push_back(cross(prev, cur));
    if (curIn) out.push_back(cur);
  }
  return out;
}

std::vector<PlotPoint> ClipPolygon(const GuardBox& box, std::vector<PlotPoint> poly) {
  const auto atX = [](double x) {
    return [x](const PlotPoint& p, const PlotPoint& q) {
      // The divisor is not zero: cross is called just for two points on different sides of the
      // edge, whose x must differ.
      const double t = (x - p.x) / (q.x - p.x);
      return PlotPoint{x, p.y + t * (q.y - p.y)};
    };
  };
  const auto atY = [](double y) {
    return [y](const PlotPoint& p, const PlotPoint& q) {
      const double t = (y - p.y) / (q.y - p.y);
      return PlotPoint{p.x + t * (q.x - p.x), y};
    };
  };
  poly = ClipPolygonEdge(
      poly, [&](const PlotPoint& p) { return p.x - box.xMin; }, atX(box.xMin));
  poly = ClipPolygonEdge(
      poly, [&](const PlotPoint& p) { return box.xMax - p.x; }, atX(box.xMax));
  poly = ClipPolygonEdge(
      poly, [&](const PlotPoint& p) { return p.y - box.yMin; }, atY(box.yMin));
  poly = ClipPolygonEdge(
      poly, [&](const PlotPoint& p) { return box.yMax - p.y; }, atY(box.yMax));
  return poly;
}

// Area pixels to device pixels.
int ToDevice(const GraphView& view, int v) {
  return view.devicePixelRatio == 1 ? v : DevicePixels(v, view.devicePixelRatio);
}

PixelPoint ToDevice(const GraphView& view, PixelPoint p) {
  return {ToDevice(view, p.x), ToDevice(view, p.y)};
}

// A width of 0 counts as 1. Width 4 at pixelScale 2 and ratio 1.5 gives 8, then 12.
Pen ScaledPen(const GraphView& view, const Pen& pen) {
  return {pen.colour, std::max(ToDevice(view, std::max(pen.width, 1) * view.pixelScale), 1)};
}

}  // namespace

double GraphDeviceRatio(double screenRatio) {
  if (!(screenRatio >= 1)) return 1;  // also a ratio that is not a number
  return std::min(screenRatio, static_cast<double>(kMaxPixelScale));
}

int DevicePixels(int pixels, double devicePixelRatio) {
  // Halves go away from zero: 3 pixels at ratio 1.5 are 4.5, hence 5.
  return static_cast<int>(std::lround(pixels * devicePixelRatio));
}

void InitGraph(GraphView& view, GraphSurface& surface, int areaWidth, int areaHeight,
               int pixelScale, double devicePixelRatio) {
  // Just the address is kept, so the surface must outlive the view's drawing calls.
  view.surface = &surface;
  view.pixelScale = std::clamp(pixelScale, 1, kMaxPixelScale);
  view.devicePixelRatio = GraphDeviceRatio(devicePixelRatio);
  view.areaWidth = static_cast<std::int16_t>(areaWidth);
  view.areaHeight = static_cast<std::int16_t>(areaHeight);
  // The plot is two scaled pixels smaller than the area; SetWorldWindow below reads these sizes,
  // so they must be set by then.
  view.plotWidth = static_cast<std::int16_t>(areaWidth - 2 * view.pixelScale);
  view.plotHeight = static_cast<std::int16_t>(areaHeight - 2 * view.pixelScale);
  view.pen = kBlackPen;
  view.brush = kBackgroundColour;
  view.textColour = kTextColour;
  // Reset before scaling, so a second InitGraph does not scale the sizes twice; height 16 becomes
  // 48 at pixelScale 3.
  view.textFont = TextFont{};
  view.textFont.height *= view.pixelScale;
  view.textFont.averageWidth *= view.pixelScale;
  SetWorldWindow(view, -10, -7, 10, 7);
  view.aspect = static_cast<double>(view.plotWidth) / view.plotHeight;
}

void SetWorldWindow(GraphView& view, double xMin, double yMin, double xMax, double yMax) {
  // An empty range makes the scale non-finite; the mapped points are then not finite either, and
  // the drawing functions skip them.
  view.scaleX = view.plotWidth / (xMax - xMin);
  view.scaleY = view.plotHeight / (yMax - yMin);
  view.viewXMin = xMin;
  view.viewYMin = yMin;
  view.viewXMax = xMax;
  view.viewYMax = yMax;
  view.pixXMin = RoundPixel(xMin * view.scaleX);
  view.pixXMax = RoundPixel(xMax * view.scaleX);
  view.pixYMin = RoundPixel(yMin * view.scaleY);
  view.pixYMax = RoundPixel(yMax * view.scaleY);
}

PixelPoint MapToPixel(const GraphView& view, double x, double y) {
  return ToPixel(view, ToPlot(view, x, y));
}

void UsePen(GraphView& view, const Pen& pen) { view.pen = pen; }

void DrawSegment(GraphView& view, double x1, double y1, double x2, double y2) {
  PlotPoint a = ToPlot(view, x1, y1);
  PlotPoint b = ToPlot(view, x2, y2);
  if (!IsFinite(a) || !IsFinite(b)) return;
  const GuardBox box = GuardOf(view);
  // Clipping runs just when an end is outside, so segments within the box keep their exact
  // coordinates.
  if ((!box.Contains(a) || !box.Contains(b)) && !ClipSegment(box, a, b)) return;
  view.surface->Line(ToDevice(view, ToPixel(view, a)), ToDevice(view, ToPixel(view, b)),
                     ScaledPen(view, view.pen));
}

void DrawSegmentWithPen(GraphView& view, double x1, double y1, double x2, double y2, int width,
                        ColourRef colour) {
  const Pen previous = view.pen;
  view.pen = Pen{colour, std::max(width, 1)};
  DrawSegment(view, x1, y1, x2, y2);
  view.pen = previous;
}

void DrawDot(GraphView& view, double x, double y, int r) {
  const PlotPoint p = ToPlot(view, x, y);
  if (!IsFinite(p) || !GuardOf(view).Contains(p)) return;
  const PixelPoint c = ToPixel(view, p);
  const int s = r * view.pixelScale;
  // The box excludes its right and bottom edges: r = 2 around column 50 at pixelScale 1 and ratio
  // 1 covers columns 48 to 51.
  view.surface->Ellipse({ToDevice(view, c.x - s), ToDevice(view, c.y - s), ToDevice(view, c.x + s),
                         ToDevice(view, c.y + s)},
                        ScaledPen(view, view.pen), view.brush);
}

void FillPolygon(GraphView& view, std::span<const Point> points, ColourRef colour) {
  if (points.size() < 3) return;
  std::vector<PlotPoint> plot;
  plot.reserve(points.size());
  const GuardBox box = GuardOf(view);
  bool allInside = true;
  for (const Point& pt : points) {
    const PlotPoint p = ToPlot(view, pt.x, pt.y);
    // One point without a finite position drops the whole polygon, as the rest would form another
    // shape.
    if (!IsFinite(p)) return;
    allInside = allInside && box.Contains(p);
    plot.push_back(p);
  }
  if (!allInside) plot = ClipPolygon(box, std::move(plot));
  if (plot.size() < 3) return;
  std::vector<PixelPoint> pixels;
  pixels.reserve(plot.size());
  for (const PlotPoint& p : plot) pixels.push_back(ToDevice(view, ToPixel(view, p)));
  view.surface->Polygon(pixels, colour);
}

void DrawTextAt(GraphView& view, double x, double y, std::string_view text) {
  if (text.empty()) return;
  const PlotPoint p = ToPlot(view, x, y);
  if (!IsFinite(p) || !GuardOf(view).Contains(p)) return;
  // A copy, so the view's font stays in area pixels and repeated calls do not scale it again.
  TextFont font = view.textFont;
  font.height = ToDevice(view, font.height);
  font.averageWidth = ToDevice(view, font.averageWidth);
  view.surface->Text(ToDevice(view, ToPixel(view, p)), text, font, view.textColour);
}

void DrawAreaRectangle(GraphView& view, const PixelRect& rect, int borderWidth, ColourRef border,
                       ColourRef fill) {
  // Unlike ScaledPen this does not apply pixelScale, so the caller must pass a border width that
  // already includes it.
  view.surface->Rectangle({ToDevice(view, rect.left), ToDevice(view, rect.top),
                           ToDevice(view, rect.right), ToDevice(view, rect.bottom)},
                          {border, std::max(ToDevice(view, borderWidth), 1)}, fill);
}

void SetTextFace(GraphView& view, std::string_view face) { view.textFont.face = face; }

void TextOutOn(QPainter& painter, int px, int py, std::string_view text) {
  if (text.empty()) return;
  const QFontMetrics metrics(painter.font());
  // At a QPoint drawText expects the baseline, so adding the ascent makes py the top of the text.
  painter.drawText(QPoint(px, py + metrics.ascent()), FromCp1252(text));
}

}  // namespace grafopt
