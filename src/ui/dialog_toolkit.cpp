/*
 * Lets dialogs address their controls by number: a control carries its id as a property,
 * ItemHandle turns dialog and id into a widget, and the text, combo box and list box calls start
 * from that lookup. Callers hold texts as Windows-1252 bytes, Qt as QString, and the conversion
 * happens here in both directions. Changes to items run with the widget's signals blocked, whereas
 * SetItemText leaves them on. GuardWindows1252 keeps characters outside the encoding from being
 * typed and reports them in a delayed message.
 */
#include "ui/dialog_toolkit.h"

#include <cstdio>
#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>
#include <QValidator>
#include <QVariant>

#include "numtext/number_fields.h"
#include "qttext/text_boundary.h"
#include "ui/dialog_widgets.h"
#include "ui/message_boxes.h"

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
    // Child windows such as popups have the dialog as parent too, but are not controls of it. Only
    // direct children are searched, and the first with the id wins.
    if (widget == nullptr || widget->isWindow()) continue;
    if (ControlIdOf(*widget) == id) return widget;
  }
  return nullptr;
}

// The first `max` characters (code points) of a text.
QString FirstCharacters(const QString& text, int max) {
  if (text.size() <= max) return text;
  int units = 0;
  for (int count = 0; count < max && units < text.size(); ++count) {
    // Steps over a surrogate pair as one character, so the cut never falls inside it. The length
    // test keeps a high surrogate at the end from counting past the text.
    units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
  }
  return text.left(units);
}

std::string ToBytesOrMarks(const QString& text) {
  // The usual case converts in one go; the slower walk by character runs only when something in
  // the text has no byte.
  if (std::optional<std::string> bytes = ToCp1252(text)) return *std::move(bytes);
  std::string marked;
  for (char32_t c : text.toUcs4()) {
    std::optional<std::string> one = ToCp1252(QString::fromUcs4(&c, 1));
    marked += one ? *one : std::string("?");
  }
  return marked;
}

// Tries the widget types in turn. A list box has no single text and reads as empty, and a type not
// named here gives its window title.
QString WidgetText(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    QString text = plain->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<GroupFrame*>(control)) return group->Caption();
  if (qobject_cast<QListWidget*>(control) != nullptr) return {};
  return control->windowTitle();
}

// While alive, a combo box's items may change but neither its choice nor
// its field does: Qt chooses the first item added to an empty combo box,
// the platform chooses nothing. No signal is sent meanwhile.
class KeepChoice {
 public:
  explicit KeepChoice(QComboBox& combo)
      : combo_(combo),
        blocker_(&combo),
        none_(combo.currentIndex() < 0),
        field_(combo.currentText()) {}
  // Runs while blocker_ is still alive, so putting the state back sends nothing. The field comes
  // last because changing the index rewrites it.
  ~KeepChoice() {
    if (none_ && combo_.currentIndex() >= 0) combo_.setCurrentIndex(-1);
    if (combo_.isEditable() && combo_.currentText() != field_) combo_.setEditText(field_);
  }
  KeepChoice(const KeepChoice&) = delete;
  KeepChoice& operator=(const KeepChoice&) = delete;

 private:
  QComboBox& combo_;
  QSignalBlocker blocker_;
  bool none_;
  QString field_;
};

QComboBox* Combo(QWidget* dialog, int id) {
  return qobject_cast<QComboBox*>(ItemHandle(dialog, id));
}
QListWidget* List(QWidget* dialog, int id) {
  return qobject_cast<QListWidget*>(ItemHandle(dialog, id));
}

// The first character of `text` that Windows-1252 cannot hold.
std::optional<char32_t> RefusedCharacter(const QString& text) {
  if (ToCp1252(text)) return std::nullopt;
  for (char32_t c : text.toUcs4()) {
    if (!ToCp1252(QString::fromUcs4(&c, 1))) return c;
  }
  // Reached only if the text as a whole is refused though each character passes alone; returning a
  // value keeps it a refusal.
  return U'\uFFFD';
}

// Shows the refusal once the event that typed the character is over (the
// edit is then unchanged), and only once for a burst of refusals.
void ReportRefusal(char32_t character) {
  static bool pending = false;
  // Further refusals before the timer fires are dropped, so the message names the first character
  // of the burst.
  if (pending) return;
  pending = true;
  QTimer::singleShot(0, [character] {
    // Cleared before the message is shown, so that a refusal from then on can schedule a message
    // of its own.
    pending = false;
    (void)ShowMessage(RefusedCharacterMessage(character));
  });
}

