#include "toolseditor/editor_language.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "fileio/file_io.h"
#include "tools/tools_file.h"

namespace grafopt::toolseditor {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

EditorLanguage LanguageFromWord(std::string_view word) {
  const std::string lower = Lower(TrimBlanks(word));
  if (lower == "cat") return EditorLanguage::Catalan;
  if (lower == "esp") return EditorLanguage::Spanish;
  return EditorLanguage::English;
}

std::string FirstItemOfLanguageFile(const std::string& path) {
  FileOps& ops = SystemFileOps();
  int fd = -1;
  struct stat info {};
  if (!OpenForReading(ops, path, fd, info).Ok()) return {};
  std::string line;
  bool read = false;
  {
    // Its first line only, cut as the lines of the list are: a file of one
    // endless line costs no more than a short one.
    ToolsLineReader in(ops, fd);
    read = !in.AtEnd() && in.ReadLine(line, kMenuLineMax);
  }
  ops.Close(fd);
  if (!read) return {};
  std::string_view item = TrimBlanks(line);
  if (!item.empty() && item.front() == '"') {
    item.remove_prefix(1);
    item = item.substr(0, item.find('"'));
  } else {
    item = TrimBlanks(item.substr(0, item.find(',')));
  }
  return std::string(item);
}

LanguageChoice DecideLanguage(std::string_view commandLine, const std::string& languageFile) {
  if (!TrimBlanks(commandLine).empty()) return {LanguageFromWord(commandLine), false};
  struct stat info {};
  if (::stat(languageFile.c_str(), &info) != 0) return {EditorLanguage::English, true};
  // The file's first item decides once: an empty or unreadable item is English.
  return {LanguageFromWord(FirstItemOfLanguageFile(languageFile)), false};
}

}  // namespace grafopt::toolseditor
