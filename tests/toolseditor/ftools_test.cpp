// The Tools editor driven through its real form, as a user would: clicks,
// keys and typing on the controls, found by their names.
#include "toolseditor/ftools.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "fileio/scripted_ops.h"
#include "toolseditor/editor_dialogs.h"

namespace grafopt::toolseditor {
namespace {

// A tool takes four lines: title, file, work directory and parameters, each ended by CR LF and
// left empty when unused. The list ends at an empty title line, so three tools make 3 * 4 + 1 = 13
// lines.
const std::string kThree =
    "One\r\none.exe\r\n\r\n\r\n"
    "Two\r\ntwo.txt\r\n/docs\r\n-p\r\n"
    "Three\r\nthree\r\n\r\n\r\n"
    "\r\n";

// Builds a list of count tools in the same form as kThree. Numbered(1) is "Tool 1", "prog1", two
// empty lines and the empty line that ends the list.
std::string Numbered(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += "Tool " + std::to_string(i) + "\r\nprog" + std::to_string(i) + "\r\n\r\n\r\n";
  }
  return bytes + "\r\n";
}

// Runs the form in a temporary current directory, with message boxes and the file chooser replaced
// by callbacks. A test queues its answers before the click that raises the question, then looks at
// shown_, the controls and the file.
class FToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    oldDirectory_ = QDir::currentPath();
    // The tests name Tools.rel and Lng.txt without a folder, so the current directory has to be
    // the temporary one before a form is opened.
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    // Set before a form exists, because a form can already show a message while it starts. Each
    // message is recorded first, then answered from the front of answers_.
    SetEditorMessageResponder([this](const EditorMessage& m) {
      shown_.push_back(m);
      // With no answer queued, an Ok box gets Ok and a question gets No, so a question that a test
      // did not expect confirms nothing.
      if (answers_.empty())
        return m.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
      const MessageAnswer a = answers_.front();
      answers_.pop_front();
      return a;
    });
    // chosen_ is read when the form asks, not here, so a test can change it between two clicks on
    // the browse button.
    SetOpenFileChooser([this] { return chosen_; });
  }
  void TearDown() override {
    // The form goes first, while the callbacks that capture this fixture are still set. The
    // current directory leaves the temporary folder before folder_ is destroyed and removes it.
    form_.reset();
    SetEditorMessageResponder(nullptr);
    SetOpenFileChooser(nullptr);
    QDir::setCurrent(oldDirectory_);
  }

  static void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR LF as the two bytes given on every platform, which the byte-for-byte
    // comparisons need.
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Starts the editor anew, and may be called several times in a test. The new form is built
  // before the old one is destroyed by the assignment, so for a moment both exist. Files that the
  // start should read must be written before this call.
  FTools& Open(const QString& commandLine = QStringLiteral("Engl"),
               FileOps& ops = SystemFileOps()) {
    form_ = std::make_unique<FTools>(commandLine, ops);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    // Qt reports a focus widget only while a window of the program is active, so the tests of key
    // input and focus need this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    return *form_;
  }
  template <typename W = QWidget>
  W* Find(const char* name) {
    W* w = form_->findChild<W*>(name);
    // A missing control is reported by its name, but the check does not end the test: the caller
    // still gets the null pointer.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The QByteArray from toLatin1 lives until the end of the full expression, so the pointer passed
  // to Find stays valid during the search.
  QLineEdit* Ed(int i) { return Find<QLineEdit>(QStringLiteral("Ed%1").arg(i).toLatin1()); }
  QListWidget* Lst() { return Find<QListWidget>("Lst"); }
  void Click(const char* button) { QTest::mouseClick(Find(button), Qt::LeftButton); }
  void Pick(int row) {
    QListWidget* list = Lst();
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list widget around it.
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  }
  // Replaces what the field holds: the old text is selected and deleted by key, then the new text
  // is typed. An empty text just clears the field.
  void Type(int field, const QString& text) {
    QLineEdit* ed = Ed(field);
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Delete);
    // Character by character with its text, so letters beyond ASCII are typed too.
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, ed, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  QStringList Titles() {
    QStringList titles;
    for (int i = 0; i < Lst()->count(); ++i) titles << Lst()->item(i)->text();
    return titles;
  }
  // The order is that of a tool's lines in the file: title, file, work directory, parameters.
  QStringList Fields() {
    QStringList fields;
    for (int i = 0; i < 4; ++i) fields << Ed(i)->text();
    return fields;
  }

  QTemporaryDir folder_;
  QString oldDirectory_;
  std::unique_ptr<FTools> form_;
  // Messages add up over several calls of Open, so a test that loops over rows and counts them
  // clears this at the start of each row.
  std::vector<EditorMessage> shown_;
  std::deque<MessageAnswer> answers_;
  // No value stands for a chooser that was cancelled.
  std::optional<QString> chosen_;
};

