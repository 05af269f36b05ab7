// The message boxes and the About box as the user meets them, and the
// program among bad surroundings: a damaged store, a folder in place of the
// store, no display.

#include <memory>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "gui_test_main.h"
#include "session_files.h"
#include "store_fixture.h"
#include "ui/about_box.h"
#include "ui/dialog_toolkit.h"
#include "ui/grafopt_program.h"
#include "ui/language.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"

using grafopt::Message;
using grafopt::MessageAnswer;
using grafopt::MessageButtons;
using grafopt::test::FilesIn;
using namespace grafopt::ui;

namespace {

// Runs `act` on the first modal message box once it is open.
void WhenBoxOpens(std::function<void(QMessageBox*)> act) {
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      WhenBoxOpens(act);
      return;
    }
    act(box);
  });
}

// Runs `act` on the About box once it is open.
void WhenAboutOpens(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act] {
    QDialog* box = OpenAboutBox();
    if (box == nullptr || !box->isVisible()) {
      WhenAboutOpens(act);
      return;
    }
    act(box);
  });
}

}  // namespace

class BoxesAndSurroundingsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    SetMessageResponder(nullptr);
    SetProgramEnd(nullptr);
  }

  // The real box: the caption, the text as plain text (a constraint's "<"
  // is no markup), the buttons, and what Esc answers.
  void realBoxAnswers_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK box, Enter") << int(MessageButtons::Ok) << int(Qt::Key_Return) << 1;
    QTest::newRow("OK box, Esc") << int(MessageButtons::Ok) << int(Qt::Key_Escape) << 1;
    QTest::newRow("Yes/No, Esc is No") << int(MessageButtons::YesNo) << int(Qt::Key_Escape) << 7;
    QTest::newRow("Yes/No/Cancel, Esc is Cancel")
        << int(MessageButtons::YesNoCancel) << int(Qt::Key_Escape) << 2;
    QTest::newRow("Yes/No/Cancel, Y") << int(MessageButtons::YesNoCancel) << int(Qt::Key_Y) << 6;
  }
  void realBoxAnswers() {
    QFETCH(int, buttons);
    QFETCH(int, key);
    QFETCH(int, answer);
    QString caption;
    QString text;
    int buttonCount = 0;
    Qt::TextFormat format = Qt::AutoText;
    WhenBoxOpens([&](QMessageBox* box) {
      caption = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      buttonCount = static_cast<int>(box->buttons().size());
      QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    const MessageAnswer got = ShowMessage({"Incorrect expression", "<b>x</b><=3\r\nnext",
                                           static_cast<MessageButtons>(buttons), true});
    QCOMPARE(int(got), answer);
    QCOMPARE(caption, QStringLiteral("Incorrect expression"));
    QCOMPARE(text, QStringLiteral("<b>x</b><=3\nnext"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttonCount, buttons == int(MessageButtons::Ok)      ? 1
                          : buttons == int(MessageButtons::YesNo) ? 2
                                                                  : 3);
  }

  // Closing a Yes/No/Cancel box with its close button answers Cancel.
  void closingAQuestionIsCancel() {
    WhenBoxOpens([](QMessageBox* box) { box->close(); });
    QCOMPARE(ShowMessage({"Save at the same record?", "[No] => at new record",
                          MessageButtons::YesNoCancel, true}),
             MessageAnswer::Cancel);
  }

  // A run-time error: the box says what, where and why, then the program
  // ends with status 1.
  void runTimeErrorShowsTheReasonAndEnds() {
    QList<Message> shown;
    int ended = -1;
    SetMessageResponder([&](const Message& m) {
      shown << m;
      return MessageAnswer::Ok;
    });
    SetProgramEnd([&](int status) { ended = status; });
    ShowResult({grafopt::Status::RunTimeError, {}, {28, "Cannot write", "Grafopt.exc"}},
               AfterRunTimeError::EndProgram);
    QCOMPARE(ended, 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().caption, std::string("Run-time error"));
    QCOMPARE(shown.front().text, std::string("Cannot write Grafopt.exc: No space left on device"));
  }

  // The About box: caption "About " and the program's name, the year of
  // the program file, OK; it has no owner, so the main dialog stays usable.
  void aboutBoxShowsTheProgramAndCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close button") << "close";
  }
  void aboutBoxShowsTheProgramAndCloses() {
    QFETCH(QString, how);
    QTemporaryDir folder;
    PrincipalDialog dialog(FilesIn(folder));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QString caption;
    QString year;
    QString description;
    QString ok;
    QString name;
    bool mainUsable = false;
    bool owned = true;
    int solveClicks = 0;
    dialog.SetCommandHandler([&](int id, int) {
      solveClicks += id == 5 ? 1 : 0;
      return id == 5;
    });
    WhenAboutOpens([&](QDialog* box) {
      caption = box->windowTitle();
      name = box->accessibleName();
      owned = box->parentWidget() != nullptr;
      description = QString::fromStdString(GetItemText(box, 50));
      year = QString::fromStdString(GetItemText(box, 51));
      auto* button = qobject_cast<QPushButton*>(ItemHandle(box, 1));
      ok = button->accessibleName();
      // A click on the main dialog still reaches it.
      QTest::mouseClick(dialog.Control(5), Qt::LeftButton);
      mainUsable = solveClicks == 1 && QApplication::activeModalWidget() == nullptr &&
                   box->windowModality() == Qt::NonModal;
      if (how == "ok") {
        QTest::mouseClick(button, Qt::LeftButton);
      } else if (how == "enter") {
        QTest::keyClick(box, Qt::Key_Return);
      } else if (how == "esc") {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        box->close();
      }
    });
    dialog.Command(997, 0);
    QVERIFY(OpenAboutBox() == nullptr);
    QCOMPARE(caption, QStringLiteral("About ") +
                          QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    QCOMPARE(name, QStringLiteral("About"));
    QCOMPARE(ok, QStringLiteral("OK"));
    QCOMPARE(description, QStringLiteral("Linear programming"));
    QCOMPARE(year,
             QString::number(
                 QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date().year()));
    QVERIFY(!owned);
    QVERIFY(mainUsable);
  }

  // Ending the main dialog while the About box is open ends both at once.
  void endingTheDialogClosesTheAboutBox() {
    QTemporaryDir folder;
    PrincipalDialog dialog(FilesIn(folder));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);
    WhenAboutOpens([&](QDialog*) { QTest::keyClick(dialog.Control(16), Qt::Key_Escape); });
    dialog.Command(997, 0);
    QCOMPARE(finished.count(), 1);
    QVERIFY(OpenAboutBox() == nullptr);
  }

  // The year follows the file's last change, not the build.
  void fileYearFollowsTheFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("program");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(1994, 5, 1), QTime(12, 0)),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(FileYearText(path.toStdString()), std::string("1994"));
    QCOMPARE(FileYearText(folder.filePath("missing").toStdString()), std::string());
  }

  void aboutTablesFollowTheLanguage() {
    QCOMPARE(std::string(AboutCaptionPrefix(kCatalan)), std::string("Quant a "));
    QCOMPARE(std::string(AboutOkCaption(kCatalan)), std::string("B\xE9"));
    QCOMPARE(std::string(AboutCaptionPrefix(kSpanish)), std::string("Sobre "));
    QCOMPARE(std::string(AboutOkCaption(kSpanish)), std::string("Bueno"));
    QCOMPARE(std::string(AboutCaptionPrefix(kEnglish)), std::string("About "));
  }

  // A torn record at the end of the store is not listed; the whole ones
  // are, and none is chosen.
  void damagedStoreListsItsWholeRecords() {
    QTemporaryDir folder;
    const grafopt::SessionFiles files = FilesIn(folder);
    grafopt::test::WriteStore(files.storePath, {"Diet", "Transport"}, 100);
    PrincipalDialog dialog(files);
    QVERIFY(dialog.StartResult().Ok());
    auto* combo = qobject_cast<QComboBox*>(dialog.Control(201));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("Transport"));
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(GetItemText(&dialog, 15), std::string("3"));
  }

  // A folder where the store should be: a run-time error naming it, and
  // no title list that a later save could overwrite.
  void folderInPlaceOfTheStoreIsARunTimeError() {
    QTemporaryDir folder;
    const grafopt::SessionFiles files = FilesIn(folder);
    QVERIFY(QDir().mkpath(QString::fromStdString(files.storePath)));
    PrincipalDialog dialog(files);
    QCOMPARE(dialog.StartResult().status, grafopt::Status::RunTimeError);
    QCOMPARE(dialog.StartResult().failure.path, files.storePath);
    QCOMPARE(qobject_cast<QComboBox*>(dialog.Control(201))->count(), 0);
  }

  // The program ends with status 0 when its dialog ends by Esc or by
  // closing the window.
  void programEndsWithZero_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close button") << false;
  }
  void programEndsWithZero() {
    QFETCH(bool, escape);
    QTemporaryDir folder;
    std::function<void()> end;
    end = [&end, escape] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<PrincipalDialog*>(window);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        if (escape) {
          QTest::keyClick(dialog->Control(15), Qt::Key_Escape);
        } else {
          dialog->close();
        }
        return;
      }
      QTimer::singleShot(0, end);
    };
    QTimer::singleShot(0, end);
    QCOMPARE(RunGrafopt(FilesIn(folder)), 0);
  }

  // A folder in place of the store: the run-time error box names it and
  // why, the program ends with 1, and the folder is left as it was.
  void programEndsWithOneWhenTheStoreIsAFolder() {
    QTemporaryDir folder;
    const grafopt::SessionFiles files = FilesIn(folder);
    QVERIFY(QDir().mkpath(QString::fromStdString(files.storePath)));
    QList<Message> shown;
    QList<int> ended;
    SetMessageResponder([&](const Message& m) {
      shown << m;
      return MessageAnswer::Ok;
    });
    SetProgramEnd([&](int status) { ended << status; });
    QCOMPARE(RunGrafopt(files), 1);
    QCOMPARE(ended, QList<int>{1});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().caption, std::string("Run-time error"));
    QVERIFY2(shown.front().text.find("Grafopt.exc") != std::string::npos,
             shown.front().text.c_str());
    QVERIFY2(shown.front().text.find("Cannot open") != std::string::npos,
             shown.front().text.c_str());
    QVERIFY(QFileInfo(QString::fromStdString(files.storePath)).isDir());
  }

  // Without a display the program says so in one line and ends with 1.
  void noDisplayIsOneLineAndStatusOne() {
    QProcess grafopt;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", ":4711");
    environment.remove("WAYLAND_DISPLAY");
    grafopt.setProcessEnvironment(environment);
    QTemporaryDir folder;
    grafopt.setWorkingDirectory(folder.path());
    grafopt.start(QStringLiteral(GRAFOPT_PROGRAM), {});
    QVERIFY(grafopt.waitForFinished(30000));
    QCOMPARE(grafopt.exitStatus(), QProcess::NormalExit);
    QCOMPARE(grafopt.exitCode(), 1);
    const QByteArray error = grafopt.readAllStandardError();
    QCOMPARE(error.count('\n'), 1);
    QVERIFY2(error.startsWith("Grafopt: cannot open a window: "), error);
    QVERIFY(!QFileInfo::exists(folder.filePath("Grafopt.exc")));
  }
};

GRAFOPT_GUI_TEST_MAIN(BoxesAndSurroundingsTest)
#include "boxes_and_surroundings_test.moc"
