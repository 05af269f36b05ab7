#pragma once
// The interface language of Grafopt's About box and Tools menu: 0 Catalan,
// 1 English, 2 Spanish. The main dialog sets English at its start.

namespace grafopt::ui {

inline constexpr int kCatalan = 0;
inline constexpr int kEnglish = 1;
inline constexpr int kSpanish = 2;
inline constexpr int kLanguageCount = 3;

// The language in force; always 0..2.
[[nodiscard]] int LanguageIndex();
// Requires: 0 <= index < kLanguageCount (anything else keeps English).
void SetLanguageIndex(int index);

}  // namespace grafopt::ui
