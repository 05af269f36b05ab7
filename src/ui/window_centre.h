#pragma once
// Where a window goes when it opens: the centre of the primary screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace grafopt::ui {

// The position that centres a window of outer size `window` on `screen`:
// (screen width − window width) / 2 and the same for the heights, divided
// as 16-bit numbers truncating toward zero (a window larger than the screen
// gets a negative position), offset by the screen's origin.
[[nodiscard]] QPoint CentredPosition(QSize window, QRect screen);
// Moves the window, its size unchanged, to the centre of the primary screen.
void CentreWindow(QWidget* window);

}  // namespace grafopt::ui
