// The dialog toolkit over the real dialog's controls: 1-based positions
// with 0 for none, the number readers over control texts, the text cut,
// the Windows-1252 boundary, the control under a point and the centring.

#include <functional>
#include <memory>
#include <string>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>

#include "gui_test_main.h"
#include "session_files.h"
#include "ui/dialog_toolkit.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"

using namespace grafopt::ui;

namespace {

// Types each character of `text` as a key press carrying that text, as a
// keyboard layout with those characters would.
void TypeText(QWidget* target, const QString& text) {
  for (QChar c : text) {
    // The key code is 0, so what the widget can insert comes from the event's text alone.
    // sendEvent delivers at once, which is why an event on the stack will do.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

}  // namespace

// Qt Test finds the private slots by name and calls init() and cleanup() around each test function
// and each data row, so no test sees the texts or selections another left behind.
class DialogToolkitTest : public QObject {
  Q_OBJECT

 private:
  // Declared before dialog_ so that it is destroyed after it: the dialog is built on files in this
  // folder.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<PrincipalDialog> dialog_;

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialog_ = std::make_unique<PrincipalDialog>(grafopt::test::FilesIn(*folder_));
  }
  void cleanup() {
    // Done here rather than at the end of a test, because a failed QVERIFY or QCOMPARE returns
    // early. The responder may hold references to that test's locals, so it goes before the dialog
    // is destroyed.
    SetMessageResponder(nullptr);
    dialog_.reset();
  }

  // Each row works on id::kResultList, id::kTitles or id::kCode from an
  // empty control and checks what the helpers then report.
  void positionsTextsAndNumbers() {
    QWidget* d = dialog_.get();
    // `act` prepares the control and `holds` gives the verdict. The number rows leave `act` empty
    // and do both in `holds`.
    struct Row {
      const char* name;
      std::function<void()> act;
      std::function<bool()> holds;
    };
    // Positions run from 1 to ListCount inclusive. The bar after every item, the last too, makes
    // an extra empty item show up: "a|b|" against "a|b||".
    const auto texts = [d](int id) {
      std::string all;
      for (int i = 1; i <= ListCount(d, id); ++i) all += ListItemText(d, id, i) + "|";
      return all;
    };
    // The flag starts as the opposite of what is expected, so a reader that never writes it fails
    // the row. For "4x" it starts false and must come back true, with the value 0.
    const auto integer = [d](const char* text, std::int32_t value, bool error) {
      SetItemText(d, 15, text);
      bool flag = !error;
      return ReadIntegerField(d, 15, flag) == value && flag == error;
    };
    // Comparing doubles with == is sound here because 1000, -2.5 and 0 are held exactly.
    const auto real = [d](const char* text, double value, bool error) {
      SetItemText(d, 15, text);
      bool flag = !error;
      return ReadRealField(d, 15, flag) == value && flag == error;
    };
    const Row rows[] = {
        {"ListCurrent of an empty list is 0", [] {}, [d] { return ListCurrent(d, 150) == 0; }},
        {"ListCurrent of the first item is 1",
         [d] {
           ListAdd(d, 150, "a");
           ListAdd(d, 150, "b");
           ListSelect(d, 150, 1);
         },
         [d] { return ListCurrent(d, 150) == 1 && ListSelectedText(d, 150) == "a"; }},
        {"ListSelect 0 selects nothing",
         [d] {
           ListAdd(d, 150, "a");
           ListSelect(d, 150, 1);
           // Item 1 is selected first so that position 0 has a selection to clear.
           ListSelect(d, 150, 0);
         },
         [d] { return ListCurrent(d, 150) == 0 && ListSelectedText(d, 150).empty(); }},
        {"ListPut one past the last appends",
         [d] {
           ListAdd(d, 150, "a");
           // The list holds one item, so position 2 is count + 1.
           ListPut(d, 150, 2, "b");
         },
         [&] { return texts(150) == "a|b|"; }},
        {"ListPut on an item replaces it in place",
         [d] {
           for (const char* t : {"a", "b", "c"}) ListAdd(d, 150, t);
           ListPut(d, 150, 2, "B");
         },
         [&] { return texts(150) == "a|B|c|"; }},
        {"ListInsert before an item, ListDelete of a missing one does nothing",
         [d] {
           ListAdd(d, 150, "b");
           ListInsert(d, 150, 1, "a");
           // With two items, 3 is just past the end and 0 is the "none" position; neither may
           // change the list.
           ListDelete(d, 150, 3);
           ListDelete(d, 150, 0);
         },
         [&] { return texts(150) == "a|b|"; }},
        {"ComboCurrent is 0 with nothing chosen, 2 for the second",
         [d] {
           ComboAdd(d, 201, "first");
           ComboAdd(d, 201, "second");
         },
         [d] {
           // Read before ComboSelect changes it: adding items must not by itself choose one.
           const bool none = ComboCurrent(d, 201) == 0;
           ComboSelect(d, 201, 2);
           return none && ComboCurrent(d, 201) == 2 && GetItemText(d, 201) == "second";
         }},
        {"ComboSelect 0 empties the editable field",
         [d] {
           ComboAdd(d, 201, "first");
           ComboSelect(d, 201, 1);
           ComboSelect(d, 201, 0);
         },
         [d] { return ComboCurrent(d, 201) == 0 && GetItemText(d, 201).empty(); }},
        {"ComboReplace keeps the position, ComboInsert 0 appends",
         [d] {
           ComboAdd(d, 201, "a");
           ComboAdd(d, 201, "b");
           ComboReplace(d, 201, 1, "A");
           ComboInsert(d, 201, 0, "c");
         },
         [d] {
           // QComboBox counts from 0, so itemText(0) is the helpers' position 1 and itemText(2) is
           // the appended third item.
           auto* combo = qobject_cast<QComboBox*>(ItemHandle(d, 201));
           return combo->count() == 3 && combo->itemText(0) == "A" && combo->itemText(2) == "c";
         }},
        {"ReadIntegerField: 42 between blanks", [] {}, [&] { return integer("  42 ", 42, false); }},
        {"ReadIntegerField: $1F is 31", [] {}, [&] { return integer("$1F", 31, false); }},
        {"ReadIntegerField: 4x is an error", [] {}, [&] { return integer("4x", 0, true); }},
        {"ReadIntegerField: empty is 0", [] {}, [&] { return integer("", 0, false); }},
        {"ReadRealField: 1e3", [] {}, [&] { return real("1e3", 1000, false); }},
        {"ReadRealField: -2.5", [] {}, [&] { return real("-2.5", -2.5, false); }},
        {"ReadRealField: 1,5 is an error", [] {}, [&] { return real("1,5", 0, true); }},
        {"ReadRealField: empty is 0", [] {}, [&] { return real("", 0, false); }},
        {"GetItemText returns the first 254 characters",
         [d] { SetItemText(d, 140, std::string(300, 'x')); },
         [d] { return GetItemText(d, 140) == std::string(254, 'x'); }},
        {"texts cross as Windows-1252 bytes", [d] { SetItemText(d, 16, "\x80 5\xB2"); },
         [d] {
           // Checks both directions: byte 80 must become the euro sign and B2 the superscript two
           // inside Qt, and reading must give the same bytes back.
           return qobject_cast<QLineEdit*>(ItemHandle(d, 16))->text() ==
                      QString::fromUtf8("€ 5²") &&
                  GetItemText(d, 16) == "\x80 5\xB2";
         }},
        {"the statement's lines are joined by CR LF", [d] { SetItemText(d, 140, "one\r\ntwo"); },
         [d] { return GetItemText(d, 140, 1023) == "one\r\ntwo"; }},
    };
    // The list and combo are emptied before each row, so the rows do not depend on their order.
    // Fields 15, 16 and 140 are not, so a row using them sets its own text. The first failing row
    // ends the test under its name.
    for (const Row& row : rows) {
      ListReset(d, 150);
      ComboReset(d, 201);
      ComboSelect(d, 201, 0);
      row.act();
      QVERIFY2(row.holds(), row.name);
    }
  }

  // The program's own list changes send no selection command; the user's do.
  void onlyTheUsersSelectionIsACommand() {
    QList<QPair<int, int>> seen;
    dialog_->SetCommandHandler([&](int id, int notification) {
      seen << qMakePair(id, notification);
      return true;
    });
    dialog_->show();
    // The clicks below need a window on screen with its items laid out.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    ListSelect(dialog_.get(), 100, 2);
    ListPut(dialog_.get(), 100, 3, "x<=3");
    QCOMPARE(seen.size(), 0);
    auto* list = qobject_cast<QListWidget*>(dialog_->Control(100));
    // visualItemRect gives viewport coordinates, which is why the clicks go to the viewport and
    // not to the list.
    const QRect first = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    // The second click changes no selection but must still send a command: what counts is the
    // user's pick, not the change.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(seen, (QList<QPair<int, int>>{{100, 1}, {100, 1}}));
    QCOMPARE(ListCurrent(dialog_.get(), 100), 1);
    // The keyboard moves the selection; a click on the item it reached
    // picks it again.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(ListCurrent(dialog_.get(), 100), 2);
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // Two clicks on the first item, one Down key and one click on the second make four.
    QCOMPARE(seen.size(), 4);
  }

  // The control under a point, in template order, hidden ones included.
  void controlIdAtPoint_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("id");
    // The point is (751, 59), 5 pixels in from the doubled corner (746, 54), so it does not sit on
    // an edge.
    QTest::newRow("the save icon, over the hidden icon 23")
        << QPoint(373 * 2 + 5, 27 * 2 + 5) << 22;
    // The enclosing box is the expected answer, not the statement within it; QWidget::childAt
    // would look for the visible child instead and pass over hidden ones.
    QTest::newRow("the statement, inside group box 400") << QPoint(100, 100) << 400;
    QTest::newRow("the Solve button") << QPoint(322 * 2 + 2, 271 * 2 + 2) << 5;
    QTest::newRow("no control") << QPoint(2, 590) << 0;
    QTest::newRow("outside the dialog") << QPoint(-5, 900) << 0;
  }
  void controlIdAtPoint() {
    QFETCH(QPoint, point);
    QFETCH(int, id);
    QCOMPARE(ControlIdAtPoint(dialog_.get(), MakePointValue(point.x(), point.y())), id);
  }

