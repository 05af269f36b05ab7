#pragma once
// The widgets of the main dialog's template: for each ControlSpec the Qt
// widget that stands for its kind (a label, an edit, a list, a combo box,
// the graph's frame, ...), set up as its template gives it: id, pixel geometry,
// accessible name, colours, the disabled and hidden styles, its focus
// policy, and the Windows-1252 guard on what the user types.

#include "ui/principal_layout.h"

class QWidget;

namespace grafopt {
class ImageSurface;
}

namespace grafopt::ui {

// The longest statement (id::kStatement) the dialog takes and reads.
inline constexpr int kStatementMax = 1023;

// The widget of `spec`, a child of `parent`, set up as above. The graph's
// frame shows `surface`. Tab order and stacking are the dialog's.
[[nodiscard]] QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, ImageSurface& surface);

// Whether a control of this kind takes the keyboard focus (and so has a
// place in the tab order).
[[nodiscard]] bool TakesFocus(ControlKind kind);

}  // namespace grafopt::ui
