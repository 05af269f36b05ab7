// grafopt-solve --json and --explain end to end: the program run as a
// process, its JSON checked against docs/grafopt-solve.schema.json.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/parser.h"
#include "json_schema_check.h"
#include "run_process.h"
#include "store/exercise_record.h"

namespace grafopt {
namespace {

using nlohmann::json;
using testing::RunSolveProgram;
using Args = std::vector<std::string>;

// The path is a macro that must be defined for the build. If the file cannot be opened, the
// failure names it, and the parse that follows throws on the empty input.
json LoadSchema() {
  std::ifstream in(GRAFOPT_SCHEMA_PATH);
  EXPECT_TRUE(in) << GRAFOPT_SCHEMA_PATH;
  return json::parse(in);
}

// Runs with --json: nothing on standard error, one document that holds the
// schema and carries the exit status.
json RunJson(Args args, int exitCode) {
  // In front of the caller's arguments it is read as an option even if they contain "--".
  args.insert(args.begin(), "--json");
  const testing::ProcessResult r = RunSolveProgram(args);
  EXPECT_EQ(r.exitCode, exitCode);
  EXPECT_EQ(r.err, "");
  // With false as the third argument a syntax error gives a discarded value instead of an
  // exception, so the output can be shown in the failure.
  const json doc = json::parse(r.out, nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << r.out;
  if (doc.is_discarded()) return doc;
  testing::SchemaChecker checker(LoadSchema());
  // Each breach of the schema becomes a failure of its own, and the check of the exit status still
  // runs.
  for (const std::string& e : checker.Check(doc)) ADD_FAILURE() << e;
  EXPECT_EQ(doc["exitStatus"], exitCode);
  return doc;
}

// Explanations number the constraints from 1 in this order, so x+y<=4 is [3] and x<=3 is [4]. The
// vertexes are A (0,0), B (0,4), C (3,1) and D (3,0).
const Args kSquare = {"x>=0", "y>=0", "x+y<=4", "x<=3"};

Args With(Args options, const Args& constraints) {
  options.insert(options.end(), constraints.begin(), constraints.end());
  return options;
}

TEST(JsonCli, EveryKindOfOutputHoldsTheSchema) {
  struct Row {
    const char* name;
    Args args;
    int exitCode;
  };
  // In "segment" Z = x+y is 4 at both (0,4) and (3,1). In "degenerate" three lines pass through
  // (3,1), as 3+1 = 4, 3 = 3 and 3+2*1 = 5. "no vertex" is a strip between parallel lines. The
  // rows that exit with 1 must still give a whole document that holds the schema.
  const Row rows[] = {
      {"single optima", With({"--explain", "-a", "2", "-b", "1"}, kSquare), 0},
      {"segment", With({"--explain", "-a", "1", "-b", "1"}, kSquare), 0},
      {"degenerate",
       {"--explain", "-a", "2", "-b", "1", "x>=0", "y>=0", "x+y<=4", "x<=3", "x+2y<=5"},
       0},
      {"unbounded", {"--explain", "-a", "1", "-b", "2", "x>=0", "y>=0", "x+y>=2"}, 0},
      {"single vertex", {"--explain", "-a", "1", "-b", "1", "x>=0", "y>=0"}, 0},
      {"one-point region", {"--explain", "-a", "1", "-b", "1", "x>=0", "y>=0", "x+y<=0"}, 0},
      {"without --explain", With({"-a", "2", "-b", "1"}, kSquare), 0},
      {"no region", {"--explain", "-a", "1", "-b", "1", "x>=0", "y>=0", "x+y>=4", "x+y<=2"}, 1},
      {"no vertex", {"--explain", "-a", "1", "-b", "1", "x+y<=4", "x+y>=2"}, 1},
      {"objective not defined", With({"-a", "0", "-b", "1"}, kSquare), 1},
      {"not enough constraints", {"-a", "1", "-b", "1", "x>=0"}, 1},
      {"incorrect expression", {"-a", "1", "-b", "1", "x>=0", "0x+0y<=3"}, 1},
      {"canonical", {"--canonical", "2x+4y<=8", "X + Y <= 5"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (void)RunJson(row.args, row.exitCode);
  }
}

TEST(JsonCli, CarriesTheResultsAndTheExplanation) {
  const json doc = RunJson(With({"--explain", "-a", "2", "-b", "1"}, kSquare), 0);
  const testing::ProcessResult text = RunSolveProgram(With({"-a", "2", "-b", "1"}, kSquare));
  std::string lines;
  // The result lines come without line ends; with one added to each they must equal the plain text
  // output byte for byte.
  for (const auto& line : doc["resultLines"]) lines += line.get<std::string>() + "\n";
  EXPECT_EQ(lines, text.out);
  // Index 2 is the third vertex, C (3,1), where Z = 2*3+1 = 7.
  EXPECT_EQ(doc["vertexes"][2]["letter"], "C");
  EXPECT_EQ(doc["vertexes"][2]["z"], 7.0);
  EXPECT_EQ(doc["vertexes"][2]["marks"][0]["kind"], "max");
  EXPECT_EQ(doc["vertexes"][0]["marks"][0]["text"], "  <- Min.");

  const json& max = doc["explanation"]["maximum"];
  EXPECT_EQ(max["status"], "optimal");
  EXPECT_EQ(max["vertex"], "C");
  EXPECT_EQ(max["binding"], json::array({3, 4}));
  // With B = 1, C stays optimal while (A,1) lies between the normals (1,1) and (1,0), which is so
  // from A = 1 upwards. JSON has no infinity, so the open end is null and not closed.
  EXPECT_EQ(max["rangeA"],
            (json{{"low", 1.0}, {"lowClosed", true}, {"high", nullptr}, {"highClosed", false}}));
  // This array counts from 0, so index 2 is constraint 3. For x+y<=c the vertex is (3,c-3) and Z =
  // c+3, one more per unit of c, down to c = 3 where y reaches 0. Constraint 1 does not bind at C
  // and has price 0.
  EXPECT_EQ(max["shadowPrices"][2]["price"], 1.0);
  EXPECT_EQ(max["shadowPrices"][2]["range"]["low"], 3.0);
  EXPECT_EQ(max["shadowPrices"][0]["price"], 0.0);

  const json unbounded = RunJson({"--explain", "-a", "1", "-b", "2", "x>=0", "y>=0", "x+y>=2"}, 0);
  // From (0,2) straight up the constraints keep holding, while Z = x+2y grows by 2 per unit.
  EXPECT_EQ(unbounded["explanation"]["maximum"]["ray"],
            (json{{"point", {{"x", 0.0}, {"y", 2.0}}}, {"direction", {{"x", 0.0}, {"y", 1.0}}}}));

  const json empty =
      RunJson({"--explain", "-a", "1", "-b", "1", "x>=0", "y>=0", "x+y>=4", "x+y<=2"}, 1);
  EXPECT_EQ(empty["messages"][0]["caption"], "There is not region");
  // A refused Solve still carries its explanation: the numbers of x+y>=4 and x+y<=2.
  EXPECT_EQ(empty["explanation"]["infeasible"], json::array({3, 4}));
}

TEST(JsonCli, SchemaCheckerRefusesBrokenDocuments) {
  const json good = RunJson(With({"--explain", "-a", "2", "-b", "1"}, kSquare), 0);
  testing::SchemaChecker checker(LoadSchema());
  // The untouched document has to pass first; otherwise a refusal of the broken copies would prove
  // nothing.
  ASSERT_TRUE(checker.Check(good).empty());
  struct Row {
    const char* name;
    void (*breakIt)(json&);
  };
  const Row rows[] = {
      {"required field missing", [](json& d) { d.erase("exitStatus"); }},
      {"unknown field", [](json& d) { d["extra"] = 1; }},
      {"string for a number", [](json& d) { d["vertexes"][0]["z"] = "0"; }},
      {"unknown mark kind", [](json& d) { d["vertexes"][0]["marks"][0]["kind"] = "best"; }},
      {"constraint number 0", [](json& d) { d["explanation"]["maximum"]["binding"][0] = 0; }},
      {"fraction for an integer", [](json& d) { d["constraints"][0]["number"] = 1.5; }},
      {"segment end neither letter nor null",
       [](json& d) { d["explanation"]["maximum"]["segmentEnd"] = 3; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a new copy, so a refusal comes from that row's change alone.
    json bad = good;
    row.breakIt(bad);
    EXPECT_FALSE(checker.Check(bad).empty());
  }
}

// A fresh folder holding "Grafopt.exc" of one record titled `title`; the
// record's bytes are returned.
RecordBytes WriteOneRecordStore(std::filesystem::path& folder, const std::string& title) {
  // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
  // folder's real name. The caller removes the folder.
  std::string pattern = (std::filesystem::temp_directory_path() / "grafopt-json-XXXXXX").string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  folder = pattern;
  ProblemModel model;
  for (const char* text : {"x>=0", "y>=0", "x+y<=4"}) {
    Constraint c;
    EXPECT_TRUE(ConstraintFromText(text, c));
    // The constraints are kept from index 1: the count goes up before it is used as the index.
    model.constraints[++model.constraintCount] = c;
  }
  model.objectiveA = 1;
  model.objectiveB = 1;
  ExerciseRecord record;
  EXPECT_FALSE(RecordFromExercise(model, title, 12, record));
  const RecordBytes bytes = EncodeRecord(record);
  std::ofstream((folder / "Grafopt.exc").string(), std::ios::binary)
      << std::string(bytes.begin(), bytes.end());
  return bytes;
}

TEST(JsonCli, ListsTheStore) {
  std::filesystem::path folder;
  const RecordBytes bytes = WriteOneRecordStore(folder, "Caf\xE9");
  const std::string store = (folder / "Grafopt.exc").string();

  const json list = RunJson({"--store", store, "--list"}, 0);
  // The stored byte E9 comes out as the UTF-8 pair C3 A9, and 12 is the code WriteOneRecordStore
  // gives its record.
  EXPECT_EQ(list["records"],
            (json::array({{{"number", 1}, {"code", 12}, {"title", "Caf\xC3\xA9"}}})));
  const json missing = RunJson({"--store", store, "--record", "2"}, 1);
  EXPECT_EQ(missing["messages"][0]["kind"], "refusal");

  // A record read only in part is solved: its message is a warning.
  std::string damaged(bytes.begin(), bytes.end());
  const std::string field = "x>=0,<=5,y>=0,x+y<=4,";
  // Offset 2 holds the length of the constraint text and the text starts at offset 3, so both
  // change together, here to 21 characters. The item "<=5" names no variable; the other three
  // constraints still give the triangle's three vertexes.
  damaged[2] = static_cast<char>(field.size());
  std::copy(field.begin(), field.end(), damaged.begin() + 3);
  std::ofstream(store, std::ios::binary | std::ios::trunc) << damaged;
  const json partly = RunJson({"--store", store, "--record", "1"}, 0);
  ASSERT_EQ(partly["messages"].size(), 1u);
  EXPECT_EQ(partly["messages"][0]["kind"], "warning");
  EXPECT_EQ(partly["resultLines"].size(), 3u);
  std::filesystem::remove_all(folder);
}

TEST(JsonCli, EscapesDelAndTheC1Controls) {
  // DEL, the five bytes that stand for C1 controls, and a C0 control.
  std::filesystem::path folder;
  (void)WriteOneRecordStore(folder, "A\x7F\x81\x8D\x8F\x90\x9D\x01Z");
  const testing::ProcessResult r =
      RunSolveProgram({"--json", "--store", (folder / "Grafopt.exc").string(), "--list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // In the raw string the backslashes are literal, so this looks for the six-character escapes
  // themselves.
  EXPECT_NE(r.out.find(R"("title": "A\u007f\u0081\u008d\u008f\u0090\u009d\u0001Z")"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find('\x7F'), std::string::npos);
  // C2 is the byte with which UTF-8 begins U+0080 to U+00BF, so its absence shows that no C1
  // control was written unescaped.
  EXPECT_EQ(r.out.find('\xC2'), std::string::npos);
  EXPECT_EQ(json::parse(r.out)["records"][0]["title"],
            "A\x7F\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\x01Z");
  std::filesystem::remove_all(folder);
}

TEST(ExplainCli, PrintsTheExplanationAfterTheResultLines) {
  const testing::ProcessResult r =
      RunSolveProgram(With({"--explain", "-a", "2", "-b", "1"}, kSquare));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  // The multipliers of the "why" lines return as the prices of the binding constraints. A range
  // ends where the optimal vertex would change its lines: x<=c puts C at (c,4-c), which needs c
  // from 0 to 4. At the minimum, x>=c moves A to (c,0), so Z rises by 2 per unit.
  EXPECT_EQ(r.out,
            "A) (0,0)    Z= 0  <- Min.\n"
            "B) (0,4)    Z= 4\n"
            "C) (3,1)    Z= 7  <- Max.\n"
            "D) (3,0)    Z= 6\n"
            "\n"
            "Max. at C (3,1), Z= 7\n"
            "  binding: [3] x+y<=4, [4] x<=3\n"
            "  why: (A,B) = (2,1) = 1*(1,1) + 1*(1,0), the outward normals of [3] and [4] with "
            "multipliers >= 0\n"
            "  stays optimal for A in [1, +inf) (B = 1), for B in [0, 2] (A = 2)\n"
            "  shadow prices, per unit of the right-hand side c:\n"
            "    [1] x>=0: 0 for c in (-inf, 3]\n"
            "    [2] y>=0: 0 for c in (-inf, 1]\n"
            "    [3] x+y<=4: 1 for c in [3, +inf)\n"
            "    [4] x<=3: 1 for c in [0, 4]\n"
            "Min. at A (0,0), Z= 0\n"
            "  binding: [1] x>=0, [2] y>=0\n"
            "  why: -(A,B) = (-2,-1) = 2*(-1,0) + 1*(0,-1), the outward normals of [1] and [2] "
            "with multipliers >= 0\n"
            "  stays optimal for A in [0, +inf) (B = 1), for B in [0, +inf) (A = 2)\n"
            "  shadow prices, per unit of the right-hand side c:\n"
            "    [1] x>=0: 2 for c in (-inf, 3]\n"
            "    [2] y>=0: 1 for c in (-inf, 4]\n"
            "    [3] x+y<=4: 0 for c in [0, +inf)\n"
            "    [4] x<=3: 0 for c in [0, +inf)\n");
}

// At a vertex of four lines raising and lowering c change Z at different
// rates: the text names each side, the JSON gives both beside the price of
// raising c; a side where the region empties at once is said to, and is null.
TEST(ExplainCli, GivesBothSidesOfAPriceAtADegenerateVertex) {
  // All four lines pass through (2,2). Lowering c in x+y<=c moves the optimum to (2,c-2), where Z
  // = 2c+2, a price of 2. Raising c changes nothing, because x<=2 and y<=2 still hold the vertex
  // there.
  const Args fourLines = {"--explain", "-a", "3", "-b", "2", "x<=2", "y<=2", "x+y<=4", "2x+y<=6"};
  const testing::ProcessResult r = RunSolveProgram(fourLines);
  EXPECT_NE(r.out.find("    [3] x+y<=4: 2 for c in (-inf, 4] (c lowered), 0 for c in [4, +inf) "
                       "(c raised)\n"),
            std::string::npos)
      << r.out;
  const json doc = RunJson(fourLines, 0);
  const json& price = doc["explanation"]["maximum"]["shadowPrices"][2];
  EXPECT_EQ(price["twoSided"], true);
  EXPECT_EQ(price["lowered"]["price"], 2.0);
  EXPECT_EQ(price["lowered"]["range"]["high"], 4.0);
  EXPECT_EQ(price["raised"]["price"], 0.0);
  EXPECT_EQ(price["price"], 0.0);

  // The region is the origin alone. Raising c gives Z = c, a price of 1, while any c below 0
  // leaves no point, so there is just one side to report.
  const Args onePoint = {"--explain", "-a", "1", "-b", "1", "x>=0", "y>=0", "x+y<=0"};
  EXPECT_NE(RunSolveProgram(onePoint).out.find(
                "    [3] x+y<=0: 1 for c in [0, +inf); below 0 there is no region\n"),
            std::string::npos);
  const json pointDoc = RunJson(onePoint, 0);
  const json& alone = pointDoc["explanation"]["maximum"]["shadowPrices"][2];
  EXPECT_EQ(alone["twoSided"], false);
  EXPECT_EQ(alone["lowered"], nullptr);
  EXPECT_EQ(alone["raised"]["price"], 1.0);
}

// A text not in lowest terms ("2x+3.999y<=8" is shown as 2x+4y<=8) is
// priced per unit of the c it shows, with the normal it shows, in the text
// and in the JSON alike.
TEST(ExplainCli, PricesPerUnitOfTheCTheTextShows) {
  const Args args = {"--explain", "-a", "1", "-b", "1", "x>=0", "y>=0", "2x+3.999y<=8"};
  const testing::ProcessResult r = RunSolveProgram(args);
  // The sum gives (0+1, -1+2) = (1,1), the objective. At the optimum (4,0) Z is c/2, so the price
  // is 0.5; written as x+2y<=4 the same line would have price 1.
  EXPECT_NE(r.out.find("= 1*(0,-1) + 0.5*(2,4), the outward normals of [2] and [3]"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("    [3] 2x+4y<=8: 0.5 for c in [0, +inf)\n"), std::string::npos) << r.out;
  const json doc = RunJson(args, 0);
  const json& max = doc["explanation"]["maximum"];
  EXPECT_EQ(max["multipliers"][1]["value"], 0.5);
  const json& price = max["shadowPrices"][2];
  EXPECT_EQ(price["rhs"], 8.0);
  EXPECT_EQ(price["price"], 0.5);
  EXPECT_EQ(price["range"]["low"], 0.0);
}

TEST(ExplainCli, NoRegionNamesTheConstraintsThatCannotHold) {
  struct Row {
    const char* name;
    Args constraints;
    std::string out;
  };
  // In "triple" any two of the constraints can hold together, but x>=0 and y>=0 make x+y at least
  // 0, which rules out x+y<=-1. In "strip" there are points that satisfy both constraints, but the
  // parallel lines never cross.
  const Row rows[] = {
      {"pair",
       {"x>=0", "y>=0", "x+y>=4", "x+y<=2"},
       "\nNo region: [3] x+y>=4 and [4] x+y<=2 cannot hold together\n"},
      {"triple",
       {"x>=0", "y>=0", "x+y<=-1"},
       "\nNo region: [1] x>=0, [2] y>=0 and [3] x+y<=-1 cannot hold together\n"},
      {"strip",
       {"x+y<=4", "x+y>=2"},
       "\nNo vertex: the constraints can hold together (no two or three of them exclude each "
       "other), but the Solve found no vertex of their region\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const testing::ProcessResult r =
        RunSolveProgram(With({"--explain", "-a", "1", "-b", "1"}, row.constraints));
    EXPECT_EQ(r.exitCode, 1);
    // Standard error is the same for all three rows; the reason that tells them apart stands on
    // standard output.
    EXPECT_EQ(r.err, "There is not region\nN vertexes = 0\n");
    EXPECT_EQ(r.out, row.out);
  }
  // --explain belongs to a Solve.
  EXPECT_EQ(RunSolveProgram({"--explain", "--canonical", "x>=0"}).exitCode, 2);
}

}  // namespace
}  // namespace grafopt
