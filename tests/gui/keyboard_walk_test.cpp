// Grafopt used with the keyboard alone: what a focused control does with
// the keys a keyboard user presses.

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "gui_test_main.h"
#include "ui/commands.h"
#include "ui/principal_dialog.h"

using grafopt::SessionFiles;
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
    SessionFiles files;
    files.storePath = folder_->filePath(QStringLiteral("Grafopt.exc")).toStdString();
    files.textsFolder = folder_->path().toStdString();
    dialog_ = std::make_unique<PrincipalDialog>(files);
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
};

GRAFOPT_GUI_TEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"
