// The main dialog as a user meets it: every control of the template where
// the template puts it, the state at start, the enabling rules as the title
// and the statement change, and the ways the dialog ends.

#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>

#include "gui_test_main.h"
#include "session_files.h"
#include "ui/dialog_fonts.h"
#include "ui/dialog_toolkit.h"
#include "ui/dialog_widgets.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

using grafopt::test::FilesIn;
using namespace grafopt::ui;

namespace {

QString Name(int id) { return QStringLiteral("id%1").arg(id); }

QStringList ListTexts(QWidget* control) {
  QStringList texts;
  auto* list = qobject_cast<QListWidget*>(control);
  for (int i = 0; list != nullptr && i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

}  // namespace

class PrincipalDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<PrincipalDialog> dialog_;

  QWidget* Find(int id) const { return dialog_->findChild<QWidget*>(Name(id)); }
  QAction* ExercisesItem(int position) const {
    return dialog_->ExercisesMenu()->actions().at(position);
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialog_ = std::make_unique<PrincipalDialog>(FilesIn(*folder_));
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  void cleanup() {
    dialog_.reset();
    folder_.reset();
  }

  // Every control at its unit position and size (2 px a unit), with its id,
  // its accessible name, in template order, which is also the tab order.
  void controlsFollowTheTemplate() {
    QCOMPARE(dialog_->Client()->size(), QSize(806, 600));
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    QCOMPARE(dialog_->windowTitle(),
             QStringLiteral("GRAFOPT: Linear programming with two variables (x,y)"));
    QWidget* previousFocusable = nullptr;
    const auto controls = dialog_->ControlsInOrder();
    QCOMPARE(controls.size(), PrincipalTemplate().size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ControlSpec& spec = PrincipalTemplate()[i];
      const QByteArray row = QByteArray::number(spec.id);
      QCOMPARE(controls[i].first, spec.id);
      QWidget* control = controls[i].second;
      QVERIFY2(control != nullptr, row);
      QCOMPARE(control->objectName(), Name(spec.id));
      QCOMPARE(control->property("controlId").toInt(), spec.id);
      QCOMPARE(control->parentWidget(), dialog_->Client());
      QCOMPARE(control->pos(), QPoint(spec.x * 2, spec.y * 2));
      QCOMPARE(control->width(), spec.width * 2);
      if (spec.kind != ControlKind::ComboBox) QCOMPARE(control->height(), spec.height * 2);
      QVERIFY2(!control->accessibleName().isEmpty(), row);
      if (control->focusPolicy() & Qt::TabFocus) {
        if (previousFocusable != nullptr) {
          QWidget* next = previousFocusable->nextInFocusChain();
          while (next != nullptr && (!(next->focusPolicy() & Qt::TabFocus) ||
                                     !next->property("controlId").isValid())) {
            next = next->nextInFocusChain();
          }
          QVERIFY2(next == control, row);
        }
        previousFocusable = control;
      }
    }
    // Of the two labels with id -1 the first is the one found by id.
    QCOMPARE(GetItemText(dialog_.get(), -1), std::string(" Constraints"));
  }

  void accessibleNames_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    const std::pair<int, const char*> rows[] = {
        {5, "Solve"},
        {3, "ok"},
        {45, "<="},
        {36, "7"},
        {20, "Laying out"},
        {13, "Result"},
        {21, "Statement"},
        {9, "New"},
        {400, "Exercise"},
        {-10, "code:"},
        {15, "Exercise code"},
        {16, "Constraint"},
        {100, "Constraints"},
        {120, "Coefficient A"},
        {121, "Coefficient B"},
        {140, "Statement text"},
        {150, "Result list"},
        {201, "Exercise title"},
        {300, "Graph"},
        {22, "Save"},
        {23, "Saving"},
        {14, "New exercise"},
        {-3, "vertex   Z    maximum / minimum"},
    };
    for (const auto& [id, name] : rows) {
      QTest::newRow(name) << id << QString::fromLatin1(name);
    }
  }
  void accessibleNames() {
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(dialog_->Control(id)->accessibleName(), name);
  }

  // A new exercise: the default constraints, nothing typed, the menu items
  // of a stored exercise and of a solved one grayed, the save check boxes
  // disabled but checked, the record buttons disabled, the "New" icon shown.
  void startShowsANewExercise() {
    QCOMPARE(ListTexts(Find(100)), QStringList({"x>=0", "y>=0"}));
    QCOMPARE(ListTexts(Find(150)), QStringList());
    QCOMPARE(qobject_cast<QLineEdit*>(Find(120))->text(), QString());
    QCOMPARE(qobject_cast<QLineEdit*>(Find(121))->text(), QString());
    QCOMPARE(qobject_cast<QPlainTextEdit*>(Find(140))->toPlainText(), QString());
    QCOMPARE(qobject_cast<QComboBox*>(Find(201))->currentText(), QString());
    QCOMPARE(qobject_cast<QLineEdit*>(Find(15))->text(), QStringLiteral("1"));
    QCOMPARE(dialog_->Session().CurrentRecord(), 0);

    QVERIFY(!ExercisesItem(0)->isEnabled());  // "&New"
    QVERIFY(!ExercisesItem(1)->isEnabled());  // "&Save as..."
    QVERIFY(!ExercisesItem(2)->isEnabled());  // "Save solved exercise as text (.prb)"
    QVERIFY(ExercisesItem(3)->isSeparator());
    QVERIFY(ExercisesItem(4)->isEnabled());  // "&Exit"
    QCOMPARE(ExercisesItem(4)->text(), QStringLiteral("&Exit"));
    QCOMPARE(ExercisesItem(1)->menu()->actions().size(), 2);
    const QList<QAction*> bar = dialog_->MenuBar()->actions();
    QCOMPARE(bar.front()->text(), QStringLiteral("Exercises"));
    QCOMPARE(bar.back()->text(), QStringLiteral("&Info"));
    QCOMPARE(bar.back()->menu()->actions().at(2)->text(), QStringLiteral("About GrafOpt"));

    for (int id : {20, 21, 24}) {
      auto* box = qobject_cast<QCheckBox*>(Find(id));
      QVERIFY2(!box->isEnabled(), QByteArray::number(id));
      QVERIFY2(box->isChecked(), QByteArray::number(id));
    }
    QVERIFY(qobject_cast<QCheckBox*>(Find(50))->isChecked());
    QVERIFY(!Find(9)->isEnabled());
    QVERIFY(!Find(10)->isEnabled());
    QVERIFY(Find(14)->isVisible());
    QVERIFY(Find(22)->isVisible());
    QVERIFY(!Find(23)->isVisible());
  }

  // "Laying out" needs a title, two constraints and an objective;
  // "Statement" a statement. Enabling never unchecks a box.
  void enablingFollowsTitleStatementAndObjective() {
    auto* layingOut = qobject_cast<QCheckBox*>(Find(20));
    auto* statementBox = qobject_cast<QCheckBox*>(Find(21));
    auto* combo = qobject_cast<QComboBox*>(Find(201));
    QTest::keyClicks(combo->lineEdit(), "Diet");
    QVERIFY(!layingOut->isEnabled());  // no objective yet

    dialog_->Session().SetObjectiveTexts("2", "1");
    dialog_->ShowSession();
    QCOMPARE(qobject_cast<QLineEdit*>(Find(120))->text(), QStringLiteral("2"));
    QVERIFY(layingOut->isEnabled());

    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QVERIFY(!layingOut->isEnabled());
    QVERIFY(layingOut->isChecked());

    auto* statement = qobject_cast<QPlainTextEdit*>(Find(140));
    statement->setFocus();
    QTest::keyClicks(statement, "A farmer");
    QVERIFY(statementBox->isEnabled());
    statement->clear();
    QVERIFY(!statementBox->isEnabled());
    QVERIFY(statementBox->isChecked());
  }

  // Showing the session puts its texts into the controls and never reads
  // the controls' older texts back into it halfway.
  void showingTheSessionKeepsItsTexts() {
    auto* combo = qobject_cast<QComboBox*>(Find(201));
    QTest::keyClicks(combo->lineEdit(), "Old title");
    qobject_cast<QPlainTextEdit*>(Find(140))->setPlainText("Old statement");
    dialog_->RefreshControlStates();
    QCOMPARE(dialog_->Session().Texts().title, std::string("Old title"));
    dialog_->Session().NewExercise();
    dialog_->ShowSession(true);
    QCOMPARE(dialog_->Session().Texts().title, std::string());
    QCOMPARE(dialog_->Session().Texts().statement, std::string());
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(qobject_cast<QPlainTextEdit*>(Find(140))->toPlainText(), QString());
    QVERIFY(!Find(21)->isEnabled());

    // A statement with bare LF line breaks is shown once; showing the
    // session again leaves the edit (and its caret) alone.
    dialog_->Session().SetStatementText("one\ntwo");
    dialog_->ShowSession();
    auto* statement = qobject_cast<QPlainTextEdit*>(Find(140));
    QCOMPARE(statement->toPlainText(), QStringLiteral("one\ntwo"));
    QTextCursor caret = statement->textCursor();
    caret.setPosition(2);
    statement->setTextCursor(caret);
    dialog_->ShowSession();
    QCOMPARE(statement->textCursor().position(), 2);
  }

  // Esc anywhere, the window's close button and "&Exit" end the dialog
  // with 0; Enter outside id::kConstraintEdit does nothing.
  void escCloseAndExitEndTheDialog_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc in the code edit") << "esc15";
    QTest::newRow("Esc in the statement") << "esc140";
    QTest::newRow("Esc in the title field") << "esc201";
    QTest::newRow("close button") << "close";
    QTest::newRow("menu Exit") << "exit";
  }
  void escCloseAndExitEndTheDialog() {
    QFETCH(QString, how);
    QSignalSpy finished(dialog_.get(), &QDialog::finished);
    QTest::keyClick(Find(15), Qt::Key_Return);
    QTest::keyClick(Find(201), Qt::Key_Return);
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog_->isVisible());
    if (how.startsWith("esc")) {
      QWidget* target = Find(how.mid(3).toInt());
      if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
      target->setFocus();
      QTest::keyClick(target, Qt::Key_Escape);
    } else if (how == "close") {
      dialog_->close();
    } else {
      ExercisesItem(4)->trigger();
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.front().front().toInt(), 0);
    QVERIFY(!dialog_->isVisible());
  }

  // The system font for the group boxes id::kResultGroup, id::kLayingOutGroup
  // and id::kExerciseGroup, the label " Edition: "
  // and the graph; the statement in Trebuchet; every other control in
  // Tahoma, 12 pixels (or their installed substitutes).
  void fontsByControl() {
    const QString tahoma = ResolveFace("Tahoma");
    const QString trebuchet = ResolveFace("Trebuchet");
    QVERIFY(QFontDatabase::hasFamily(tahoma));
    QVERIFY(QFontDatabase::hasFamily(trebuchet));
    QVERIFY(QFontDatabase::hasFamily(ResolveFace("times new roman")));
    QCOMPARE(ObjectiveFont().pixelSize(), 18);
    const auto controls = dialog_->ControlsInOrder();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto [id, control] = controls[i];
      const QByteArray row = QByteArray::number(id) + " at " + QByteArray::number(i);
      const bool system = id == 13 || id == 51 || id == 400 || id == 300 || (id == -1 && i > 10);
      const QFont font = control->font();
      if (system) {
        QVERIFY2(font == SystemFont(), row);
      } else if (id == 140) {
        QCOMPARE(font.family(), trebuchet);
        QCOMPARE(font.pixelSize(), 12);
      } else {
        QVERIFY2(
            font.family() == tahoma && font.pixelSize() == 12 && font.weight() == QFont::Normal,
            row);
      }
    }
    QCOMPARE(GetItemText(dialog_.get(), -1), std::string(" Constraints"));
  }

  // Refreshing with nothing changed changes no control or menu item; a
  // change of the statement changes id::kSaveStatement alone.
  void refreshChangesOnlyWhatDiffers() {
    int changes = 0;
    QList<QByteArray> changed;
    struct Counter : QObject {
      QList<QByteArray>* log;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ShowToParent ||
            event->type() == QEvent::HideToParent) {
          *log << watched->objectName().toLatin1();
        }
        return false;
      }
    } counter;
    counter.log = &changed;
    for (const auto& [id, control] : dialog_->ControlsInOrder())
      control->installEventFilter(&counter);
    for (QAction* action : dialog_->ExercisesMenu()->actions()) {
      connect(action, &QAction::changed, this, [&changes] { ++changes; });
    }
    for (int i = 0; i < 50; ++i) dialog_->RefreshControlStates();
    QCOMPARE(changed, QList<QByteArray>());
    QCOMPARE(changes, 0);
    qobject_cast<QPlainTextEdit*>(Find(140))->setPlainText("statement");
    dialog_->RefreshControlStates();
    QCOMPARE(changed, QList<QByteArray>({"id21"}));
    QCOMPARE(changes, 0);
  }

  // Edit 16 keeps its caret and its selection while a keypad button has
  // the focus, so a keypad press can replace the selection.
  void constraintEditKeepsItsSelectionForTheKeypad() {
    auto* edit = qobject_cast<QLineEdit*>(Find(16));
    edit->setFocus();
    QTest::keyClicks(edit, "x+y<=4");
    edit->setSelection(4, 2);  // "=4"
    QTest::mouseClick(Find(36), Qt::LeftButton);
    Find(36)->setFocus();
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("=4"));
    edit->setCursorPosition(3);
    Find(45)->setFocus();
    QCOMPARE(edit->cursorPosition(), 3);
  }

  // The fields take no more than the dialog reads of them: 254 characters,
  // the statement 1023 (a line break counting two); a paste keeps what fits.
  void fieldsTakeNoMoreThanIsRead() {
    auto* code = qobject_cast<QLineEdit*>(Find(15));
    code->setFocus();
    QTest::keyClicks(code, QString(260, '7'));
    QCOMPARE(code->text().size(), 254);
    auto* statement = qobject_cast<StatementEdit*>(Find(140));
    statement->setFocus();
    statement->setPlainText(QString(1020, 'a'));
    statement->moveCursor(QTextCursor::End);
    QTest::keyClick(statement, Qt::Key_Return);
    QTest::keyClicks(statement, "bcd");
    QCOMPARE(statement->TextLength(), 1023);
    QVERIFY(statement->toPlainText().endsWith("\nb"));
    statement->setPlainText(QString(1021, 'a'));
    statement->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("xyz");
    statement->paste();
    QVERIFY(statement->toPlainText().endsWith("axy"));
    QCOMPARE(GetItemText(dialog_.get(), 140, 1023).size(), std::size_t{1023});
  }

  // The colours by control kind, as the user sees them: sampled from the
  // painted client area where no text lies.
  void coloursByKind_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("dialog background") << QPoint(4, 596) << QColor(55, 166, 231);
    QTest::newRow("check box 20 (button colour)")
        << QPoint(652 + 86, 112 + 9) << QColor(238, 188, 0);
    QTest::newRow("caption band of group box 400 (button colour)")
        << QPoint(33, 19) << QColor(238, 188, 0);
    QTest::newRow("label -3 (static colour)") << QPoint(78 + 236, 218 + 8) << QColor(200, 222, 245);
    QTest::newRow("edit 120 (edit colour)") << QPoint(524 + 50, 432 + 10) << QColor(255, 255, 222);
    QTest::newRow("list 100 (list colour)") << QPoint(598 + 80, 218 + 95) << QColor(255, 243, 202);
    QTest::newRow("statement (edit colour)") << QPoint(32 + 300, 68 + 80) << QColor(255, 255, 222);
    QTest::newRow("graph background") << QPoint(76 + 300, 342 + 20) << QColor(255, 255, 224);
  }
  void coloursByKind() {
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    const QImage picture = dialog_->Client()->grab().toImage();
    QCOMPARE(picture.pixelColor(point), colour);
  }

  // A press on the save icon reaches the dialog, with the states brought
  // up to date first; a button takes its own press.
  void pressOnTheSaveIconReachesTheDialog() {
    QList<int> pressed;
    dialog_->SetMouseDownHandler([&](QPoint point) {
      pressed << ControlIdAtPoint(dialog_.get(), point);
      QVERIFY(dialog_->AppliedStates().statementEnabled);
    });
    qobject_cast<QPlainTextEdit*>(Find(140))->setPlainText("statement");
    QTest::mouseClick(Find(22), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(Find(5), Qt::LeftButton);
    QCOMPARE(pressed, (QList<int>{22}));
  }

  // F10 opens the menu bar, so the menu is there for the keyboard too.
  void f10OpensTheMenu() {
    dialog_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QTest::keyClick(dialog_.get(), Qt::Key_F10);
    QCOMPARE(dialog_->MenuBar()->activeAction(), dialog_->ExercisesMenu()->menuAction());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }

  // The command handler sees the commands in the dialog's terms; the Tools
  // handler is asked first and can take a command.
  void commandsReachTheHandlersInOrder() {
    QList<QPair<int, int>> seen;
    QList<int> offeredToTools;
    dialog_->SetToolCommandHandler([&](int id) {
      offeredToTools << id;
      return id == 501;
    });
    dialog_->SetCommandHandler([&](int id, int notification) {
      seen << qMakePair(id, notification);
      return id != 2;
    });
    QTest::mouseClick(Find(5), Qt::LeftButton);
    QTest::mouseClick(Find(36), Qt::LeftButton);
    qobject_cast<QLineEdit*>(Find(121))->setText("3");
    dialog_->Command(501, 0);
    Find(16)->setFocus();
    QTest::keyClick(Find(16), Qt::Key_Enter);
    QCOMPARE(seen, (QList<QPair<int, int>>{{5, 0}, {36, 0}, {121, kTextChanged}, {1, 0}}));
    QCOMPARE(offeredToTools, (QList<int>{5, 36, 121, 501, 1}));
  }
};

GRAFOPT_GUI_TEST_MAIN(PrincipalDialogTest)
#include "principal_dialog_test.moc"
