#pragma once
// The About box SOBRE: the program's name in its caption, a description,
// the year of the program file, three credit lines and the icon "A", in the
// language it is given. It has no owner: the main dialog stays usable
// while it is open.

#include <string>
#include <string_view>

class QDialog;

namespace grafopt::ui {

// The caption prefix and the OK button's caption of a language (Windows-1252).
[[nodiscard]] std::string_view AboutCaptionPrefix(int languageIndex);
[[nodiscard]] std::string_view AboutOkCaption(int languageIndex);

// The running program's file name without its folder and its extension
// ("Grafopt"), at most 254 characters, as Windows-1252 bytes.
[[nodiscard]] std::string ProgramBaseName();
// The running program's own path.
[[nodiscard]] std::string ProgramPath();
// The year of the file's last change as decimal text; empty when there is
// no such file.
[[nodiscard]] std::string FileYearText(const std::string& path);

// Shows the About box with `description` (Windows-1252), in language
// `languageIndex` (language.h; English when out of range), and returns
// when it is closed: by OK, Enter, Esc or its close button.
void ShowAbout(std::string_view description, int languageIndex);

// The box itself, for tests that drive it while ShowAbout waits: the open
// About box, or nullptr.
[[nodiscard]] QDialog* OpenAboutBox();

}  // namespace grafopt::ui
