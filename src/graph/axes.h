#pragma once
// The two grey axes through the origin with up to sixteen ticks each, and
// the ticks' values as text. The tick spacing is a power of ten that follows
// from the window's largest x (or y) alone; there is no grid.

#include "graph/graph_view.h"

namespace grafopt {

// 10 raised to the number of characters of the decimal text of v truncated
// towards zero, sign included: 0.8 -> 10, 14.76 -> 100, -5 -> 100. Defined
// for every finite v (the digits of the truncation are counted, however
// large it is). Never less than 10.
[[nodiscard]] double DecadeStep(double v);

// The x axis from (xMin, 0) to (xMax, 0) and the y axis from (0, yMin) to
// (0, yMax) of the current window, one pixel wide in the axis colour.
void DrawAxes(GraphView& view);

// Black pen and black text made current, then the axes, the ticks and their
// labels (six significant digits) for the current window.
void DrawAxesAndLabels(GraphView& view);

}  // namespace grafopt
