#pragma once
// How a dialog's controls are known: each is a widget that carries its id
// (property "controlId", object name "id<N>"), found by that id or by a
// point of the dialog's client area. Among several controls with one id,
// the first in template order is meant.

#include <cstdint>
#include <span>
#include <utility>

#include <QPoint>

class QWidget;

namespace grafopt::ui {

// A window whose controls can be found by id without a search.
class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // The first control with that id in template order, or nullptr.
  [[nodiscard]] virtual QWidget* Control(int id) const = 0;
  // Every control with its id, in template order.
  [[nodiscard]] virtual std::span<const std::pair<int, QWidget*>> ControlsInOrder() const = 0;
};

// The name of the property that carries a control's id.
inline constexpr const char* kControlIdProperty = "controlId";

// Marks `control` as the control `id` of its dialog: property "controlId"
// and object name "id<N>" ("id300", "id-1").
void SetControlId(QWidget& control, int id);
// The id of a control; 0 for a widget that is no control.
[[nodiscard]] int ControlIdOf(const QWidget& control);

// The id of the control of `window` that contains the client point (x in
// the low 16 bits, y in the high 16 bits, both signed), in template order,
// hidden and disabled controls included; 0 when none does (no control has
// id 0). The client area of a dialog is the area below its menu bar.
[[nodiscard]] int ControlIdAtPoint(QWidget* window, std::uint32_t point);
[[nodiscard]] int ControlIdAtPoint(QWidget* window, QPoint point);
// The point value of (x, y) as ControlIdAtPoint takes it.
[[nodiscard]] std::uint32_t MakePointValue(int x, int y);

// The control `id` of `dialog` (a ControlHost answers at once; another
// window is searched among the children of its client area), or nullptr.
[[nodiscard]] QWidget* ItemHandle(QWidget* dialog, int id);

}  // namespace grafopt::ui
