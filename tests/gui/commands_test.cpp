// The main dialog's commands, driven as a user drives them: keys and clicks
// on the controls found by id, choices in the title list, the save icon,
// and every message box answered by a script. Each test works in a fresh
// folder that is the current directory, as the program's files are named
// relative to it.

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "commands_fixture.h"
#include "core/parser.h"
#include "dialog_input.h"
#include "graph/image_surface.h"
#include "gui_test_main.h"
#include "store/exercise_record.h"
#include "ui/commands.h"
#include "ui/dialog_toolkit.h"
#include "ui/dialog_widgets.h"
#include "ui/message_boxes.h"
#include "ui/objective.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

using grafopt::Message;
using grafopt::MessageAnswer;
using grafopt::MessageButtons;
using grafopt::testing::ReadBytes;
using grafopt::testing::WorkFolder;
using grafopt::testing::WriteBytes;
namespace id = grafopt::ui::id;

namespace {

// One stored record as the store writes it.
std::string RecordBytesOf(std::uint16_t code, const std::string& title,
                          const std::string& constraints, double a, double b) {
  grafopt::ExerciseRecord record;
  record.code = code;
  record.constraintLength = static_cast<std::uint8_t>(constraints.size());
  std::memcpy(record.constraintText.data(), constraints.data(), constraints.size());
  record.objectiveA = a;
  record.objectiveB = b;
  record.titleLength = static_cast<std::uint8_t>(title.size());
  std::memcpy(record.title.data(), title.data(), title.size());
  const auto bytes = grafopt::EncodeRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// The message boxes, answered from a script: an OK box is answered OK, a
// question by the next scripted answer. Every box is kept for the checks.
class ScriptedAnswers {
 public:
  ScriptedAnswers() {
    grafopt::ui::SetMessageResponder([this](const Message& m) {
      seen.push_back(m);
      if (onMessage) onMessage(m);
      if (m.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
      if (answers.empty()) {
        unexpectedQuestion = true;
        return MessageAnswer::Cancel;
      }
      const MessageAnswer a = answers.front();
      answers.pop_front();
      return a;
    });
  }
  ~ScriptedAnswers() { grafopt::ui::SetMessageResponder(nullptr); }
  ScriptedAnswers(const ScriptedAnswers&) = delete;
  ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

  // The captions seen since the last call, and forget them.
  QStringList TakeCaptions() {
    QStringList captions;
    for (const Message& m : seen) captions << QString::fromLatin1(m.caption.c_str());
    seen.clear();
    return captions;
  }

  std::vector<Message> seen;
  std::deque<MessageAnswer> answers;
  std::function<void(const Message&)> onMessage;
  bool unexpectedQuestion = false;
};

using Captions = QStringList;

QString Caption(const Message& m) { return QString::fromLatin1(m.caption.c_str()); }

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private:
  // ---- The dialog, started in the work folder.
  void Start() {
    dialog_ = std::make_unique<grafopt::ui::PrincipalDialog>();
    grafopt::ui::InstallCommands(*dialog_);
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  grafopt::ui::PrincipalDialog& Dialog() { return *dialog_; }
  QWidget* Control(int controlId) { return dialog_->Control(controlId); }
  template <typename T>
  T* ControlAs(int controlId) {
    return qobject_cast<T*>(dialog_->Control(controlId));
  }

  // ---- What a user does.
  void Click(int controlId) { grafopt::testing::Click(*dialog_, controlId); }
  void TypeInto(int controlId, const QString& text) {
    grafopt::testing::TypeInto(*dialog_, controlId, text);
  }
  void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  // A key as the keyboard gives it: to the window, which hands it to the
  // control with the focus (the dialog's filters see it on the way).
  void PressKeyAtWindow(Qt::Key key) { QTest::keyClick(Dialog().windowHandle(), key); }
  // Types a constraint on the keypad, key by key ("<=" and ">=" are keys).
  void KeypadType(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
      QString key = text.mid(i, 1);
      if (key == "<" || key == ">") key = text.mid(i++, 2);
      QAbstractButton* found = nullptr;
      for (int k = id::kKeypadFirst; k <= id::kKeypadLast; ++k) {
        auto* b = ControlAs<QAbstractButton>(k);
        if (b != nullptr && b->text() == key) found = b;
      }
      QVERIFY2(found != nullptr, qPrintable(key));
      QTest::mouseClick(found, Qt::LeftButton);
    }
  }
  // Chooses item `position` (1-based) of id::kTitles in its drop-down list.
  void ChooseTitle(int position) {
    auto* combo = ControlAs<QComboBox>(id::kTitles);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex index = view->model()->index(position - 1, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QWidget* popup = view->window();
    if (popup->isVisible()) combo->hidePopup();
    QTRY_VERIFY(!popup->isVisible());
    // The dialog is the active window again once the list has closed.
    QApplication::setActiveWindow(&Dialog());
    QVERIFY(QTest::qWaitForWindowActive(&Dialog()));
  }
  // Picks item `position` (1-based) of id::kConstraintList with the mouse.
  void PickConstraint(int position) {
    auto* list = ControlAs<QListWidget>(id::kConstraintList);
    const QRect r = list->visualItemRect(list->item(position - 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  void ClickSaveIcon() {
    QWidget* icon = Control(id::kSaveIcon);
    const QPoint at = icon->mapTo(Dialog().Client(), icon->rect().center());
    QWidget* client = Dialog().Client();
    QTest::mouseClick(client, Qt::LeftButton, {}, at);
  }

  // ---- What a user sees.
  QStringList ListTexts(int controlId) {
    QStringList texts;
    if (auto* list = ControlAs<QListWidget>(controlId)) {
      for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    } else if (auto* combo = ControlAs<QComboBox>(controlId)) {
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    return texts;
  }
  QString Text(int controlId) {
    QWidget* w = Control(controlId);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    return {};
  }
  bool Enabled(int controlId) { return Control(controlId)->isEnabled(); }

  // A new exercise typed as a user would: title, statement, two constraints
  // (one on the keypad, one by keyboard, each accepted with Enter) and Z = 2x + y.
  void TypeGardenExercise() {
    TypeInto(id::kTitles, "Garden plan");
    TypeInto(id::kStatement, "Two crops share 4 ha.");
    PressKeyAtWindow(Qt::Key_Return);
    QTest::keyClicks(Control(id::kStatement), "Maximise the profit.");
    Control(id::kConstraintEdit)->setFocus(Qt::MouseFocusReason);
    KeypadType("x+y<=4");
    QCOMPARE(Text(id::kConstraintEdit), QString("x+y<=4"));
    Click(id::kOk);
    TypeInto(id::kConstraintEdit, "x<=3");
    PressKeyAtWindow(Qt::Key_Return);
    TypeInto(id::kCoefficientA, "2");
    TypeInto(id::kCoefficientB, "1");
  }

  std::unique_ptr<WorkFolder> folder_;
  std::unique_ptr<ScriptedAnswers> answers_;
  std::unique_ptr<grafopt::ui::PrincipalDialog> dialog_;

 private slots:
  void init() {
    folder_ = std::make_unique<WorkFolder>();
    answers_ = std::make_unique<ScriptedAnswers>();
  }
  void cleanup() {
    dialog_.reset();
    answers_.reset();
    folder_.reset();
  }

  // ---- A whole exercise: typed, solved, saved with each answer, reloaded,
  // its files read back, deleted.
  void wholeExercise();
  void saveQuestionAnswers_data();
  void saveQuestionAnswers();

  // ---- The command table's conditions.
  void enterActsOnlyInTheConstraintEdit_data();
  void enterActsOnlyInTheConstraintEdit();
  void solveRefusals_data();
  void solveRefusals();
  void showDecidesTheNextDrawing();

  // ---- The constraint editor.
  void keypadTypesAtTheCaretAndOverTheSelection();
  void pickReplaceNewAndEliminate();
  void refusedConstraintsChangeNothing_data();
  void refusedConstraintsChangeNothing();
  void constraintEditTakes254Characters();

  // ---- The objective and New.
  void objectiveFollowsEveryChange_data();
  void objectiveFollowsEveryChange();
  void newProposesTheNextFreeCode_data();
  void newProposesTheNextFreeCode();
  void noFreeCodeRefusesTheSave();

  // ---- The list and the saves.
  void choosingATitleLoadsItsRecord();
  void typingATitleSelectsNothing();
  void longTitleStaysWholeUntilTheListIsReadAgain();
  void saveIconWithNothingToSaveOnlyPauses();
  void refusedSavesChangeNothing_data();
  void refusedSavesChangeNothing();
  void damagedRecordLoadsWhatCouldBeRead();

  // ---- The user's work: never lost or changed without a word.
  void statementAtTheLimitStaysEditable_data();
  void statementAtTheLimitStaysEditable();
  void statementSurvivesSaveAndReload();
  void endingAndReplacingAskFirst_data();
  void endingAndReplacingAskFirst();
  void yesStaysWhenTheSaveDidNotSaveIt();
  void refusedRecordSaysWhatWasSaved_data();
  void refusedRecordSaysWhatWasSaved();
  void resultsShownOutOfDateUntilTheNextSolve();
  void solveByKeyboardAndTooltips();

  // ---- Files that fail.
  void textFilesThatCannotBeWrittenAreSaid_data();
  void textFilesThatCannotBeWrittenAreSaid();
  void readOnlyStoreKeepsTheExerciseOnScreen();
  void fullDiskKeepsTheStoreAndTheExercise();
};

void CommandsTest::wholeExercise() {
  std::filesystem::create_directory("Prbls");
  Start();
  TypeGardenExercise();
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x+y<=4", "x<=3"}));
  Click(id::kSolve);
  QCOMPARE(ListTexts(id::kResultList),
           QStringList({"A) (0,0)    Z= 0  <- Min.", "B) (0,4)    Z= 4",
                        "C) (3,1)    Z= 7  <- Max.", "D) (3,0)    Z= 6"}));
  QVERIFY(Control(id::kGraph)->hasFocus());

  // A new exercise goes to a new record without a question; the report
  // comes first, the statement last, and id::kSavingIcon stands in for
  // id::kSaveIcon meanwhile.
  QCOMPARE(Text(id::kCode), QString("1"));
  bool savingIconShown = true;
  answers_->onMessage = [&](const Message&) {
    savingIconShown = savingIconShown && Control(id::kSavingIcon)->isVisible() &&
                      !Control(id::kSaveIcon)->isVisible();
  };
  ClickSaveIcon();
  answers_->onMessage = nullptr;
  QVERIFY(savingIconShown);
  QVERIFY(Control(id::kSaveIcon)->isVisible());
  QVERIFY(!Control(id::kSavingIcon)->isVisible());
  QCOMPARE(answers_->TakeCaptions(), Captions({"Exercise saved", "Case saved", "Statement saved"}));
  QCOMPARE(ListTexts(id::kTitles), QStringList({"Garden plan"}));
  QCOMPARE(ControlAs<QComboBox>(id::kTitles)->currentIndex(), 0);
  QVERIFY(Enabled(id::kNewExercise) && Enabled(id::kDeleteRecord));
  QVERIFY(!Control(id::kNewIcon)->isVisible());

  const std::string statement = "Two crops share 4 ha.\r\nMaximise the profit.\r\n";
  QCOMPARE(ReadBytes("Prbls/1.enu"), statement);
  QCOMPARE(ReadBytes("Prbls/1.prb"),
           std::string("Garden plan\r\n\r\n") + statement +
               "\r\nConstraints:\r\n\r\nx>=0\r\ny>=0\r\nx+y<=4\r\nx<=3\r\n"
               "\r\nObjective function: Z = 2x+y\r\n\r\nVertexes:\r\n\r\n"
               "A) (0,0)    Z= 0\r\nB) (0,4)    Z= 4\r\nC) (3,1)    Z= 7\r\nD) (3,0)    Z= 6\r\n"
               "\r\nMax: C) (3,1);   Z = 7\r\n\r\nm\xEDn: A) (0,0);   Z = 0\r\n");
  QCOMPARE(ReadBytes("Grafopt.exc"),
           RecordBytesOf(1, "Garden plan", "x>=0,y>=0,x+y<=4,x<=3,", 2, 1));

  // New clears everything and proposes the next code; choosing the title
  // brings the exercise back, its statement as it was typed.
  Click(id::kNewExercise);
  QCOMPARE(Text(id::kCode), QString("2"));
  QCOMPARE(Text(id::kTitles), QString());
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0"}));
  QVERIFY(ListTexts(id::kResultList).isEmpty());
  QVERIFY(Control(id::kNewIcon)->isVisible());
  QVERIFY(!Enabled(id::kNewExercise));
  ChooseTitle(1);
  QCOMPARE(Text(id::kCode), QString("1"));
  QCOMPARE(Text(id::kTitles), QString("Garden plan"));
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x+y<=4", "x<=3"}));
  QCOMPARE(Text(id::kCoefficientA), QString("2"));
  QCOMPARE(Text(id::kCoefficientB), QString("1"));
  QCOMPARE(Text(id::kStatement), QString("Two crops share 4 ha.\nMaximise the profit."));
  QVERIFY(ListTexts(id::kResultList).isEmpty());

  // "supr" asks first; No keeps the record, Yes removes it and empties the
  // list, and the exercise stays on screen as one that is not stored.
  answers_->answers = {MessageAnswer::No};
  Click(id::kDeleteRecord);
  QCOMPARE(Caption(answers_->seen.back()), QString("Confirm elimination  "));
  QCOMPARE(answers_->seen.back().text, std::string("Garden plan"));
  QCOMPARE(ListTexts(id::kTitles).size(), 1);
  answers_->answers = {MessageAnswer::Yes};
  Click(id::kDeleteRecord);
  QVERIFY(ListTexts(id::kTitles).isEmpty());
  QCOMPARE(ReadBytes("Grafopt.exc"), std::string());
  QCOMPARE(Text(id::kStatement), QString());
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x+y<=4", "x<=3"}));
  QVERIFY(Control(id::kNewIcon)->isVisible());
  QVERIFY(!Enabled(id::kDeleteRecord));
  QVERIFY(!answers_->unexpectedQuestion);
}

void CommandsTest::saveQuestionAnswers_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<int>("records");
  QTest::addColumn<int>("selected");
  QTest::addColumn<bool>("statementWritten");
  QTest::newRow("Yes overwrites") << int(MessageAnswer::Yes) << 2 << 2 << true;
  QTest::newRow("No appends") << int(MessageAnswer::No) << 3 << 3 << true;
  QTest::newRow("Cancel saves nothing") << int(MessageAnswer::Cancel) << 2 << 2 << false;
}

void CommandsTest::saveQuestionAnswers() {
  QFETCH(int, answer);
  QFETCH(int, records);
  QFETCH(int, selected);
  QFETCH(bool, statementWritten);
  std::filesystem::create_directory("Prbls");
  WriteBytes("Grafopt.exc", RecordBytesOf(4, "First", "x>=0,y>=0,x+y<=4,", 1, 1) +
                                RecordBytesOf(9, "Second", "x>=0,y>=0,x+y<=5,", 1, 2));
  WriteBytes("Prbls/9.prb", "old report");
  Start();
  ChooseTitle(2);
  TypeInto(id::kTitles, "Second, changed");
  TypeInto(id::kStatement, "New statement");
  Click(id::kSolve);
  answers_->answers = {MessageAnswer(answer)};
  ClickSaveIcon();
  QVERIFY(!answers_->unexpectedQuestion);
  const Captions captions = answers_->TakeCaptions();
  // The report is written before the question, whatever the answer.
  QCOMPARE(captions.front(), QString("Exercise saved"));
  QCOMPARE(captions.at(1), QString("Save at the same record?"));
  QVERIFY(ReadBytes("Prbls/9.prb") != "old report");
  QCOMPARE(ListTexts(id::kTitles).size(), records);
  QCOMPARE(int(std::filesystem::file_size("Grafopt.exc") / 315), records);
  QCOMPARE(ControlAs<QComboBox>(id::kTitles)->currentIndex() + 1, selected);
  QCOMPARE(std::filesystem::exists("Prbls/9.enu"), statementWritten);
  if (answer == int(MessageAnswer::Yes)) {
    QCOMPARE(ListTexts(id::kTitles), QStringList({"First", "Second, changed"}));
  }
  if (answer == int(MessageAnswer::No)) {
    QCOMPARE(ListTexts(id::kTitles), QStringList({"First", "Second", "Second, changed"}));
  }
}

void CommandsTest::enterActsOnlyInTheConstraintEdit_data() {
  QTest::addColumn<int>("focus");
  QTest::addColumn<int>("constraints");
  QTest::newRow("edit 16 accepts") << id::kConstraintEdit << 3;
  QTest::newRow("code field") << id::kCode << 2;
  QTest::newRow("title field") << id::kTitles << 2;
  QTest::newRow("coefficient A") << id::kCoefficientA << 2;
}

void CommandsTest::enterActsOnlyInTheConstraintEdit() {
  QFETCH(int, focus);
  QFETCH(int, constraints);
  Start();
  TypeInto(id::kConstraintEdit, "2x+3y<=12");
  TypeInto(focus, focus == id::kConstraintEdit ? "2x+3y<=12" : "7");
  PressEnter();
  QCOMPARE(ListTexts(id::kConstraintList).size(), constraints);
  if (focus == id::kConstraintEdit) {
    QCOMPARE(ListTexts(id::kConstraintList).back(), QString("2x+3y<=12"));
    QCOMPARE(Text(id::kConstraintEdit), QString());
    QVERIFY(Control(id::kConstraintEdit)->hasFocus());
  } else {
    QCOMPARE(Text(id::kConstraintEdit), QString("2x+3y<=12"));
  }
  QVERIFY(Dialog().isVisible());
  QVERIFY(answers_->seen.empty());
}

void CommandsTest::solveRefusals_data() {
  QTest::addColumn<QStringList>("constraints");
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<QString>("caption");
  QTest::newRow("one constraint") << QStringList({"x>=0"}) << "1"
                                  << "1" << QString(" Case ?");
  QTest::newRow("B empty") << QStringList({"x>=0", "x+y<=4"}) << "2"
                           << "" << QString("Objective function (Z) not defined");
  QTest::newRow("A zero") << QStringList({"x>=0", "x+y<=4"}) << "0"
                          << "3" << QString("Objective function (Z) not defined");
  QTest::newRow("no region") << QStringList({"x+y>=4", "x+y<=2"}) << "1"
                             << "1" << QString("There is not region");
}

void CommandsTest::solveRefusals() {
  QFETCH(QStringList, constraints);
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(QString, caption);
  Start();
  // A first Solve, whose results the refused one must not leave standing.
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "1");
  Click(id::kSolve);
  const QStringList solved = ListTexts(id::kResultList);
  QCOMPARE(solved.size(), 3);
  // Down to the case.
  for (int i = 0; i < 3; ++i) {
    PickConstraint(1);
    Click(id::kEliminate);
  }
  for (const QString& c : constraints) {
    TypeInto(id::kConstraintEdit, c);
    PressEnter();
  }
  TypeInto(id::kCoefficientA, a);
  TypeInto(id::kCoefficientB, b);
  answers_->seen.clear();
  Click(id::kSolve);
  QCOMPARE(answers_->TakeCaptions(), Captions({caption}));
  QVERIFY(ListTexts(id::kResultList).isEmpty());
  QVERIFY(!Enabled(id::kSaveSolved));
  QVERIFY(!Dialog().ExercisesMenu()->actions().at(2)->isEnabled());
  QVERIFY(!Dialog().Session().Model().solved);
}

void CommandsTest::showDecidesTheNextDrawing() {
  Start();
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "2");
  auto picture = [this] {
    return static_cast<grafopt::ImageSurface*>(Dialog().Graph().surface)->Image().copy();
  };
  Click(id::kSolve);
  const QImage withLines = picture();
  QVERIFY(Dialog().Session().Model().showObjectiveLine);
  // Unticking changes nothing until the next Solve draws.
  Click(id::kShowObjective);
  QVERIFY(Dialog().Session().Model().showObjectiveLine);
  QCOMPARE(picture(), withLines);
  Click(id::kSolve);
  QVERIFY(!Dialog().Session().Model().showObjectiveLine);
  QVERIFY(picture() != withLines);
}

void CommandsTest::keypadTypesAtTheCaretAndOverTheSelection() {
  Start();
  auto* edit = ControlAs<QLineEdit>(id::kConstraintEdit);
  TypeInto(id::kConstraintEdit, "x+y<=4");
  // The caret after "x": the keypad inserts there, though it takes the focus.
  edit->setCursorPosition(1);
  KeypadType("5");
  QVERIFY(!edit->hasFocus());
  QCOMPARE(edit->text(), QString("x5+y<=4"));
  KeypadType("y");
  QCOMPARE(edit->text(), QString("x5y+y<=4"));
  // A selection made in the edit is replaced by the key.
  edit->setFocus(Qt::MouseFocusReason);
  edit->setSelection(1, 2);
  KeypadType(">=");
  QCOMPARE(edit->text(), QString("x>=+y<=4"));
  QCOMPARE(edit->cursorPosition(), 3);
}

void CommandsTest::pickReplaceNewAndEliminate() {
  Start();
  for (const char* c : {"x+y<=4", "x<=3", "y<=3"}) {
    TypeInto(id::kConstraintEdit, c);
    PressEnter();
  }
  // "eliminate" with nothing picked does nothing.
  Click(id::kEliminate);
  QCOMPARE(ListTexts(id::kConstraintList).size(), 5);
  // A pick, changed and accepted, replaces in place.
  PickConstraint(4);
  QCOMPARE(Text(id::kConstraintEdit), QString("x<=3"));
  TypeInto(id::kConstraintEdit, "x=2");
  Click(id::kOk);
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x+y<=4", "x>=2", "y<=3"}));
  // A pick abandoned with "new": the next "ok" appends.
  PickConstraint(2);
  Click(id::kNewConstraint);
  QCOMPARE(Text(id::kConstraintEdit), QString());
  QCOMPARE(ControlAs<QListWidget>(id::kConstraintList)->currentRow(), -1);
  TypeInto(id::kConstraintEdit, "y>=1");
  Click(id::kOk);
  QCOMPARE(ListTexts(id::kConstraintList).size(), 6);
  // Deleting constraint 1 moves the others up; the last moves nothing.
  PickConstraint(1);
  Click(id::kEliminate);
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"y>=0", "x+y<=4", "x>=2", "y<=3", "y>=1"}));
  QCOMPARE(Text(id::kConstraintEdit), QString());
  PickConstraint(5);
  Click(id::kEliminate);
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"y>=0", "x+y<=4", "x>=2", "y<=3"}));
  QVERIFY(answers_->seen.empty());
}

