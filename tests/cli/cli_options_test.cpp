/*
 * Checks how ParseCliArguments turns an argument list into a command, objective coefficients and
 * constraints, or into an error, and pins the full text of UsageText. The tests hand literal
 * arguments to Parse and look at the ok flag before they trust the other fields. No process is
 * started here: the functions are called directly.
 */
#include "cli/cli_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace grafopt::cli {
namespace {

CliParseResult Parse(std::vector<std::string_view> args) { return ParseCliArguments(args); }

TEST(ParseCliArguments, ValuesConstraintsAndTheEndOfOptions) {
  // "-2.5" is taken as the value of -a although it begins with a dash, and "-b3" carries its value
  // in the same argument. Behind "--" even "--canonical" is a constraint, so the command stays
  // Solve.
  const CliParseResult r = Parse({"-a", "-2.5", "x>=0", "-b3", "--", "-x+y<=2", "--canonical"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.command, Command::Solve);
  EXPECT_EQ(r.options.objectiveA, "-2.5");
  EXPECT_EQ(r.options.objectiveB, "3");
  EXPECT_EQ(r.options.constraints, (std::vector<std::string>{"x>=0", "-x+y<=2", "--canonical"}));
}

TEST(ParseCliArguments, MissingObjectiveIsEmptyAndLastValueCounts) {
  CliParseResult r = Parse({"x>=0"});
  ASSERT_TRUE(r.ok);
  // A coefficient that was not given is no usage error; it stays an empty text.
  EXPECT_EQ(r.options.objectiveA, "");
  EXPECT_EQ(r.options.objectiveB, "");
  r = Parse({"-a", "1", "-a", "2"});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.options.objectiveA, "2");
}

TEST(ParseCliArguments, CommandsAndHelpWins) {
  EXPECT_EQ(Parse({"--canonical", "x>=0"}).options.command, Command::Canonical);
  // Help is tried on both sides of --canonical, so its place in the list cannot be what makes it
  // win.
  EXPECT_EQ(Parse({"--help", "--canonical"}).options.command, Command::Help);
  EXPECT_EQ(Parse({"--canonical", "-h"}).options.command, Command::Help);
}

TEST(ParseCliArguments, TextsBecomeWindows1252) {
  const CliParseResult r = Parse({"-a", "\xE2\x82\xAC", "x\xC3\xA9"});  // euro sign, e acute
  ASSERT_TRUE(r.ok);
  // The three UTF-8 bytes of the euro sign become the one byte 80, and the two of e acute become
  // E9.
  EXPECT_EQ(r.options.objectiveA, "\x80");
  EXPECT_EQ(r.options.constraints.at(0), "x\xE9");
  EXPECT_FALSE(Parse({"\xE2\x98\x83"}).ok);  // a snowman has no Windows-1252 byte
  // A text that is not UTF-8 is refused by a message that is.
  const CliParseResult bad = Parse({"\xE9x<=3"});
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("\"\\xE9x<=3\""), std::string::npos) << bad.error;
}

TEST(ParseCliArguments, BadUsage) {
  // In order: a constraint with a leading dash and no "--" before it, an unknown long option, an
  // option without its value, a value for an option that takes none, and an unknown short option.
  for (const auto& args : std::vector<std::vector<std::string_view>>{
           {"-x+y<=2"}, {"--nope"}, {"-b"}, {"--help=1"}, {"-q", "x>=0"}}) {
    SCOPED_TRACE(std::string(args.front()));
    const CliParseResult r = Parse(args);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
}

// The usage is built from the option table: every option it names is one of
// the table's, written with the table's value name, and the forms read as
// they always have.
TEST(UsageText, NamesTheTablesOptionsInEveryForm) {
  const std::string usage = UsageText();
  EXPECT_EQ(usage.find("?>"), std::string::npos) << usage;
  EXPECT_EQ(usage,
            "usage: grafopt-solve [-a A] [-b B]\n"
            "                     [--png FILE] [--svg FILE] [--pdf FILE] [--no-objective-line]\n"
            "                     [--scale K]\n"
            "                     [--report FILE] [--code C] [--title T] [--statement-file F]\n"
            "                     [--] CONSTRAINT...\n"
            "       grafopt-solve --canonical [--] CONSTRAINT...\n"
            "       grafopt-solve --store FILE --list\n"
            "       grafopt-solve --store FILE --record N [--report FILE] [--code C]\n"
            "                     [--png FILE ...]\n"
            "       grafopt-solve --store FILE --pdf FILE [--explain] [--no-objective-line]\n"
            "       grafopt-solve --help\n");
}

}  // namespace
}  // namespace grafopt::cli
