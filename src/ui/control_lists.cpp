/*
 * Changes and reads the items of combo boxes and list boxes found by dialog and id, translating
 * between the callers' 1-based positions and Qt's 0-based rows. Each call looks its control up
 * afresh and does nothing, or answers 0 or empty text, when the id names no control of the right
 * type. Changes to items run with the widget's signals blocked, so handlers do not take them for
 * the user's choice; ComboReset and ComboSelect then send editTextChanged by hand.
 */
#include "ui/control_lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringListModel>

#include "qttext/text_boundary.h"
#include "ui/control_ids.h"
#include "ui/control_texts.h"

namespace grafopt::ui {
namespace {

// While alive, a combo box's items may change but neither its choice nor
// its field does: Qt chooses the first item added to an empty combo box,
// the platform chooses nothing. No signal is sent meanwhile.
class KeepChoice {
 public:
  // Choice and field are read here, so the object must be made before the first change to the
  // items and outlive the last one.
  explicit KeepChoice(QComboBox& combo)
      : combo_(combo),
        blocker_(&combo),
        none_(combo.currentIndex() < 0),
        field_(combo.currentText()) {}
  // The body runs before the members are destroyed, so blocker_ still holds while the state is put
  // back. The index goes first: setting it to -1 rewrites an editable field, which the second step
  // then restores.
  ~KeepChoice() {
    if (none_ && combo_.currentIndex() >= 0) combo_.setCurrentIndex(-1);
    if (combo_.isEditable() && combo_.currentText() != field_) combo_.setEditText(field_);
  }
  KeepChoice(const KeepChoice&) = delete;
  KeepChoice& operator=(const KeepChoice&) = delete;

 private:
  QComboBox& combo_;
  QSignalBlocker blocker_;
  // Only the lack of a choice is remembered; an existing choice Qt moves along by itself when
  // items are inserted before it.
  bool none_;
  QString field_;
};

// Null both for a missing control and for one of another type, so a single test in the callers
// covers the two cases.
QComboBox* Combo(QWidget* dialog, int id) {
  return qobject_cast<QComboBox*>(ItemHandle(dialog, id));
}
QListWidget* List(QWidget* dialog, int id) {
  return qobject_cast<QListWidget*>(ItemHandle(dialog, id));
}

}  // namespace

// After a change made with the combo box's signals blocked: its field may
// have changed, and whoever follows the field's text hears of it.
static void TellFieldChanged(QComboBox& combo) {
  // Has to run after the caller's blocker has gone out of scope, or this signal would be swallowed
  // as well.
  if (combo.isEditable()) emit combo.editTextChanged(combo.currentText());
}

void ComboReset(QWidget* dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  if (combo == nullptr) return;
  {
    // The items go, and with them the field's text.
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (combo->isEditable()) combo->clearEditText();
  }
  TellFieldChanged(*combo);
}

void ComboAdd(QWidget* dialog, int id, std::string_view text) {
  if (QComboBox* combo = Combo(dialog, id)) {
    const KeepChoice keep(*combo);
    combo->addItem(FromCp1252(text));
  }
}

void ComboAddAll(QWidget* dialog, int id, std::span<const std::string_view> texts) {
  QComboBox* combo = Combo(dialog, id);
  if (combo == nullptr || texts.empty()) return;
  QStringList items;
  items.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string_view text : texts) items.append(FromCp1252(text));
  const KeepChoice keep(*combo);
  // setStringList replaces the model's whole content, so it serves only while the box is empty; it
  // then fills the list in one model reset. Otherwise the texts go after the items already there.
  if (auto* model = qobject_cast<QStringListModel*>(combo->model());
      model != nullptr && combo->count() == 0) {
    model->setStringList(items);
  } else {
    combo->addItems(items);
  }
}

int ComboCurrent(QWidget* dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  // Qt's -1 for no choice becomes 0, the same answer as for a missing combo box.
  return combo == nullptr ? 0 : combo->currentIndex() + 1;
}

int ComboCount(QWidget* dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  return combo == nullptr ? 0 : combo->count();
}

