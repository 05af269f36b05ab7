/*
 * Turns the report that a command filled into one JSON text. JsonDocument writes the fields common
 * to all commands, then the part that belongs to the command; for a solve, AddSolve adds the
 * constraints, the vertexes and, when asked, an explanation that is worked out here from the model
 * and the marks. The ordered JSON type keeps fields in the order they are assigned, so the order
 * of statements is the order in the output. Windows-1252 texts are converted to UTF-8 as they
 * enter the document. EscapeDelAndC1 works last, on the finished text.
 */
#include "cli/cli_json.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "core/explain.h"
#include "core/geometry.h"
#include "core/parser.h"
#include "core/solve.h"
#include "numtext/cp1252.h"
#include "numtext/real_format.h"

namespace grafopt::cli {
namespace {

using Json = nlohmann::ordered_json;

// The words are values of the published document, so changing one changes the format for its
// readers.
const char* KindName(ReportedKind kind) {
  switch (kind) {
    case ReportedKind::Refusal:
      return "refusal";
    case ReportedKind::Warning:
      return "warning";
    case ReportedKind::RunTimeError:
      return "runTimeError";
  }
  return "refusal";
}

const char* MarkName(MarkKind kind) {
  switch (kind) {
    case MarkKind::Max:
      return "max";
    case MarkKind::MaxSegment:
      return "maxSegment";
    case MarkKind::Min:
      return "min";
    case MarkKind::SingleMax:
      return "singleMax";
    case MarkKind::SingleMin:
      return "singleMin";
  }
  return "max";
}

// Solve and Help both leave the switch for the last return. RunCli prints the help text before it
// would ask for a document, so "solve" stands for a real solve.
const char* CommandName(Command command) {
  switch (command) {
    case Command::Canonical:
      return "canonical";
    case Command::List:
      return "list";
    case Command::Solve:
    case Command::Help:
      break;
  }
  return "solve";
}

// A finite number, or null (an infinite end; a figure beyond the doubles).
Json NumberOrNull(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

// Takes the coordinates as they are. FigurePointJson tests each coordinate by itself, so one can
// be null beside a number.
Json PointJson(double x, double y) { return Json{{"x", x}, {"y", y}}; }
Json FigurePointJson(double x, double y) {
  return Json{{"x", NumberOrNull(x)}, {"y", NumberOrNull(y)}};
}

// An infinite end becomes null but keeps its closed flag: from minus infinity to a closed 4 gives
// low null, high 4, highClosed true.
Json IntervalJson(const Interval& r) {
  return Json{{"low", NumberOrNull(r.low)},
              {"lowClosed", r.lowClosed},
              {"high", NumberOrNull(r.high)},
              {"highClosed", r.highClosed}};
}

// `json`, a UTF-8 document, with DEL and the C1 controls (U+0080-U+009F)
// written as \u00xx, as the C0 controls already are: the library writes
// them as they are. Both are found only inside strings, where their escape
// means the same character.
std::string EscapeDelAndC1(const std::string& json) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto b = static_cast<unsigned char>(json[i]);
    // Past the last byte this is 0, which lies outside 0x80 to 0x9F, so a 0xC2 at the very end is
    // copied and nothing is read beyond the text.
    const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0u;
    unsigned code = 0;
    if (b == 0x7F) {
      code = b;
    } else if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
      code = next;
      // The second byte is already used; without this step it would be copied after the escape as
      // a stray byte.
      ++i;
    } else {
      out += json[i];
      continue;
    }
    out += "\\u00";
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
  }
  return out;
}

// One side of a price, or null where the region empties at once on that side.
Json PriceSideJson(const PriceSide& side) {
  if (!side.exists) return Json(nullptr);
  return Json{{"price", NumberOrNull(side.price)}, {"range", IntervalJson(side.range)}};
}

// A string of one character, because the library would write a plain char as a number.
std::string Letter(int k) { return std::string(1, VertexLetter(k)); }

// The fields depend on the status: notMarked has the status alone, unbounded adds the ray, and
// optimal has the rest. Readers must look at "status" first.
Json OptimumJson(const ProblemModel& model, const OptimumExplanation& e) {
  Json j;
  switch (e.status) {
    case OptimumStatus::NotMarked:
      j["status"] = "notMarked";
      return j;
    case OptimumStatus::Unbounded:
      j["status"] = "unbounded";
      j["ray"] = Json{{"point", PointJson(e.rayPoint.x, e.rayPoint.y)},
                      {"direction", FigurePointJson(e.rayDirection.x, e.rayDirection.y)}};
      return j;
    case OptimumStatus::Optimal:
      break;
  }
  const int k = e.vertex;
  j["status"] = "optimal";
  j["vertex"] = Letter(k);
  j["point"] = PointJson(model.vertexes[k].x, model.vertexes[k].y);
  j["z"] = model.zValues[k];
  // Vertexes are numbered from 1, so 0 is free to mean that there is no second end.
  j["segmentEnd"] = e.segmentEnd != 0 ? Json(Letter(e.segmentEnd)) : Json(nullptr);
  // Only the first bindingCount entries are filled in for this vertex; the rest of the container
  // must not reach the output.
  j["binding"] = Json(std::vector<int>(e.binding.begin(), e.binding.begin() + e.bindingCount));
  // Two lines already fix a point of the plane, so a third binding constraint makes the vertex
  // degenerate: a count of 2 gives false, 3 gives true.
  j["degenerate"] = e.bindingCount > 2;
  j["exact"] = e.exact;
  j["outside"] = e.outside != 0 ? Json(e.outside) : Json(nullptr);
  Json multipliers = Json::array();
  for (const Multiplier& m : e.multipliers) {
    multipliers.push_back(Json{{"constraint", m.constraint}, {"value", NumberOrNull(m.value)}});
  }
  j["multipliers"] = multipliers;
  // When the explanation is not exact, the ranges and prices are left out altogether instead of
  // being written as null.
  if (!e.exact) return j;
  j["optimalAlong"] = e.optimalAlong != 0 ? Json(e.optimalAlong) : Json(nullptr);
  j["rangeA"] = IntervalJson(e.rangeA);
  j["rangeB"] = IntervalJson(e.rangeB);
  Json prices = Json::array();
  // Prices are indexed by the constraint's own number, from 1; slot 0 is not read.
  for (int i = 1; i <= model.constraintCount; ++i) {
    const ShadowPrice& p = e.prices[static_cast<std::size_t>(i)];
    prices.push_back(Json{{"constraint", i},
                          {"rhs", NumberOrNull(p.rhs)},
                          {"price", NumberOrNull(p.price)},
                          {"range", IntervalJson(p.rhsRange)},
                          {"twoSided", p.twoSided},
                          {"lowered", PriceSideJson(p.lowered)},
                          {"raised", PriceSideJson(p.raised)}});
  }
  j["shadowPrices"] = prices;
  return j;
}

