#pragma once
// The command ids of the Tools popup and of Info, the commands that the
// Tools menu carries out: read by the dialog's menu template and by the
// popup (tools_menu.h) alike.

#include "tools/tools_file.h"

namespace grafopt::ui::id {

inline constexpr int kToolsEdit = 501;  // starts the list editor Tools
inline constexpr int kNoTool = 530;     // names no tool
inline constexpr int kFirstTool = 531;  // the first tool of the list
inline constexpr int kLastTool = kNoTool + static_cast<int>(kMenuMaxTools);  // 594, the 64th
inline constexpr int kInfo = 998;                                            // opens "Grafopt.pdf"

}  // namespace grafopt::ui::id
