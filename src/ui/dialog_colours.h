#pragma once
// The colours of the main dialog and the About box, per control kind, as
// 0x00BBGGRR values, and the palettes that show them. Push buttons, check
// boxes and group boxes show the button colours: the buttons through their
// palette (the Fusion style paints a push button with the Button role, a
// slight gradient over that colour), check boxes filled with it, group
// boxes drawing their caption on it.

#include <QColor>
#include <QPalette>

#include "graph/graph_colours.h"
#include "ui/principal_layout.h"

class QWidget;

namespace grafopt::ui {

inline constexpr ColourRef kDialogBackground = 0x00E7A637;  // RGB(55, 166, 231)
inline constexpr ColourRef kDialogText = 0x000000C8;        // RGB(200, 0, 0)
inline constexpr ColourRef kButtonBackground = 0x0000BCEE;  // RGB(238, 188, 0)
inline constexpr ColourRef kButtonText = 0x00540038;        // RGB(56, 0, 84)
inline constexpr ColourRef kStaticBackground = 0x00F5DEC8;  // RGB(200, 222, 245)
inline constexpr ColourRef kStaticText = 0x00620000;        // RGB(0, 0, 98)
inline constexpr ColourRef kEditBackground = 0x00DEFFFF;    // RGB(255, 255, 222)
inline constexpr ColourRef kListBackground = 0x00CAF3FF;    // RGB(255, 243, 202)
inline constexpr ColourRef kListText = 0x0000005A;          // RGB(90, 0, 0)
inline constexpr ColourRef kObjectiveText = 0x00B72BF1;     // RGB(241, 43, 183)
inline constexpr ColourRef kAboutBackground = 0x00FFFFB9;   // RGB(185, 255, 255)

[[nodiscard]] inline QColor ToQColor(ColourRef c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Gives the dialog's own surface its background colour.
void ApplyDialogColours(QWidget& dialog);

// Gives a control of that kind its colours: background and text of its
// kind; the combo box's field the edit colours and its drop-down list the
// list colours. A frame (the graph) keeps the platform's colours.
void ApplyControlColours(QWidget& control, ControlKind kind);

// A message box shows the edit background.
void ApplyMessageBoxColours(QWidget& box);

// The About box: one light colour behind everything.
void ApplyAboutColours(QWidget& box);

}  // namespace grafopt::ui
