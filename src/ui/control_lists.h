#pragma once
// The items of a dialog's list boxes and combo boxes, addressed by dialog
// and id, with 1-based positions (0: none). The program's changes send no
// selection command. The main dialog uses a part of these; ComboInsert,
// ListInsert, ListDelete, ListPut and ListSelectedText complete the set for
// any dialog of the program and are kept on purpose.

#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace grafopt::ui {

// ---- Combo boxes. Only the user's choice sends a command; a change of the
// editable field's text is told to those who follow it (editTextChanged).
// Removes every item and empties the editable field.
void ComboReset(QWidget* dialog, int id);
void ComboAdd(QWidget* dialog, int id, std::string_view text);
// All the texts appended in one call (a large store lists fast).
void ComboAddAll(QWidget* dialog, int id, std::span<const std::string_view> texts);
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

}  // namespace grafopt::ui