TEST_F(FToolsTest, ControlsSitAtTheirPixelPlaces) {
  Open();
  // At 15 twips to a pixel, 5985 / 15 = 399 and 3150 / 15 = 210.
  EXPECT_EQ(form_->size(), QSize(399, 210));  // 5985 x 3150 twips
  EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Equal smallest and largest sizes mean that the user cannot resize the form, which the fixed
  // pixel places rely on.
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
  // Each rectangle is relative to the parent named beside it. Ed0 at (11, 30) in Ped, which is at
  // (187, 17), therefore appears at (198, 47) in the form.
  const struct {
    const char* name;
    const char* parent;
    QRect pixels;
  } rows[] = {
      {"EtTools", "FTools", {10, 7, 68, 19}}, {"Lst", "FTools", {9, 20, 143, 158}},
      {"BtNou", "FTools", {155, 23, 23, 15}}, {"BtBrr", "FTools", {156, 40, 23, 16}},
      {"Ped", "FTools", {187, 17, 202, 185}}, {"Ed0", "Ped", {11, 30, 177, 19}},
      {"Ed1", "Ped", {12, 71, 177, 19}},      {"Ed2", "Ped", {11, 106, 177, 19}},
      {"Ed3", "Ped", {11, 141, 177, 19}},     {"BtCerc", "Ped", {158, 56, 30, 13}},
      {"OkEd", "Ped", {8, 163, 34, 17}},      {"BtEsc", "FTools", {20, 185, 53, 20}},
      {"BtOk", "FTools", {80, 185, 53, 20}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* w = Find(row.name);
    EXPECT_EQ(w->geometry(), row.pixels);
    EXPECT_EQ(w->parentWidget()->objectName(), row.parent);
  }
  const int labelTops[] = {15, 56, 92, 127};
  for (int i = 0; i < 4; ++i) {
    auto* label = Find<QLabel>(QStringLiteral("Et%1").arg(i).toLatin1());
    EXPECT_EQ(label->pos(), QPoint(11, labelTops[i]));
    EXPECT_EQ(label->size(), label->sizeHint());  // sized to its text
    EXPECT_FALSE(label->autoFillBackground());
  }
  for (const char* small : {"BtNou", "BtBrr"}) {
    SCOPED_TRACE(small);
    QWidget* b = Find(small);
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(0, 255, 255));
    EXPECT_EQ(b->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 9.75);
  }
  EXPECT_FALSE(Find<QPushButton>("OkEd")->icon().isNull());
  EXPECT_FALSE(form_->windowIcon().isNull());
}

