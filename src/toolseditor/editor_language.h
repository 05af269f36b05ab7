#pragma once
// The language of the Tools editor: from its command line (the word that
// Grafopt passes: "Cat", "Engl" or "Esp", in any case) or, without one,
// from the first item of "Lng.txt" in the current directory.

#include <string>
#include <string_view>

namespace grafopt::toolseditor {

enum class EditorLanguage { English, Catalan, Spanish };

inline constexpr const char* kLanguageFile = "Lng.txt";

struct LanguageChoice {
  EditorLanguage language = EditorLanguage::English;
  // Set when the command line is empty and there is no "Lng.txt".
  bool noLanguageGiven = false;
  friend bool operator==(const LanguageChoice&, const LanguageChoice&) = default;
};

// "cat" gives Catalan and "esp" Spanish, compared without case; any other
// word gives English.
[[nodiscard]] EditorLanguage LanguageFromWord(std::string_view word);

// The first item of a language file: its first line (its first 255 bytes)
// up to a comma, without the blanks around it or the quotes of a quoted
// item. Empty when the file cannot be read or is not a regular file.
[[nodiscard]] std::string FirstItemOfLanguageFile(const std::string& path);

// Decides the language from the command-line text. With an empty command
// line, "Lng.txt" (`languageFile`) decides; a file whose first item is
// empty, or that cannot be read, gives English.
[[nodiscard]] LanguageChoice DecideLanguage(std::string_view commandLine,
                                            const std::string& languageFile = kLanguageFile);

}  // namespace grafopt::toolseditor