void ComboInsert(QWidget* dialog, int id, int position, std::string_view text) {
  QComboBox* combo = Combo(dialog, id);
  if (combo == nullptr || position < 0 || position > combo->count() + 1) return;
  const KeepChoice keep(*combo);
  // With 3 items, position 2 inserts at index 1, while positions 0 and 4 both give index 3 and
  // append.
  combo->insertItem(position == 0 ? combo->count() : position - 1, FromCp1252(text));
}

void ComboReplace(QWidget* dialog, int id, int position, std::string_view text) {
  QComboBox* combo = Combo(dialog, id);
  if (combo == nullptr || position < 1 || position > combo->count()) return;
  const QSignalBlocker blocker(combo);
  // In place: the item's text changes, its selection (if any) stays.
  combo->setItemText(position - 1, FromCp1252(text));
}

void ComboSelect(QWidget* dialog, int id, int position) {
  QComboBox* combo = Combo(dialog, id);
  if (combo == nullptr) return;
  {
    // The inner scope ends the block before TellFieldChanged sends its signal.
    const QSignalBlocker blocker(combo);
    if (position >= 1 && position <= combo->count()) {
      combo->setCurrentIndex(position - 1);
    } else {
      combo->setCurrentIndex(-1);
      if (combo->isEditable()) combo->clearEditText();
    }
  }
  TellFieldChanged(*combo);
}

void ListReset(QWidget* dialog, int id) {
  if (QListWidget* list = List(dialog, id)) {
    const QSignalBlocker blocker(list);
    list->clear();
  }
}

int ListCount(QWidget* dialog, int id) {
  QListWidget* list = List(dialog, id);
  return list == nullptr ? 0 : list->count();
}

void ListSelect(QWidget* dialog, int id, int position) {
  QListWidget* list = List(dialog, id);
  if (list == nullptr) return;
  const QSignalBlocker blocker(list);
  if (position >= 1 && position <= list->count()) {
    list->setCurrentRow(position - 1, QItemSelectionModel::ClearAndSelect);
  } else {
    // Selection and current row are separate in Qt, so both are cleared.
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
  }
}

int ListCurrent(QWidget* dialog, int id) {
  QListWidget* list = List(dialog, id);
  if (list == nullptr) return 0;
  // Asks for the selection, not the current row, because a row can be current without being
  // selected.
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? 0 : list->row(selected.front()) + 1;
}

void ListInsert(QWidget* dialog, int id, int position, std::string_view text) {
  QListWidget* list = List(dialog, id);
  if (list == nullptr || position < 0 || position > list->count() + 1) return;
  const QSignalBlocker blocker(list);
  list->insertItem(position == 0 ? list->count() : position - 1, FromCp1252(text));
}

void ListAdd(QWidget* dialog, int id, std::string_view text) {
  if (QListWidget* list = List(dialog, id)) {
    const QSignalBlocker blocker(list);
    list->addItem(FromCp1252(text));
  }
}

void ListDelete(QWidget* dialog, int id, int position) {
  QListWidget* list = List(dialog, id);
  if (list == nullptr || position < 1 || position > list->count()) return;
  const QSignalBlocker blocker(list);
  // takeItem hands the item's ownership to the caller, so it must be deleted here.
  delete list->takeItem(position - 1);
}

void ListPut(QWidget* dialog, int id, int position, std::string_view text) {
  // With 3 items, position 3 is deleted and inserted again at count + 1, which ListInsert accepts;
  // position 5 appends and so becomes item 4. The new item is not selected, even if the old one
  // was.
  if (ListCount(dialog, id) < position) {
    ListAdd(dialog, id, text);
  } else {
    ListDelete(dialog, id, position);
    ListInsert(dialog, id, position, text);
  }
}

std::string ListItemText(QWidget* dialog, int id, int position) {
  QListWidget* list = List(dialog, id);
  if (list == nullptr || position < 1 || position > list->count()) return {};
  return ControlTextBytes(list->item(position - 1)->text(), 255);
}

std::string ListSelectedText(QWidget* dialog, int id) {
  // With nothing selected ListCurrent gives 0, which ListItemText answers with empty text.
  return ListItemText(dialog, id, ListCurrent(dialog, id));
}

}  // namespace grafopt::ui