TEST_F(FToolsTest, TextsAndAccessibleNamesFollowTheLanguage) {
  // The rows cover both sources of the language: a word on the command line without a file, and an
  // empty word with Lng.txt. The last file starts with a comma, so its first item is empty and the
  // texts are English.
  const struct {
    const char* commandLine;
    const char* lngTxt;    // nullptr: no file
    QStringList captions;  // form, EtTools, Ped, Et(0..3)
    QString storeTool;
  } rows[] = {
      {"Engl",
       nullptr,
       {"Tools edition", "Tools", "Tool", "Title", "File", "Work directory", "Parameters"},
       "Store tool"},
      {"Cat",
       nullptr,
       {"Edició eines", "Eines", "Eina", "Títol", "Fitxer", "Directori de treball", "Paràmetres"},
       "Desar eina"},
      {"",
       "esp\r\n",
       {"Edición utilidades", "Utilidades", "Utilidad", "Título", "Fichero",
        "Directorio de trabajo", "Parámetros"},
       "Guardar utilidad"},
      {"",
       ",\r\n",
       {"Tools edition", "Tools", "Tool", "Title", "File", "Work directory", "Parameters"},
       "Store tool"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.commandLine + std::string("/") + (row.lngTxt ? row.lngTxt : "-"));
    // The file of the row before must go, or a row without a file would not test that case.
    QFile::remove("Lng.txt");
    if (row.lngTxt) Write("Lng.txt", row.lngTxt);
    Open(QString::fromUtf8(row.commandLine));
    EXPECT_EQ(form_->windowTitle(), row.captions[0]);
    // Assistive technology sees a window with the caption.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), row.captions[0]);
    EXPECT_EQ(Find<QLabel>("EtTools")->text(), row.captions[1]);
    EXPECT_EQ(Find<QGroupBox>("Ped")->title(), row.captions[2]);
    // The list and the fields have no caption of their own, so a screen reader gets the text of
    // the label that belongs to each.
    EXPECT_EQ(Lst()->accessibleName(), row.captions[1]);
    // Label and field i share captions[3 + i]: for i = 1 in Catalan that is captions[4], "Fitxer".
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Find<QLabel>(QStringLiteral("Et%1").arg(i).toLatin1())->text(),
                row.captions[3 + i]);
      EXPECT_EQ(Ed(i)->accessibleName(), row.captions[3 + i]);
    }
    // This button shows an icon, so its purpose can be read only from the accessible name.
    EXPECT_EQ(Find("OkEd")->accessibleName(), row.storeTool);
    const std::pair<const char*, const char*> captioned[] = {
        {"BtNou", "+"}, {"BtBrr", "-"}, {"BtCerc", "···"}, {"BtEsc", "Esc"}, {"BtOk", "Ok"}};
    for (const auto& [name, caption] : captioned) {
      EXPECT_EQ(Find<QPushButton>(name)->text(), QString::fromUtf8(caption));
      EXPECT_EQ(Find(name)->accessibleName(), QString::fromUtf8(caption));
    }
  }
}

TEST_F(FToolsTest, PickingAToolShowsItAndStoringReplacesItInPlace) {
  Write("Tools.rel", kThree);
  Open();
  EXPECT_EQ(Titles(), QStringList({"One", "Two", "Three"}));
  // No tool is picked at the start, so the fields are empty although the list is not.
  EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));
  Pick(1);
  EXPECT_EQ(Fields(), QStringList({"Two", "two.txt", "/docs", "-p"}));
  // A comma and quotes are put in on purpose: the file separates fields by line, so they must come
  // back in the file unchanged, with no quoting added.
  Type(1, QStringLiteral("deux, \"two\".txt"));
  Click("OkEd");
  // The list is refilled and the fields are cleared for the next tool.
  EXPECT_EQ(Titles(), QStringList({"One", "Two", "Three"}));
  EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));
  EXPECT_TRUE(Lst()->selectedItems().isEmpty());
  // Storing changes the list in the form; it is Ok that writes the file and closes the form.
  Click("BtOk");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(Read("Tools.rel"),
            "One\r\none.exe\r\n\r\n\r\n"
            "Two\r\ndeux, \"two\".txt\r\n/docs\r\n-p\r\n"
            "Three\r\nthree\r\n\r\n\r\n"
            "\r\n");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(FToolsTest, NewThenStoreAppendsAtTheEndInWindows1252) {
  Write("Tools.rel", kThree);
  Open();
  Pick(0);
  // A tool is picked just before, so this also shows that the button drops the selection.
  // Otherwise the store below would replace "One" instead of adding a tool.
  Click("BtNou");
  EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));
  Type(0, QStringLiteral("Café"));
  Type(1, QStringLiteral("menú.pdf"));
  Type(3, QStringLiteral("a b"));
  Click("OkEd");
  EXPECT_EQ(Titles(), QStringList({"One", "Two", "Three", "Café"}));
  Click("BtOk");
  // The new tool goes in front of the line that ends the list: substr drops the last CR LF, and
  // the final one here puts it back. In Windows-1252 é is the single byte E9 and ú the single byte
  // FA, where UTF-8 would take two bytes each.
  EXPECT_EQ(Read("Tools.rel"),
            kThree.substr(0, kThree.size() - 2) + "Caf\xE9\r\nmen\xFA.pdf\r\n\r\na b\r\n\r\n");
}

