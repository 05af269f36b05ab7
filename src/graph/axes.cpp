/*
 * Lays out the axes, their ticks and the tick labels in world coordinates; the drawing calls turn
 * these into pixels. Everything is derived from the window stored in the view, so that window must
 * be set before. Axes and ticks bring their own pen, which leaves the black pen of the first step
 * current at the end.
 */
#include "graph/axes.h"

#include <cmath>
#include <string>

#include "numtext/real_format.h"

namespace grafopt {

double DecadeStep(double v) {
  const double t = std::trunc(v);
  int chars = t < 0 ? 1 : 0;  // the minus sign; -0 is written "0"
  const double a = std::fabs(t);
  int digits = 1;
  // The cap of 400 ends the loop for an infinite v, where p would reach infinity and never pass a.
  for (double p = 10; p <= a && digits < 400; p *= 10) ++digits;
  chars += digits;
  return std::pow(10.0, chars);
}

void DrawAxes(GraphView& view) {
  DrawSegmentWithPen(view, view.viewXMin, 0, view.viewXMax, 0, 1, kAxisColour);
  DrawSegmentWithPen(view, 0, view.viewYMin, 0, view.viewYMax, 1, kAxisColour);
}

void DrawAxesAndLabels(GraphView& view) {
  UsePen(view, kBlackPen);
  view.textColour = kTextColour;
  const double xMin = view.viewXMin;
  const double yMin = view.viewYMin;
  const double xMax = view.viewXMax;
  const double yMax = view.viewYMax;
  const double stepX = DecadeStep(xMax / 10);
  const double stepY = DecadeStep(yMax / 10);
  const double tick = xMax / 100;  // half-length of a tick, on both axes
  const double mx = stepX / 10;
  const double my = stepY / 10;
  // The y labels start four pixels per character of the text of xMax to the
  // left of the y axis.
  const double shift =
      std::isfinite(xMax)
          ? -4.0 * view.pixelScale * static_cast<double>(RealToText(xMax, 3).size()) / view.scaleX
          : 0;
  DrawAxes(view);
  SetTextFace(view, kGraphTextFace);
  for (int i = -8; i <= 8; ++i) {
    if (i == 0) continue;
    const double x = i * stepX;
    // Keeps a margin at both ends of the window: with xMax 147.6 the step is 100 and mx is 10, so
    // x = 100 stays because it is below 127.6.
    if (x - mx > xMin && xMax - 2 * mx > x && std::isfinite(x)) {
      DrawSegmentWithPen(view, x, tick, x, -tick, 1, kAxisColour);
      DrawTextAt(view, x - mx, -1.2 * tick, RealToLabelText(x, 6));
    }
  }
  for (int i = -8; i <= 8; ++i) {
    if (i == 0) continue;
    const double y = i * stepY;
    if (yMin + 2 * my < y && yMax - my > y && std::isfinite(y)) {
      DrawSegmentWithPen(view, tick, y, -tick, y, 1, kAxisColour);
      DrawTextAt(view, shift, y + my, RealToLabelText(y, 6));
    }
  }
}

}  // namespace grafopt
