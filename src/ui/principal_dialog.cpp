// The main dialog PRINCIPAL: its controls and menu built from the template,
// its initialisation, the one command entry, the refresh of the control
// states, the repaint, and the keys and presses it turns into commands.

#include "ui/principal_dialog.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "core/parser.h"
#include "graph/exercise_drawing.h"
#include "numtext/text_helpers.h"
#include "qttext/text_boundary.h"
#include "store/exercise_texts.h"
#include "ui/about_box.h"
#include "ui/control_factory.h"
#include "ui/dialog_colours.h"
#include "ui/dialog_fonts.h"
#include "ui/dialog_widgets.h"
#include "ui/explanation_window.h"
#include "ui/language.h"
#include "ui/message_boxes.h"
#include "ui/principal_layout.h"
#include "ui/tools_menu.h"

namespace grafopt::ui {
namespace {

// The description the About box shows.
constexpr std::string_view kAboutDescription = "Linear programming";

void SetEnabledIfDiffers(QWidget* widget, bool enabled) {
  if (widget != nullptr && widget->isEnabled() != enabled) widget->setEnabled(enabled);
}

void SetEnabledIfDiffers(QAction* action, bool enabled) {
  if (action != nullptr && action->isEnabled() != enabled) action->setEnabled(enabled);
}

// Shown or hidden as a child of `parent`, whatever the window's own state.
void SetShownIfDiffers(QWidget* widget, const QWidget* parent, bool shown) {
  if (widget != nullptr && widget->isVisibleTo(parent) != shown) widget->setVisible(shown);
}

QAction* ActionAt(QMenu* menu, int position) {
  const QList<QAction*> actions = menu->actions();
  return position < actions.size() ? actions.at(position) : nullptr;
}

}  // namespace

PrincipalDialog::PrincipalDialog(SessionFiles files, QWidget* parent)
    : QDialog(parent), session_(std::move(files)), surface_(kGraphAreaWidth, kGraphAreaHeight) {
  LoadUiResources();
  setWindowTitle(FromCp1252(kPrincipalCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAccessibleName(FromCp1252(kPrincipalCaption));
  setSizeGripEnabled(false);
  ApplyDialogColours(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  menuBar_ = new QMenuBar(this);
  menuBar_->setNativeMenuBar(false);
  layout->setMenuBar(menuBar_);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setFixedSize(kClientWidth, kClientHeight);
  client_->setFocusPolicy(Qt::ClickFocus);
  layout->addWidget(client_);

  BuildControls();
  BuildMenu();
  ConnectCommands();
  Initialise();
}

PrincipalDialog::~PrincipalDialog() { SetBeforeMessageHook(nullptr); }

void PrincipalDialog::BuildControls() {
  QWidget* previous = nullptr;
  std::vector<QWidget*> groups;
  for (const ControlSpec& spec : PrincipalTemplate()) {
    QWidget* control = MakeControl(spec, client_, surface_);
    if (spec.kind == ControlKind::GroupBox) groups.push_back(control);
    if (TakesFocus(spec.kind)) {
      if (previous != nullptr) setTabOrder(previous, control);
      previous = control;
    }
    controls_.emplace_back(spec.id, control);
  }
  // Group boxes lie behind the controls they frame.
  for (QWidget* group : groups) group->lower();

  titleControl_ = Control(id::kTitles);
  statementControl_ = Control(id::kStatement);
  layingOutBox_ = Control(id::kSaveLayingOut);
  statementBox_ = Control(id::kSaveStatement);
  solvedBox_ = Control(id::kSaveSolved);
  newButton_ = Control(id::kNewExercise);
  deleteButton_ = Control(id::kDeleteRecord);
  newIcon_ = Control(id::kNewIcon);
}

void PrincipalDialog::BuildMenu() {
  std::vector<QMenu*> open;
  for (const MenuSpec& item : PrincipalMenu()) {
    const QString text = FromCp1252(item.text);
    switch (item.kind) {
      case MenuKind::Popup: {
        QMenu* popup = open.empty() ? menuBar_->addMenu(text) : open.back()->addMenu(text);
        popup->menuAction()->setEnabled(!item.grayed);
        if (open.empty() && exercisesMenu_ == nullptr) exercisesMenu_ = popup;
        if (open.empty()) infoMenu_ = popup;  // the last popup of the bar
        open.push_back(popup);
        break;
      }
      case MenuKind::Item: {
        QAction* action = open.back()->addAction(text);
        action->setData(item.command);
        action->setObjectName(QStringLiteral("menu%1").arg(item.command));
        action->setEnabled(!item.grayed);
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { Command(command, 0); });
        break;
      }
      case MenuKind::Separator:
        open.back()->addSeparator();
        break;
      case MenuKind::EndPopup:
        open.pop_back();
        break;
    }
  }
  // The save icon also answers Ctrl+S, and Solve Ctrl+Return and F5 (the
  // command handling binds them).
  Control(id::kSaveIcon)
      ->setToolTip(QStringLiteral("Save (%1)")
                       .arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
  QStringList solveKeys;
  for (const QKeySequence& keys : SolveShortcuts()) {
    solveKeys << keys.toString(QKeySequence::NativeText);
  }
  Control(id::kSolve)
      ->setToolTip(QStringLiteral("Find the vertexes, Z at each, the maximum and the minimum (%1)")
                       .arg(solveKeys.join(QStringLiteral(" or "))));
  for (const ControlTip& tip : PrincipalTooltips()) {
    if (QWidget* control = Control(tip.id)) control->setToolTip(FromCp1252(tip.tip));
  }
  // F10 opens the menu bar, as on the desktop.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this] {
    menuBar_->setFocus(Qt::MenuBarFocusReason);
    menuBar_->setActiveAction(exercisesMenu_->menuAction());
  });
}

void PrincipalDialog::ConnectCommands() {
  for (const auto& [id, control] : controls_) {
    const int command = id;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      connect(button, &QAbstractButton::clicked, this, [this, command] { Command(command, 0); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
      // The user's selection change; the program's changes are made with
      // the list's signals blocked (control_lists.h).
      connect(list, &QListWidget::itemSelectionChanged, this, [this, command] {
        // A press of the mouse that changed the selection is not sent again.
        listPressChanged_ = (QApplication::mouseButtons() & Qt::LeftButton) != 0;
        Command(command, kSelectionChanged);
      });
      // A press on the item already selected selects it again.
      connect(list, &QListWidget::itemPressed, this, [this, command](QListWidgetItem* item) {
        if (!listPressChanged_ && item != nullptr && item->isSelected()) {
          Command(command, kSelectionChanged);
        }
        listPressChanged_ = false;
      });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      connect(combo, &QComboBox::activated, this,
              [this, command](int) { Command(command, kSelectionChanged); });
      // The title the user types. A pick in the list puts the item's text in
      // the field before the choice arrives; the choice may be taken back
      // (KeepTitleChoice), so that text is not read as the exercise's title.
      connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        titleChanged_ = true;
        RefreshControlStates();
      });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      if (id == id::kCoefficientA || id == id::kCoefficientB) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, command] { Command(command, kTextChanged); });
      }
    } else if (auto* statement = qobject_cast<QPlainTextEdit*>(control)) {
      connect(statement, &QPlainTextEdit::textChanged, this, [this] {
        statementChanged_ = true;
        RefreshControlStates();
      });
    }
  }
  // Enter and Esc reach the dialog from every control; the mouse presses
  // that no control takes reach it through the client area.
  client_->installEventFilter(this);
  for (QWidget* widget : client_->findChildren<QWidget*>()) widget->installEventFilter(this);
  SetBeforeMessageHook([this] { RefreshControlStates(); });
}

