#pragma once
// The texts of a dialog's controls, addressed by dialog and id, as
// Windows-1252 bytes: read, set, and read as numbers. A control that is
// not there reads as "" and takes nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include <QFont>
#include <QString>

class QWidget;

namespace grafopt::ui {

// The longest text GetItemText returns.
inline constexpr int kItemTextMax = 254;

// The control's text, at most kItemTextMax characters: an edit's text (a
// multi-line edit's lines joined by CR LF), a combo box's field, a button's
// or label's caption, a group box's caption. A character that
// Windows-1252 cannot hold is read as "?"; the edits refuse such
// characters as they are typed (GuardWindows1252), so it meets none there.
[[nodiscard]] std::string GetItemText(QWidget* dialog, int id);
// The same without the length cut (the statement: up to `max` characters).
[[nodiscard]] std::string GetItemText(QWidget* dialog, int id, int max);
void SetItemText(QWidget* dialog, int id, std::string_view text);
void SetItemFont(QWidget* dialog, int id, const QFont& font);

// Number readers over the control's text (see numtext/number_fields.h);
// the main dialog reads its numbers through the session, these serve the
// other dialogs.
[[nodiscard]] std::int32_t ReadIntegerField(QWidget* dialog, int id, bool& error);
[[nodiscard]] double ReadRealField(QWidget* dialog, int id, bool& error);

// The first `max` characters of a widget's text as Windows-1252 bytes, a
// character that Windows-1252 cannot hold read as "?".
[[nodiscard]] std::string ControlTextBytes(const QString& text, int max);

}  // namespace grafopt::ui