TEST_F(FToolsTest, EraseAsksAndTakesOutOnlyOnYes) {
  Write("Tools.rel", kThree);
  Open(QStringLiteral("Esp"));
  Click("BtBrr");  // no tool picked: nothing asked
  EXPECT_TRUE(shown_.empty());

  Pick(1);
  // The answer must be queued before the click, since the question is asked and answered inside
  // it.
  answers_ = {MessageAnswer::No};
  Click("BtBrr");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "Confirmar eliminación");
  // The title is "Two" in the list, but the question shows it in upper case.
  EXPECT_EQ(shown_[0].text, "¿Eliminar TWO ?");
  EXPECT_EQ(shown_[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(Titles(), QStringList({"One", "Two", "Three"}));

  answers_ = {MessageAnswer::Yes};
  // There is no new Pick here: after the answer No the tool has to be still selected, so the
  // second click asks about the same one.
  Click("BtBrr");
  EXPECT_EQ(Titles(), QStringList({"One", "Three"}));
  EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));
  Click("BtOk");
  EXPECT_EQ(Read("Tools.rel"), "One\r\none.exe\r\n\r\n\r\nThree\r\nthree\r\n\r\n\r\n\r\n");
}

TEST_F(FToolsTest, EraseQuestionInEnglishUpperCasesTheTitle) {
  Write("Tools.rel", "Notepad\r\nnotepad.exe\r\n\r\n\r\n\r\n");
  Open();
  Pick(0);
  answers_ = {MessageAnswer::Yes};
  Click("BtBrr");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "Confirm erasing");
  // The upper case applies to the title alone, not to the rest of the question.
  EXPECT_EQ(shown_[0].text, "Erase NOTEPAD ?");
  EXPECT_TRUE(Titles().isEmpty());
}

TEST_F(FToolsTest, EscEscButtonAndClosingLeaveTheFileByteForByte) {
  const char* ways[] = {"Esc key", "Esc button", "close"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    // Every way of leaving starts from the same file, so a change made by one cannot hide behind
    // another.
    Write("Tools.rel", kThree);
    Open();
    Pick(0);
    Type(0, QStringLiteral("Changed"));
    Click("OkEd");
    Click("BtNou");
    Type(0, QStringLiteral("Added"));
    Click("OkEd");
    // Makes sure that there is something to lose: one tool was changed and a fourth was added
    // before the form is left.
    ASSERT_EQ(Titles().size(), 4);
    // Comparing pointers is enough, because way is copied from an element of this same array.
    if (way == ways[0]) {
      // The key goes to a field and not to the form, so Esc has to work while the user is typing.
      QTest::keyClick(Ed(2), Qt::Key_Escape);
    } else if (way == ways[1]) {
      Click("BtEsc");
    } else {
      form_->close();
    }
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(Read("Tools.rel"), kThree);
  }
  // Leaving without Ok drops the changes without asking about them.
  EXPECT_TRUE(shown_.empty());
}

