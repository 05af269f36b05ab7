/*
 * Constant tables describe the main dialog, and four small functions hand them out; no widget is
 * created here. A row of the control table, a menu row and a tooltip refer to the same thing
 * through a shared numeric id, so changing an id means changing it in the header's constants and
 * in the rows that spell it as a plain number. The tables are built at compile time and never
 * change, so the spans over them need no locking, no copying and no initialisation order. Only the
 * accessible name is computed, from one row at a time.
 */
#include "ui/principal_layout.h"

#include <array>

namespace grafopt::ui {
namespace {

using K = ControlKind;

// "  Exercise" followed by 173 blanks: the caption draws a band of the
// button colour across the top of the group box.
constexpr std::string_view kExerciseCaption =
    "  Exercise                                                            "
    "                                                                      "
    "                                           ";
// The blanks cannot be counted by eye across three joined literals, so the build stops when an
// edit changes their number: 2 blanks and 8 letters, then 173 blanks, make 183.
static_assert(kExerciseCaption.size() == 10 + 173);

constexpr std::uint16_t kTab = kTabStop;
// Flags are joined with a bitwise or, here 1 | 2 = 3. The edits for A, B and the exercise code
// share this combination, so a change reaches all three.
constexpr std::uint16_t kCoefficient = kTabStop | kCentred;
constexpr std::uint16_t kKey = kTabStop | kKeypad;

// Rows are positional, so moving one changes behaviour and not just layout. The id -1 occurs twice
// (" Constraints" and " Edition: "), so a search for it cannot tell the two labels apart; the
// other ids are unique within this table. Icons 22 and 23 share one rectangle, with 23 hidden at
// the start. On the keypad, x follows the id from 30 to 45: x = 237 + 8 * (id - 30), so "." (40)
// is at 317 and "<=" (45) at 357. "x" and "y" start 2 units higher but end at the same 191.
constexpr std::array kTemplate = {
    ControlSpec{22, K::Icon, "BtGrd", 373, 27, 16, 16, kNoStyle, "Save"},
    ControlSpec{23, K::Icon, "BtGrd2", 373, 27, 16, 16, kHidden, "Saving"},
    ControlSpec{400, K::GroupBox, kExerciseCaption, 11, 6, 387, 84, kNoStyle, {}},
    ControlSpec{120, K::Edit, "", 262, 216, 30, 10, kCoefficient, "Coefficient A"},
    ControlSpec{121, K::Edit, "", 262, 230, 30, 10, kCoefficient, "Coefficient B"},
    ControlSpec{-1, K::Label, " Constraints", 235, 108, 45, 8, kNoStyle, {}},
    ControlSpec{3, K::PushButton, "ok", 381, 182, 11, 10, kTab, {}},
    ControlSpec{6, K::PushButton, "eliminate", 240, 137, 44, 11, kTab, {}},
    ControlSpec{4, K::PushButton, "new", 240, 122, 44, 11, kTab, {}},
    ControlSpec{150, K::ListBox, "", 37, 119, 159, 45, kVerticalScroll, "Result list"},
    ControlSpec{-3,
                K::Label,
                "  vertex   Z    maximum / minimum              ",
                39,
                109,
                121,
                8,
                kNoStyle,
                {}},
    ControlSpec{-4, K::Label, " A:", 248, 217, 9, 8, kNoStyle, {}},
    ControlSpec{-5, K::Label, " B:", 248, 231, 10, 9, kNoStyle, {}},
    ControlSpec{9, K::PushButton, "&New", 320, 5, 23, 11, kTab | kDisabled, {}},
    ControlSpec{10, K::PushButton, "supr", 344, 5, 20, 11, kTab | kDisabled, {}},
    ControlSpec{5, K::PushButton, "Solve", 322, 271, 70, 15, kTab, {}},
    ControlSpec{-10, K::Label, " code:", 278, 7, 23, 7, kNoStyle, {}},
    ControlSpec{50, K::CheckBox, "show", 292, 245, 37, 9, kTab, {}},
    ControlSpec{51, K::GroupBox, " Laying out: ", 227, 95, 170, 169, kNoStyle, {}},
    ControlSpec{
        52, K::GroupBox, "Objective function:     Z = A x + B y ", 237, 201, 150, 57, kNoStyle, {}},
    ControlSpec{201, K::ComboBox, "", 57, 4, 216, 97, kTab | kVerticalScroll, "Exercise title"},
    ControlSpec{140, K::Edit, "", 16, 34, 297, 49, kTab | kMultiLine | kVerticalScroll,
                "Statement text"},
    ControlSpec{12, K::Label, "  Statement", 18, 24, 42, 8, kNoStyle, {}},
    ControlSpec{13, K::GroupBox, kResultCaption, 19, 95, 195, 191, kNoStyle, {}},
    ControlSpec{15, K::Edit, "", 303, 5, 16, 10, kCoefficient, "Exercise code"},
    ControlSpec{16, K::Edit, "", 292, 169, 93, 9,
                kTab | kRightAligned | kNoAutoHScroll | kKeepSelection, "Constraint"},
    ControlSpec{45, K::PushButton, "<=", 357, 183, 10, 8, kKey, {}},
    ControlSpec{46, K::PushButton, ">=", 367, 183, 10, 8, kKey, {}},
    ControlSpec{100, K::ListBox, "", 299, 109, 79, 55, kVerticalScroll, "Constraints"},
    ControlSpec{19, K::GroupBox, "Save", 322, 21, 70, 62, kNoStyle, {}},
    ControlSpec{20, K::CheckBox, "Laying out", 326, 56, 45, 9, kTab, {}},
    ControlSpec{21, K::CheckBox, "Statement", 326, 44, 45, 9, kTab, {}},
    ControlSpec{300, K::Frame, "", 38, 171, 159, 108, kNoStyle, "Graph"},
    ControlSpec{-1, K::Label, " Edition: ", 236, 170, 30, 8, kNoStyle, {}},
    ControlSpec{24, K::CheckBox, "Solved ex.", 326, 68, 45, 9, kTab, {}},
    // The keypad: digits and the point in a row, then "+", "-", "x", "y".
    ControlSpec{30, K::PushButton, "1", 237, 183, 8, 8, kKey, {}},
    ControlSpec{31, K::PushButton, "2", 245, 183, 8, 8, kKey, {}},
    ControlSpec{32, K::PushButton, "3", 253, 183, 8, 8, kKey, {}},
    ControlSpec{33, K::PushButton, "4", 261, 183, 8, 8, kKey, {}},
    ControlSpec{34, K::PushButton, "5", 269, 183, 8, 8, kKey, {}},
    ControlSpec{35, K::PushButton, "6", 277, 183, 8, 8, kKey, {}},
    ControlSpec{36, K::PushButton, "7", 285, 183, 8, 8, kKey, {}},
    ControlSpec{37, K::PushButton, "8", 293, 183, 8, 8, kKey, {}},
    ControlSpec{38, K::PushButton, "9", 301, 183, 8, 8, kKey, {}},
    ControlSpec{39, K::PushButton, "0", 309, 183, 8, 8, kKey, {}},
    ControlSpec{40, K::PushButton, ".", 317, 183, 8, 8, kKey, {}},
    ControlSpec{43, K::PushButton, "+", 341, 183, 8, 8, kKey, {}},
    ControlSpec{44, K::PushButton, "-", 349, 183, 8, 8, kKey, {}},
    ControlSpec{41, K::PushButton, "x", 325, 181, 8, 10, kKey, {}},
    ControlSpec{42, K::PushButton, "y", 333, 181, 8, 10, kKey, {}},
    ControlSpec{14, K::Icon, "New", 370, 2, 16, 16, kNoStyle, "New exercise"},
};

// A flat list that nests by bracketing: a Popup row opens a level and the matching EndPopup closes
// it, so the two must stay balanced. Separators count as positions and a nested popup counts as
// one. In "Exercises" that gives New 0, "Save as..." 1 and the solved text 2; in "&Info", "Explain
// the solution" is at 4. The kMenu...Position constants in the header repeat these numbers and
// must follow when a row is moved or inserted.
constexpr std::array kMenu = {
    MenuSpec{MenuKind::Popup, "Exercises", 0, false},
    MenuSpec{MenuKind::Item, "&New", id::kNewExercise, false},
    MenuSpec{MenuKind::Popup, "&Save as...", 0, true},
    MenuSpec{MenuKind::Item, "New record", id::kSaveAsNewRecord, false},
    MenuSpec{MenuKind::Item, "The same record", id::kSaveAsSameRecord, false},
    MenuSpec{MenuKind::EndPopup, "", 0, false},
    MenuSpec{MenuKind::Item, "Save solved exercise as text (.prb)", id::kSaveSolvedText, true},
    MenuSpec{MenuKind::Separator, "", 0, false},
    MenuSpec{MenuKind::Item, "&Exit", id::kEnd, false},
    MenuSpec{MenuKind::EndPopup, "", 0, false},
    MenuSpec{MenuKind::Popup, "&Info", 0, false},
    MenuSpec{MenuKind::Item, "&Info", id::kInfo, false},
    MenuSpec{MenuKind::Separator, "", 0, false},
    MenuSpec{MenuKind::Item, "About GrafOpt", id::kAbout, false},
    MenuSpec{MenuKind::Separator, "", 0, false},
    MenuSpec{MenuKind::Item, "&Explain the solution", id::kExplain, true},
    MenuSpec{MenuKind::EndPopup, "", 0, false},
};

}  // namespace

// The span points into a constexpr array with static storage, so a caller may keep it, and the
// string views in its rows, for the whole run.
std::span<const ControlSpec> PrincipalTemplate() { return kTemplate; }

std::span<const MenuSpec> PrincipalMenu() { return kMenu; }

// The row's own name wins and is returned untouched, without trimming. Edits, lists, the combo box
// and the graph have empty captions, and an icon's caption is a resource name, so these rows need
// a name of their own. Removing "&" comes before trimming, so that blanks next to a leading or
// trailing "&" go too.
std::string AccessibleNameOf(const ControlSpec& spec) {
  if (!spec.accessibleName.empty()) return std::string(spec.accessibleName);
  std::string name;
  for (char c : spec.caption) {
    if (c != '&') name += c;
  }
  const auto first = name.find_first_not_of(' ');
  // A caption that is empty or all blanks ends here with an empty name; substr would throw if it
  // were given npos as its start.
  if (first == std::string::npos) return {};
  const auto last = name.find_last_not_of(' ');
  // Blanks inside the caption stay. For the 183-character exercise caption, first is 2 and last is
  // 9, so 8 characters remain: "Exercise".
  return name.substr(first, last - first + 1);
}

std::span<const ControlTip> PrincipalTooltips() {
  // Static storage is required: the function returns a view, which would dangle if the array were
  // an ordinary local.
  static constexpr ControlTip kTips[] = {
      {id::kDeleteRecord, "Delete this exercise from the store (asks first)"},
      {id::kNewExercise, "Start a new, empty exercise"},
      {id::kSaveLayingOut,
       "Save the exercise itself (title, code, constraints, A and B) in the store; "
       "needs a title, two constraints, A and B"},
      {id::kSaveStatement, "Save the statement as Prbls/<code>.enu"},
      {id::kSaveSolved, "Save the solved exercise as a readable report, Prbls/<code>.prb"},
      {id::kShowObjective, "Draw the lines of constant Z (Z = A x + B y) with the solution"},
      {id::kKeypadLessOrEqual, "less than or equal to"},
      {id::kKeypadGreaterOrEqual, "greater than or equal to"},
      {id::kEliminate, "Remove the constraint picked in the list"},
      {id::kNewConstraint, "Type a new constraint instead of changing the picked one"},
      {id::kOk, "Add the constraint (or change the picked one)"},
  };
  return kTips;
}

}  // namespace grafopt::ui