  void centredPosition_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("position");
    // Half of what is left over on each axis: (640 - 300) / 2 = 170 and (480 - 200) / 2 = 140.
    QTest::newRow("300 x 200 on 640 x 480")
        << QSize(300, 200) << QRect(0, 0, 640, 480) << QPoint(170, 140);
    // 339 / 2 gives 169 and 279 / 2 gives 139.
    QTest::newRow("odd differences truncate")
        << QSize(301, 201) << QRect(0, 0, 640, 480) << QPoint(169, 139);
    // Truncation is towards zero for negative differences too: -61 / 2 is -30, where rounding down
    // would give -31.
    QTest::newRow("larger than the screen")
        << QSize(701, 500) << QRect(0, 0, 640, 480) << QPoint(-30, -10);
    // The screen's own origin is added: 1920 + 170 = 2090.
    QTest::newRow("a screen not at the origin")
        << QSize(300, 200) << QRect(1920, 0, 640, 480) << QPoint(2090, 140);
  }
  void centredPosition() {
    QFETCH(QSize, window);
    QFETCH(QRect, screen);
    QFETCH(QPoint, position);
    QCOMPARE(CentredPosition(window, screen), position);
  }

  // The dialog opens centred on the screen.
  void dialogOpensCentred() {
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    // The whole screen counts, not the area left free by task bars, and the window is measured
    // with its frame, so the wait for exposure must come first.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(dialog_->frameGeometry().topLeft(),
             CentredPosition(dialog_->frameGeometry().size(), screen));
  }

  // A typed character that Windows-1252 cannot hold is refused with a
  // message; the text stays as it was. Characters it holds go in.
  void typedCharactersOutsideWindows1252AreRefused() {
    QList<grafopt::Message> shown;
    // Records each message and answers Ok itself, so typing goes on without anyone pressing a
    // button.
    SetMessageResponder([&](const grafopt::Message& m) {
      shown << m;
      return grafopt::MessageAnswer::Ok;
    });
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    for (int id : {16, 140, 201}) {
      QWidget* target = dialog_->Control(id);
      // The combo box's text is typed into its inner line edit, so the keys are sent there.
      if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
      target->setFocus();
      TypeText(target, QString::fromUtf8("5é"));
      // Sent between accepted characters, so the final text shows that a refusal neither loses
      // what was typed before nor blocks what follows.
      TypeText(target, QString::fromUtf8("ł"));
      TypeText(target, QString::fromUtf8("€"));
      // Gives queued events a turn before the text is read.
      QTest::qWait(1);
      // The exact match also requires the field to be empty when the dialog opens.
      QCOMPARE(GetItemText(dialog_.get(), id), std::string("5\xE9\x80"));
    }
    // One refusal for each of the three controls; the accepted characters must add none.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.front(), RefusedCharacterMessage(U'\u0142'));
    QVERIFY(shown.front().text.find("U+0142") != std::string::npos);
  }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
GRAFOPT_GUI_TEST_MAIN(DialogToolkitTest)
#include "dialog_toolkit_test.moc"