void PrincipalDialog::ApplyFonts() {
  // The dialog font goes to the first control of each id from -10 to 202,
  // except the group boxes id::kResultGroup and id::kLayingOutGroup; the others keep the system
  // font.
  for (const auto& [id, control] : controls_) control->setFont(SystemFont());
  std::vector<int> given;
  for (const auto& [id, control] : controls_) {
    if (id < -10 || id > 202 || id == id::kResultGroup || id == id::kLayingOutGroup) continue;
    if (std::find(given.begin(), given.end(), id) != given.end()) continue;
    given.push_back(id);
    control->setFont(DialogFont());
  }
  statementControl_->setFont(StatementFont());
  menuBar_->setFont(SystemFont());
}

void PrincipalDialog::Initialise() {
  // The fonts first: set after the titles are in id::kTitles, they would
  // lay every title out again.
  ApplyFonts();
  startResult_ = session_.Start();
  FitGraphToScreen();
  session_.SetGraphAspect(graph_.aspect);
  ShowEmptyGraph(graph_);
  ShowSession(true);
  session_.SetShowObjectiveLine(true);
  for (int id : {id::kShowObjective, id::kSaveLayingOut, id::kSaveStatement, id::kSaveSolved}) {
    if (auto* box = qobject_cast<QCheckBox*>(Control(id))) box->setChecked(true);
  }
  initialised_ = true;
  ApplyStates(ComputeControlStates(session_));
  toolsMenu_ = std::make_unique<ToolsMenu>(
      menuBar_, [this](int id) { Command(id, 0); }, language_);
  SetToolCommandHandler([this](int id) { return toolsMenu_->HandleToolCommand(id); });
  client_->setFocus(Qt::OtherFocusReason);
}

