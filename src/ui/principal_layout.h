#pragma once
// The main dialog's template: every control of PRINCIPAL with its id, kind,
// caption, position and size in dialog units and its style notes, in
// template order. The order is the tab order and the order in which a point
// is matched to a control. One dialog unit is 2 pixels both ways, so the
// 403 x 300 unit dialog has an 806 x 600 pixel client area below the menu.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/tools_menu_ids.h"

namespace grafopt::ui {

inline constexpr int kPixelsPerUnit = 2;
inline constexpr int kDialogUnitsWide = 403;
inline constexpr int kDialogUnitsHigh = 300;
inline constexpr int kClientWidth = kDialogUnitsWide * kPixelsPerUnit;   // 806
inline constexpr int kClientHeight = kDialogUnitsHigh * kPixelsPerUnit;  // 600

inline constexpr std::string_view kPrincipalCaption =
    "GRAFOPT: Linear programming with two variables (x,y)";

// The control ids that code outside the template refers to (the Tools
// menu's and Info's in tools_menu_ids.h).
namespace id {
inline constexpr int kEnter = 1;  // the Enter key
inline constexpr int kEnd = 2;    // Esc, closing the window, "&Exit"
inline constexpr int kOk = 3;
inline constexpr int kNewConstraint = 4;
inline constexpr int kSolve = 5;
inline constexpr int kEliminate = 6;
inline constexpr int kNewExercise = 9;  // button and menu item
inline constexpr int kDeleteRecord = 10;
inline constexpr int kSaveSolvedText = 12;  // menu item (also the id of label "  Statement")
inline constexpr int kStatementLabel = 12;
inline constexpr int kResultGroup = 13;
inline constexpr int kNewIcon = 14;
inline constexpr int kCode = 15;
inline constexpr int kConstraintEdit = 16;
inline constexpr int kSaveGroup = 19;
inline constexpr int kSaveLayingOut = 20;
inline constexpr int kSaveStatement = 21;
inline constexpr int kSaveIcon = 22;
inline constexpr int kSavingIcon = 23;
inline constexpr int kSaveSolved = 24;
inline constexpr int kKeypadFirst = 30;
inline constexpr int kKeypadLast = 46;
inline constexpr int kKeypadLessOrEqual = 45;
inline constexpr int kKeypadGreaterOrEqual = 46;
inline constexpr int kShowObjective = 50;
inline constexpr int kLayingOutGroup = 51;
inline constexpr int kObjectiveGroup = 52;
inline constexpr int kConstraintList = 100;
inline constexpr int kCoefficientA = 120;
inline constexpr int kCoefficientB = 121;
inline constexpr int kStatement = 140;
inline constexpr int kResultList = 150;
inline constexpr int kTitles = 201;
inline constexpr int kGraph = 300;
inline constexpr int kExerciseGroup = 400;
inline constexpr int kSaveAsNewRecord = 301;
inline constexpr int kSaveAsSameRecord = 302;
inline constexpr int kAbout = 997;
inline constexpr int kExplain = 996;  // menu "&Info", "Explain the solution"
}  // namespace id

enum class ControlKind {
  Icon,        // a static picture
  GroupBox,    // a frame with a caption
  Edit,        // single- or multi-line text field
  Label,       // left-aligned static text
  PushButton,  // a button that sends its id
  ListBox,     // a list of texts
  CheckBox,    // an automatic check box
  ComboBox,    // drop-down list with an editable field
  Frame,       // a static black frame (the graph)
};

// Style notes of a control, as flags.
enum ControlStyle : std::uint16_t {
  kNoStyle = 0,
  kTabStop = 1 << 0,
  kCentred = 1 << 1,
  kRightAligned = 1 << 2,
  kMultiLine = 1 << 3,  // Enter starts a new line
  kVerticalScroll = 1 << 4,
  kNoAutoHScroll = 1 << 5,
  kKeepSelection = 1 << 6,  // the selection stays visible without the focus
  kDisabled = 1 << 7,
  kHidden = 1 << 8,
  kKeypad = 1 << 9,
};

struct ControlSpec {
  int id;
  ControlKind kind;
  std::string_view caption;  // caption, or the icon's resource name
  int x, y, width, height;   // dialog units
  std::uint16_t style;
  std::string_view accessibleName;  // empty: the caption without "&" and outer blanks
};

// The template, in order.
[[nodiscard]] std::span<const ControlSpec> PrincipalTemplate();

// The accessible name of a control: its own, else its caption without "&"
// and without blanks at both ends.
[[nodiscard]] std::string AccessibleNameOf(const ControlSpec& spec);

// The menu MENU. Popups carry id 0; a separator has kind Separator.
enum class MenuKind { Item, Popup, Separator, EndPopup };
struct MenuSpec {
  MenuKind kind;
  std::string_view text;
  int command;
  bool grayed;
};
[[nodiscard]] std::span<const MenuSpec> PrincipalMenu();

// The tooltips of the controls whose captions say little to a newcomer,
// in the words a student uses.
struct ControlTip {
  int id;
  std::string_view tip;
};
[[nodiscard]] std::span<const ControlTip> PrincipalTooltips();

// The caption of id::kResultGroup, and the one it has while id::kResultList
// shows the results of an earlier Solve.
inline constexpr std::string_view kResultCaption = " Result ";
inline constexpr std::string_view kResultOutOfDateCaption = " Result: out of date, Solve again ";

// Positions in the popup "Exercises" (bar position 0).
inline constexpr int kMenuNewPosition = 0;
inline constexpr int kMenuSaveAsPosition = 1;
inline constexpr int kMenuSaveSolvedPosition = 2;
// Menu "&Info": "Explain the solution", after the About item.
inline constexpr int kMenuExplainPosition = 4;

}  // namespace grafopt::ui
