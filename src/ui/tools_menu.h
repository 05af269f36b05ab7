#pragma once
// The Tools popup of the main dialog's menu bar: item 501 starts the list
// editor Tools, then a separator, then one item per tool of "Tools.rel"
// (531 for the first, up to 594 for the 64th) whose command starts the
// tool's program or opens its document. After 501 the list is read again at
// the dialog's next repaint, and whenever the popup opens on a file that
// changed since it was last read, so a list saved in the editor shows the
// next time the user looks.

#include <functional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "tools/tools_file.h"
#include "ui/tools_menu_ids.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace grafopt::ui {

inline constexpr const char* kHelpDocument = "Grafopt.pdf";

// "Tools", "Tools edition" and the editor's language word, in language
// `languageIndex`.
[[nodiscard]] QString ToolsTitle(int languageIndex);
[[nodiscard]] QString ToolsEditTitle(int languageIndex);
[[nodiscard]] QString LanguageName(int languageIndex);

class ToolsMenu {
 public:
  // Builds the popup, inserts it before the last top-level item of `bar`
  // (at the start of an empty bar), and fills it from "Tools.rel" in the
  // current directory. `dispatch` hands an item's command id to the
  // dialog's command entry, which offers it to HandleToolCommand. The
  // texts and the editor's language word follow `languageIndex`.
  ToolsMenu(QMenuBar* bar, std::function<void(int id)> dispatch, int languageIndex);
  ToolsMenu(const ToolsMenu&) = delete;
  ToolsMenu& operator=(const ToolsMenu&) = delete;

  // Reads "Tools.rel"; when it can be opened, the list and the items are
  // replaced by what it holds. When it cannot, they stay as they are.
  void ReloadTools();

  // True when `command` is a command of the Tools menu (id::kToolsEdit,
  // id::kNoTool..id::kLastTool) or id::kInfo, which has then been carried
  // out: id::kToolsEdit starts "Tools.exe" with the language word, without
  // waiting, and marks the list for a reload; id::kFirstTool.. start their
  // tool; id::kInfo opens "Grafopt.pdf".
  [[nodiscard]] bool HandleToolCommand(int command);

  // The dialog's repaint: reloads the list once after id::kToolsEdit.
  void Repainted();

  [[nodiscard]] QMenu* Popup() const { return popup_; }
  [[nodiscard]] const std::vector<ToolEntry>& Tools() const { return tools_; }
  [[nodiscard]] bool ReloadPending() const { return reloadPending_; }

 private:
  void FillToolsMenu();
  void PopupOpening();

  QMenu* popup_ = nullptr;
  std::function<void(int)> dispatch_;
  int languageIndex_;
  std::vector<ToolEntry> tools_;
  bool reloadPending_ = false;
  // When and how large "Tools.rel" was at the last reload that read it.
  QDateTime loadedTime_;
  qint64 loadedSize_ = -1;
};

}  // namespace grafopt::ui
