#pragma once
// The objective Z = A x + B y of the main dialog: id::kCoefficientA and id::kCoefficientB read
// into the session at every change of their text, and the objective painted
// as text inside id::kObjectiveGroup.

#include <QRect>

namespace grafopt::ui {

class PrincipalDialog;

// Where the objective text is painted, in the pixels of id::kObjectiveGroup: the
// cleared area starts at (140, 46) and is 24 pixels high. It reaches to the
// inside of the box's right edge, so a long text never leaves part of a
// longer one behind; the text is cut there.
inline constexpr int kZTextLeft = 140;
inline constexpr int kZTextTop = 46;
inline constexpr int kZTextBottom = 70;
[[nodiscard]] QRect ZTextArea(int groupWidth);

// The text of id::kCoefficientA or id::kCoefficientB (`id`) changed, by typing or by the program:
// A and B read into the session (whether the objective is defined follows
// both texts), then the objective text painted.
void ObjectiveTextChanged(PrincipalDialog& dialog, int id);

// The session's ObjectiveText, painted on id::kObjectiveGroup with the objective
// font and colours over its cleared area. The repaint is held while it
// paints.
void PaintObjectiveText(PrincipalDialog& dialog);

}  // namespace grafopt::ui
