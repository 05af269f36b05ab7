#pragma once
// The form FTools and its controls: positions and sizes in twips, as the
// form was designed, shown at 15 twips a pixel. Children of the frame Ped
// are placed relative to the frame, like every other control to its parent.

#include <cmath>

#include <QRect>

namespace grafopt::toolseditor {

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left, top, width, height;
};

// Rounds to the nearest pixel, so 340 twips (22.7 px) become 23 px.
[[nodiscard]] inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
[[nodiscard]] inline QRect ToPixels(const TwipsRect& r) {
  return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
          TwipsToPixels(r.height)};
}

// The client area of the form; the form is centred on the screen.
inline constexpr TwipsRect kFormSize{0, 0, 5985, 3150};

inline constexpr TwipsRect kEtTools{150, 105, 1020, 285};
inline constexpr TwipsRect kLst{135, 300, 2145, 2370};
inline constexpr TwipsRect kBtNou{2325, 345, 340, 220};
inline constexpr TwipsRect kBtBrr{2340, 600, 340, 240};
inline constexpr TwipsRect kPed{2805, 255, 3030, 2775};
inline constexpr TwipsRect kBtEsc{300, 2775, 795, 300};
inline constexpr TwipsRect kBtOk{1200, 2775, 795, 300};

// Inside Ped. The labels Et(0..3) are sized to their text; only their
// corner is given.
inline constexpr int kEtLeft = 165;
inline constexpr int kEtTop[4] = {225, 840, 1380, 1905};
inline constexpr TwipsRect kEd[4] = {
    {165, 450, 2655, 285}, {180, 1065, 2655, 285}, {165, 1590, 2655, 285}, {165, 2115, 2655, 285}};
inline constexpr TwipsRect kBtCerc{2370, 840, 450, 200};
inline constexpr TwipsRect kOkEd{120, 2445, 510, 255};

// Background of BtNou and BtBrr: cyan, RGB(0, 255, 255).
inline constexpr int kSmallButtonRgb[3] = {0, 255, 255};
inline constexpr const char* kSmallButtonFont = "MS Sans Serif";
inline constexpr double kSmallButtonPoints = 9.75;

}  // namespace grafopt::toolseditor
