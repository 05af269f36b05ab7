#pragma once
// PRINCIPAL, Grafopt's one window: a fixed-size dialog with its menu, whose
// controls are placed by the template (principal_layout.h) and found by id.
//
// The road of a Solve: the constraint typed into id::kConstraintEdit -> parser -> the
// constraint lines -> the feasible region and its vertexes -> the result
// lines in id::kResultList and the drawing in the graph id::kGraph. The exercise and the rules
// of the commands live in the ExerciseSession; this dialog turns what the
// user does into commands (id, notification), hands them to the command
// handler, and shows what the session holds.
//
// Commands come from the buttons (clicked), the menu (triggered), id::kConstraintList
// (the user's selection change, notification 1), id::kTitles (the user's
// choice, notification 1), id::kCoefficientA and id::kCoefficientB (every text change,
// notification 0x0300), Enter (id::kEnter) and Esc or closing the window
// (id::kEnd).
// Every command, and every change of the title or the statement, brings the
// enabled states up to date first (RefreshControlStates).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QScopedValueRollback>

#include "graph/graph_view.h"
#include "graph/image_surface.h"
#include "session/control_states.h"
#include "session/exercise_session.h"
#include "ui/dialog_toolkit.h"
#include "ui/language.h"

class QMenu;
class QMenuBar;

namespace grafopt::ui {

class GroupFrame;
class ToolsMenu;

// Notification codes that the commands look at.
inline constexpr int kSelectionChanged = 1;
inline constexpr int kTextChanged = 0x0300;

class PrincipalDialog final : public QDialog, public ControlHost {
  Q_OBJECT
 public:
  // Builds the dialog and its menu and runs its initialisation: the store
  // counted and its titles listed, the empty graph, a new exercise, the
  // check boxes checked, the fonts. Shows nothing yet. A store that cannot
  // be read leaves the title list empty; StartResult() tells why.
  explicit PrincipalDialog(SessionFiles files = {}, QWidget* parent = nullptr);
  ~PrincipalDialog() override;

  // What the store said at start (a run-time error when it cannot be read).
  [[nodiscard]] const Result& StartResult() const { return startResult_; }

  // ---- Controls.
  [[nodiscard]] QWidget* Control(int id) const override;
  [[nodiscard]] std::span<const std::pair<int, QWidget*>> ControlsInOrder() const override {
    return controls_;
  }
  // The area below the menu bar that holds the controls (806 x 600).
  [[nodiscard]] QWidget* Client() const { return client_; }
  [[nodiscard]] QMenuBar* MenuBar() const { return menuBar_; }
  // The popup "Exercises"; its items are addressed by position.
  [[nodiscard]] QMenu* ExercisesMenu() const { return exercisesMenu_; }
  // The Tools popup (tools_menu.h), inserted before "&Info" as the last
  // step of the initialisation; it takes the Tools commands and reloads
  // its list at the repaint after the editor was started.
  [[nodiscard]] ToolsMenu* Tools() const { return toolsMenu_.get(); }
  // id::kObjectiveGroup, where the objective text is painted (on its Picture()).
  [[nodiscard]] GroupFrame* ObjectiveGroup() const;

  // ---- The exercise. The dialog's commands change it through the
  // session's commands alone; its model is read-only here.
  [[nodiscard]] ExerciseSession& Session() { return session_; }
  [[nodiscard]] const ExerciseSession& Session() const { return session_; }
  // The graph of id::kGraph. After drawing, call ShowGraph().
  [[nodiscard]] GraphView& Graph() { return graph_; }
  // id::kGraph shows what the graph last drew.
  void ShowGraph();
  // Puts the session's texts and lists into the controls: edits id::kCode,
  // id::kConstraintEdit, id::kCoefficientA, id::kCoefficientB and id::kStatement, the title field,
  // the title list (when its length changed, or `titles` is true), id::kConstraintList (the
  // constraint texts) and id::kResultList (the result lines), then refreshes the states. Only texts
  // that differ are set, so no change notification comes for an unchanged edit.
  void ShowSession(bool titles = false);

