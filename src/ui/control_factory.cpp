/*
 * Turns a ControlSpec into a finished Qt widget in two stages: a maker chosen by the control's
 * kind builds the widget with what is peculiar to that kind, then MakeControl adds what all kinds
 * share, such as id, geometry, colours and focus policy. Captions pass from Windows-1252 to
 * QString on the way. The caller's image surface is handed on only to the graph's frame.
 */
#include "ui/control_factory.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStringListModel>

#include "qttext/text_boundary.h"
#include "ui/control_ids.h"
#include "ui/control_texts.h"
#include "ui/dialog_colours.h"
#include "ui/dialog_widgets.h"
#include "ui/windows1252_guard.h"

namespace grafopt::ui {
namespace {

// The closed height of id::kTitles (its template height includes the
// drop-down list).
constexpr int kComboFieldHeight = 22;

QRect UnitRect(const ControlSpec& spec) {
  // A combo box ignores the height in its spec, which counts the opened list too; its 22 is
  // already in pixels and is not scaled.
  const int height =
      spec.kind == ControlKind::ComboBox ? kComboFieldHeight : spec.height * kPixelsPerUnit;
  return {spec.x * kPixelsPerUnit, spec.y * kPixelsPerUnit, spec.width * kPixelsPerUnit, height};
}

QWidget* MakeIcon(const ControlSpec& spec, QWidget* parent) {
  auto* icon = new QLabel(parent);
  // The picture is a square on the shorter side: a spec of 20 by 30 units gives 20 *
  // kPixelsPerUnit pixels each way.
  const int side = std::min(spec.width, spec.height) * kPixelsPerUnit;
  icon->setPixmap(IconPicture(FromCp1252(spec.caption), {side, side}, parent->devicePixelRatioF()));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return icon;
}

QWidget* MakeEdit(const ControlSpec& spec, QWidget* parent) {
  // Tested first: a multi-line edit is another widget class with its own length limit, and the
  // styles handled below do not reach it.
  if ((spec.style & kMultiLine) != 0) {
    auto* statement = new StatementEdit(parent);
    statement->SetMaxLength(kStatementMax);
    return statement;
  }
  QLineEdit* edit =
      (spec.style & kKeepSelection) != 0 ? new SelectionKeepingEdit(parent) : new QLineEdit(parent);
  // The dialog reads at most this much of a field: it takes no more.
  edit->setMaxLength(kItemTextMax);
  if ((spec.style & kCentred) != 0) edit->setAlignment(Qt::AlignCenter);
  // Set after the centring, so right alignment wins if a spec carries both styles.
  if ((spec.style & kRightAligned) != 0) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setTextMargins(0, 0, 0, 0);
  return edit;
}

QWidget* MakeList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Lets the view take one item's size for all instead of measuring each line.
  list->setUniformItemSizes(true);
  return list;
}

QWidget* MakeCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  // A plain list of texts: a large store's titles cost one string each.
  combo->setModel(new QStringListModel(combo));
  // Must come before the line edit is used: a combo box that is not editable has none, and
  // lineEdit() would return null. Becoming editable also installs a default completer, which is
  // why the completer is removed only afterwards.
  combo->setEditable(true);
  combo->lineEdit()->setMaxLength(kItemTextMax);
  // The user's typing never adds an item, and nothing is completed for him.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setDuplicatesEnabled(true);
  // A long list must not be measured item by item.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Under the size policy above, the width hint follows this one character and not the longest
  // title; the real width comes from the spec's geometry.
  combo->setMinimumContentsLength(1);
  combo->setMaxVisibleItems(8);
  if (auto* view = qobject_cast<QListView*>(combo->view())) view->setUniformItemSizes(true);
  return combo;
}

QWidget* MakeWidget(const ControlSpec& spec, QWidget* parent, ImageSurface& surface) {
  switch (spec.kind) {
    case ControlKind::Icon:
      return MakeIcon(spec, parent);
    case ControlKind::GroupBox:
      return new GroupFrame(FromCp1252(spec.caption), parent);
    case ControlKind::Edit:
      return MakeEdit(spec, parent);
    case ControlKind::Label: {
      auto* label = new QLabel(FromCp1252(spec.caption), parent);
      // Without this, Qt guesses the format, and a caption that looks like markup would be
      // rendered as rich text.
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setMargin(0);
      return label;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(FromCp1252(spec.caption), parent);
      // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field
      // could then click it.
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    case ControlKind::ListBox:
      return MakeList(parent);
    case ControlKind::CheckBox:
      return new QCheckBox(FromCp1252(spec.caption), parent);
    case ControlKind::ComboBox:
      return MakeCombo(parent);
    case ControlKind::Frame:
      return new GraphControl(surface, parent);
  }
  // Reached only by a kind outside the cases above; a bare widget keeps MakeControl from
  // dereferencing null.
  return new QWidget(parent);
}

}  // namespace

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::PushButton:
    case ControlKind::ListBox:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
      return true;
    default:
      return false;
  }
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, ImageSurface& surface) {
  QWidget* control = MakeWidget(spec, parent, surface);
  SetControlId(*control, spec.id);
  control->setGeometry(UnitRect(spec));
  control->setAccessibleName(QString::fromStdString(AccessibleNameOf(spec)));
  ApplyControlColours(*control, spec.kind);
  if ((spec.style & kDisabled) != 0) control->setEnabled(false);
  // An explicit hide outlasts the showing of the parent, so the control stays hidden until it is
  // shown by name.
  if ((spec.style & kHidden) != 0) control->hide();
  if (TakesFocus(spec.kind)) {
    control->setFocusPolicy(Qt::StrongFocus);
  } else if (spec.kind != ControlKind::Frame) {
    // The frame is left out of both branches and keeps the policy its own class gave it.
    control->setFocusPolicy(Qt::NoFocus);
  }
  if (spec.kind == ControlKind::Edit || spec.kind == ControlKind::ComboBox) {
    GuardWindows1252(control);
  }
  return control;
}

}  // namespace grafopt::ui
