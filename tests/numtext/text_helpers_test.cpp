/*
 * Checks the byte-string helpers for trimming, blank removal, line breaks, cutting, upper-casing,
 * searching and path splitting by comparing their results with literal texts. Larger tests walk a
 * table of rows and put the row's name in a scoped trace, so a failure tells which case broke.
 * Texts are single-byte strings in which accented letters are written as hex escapes, so one
 * letter is one byte and one position. The tests share no state and can run in any order.
 */
#include "numtext/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace grafopt {
namespace {

struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(TrimTest, RemovesBlanksOnlyAtTheRightEnds) {
  const TextCase rows[] = {
      {"empty", "", ""},
      {"blanks only", "    ", ""},
      {"both ends", "  2x + y  ", "2x + y"},
      {"nothing to trim", "x", "x"},
      {"tab is no blank", "\tx\t", "\tx\t"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TrimText(row.input), row.expected);
  }
  EXPECT_EQ(TrimLeftText("  a b  "), "a b  ");
  EXPECT_EQ(TrimRightText("  a b  "), "  a b");
  EXPECT_EQ(TrimLeftText("   "), "");
  EXPECT_EQ(TrimRightText("   "), "");
}

TEST(RemoveBlanksTest, KeepsEveryOtherCharacterInOrder) {
  EXPECT_EQ(RemoveBlanks(" 2 x + 3 y < = 1 2 "), "2x+3y<=12");
  EXPECT_EQ(RemoveBlanks("a\tb"), "a\tb");
  EXPECT_EQ(RemoveBlanks("   "), "");
}

// A line feed that already follows a carriage return gains no second one, and a carriage return on
// its own is left as it is.
TEST(WithCrLfTest, EveryLineBreakBecomesCrLfOnce) {
  EXPECT_EQ(WithCrLf("a\nb"), "a\r\nb");
  EXPECT_EQ(WithCrLf("\na\r\nb\n"), "\r\na\r\nb\r\n");
  EXPECT_EQ(WithCrLf("a\rb"), "a\rb");
}

TEST(RepeatCharTest, MakesARun) {
  EXPECT_EQ(RepeatChar('0', 3), "000");
  EXPECT_EQ(RepeatChar('-', 0), "");
  EXPECT_EQ(RepeatChar('x', 255).size(), 255u);
}

TEST(CutTextTest, CutsToTheMaximum) {
  // Without a second argument the limit is kShortTextMax; the 300-character input has to stay
  // longer than that limit for this line to show a cut.
  EXPECT_EQ(CutText(std::string(300, 'a')).size(), kShortTextMax);
  EXPECT_EQ(CutText("abcdef", 3), "abc");
  EXPECT_EQ(CutText("ab", 3), "ab");
}

TEST(UpperTextTest, MapsAsciiAndTheTwelveAccentedLetters) {
  EXPECT_EQ(UpperText("abc xyz 2x+3y<=12"), "ABC XYZ 2X+3Y<=12");
  // Each lower-case byte lies 0x20 above its capital, as 0xE0 does above 0xC0, and the two strings
  // must keep the same order.
  const std::string lower = "\xE0\xE1\xE7\xE8\xE9\xED\xEF\xF1\xF2\xF3\xFA\xFC";
  const std::string upper = "\xC0\xC1\xC7\xC8\xC9\xCD\xCF\xD1\xD2\xD3\xDA\xDC";
  EXPECT_EQ(UpperText(lower), upper);
  EXPECT_EQ(UpperText(upper), upper);
}

TEST(UpperTextTest, LeavesEveryOtherByteUnchanged) {
  // Every byte value except a..z and the twelve accented letters.
  const std::string mapped = "\xE0\xE1\xE7\xE8\xE9\xED\xEF\xF1\xF2\xF3\xFA\xFC";
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    if ((c >= 'a' && c <= 'z') || mapped.find(ch) != std::string::npos) continue;
    SCOPED_TRACE(c);
    EXPECT_EQ(UpperText(std::string(1, ch)), std::string(1, ch));
  }
  // â, ê, ö, ý stay lower case.
  EXPECT_EQ(UpperText("\xE2\xEA\xF6\xFD"), "\xE2\xEA\xF6\xFD");
}

TEST(PosTextTest, FindsTheFirstOccurrence) {
  struct Row {
    const char* name;
    std::string sought;
    std::string searched;
    bool caseSensitive;
    int expected;
  };
  // Positions count from 1 and 0 means not found: "<=" starts at index 1 of "x<=3<=4", hence 2. An
  // empty sought text gives 0, unlike std::string::find, which reports a match at the start.
  const Row rows[] = {
      {"ignoring case", "X", "2x+3y", false, 2},
      {"case-sensitive miss", "X", "2x+3y", true, 0},
      {"accented, ignoring case", "\xE9", "CAF\xC9", false, 4},
      {"accented, case-sensitive", "\xE9", "CAF\xC9", true, 0},
      {"first of several", "<=", "x<=3<=4", true, 2},
      {"at the start", "2x", "2x+3y", true, 1},
      {"at the end", "3y", "2x+3y", true, 4},
      {"empty sought", "", "abc", true, 0},
      {"sought longer", "abcd", "abc", false, 0},
      {"whole text", "abc", "ABC", false, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PosText(row.sought, row.searched, row.caseSensitive), row.expected);
  }
}

TEST(LastCharPosTest, ScansFromTheEnd) {
  EXPECT_EQ(LastCharPos('.', "a.b.c"), 4);
  EXPECT_EQ(LastCharPos('\\', "name"), 0);
  EXPECT_EQ(LastCharPos('a', ""), 0);
  EXPECT_EQ(LastCharPos('a', "a"), 1);
}

TEST(PathTest, FileNameAndBaseName) {
  // Only the backslash separates folders, and the base name ends at the last point of the file
  // name, not of the whole path: "C:\my.dir\prog" keeps "prog", while ".rc" leaves nothing.
  const struct {
    const char* name;
    std::string path;
    std::string fileName;
    std::string baseName;
  } rows[] = {
      {"full path", "C:\\APPS\\GRAFOPT.EXE", "GRAFOPT.EXE", "GRAFOPT"},
      {"several points", "a.b.c", "a.b.c", "a.b"},
      {"no folder, no point", "name", "name", "name"},
      {"point in folder only", "C:\\my.dir\\prog", "prog", "prog"},
      {"trailing backslash", "C:\\APPS\\", "", ""},
      {"slash is no separator", "a/b.txt", "a/b.txt", "a/b"},
      {"leading point", ".rc", ".rc", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileNameOfPath(row.path), row.fileName);
    EXPECT_EQ(BaseNameOfPath(row.path), row.baseName);
  }
}

}  // namespace
}  // namespace grafopt
