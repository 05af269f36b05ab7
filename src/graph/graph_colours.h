#pragma once
// The graph's pens, brush and colours, in one place. A colour is the 32-bit
// value 0x00BBGGRR; a pen is solid, its width given in pixels of the
// dialog's picture (a picture drawn K times larger multiplies it by K).

#include <cstdint>

namespace grafopt {

using ColourRef = std::uint32_t;

[[nodiscard]] constexpr ColourRef Rgb(int r, int g, int b) {
  return static_cast<ColourRef>(r & 0xFF) | static_cast<ColourRef>(g & 0xFF) << 8 |
         static_cast<ColourRef>(b & 0xFF) << 16;
}
[[nodiscard]] constexpr int RedOf(ColourRef c) { return static_cast<int>(c & 0xFF); }
[[nodiscard]] constexpr int GreenOf(ColourRef c) { return static_cast<int>((c >> 8) & 0xFF); }
[[nodiscard]] constexpr int BlueOf(ColourRef c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Pen {
  ColourRef colour = 0;
  int width = 1;  // pixels; 0 means 1
  bool operator==(const Pen&) const = default;
};

inline constexpr Pen kBlackPen{Rgb(0, 0, 0), 1};                    // the plot's default pen
inline constexpr Pen kBluePen{Rgb(0, 0, 255), 1};                   // constraint lines
inline constexpr Pen kRedPen{Rgb(255, 0, 0), 1};                    // outlines of the vertex dots
inline constexpr ColourRef kAxisColour = Rgb(200, 200, 200);        // axes and ticks
inline constexpr ColourRef kBackgroundColour = Rgb(255, 255, 224);  // the plot's background brush
inline constexpr ColourRef kRegionColour = Rgb(120, 240, 151);      // feasible region
inline constexpr ColourRef kObjectiveColour = Rgb(241, 43, 183);    // lines of constant Z
inline constexpr ColourRef kTextColour = Rgb(0, 0, 0);

static_assert(kBluePen.colour == 0x00FF0000 && kRedPen.colour == 0x000000FF);
static_assert(kAxisColour == 0x00C8C8C8 && kBackgroundColour == 0x00E0FFFF);
static_assert(kRegionColour == 0x0097F078 && kObjectiveColour == 0x00B72BF1);

}  // namespace grafopt