  // ---- Commands.
  // How many commands are running: 1 inside a command, more while one runs
  // the commands of the edits it sets; 0 outside.
  [[nodiscard]] int CommandDepth() const { return commandDepth_; }
  // The one command entry: the states are brought up to date, then the id is
  // offered to the Tools menu's handler; when that does not take it, to the
  // command handler; when neither takes it, the dialog's own commands run
  // (id::kEnd: the dialog ends with 0; id::kAbout: the About box). The states are brought
  // up to date again afterwards.
  void Command(int id, int notification = 0);
  // Returns true when it took the id.
  using ToolCommandHandler = std::function<bool(int id)>;
  using CommandHandler = std::function<bool(int id, int notification)>;
  void SetToolCommandHandler(ToolCommandHandler handler);
  void SetCommandHandler(CommandHandler handler);
  // A left mouse press on the dialog (not taken by a control), in client
  // coordinates.
  void SetMouseDownHandler(std::function<void(QPoint clientPoint)> handler);
  // The dialog's repaint (the window exposed): `toolsReload` runs first,
  // then the graph is drawn (the solved exercise, or the empty frame), then
  // `objectivePaint`. Nothing runs while a HoldRepaint() guard lives.
  void SetRepaintHandlers(std::function<void()> toolsReload, std::function<void()> objectivePaint);
  // The repaint is held until the returned guard goes (the objective text
  // is being painted).
  [[nodiscard]] QScopedValueRollback<bool> HoldRepaint() {
    return QScopedValueRollback<bool>(repaintHeld_, true);
  }
  // Runs the repaint now, as the window's exposure does.
  void Repaint();

  // Enables and shows the controls and menu items as ComputeControlStates
  // says, changing only the states that differ from those in force. Reads
  // the title and the statement into the session first when they changed.
  void RefreshControlStates();
  // The states last applied.
  [[nodiscard]] const ControlStates& AppliedStates() const { return applied_; }

  // The keys that press Solve (Ctrl+Return, F5); its tooltip names them.
  [[nodiscard]] static QList<QKeySequence> SolveShortcuts();

  // Ends the dialog with `result` (command id::kEnd does this).
  void EndDialog(int result);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The title combo box or its field.
  [[nodiscard]] bool IsTitleField(const QObject* watched) const;
  void BuildControls();
  void BuildMenu();
  void ConnectCommands();
  void ApplyFonts();
  void Initialise();
  // Applies every state that differs from the widget's own.
  void ApplyStates(const ControlStates& states);
  // id::kResultList greyed and id::kResultGroup captioned as out of date, or not.
  void ShowResultsOutOfDate(bool outOfDate);
  // Sets the graph up for the device pixel ratio of the dialog's screen,
  // when it is not yet so; the next drawing fills it.
  void FitGraphToScreen();
  // "Explain the solution": the explanation window of the last Solve, when
  // it can be explained.
  void ShowExplanationOfLastSolve();
  void ShowTitles();
  void MouseDown(QPoint clientPoint);

  ExerciseSession session_;
  Result startResult_;
  ImageSurface surface_;
  GraphView graph_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QMenu* exercisesMenu_ = nullptr;
  QMenu* infoMenu_ = nullptr;
  std::unique_ptr<ToolsMenu> toolsMenu_;
  std::vector<std::pair<int, QWidget*>> controls_;  // template order
  // Kept controls, for the refresh.
  QWidget* titleControl_ = nullptr;
  QWidget* statementControl_ = nullptr;
  QWidget* layingOutBox_ = nullptr;
  QWidget* statementBox_ = nullptr;
  QWidget* solvedBox_ = nullptr;
  QWidget* newButton_ = nullptr;
  QWidget* deleteButton_ = nullptr;
  QWidget* newIcon_ = nullptr;
  // The language of the About box and the Tools menu.
  int language_ = kEnglish;
  ControlStates applied_;
  bool initialised_ = false;
  bool statesApplied_ = false;
  bool titleChanged_ = true;
  bool statementChanged_ = true;
  bool repaintHeld_ = false;
  int commandDepth_ = 0;
  bool showingSession_ = false;
  bool ending_ = false;
  bool centred_ = false;
  bool framedCentre_ = false;
  bool listPressChanged_ = false;
  ToolCommandHandler toolCommand_;
  CommandHandler command_;
  std::function<void(QPoint)> mouseDown_;
  std::function<void()> toolsReload_;
  std::function<void()> objectivePaint_;
};

}  // namespace grafopt::ui
