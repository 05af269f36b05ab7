#pragma once
// The interface languages of Grafopt's About box and Tools menu: 0 Catalan,
// 1 English, 2 Spanish. The main dialog holds the one in force (English)
// and hands it to the boxes and the menu it makes.

namespace grafopt::ui {

inline constexpr int kCatalan = 0;
inline constexpr int kEnglish = 1;
inline constexpr int kSpanish = 2;
inline constexpr int kLanguageCount = 3;

}  // namespace grafopt::ui
