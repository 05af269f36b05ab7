/*
 * Stores a control's id as a dynamic property on its widget and finds controls again by id or by
 * point. Both lookups first ask whether the window is a ControlHost, which has its own ordered
 * table, and otherwise walk the direct children of the client area.
 */
#include "ui/control_ids.h"

#include <QVariant>
#include <QWidget>

namespace grafopt::ui {
namespace {

// The area that holds a window's controls: its child "client" when it has
// one (a dialog with a menu bar), else the window itself.
QWidget* ClientArea(QWidget* window) {
  if (window == nullptr) return nullptr;
  if (auto* client =
          window->findChild<QWidget*>(QStringLiteral("client"), Qt::FindDirectChildrenOnly)) {
    return client;
  }
  return window;
}

QWidget* SearchControl(QWidget* root, int id) {
  for (QObject* child : root->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Child windows such as dialogs or popups have the same parent but are not controls.
    if (widget == nullptr || widget->isWindow()) continue;
    if (ControlIdOf(*widget) == id) return widget;
  }
  return nullptr;
}

}  // namespace

void SetControlId(QWidget& control, int id) {
  control.setProperty(kControlIdProperty, id);
  control.setObjectName(QStringLiteral("id%1").arg(id));
}

int ControlIdOf(const QWidget& control) {
  const QVariant value = control.property(kControlIdProperty);
  return value.isValid() ? value.toInt() : 0;
}

// Each coordinate is cut to 16 bits before widening, so a negative x cannot spill into y: (-1, 2)
// gives 0x0002FFFF.
std::uint32_t MakePointValue(int x, int y) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
         static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16;
}

int ControlIdAtPoint(QWidget* window, std::uint32_t point) {
  // The signed 16-bit type restores the sign: 0xFFFF becomes -1 again.
  const auto x = static_cast<std::int16_t>(point & 0xFFFF);
  const auto y = static_cast<std::int16_t>(point >> 16);
  return ControlIdAtPoint(window, QPoint(x, y));
}

int ControlIdAtPoint(QWidget* window, QPoint point) {
  if (auto* host = dynamic_cast<ControlHost*>(window)) {
    for (const auto& [id, control] : host->ControlsInOrder()) {
      // Where controls overlap, the earlier one in template order wins, whatever is drawn on top.
      if (control->geometry().contains(point)) return id;
    }
    return 0;
  }
  QWidget* client = ClientArea(window);
  if (client == nullptr) return 0;
  for (QObject* child : client->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    const int id = ControlIdOf(*widget);
    if (id != 0 && widget->geometry().contains(point)) return id;
  }
  return 0;
}

QWidget* ItemHandle(QWidget* dialog, int id) {
  if (dialog == nullptr) return nullptr;
  if (auto* host = dynamic_cast<ControlHost*>(dialog)) return host->Control(id);
  return SearchControl(ClientArea(dialog), id);
}

}  // namespace grafopt::ui
