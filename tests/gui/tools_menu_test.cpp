// The Tools popup on a menu bar: its place and items, the commands of its
// items, and the reload after the editor (the real form) changed the list.
#include "ui/tools_menu.h"

#include <fstream>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "tools/launch_fixture.h"
#include "toolseditor/editor_dialogs.h"
#include "toolseditor/ftools.h"
#include "ui/principal_dialog.h"

namespace grafopt::ui {
namespace {

// A tool takes four lines: title, command line, one that stays empty here, and a parameters line,
// which only Two fills. An empty line where a fourth title would stand ends the list. No test
// places a program called nosuch.
const char kThree[] =
    "One\r\nfake 1\r\n\r\n\r\n"
    "Two\r\nfake two args\r\n\r\n--not-joined\r\n"
    "Three\r\nnosuch\r\n\r\n\r\n"
    "\r\n";

// Gives each test a bar of two items within the launch fixture's set-up and tear-down. A test that
// wants tools calls Write before Build, as the menu takes its first list while it is being built.
class ToolsMenuTest : public testing::LaunchFixture {
 protected:
  void SetUp() override {
    LaunchFixture::SetUp();
    bar_ = std::make_unique<QMenuBar>();
    bar_->addMenu(QStringLiteral("Exercises"));
    bar_->addMenu(QStringLiteral("&Info"));
  }
  void TearDown() override {
    // The menu goes before the bar, as it was built on a raw pointer to it.
    menu_.reset();
    bar_.reset();
    LaunchFixture::TearDown();
  }
  static void Write(const char* bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // a menu reads it; binary mode keeps each CRLF as written.
    std::ofstream("Tools.rel", std::ios::binary | std::ios::trunc) << bytes;
  }
  ToolsMenu& Build(int languageIndex = 1) {
    // The callback hands an item's id back to the menu and expects it to be claimed. It looks up
    // menu_ only when called, by which time the assignment is done.
    menu_ = std::make_unique<ToolsMenu>(
        bar_.get(), [this](int id) { EXPECT_TRUE(menu_->HandleToolCommand(id)); }, languageIndex);
    return *menu_;
  }
  // The popup's items as "id text", a separator as "-".
  QStringList Items() const {
    QStringList items;
    for (const QAction* a : menu_->Popup()->actions()) {
      items << (a->isSeparator() ? QStringLiteral("-")
                                 : QStringLiteral("%1 %2").arg(a->data().toInt()).arg(a->text()));
    }
    return items;
  }
  QStringList TopLevel() const {
    QStringList texts;
    for (const QAction* a : bar_->actions()) texts << a->text();
    return texts;
  }

  std::unique_ptr<QMenuBar> bar_;
  std::unique_ptr<ToolsMenu> menu_;
};

TEST_F(ToolsMenuTest, ThePopupStandsBeforeTheLastItemWithTheToolsOfTheFile) {
  Write(kThree);
  Build();
  EXPECT_EQ(TopLevel(), QStringList({"Exercises", "Tools", "&Info"}));
  EXPECT_EQ(Items(), QStringList({"501 Tools edition", "-", "531 One", "532 Two", "533 Three"}));
  EXPECT_FALSE(menu_->ReloadPending());
}

TEST_F(ToolsMenuTest, TextsFollowTheLanguageAndAnEmptyBarTakesThePopupFirst) {
  const struct {
    int index;
    const char* title;
    const char* edit;
  } rows[] = {{0, "Eines", "Edició eines"},
              {1, "Tools", "Tools edition"},
              {2, "Utilidades", "Edición utilidades"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    // The old menu must be gone before the next line destroys the bar it was built on.
    menu_.reset();
    bar_ = std::make_unique<QMenuBar>();
    Build(row.index);  // no Tools.rel: the editor's item and the separator only
    EXPECT_EQ(TopLevel(), QStringList{QString::fromUtf8(row.title)});
    EXPECT_EQ(Items(), QStringList({QStringLiteral("501 ") + QString::fromUtf8(row.edit), "-"}));
  }
}

TEST_F(ToolsMenuTest, ItemsStartTheirToolsWithoutTheParametersLine) {
  Write(kThree);
  PlaceFake("fake");
  Build();
  menu_->Popup()->actions().at(3)->trigger();  // Two
  const std::optional<testing::Started> started = WaitForStart();
  ASSERT_TRUE(started);
  // Both arguments come from the command line "fake two args"; the parameters line --not-joined is
  // absent.
  EXPECT_EQ(started->arguments, QStringList({"two", "args"}));

  EXPECT_TRUE(menu_->HandleToolCommand(533));  // a program that does not exist: silent
  EXPECT_TRUE(menu_->HandleToolCommand(534));  // no such tool
  EXPECT_TRUE(menu_->HandleToolCommand(530));
  // 529 and 595 border the tool ids, whose last is 594 for a 64th tool. False means that the id is
  // not the menu's; 534 above gave true although it has no tool.
  for (const int other : {2, 500, 502, 529, 595, 997})
    EXPECT_FALSE(menu_->HandleToolCommand(other));
  EXPECT_FALSE(QFile::exists(record_));

  // Info opens the help document.
  QFile("Grafopt.pdf").open(QIODevice::WriteOnly);
  EXPECT_TRUE(menu_->HandleToolCommand(998));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], QUrl::fromLocalFile(Canonical("Grafopt.pdf")));
}

TEST_F(ToolsMenuTest, AfterTheEditorSavedTheNextRepaintShowsTheNewList) {
  using toolseditor::FTools;
  Write(kThree);
  PlaceFake("Tools");
  PlaceFake("fake");
  Build();
  menu_->Popup()->actions().at(0)->trigger();  // Tools edition
  const std::optional<testing::Started> started = WaitForStart();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->program, Canonical("Tools"));  // "Tools.exe" tried as "Tools"
  EXPECT_EQ(started->arguments, QStringList{"Engl"});
  EXPECT_TRUE(menu_->ReloadPending());

