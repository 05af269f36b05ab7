/*
 * Builds the Tools popup and keeps its items in step with the tool list on disk. A triggered item
 * passes its id to the dispatch function, and the dialog hands it back to HandleToolCommand, which
 * turns the id into an index in tools_. Items and tools_ must therefore be replaced together, as
 * ReloadTools does.
 */
#include "ui/tools_menu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "qttext/text_boundary.h"
#include "tools/launch.h"

namespace grafopt::ui {
namespace {

// An index outside 0..2 becomes 1, the English texts, which keeps the three-entry arrays below
// within bounds.
int Clamped(int languageIndex) {
  return languageIndex >= 0 && languageIndex < 3 ? languageIndex : 1;
}

QAction* AddItem(QMenu* popup, const QString& text, int id,
                 const std::function<void(int)>& dispatch) {
  QAction* action = popup->addAction(text);
  action->setData(id);
  action->setObjectName(QStringLiteral("menu%1").arg(id));
  // The lambda holds its own copy of the dispatch function and the id; an empty function makes the
  // item do nothing.
  QObject::connect(action, &QAction::triggered, popup, [dispatch, id] {
    if (dispatch) dispatch(id);
  });
  return action;
}

}  // namespace

QString ToolsTitle(int languageIndex) {
  static const QString titles[] = {QStringLiteral("Eines"), QStringLiteral("Tools"),
                                   QStringLiteral("Utilidades")};
  return titles[Clamped(languageIndex)];
}

QString ToolsEditTitle(int languageIndex) {
  static const QString titles[] = {QStringLiteral("Edició eines"), QStringLiteral("Tools edition"),
                                   QStringLiteral("Edición utilidades")};
  return titles[Clamped(languageIndex)];
}

QString LanguageName(int languageIndex) {
  static const QString names[] = {QStringLiteral("Cat"), QStringLiteral("Engl"),
                                  QStringLiteral("Esp")};
  return names[Clamped(languageIndex)];
}

ToolsMenu::ToolsMenu(QMenuBar* bar, std::function<void(int id)> dispatch, int languageIndex)
    : dispatch_(std::move(dispatch)), languageIndex_(Clamped(languageIndex)) {
  popup_ = new QMenu(ToolsTitle(languageIndex_), bar);
  popup_->setObjectName(QStringLiteral("ToolsMenu"));
  AddItem(popup_, ToolsEditTitle(languageIndex_), id::kToolsEdit, dispatch_);
  popup_->addSeparator();
  const QList<QAction*> top = bar->actions();
  if (top.isEmpty()) {
    bar->addMenu(popup_);
  } else {
    bar->insertMenu(top.last(), popup_);
  }
  // The lambda captures this, so the object must still exist whenever the popup opens.
  QObject::connect(popup_, &QMenu::aboutToShow, popup_, [this] { PopupOpening(); });
  ReloadTools();
  reloadPending_ = false;
}

void ToolsMenu::ReloadTools() {
  std::optional<std::vector<ToolEntry>> list = LoadToolList();
  // A failed read also leaves the remembered time and size alone, so a changed file is tried again
  // at the next opening.
  if (!list) return;
  const QFileInfo file(QString::fromLatin1(kToolsFile));
  loadedTime_ = file.lastModified();
  loadedSize_ = file.size();
  tools_ = std::move(*list);
  FillToolsMenu();
}

void ToolsMenu::FillToolsMenu() {
  // The items behind the separator (ids above 530) go; the rest stays.
  QList<QAction*> items = popup_->actions();
  // Walking backwards, tool items go until the separator, whose missing data reads as 0. The loop
  // runs over a copy of the action list, so removal does not disturb it.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (static_cast<quint16>((*it)->data().toInt()) <= id::kNoTool) break;
    popup_->removeAction(*it);
    delete *it;
  }
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    AddItem(popup_, FromCp1252(tools_[i].title), id::kFirstTool + static_cast<int>(i), dispatch_);
  }
}

bool ToolsMenu::HandleToolCommand(int command) {
  if (command == id::kToolsEdit) {
    reloadPending_ = true;
    ExecProgram(QStringLiteral("Tools.exe ") + LanguageName(languageIndex_));
    return true;
  }
  if (command == id::kInfo) {
    RunCommandText(QString::fromLatin1(kHelpDocument));
    return true;
  }
  if (command >= id::kFirstTool && command <= id::kLastTool) {
    const auto index = static_cast<std::size_t>(command - id::kFirstTool);
    // An id in the range but past the end of the list, such as 540 with three tools, starts
    // nothing yet still counts as handled.
    if (index < tools_.size()) LaunchTool(tools_[index]);
    return true;
  }
  return command == id::kNoTool;
}

void ToolsMenu::Repainted() {
  if (!reloadPending_) return;
  reloadPending_ = false;
  ReloadTools();
}

void ToolsMenu::PopupOpening() {
  const QFileInfo file(QString::fromLatin1(kToolsFile));
  // The size catches a rewrite that leaves the time equal. It starts at -1, so a file that appears
  // after a failed first read counts as changed.
  const bool changed =
      file.exists() && (file.lastModified() != loadedTime_ || file.size() != loadedSize_);
  if (reloadPending_ || changed) {
    // Clearing the mark here spares the next repaint a second reload.
    reloadPending_ = false;
    ReloadTools();
  }
}

}  // namespace grafopt::ui