void CommandsTest::refusedConstraintsChangeNothing_data() {
  QTest::addColumn<int>("typedBefore");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("caption");
  QTest::newRow("not a constraint") << 0 << "<=4" << QString("Incorrect expression");
  QTest::newRow("no relation") << 0 << "2x+3" << QString("Incorrect expression");
  QTest::newRow("nothing after the relation") << 0 << "x+y<=" << QString("Incorrect expression");
  QTest::newRow("characters left unread") << 0 << "y<=4Forged" << QString("Incorrect expression");
  QTest::newRow("an eleventh") << 8 << "x<=9" << QString("Too many constraints");
}

void CommandsTest::refusedConstraintsChangeNothing() {
  QFETCH(int, typedBefore);
  QFETCH(QString, text);
  QFETCH(QString, caption);
  Start();
  for (int i = 1; i <= typedBefore; ++i) {
    TypeInto(id::kConstraintEdit, QString("x<=%1").arg(i));
    PressEnter();
  }
  const QStringList before = ListTexts(id::kConstraintList);
  TypeInto(id::kConstraintEdit, text);
  PressEnter();
  QCOMPARE(answers_->TakeCaptions(), Captions({caption}));
  QCOMPARE(ListTexts(id::kConstraintList), before);
  QCOMPARE(Text(id::kConstraintEdit), text);
  // A pick may still replace one of the ten.
  if (typedBefore == 8) {
    PickConstraint(10);
    TypeInto(id::kConstraintEdit, "x<=20");
    PressEnter();
    QCOMPARE(ListTexts(id::kConstraintList).back(), QString("x<=20"));
    QVERIFY(answers_->seen.empty());
  }
}

