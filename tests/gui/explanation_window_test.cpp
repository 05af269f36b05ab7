// "Explain the solution" in the real dialog: grayed until a Solve that can
// be explained, then a window with the very text grafopt-solve --explain
// prints for the same exercise, selectable and copyable, closed by Esc
// without ending the dialog; grayed again once the exercise changes.

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "commands_fixture.h"
#include "dialog_input.h"
#include "gui_test_main.h"
#include "ui/commands.h"
#include "ui/explanation_window.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

using grafopt::testing::WorkFolder;
namespace id = grafopt::ui::id;

namespace {

// Runs `act` on the explanation window once it is open.
void WhenExplanationOpens(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act] {
    QDialog* window = grafopt::ui::OpenExplanationWindow();
    if (window == nullptr || !window->isVisible()) {
      WhenExplanationOpens(act);
      return;
    }
    act(window);
  });
}

// What grafopt-solve --explain prints on standard output, the line breaks
// before it left out as the window leaves them out.
QString CliExplanation(const QStringList& args) {
  QProcess solve;
  solve.start(QStringLiteral(GRAFOPT_SOLVE_PATH), QStringList{QStringLiteral("--explain")} + args);
  if (!solve.waitForFinished(30000)) return QStringLiteral("grafopt-solve did not end");
  QString out = QString::fromUtf8(solve.readAllStandardOutput());
  while (out.startsWith(QLatin1Char('\n'))) out.remove(0, 1);
  return out;
}

}  // namespace

class ExplanationWindowTest : public QObject {
  Q_OBJECT

 private:
  QAction* Explain() const {
    return dialog_->findChild<QAction*>(QStringLiteral("menu%1").arg(id::kExplain));
  }
  void Type(int controlId, const QString& text) {
    grafopt::testing::TypeInto(*dialog_, controlId, text);
  }
  void Click(int controlId) { grafopt::testing::Click(*dialog_, controlId); }
  void AddConstraint(const QString& text) { grafopt::testing::AddConstraint(*dialog_, text); }
  // The window's text, opened from the menu item (clicked, or by keyboard:
  // Alt+I, then E); the window then closed with Esc.
  enum class Open { Trigger, Keyboard };
  QString ShownText(Open how) {
    QString text;
    QString name;
    bool readOnly = false;
    bool focused = false;
    bool closedByEsc = false;
    WhenExplanationOpens([&](QDialog* window) {
      QApplication::setActiveWindow(window);
      if (auto* view = window->findChild<QPlainTextEdit*>(QStringLiteral("explanationText"))) {
        text = view->toPlainText();
        name = view->accessibleName();
        readOnly = view->isReadOnly() &&
                   (view->textInteractionFlags() & Qt::TextSelectableByKeyboard) != 0;
        focused = view->hasFocus();
        // Select all and copy, by keyboard, then Esc.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Escape);
      }
      closedByEsc = !window->isVisible();
      if (!closedByEsc) window->done(0);
    });
    if (how == Open::Trigger) {
      Explain()->trigger();
    } else {
      [&] {
        QMenu* info = dialog_->MenuBar()->actions().back()->menu();
        QVERIFY(info != nullptr && info->actions().contains(Explain()));
        QTest::keyClick(dialog_->focusWidget(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(info->isVisible());
        QTest::keyClick(info, Qt::Key_E);
      }();
    }
    [&] {
      QVERIFY(readOnly);
      QVERIFY(focused);
      QCOMPARE(name, QStringLiteral("Explanation"));
      QVERIFY(closedByEsc);
      QCOMPARE(grafopt::ui::OpenExplanationWindow(), nullptr);
      QVERIFY(dialog_->isVisible());  // Esc closed the window, not Grafopt
      QCOMPARE(QApplication::clipboard()->text(), text);
    }();
    return text;
  }

  std::unique_ptr<WorkFolder> folder_;
  std::unique_ptr<grafopt::ui::PrincipalDialog> dialog_;

 private slots:
  void init() {
    folder_ = std::make_unique<WorkFolder>();
    grafopt::ui::SetMessageResponder(
        [](const grafopt::Message&) { return grafopt::MessageAnswer::Ok; });
    dialog_ = std::make_unique<grafopt::ui::PrincipalDialog>();
    grafopt::ui::InstallCommands(*dialog_);
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    QVERIFY(Explain() != nullptr);
    QCOMPARE(Explain()->text(), QStringLiteral("&Explain the solution"));
  }
  void cleanup() {
    dialog_.reset();
    grafopt::ui::SetMessageResponder(nullptr);
    folder_.reset();
  }

  void grayedUntilSolvedThenShowsTheCommandLinesText() {
    QVERIFY(!Explain()->isEnabled());
    AddConstraint(QStringLiteral("2x+y<=100"));
    AddConstraint(QStringLiteral("x+y<=80"));
    AddConstraint(QStringLiteral("x<=40"));
    Type(id::kCoefficientA, QStringLiteral("30"));
    Type(id::kCoefficientB, QStringLiteral("20"));
    QVERIFY(!Explain()->isEnabled());
    Click(id::kSolve);
    QVERIFY(Explain()->isEnabled());
    const QString expected = CliExplanation(
        {"-a", "30", "-b", "20", "--", "x>=0", "y>=0", "2x+y<=100", "x+y<=80", "x<=40"});
    QVERIFY(expected.contains(QStringLiteral("C) (20,60)")));
    QVERIFY(expected.contains(QStringLiteral("binding: [3] 2x+y<=100, [4] x+y<=80")));
    QCOMPARE(ShownText(Open::Trigger), expected);

    // The exercise changed: its old Solve is no longer explained.
    AddConstraint(QStringLiteral("y<=50"));
    QVERIFY(!Explain()->isEnabled());
    Click(id::kSolve);
    QVERIFY(Explain()->isEnabled());
  }

  void aSolveWithoutRegionExplainsWhy() {
    AddConstraint(QStringLiteral("x+y>=4"));
    AddConstraint(QStringLiteral("x+y<=2"));
    Type(id::kCoefficientA, QStringLiteral("1"));
    Type(id::kCoefficientB, QStringLiteral("1"));
    Click(id::kSolve);
    QVERIFY(Explain()->isEnabled());
    const QString expected =
        CliExplanation({"-a", "1", "-b", "1", "--", "x>=0", "y>=0", "x+y>=4", "x+y<=2"});
    QVERIFY(expected.startsWith(QStringLiteral("No region: ")));
    QCOMPARE(ShownText(Open::Keyboard), expected);
  }

  void anotherRefusalLeavesItGrayed() {
    Type(id::kCoefficientB, QStringLiteral("1"));  // A missing: Z is not defined
    Click(id::kSolve);
    QVERIFY(!Explain()->isEnabled());
  }
};

GRAFOPT_GUI_TEST_MAIN(ExplanationWindowTest)
#include "explanation_window_test.moc"
