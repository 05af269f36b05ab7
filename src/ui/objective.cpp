#include "ui/objective.h"

#include <string>

#include <QPainter>

#include "ui/dialog_colours.h"
#include "ui/dialog_fonts.h"
#include "ui/dialog_toolkit.h"
#include "ui/dialog_widgets.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace grafopt::ui {

QRect ZTextArea(int groupWidth) {
  // One pixel of the frame stays at the right.
  const int right = groupWidth - 1;
  return QRect(QPoint(kZTextLeft, kZTextTop), QPoint(right - 1, kZTextBottom - 1));
}

void ObjectiveTextChanged(PrincipalDialog& dialog, int id) {
  ExerciseSession& session = dialog.Session();
  // Only the edit that changed is read: while the program sets both, the
  // other one may not hold its new text yet.
  const std::string text = GetItemText(&dialog, id);
  if (id == id::kCoefficientA) {
    if (text != session.Texts().a) session.SetObjectiveA(text);
  } else if (text != session.Texts().b) {
    session.SetObjectiveB(text);
  }
  PaintObjectiveText(dialog);
}

void PaintObjectiveText(PrincipalDialog& dialog) {
  GroupFrame* group = dialog.ObjectiveGroup();
  if (group == nullptr) return;
  const auto held = dialog.HoldRepaint();
  {
    QImage& picture = group->Picture();
    QPainter painter(&picture);
    const QRect area = ZTextArea(group->width());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, ToQColor(kDialogBackground));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(area);
    painter.setFont(ObjectiveFont());
    painter.setPen(ToQColor(kObjectiveText));
    painter.setBackground(ToQColor(kStaticBackground));
    painter.setBackgroundMode(Qt::OpaqueMode);
    TextOutOn(painter, kZTextLeft, kZTextTop, dialog.Session().ObjectiveText());
  }
  group->update();
}

}  // namespace grafopt::ui