TEST_F(FToolsTest, OkWithAnEmptyListWritesOneEmptyLine) {
  Open(QString());  // no word, no Lng.txt, no Tools.rel: English, and no message at Ok
  Click("BtOk");
  // Ok creates the file even for an empty list, which consists of just the line that ends it.
  EXPECT_EQ(Read("Tools.rel"), "\r\n");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(FToolsTest, WithoutALanguageOkRefreshesACallingFormsMenu) {
  Write("Tools.rel", kThree);
  Open(QString());  // no word and no Lng.txt
  QStringList items;
  // The callback stands in for the calling form's menu. It receives an item's index, its caption
  // and whether it is visible, and returns false for an item the form does not have.
  form_->SetHostForm([&items](int index, const QString& caption, bool visible) {
    items << QStringLiteral("%1 %2 %3").arg(index).arg(caption).arg(visible);
    return index <= 4;  // a form with four items
  });
  Pick(0);
  answers_ = {MessageAnswer::Yes};
  Click("BtBrr");
  Click("BtOk");
  // "One" was erased, so the two tools left take items 1 and 2. Items 3 and 4 are hidden with an
  // empty caption, which explains the two blanks in "3  0". Item 5 is refused, and no further item
  // is tried.
  EXPECT_EQ(items, QStringList({"1 Two 1", "2 Three 1", "3  0", "4  0", "5  0"}));
  ASSERT_EQ(shown_.size(), 2u);  // the question, then the form had no fifth item
  EXPECT_EQ(shown_[1].text, "No Form");
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(FToolsTest, BrowseSplitsThePathAtItsLastSlash) {
  // For "/usr/bin/editor" the last slash parts "/usr/bin" from "editor" and belongs to neither. In
  // "/X.EXE" that slash is the root itself, so the directory stays "/" instead of becoming empty.
  // A name without a slash clears the directory that the row before left in the field.
  const struct {
    const char* chosen;
    const char* file;
    const char* directory;
  } rows[] = {
      {"/usr/bin/editor", "editor", "/usr/bin"},
      {"/X.EXE", "X.EXE", "/"},
      {"plain", "plain", ""},
  };
  Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.chosen);
    Type(0, QStringLiteral("title"));
    Type(3, QStringLiteral("params"));
    chosen_ = QString::fromUtf8(row.chosen);
    Click("BtCerc");
    // Browsing sets the file and the work directory; the title and parameters typed before must
    // survive.
    EXPECT_EQ(Fields(), QStringList({"title", row.file, row.directory, "params"}));
  }
  // Cancel changes nothing, and the list is written where it was read.
  chosen_ = std::nullopt;
  // This chooser moves the current directory as a side effect. The form has to set it back,
  // because Tools.rel is a relative name and Ok would otherwise write into another folder.
  SetOpenFileChooser([this] {
    QDir::setCurrent(QDir::tempPath());
    return chosen_;
  });
  Click("BtCerc");
  EXPECT_EQ(Fields(), QStringList({"title", "plain", "", "params"}));
  // The canonical path is compared because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir::currentPath(), QDir(folder_.path()).canonicalPath());
}

TEST_F(FToolsTest, EnterMovesThroughTheFieldsToStoreTool) {
  Open();
  Ed(0)->setFocus();
  QTest::keyClicks(Ed(0), QStringLiteral("Editor"));
  QTest::keyClick(Ed(0), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Ed(1));
  QTest::keyClicks(Ed(1), QStringLiteral("vi"));
  // Key_Enter is the key on the number pad; it must act like Key_Return, which the other steps
  // use.
  QTest::keyClick(Ed(1), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), Ed(2));
  QTest::keyClick(Ed(2), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Ed(3));
  QTest::keyClick(Ed(3), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Find("OkEd"));
  // Enter on the button stores the tool; the focus goes back to the title.
  QTest::keyClick(Find("OkEd"), Qt::Key_Return);
  EXPECT_EQ(Titles(), QStringList({"Editor"}));
  EXPECT_EQ(QApplication::focusWidget(), Ed(0));
  QTest::keyClick(Find("BtOk"), Qt::Key_Return);
  // The work directory and the parameters were passed with Enter alone, so they are written as two
  // empty lines before the line that ends the list.
  EXPECT_EQ(Read("Tools.rel"), "Editor\r\nvi\r\n\r\n\r\n\r\n");
}