void CommandsTest::constraintEditTakes254Characters() {
  Start();
  const QString digits(300, '1');
  TypeInto(id::kConstraintEdit, "x<=" + digits);
  QCOMPARE(Text(id::kConstraintEdit).size(), 254);
}

void CommandsTest::objectiveFollowsEveryChange_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<bool>("defined");
  QTest::addColumn<bool>("painted");  // an expression, not " Z =  "
  QTest::newRow("B empty") << "2"
                           << "" << false << true;
  QTest::newRow("A zero") << "0"
                          << "3" << false << true;
  QTest::newRow("exponent and blanks") << " 1e3 "
                                       << "-0.5 " << true << true;
  // A is invalid, so B is not read either.
  QTest::newRow("decimal comma") << "1,5"
                                 << "2" << false << false;
}

void CommandsTest::objectiveFollowsEveryChange() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(bool, defined);
  QFETCH(bool, painted);
  Start();
  TypeInto(id::kTitles, "Any");
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  grafopt::ui::PaintObjectiveText(Dialog());
  const QImage blank = Dialog().ObjectiveGroup()->Picture().copy();
  // Typed: the objective follows each key, and "Laying out" with it.
  TypeInto(id::kCoefficientA, a);
  TypeInto(id::kCoefficientB, b);
  QCOMPARE(Dialog().Session().Model().objectiveDefined, defined);
  Dialog().RefreshControlStates();
  QCOMPARE(Enabled(id::kSaveLayingOut), defined);
  const QImage typed = Dialog().ObjectiveGroup()->Picture().copy();
  // Set by the program: the same.
  QCOMPARE(typed != blank, painted);
  // Set by the program: read and painted as well.
  ControlAs<QLineEdit>(id::kCoefficientA)->setText("");
  QVERIFY(!Dialog().Session().Model().objectiveDefined);
  QCOMPARE(Dialog().Session().Model().objectiveA, 0.0);
  const QImage cleared = Dialog().ObjectiveGroup()->Picture().copy();
  grafopt::ui::PaintObjectiveText(Dialog());
  QCOMPARE(Dialog().ObjectiveGroup()->Picture(), cleared);
  ControlAs<QLineEdit>(id::kCoefficientA)->setText(a);
  QCOMPARE(Dialog().Session().Model().objectiveDefined, defined);
}

