/*
 * Centres a window by its outer frame, and does nothing without a window or a primary screen.
 */
#include "ui/window_centre.h"

#include <cstdint>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace grafopt::ui {

QPoint CentredPosition(QSize window, QRect screen) {
  const auto half = [](int screenSide, int windowSide) {
    // A side of 806 on 1920 gives 1114 / 2 = 557; 807 on 800 gives -7 / 2 = -3.
    const auto difference = static_cast<std::int16_t>(screenSide - windowSide);
    return static_cast<std::int16_t>(difference / 2);
  };
  return {screen.x() + half(screen.width(), window.width()),
          screen.y() + half(screen.height(), window.height())};
}

void CentreWindow(QWidget* window) {
  if (window == nullptr) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect outer = window->frameGeometry();
  window->move(CentredPosition(outer.size(), screen->geometry()));
}

}  // namespace grafopt::ui
