// Grafopt used with the keyboard alone: what a focused control does with
// the keys a keyboard user presses.

#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "gui_test_main.h"
#include "session_files.h"
#include "ui/commands.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"

using grafopt::Message;
using grafopt::MessageAnswer;
using grafopt::test::FilesIn;
using namespace grafopt::ui;

class KeyboardWalkTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<PrincipalDialog> dialog_;

  template <typename T>
  T* Find(int id) const {
    return dialog_->findChild<T*>(QStringLiteral("id%1").arg(id));
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialog_ = std::make_unique<PrincipalDialog>(FilesIn(*folder_));
    InstallCommands(*dialog_);
    dialog_->show();
    // Without a window manager (Xvfb) nothing activates a new window but
    // the program itself.
    dialog_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }
  void cleanup() {
    dialog_.reset();
    folder_.reset();
  }

  // Enter on a focused push button presses it, as Space does: "Solve"
  // solves, a keypad key goes into the constraint being edited.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }
  void enterPressesTheFocusedButton() {
    QFETCH(int, key);
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClicks(Find<QLineEdit>(120), QStringLiteral("1"));
    QTest::keyClicks(Find<QLineEdit>(121), QStringLiteral("2"));

    auto* solve = Find<QPushButton>(5);
    solve->setFocus(Qt::TabFocusReason);
    QTest::keyClick(solve, Qt::Key(key), modifiers);
    QTRY_COMPARE(Find<QListWidget>(150)->count(), 1);

    auto* seven = Find<QPushButton>(36);
    seven->setFocus(Qt::TabFocusReason);
    QTest::keyClick(seven, Qt::Key(key), modifiers);
    QTRY_COMPARE(Find<QLineEdit>(16)->text(), QStringLiteral("7"));
    QCOMPARE(QApplication::focusWidget(), seven);
  }

  // An arrow key or the wheel in the title field never replaces the exercise
  // being typed with a stored one: the keys open the list, and only a title
  // chosen there loads its exercise.
  void titleFieldArrowsOpenTheListAndLoseNothing() {
    // The work typed is given up when another title is chosen (No).
    SetMessageResponder([](const Message& m) {
      return m.caption == "Save the changes?" ? MessageAnswer::No : MessageAnswer::Ok;
    });
    auto* combo = Find<QComboBox>(201);
    auto* a = Find<QLineEdit>(120);
    QTest::keyClicks(a, QStringLiteral("1"));
    QTest::keyClicks(Find<QLineEdit>(121), QStringLiteral("2"));
    combo->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Stored"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(combo->count(), 1);
    dialog_->Command(9, 0);  // "New"
    combo->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Being typed"));
    QTest::keyClicks(a, QStringLiteral("5"));

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
      combo->lineEdit()->setFocus(Qt::TabFocusReason);
      QTest::keyClick(combo->lineEdit(), key);
      QCOMPARE(combo->currentText(), QStringLiteral("Being typed"));
      QCOMPARE(a->text(), QStringLiteral("5"));
      QTRY_VERIFY(combo->view()->isVisible());
      combo->hidePopup();
    }
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentText(), QStringLiteral("Being typed"));
    QCOMPARE(a->text(), QStringLiteral("5"));

    // Chosen in the list, the stored exercise comes back.
    combo->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->view()->setCurrentIndex(combo->model()->index(0, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_COMPARE(a->text(), QStringLiteral("1"));
    QCOMPARE(combo->currentText(), QStringLiteral("Stored"));
    SetMessageResponder(nullptr);
  }
};

GRAFOPT_GUI_TEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"