void CommandsTest::newProposesTheNextFreeCode_data() {
  QTest::addColumn<std::vector<int>>("codes");
  QTest::addColumn<QString>("proposed");
  QTest::newRow("empty store") << std::vector<int>{} << "1";
  QTest::newRow("highest plus one") << std::vector<int>{3, 7, 5} << "8";
  QTest::newRow("after 65535 the lowest free") << std::vector<int>{1, 2, 65535, 4} << "3";
}

void CommandsTest::newProposesTheNextFreeCode() {
  QFETCH(std::vector<int>, codes);
  QFETCH(QString, proposed);
  std::string store;
  for (int code : codes) {
    store += RecordBytesOf(static_cast<std::uint16_t>(code), "T" + std::to_string(code),
                           "x>=0,y>=0,", 1, 1);
  }
  if (!codes.empty()) WriteBytes("Grafopt.exc", store);
  Start();
  QCOMPARE(Text(id::kCode), proposed);
  if (codes.empty()) return;
  ChooseTitle(2);
  Click(id::kNewExercise);
  QCOMPARE(Text(id::kCode), proposed);
  QCOMPARE(Text(id::kTitles), QString());
  QCOMPARE(ControlAs<QComboBox>(id::kTitles)->currentIndex(), -1);
  QVERIFY(!Enabled(id::kNewExercise) && !Enabled(id::kDeleteRecord));
}