TEST_F(FToolsTest, AThirteenthToolIsRefusedAndALongerFileIsKeptWhole) {
  // Twelve is the limit for adding a tool, not for reading a file. With 12 the list is just full;
  // with 14 it is already over the limit, and all its tools must still be shown and kept.
  for (const int count : {12, 14}) {
    SCOPED_TRACE(count);
    shown_.clear();
    const std::string file = Numbered(count);
    Write("Tools.rel", file);
    Open(QStringLiteral("Cat"));
    EXPECT_EQ(Titles().size(), count);  // every tool shown
    EXPECT_TRUE(shown_.empty());
    Click("BtNou");
    Type(0, QStringLiteral("Una més"));
    Click("OkEd");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Eina no desada");
    // The message gives the real number of tools in the list, 14 in the second round, and not the
    // limit.
    EXPECT_TRUE(shown_[0].text.startsWith(QStringLiteral("La llista té %1 eines").arg(count)));
    EXPECT_EQ(Titles().size(), count);
    EXPECT_EQ(Ed(0)->text(), "Una més");  // nothing typed is lost
    // Replacing one still works, and Ok writes every tool.
    Pick(count - 1);
    Type(1, QStringLiteral("last"));
    Click("OkEd");
    Click("BtOk");
    std::string expected = Numbered(count);
    // rfind finds the program of the last tool. For 12 tools that is "prog12", so 4 + 2 = 6
    // characters are replaced by "last".
    expected.replace(expected.rfind("prog"), std::string("prog").size() + (count > 9 ? 2 : 1),
                     "last");
    EXPECT_EQ(Read("Tools.rel"), expected);
  }
}

TEST_F(FToolsTest, FieldsThatTheFileCannotHoldAreRefusedAtStore) {
  // Each row would damage the file in its own way. A line break turns one field into two lines and
  // shifts those behind it, Ω has no byte in Windows-1252, and an empty title would be read as the
  // end of the list.
  const struct {
    const char* name;
    int field;
    QString text;
    QString message;
  } rows[] = {
      {"line break", 2, QStringLiteral("a\nb"),
       "The field \"Work directory\" holds a line break; each field must be one line."},
      {"carriage return", 3, QStringLiteral("a\rb"),
       "The field \"Parameters\" holds a line break; each field must be one line."},
      {"not Windows-1252", 1, QStringLiteral("Ωmega"),
       "The field \"File\" holds the character \"Ω\", which Tools.rel cannot hold."},
      {"empty title", 0, QString(),
       "A tool needs a title: the list ends at a tool without one, and the tools behind it "
       "would be lost."},
  };
  Write("Tools.rel", kThree);
  Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    shown_.clear();
    // Picking the tool again reloads its four fields, so the text refused in the row before is
    // gone and each row has one bad field.
    Pick(0);
    // Set directly rather than with Type, so that the line break reaches the field as text and not
    // as a key.
    Ed(row.field)->setText(row.text);  // as a paste would put it
    Click("OkEd");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Tool not stored");
    EXPECT_EQ(shown_[0].text, row.message);
    // A refusal leaves the text in the field, so the user can correct it.
    EXPECT_EQ(Ed(row.field)->text(), row.text);
  }
  Click("BtOk");
  // None of the refused texts got into the list, so Ok writes the same bytes again.
  EXPECT_EQ(Read("Tools.rel"), kThree);
}

