#pragma once
// Helpers over the controls of a dialog, addressed by the dialog and a
// control id. Texts cross as Windows-1252 bytes (std::string) and item
// positions are 1-based, 0 meaning none: the helpers turn them into Qt's
// QString and 0-based rows. They report nothing; only the number readers
// signal a text that is no number, through their error flag.
//
// A control is a widget with the property "controlId"; among several
// with one id, the first in template order is meant.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "base/message.h"
#include "ui/dialog_fonts.h"

class QWidget;

namespace grafopt::ui {

// The longest text GetItemText returns.
inline constexpr int kItemTextMax = 254;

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

// ---- Windows and controls.

// The position that centres a window of outer size `window` on `screen`:
// (screen width − window width) / 2 and the same for the heights, divided
// as 16-bit numbers truncating toward zero (a window larger than the screen
// gets a negative position), offset by the screen's origin.
[[nodiscard]] QPoint CentredPosition(QSize window, QRect screen);
// Moves the window, its size unchanged, to the centre of the primary screen.
void CentreWindow(QWidget* window);

// The id of the control of `window` that contains the client point (x in
// the low 16 bits, y in the high 16 bits, both signed), in template order,
// hidden and disabled controls included; 0 when none does (no control has
// id 0). The client area of a dialog is the area below its menu bar.
[[nodiscard]] int ControlIdAtPoint(QWidget* window, std::uint32_t point);
[[nodiscard]] int ControlIdAtPoint(QWidget* window, QPoint point);
// The point value of (x, y) as ControlIdAtPoint takes it.
[[nodiscard]] std::uint32_t MakePointValue(int x, int y);

[[nodiscard]] QWidget* ItemHandle(QWidget* dialog, int id);
void ShowItem(QWidget* dialog, int id);
void HideItem(QWidget* dialog, int id);
// The control's text, at most kItemTextMax characters: an edit's text (a
// multi-line edit's lines joined by CR LF), a combo box's field, a button's
// or label's caption, a group box's caption. A character that
// Windows-1252 cannot hold is read as "?"; the edits refuse such
// characters as they are typed (GuardWindows1252), so it meets none there.
[[nodiscard]] std::string GetItemText(QWidget* dialog, int id);
// The same without the length cut (the statement: up to `max` characters).
[[nodiscard]] std::string GetItemText(QWidget* dialog, int id, int max);
void SetItemText(QWidget* dialog, int id, std::string_view text);
void SetWindowTitle(QWidget* window, std::string_view text);
void SetItemFont(QWidget* dialog, int id, const QFont& font);

// ---- Number readers over the control's text (see numtext/number_fields.h).
[[nodiscard]] std::int32_t ReadIntegerField(QWidget* dialog, int id, bool& error);
[[nodiscard]] double ReadRealField(QWidget* dialog, int id, bool& error);

// ---- Combo boxes. Only the user's choice sends a command; a change of the
// editable field's text is told to those who follow it (editTextChanged).
// Removes every item and empties the editable field.
void ComboReset(QWidget* dialog, int id);
void ComboAdd(QWidget* dialog, int id, std::string_view text);
// All the texts appended in one call (a large store lists fast).
void ComboAddAll(QWidget* dialog, int id, std::span<const std::string> texts);
[[nodiscard]] int ComboCurrent(QWidget* dialog, int id);
// Inserts before item `position`; position 0 appends; a position beyond
// the last item + 1 inserts nothing.
void ComboInsert(QWidget* dialog, int id, int position, std::string_view text);
void ComboReplace(QWidget* dialog, int id, int position, std::string_view text);
// Selects item `position`; 0 (or a position that is not there) selects
// nothing and empties the editable field. Sends no command.
void ComboSelect(QWidget* dialog, int id, int position);
[[nodiscard]] int ComboCount(QWidget* dialog, int id);

// ---- List boxes. The program's changes send no selection command.
void ListReset(QWidget* dialog, int id);
[[nodiscard]] int ListCount(QWidget* dialog, int id);
void ListSelect(QWidget* dialog, int id, int position);
[[nodiscard]] int ListCurrent(QWidget* dialog, int id);
// Inserts before item `position`; position 0 appends; beyond the last + 1 nothing.
void ListInsert(QWidget* dialog, int id, int position, std::string_view text);
void ListAdd(QWidget* dialog, int id, std::string_view text);
// Removes item `position`; a position that is not there removes nothing.
void ListDelete(QWidget* dialog, int id, int position);
// Item `position` replaced in place, or the text appended when the list
// holds fewer items.
void ListPut(QWidget* dialog, int id, int position, std::string_view text);
// The text of item `position`; empty when there is none.
[[nodiscard]] std::string ListItemText(QWidget* dialog, int id, int position);
[[nodiscard]] std::string ListSelectedText(QWidget* dialog, int id);

// ---- Texts typed by the user.
// From now on the edit (or combo box field) refuses a typed or pasted text
// that holds a character Windows-1252 cannot hold: the text stays as it
// was and a message says which character was refused.
void GuardWindows1252(QWidget* control);
// The message of that refusal.
[[nodiscard]] Message RefusedCharacterMessage(char32_t character);

}  // namespace grafopt::ui
