/*
 * Turns the command line into a CliOptions record and builds the usage and help texts. The table
 * kOptions drives all three: ParseCliArguments looks an option up there and calls its apply
 * function, UsageText takes the value names from it, and HelpText lists its rows in order. An
 * apply function judges its own value only; combinations are checked after the last argument, so
 * they do not depend on the order of the options. The first error ends the parse. Constraint
 * texts, coefficients and the title are converted to Windows-1252, while file names keep the bytes
 * they were given.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "numtext/cp1252.h"
#include "store/record_layout.h"

namespace grafopt::cli {
namespace {

// The text for a message: as it is when it is UTF-8, else with every byte
// from 0x80 on written as \xHH, so that the message stays UTF-8.
std::string ShownText(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char ch : text) {
    // Where char is signed, a byte such as 0xE9 would be negative: it would pass the test below as
    // ASCII.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      shown += ch;
    } else {
      // Byte 0xE9 becomes the four characters \xE9: its high half picks E and its low half picks
      // 9.
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    }
  }
  return shown;
}

// On failure `out` keeps its old value and `error` quotes the text through ShownText, since the
// text itself may not be UTF-8.
bool ToCp1252(std::string_view text, std::string& out, std::string& error) {
  std::optional<std::string> converted = Utf8ToCp1252(text);
  if (!converted) {
    error = "\"" + ShownText(text) +
            "\" holds a character that Windows-1252 cannot hold (or is not UTF-8)";
    return false;
  }
  out = std::move(*converted);
  return true;
}

// One row of the option table. `apply` is a plain function pointer, so the lambdas in the table
// cannot capture anything: all they learn comes through their parameters, and all they find goes
// into the options or the error.
struct OptionSpec {
  std::string_view shortName;  // "-a", or empty
  std::string_view longName;   // "--canonical", or empty
  std::string_view valueName;  // empty when the option takes no value
  std::string_view help;
  // Applies the option to the record; false with `error` set on a bad value.
  bool (*apply)(CliOptions& options, std::string_view value, std::string& error);
};

// A whole number from `least` to `most` in decimal digits only; false with
// `error` set otherwise.
bool ReadWholeNumber(std::string_view option, std::string_view v, long least, long most, long& out,
                     std::string& error) {
  long n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // Emptiness is tested first because v[0] needs a character. from_chars accepts a minus sign, so
  // "-0" would pass as 0 without the sign test. `end` catches "12x", where reading stops after 12,
  // and `ec` catches a number too large for long.
  if (v.empty() || v[0] == '+' || v[0] == '-' || ec != std::errc{} || end != v.data() + v.size() ||
      n < least || n > most) {
    error = "option " + std::string(option) + " needs a whole number from " +
            std::to_string(least) + " to " + std::to_string(most) + ", not \"" + std::string(v) +
            "\"";
    return false;
  }
  // Written only on success, so a caller never sees a number outside the range.
  out = n;
  return true;
}

// The parser makes sure that a value was given, but "--svg=" gives an empty one; this is where it
// is refused. The callers store the path before they ask, which does no harm because a false
// result ends the parse.
bool NeedsValue(std::string_view option, std::string_view v, std::string& error) {
  if (v.empty()) error = "option " + std::string(option) + " needs a file name";
  return !v.empty();
}

// The help of --code names the highest code.
static_assert(record_layout::kMaxCode == 65535);

// The options, in the order --help lists them.
constexpr OptionSpec kOptions[] = {
    {"-a", "", "A", "coefficient A of Z = A x + B y, read as the A edit reads it",
     [](CliOptions& o, std::string_view v, std::string& e) {
       // Only the characters are checked here, not whether the text is a number, so "-a x" passes
       // the parse. An empty text counts as no -a at all in the later checks.
       return ToCp1252(v, o.objectiveA, e);
     }},
    {"-b", "", "B", "coefficient B, read in the same way",
     [](CliOptions& o, std::string_view v, std::string& e) {
       return ToCp1252(v, o.objectiveB, e);
     }},
    {"", "--canonical", "", "print the canonical text of each constraint; no solving",
     [](CliOptions& o, std::string_view, std::string&) {
       // Kept apart from `command`, which holds only one command: a later --list replaces it, and
       // the clash of the two can then be seen only from the two flags.
       o.canonicalGiven = true;
       // Without this test "--help --canonical" would run the canonical command, while the reverse
       // order would print the help.
       if (o.command != Command::Help) o.command = Command::Canonical;  // --help wins
       return true;
     }},
    {"", "--png", "FILE", "after solving, write the graph as the dialog shows it to FILE (PNG)",
     [](CliOptions& o, std::string_view v, std::string& e) {
       if (v.empty()) {
         e = "option --png needs a file name";
         return false;
       }
       o.pngPath = std::string(v);
       return true;
     }},
    {"", "--svg", "FILE", "after solving, write the same graph to FILE as a vector drawing (SVG)",
     [](CliOptions& o, std::string_view v, std::string& e) {
       o.svgPath = std::string(v);
       return NeedsValue("--svg", v, e);
     }},
    {"", "--pdf", "FILE",
     "write a handout to FILE (PDF): a page per exercise, with --store and no --record one for "
     "every record",
     [](CliOptions& o, std::string_view v, std::string& e) {
       o.pdfPath = std::string(v);
       return NeedsValue("--pdf", v, e);
     }},
    {"", "--no-objective-line", "", "the graph without the lines of constant Z",
     [](CliOptions& o, std::string_view, std::string&) {
       o.showObjectiveLine = false;
       return true;
     }},
    {"", "--scale", "K", "the graph K times larger (1 to 8, default 1): area, pens, dots, font",
     [](CliOptions& o, std::string_view v, std::string& e) {
       // Exactly one character from 1 to 8, so "08", "+2" and "2.5" are refused along with an
       // empty value.
       if (v.size() != 1 || v[0] < '1' || v[0] > '8') {
         e = "option --scale needs a whole number from 1 to 8, not \"" + std::string(v) + "\"";
         return false;
       }
       // Digits have consecutive codes, so '3' - '0' is 3.
       o.pngScale = v[0] - '0';
       return true;
     }},
    {"", "--store", "FILE", "the exercise store to use with --list or --record (Grafopt.exc)",
     [](CliOptions& o, std::string_view v, std::string& e) {
       o.storePath = std::string(v);
       return NeedsValue("--store", v, e);
     }},
    {"", "--list", "", "print one line per stored exercise: number, code, title (tab-separated)",
     [](CliOptions& o, std::string_view, std::string&) {
       o.listGiven = true;
       // The same guard as for --canonical: a --help given earlier stays in force.
       if (o.command != Command::Help) o.command = Command::List;
       return true;
     }},
    {"", "--record", "N", "solve stored exercise N (1 is the first) as choosing it in Grafopt does",
     [](CliOptions& o, std::string_view v, std::string& e) {
       // Digits only, so signs and blanks are refused. Zero passes here; whether the record exists
       // is found out when it is loaded.
       if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos) {
         e = "option --record needs a record number (decimal digits), not \"" + std::string(v) +
             "\"";
         return false;
       }
       // Drops leading zeros but keeps at least one digit: "007" gives 2 and the text "7"; "000"
       // has no other digit, so the minimum picks the last position, 2, and the text is "0".
       const std::size_t first = std::min(v.find_first_not_of('0'), v.size() - 1);
       o.recordText = std::string(v.substr(first));
       std::uint32_t n = 0;
       const bool fits = std::from_chars(v.data(), v.data() + v.size(), n).ec == std::errc{};
       // A number too large for 32 bits is no usage error: 5000000000 becomes the largest 32-bit
       // value. recordText keeps the digits as typed, and LoadRecord uses them when it tells that
       // there is no such record.
       o.recordNumber = fits ? n : 4294967295u;
       o.recordGiven = true;
       return true;
     }},
    {"", "--report", "FILE", "after solving, write the solved-exercise report to FILE",
     [](CliOptions& o, std::string_view v, std::string& e) {
       o.reportPath = std::string(v);
       return NeedsValue("--report", v, e);
     }},
    {"", "--title", "T", "the report's title (its first 40 characters)",
     [](CliOptions& o, std::string_view v, std::string& e) {
       // The flag makes an empty title count as given: WriteReport then uses it instead of the
       // title in the session.
       o.titleGiven = true;
       return ToCp1252(v, o.title, e);
     }},
    {"", "--code", "C", "the exercise's code, 0 to 65535, naming Prbls/C.enu and .prb",
     [](CliOptions& o, std::string_view v, std::string& e) {
       long n = 0;
       // The upper bound also makes the cast below lossless.
       if (!ReadWholeNumber("--code", v, 0, record_layout::kMaxCode, n, e)) return false;
       o.code = static_cast<std::int32_t>(n);
       // Zero is a valid code, so the number alone could not tell whether --code was given.
       o.codeGiven = true;
       return true;
     }},
    {"", "--statement-file", "F", "the report's statement: file F as Grafopt reads a statement",
     [](CliOptions& o, std::string_view v, std::string& e) {
       o.statementPath = std::string(v);
       return NeedsValue("--statement-file", v, e);
     }},
    {"", "--explain", "", "after the result lines, why the marked vertexes are optimal",
     [](CliOptions& o, std::string_view, std::string&) {
       o.explain = true;
       return true;
     }},
    {"", "--json", "", "print everything as one JSON document (docs/grafopt-solve.schema.json)",
     [](CliOptions& o, std::string_view, std::string&) {
       o.json = true;
       return true;
     }},
    {"-h", "--help", "", "print this help",
     [](CliOptions& o, std::string_view, std::string&) {
       // Replaces a command set earlier, and the guards in --canonical and --list keep it from
       // being replaced later. The parse still goes on, so a bad argument after --help is reported
       // as an error.
       o.command = Command::Help;
       return true;
     }},
};

// Rows leave the name they lack empty, so an empty `name` would match the first such row. The
// parser passes names of at least two characters. The pointer refers to the static table and stays
// valid.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (name == spec.shortName || name == spec.longName) return &spec;
  }
  return nullptr;
}

// The forms of the command line as the usage shows them, one a form. A
// name in braces is an option of kOptions, written with its value
// ("{--png}" is "--png FILE"); a line break goes on under the first word
// after the program's name; everything else is written as it is.
constexpr std::string_view kUsageForms[] = {
    "[{-a}] [{-b}]\n"
    "[{--png}] [{--svg}] [{--pdf}] [{--no-objective-line}]\n"
    "[{--scale}]\n"
    "[{--report}] [{--code}] [{--title}] [{--statement-file}]\n"
    "[--] CONSTRAINT...",
    "{--canonical} [--] CONSTRAINT...",
    "{--store} {--list}",
    "{--store} {--record} [{--report}] [{--code}]\n"
    "[{--png} ...]",
    "{--store} {--pdf} [{--explain}] [{--no-objective-line}]",
    "{--help}",
};
// Where the words of a form start: under "usage: grafopt-solve ".
constexpr std::size_t kUsageIndent = 21;

// `name` of kOptions as the usage writes it: the name, and the name of its
// value when it takes one. A name that is not in the table is written as
// "<name?>", which the tests of the usage catch.
std::string OptionWithValue(std::string_view name) {
  const OptionSpec* spec = FindOption(name);
  if (spec == nullptr) return "<" + std::string(name) + "?>";
  std::string text(name);
  // The name "--png" gives "--png FILE", while "--list", which has no value name, stays as it is.
  if (!spec->valueName.empty()) {
    text += ' ';
    text += spec->valueName;
  }
  return text;
}

// What is wrong with the combination of the store and report options, or nullptr.
const char* StoreOptionsError(const CliOptions& o) {
  // The order of the tests matters: the first that applies gives the message, and later ones rely
  // on what earlier ones have ruled out. Help comes first because it accepts any combination.
  if (o.command == Command::Help) return nullptr;
  if (o.canonicalGiven && o.listGiven) return "--canonical and --list do not go together";
  // --canonical solves nothing, so it has no graph or report to write.
  const bool picture = !o.pngPath.empty() || !o.svgPath.empty() || !o.pdfPath.empty();
  // --code is refused with the file options because it names a report file by itself, as
  // ReportPathOf shows.
  if (o.command == Command::Canonical && (picture || !o.reportPath.empty() || o.codeGiven)) {
    return "--canonical goes without --png, --svg, --pdf, --report and --code";
  }
  // The handout of a whole store is settled completely inside this block. It must not reach the
  // tests below, where --store without --list or --record is an error.
  if (IsStoreHandout(o)) {
    if (!o.constraints.empty() || !o.objectiveA.empty() || !o.objectiveB.empty()) {
      return "--store FILE --pdf FILE takes the exercises from the store: no constraint texts, -a "
             "or -b (or --record N for one of them)";
    }
    if (!o.pngPath.empty() || !o.svgPath.empty() || !o.reportPath.empty() || o.codeGiven ||
        o.titleGiven || !o.statementPath.empty() || o.json) {
      return "a handout of every record takes no --png, --svg, --report, --code, --title, "
             "--statement-file or --json (with --record N it does)";
    }
    return nullptr;
  }
  // The two tests that follow tie --store to its users in both directions: a command that reads
  // the store needs its file, and a file without such a command is refused.
  const bool fromStore = o.command == Command::List || o.recordGiven;
  if (fromStore && o.storePath.empty()) return "--list and --record need --store FILE";
  if (!fromStore && !o.storePath.empty()) return "--store FILE goes with --list or --record N";
  // --explain, --title and --statement-file are missing from this condition because the tests
  // further down refuse them for --list. --json is allowed.
  if (o.command == Command::List &&
      (o.recordGiven || !o.constraints.empty() || !o.objectiveA.empty() || !o.objectiveB.empty() ||
       !o.reportPath.empty() || picture || o.codeGiven)) {
    return "--list takes no other option than --store FILE";
  }
  if (o.command == Command::Canonical && o.recordGiven) return "--canonical goes without --record";
  if (o.explain && o.command != Command::Solve) return "--explain goes with solving";
  // A stored record brings its own constraints and coefficients, so typed ones would compete with
  // it.
  if (o.recordGiven && (!o.constraints.empty() || !o.objectiveA.empty() || !o.objectiveB.empty())) {
    return "--record N takes the constraints, A and B from the record: no constraint texts, -a or "
           "-b";
  }
  // A title or statement needs somewhere to be written. --code is enough, because it leads to a
  // report file without --report.
  if (o.reportPath.empty() && !o.codeGiven && o.pdfPath.empty() &&
      (o.titleGiven || !o.statementPath.empty())) {
    return "--title and --statement-file go with --report FILE, --pdf FILE or --code C";
  }
  return nullptr;
}

}  // namespace

// Every element of `args` is read as an argument, so the program's own name must not be among
// them; it would be taken for a constraint. On an error the options may be partly filled, and the
// caller must look at `ok` before using them.
CliParseResult ParseCliArguments(std::span<const std::string_view> args) {
  CliParseResult result;
  CliOptions& options = result.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A text such as "-x+y<=2" before "--" does not come here: it is read as the option -x, which
    // is unknown, and the error message points to "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // A constraint text ("-" alone included).
      std::string text;
      if (!ToCp1252(arg, text, result.error)) return result;
      options.constraints.push_back(std::move(text));
      continue;
    }
    // Only the first "--" has this meaning. A second one is taken as a constraint text, since
    // optionsEnded is tested before it.
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value", "-aVALUE", or the name alone with the value following.
    std::string_view name = arg;
    // Keeps an absent value apart from an empty one: "--title=" gives an empty title, while
    // "--title" alone takes the next argument.
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      // The split is at the first "=", so "--title=a=b" gives the value "a=b".
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
    } else if (arg.size() > 2) {
      // A short option is a dash and one letter and the rest is its value: "-a2" gives A the text
      // "2". No "=" is expected, so "-a=2" gives "=2".
      name = arg.substr(0, 2);
      value = arg.substr(2);
    }
    const OptionSpec* spec = FindOption(name);
    if (spec == nullptr) {
      result.error = "unknown option \"" + std::string(arg) +
                     "\" (a constraint that starts with \"-\" goes after \"--\")";
      return result;
    }
    if (spec->valueName.empty()) {
      // Tests whether a value was written, not whether it is empty, so "--json=" is refused as
      // well as "--json=1".
      if (value) {
        result.error = "option " + std::string(name) + " takes no value";
        return result;
      }
    } else if (!value) {
      if (i + 1 >= args.size()) {
        result.error =
            "option " + std::string(name) + " needs a value " + std::string(spec->valueName);
        return result;
      }
      // Moving the index here also keeps the loop from reading the value again as an argument of
      // its own, so "-a -1" works.
      value = args[++i];  // taken as it is, even when it starts with "-"
    }
    // Options without a value get an empty text, which their functions ignore. On false, apply has
    // already set the error.
    if (!spec->apply(options, value.value_or(std::string_view{}), result.error)) return result;
  }
  // Can be judged only after the loop, because --png may come after --scale. A handout alone
  // justifies --no-objective-line but not --scale, and "--scale 1" passes since it equals the
  // default.
  if (options.pngPath.empty() && options.svgPath.empty() &&
      (options.pngScale != 1 || (!options.showObjectiveLine && options.pdfPath.empty()))) {
    result.error = options.pngScale != 1
                       ? "--scale goes with --png FILE or --svg FILE"
                       : "--no-objective-line goes with --png FILE, --svg FILE or --pdf FILE";
    return result;
  }
  if (const char* error = StoreOptionsError(options)) {
    result.error = error;
    return result;
  }
  // The one place where `ok` is set; each early return above leaves it as it was and carries an
  // error text.
  result.ok = true;
  return result;
}

// Copies each form character by character and replaces the names in braces from the option table,
// so a changed value name appears here by itself.
std::string UsageText() {
  std::string text;
  for (const std::string_view form : kUsageForms) {
    // The text is empty only for the first form. Both beginnings are 21 characters long, the value
    // of kUsageIndent, which keeps continuation lines aligned; a change to one needs the others
    // changed too.
    text += text.empty() ? "usage: grafopt-solve " : "       grafopt-solve ";
    std::size_t at = 0;
    while (at < form.size()) {
      const char c = form[at];
      if (c == '\n') {
        text += '\n';
        text.append(kUsageIndent, ' ');
        ++at;
      } else if (c == '{') {
        // For "{--png}" the part between the braces is "--png". Each brace in kUsageForms must be
        // closed: without a "}" the position would wrap round to 0 and the loop would never end.
        const std::size_t end = form.find('}', at);
        text += OptionWithValue(form.substr(at + 1, end - at - 1));
        at = end + 1;
      } else {
        text += c;
        ++at;
      }
    }
    text += '\n';
  }
  return text;
}

// The usage and the option list are generated from the tables, but the prose around them is fixed
// text. Limits, file names and exit statuses mentioned there must be changed by hand when the
// behaviour changes.
std::string HelpText() {
  std::string text =
      "grafopt-solve: solves a linear programming exercise with two variables by the\n"
      "graphical method, as Grafopt's Solve button does, and prints the result list.\n"
      "\n" +
      UsageText() +
      "\n"
      "Each CONSTRAINT is one text as typed in the constraint editor, such as\n"
      "2x+3y<=12, x>=0 or \"x + y <= 4\"; at most 10, in their order. Quote texts\n"
      "that hold \"<\" or \">\" for the shell. A constraint that starts with \"-\"\n"
      "goes after \"--\":\n"
      "  grafopt-solve -a 1 -b 1 -- \"-x+y<=2\" \"x>=0\" \"y>=0\"\n"
      "\n"
      "Options:\n";
  for (const OptionSpec& spec : kOptions) {
    // Builds the left column: "-h, --help" when a row has both names, or the single name, followed
    // by the value's name.
    std::string names;
    if (!spec.shortName.empty()) names += spec.shortName;
    if (!spec.shortName.empty() && !spec.longName.empty()) names += ", ";
    if (!spec.longName.empty()) names += spec.longName;
    if (!spec.valueName.empty()) {
      names += ' ';
      names += spec.valueName;
    }
    text += "  " + names;
    // Help texts start at column 20, after two blanks and 18 characters for the names.
    // "--canonical" has 11 characters and gets 7 blanks. "--statement-file F" has exactly 18,
    // which would leave no gap, so its help goes on the next line behind 20 blanks.
    text += names.size() < 18 ? std::string(18 - names.size(), ' ')
                              : std::string("\n" + std::string(20, ' '));
    text += spec.help;
    text += '\n';
  }
  // The exit statuses described at the end must agree with what RunCommand returns, and the
  // account of --code with TakeCode and ReportPathOf.
  text +=
      "\n"
      "A missing -a or -b is an empty edit: the objective is then not defined, as\n"
      "is one with A = 0 or B = 0.\n"
      "\n"
      "Output: one result line per vertex on standard output, exactly as the result\n"
      "list shows it, for example\n"
      "  A) (0,0)    Z= 0  <- Min.\n"
      "A refusal prints the message box's caption on one line and its text on the\n"
      "next, on standard error. All output is UTF-8. Texts of the exercise (titles,\n"
      "constraint texts) are printed with their control characters escaped as \\t,\n"
      "\\n, \\r or \\xHH and a backslash as \\\\, so that each text stays on its line.\n"
      "\n"
      "With --png FILE the graph is also written, after the result lines, exactly as\n"
      "Grafopt shows it right after this Solve (318 x 216 pixels; the lines of\n"
      "constant Z as with \"Z line\" checked, none with --no-objective-line);\n"
      "--scale K draws the same picture K times larger, for handouts and projectors.\n"
      "--svg FILE writes the same drawing as a scalable vector picture (SVG).\n"
      "\n"
      "With --pdf FILE a handout is written after solving: an A4 page with the\n"
      "exercise's title (--title T or the record's), its statement, the objective\n"
      "and the constraints, the graph as a vector drawing, the result lines and,\n"
      "with --explain, the explanation. With --store FILE --pdf FILE and no\n"
      "--record, every record of the store is solved as choosing it in Grafopt\n"
      "does and has its page, in the store's order; an exercise that the Solve\n"
      "refuses has its page with the refusal, and nothing is printed.\n"
      "\n"
      "With --store FILE --list, one line per whole record of the store in file\n"
      "order: its number, a tab, its code, a tab, its title. A missing or empty store\n"
      "prints nothing. With --store FILE --record N, record N is loaded as choosing\n"
      "it in Grafopt does (its constraints, and A and B as the objective edits then\n"
      "show them) and solved; a record that could be read only in part is reported\n"
      "on standard error and solved with what was read.\n"
      "\n"
      "With --report FILE the solved-exercise report is also written to FILE, exactly\n"
      "as Grafopt's \"Solved ex.\" writes it (Windows-1252, CR LF line ends). Its\n"
      "title is --title T (for --record: the record's title), its statement the\n"
      "bytes of --statement-file F as Grafopt reads a statement file (at most 1024\n"
      "bytes, Windows-1252; for --record: Prbls/<code>.enu beside the store).\n"
      "\n"
      "--code C is the exercise's code, as typed into Grafopt's code field: the\n"
      "statement is read from Prbls/C.enu (none when that file is missing) unless\n"
      "--statement-file F is given, and the report is written to Prbls/C.prb unless\n"
      "--report FILE names another file. Prbls is the folder in the current\n"
      "directory (for --record: beside the store, and C replaces the record's code);\n"
      "it is never created, and a report it cannot hold is a run-time error.\n"
      "\n"
      "With --explain, after the result lines (and an empty line): for the marked\n"
      "maximum and minimum, the constraints that bind there, Z's gradient as a\n"
      "non-negative combination of their outward normals, the ranges of A and of B\n"
      "over which the vertex stays optimal, and each constraint's shadow price with\n"
      "the interval of its right-hand side where that price holds; for an unbounded\n"
      "Z, a ray along which it runs off; when there is no region, a smallest set of\n"
      "constraints that cannot hold together.\n"
      "\n"
      "With --json, what the command would print (result lines, vertexes, marks, the\n"
      "explanation, refusals and run-time errors, --list, --canonical) is one JSON\n"
      "document on standard output instead, described by\n"
      "docs/grafopt-solve.schema.json; the exit status is the same. Usage errors stay\n"
      "text on standard error.\n"
      "\n"
      "Exit status: 0 solved (or printed), 1 refused (a message was printed) or a\n"
      "file failed (\"Run-time error\"), 2 bad usage.\n";
  return text;
}

}  // namespace grafopt::cli