TEST_F(FToolsTest, AFailedWriteSaysWhyAndKeepsTheListOpen) {
  const struct {
    const char* name;
    bool folder;  // a folder in the list's place; else a full disk
    const char* reason;
  } rows[] = {
      {"full disk", false, "No space left on device"},
      {"folder in its place", true, "Cannot write Tools.rel: not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    shown_.clear();
    testing::ScriptedOps ops;
    if (!row.folder) {
      Write("Tools.rel", kThree);
      // With a budget of 0 the write fails as on a full disk. The file was written by the test
      // itself, not through ops, so it is there in full.
      ops.writeBudget = 0;
    }
    Open(QStringLiteral("Engl"), ops);
    if (row.folder) QDir().mkdir("Tools.rel");  // after the start, which would refuse it
    Click("BtNou");
    Type(0, QStringLiteral("Editor"));
    Type(1, QStringLiteral("vi"));
    Click("OkEd");
    // Taken after the store, so the comparison below shows that the failed Ok kept the new tool as
    // well.
    const QStringList titles = Titles();
    Click("BtOk");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Tools not saved");
    EXPECT_TRUE(shown_[0].text.contains(row.reason)) << shown_[0].text.toStdString();
    EXPECT_TRUE(shown_[0].text.endsWith("The list is still open; nothing typed is lost."));
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Titles(), titles);
    if (row.folder) {
      EXPECT_TRUE(QFileInfo("Tools.rel").isDir());
      // The folder is removed by the test, which clears the way for the second Ok.
      QDir().rmdir("Tools.rel");
    } else {
      EXPECT_EQ(Read("Tools.rel"), kThree);  // the old list stays whole
      // The form still uses this same ops object, so lifting the limit here takes effect at the
      // next Ok.
      ops.writeBudget = -1;
    }
    // Once the way is clear, Ok writes the same list.
    Click("BtOk");
    EXPECT_FALSE(form_->isVisible());
    // In the folder row no file existed when the form started, so its list holds just the new
    // tool. In the other row the new tool follows the three of kThree, whose end line is cut off
    // here.
    const std::string expected = row.folder ? std::string() : kThree.substr(0, kThree.size() - 2);
    EXPECT_EQ(Read("Tools.rel"), expected + "Editor\r\nvi\r\n\r\n\r\n\r\n");
    // The next row needs a start without a list, and the folder it makes needs the name to be
    // free.
    QFile::remove("Tools.rel");
  }
}