void CommandsTest::noFreeCodeRefusesTheSave() {
  std::string store;
  store.reserve(65535u * 315u);
  for (int code = 1; code <= 65535; ++code) {
    store += RecordBytesOf(static_cast<std::uint16_t>(code), "T", "x>=0,y>=0,", 1, 1);
  }
  WriteBytes("Grafopt.exc", store);
  Start();
  QCOMPARE(Text(id::kCode), QString());
  TypeInto(id::kTitles, "One more");
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "1");
  TypeInto(id::kConstraintEdit, "x+y<=1");
  PressEnter();
  ClickSaveIcon();
  QCOMPARE(answers_->TakeCaptions(), Captions({"No free code"}));
  QCOMPARE(ListTexts(id::kTitles).size(), 65535);
  QCOMPARE(std::filesystem::file_size("Grafopt.exc"), 65535u * 315u);
}

void CommandsTest::choosingATitleLoadsItsRecord() {
  std::filesystem::create_directory("Prbls");
  WriteBytes("Grafopt.exc", RecordBytesOf(3, "One", "x>=0,y>=0,", 1, 1) +
                                RecordBytesOf(7, "Two", "x>=0,y>=0,2x+3y<=12,", 3, 2.5) +
                                RecordBytesOf(5, "Three", "x>=0,", 1, 1));
  WriteBytes("Prbls/7.enu", "Stated.\r\n");
  Start();
  // Something typed and solved before the choice is cleared first.
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "1");
  Click(id::kSolve);
  answers_->answers = {MessageAnswer::No};
  ChooseTitle(2);
  QCOMPARE(answers_->TakeCaptions(), Captions({"Save the changes?"}));
  QCOMPARE(Text(id::kCode), QString("7"));
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "2x+3y<=12"}));
  QCOMPARE(Text(id::kCoefficientA), QString("3"));
  QCOMPARE(Text(id::kCoefficientB), QString("2.5"));
  QCOMPARE(Text(id::kStatement), QString("Stated."));
  QVERIFY(ListTexts(id::kResultList).isEmpty());
  QVERIFY(!Enabled(id::kSaveSolved));
  QVERIFY(Enabled(id::kNewExercise) && Enabled(id::kDeleteRecord));
  QVERIFY(!Control(id::kNewIcon)->isVisible());
  // A record without a statement file leaves the statement empty.
  ChooseTitle(1);
  QCOMPARE(Text(id::kStatement), QString());
  QCOMPARE(Text(id::kCode), QString("3"));
  QVERIFY(answers_->seen.empty());
}

void CommandsTest::typingATitleSelectsNothing() {
  WriteBytes("Grafopt.exc", RecordBytesOf(3, "One", "x>=0,y>=0,", 1, 1) +
                                RecordBytesOf(7, "Two", "x>=0,y>=0,x<=1,", 3, 2));
  Start();
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  const int index = ControlAs<QComboBox>(id::kTitles)->currentIndex();
  // The title of a stored exercise typed in full, then Tab; a part of one, then Enter.
  TypeInto(id::kTitles, "Two");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  TypeInto(id::kTitles, "Tw");
  PressEnter();
  QCOMPARE(Text(id::kTitles), QString("Tw"));
  QCOMPARE(ControlAs<QComboBox>(id::kTitles)->currentIndex(), index);
  QCOMPARE(ListTexts(id::kConstraintList).size(), 3);
  QCOMPARE(Dialog().Session().CurrentRecord(), 0);
  QVERIFY(answers_->seen.empty());
}

void CommandsTest::longTitleStaysWholeUntilTheListIsReadAgain() {
  WriteBytes("Grafopt.exc", RecordBytesOf(3, "One", "x>=0,y>=0,", 1, 1) +
                                RecordBytesOf(7, "Two", "x>=0,y>=0,x<=1,", 3, 2));
  Start();
  const QString title = "A title of forty-five characters, all of them";
  QCOMPARE(title.size(), 45);
  TypeInto(id::kTitles, title);
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "1");
  Dialog().Command(id::kSaveAsNewRecord);
  QCOMPARE(answers_->seen.back().text, title.toStdString() + "\r\n( code: 8 )");
  QCOMPARE(ListTexts(id::kTitles).back(), title);
  // Deleting another record reads the list again from the store, which keeps 40.
  ChooseTitle(1);
  answers_->answers = {MessageAnswer::Yes};
  Click(id::kDeleteRecord);
  QCOMPARE(ListTexts(id::kTitles), QStringList({"Two", title.left(40)}));
}

void CommandsTest::saveIconWithNothingToSaveOnlyPauses() {
  std::filesystem::create_directory("Prbls");
  Start();
  for (int box : {id::kSaveLayingOut, id::kSaveStatement, id::kSaveSolved}) {
    QVERIFY(!Enabled(box));
    QVERIFY(ControlAs<QAbstractButton>(box)->isChecked());
  }
  ClickSaveIcon();
  QVERIFY(answers_->seen.empty());
  QVERIFY(Control(id::kSaveIcon)->isVisible());
  QVERIFY(!Control(id::kSavingIcon)->isVisible());
  QVERIFY(!std::filesystem::exists("Grafopt.exc"));
  QVERIFY(std::filesystem::is_empty("Prbls"));
  // Ctrl+S is the save icon for the keyboard; "Laying out" is still
  // disabled (no title), so the statement alone is saved.
  TypeInto(id::kStatement, "Only this");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(answers_->TakeCaptions(), Captions({"Statement saved"}));
  QCOMPARE(ReadBytes("Prbls/1.enu"), std::string("Only this\r\n"));
}

void CommandsTest::refusedSavesChangeNothing_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QStringList>("constraints");
  QTest::addColumn<QString>("caption");
  QTest::newRow("code beyond 65535")
      << "70000" << QStringList({"x+y<=4"}) << QString("Code out of range");
  QTest::newRow("negative code") << "-1" << QStringList({"x+y<=4"}) << QString("Code out of range");
  QStringList longOnes;
  for (int i = 1; i <= 8; ++i) longOnes << QString("-1.5E-7x-2.5E-9y<=-3.3333%1").arg(i);
  QTest::newRow("constraints beyond the record")
      << "5" << longOnes << QString("Constraints too long");
}

