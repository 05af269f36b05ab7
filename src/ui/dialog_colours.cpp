/*
 * Colours widgets by editing a copy of each widget's current palette and setting it back, so roles
 * not named here keep their colours. ApplyControlColours chooses roles by control kind, and
 * SetRoles does the common case of one background and one text role. Where a widget must paint its
 * own Window colour, autoFillBackground is switched on too.
 */
#include "ui/dialog_colours.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>

namespace grafopt::ui {
namespace {

// Disabled controls show their text grayed, whatever their colours.
const QColor kGrayedText(128, 128, 128);

// Call this after the text colours are set: setColor without a group writes the Disabled group as
// well and would undo the gray.
void GrayWhenDisabled(QPalette& palette) {
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Disabled, role, kGrayedText);
  }
}

void SetRoles(QWidget& widget, QPalette::ColorRole background, ColourRef backgroundColour,
              QPalette::ColorRole text, ColourRef textColour, bool setText) {
  QPalette palette = widget.palette();
  palette.setColor(background, ToQColor(backgroundColour));
  // With setText false textColour is ignored and the palette's own text colour stays, though
  // disabled text still turns gray.
  if (setText) palette.setColor(text, ToQColor(textColour));
  GrayWhenDisabled(palette);
  widget.setPalette(palette);
}

void ApplyEditColours(QWidget& widget) {
  QPalette palette = widget.palette();
  // Only the background behind the text changes; the text colour and its disabled shade stay as
  // they were.
  palette.setColor(QPalette::Base, ToQColor(kEditBackground));
  widget.setPalette(palette);
}

void ApplyListColours(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, ToQColor(kListBackground));
  palette.setColor(QPalette::Text, ToQColor(kListText));
  GrayWhenDisabled(palette);
  widget.setPalette(palette);
}

}  // namespace

void ApplyDialogColours(QWidget& dialog) {
  SetRoles(dialog, QPalette::Window, kDialogBackground, QPalette::WindowText, kDialogText, true);
  dialog.setAutoFillBackground(true);
}

void ApplyControlColours(QWidget& control, ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      ApplyEditColours(control);
      break;
    case ControlKind::ListBox:
      ApplyListColours(control);
      break;
    case ControlKind::ComboBox: {
      ApplyEditColours(control);
      if (auto* combo = qobject_cast<QComboBox*>(&control); combo != nullptr) {
        // The drop-down list is a widget of its own, so it gets its own palette besides the
        // field's.
        ApplyListColours(*combo->view());
      }
      break;
    }
    case ControlKind::PushButton:
      SetRoles(control, QPalette::Button, kButtonBackground, QPalette::ButtonText, kButtonText,
               true);
      break;
    case ControlKind::CheckBox:
    case ControlKind::GroupBox: {
      // Sets both pairs of roles, so the colours hold whether the widget paints with the Window or
      // the Button roles.
      QPalette palette = control.palette();
      palette.setColor(QPalette::Window, ToQColor(kButtonBackground));
      palette.setColor(QPalette::Button, ToQColor(kButtonBackground));
      palette.setColor(QPalette::WindowText, ToQColor(kButtonText));
      palette.setColor(QPalette::ButtonText, ToQColor(kButtonText));
      GrayWhenDisabled(palette);
      control.setPalette(palette);
      // A check box fills its rectangle; a group box draws only its caption
      // band and frame (it paints itself, see GroupFrame).
      control.setAutoFillBackground(kind == ControlKind::CheckBox);
      break;
    }
    case ControlKind::Label:
    case ControlKind::Icon:
      SetRoles(control, QPalette::Window, kStaticBackground, QPalette::WindowText, kStaticText,
               true);
      // Without this a child widget leaves its background to its parent, and the Window colour
      // just set would not show.
      control.setAutoFillBackground(true);
      break;
    case ControlKind::Frame:
      break;
  }
}

void ApplyMessageBoxColours(QWidget& box) {
  // The 0 is only a placeholder for the text colour, since the last argument is false.
  SetRoles(box, QPalette::Window, kEditBackground, QPalette::WindowText, 0, false);
  box.setAutoFillBackground(true);
}

void ApplyAboutColours(QWidget& box) {
  QPalette palette = box.palette();
  palette.setColor(QPalette::Window, ToQColor(kAboutBackground));
  // The Button role gets the same colour, so buttons in the box blend into its background.
  palette.setColor(QPalette::Button, ToQColor(kAboutBackground));
  box.setPalette(palette);
  box.setAutoFillBackground(true);
}

}  // namespace grafopt::ui