QWidget* PrincipalDialog::Control(int id) const {
  for (const auto& [controlId, control] : controls_) {
    if (controlId == id) return control;
  }
  return nullptr;
}

GroupFrame* PrincipalDialog::ObjectiveGroup() const {
  return static_cast<GroupFrame*>(Control(id::kObjectiveGroup));
}

void PrincipalDialog::ShowGraph() {
  if (QWidget* graph = Control(id::kGraph)) graph->update();
}

void PrincipalDialog::ShowTitles() {
  // Views into the session's one buffer of titles: no string per title.
  const ExerciseTitles& list = session_.TitleList();
  std::vector<std::string_view> titles(list.Size());
  for (std::size_t i = 0; i < titles.size(); ++i) titles[i] = list.Title(i);
  ComboReset(this, id::kTitles);
  ComboAddAll(this, id::kTitles, titles);
}

void PrincipalDialog::ShowSession(bool titles) {
  // While the controls take the session's texts, the refresh must not read
  // a half-shown text back into the session.
  {
    const QScopedValueRollback showing(showingSession_, true);
    const ExerciseTexts& texts = session_.Texts();
    auto put = [this](int id, const std::string& text) {
      // Line breaks compare as the edit shows them: a statement file's bare
      // LF is the same line break as the CR LF the edit reads back.
      if (WithCrLf(GetItemText(this, id, 1 << 20)) != WithCrLf(text)) SetItemText(this, id, text);
    };
    if (titles || ComboCount(this, id::kTitles) != static_cast<int>(session_.TitleList().Size())) {
      ShowTitles();
    }
    put(id::kCode, texts.code);
    put(id::kConstraintEdit, texts.constraint);
    put(id::kCoefficientA, texts.a);
    put(id::kCoefficientB, texts.b);
    put(id::kTitles, texts.title);
    put(id::kStatement, texts.statement);

    auto fill = [this](int id, const std::vector<std::string>& lines) {
      bool same = ListCount(this, id) == static_cast<int>(lines.size());
      for (std::size_t i = 0; same && i < lines.size(); ++i) {
        same = ListItemText(this, id, static_cast<int>(i) + 1) == lines[i];
      }
      if (same) return;
      ListReset(this, id);
      for (const std::string& line : lines) ListAdd(this, id, line);
    };
    fill(id::kConstraintList, session_.ConstraintListTexts());
    fill(id::kResultList, session_.ResultLines());
  }
  // The title field and the statement now hold the session's texts.
  titleChanged_ = false;
  statementChanged_ = false;
  RefreshControlStates();
}

void PrincipalDialog::SetToolCommandHandler(ToolCommandHandler handler) {
  toolCommand_ = std::move(handler);
}