  // The editor erases Two and adds Four.
  toolseditor::SetEditorMessageResponder(
      [](const toolseditor::EditorMessage&) { return MessageAnswer::Yes; });
  {
    FTools editor(QStringLiteral("Engl"));
    editor.show();
    auto* list = editor.findChild<QListWidget*>("Lst");
    // Rows count from 0, so this is Two. Erasing it moves Three up, and Four is then added at the
    // end.
    list->setCurrentRow(1);
    editor.findChild<QPushButton*>("BtBrr")->click();
    editor.findChild<QLineEdit*>("Ed0")->setText("Four");
    editor.findChild<QLineEdit*>("Ed1")->setText("four");
    editor.findChild<QPushButton*>("OkEd")->click();
    editor.findChild<QPushButton*>("BtOk")->click();
  }
  toolseditor::SetEditorMessageResponder(nullptr);

  EXPECT_EQ(Items().size(), 5);  // nothing changes before the repaint
  menu_->Repainted();
  EXPECT_FALSE(menu_->ReloadPending());
  // Ids follow the position, not the tool: Three had 533 and now has 532.
  EXPECT_EQ(Items(), QStringList({"501 Tools edition", "-", "531 One", "532 Three", "533 Four"}));
  menu_->Popup()->actions().at(2)->trigger();  // One
  const std::optional<testing::Started> one = WaitForStart();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->arguments, QStringList{"1"});
}

// A repaint uses up the pending reload even when the editor has not saved yet, so the menu also
// reads the file as its popup opens; without that the saved list would stay out of sight.
TEST_F(ToolsMenuTest, AListSavedAfterAnEarlyRepaintShowsWhenThePopupOpens) {
  Write(kThree);
  Build();
  EXPECT_TRUE(menu_->HandleToolCommand(501));  // no editor found: silent, reload still pending
  menu_->Repainted();                          // while the editor is open: the old list
  EXPECT_FALSE(menu_->ReloadPending());
  Write("Only\r\nfake\r\n\r\n\r\n\r\n");
  // popup() returns at once, where exec() would wait for a choice, so the items can be checked
  // right after it.
  menu_->Popup()->popup(QPoint(0, 0));
  EXPECT_EQ(Items(), QStringList({"501 Tools edition", "-", "531 Only"}));
  menu_->Popup()->hide();
}

// Of 70 tools the first 64 are kept, the last with id 530 + 64 = 594. A file missing at a reload
// leaves the old list standing, unlike one missing when the menu is built, which gives no tools.
TEST_F(ToolsMenuTest, AMissingFileKeepsTheMenuAndLongFilesStopAt64) {
  std::string many;
  for (int i = 1; i <= 70; ++i) many += "T" + std::to_string(i) + "\r\nf\r\n\r\n\r\n";
  Write((many + "\r\n").c_str());
  Build();
  EXPECT_EQ(menu_->Tools().size(), 64u);
  EXPECT_EQ(Items().last(), "594 T64");

  QFile::remove("Tools.rel");
  EXPECT_TRUE(menu_->HandleToolCommand(501));
  menu_->Repainted();
  menu_->Popup()->popup(QPoint(0, 0));
  menu_->Popup()->hide();
  EXPECT_EQ(Items().size(), 66);
}

// The popup in Grafopt's own dialog: its place, the editor started by 501,
// the reload at the dialog's repaint, and Info.
TEST_F(ToolsMenuTest, TheMainDialogCarriesThePopupAndReloadsAtItsRepaint) {
  Write(kThree);
  PlaceFake("Tools");
  // The dialog builds its own menu from Tools.rel, so the file has to be there first.
  PrincipalDialog dialog;
  QStringList top;
  for (const QAction* a : dialog.MenuBar()->actions()) top << a->text();
  EXPECT_EQ(top, QStringList({"Exercises", "Tools", "&Info"}));
  ASSERT_NE(dialog.Tools(), nullptr);
  EXPECT_EQ(dialog.Tools()->Popup()->actions().size(), 5);

  dialog.Tools()->Popup()->actions().at(0)->trigger();  // through the dialog's command entry
  const std::optional<testing::Started> started = WaitForStart();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->arguments, QStringList{"Engl"});
  Write("Only\r\nfake\r\n\r\n\r\n\r\n");
  dialog.Repaint();
  // The editor's item, the separator and Only; the ASSERT guards the at(2) below, which needs a
  // third item.
  ASSERT_EQ(dialog.Tools()->Popup()->actions().size(), 3);
  EXPECT_EQ(dialog.Tools()->Popup()->actions().at(2)->text(), "Only");

  QFile("Grafopt.pdf").open(QIODevice::WriteOnly);
  dialog.Command(998, 0);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], QUrl::fromLocalFile(Canonical("Grafopt.pdf")));
}

}  // namespace
}  // namespace grafopt::ui
