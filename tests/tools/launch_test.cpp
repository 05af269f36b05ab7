/*
 * Feeds tool entries and command texts to the launcher and checks what really got started. A test
 * puts copies of the fake program, or plain files, into the fixture's temporary current directory
 * and calls LaunchTool, ExecProgram or RunCommandText. A started fake leaves its path, directory
 * and arguments in the record file, which WaitForStart reads and then deletes, so a start has to
 * be collected before the next one. Documents leave no record: the fixture's opener puts their
 * URLs into opened_, which the document tests clear before a row.
 */
#include "tools/launch.h"

#include "tools/launch_fixture.h"

namespace grafopt {
namespace {

using testing::LaunchFixture;

class LaunchTest : public LaunchFixture {};

// The file line is split at blanks and nothing else: "fake x; touch pwned" gives "x;", "touch" and
// "pwned", quotes stay in the words, and a run of blanks makes no empty argument. The entry's last
// field, "--never-joined", must not turn up among the arguments.
TEST_F(LaunchTest, ShellLookingLinesReachTheProgramAsPlainArguments) {
  PlaceFake("fake");
  const struct {
    const char* file;  // the file line of a tool
    QStringList arguments;
  } rows[] = {
      {"fake x; touch pwned", {"x;", "touch", "pwned"}},
      {"fake $(touch pwned)", {"$(touch", "pwned)"}},
      {"fake a | touch pwned", {"a", "|", "touch", "pwned"}},
      {"fake `touch pwned`", {"`touch", "pwned`"}},
      {"fake 'a b' \"c\" > pwned", {"'a", "b'", "\"c\"", ">", "pwned"}},
      {"fake.exe x && touch pwned", {"x", "&&", "touch", "pwned"}},  // through ExecProgram
      {"fake  two  blanks ", {"two", "blanks"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    ASSERT_TRUE(LaunchTool({"Tool", row.file, "", "--never-joined"}));
    const std::optional<testing::Started> started = WaitForStart();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->program, Canonical("fake"));
    EXPECT_EQ(started->arguments, row.arguments);
    EXPECT_EQ(Canonical(started->directory), Canonical("."));
    // A shell would have run the touch and left this file in the current directory.
    EXPECT_FALSE(QFile::exists("pwned"));
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(LaunchTest, ProgramsAreFoundHereThenBesideTheProgramThenOnPath) {
  // The process id keeps the name apart from other runs, since one copy goes into the test
  // program's own folder, not into the temporary one.
  const QString name = QStringLiteral("grafopt-fake-%1").arg(QCoreApplication::applicationPid());
  QDir().mkdir("bin");
  // The search path starts with a folder that was not made, so the search has to go on past it to
  // bin.
  qputenv("PATH", QFile::encodeName(folder_.filePath("none") + ":" + folder_.filePath("bin")));
  PlaceFake("bin/" + name);
  const QString beside = PlaceFakeBesideProgram(name);
  PlaceFake(name);

  // These paths are resolved while all three copies exist; canonicalFilePath gives an empty string
  // for a missing file.
  const QString expected[] = {Canonical(name), Canonical(beside), Canonical("bin/" + name)};
  for (const QString& where : expected) {
    SCOPED_TRACE(where.toStdString());
    ASSERT_TRUE(ExecProgram(name + ".exe arg"));  // X.exe not found: tried as X
    const std::optional<testing::Started> started = WaitForStart();
    ASSERT_TRUE(started);
    EXPECT_EQ(Canonical(started->program), where);
    EXPECT_EQ(started->arguments, QStringList{"arg"});
    QFile::remove(where);  // the next place is looked at next
  }
  EXPECT_FALSE(ExecProgram(name));
}

TEST_F(LaunchTest, TheWorkDirectoryIsAPrefixNotTheCurrentDirectory) {
  PlaceFake("sub/fake");
  // With or without its final slash the folder gives "sub/fake a"; the parameter "p" is left out.
  for (const char* folder : {"sub", "sub/"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(ToolCommandText({"T", "fake a", folder, "p"}), "sub/fake a");
    ASSERT_TRUE(LaunchTool({"T", "fake a", folder, "p"}));
    const std::optional<testing::Started> started = WaitForStart();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->program, Canonical("sub/fake"));
    EXPECT_EQ(started->arguments, QStringList{"a"});
    EXPECT_EQ(Canonical(started->directory), Canonical("."));
  }
  // Windows-1252 texts of the file become the file system's names.
  EXPECT_EQ(ToolCommandText({"T", "men\xFA.pdf", "/docs", ""}), QStringLiteral("/docs/menú.pdf"));
}

TEST_F(LaunchTest, DocumentsAreOpenedByTheDesktopWithoutTheirParameters) {
  for (const char* file : {"readme.txt", "Grafopt.pdf", "EDIT.EXE", "script"}) {
    QFile f(QString::fromLatin1(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a program\n");
  }
  // Executable, but not a program: a document.
  QFile::setPermissions("script", QFile::permissions("script") | QFile::ExeOwner);
  // The text is cut at its first blank, so "readme.txt /p" opens readme.txt.
  const struct {
    const char* text;
    QUrl opened;
  } rows[] = {
      {"readme.txt", QUrl::fromLocalFile(Canonical("readme.txt"))},
      {"readme.txt /p", QUrl::fromLocalFile(Canonical("readme.txt"))},
      {"Grafopt.pdf", QUrl::fromLocalFile(Canonical("Grafopt.pdf"))},
      {"EDIT.EXE", QUrl::fromLocalFile(Canonical("EDIT.EXE"))},  // ".exe" is matched exactly
      {"script -x", QUrl::fromLocalFile(Canonical("script"))},
      {"https://example.org/a b", QUrl("https://example.org/a")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    opened_.clear();
    EXPECT_TRUE(RunCommandText(QString::fromLatin1(row.text)));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], row.opened);
  }
}

// A document is opened whatever its mode bits: an executable file that
// starts with "#!" but whose name says it is a document is never run.
// A program with a script's extension still starts.
TEST_F(LaunchTest, DocumentsThatLookLikeProgramsAreOpenedNeverRun) {
  const char* documents[] = {"Grafopt.pdf", "readme.txt", "page.html", "picture.png"};
  for (const char* name : documents) {
    QFile f(QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Run by mistake, such a script would leave the file "ran" here.
    f.write("#!/bin/sh\ntouch ran\n");
    f.close();
    QFile::setPermissions(f.fileName(), QFile::permissions(f.fileName()) | QFile::ExeOwner |
                                            QFile::ExeGroup | QFile::ExeOther);
  }
  PlaceFake("sub/Grafopt.pdf");  // an ELF program under a document's name, behind a folder
  PlaceFake("backup.sh");
  const struct {
    const char* text;
    const char* opened;
  } rows[] = {
      {"Grafopt.pdf", "Grafopt.pdf"},
      {"readme.txt -x", "readme.txt"},
      {"page.html", "page.html"},
      {"picture.png", "picture.png"},
      {"sub/Grafopt.pdf", "sub/Grafopt.pdf"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    opened_.clear();
    EXPECT_TRUE(RunCommandText(QString::fromLatin1(row.text)));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], QUrl::fromLocalFile(Canonical(QString::fromLatin1(row.opened))));
  }
  // The fake under sub would leave a record and the scripts would leave "ran", so both are
  // checked; waiting first gives a script time to show itself.
  EXPECT_TRUE(NothingStarts());
  EXPECT_FALSE(QFile::exists("ran"));

  opened_.clear();
  ASSERT_TRUE(RunCommandText(QStringLiteral("backup.sh now")));
  const std::optional<testing::Started> started = WaitForStart();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->program, Canonical("backup.sh"));
  EXPECT_EQ(started->arguments, QStringList{"now"});
  EXPECT_TRUE(opened_.empty());
}

// The fixture's opener returns true, so a false result here has to come from the launcher itself.
TEST_F(LaunchTest, WhatCannotBeStartedIsSilentAndStartsNothing) {
  for (const char* text :
       {"", " ", "nosuch", "nosuch a b", "nosuch.exe a", "My docs/a.pdf", "missing/readme.txt"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(RunCommandText(QString::fromLatin1(text)));
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(QFile::exists(record_));
}

}  // namespace
}  // namespace grafopt
