#include "cli/cli_options.h"

#include <optional>

#include "store/cp1252.h"

namespace grafopt::cli {
namespace {

bool ToCp1252(std::string_view text, std::string& out, std::string& error) {
  std::optional<std::string> converted = Utf8ToCp1252(text);
  if (!converted) {
    error = "\"" + std::string(text) +
            "\" holds a character that Windows-1252 cannot hold (or is not UTF-8)";
    return false;
  }
  out = std::move(*converted);
  return true;
}

struct OptionSpec {
  std::string_view shortName;  // "-a", or empty
  std::string_view longName;   // "--canonical", or empty
  std::string_view valueName;  // empty when the option takes no value
  std::string_view help;
  // Applies the option to the record; false with `error` set on a bad value.
  bool (*apply)(CliOptions& options, std::string_view value, std::string& error);
};

// The options, in the order --help lists them.
constexpr OptionSpec kOptions[] = {
    {"-a", "", "A", "coefficient A of Z = A x + B y, read as the A edit reads it",
     [](CliOptions& o, std::string_view v, std::string& e) {
       return ToCp1252(v, o.objectiveA, e);
     }},
    {"-b", "", "B", "coefficient B, read in the same way",
     [](CliOptions& o, std::string_view v, std::string& e) {
       return ToCp1252(v, o.objectiveB, e);
     }},
    {"", "--canonical", "", "print the canonical text of each constraint; no solving",
     [](CliOptions& o, std::string_view, std::string&) {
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
    {"", "--no-objective-line", "", "the graph without the lines of constant Z",
     [](CliOptions& o, std::string_view, std::string&) {
       o.showObjectiveLine = false;
       return true;
     }},
    {"", "--scale", "K", "the graph K times larger (1 to 8, default 1): area, pens, dots, font",
     [](CliOptions& o, std::string_view v, std::string& e) {
       if (v.size() != 1 || v[0] < '1' || v[0] > '8') {
         e = "option --scale needs a whole number from 1 to 8, not \"" + std::string(v) + "\"";
         return false;
       }
       o.pngScale = v[0] - '0';
       return true;
     }},
    {"-h", "--help", "", "print this help",
     [](CliOptions& o, std::string_view, std::string&) {
       o.command = Command::Help;
       return true;
     }},
};

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (name == spec.shortName || name == spec.longName) return &spec;
  }
  return nullptr;
}

}  // namespace

CliParseResult ParseCliArguments(std::span<const std::string_view> args) {
  CliParseResult result;
  CliOptions& options = result.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // A constraint text ("-" alone included).
      std::string text;
      if (!ToCp1252(arg, text, result.error)) return result;
      options.constraints.push_back(std::move(text));
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value", "-aVALUE", or the name alone with the value following.
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
    } else if (arg.size() > 2) {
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
      value = args[++i];  // taken as it is, even when it starts with "-"
    }
    if (!spec->apply(options, value.value_or(std::string_view{}), result.error)) return result;
  }
  if (options.pngPath.empty() && (options.pngScale != 1 || !options.showObjectiveLine)) {
    result.error = "--scale and --no-objective-line go with --png FILE";
    return result;
  }
  result.ok = true;
  return result;
}

std::string UsageText() {
  return "usage: grafopt-solve [-a A] [-b B] [--canonical]\n"
         "                     [--png FILE [--no-objective-line] [--scale K]] [--] CONSTRAINT...\n"
         "       grafopt-solve --help\n";
}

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
    std::string names;
    if (!spec.shortName.empty()) names += spec.shortName;
    if (!spec.shortName.empty() && !spec.longName.empty()) names += ", ";
    if (!spec.longName.empty()) names += spec.longName;
    if (!spec.valueName.empty()) {
      names += ' ';
      names += spec.valueName;
    }
    text += "  " + names;
    text += names.size() < 18 ? std::string(18 - names.size(), ' ')
                              : std::string("\n" + std::string(20, ' '));
    text += spec.help;
    text += '\n';
  }
  text +=
      "\n"
      "A missing -a or -b is an empty edit: the objective is then not defined, as\n"
      "is one with A = 0 or B = 0.\n"
      "\n"
      "Output: one result line per vertex on standard output, exactly as the result\n"
      "list shows it, for example\n"
      "  A) (0,0)    Z= 0  <- Min.\n"
      "A refusal prints the message box's caption on one line and its text on the\n"
      "next, on standard error. All output is UTF-8.\n"
      "\n"
      "With --png FILE the graph is also written, after the result lines, exactly as\n"
      "Grafopt shows it right after this Solve (318 x 216 pixels; the lines of\n"
      "constant Z as with \"Z line\" checked, none with --no-objective-line);\n"
      "--scale K draws the same picture K times larger, for handouts and projectors.\n"
      "\n"
      "Exit status: 0 solved (or printed), 1 refused (a message was printed),\n"
      "2 bad usage.\n";
  return text;
}

}  // namespace grafopt::cli