void CommandsTest::refusedSavesChangeNothing() {
  QFETCH(QString, code);
  QFETCH(QStringList, constraints);
  QFETCH(QString, caption);
  // Two long constraints, so eight more do not fit the record's 255 characters.
  const std::string store =
      RecordBytesOf(4, "Kept", "-1.5E-7x-2.5E-9y<=-3.33331,-1.5E-7x-2.5E-9y<=-3.33332,", 1, 1);
  WriteBytes("Grafopt.exc", store);
  Start();
  ChooseTitle(1);
  for (const QString& c : constraints) {
    TypeInto(id::kConstraintEdit, c);
    PressEnter();
  }
  TypeInto(id::kCode, code);
  TypeInto(id::kTitles, "Changed");
  // Over the record, and as a new one through the question's No.
  for (MessageAnswer a : {MessageAnswer::Yes, MessageAnswer::No}) {
    answers_->answers = {a};
    ClickSaveIcon();
    const Captions captions = answers_->TakeCaptions();
    QCOMPARE(captions.back(), caption);
    QCOMPARE(ListTexts(id::kTitles), QStringList({"Kept"}));
    QCOMPARE(Dialog().Session().CurrentRecord(), 1);
    QVERIFY(ReadBytes("Grafopt.exc") == store);
    QCOMPARE(Text(id::kTitles), QString("Changed"));
    QCOMPARE(Text(id::kCode), code);
  }
  // "New record" from the menu is refused the same way.
  Dialog().Command(id::kSaveAsNewRecord);
  QCOMPARE(answers_->TakeCaptions(), Captions({caption}));
  QCOMPARE(ListTexts(id::kTitles), QStringList({"Kept"}));
}

void CommandsTest::damagedRecordLoadsWhatCouldBeRead() {
  // Stored texts that the editor would refuse as not whole are read as
  // they always were; only one that cannot be read at all is dropped.
  WriteBytes("Grafopt.exc", RecordBytesOf(2, "Torn", "x>=0,y>=0,<=2,x+y<=4,y+x<=3,2x+3,", 1, 2));
  Start();
  ChooseTitle(1);
  QCOMPARE(answers_->TakeCaptions(), Captions({"Damaged exercise"}));
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x+y<=4", "y<=3", "x>=0"}));
  QCOMPARE(Text(id::kCode), QString("2"));
}

void CommandsTest::statementAtTheLimitStaysEditable_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("loaded");
  QTest::newRow("typed, 1022") << 1022 << false;
  QTest::newRow("typed, 1023") << 1023 << false;
  QTest::newRow("typed, 1024 keeps 1023") << 1024 << false;
  QTest::newRow("loaded, 1022") << 1022 << true;
  QTest::newRow("loaded, 1023") << 1023 << true;
  QTest::newRow("loaded, 1024") << 1024 << true;
}

void CommandsTest::statementAtTheLimitStaysEditable() {
  QFETCH(int, length);
  QFETCH(bool, loaded);
  std::filesystem::create_directory("Prbls");
  // A line break counts two: the text as it is read and written is CR LF.
  const std::string text = "ab\r\n" + std::string(static_cast<std::size_t>(length - 4), 'x');
  WriteBytes("Grafopt.exc", RecordBytesOf(1, "Stored", "x>=0,y>=0,", 1, 1));
  if (loaded) WriteBytes("Prbls/1.enu", text);
  Start();
  auto* edit = ControlAs<QPlainTextEdit>(id::kStatement);
  if (loaded) {
    ChooseTitle(1);
  } else {
    // The last characters by keyboard, as a user meets the limit.
    edit->setPlainText(QString::fromLatin1(text.substr(0, text.size() - 3)));
    edit->moveCursor(QTextCursor::End);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, "yyy");
  }
  const int shown = std::min(length, 1023 + (loaded ? 1 : 0));
  // The length the edit shows; -1 when the session, which the saves write,
  // holds another text than the one shown.
  auto length1252 = [&] {
    const std::string held = grafopt::ui::GetItemText(&Dialog(), id::kStatement, 1 << 20);
    if (Dialog().Session().Texts().statement != held) return -1;
    return static_cast<int>(held.size());
  };
  QCOMPARE(length1252(), shown);
  // Typing beyond the limit inserts nothing.
  edit->setFocus(Qt::TabFocusReason);
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "zz");
  QCOMPARE(length1252(), std::max(shown, std::min(shown + 2, 1023)));
  const int full = length1252();
  // The last character typed over: the same length, also above the limit.
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_W);
  QCOMPARE(length1252(), full);
  QVERIFY(edit->toPlainText().endsWith(QLatin1Char('w')));
  // Backspace and Delete shorten it.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QCOMPARE(length1252(), full - 1);
  edit->moveCursor(QTextCursor::Start);
  QTest::keyClick(edit, Qt::Key_Delete);
  QCOMPARE(length1252(), full - 2);
  // Undo brings the deleted character back.
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(length1252(), full - 1);
  // A selection is typed over.
  QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
  for (int i = 0; i < 3; ++i) QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Q);
  QCOMPARE(length1252(), full - 3);
  QVERIFY(edit->toPlainText().endsWith(QLatin1Char('q')));
  // Select all and Delete empties it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QCOMPARE(edit->toPlainText(), QString());
  QVERIFY(answers_->seen.empty());
}

void CommandsTest::statementSurvivesSaveAndReload() {
  std::filesystem::create_directory("Prbls");
  Start();
  TypeGardenExercise();
  // Typed with an empty last line of its own.
  TypeInto(id::kStatement, "abc");
  PressKeyAtWindow(Qt::Key_Return);
  ClickSaveIcon();
  QCOMPARE(answers_->TakeCaptions(), Captions({"Case saved", "Statement saved"}));
  const std::string bytes = ReadBytes("Prbls/1.enu");
  QCOMPARE(bytes, std::string("abc\r\n\r\n"));
  for (int round = 0; round < 2; ++round) {
    Click(id::kNewExercise);
    ChooseTitle(1);
    QCOMPARE(Text(id::kStatement), QString("abc\n"));
    answers_->answers = {MessageAnswer::Yes};
    // Unchanged: saved again byte for byte, the record over itself.
    TypeInto(id::kTitles, "Garden plan");
    ClickSaveIcon();
    QCOMPARE(answers_->TakeCaptions(),
             Captions({"Save at the same record?", "Case saved", "Statement saved"}));
    QCOMPARE(ReadBytes("Prbls/1.enu"), bytes);
  }
  QVERIFY(!answers_->unexpectedQuestion);
}

void CommandsTest::endingAndReplacingAskFirst_data() {
  QTest::addColumn<QString>("road");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<int>("answer");  // 0: no question expected
  for (const char* road : {"Esc", "close", "Exit", "another title", "New"}) {
    QTest::addRow("%s, unchanged", road) << road << false << 0;
    QTest::addRow("%s, Yes", road) << road << true << int(MessageAnswer::Yes);
    QTest::addRow("%s, No", road) << road << true << int(MessageAnswer::No);
    QTest::addRow("%s, Cancel", road) << road << true << int(MessageAnswer::Cancel);
  }
}