class Windows1252Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid makes the edit reject the keystroke or paste. There is no Intermediate state, because
  // a text that holds a refused character cannot become valid by typing on.
  State validate(QString& input, int&) const override {
    if (std::optional<char32_t> refused = RefusedCharacter(input)) {
      ReportRefusal(*refused);
      return Invalid;
    }
    return Acceptable;
  }
};

}  // namespace

// The property is what lookups read; the object name, "id12" for 12, is set beside it and not used
// for finding controls here.
void SetControlId(QWidget& control, int id) {
  control.setProperty(kControlIdProperty, id);
  control.setObjectName(QStringLiteral("id%1").arg(id));
}

int ControlIdOf(const QWidget& control) {
  const QVariant value = control.property(kControlIdProperty);
  // 0 stands for a widget without an id, which is why ControlIdAtPoint passes over such children.
  return value.isValid() ? value.toInt() : 0;
}

QPoint CentredPosition(QSize window, QRect screen) {
  const auto half = [](int screenSide, int windowSide) {
    // The difference is held in 16 bits and halved toward zero: a side of 1920 less 801 gives 1119
    // and an offset of 559. A window larger than the screen gets a negative offset: 800 less 1001
    // gives -201, then -100.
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
  // The frame is included, which fits move(): it places the frame's corner, not that of the client
  // area. The screen's full geometry is used, without leaving out task bars.
  const QRect outer = window->frameGeometry();
  window->move(CentredPosition(outer.size(), screen->geometry()));
}

std::uint32_t MakePointValue(int x, int y) {
  // x goes into the low half and y into the high half. The casts to 16 bits keep a negative x from
  // filling the high half with ones: (-1, 2) becomes 0x0002FFFF.
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
         static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16;
}

int ControlIdAtPoint(QWidget* window, std::uint32_t point) {
  // Reading each half as a signed 16-bit number undoes MakePointValue, so 0x0002FFFF is (-1, 2)
  // again.
  const auto x = static_cast<std::int16_t>(point & 0xFFFF);
  const auto y = static_cast<std::int16_t>(point >> 16);
  return ControlIdAtPoint(window, QPoint(x, y));
}

int ControlIdAtPoint(QWidget* window, QPoint point) {
  if (auto* host = dynamic_cast<ControlHost*>(window)) {
    for (const auto& [id, control] : host->ControlsInOrder()) {
      // The point must be in the coordinates of the controls' parent, as geometry() is. Visibility
      // is not tested, and where controls overlap the first in the host's order wins.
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
  // A window that is a ControlHost answers for its own ids; any other has the direct children of
  // its client area searched.
  if (auto* host = dynamic_cast<ControlHost*>(dialog)) return host->Control(id);
  return SearchControl(ClientArea(dialog), id);
}

void ShowItem(QWidget* dialog, int id) {
  if (QWidget* control = ItemHandle(dialog, id)) control->show();
}

void HideItem(QWidget* dialog, int id) {
  if (QWidget* control = ItemHandle(dialog, id)) control->hide();
}

std::string GetItemText(QWidget* dialog, int id) { return GetItemText(dialog, id, kItemTextMax); }

std::string GetItemText(QWidget* dialog, int id, int max) {
  QWidget* control = ItemHandle(dialog, id);
  if (control == nullptr) return {};
  // The cut comes before the conversion, so a character beyond `max` is neither converted nor
  // marked.
  return ToBytesOrMarks(FirstCharacters(WidgetText(control), max));
}

void SetItemText(QWidget* dialog, int id, std::string_view text) {
  QWidget* control = ItemHandle(dialog, id);
  if (control == nullptr) return;
  // From here on the text is Unicode. The chain below mirrors WidgetText, so most types give back
  // what they were given.
  QString shown = FromCp1252(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(shown);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain->setPlainText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setEditText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(shown);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(shown);
  } else if (auto* group = qobject_cast<GroupFrame*>(control)) {
    group->SetCaption(shown);
  } else {
    control->setWindowTitle(shown);
  }
}

void SetWindowTitle(QWidget* window, std::string_view text) {
  if (window != nullptr) window->setWindowTitle(FromCp1252(text));
}

void SetItemFont(QWidget* dialog, int id, const QFont& font) {
  if (QWidget* control = ItemHandle(dialog, id)) control->setFont(font);
}

std::int32_t ReadIntegerField(QWidget* dialog, int id, bool& error) {
  // Reads through GetItemText with its usual length cut; a missing control hands the parser an
  // empty string.
  return grafopt::ReadIntegerField(GetItemText(dialog, id), error);
}

double ReadRealField(QWidget* dialog, int id, bool& error) {
  return grafopt::ReadRealField(GetItemText(dialog, id), error);
}

// After a change made with the combo box's signals blocked: its field may
// have changed, and whoever follows the field's text hears of it.
static void TellFieldChanged(QComboBox& combo) {
  // The caller's blocker must be gone by now, so ComboReset and ComboSelect keep it in an inner
  // scope.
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

void ComboAddAll(QWidget* dialog, int id, std::span<const std::string> texts) {
  QComboBox* combo = Combo(dialog, id);
  if (combo == nullptr || texts.empty()) return;
  QStringList items;
  items.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) items.append(FromCp1252(text));
  const KeepChoice keep(*combo);
  // Replacing the model's list is right only while the box is empty, as it would drop existing
  // items. KeepChoice then puts the field back after the model's reset.
  if (auto* model = qobject_cast<QStringListModel*>(combo->model());
      model != nullptr && combo->count() == 0) {
    model->setStringList(items);
  } else {
    combo->addItems(items);
  }
}

int ComboCurrent(QWidget* dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  return combo == nullptr ? 0 : combo->currentIndex() + 1;
}

int ComboCount(QWidget* dialog, int id) {
  QComboBox* combo = Combo(dialog, id);
  return combo == nullptr ? 0 : combo->count();
}

void ComboInsert(QWidget* dialog, int id, int position, std::string_view text) {
  QComboBox* combo = Combo(dialog, id);
  // Position count + 1 is allowed and appends: with 3 items, 4 becomes index 3, just as 0 does,
  // and 5 is refused.
  if (combo == nullptr || position < 0 || position > combo->count() + 1) return;
  const KeepChoice keep(*combo);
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
    const QSignalBlocker blocker(combo);
    if (position >= 1 && position <= combo->count()) {
      combo->setCurrentIndex(position - 1);
    } else {
      // Any position out of range ends here, 0 and negative ones included; the field is emptied
      // too, so no earlier text is left looking like a choice.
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
    // ClearAndSelect drops the earlier selection, so ListCurrent afterwards finds this row.
    list->setCurrentRow(position - 1, QItemSelectionModel::ClearAndSelect);
  } else {
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
  }
}

int ListCurrent(QWidget* dialog, int id) {
  QListWidget* list = List(dialog, id);
  if (list == nullptr) return 0;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  // A row counts only when selected; the 0-based row 2 is answered as 3.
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
  // After takeItem the list no longer owns the item, and without the delete it would leak.
  delete list->takeItem(position - 1);
}

void ListPut(QWidget* dialog, int id, int position, std::string_view text) {
  // A position past the end appends as the next item and leaves no gap. Otherwise the old item
  // goes first, so the new one takes its place: replacing 2 of 3 leaves 3 items.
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
  // Conversion gives one byte or one "?" per character, so at most 255 bytes come back.
  return ToBytesOrMarks(FirstCharacters(list->item(position - 1)->text(), 255));
}

std::string ListSelectedText(QWidget* dialog, int id) {
  return ListItemText(dialog, id, ListCurrent(dialog, id));
}

void GuardWindows1252(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // setValidator does not take ownership; making the edit the validator's parent has Qt delete
    // the two together.
    edit->setValidator(new Windows1252Validator(edit));
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setValidator(new Windows1252Validator(combo));
  } else if (auto* statement = qobject_cast<StatementEdit*>(control)) {
    // This edit takes a filter in place of a validator, with the same test and the same delayed
    // message; returning false refuses the text.
    statement->SetTextFilter([](const QString& text) {
      if (std::optional<char32_t> refused = RefusedCharacter(text)) {
        ReportRefusal(*refused);
        return false;
      }
      return true;
    });
  }
}

Message RefusedCharacterMessage(char32_t character) {
  char code[16];
  // Pads to at least four hex digits, as in U+0416, and lets longer codes run on, as in U+1F600.
  // Even eight digits with "U+" and the terminator take 11 of the 16 bytes.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return {"Character not accepted",
          std::string("The character ") + code +
              " cannot be kept in an exercise: texts hold only the characters of Windows-1252.",
          MessageButtons::Ok, false};
}

}  // namespace grafopt::ui