void PrincipalDialog::SetCommandHandler(CommandHandler handler) { command_ = std::move(handler); }

void PrincipalDialog::SetMouseDownHandler(std::function<void(QPoint)> handler) {
  mouseDown_ = std::move(handler);
}

void PrincipalDialog::SetRepaintHandlers(std::function<void()> toolsReload,
                                         std::function<void()> objectivePaint) {
  toolsReload_ = std::move(toolsReload);
  objectivePaint_ = std::move(objectivePaint);
}

void PrincipalDialog::Command(int id, int notification) {
  const QScopedValueRollback depth(commandDepth_, commandDepth_ + 1);
  RefreshControlStates();
  bool taken = toolCommand_ && toolCommand_(id);
  if (!taken && command_) taken = command_(id, notification);
  if (!taken) {
    switch (id) {
      case id::kEnd:
        EndDialog(0);
        return;
      case id::kAbout:
        ShowAbout(kAboutDescription, language_);
        break;
      case id::kExplain:
        ShowExplanationOfLastSolve();
        break;
      default:
        break;
    }
  }
  RefreshControlStates();
}

void PrincipalDialog::RefreshControlStates() {
  if (!initialised_) return;
  if (showingSession_) return;
  if (titleChanged_) {
    titleChanged_ = false;
    session_.SetTitleText(GetItemText(this, id::kTitles));
  }
  if (statementChanged_) {
    statementChanged_ = false;
    // Typing never grows the statement past kStatementMax, but one loaded
    // from its file may hold up to kStatementReadMax: read all that is shown,
    // so a loaded text typed over is saved as it stands, not cut.
    session_.SetStatementText(
        GetItemText(this, id::kStatement, static_cast<int>(kStatementReadMax)));
  }
  const ControlStates states = ComputeControlStates(session_);
  if (states != applied_) ApplyStates(states);
}

void PrincipalDialog::ApplyStates(const ControlStates& states) {
  if (states.resultsOutOfDate != applied_.resultsOutOfDate || !statesApplied_) {
    ShowResultsOutOfDate(states.resultsOutOfDate);
  }
  statesApplied_ = true;
  applied_ = states;
  SetEnabledIfDiffers(layingOutBox_, states.layingOutEnabled);
  SetEnabledIfDiffers(statementBox_, states.statementEnabled);
  SetEnabledIfDiffers(solvedBox_, states.solvedReportEnabled);
  SetEnabledIfDiffers(newButton_, states.recordButtonsEnabled);
  SetEnabledIfDiffers(deleteButton_, states.recordButtonsEnabled);
  SetShownIfDiffers(newIcon_, client_, states.newIconVisible);
  SetEnabledIfDiffers(ActionAt(exercisesMenu_, kMenuNewPosition), states.menuNewEnabled);
  SetEnabledIfDiffers(ActionAt(exercisesMenu_, kMenuSaveAsPosition), states.menuSaveAsEnabled);
  SetEnabledIfDiffers(ActionAt(exercisesMenu_, kMenuSaveSolvedPosition),
                      states.menuSaveSolvedEnabled);
  SetEnabledIfDiffers(ActionAt(infoMenu_, kMenuExplainPosition), states.menuExplainEnabled);
}

void PrincipalDialog::ShowExplanationOfLastSolve() {
  if (!session_.LastSolveExplainable()) return;
  ShowExplanation(QString::fromStdString(session_.LastSolveExplanation()), this);
}

QList<QKeySequence> PrincipalDialog::SolveShortcuts() {
  return {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_F5)};
}

void PrincipalDialog::ShowResultsOutOfDate(bool outOfDate) {
  // The results stay readable, greyed, under a caption that says why.
  if (auto* group = qobject_cast<GroupFrame*>(Control(id::kResultGroup))) {
    group->SetCaption(FromCp1252(outOfDate ? kResultOutOfDateCaption : kResultCaption));
  }
  if (QWidget* list = Control(id::kResultList)) {
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, outOfDate ? QColor(Qt::gray) : ToQColor(kListText));
    list->setPalette(palette);
    list->setToolTip(outOfDate
                         ? QStringLiteral("These results are of the exercise as it was at the "
                                          "last Solve: a constraint, A or B changed since")
                         : QString());
  }
}