void CommandsTest::endingAndReplacingAskFirst() {
  QFETCH(QString, road);
  QFETCH(bool, changed);
  QFETCH(int, answer);
  const std::string store = RecordBytesOf(1, "One", "x>=0,y>=0,x<=2,", 1, 1) +
                            RecordBytesOf(2, "Two", "x>=0,y>=0,y<=2,", 1, 1);
  WriteBytes("Grafopt.exc", store);
  Start();
  ChooseTitle(1);
  QVERIFY(answers_->seen.empty());
  if (changed) TypeInto(id::kTitles, "One, changed");
  // Yes saves as the save icon does: its own question, then the record.
  answers_->answers = {MessageAnswer(answer), MessageAnswer::Yes};
  if (road == "Esc") {
    PressKeyAtWindow(Qt::Key_Escape);
  } else if (road == "close") {
    Dialog().close();
  } else if (road == "Exit") {
    Dialog().ExercisesMenu()->actions().at(4)->trigger();
  } else if (road == "another title") {
    ChooseTitle(2);
  } else {
    Click(id::kNewExercise);
  }
  const Captions captions = answers_->TakeCaptions();
  if (answer == 0) {
    QVERIFY(captions.isEmpty());
  } else {
    QCOMPARE(captions.front(), QString("Save the changes?"));
  }
  const bool goesOn = answer != int(MessageAnswer::Cancel);
  const bool ending = road == "Esc" || road == "close" || road == "Exit";
  QCOMPARE(Dialog().isVisible(), !(ending && goesOn));
  if (ending && goesOn) QCOMPARE(Dialog().result(), 0);
  if (!ending) {
    const QString title = !goesOn ? "One, changed" : road == "New" ? "" : "Two";
    QCOMPARE(Text(id::kTitles), title);
  }
  if (!goesOn) {
    // Back to the exercise as it was typed, its record still the one on screen.
    QCOMPARE(Dialog().Session().CurrentRecord(), 1);
    QCOMPARE(ControlAs<QComboBox>(id::kTitles)->currentIndex(), 0);
    QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x<=2"}));
  }
  if (answer == int(MessageAnswer::Yes)) {
    QCOMPARE(captions, Captions({"Save the changes?", "Save at the same record?", "Case saved"}));
    QCOMPARE(ListTexts(id::kTitles), QStringList({"One, changed", "Two"}));
  } else {
    QCOMPARE(ReadBytes("Grafopt.exc"), store);
  }
  QVERIFY(!answers_->unexpectedQuestion);
}

void CommandsTest::yesStaysWhenTheSaveDidNotSaveIt() {
  WriteBytes("Grafopt.exc", RecordBytesOf(1, "One", "x>=0,y>=0,x<=2,", 1, 1));
  Start();
  ChooseTitle(1);
  // A refused save has said why: the dialog stays.
  TypeInto(id::kCode, "70000");
  answers_->answers = {MessageAnswer::Yes};
  PressKeyAtWindow(Qt::Key_Escape);
  QCOMPARE(answers_->TakeCaptions(), Captions({"Save the changes?", "Code out of range"}));
  QVERIFY(Dialog().isVisible());
  // "Laying out" not ticked: nothing refused, but the change is still not
  // saved, and the dialog says so and stays.
  TypeInto(id::kCode, "1");
  TypeInto(id::kCoefficientA, "3");
  ControlAs<QAbstractButton>(id::kSaveLayingOut)->setChecked(false);
  answers_->answers = {MessageAnswer::Yes};
  Click(id::kNewExercise);
  const std::vector<Message> seen = answers_->seen;
  QCOMPARE(answers_->TakeCaptions(), Captions({"Save the changes?", "Not saved"}));
  QCOMPARE(seen.back().text.substr(0, 19), std::string("Still not saved: A."));
  QCOMPARE(Text(id::kCoefficientA), QString("3"));
  // No goes on without saving.
  answers_->answers = {MessageAnswer::No};
  Click(id::kNewExercise);
  QCOMPARE(Text(id::kCoefficientA), QString());
  QVERIFY(!answers_->unexpectedQuestion);
}

void CommandsTest::refusedRecordSaysWhatWasSaved_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("tooLong");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("textEnd");
  QTest::addColumn<bool>("statementWritten");
  QTest::newRow("code out of range: nothing, said once")
      << "70000" << false << "Code out of range"
      << "from 0 to 65535. Nothing was saved." << false;
  QTest::newRow("constraints too long: the statement still saved")
      << "5" << true << "Constraints too long"
      << "The exercise was not saved.\r\nIts statement was saved: Prbls/5.enu" << true;
}

void CommandsTest::refusedRecordSaysWhatWasSaved() {
  QFETCH(QString, code);
  QFETCH(bool, tooLong);
  QFETCH(QString, caption);
  QFETCH(QString, textEnd);
  QFETCH(bool, statementWritten);
  std::filesystem::create_directory("Prbls");
  Start();
  TypeInto(id::kTitles, "Long");
  TypeInto(id::kStatement, "Stated.");
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "1");
  // Eight of 31 characters and the two axes do not fit the record's 255.
  const int count = tooLong ? 8 : 1;
  for (int i = 1; i <= count; ++i) {
    TypeInto(id::kConstraintEdit, QString("-1.23E-7x-2.34E-9y<=-3.3333%1E-5").arg(i));
    PressEnter();
  }
  Click(id::kSolve);
  TypeInto(id::kCode, code);
  ClickSaveIcon();
  QCOMPARE(answers_->seen.size(), tooLong ? 2u : 1u);  // the report first, when it can be named
  const Message& m = answers_->seen.back();
  QCOMPARE(Caption(m), caption);
  QVERIFY2(QString::fromLatin1(m.text.c_str()).endsWith(textEnd), m.text.c_str());
  QCOMPARE(std::filesystem::exists("Prbls/" + code.toStdString() + ".enu"), statementWritten);
  QVERIFY(!std::filesystem::exists("Grafopt.exc"));
}

void CommandsTest::resultsShownOutOfDateUntilTheNextSolve() {
  Start();
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "2");
  Click(id::kSolve);
  auto* group = static_cast<grafopt::ui::GroupFrame*>(Control(id::kResultGroup));
  auto* list = ControlAs<QListWidget>(id::kResultList);
  const QColor current = list->palette().color(QPalette::Text);
  QCOMPARE(group->Caption(), QString(" Result "));
  const QStringList lines = ListTexts(id::kResultList);
  // A, a constraint added, a constraint eliminated: the lines stay, out of date.
  TypeInto(id::kCoefficientA, "3");
  QCOMPARE(group->Caption(), QString(" Result: out of date, Solve again "));
  QVERIFY(list->palette().color(QPalette::Text) != current);
  QCOMPARE(ListTexts(id::kResultList), lines);
  TypeInto(id::kCoefficientA, "1");
  QCOMPARE(group->Caption(), QString(" Result "));
  TypeInto(id::kConstraintEdit, "x<=3");
  PressEnter();
  QCOMPARE(group->Caption(), QString(" Result: out of date, Solve again "));
  Click(id::kSolve);
  QCOMPARE(group->Caption(), QString(" Result "));
  QCOMPARE(list->palette().color(QPalette::Text), current);
  PickConstraint(4);
  Click(id::kEliminate);
  QCOMPARE(group->Caption(), QString(" Result: out of date, Solve again "));
}

