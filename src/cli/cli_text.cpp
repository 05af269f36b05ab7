#include "cli/cli_text.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/explanation_text.h"
#include "numtext/printable_text.h"

namespace grafopt::cli {
namespace {

// A text of the exercise as one line of UTF-8, appended to `lines`: its
// control characters escaped (a stored title or constraint text can hold
// any byte), so one text is one line and never reaches the terminal as an
// escape sequence.
void AppendLine(std::string& lines, std::string_view cp1252Text) {
  AppendPrintableUtf8(lines, cp1252Text);
  lines += '\n';
}

// Room in `lines` for these texts as lines, when none needs an escape.
void ReserveLines(std::string& lines, const std::vector<std::string>& texts) {
  std::size_t size = 0;
  for (const std::string& text : texts) size += text.size() + 1;
  lines.reserve(size);
}

// Writes the lines gathered, in one write.
void Write(std::ostream& out, const std::string& lines) {
  out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

void PrintLine(std::ostream& out, std::string_view cp1252Text) {
  std::string line;
  AppendLine(line, cp1252Text);
  Write(out, line);
}

// A message text: its own line breaks (CR LF, as the dialog shows them)
// end its lines; every line is escaped like any other text.
void PrintMessageText(std::ostream& out, std::string_view cp1252Text) {
  for (;;) {
    const std::size_t end = cp1252Text.find("\r\n");
    PrintLine(out, cp1252Text.substr(0, end));
    if (end == std::string_view::npos) return;
    cp1252Text.remove_prefix(end + 2);
  }
}

void PrintMessage(std::ostream& err, const ReportedMessage& m) {
  if (m.asGiven) {
    err << m.caption << '\n' << m.text << '\n';
    return;
  }
  PrintLine(err, m.caption);
  PrintMessageText(err, m.text);
}

void PrintResults(const CliOptions& options, const CliReport& report, std::ostream& out) {
  std::string lines;
  ReserveLines(lines, report.canonical);
  for (const std::string& text : report.canonical) AppendLine(lines, text);
  Write(out, lines);
  for (const ReportedRecord& r : report.records) {
    out << r.number << '\t' << r.code << '\t' << PrintableUtf8(r.title) << '\n';
  }
  if (!report.solveRan) return;
  if (!report.solved) {
    if (options.explain) out << RefusalExplanationText(report.model, report.refusal);
    return;
  }
  lines.clear();
  ReserveLines(lines, report.resultLines);
  for (const std::string& line : report.resultLines) AppendLine(lines, line);
  Write(out, lines);
  if (options.explain) out << SolveExplanationText(report.model, report.resultMarks);
}

}  // namespace

void PrintReport(const CliOptions& options, const CliReport& report, std::ostream& out,
                 std::ostream& err) {
  const std::size_t before = std::min(report.messagesBeforeResults, report.messages.size());
  for (std::size_t i = 0; i < before; ++i) PrintMessage(err, report.messages[i]);
  PrintResults(options, report, out);
  for (std::size_t i = before; i < report.messages.size(); ++i) {
    PrintMessage(err, report.messages[i]);
  }
}

}  // namespace grafopt::cli