// A list that exists and cannot be read is never replaced: the start is a
// run-time error, which the program shows before it ends.
TEST_F(FToolsTest, AListThatCannotBeReadIsARunTimeErrorAtStartAndWritesNothing) {
  using Call = testing::ScriptedOps::Call;
  const struct {
    const char* name;
    Call failing;  // Call::Unlink: none, the list is a folder
    int error;
    const char* text;
  } rows[] = {
      {"a failed read", Call::PRead, EIO, "Cannot read Tools.rel: Input/output error"},
      // Scripted: root would read a file without the read right anyway.
      {"no read right", Call::Open, EACCES, "Cannot read Tools.rel: Permission denied"},
      {"a folder", Call::Unlink, 0, "Cannot read Tools.rel: not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    shown_.clear();
    if (row.failing == Call::Unlink) {
      // The row before left a file of this name, and mkdir would fail while it is there.
      QFile::remove("Tools.rel");
      ASSERT_TRUE(QDir().mkdir("Tools.rel"));
    } else {
      Write("Tools.rel", kThree);
    }
    testing::ScriptedOps ops;
    // The hook gives the row's error for one kind of call on Tools.rel and 0 for everything else,
    // so other files are not disturbed. It is set before the form is built, because the
    // constructor already reads the list. For the folder row the error is 0, so nothing is
    // scripted to fail.
    ops.hook = [&](Call call, const std::string& path, int) {
      return call == row.failing && path == "Tools.rel" ? row.error : 0;
    };
    FTools form(QStringLiteral("Engl"), ops);
    EXPECT_EQ(form.StartResult().status, Status::RunTimeError);
    // Returns true when the start failed, after showing the reason; a caller can use this to
    // decide whether to go on.
    EXPECT_TRUE(ReportStartFailure(form));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Run-time error");
    EXPECT_EQ(shown_[0].text, row.text);
    if (row.failing == Call::Unlink) {
      EXPECT_TRUE(QFileInfo("Tools.rel").isDir());
      QDir().rmdir("Tools.rel");
    } else {
      // The failed start left the list as it was.
      EXPECT_EQ(Read("Tools.rel"), kThree);
    }
  }

  // A missing list is no failure: the editor starts empty.
  QFile::remove("Tools.rel");
  shown_.clear();
  FTools empty(QStringLiteral("Engl"));
  EXPECT_FALSE(ReportStartFailure(empty));
  EXPECT_TRUE(shown_.empty());
}

// What the list does not show (lines after its end, lines cut to 255
// characters) is said at start, and Ok asks before it writes the list
// without it: No keeps the file byte for byte, Yes writes the list.
TEST_F(FToolsTest, OkAsksBeforeItDropsWhatTheListDoesNotShow) {
  // 20 << 20 is 20,971,520 characters, far beyond the 255 that the list keeps of a line.
  const std::string hugeTitle(20 << 20, 'h');
  const struct {
    const char* name;
    std::string before;
    QString notice;     // a part of the message at start
    std::string after;  // written on Yes
  } rows[] = {
      {"lines after the end", kThree + "Four\r\nfour\r\n\r\n\r\n\r\n",
       "Tools.rel holds lines after the end of its list; they are not part of the list.", kThree},
      {"a line of 20 MB", hugeTitle + "\r\nbig\r\n\r\n\r\n\r\n",
       "Tools.rel holds lines longer than 255 characters (1, the first is line 1)",
       std::string(255, 'h') + "\r\nbig\r\n\r\n\r\n\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    shown_.clear();
    Write("Tools.rel", row.before);
    Open();
    // This message comes at the start, before the user has done anything, and makes the question
    // at Ok the second one.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Not part of the list");
    EXPECT_TRUE(shown_[0].text.contains(row.notice)) << shown_[0].text.toStdString();
    EXPECT_TRUE(shown_[0].text.endsWith("Ok asks before it writes the list without them."));

    answers_ = {MessageAnswer::No};
    Click("BtOk");
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(shown_[1].text.contains(row.notice));
    EXPECT_TRUE(shown_[1].text.endsWith("Write the list without them?"));
    EXPECT_TRUE(form_->isVisible());
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 20 MB.
    EXPECT_TRUE(Read("Tools.rel") == row.before);

    answers_ = {MessageAnswer::Yes};
    Click("BtOk");
    EXPECT_FALSE(form_->isVisible());
    // After Yes the file holds what the list showed and nothing else.
    EXPECT_EQ(Read("Tools.rel"), row.after);
  }
  // A list whose file holds nothing more asks nothing.
  shown_.clear();
  // The file is now the one written by the last row. Its title has exactly 255 characters, which
  // is not longer than the limit, so there is nothing to report at the start or to ask at Ok.
  Open();
  Click("BtOk");
  EXPECT_TRUE(shown_.empty());
}

// The real box of the editor, through the message box that Grafopt shows
// too: Enter answers a question Yes, Esc answers it No, and the text is
// plain (a tool titled "<b>x</b>" shows as typed).
TEST(EditorMessageBox, EnterIsYesEscIsNoAndTheTextIsPlain) {
  // The last row has a single button: Esc can then mean nothing but Ok.
  const struct {
    const char* name;
    MessageButtons buttons;
    Qt::Key key;
    MessageAnswer answer;
  } rows[] = {
      {"question, Enter", MessageButtons::YesNo, Qt::Key_Return, MessageAnswer::Yes},
      {"question, Esc", MessageButtons::YesNo, Qt::Key_Escape, MessageAnswer::No},
      {"OK box, Esc", MessageButtons::Ok, Qt::Key_Escape, MessageAnswer::Ok},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QString text;
    // Starts with a value other than the expected one, so PlainText can come only from the box.
    Qt::TextFormat format = Qt::AutoText;
    // ShowEditorMessage does not return until the box is answered, so the key has to be sent from
    // the box's own event loop. This function is started by a timer and posts itself again until
    // the box is the active modal widget. It captures itself by reference, which is why it is a
    // named std::function.
    std::function<void()> whenOpen = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        QTimer::singleShot(0, whenOpen);
        return;
      }
      // The text and format are copied before the key is sent, because the key closes the box.
      text = box->text();
      format = box->textFormat();
      QTest::keyClick(box, row.key);
    };
    QTimer::singleShot(0, whenOpen);
    // This test has no fixture and sets no responder, so the call opens a real box.
    EXPECT_EQ(ShowEditorMessage(nullptr, {QStringLiteral("Confirm erasing"),
                                          QStringLiteral("Erase <B>X</B> ?"), row.buttons, false}),
              row.answer);
    // The tags must come back as typed; read as rich text they would show a bold X instead.
    EXPECT_EQ(text, QStringLiteral("Erase <B>X</B> ?"));
    EXPECT_EQ(format, Qt::PlainText);
  }
}

}  // namespace
}  // namespace grafopt::toolseditor
