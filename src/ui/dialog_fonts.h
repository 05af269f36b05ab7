#pragma once
// The program's fonts, made from a description as the dialog asks for them:
// weight, character height in pixels (without the internal leading) and a
// face name. A face that is not installed is replaced by an installed one
// of the same kind (DejaVu, Liberation); each face is resolved once and the
// choice kept for the run. Requires a QGuiApplication.

#include <string_view>

#include <QFont>
#include <QString>

namespace grafopt::ui {

// The installed family that stands for `face` (compared without case): the
// face itself when installed, else its substitute: sans faces ("Tahoma",
// "Trebuchet", "Trebuchet MS", "MS Sans Serif", "Arial") by DejaVu Sans or
// Liberation Sans, "times new roman" by Liberation Serif or DejaVu Serif,
// any other face by DejaVu Sans. Falls back to Qt's own matching when none
// of those is installed either.
[[nodiscard]] QString ResolveFace(std::string_view face);

// A font of that description: pixel height `size`, weight 0 (the mapper's
// choice, normal) or 1..1000 (400 normal, 700 bold), face resolved as
// above; every other attribute plain. The face name is cut to 31 characters.
[[nodiscard]] QFont CreateFontByName(int weight, int size, std::string_view face);

// The fonts of the main dialog, made once.
[[nodiscard]] const QFont& DialogFont();     // Tahoma, 12 px, weight 400
[[nodiscard]] const QFont& SystemFont();     // the system font: bold sans, 8 x 16 cells
[[nodiscard]] const QFont& StatementFont();  // "Trebuchet", 12 px, weight 400
[[nodiscard]] const QFont& ObjectiveFont();  // "times new roman", 18 px, weight 0
[[nodiscard]] const QFont& AboutFont();      // "trebuchet", 12 px, weight 400

}  // namespace grafopt::ui
