#pragma once
// The command line of grafopt-solve: what it asks for, parsed into one
// options record. Every option is one row of the table in cli_options.cpp
// (its names, value, help line and how it sets the record); an option is
// added there and in CliOptions, and its command in cli_commands.cpp. The
// usage and the help are written from that table: the usage's forms name
// each option by its table name and take its value name from there.
//
//   grafopt-solve [-a A] [-b B] [--png FILE [--no-objective-line]
//                 [--scale K]] [--report FILE] [--code C] [--title T]
//                 [--statement-file F] [--] CONSTRAINT...
//   grafopt-solve --canonical [--] CONSTRAINT...
//   grafopt-solve --store FILE --list
//   grafopt-solve --store FILE --record N [--report FILE] [--code C] [--png FILE ...]
//   grafopt-solve --store FILE --pdf FILE [--explain] [--no-objective-line]
//   (--svg FILE and --pdf FILE wherever --png FILE goes)
//   (--explain with a Solve, --json with any of them)

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grafopt::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;  // the system refused: a message was printed
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

enum class Command {
  Solve,      // solve the exercise, print the result lines
  Canonical,  // print the canonical text of each constraint
  Help,       // print the help text
  List,       // print the store's records: number, code, title
};

struct CliOptions {
  Command command = Command::Solve;
  // --canonical and --list were given (the command is the last of them, or
  // --help); both together are bad usage, in either order.
  bool canonicalGiven = false;
  bool listGiven = false;
  // The texts of the objective edits, Windows-1252; empty when not given.
  std::string objectiveA;
  std::string objectiveB;
  // The constraint texts in their order, Windows-1252, as typed.
  std::vector<std::string> constraints;
  // Exercise store options (--store, --list, --record, --report, --title,
  // --code, --statement-file) and graph options (--png, --no-objective-line,
  // --scale) are added here, each with its row in the option table.
  // --png: the file that receives the solved graph as a PNG (bytes of the
  // command line, not converted); empty when not asked for.
  std::string pngPath;
  // --svg: the same graph as an SVG file; --pdf: the handout (PDF). Empty
  // when not asked for.
  std::string svgPath;
  std::string pdfPath;
  // --no-objective-line clears it: id::kShowObjective unchecked.
  bool showObjectiveLine = true;
  // --scale: the picture (PNG or SVG) K times larger, 1..8.
  int pngScale = 1;
  // --store: the exercise store file (bytes of the command line); empty when not given.
  std::string storePath;
  // --record: the 1-based record of the store to solve (any number of digits
  // is taken; one that the store does not hold is refused when it is read).
  // A number beyond 32 bits is kept as 4294967295, which no store holds;
  // recordText is the number as given, leading zeros removed, for messages.
  bool recordGiven = false;
  std::uint32_t recordNumber = 0;
  std::string recordText;
  // --report: the file that receives the solved-exercise report; empty when not asked for.
  std::string reportPath;
  // --title (Windows-1252) and --statement-file (a path) for the report.
  std::string title;
  bool titleGiven = false;
  std::string statementPath;
  // --code: the exercise's code, as typed into the code field of the dialog:
  // the statement is read from Prbls/<code>.enu (unless --statement-file)
  // and the report written to Prbls/<code>.prb (unless --report).
  bool codeGiven = false;
  std::int32_t code = 0;
  // --explain: after the result lines, why the marked vertexes are optimal.
  bool explain = false;
  // --json: everything the command tells as one JSON document on standard output.
  bool json = false;
};

// --store F --pdf FILE without --record (a Solve): a handout of every record.
[[nodiscard]] inline bool IsStoreHandout(const CliOptions& o) {
  return o.command == Command::Solve && !o.pdfPath.empty() && !o.storePath.empty() &&
         !o.recordGiven;
}

struct CliParseResult {
  bool ok = false;
  std::string error;  // when !ok: what is wrong, UTF-8
  CliOptions options;
};

// Parses the arguments after the program name. Options and constraints may
// be mixed; "--" ends the options, so that a constraint may start with "-".
// Command-line texts are UTF-8 and become Windows-1252; a text with a
// character that Windows-1252 cannot hold is bad usage.
[[nodiscard]] CliParseResult ParseCliArguments(std::span<const std::string_view> args);

// The one-line usage, and the full help of --help; both end with a newline.
[[nodiscard]] std::string UsageText();
[[nodiscard]] std::string HelpText();

}  // namespace grafopt::cli