void PrincipalDialog::MouseDown(QPoint clientPoint) {
  if (!mouseDown_) return;
  RefreshControlStates();
  mouseDown_(clientPoint);
  RefreshControlStates();
}

void PrincipalDialog::FitGraphToScreen() {
  const double ratio = GraphDeviceRatio(devicePixelRatioF());
  if (graph_.surface == &surface_ && graph_.devicePixelRatio == ratio) return;
  surface_.Reset(DevicePixels(kGraphAreaWidth, ratio), DevicePixels(kGraphAreaHeight, ratio),
                 ratio);
  InitGraph(graph_, surface_, kGraphAreaWidth, kGraphAreaHeight, 1, ratio);
}

void PrincipalDialog::Repaint() {
  if (repaintHeld_) return;
  if (toolsMenu_) toolsMenu_->Repainted();
  if (toolsReload_) toolsReload_();
  // The window may have moved to a screen of another pixel ratio.
  FitGraphToScreen();
  if (session_.Model().solved) {
    DrawExercise(graph_, session_.Model(), session_.LastSolve());
  } else {
    ShowEmptyGraph(graph_);
  }
  ShowGraph();
  if (objectivePaint_) objectivePaint_();
}

void PrincipalDialog::EndDialog(int result) {
  ending_ = true;
  // The program ends now: an About box still open goes with it.
  if (QDialog* about = OpenAboutBox()) about->done(0);
  if (QDialog* explanation = OpenExplanationWindow()) explanation->done(0);
  done(result);
}

void PrincipalDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      Command(id::kEnter, 0);
      return;
    case Qt::Key_Escape:
      Command(id::kEnd, 0);
      return;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

void PrincipalDialog::closeEvent(QCloseEvent* event) {
  if (ending_) {
    QDialog::closeEvent(event);
    return;
  }
  // Closing the window is command id::kEnd; the command decides.
  event->ignore();
  Command(id::kEnd, 0);
}

void PrincipalDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    CentreWindow(this);
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
  }
}

bool PrincipalDialog::IsTitleField(const QObject* watched) const {
  auto* combo = qobject_cast<QComboBox*>(titleControl_);
  return combo != nullptr && watched != nullptr &&
         (watched == combo || watched == combo->lineEdit());
}

bool PrincipalDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Keys are taken from this dialog's controls only: the combo box's
      // drop-down list keeps its keys, and the window's own filter (for its
      // exposure) sees every key before the control that has the focus.
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget == nullptr || widget->window() != this) {
        break;
      }
      auto* key = static_cast<QKeyEvent*>(event);
      const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == 0;
      if (IsTitleField(watched) && plain &&
          (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
           key->key() == Qt::Key_PageDown)) {
        // An arrow key in the title field would load the next stored
        // exercise over the one being typed: it opens the list instead.
        qobject_cast<QComboBox*>(titleControl_)->showPopup();
        return true;
      }
      if (key->key() == Qt::Key_Escape && plain) {
        Command(id::kEnd, 0);
        return true;
      }
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain &&
          watched != statementControl_) {
        // Enter on a focused push button presses it, as Space does; from
        // any other control it is command id::kEnter.
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button != nullptr && button->isEnabled() &&
            button->property(kControlIdProperty).isValid()) {
          button->click();
        } else {
          Command(id::kEnter, 0);
        }
        return true;
      }
      break;
    }
    case QEvent::Wheel:
      // Nor does the wheel over the title field load an exercise.
      if (IsTitleField(watched)) return true;
      break;
    case QEvent::MouseButtonPress:
      if (watched == client_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) MouseDown(mouse->position().toPoint());
      }
      break;
    case QEvent::Expose:
      if (watched == windowHandle() && windowHandle()->isExposed()) {
        // The frame is known once the window is shown: centre it again if
        // the frame made it move off the centre.
        if (!framedCentre_) {
          framedCentre_ = true;
          CentreWindow(this);
        }
        Repaint();
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace grafopt::ui