// For a report that is not solved this takes the missing region as the cause, so the caller must
// first check that the refusal was NoRegion, as AddSolve does.
Json ExplanationJson(const CliReport& report) {
  const ProblemModel& model = report.model;
  Explanation e;
  if (report.solved) {
    ExplainSolve(model, report.resultMarks, e);
    return Json{{"maximum", OptimumJson(model, e.maximum)},
                {"minimum", OptimumJson(model, e.minimum)}};
  }
  ExplainNoRegion(model, e);
  return Json{{"infeasible", Json(std::vector<int>(e.infeasible.begin(),
                                                   e.infeasible.begin() + e.infeasibleCount))}};
}

void AddSolve(Json& doc, const CliOptions& options, const CliReport& report) {
  const ProblemModel& model = report.model;
  Json constraints = Json::array();
  for (int i = 1; i <= model.constraintCount; ++i) {
    constraints.push_back(
        Json{{"number", i}, {"text", Cp1252ToUtf8(ConstraintText(model.constraints[i]))}});
  }
  doc["constraints"] = constraints;
  // A refused solve still lists its constraints, but has no objective, result lines or vertexes.
  if (!report.solved) {
    if (options.explain && report.refusal == RefusalReason::NoRegion) {
      doc["explanation"] = ExplanationJson(report);
    }
    return;
  }
  doc["objective"] = Json{{"a", model.objectiveA}, {"b", model.objectiveB}};
  Json lines = Json::array();
  Json vertexes = Json::array();
  for (int k = 1; k <= model.vertexCount; ++k) {
    const std::string& line = report.resultLines[static_cast<std::size_t>(k - 1)];
    lines.push_back(Cp1252ToUtf8(line));
    Json marks = Json::array();
    const LineMarks m = MarksOfLine(report.resultMarks, k);
    // One vertex can carry several marks; only the first m.count kinds are valid.
    for (int i = 0; i < m.count; ++i) {
      const MarkKind kind = m.kinds[static_cast<std::size_t>(i)];
      marks.push_back(Json{{"kind", MarkName(kind)}, {"text", MarkText(kind, k)}});
    }
    const Point& v = model.vertexes[k];
    vertexes.push_back(
        Json{{"letter", Letter(k)},
             {"x", v.x},
             {"y", v.y},
             {"z", model.zValues[k]},
             {"pointText", PointText(v)},
             {"zText", RealToText(model.zValues[k], 3)},
             {"lines", Json::array({model.vertexOrigins[k].line1, model.vertexOrigins[k].line2})},
             {"marks", marks}});
  }
  doc["resultLines"] = lines;
  doc["vertexes"] = vertexes;
  if (options.explain) doc["explanation"] = ExplanationJson(report);
}

}  // namespace

std::string JsonDocument(const CliOptions& options, const CliReport& report, int status) {
  Json doc;
  doc["formatVersion"] = kJsonFormatVersion;
  doc["command"] = CommandName(options.command);
  doc["exitStatus"] = status;
  Json messages = Json::array();
  for (const ReportedMessage& m : report.messages) {
    // A message of bytes as given goes as it is (bytes that are not UTF-8
    // become U+FFFD below).
    messages.push_back(Json{{"kind", KindName(m.kind)},
                            {"caption", m.asGiven ? m.caption : Cp1252ToUtf8(m.caption)},
                            {"text", m.asGiven ? m.text : Cp1252ToUtf8(m.text)}});
  }
  doc["messages"] = messages;
  switch (options.command) {
    case Command::Canonical:
      // Set to an empty array first, so that a refused command still shows "canonical" as [] and
      // not as a missing field.
      doc["canonical"] = Json::array();
      for (const std::string& text : report.canonical)
        doc["canonical"].push_back(Cp1252ToUtf8(text));
      break;
    case Command::List: {
      Json records = Json::array();
      for (const ReportedRecord& r : report.records) {
        records.push_back(
            Json{{"number", r.number}, {"code", r.code}, {"title", Cp1252ToUtf8(r.title)}});
      }
      doc["records"] = records;
      break;
    }
    case Command::Solve:
      // False when the command stopped before solving, for example on a record that could not be
      // loaded; the document then has only the common fields and the messages.
      if (report.solveRan) AddSolve(doc, options, report);
      break;
    case Command::Help:
      break;
  }
  // A file name given as bytes that are not UTF-8 shows U+FFFD where they stand.
  return EscapeDelAndC1(doc.dump(2, ' ', false, Json::error_handler_t::replace)) + "\n";
}

}  // namespace grafopt::cli
