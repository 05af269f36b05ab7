#pragma once
// FTools, the one window of the Tools program: it edits the list of outside
// tools in "Tools.rel" in the current directory. The user picks a tool in
// the list Lst, changes its four fields Ed(0..3) (title, file, work
// directory, parameters), stores them into the list with OkEd, adds (+)
// and erases (-) tools, and writes the whole list with Ok; Esc or closing
// the window leaves without writing. Everything before Ok happens in memory,
// in the list's model (tools_list_model.h); the form shows it and asks.

#include <array>
#include <functional>

#include <QString>
#include <QWidget>

#include "fileio/file_ops.h"
#include "tools/tools_file.h"
#include "toolseditor/editor_language.h"
#include "toolseditor/editor_texts.h"
#include "toolseditor/tools_list_model.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace grafopt::toolseditor {

// A calling form's tools menu: sets the caption and visibility of its item
// `index` (1..12); false when the form has no such item.
using ToolMenuHost = std::function<bool(int index, const QString& caption, bool visible)>;

class FTools : public QWidget {
 public:
  // `commandLine`: the program's argument text (a language word, or empty).
  // Reads "Tools.rel" and, without a word, "Lng.txt" from the current
  // directory, which is where Ok writes the list back. "Tools.rel" is read
  // and written through `ops`. When the file holds what the list does not
  // show (lines cut to 255 characters, text after the list's end), a
  // message says so before the form shows, and Ok asks before it writes the
  // list without it.
  explicit FTools(const QString& commandLine, FileOps& ops = SystemFileOps(),
                  QWidget* parent = nullptr);

  // A run-time error while reading "Tools.rel" at start (a missing file is
  // none; one that exists and cannot be read is): the program shows it and
  // ends, so no list can replace a file that could not be read.
  [[nodiscard]] const Result& StartResult() const { return startResult_; }

  [[nodiscard]] EditorLanguage Language() const { return language_; }

  // A form whose tools menu is refreshed after Ok when no language was
  // given. The Tools program has none; without one the refresh is skipped.
  void SetHostForm(ToolMenuHost host) { hostForm_ = std::move(host); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void PlaceControls();
  void ApplyTexts();
  void Connect();

  void FillList();
  void ShowTool(int slot);
  void ClearTool();
  void PickTool(int row);
  void StoreTool();
  void DeleteTool();
  void Browse();
  void SaveAndClose();
  void RefreshToolMenu();

  // The four fields as typed, in Windows-1252.
  [[nodiscard]] ToolFields TypedFields() const;
  [[nodiscard]] QString RefusalText(const StoreCheck& check) const;
  // What the file held that the list does not show, one sentence each.
  [[nodiscard]] QString NotShownText() const;
  void Tell(const QString& caption, const QString& text);

  FileOps& ops_;
  Result startResult_;
  EditorLanguage language_ = EditorLanguage::English;
  bool noLanguageGiven_ = false;
  bool formReady_ = false;
  bool filling_ = false;  // the program, not the user, is changing the list
  QString startDirectory_;
  ToolsListModel model_;
  ToolMenuHost hostForm_;

  QLabel* listHeading_ = nullptr;        // EtTools
  QListWidget* list_ = nullptr;          // Lst
  QPushButton* newButton_ = nullptr;     // BtNou, "+"
  QPushButton* eraseButton_ = nullptr;   // BtBrr, "-"
  QGroupBox* toolFrame_ = nullptr;       // Ped
  std::array<QLabel*, 4> labels_{};      // Et(0..3)
  std::array<QLineEdit*, 4> fields_{};   // Ed(0..3)
  QPushButton* browseButton_ = nullptr;  // BtCerc, "···"
  QPushButton* storeButton_ = nullptr;   // OkEd
  QPushButton* escButton_ = nullptr;     // BtEsc
  QPushButton* okButton_ = nullptr;      // BtOk
};

// Shows the run-time error of a failed start in a message box; true when
// there was one (the program then ends with status 1).
[[nodiscard]] bool ReportStartFailure(const FTools& form);

}  // namespace grafopt::toolseditor
