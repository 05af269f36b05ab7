/*
 * Checks how DecideLanguage picks the editor's language from a command-line word and the path of a
 * language file. A word that is given decides alone. With an empty word the first item of the file
 * decides, and whatever is not recognised gives English. The fixture gives each test a folder of
 * its own, and path_ names no file in it until the test writes one.
 */
#include "toolseditor/editor_language.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace grafopt::toolseditor {
namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so two tests of this fixture do not share a
    // folder even when they run at the same time.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("grafopt-lng-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "Lng.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(LanguageTest, CommandLineWordDecidesWithoutCase) {
  Write("cat\r\n");  // never read when a word is given
  const struct {
    const char* word;
    EditorLanguage language;
  } rows[] = {{"Engl", EditorLanguage::English}, {"engl", EditorLanguage::English},
              {"ENGL", EditorLanguage::English}, {"Cat", EditorLanguage::Catalan},
              {"esp", EditorLanguage::Spanish},  {"ESP", EditorLanguage::Spanish},
              {"Fr", EditorLanguage::English},   {"cat x", EditorLanguage::English}};
  // The whole word must match: "cat x" gives English, not Catalan, and the file that says cat is
  // not asked.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(DecideLanguage(row.word, path_), (LanguageChoice{row.language, false}));
  }
}

TEST_F(LanguageTest, WithoutAWordTheFirstItemOfTheFileDecides) {
  const std::string endless = "cat," + std::string(20 << 20, 'x');  // one line of 20 MB
  const struct {
    const char* name;
    std::string bytes;
    EditorLanguage language;
  } rows[] = {
      {"a first line of 20 MB", endless + "\nesp\n", EditorLanguage::Catalan},
      {"plain line", "esp\r\n", EditorLanguage::Spanish},
      {"up to a comma, blanks skipped", "  Cat , esp\r\nesp\r\n", EditorLanguage::Catalan},
      {"quoted item", "\"Esp\",1\n", EditorLanguage::Spanish},
      {"no line end", "cat", EditorLanguage::Catalan},
      {"empty first item", ",esp\r\n", EditorLanguage::English},
      {"empty file", "", EditorLanguage::English},
      {"other word", "deutsch\r\n", EditorLanguage::English},
  };
  // An empty first item still decides: ",esp" gives English and does not fall through to the
  // second item.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Write(row.bytes);
    EXPECT_EQ(DecideLanguage("", path_), (LanguageChoice{row.language, false}));
  }
}

TEST_F(LanguageTest, NoWordAndNoFileIsEnglishWithNoLanguageGiven) {
  EXPECT_EQ(DecideLanguage("", path_), (LanguageChoice{EditorLanguage::English, true}));
  // A word of blanks alone counts as no word, so the flag is true here too.
  EXPECT_EQ(DecideLanguage("  ", path_), (LanguageChoice{EditorLanguage::English, true}));
  // A file that cannot be read is English, and the file is there.
  std::filesystem::create_directory(path_);
  EXPECT_EQ(DecideLanguage("", path_), (LanguageChoice{EditorLanguage::English, false}));
}

}  // namespace
}  // namespace grafopt::toolseditor