void CommandsTest::solveByKeyboardAndTooltips() {
  Start();
  TypeInto(id::kCoefficientA, "1");
  TypeInto(id::kCoefficientB, "1");
  TypeInto(id::kConstraintEdit, "x+y<=4");
  PressEnter();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(ListTexts(id::kResultList).size(), 3);
  TypeInto(id::kConstraintEdit, "x<=3");
  PressEnter();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  QCOMPARE(ListTexts(id::kResultList).size(), 4);
  // The statement, a multi-line edit, leaves Ctrl+Return to Solve: no line break.
  TypeInto(id::kConstraintEdit, "y<=3");
  PressEnter();
  TypeInto(id::kStatement, "Stated.");
  QTest::keyClick(Control(id::kStatement), Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(ListTexts(id::kResultList).size(), 5);
  QCOMPARE(Text(id::kStatement), QString("Stated."));
  QVERIFY(Control(id::kSolve)->toolTip().contains("F5"));
  QVERIFY(Control(id::kSolve)->toolTip().contains("Ctrl+Return"));
  for (int terse : {id::kDeleteRecord, id::kSaveLayingOut, id::kSaveSolved, id::kKeypadLessOrEqual,
                    id::kKeypadGreaterOrEqual}) {
    QVERIFY2(!Control(terse)->toolTip().isEmpty(), qPrintable(QString::number(terse)));
  }
  QCOMPARE(Control(id::kKeypadLessOrEqual)->toolTip(), QString("less than or equal to"));
}

void CommandsTest::textFilesThatCannotBeWrittenAreSaid_data() {
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<QString>("why");
  QTest::newRow("Prbls missing") << false << "the folder Prbls is missing";
  QTest::newRow("Prbls read-only") << true << "Read-only file system";
}

void CommandsTest::textFilesThatCannotBeWrittenAreSaid() {
  QFETCH(bool, readOnly);
  QFETCH(QString, why);
  std::string cannot;
  if (readOnly) {
    if (!folder_->MountSmallDisk("Prbls", 64, cannot)) QSKIP(cannot.c_str());
    WriteBytes("Prbls/1.enu", "old\r\n");
    if (!folder_->MakeReadOnly("Prbls", cannot)) QSKIP(cannot.c_str());
  }
  Start();
  TypeGardenExercise();
  Click(id::kSolve);
  ClickSaveIcon();
  // Each text file asked for and not written is said, with why; the record is saved.
  const std::vector<Message> seen = answers_->seen;
  QCOMPARE(answers_->TakeCaptions(),
           Captions({"Report not saved", "Case saved", "Statement not saved"}));
  QCOMPARE(seen[2].text.substr(0, 28), std::string("Prbls/1.enu was not written:"));
  QVERIFY2(QString::fromStdString(seen[2].text).contains(why), seen[2].text.c_str());
  Dialog().Command(id::kSaveSolvedText);
  QCOMPARE(Caption(answers_->seen.back()), QString("Report not saved"));
  QCOMPARE(std::filesystem::exists("Prbls"), readOnly);  // never created
  if (readOnly) QCOMPARE(ReadBytes("Prbls/1.enu"), std::string("old\r\n"));
  QVERIFY(!std::filesystem::exists("Prbls/1.prb"));
  QCOMPARE(ListTexts(id::kTitles), QStringList({"Garden plan"}));
}

void CommandsTest::readOnlyStoreKeepsTheExerciseOnScreen() {
  std::string why;
  if (!folder_->MountSmallDisk("", 1024, why)) QSKIP(why.c_str());
  const std::string store = RecordBytesOf(1, "Stored", "x>=0,y>=0,x<=2,", 1, 1);
  WriteBytes("Grafopt.exc", store);
  if (!folder_->MakeReadOnly("", why)) QSKIP(why.c_str());
  Start();
  ChooseTitle(1);
  TypeInto(id::kConstraintEdit, "y<=5");
  PressEnter();
  // Over the record, as a new one, and a deletion: each is a run-time error
  // that names the file and the reason; the exercise stays as typed.
  for (MessageAnswer a : {MessageAnswer::Yes, MessageAnswer::No}) {
    answers_->answers = {a};
    ClickSaveIcon();
    const Message& m = answers_->seen.back();
    QCOMPARE(Caption(m), QString("Run-time error"));
    QVERIFY2(m.text.find("Grafopt.exc") != std::string::npos &&
                 m.text.find("Read-only file system") != std::string::npos,
             m.text.c_str());
    answers_->seen.clear();
  }
  answers_->answers = {MessageAnswer::Yes};
  Click(id::kDeleteRecord);
  QCOMPARE(Caption(answers_->seen.back()), QString("Run-time error"));
  QVERIFY(ReadBytes("Grafopt.exc") == store);
  QCOMPARE(ListTexts(id::kTitles), QStringList({"Stored"}));
  QCOMPARE(Dialog().Session().CurrentRecord(), 1);
  QCOMPARE(ListTexts(id::kConstraintList), QStringList({"x>=0", "y>=0", "x<=2", "y<=5"}));
  QVERIFY(Dialog().isVisible());
}

void CommandsTest::fullDiskKeepsTheStoreAndTheExercise() {
  std::string why;
  if (!folder_->MountSmallDisk("", 64, why)) QSKIP(why.c_str());
  std::string store;
  // 117 records fill nine pages of the disk all but 9 bytes: a second copy
  // does not fit its sixteen, and once it is full neither does one more record.
  for (int i = 1; i <= 117; ++i) store += RecordBytesOf(i, "R", "x>=0,y>=0,", 1, 1);
  WriteBytes("Grafopt.exc", store);
  Start();
  // A deletion rewrites the store beside it: no room for a second copy.
  ChooseTitle(3);
  answers_->answers = {MessageAnswer::Yes};
  Click(id::kDeleteRecord);
  QCOMPARE(Caption(answers_->seen.back()), QString("Run-time error"));
  QVERIFY2(answers_->seen.back().text.find("No space left on device") != std::string::npos,
           answers_->seen.back().text.c_str());
  QCOMPARE(ListTexts(id::kTitles).size(), 117);
  QCOMPARE(Dialog().Session().CurrentRecord(), 3);
  // The disk filled up: an append fails and is cut back.
  WriteBytes("filler", std::string(64 * 1024, 'f'));
  answers_->seen.clear();
  answers_->answers = {MessageAnswer::No};
  TypeInto(id::kCoefficientA, "2");
  ClickSaveIcon();
  QCOMPARE(Caption(answers_->seen.back()), QString("Run-time error"));
  QVERIFY(ReadBytes("Grafopt.exc") == store);
  QCOMPARE(ListTexts(id::kTitles).size(), 117);
  QCOMPARE(Text(id::kCoefficientA), QString("2"));
}

GRAFOPT_GUI_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
