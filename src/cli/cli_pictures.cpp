/*
 * Gathers solved or refused exercises into page texts and has the separately loaded picture module
 * draw them. One entry point draws the exercise already on the caller's session as PNG, SVG and a
 * one-page PDF; the other opens a session of its own and walks a whole store into one PDF. Both
 * PDF paths meet in PageOf, which turns the session's state into UTF-8 texts, and WriteHandout,
 * which lends the module pointers to them. Failures travel back as text, with an empty string
 * meaning success.
 */
#include "cli/cli_pictures.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "cli/picture_loader.h"
#include "core/explanation_text.h"
#include "core/parser.h"
#include "fileio/file_failure.h"
#include "numtext/cp1252.h"
#include "store/exercise_texts.h"

namespace grafopt::cli {
namespace {

// What a handout page shows of one exercise, kept while the module draws.
struct PageTexts {
  std::string title;
  std::string statement;
  std::string objective;
  std::string constraints;
  std::string results;
  std::string explanation;
  bool solved = false;
  // Filled only when `solved`; a refused exercise keeps the default model and View passes null
  // instead.
  ProblemModel model;

  // The page borrows pointers into this object, so the PageTexts must neither move, change nor be
  // destroyed while the page is in use.
  [[nodiscard]] HandoutPage View() const {
    return {title.c_str(),       statement.c_str(),         objective.c_str(),
            constraints.c_str(), solved ? &model : nullptr, results.c_str(),
            explanation.c_str()};
  }
};

// A message's text with its CR LF line breaks as '\n'.
std::string Lines(std::string_view cp1252Text) {
  std::string out;
  for (std::size_t i = 0; i < cp1252Text.size(); ++i) {
    // Only a CR directly before a LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
    if (cp1252Text[i] == '\r' && i + 1 < cp1252Text.size() && cp1252Text[i + 1] == '\n') continue;
    out += cp1252Text[i];
  }
  return Cp1252ToUtf8(out);
}

// The page of the exercise on `session` after its Solve, which `solved`
// tells; the title and statement as given (Windows-1252).
PageTexts PageOf(const ExerciseSession& session, const Result& solved, std::string_view title,
                 std::string_view statement, bool explain) {
  PageTexts page;
  const ProblemModel& model = session.Model();
  page.title = Cp1252ToUtf8(title);
  page.statement = Lines(statement);
  if (model.objectiveDefined) {
    page.objective =
        Cp1252ToUtf8("Z = " + LinearExpressionText(model.objectiveA, model.objectiveB));
  }
  // Constraints are numbered from 1, and the second bound stops the loop at kMaxConstraints even
  // if the count is larger.
  for (int i = 1; i <= model.constraintCount && i <= kMaxConstraints; ++i) {
    page.constraints += Cp1252ToUtf8(ConstraintText(model.constraints[i])) + '\n';
  }
  page.solved = solved.Ok();
  if (page.solved) {
    // Copied, because a store handout loads the next exercise into the same session before
    // anything is drawn.
    page.model = model;
    for (const std::string& line : session.ResultLines()) page.results += Cp1252ToUtf8(line) + '\n';
    if (explain) page.explanation = SolveExplanationText(model, session.ResultMarks());
  } else {
    page.results = Lines(solved.message.caption) + '\n' + Lines(solved.message.text) + '\n';
    // Reads the session's model, since page.model is not filled on a refusal.
    if (explain) page.explanation = RefusalExplanationText(model, solved.reason);
  }
  return page;
}

// "" when written, else why not.
std::string WriteHandout(const std::vector<PageTexts>& texts, bool showObjectiveLine,
                         const std::string& path) {
  std::string error;
  const PictureModule* module = LoadPictureModule(error);
  if (module == nullptr) return error;
  std::vector<HandoutPage> pages;
  pages.reserve(texts.size());
  // `texts` is complete and constant here, so the pointers taken stay valid through the call.
  for (const PageTexts& t : texts) pages.push_back(t.View());
  char reason[1024] = "";
  if (module->writeHandout(pages.data(), pages.size(), showObjectiveLine, path.c_str(), reason,
                           sizeof reason)) {
    return {};
  }
  return reason;
}

}  // namespace

std::string WriteSolvedPictures(const CliOptions& options, const ExerciseSession& session) {
  if (options.pngPath.empty() && options.svgPath.empty() && options.pdfPath.empty()) return {};
  std::string error;
  const PictureModule* module = LoadPictureModule(error);
  if (module == nullptr) return error;
  char reason[1024] = "";
  const ProblemModel& model = session.Model();
  // The order is PNG, SVG, PDF; the first failure returns at once, and files written before it are
  // left in place.
  if (!options.pngPath.empty() &&
      !module->writePng(&model, options.showObjectiveLine, options.pngScale,
                        options.pngPath.c_str(), reason, sizeof reason)) {
    return reason;
  }
  if (!options.svgPath.empty() &&
      !module->writeSvg(&model, options.showObjectiveLine, options.pngScale,
                        options.svgPath.c_str(), reason, sizeof reason)) {
    return reason;
  }
  if (options.pdfPath.empty()) return {};
  std::string statement = session.Texts().statement;
  if (!options.statementPath.empty()) {
    statement.clear();
    const Result s = LoadStatementText(options.statementPath, statement);
    if (!s.Ok()) {
      // A Skipped result is explained by its file failure, from which the text is built; other
      // failures bring their own message.
      return s.status == Status::Skipped ? FailureMessage(s.failure).text : s.message.text;
    }
  }
  // Tests the flag, not the text, so a title given as empty still replaces the stored one.
  const std::string& title = options.titleGiven ? options.title : session.Texts().title;
  // The default Result stands for the successful Solve that the caller must have made.
  return WriteHandout({PageOf(session, Result{}, title, statement, options.explain)},
                      options.showObjectiveLine, options.pdfPath);
}

int RunStoreHandout(const CliOptions& options, CliReport& report) {
  // Messages of the store name its file by the bytes given.
  const auto tell = [&report](ReportedKind kind, std::string_view caption, std::string_view text) {
    report.messages.push_back({kind, std::string(caption), std::string(text), true});
    return kExitRefused;
  };
  SessionFiles files;
  files.storePath = options.storePath;
  // The store's own folder: "work/ex.dat" gives "work", a bare "ex.dat" gives an empty path.
  files.textsFolder = std::filesystem::path(options.storePath).parent_path().string();
  ExerciseSession session(files);
  const Result started = session.Start();
  if (!started.Ok()) {
    return tell(ReportedKind::RunTimeError, started.message.caption, started.message.text);
  }
  std::vector<PageTexts> pages;
  const std::size_t count = session.TitleList().Size();
  pages.reserve(count);
  for (std::size_t n = 1; n <= count; ++n) {
    const Result loaded = session.SelectExercise(static_cast<std::uint32_t>(n));
    // A run-time error ends the command before any page is drawn; other results with a message
    // only add a warning and the record still gets its page.
    if (loaded.status == Status::RunTimeError) {
      return tell(ReportedKind::RunTimeError, loaded.message.caption, loaded.message.text);
    }
    if (!loaded.message.Empty()) {
      report.messages.push_back(
          {ReportedKind::Warning, loaded.message.caption, loaded.message.text, false});
    }
    const Result solved = session.Solve(options.showObjectiveLine);
    // Must come before the next SelectExercise, while the session still holds this record's texts
    // and results.
    pages.push_back(
        PageOf(session, solved, session.Texts().title, session.Texts().statement, options.explain));
  }
  if (pages.empty()) {
    return tell(
        ReportedKind::Refusal, "Empty store",
        "The store " + options.storePath + " holds no exercise: there is no handout to write");
  }
  if (const std::string error = WriteHandout(pages, options.showObjectiveLine, options.pdfPath);
      !error.empty()) {
    return tell(ReportedKind::RunTimeError, messages::kRunTimeErrorCaption, error);
  }
  // Warnings and refused exercises do not change the exit status.
  return kExitOk;
}

}  // namespace grafopt::cli
