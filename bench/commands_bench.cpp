// The main dialog's commands, timed from the user's action to what he sees:
// - one keystroke in edit 120 (the objective read, decided and painted);
// - one keystroke in the statement edit 140 holding 1,000 or 1,023
//   characters (its limit, a line break counting two): a letter typed and
//   taken back, or at the limit a letter refused;
// - the check for unsaved changes that Esc, closing, Exit, another title
//   and New run before the exercise goes, on ten constraints and a full
//   statement;
// - a Solve of a decagon (ten constraints, ten vertexes) from the click on
//   "Solve" to the painted graph;
// - a save over a record and a delete, on a store of 65,535 records, from
//   the command to the updated title list.
// Message boxes are answered at once (Yes, OK). Each benchmark works in a
// temporary current directory; offscreen unless another platform is asked for.
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include "session/exercise_session.h"
#include "store/exercise_record.h"
#include "ui/commands.h"
#include "ui/control_factory.h"
#include "ui/control_texts.h"
#include "ui/message_boxes.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace {

namespace id = grafopt::ui::id;

// A fresh current directory for the benchmark's files.
class Folder {
 public:
  Folder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~Folder() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
  QTemporaryDir dir_;
};

std::unique_ptr<grafopt::ui::PrincipalDialog> StartDialog() {
  auto dialog = std::make_unique<grafopt::ui::PrincipalDialog>();
  grafopt::ui::InstallCommands(*dialog);
  dialog->show();
  QApplication::processEvents();
  return dialog;
}

void AnswerEverything() {
  grafopt::ui::SetMessageResponder([](const grafopt::Message& m) {
    return m.buttons == grafopt::MessageButtons::Ok ? grafopt::MessageAnswer::Ok
                                                    : grafopt::MessageAnswer::Yes;
  });
}

void BM_KeystrokeInEditA(benchmark::State& state) {
  Folder folder;
  auto dialog = StartDialog();
  auto* a = qobject_cast<QLineEdit*>(dialog->Control(id::kCoefficientA));
  QTest::keyClicks(dialog->Control(id::kCoefficientB), "3");
  a->setFocus();
  QTest::keyClicks(a, "2.5");
  bool typeDigit = true;
  for (auto _ : state) {
    // A digit, then its deletion: the text stays short, every key changes it.
    if (typeDigit) {
      QTest::keyClick(a, Qt::Key_7);
    } else {
      QTest::keyClick(a, Qt::Key_Backspace);
    }
    typeDigit = !typeDigit;
    QApplication::processEvents();  // the group box shows the new text
  }
  benchmark::DoNotOptimize(dialog->Session().Model().objectiveDefined);
}
BENCHMARK(BM_KeystrokeInEditA)->Unit(benchmark::kMicrosecond);

// A statement of `length` characters as the edit counts them: lines of 60
// letters, each line break two (CR LF).
QString StatementOfLength(int length) {
  QString text;
  int counted = 0;
  while (counted < length) {
    if (text.size() % 61 == 60 && length - counted >= 2) {
      text += QLatin1Char('\n');
      counted += 2;
    } else {
      text += QLatin1Char('s');
      counted += 1;
    }
  }
  return text;
}

// Keystrokes at the end of a statement of range(0) characters.
// range(1) 0: a letter, then Backspace, so every key changes the text, at
// the limit between 1,022 and 1,023; 1: at the limit, a letter that is
// refused.
void BM_KeystrokeInStatement(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const bool refused = state.range(1) != 0;
  Folder folder;
  auto dialog = StartDialog();
  auto* edit = qobject_cast<QPlainTextEdit*>(dialog->Control(id::kStatement));
  edit->setFocus();
  edit->setPlainText(StatementOfLength(refused ? length : length - 1));
  edit->moveCursor(QTextCursor::End);
  QApplication::processEvents();
  bool typeLetter = true;
  for (auto _ : state) {
    if (refused || typeLetter) {
      QTest::keyClick(edit, Qt::Key_T);
    } else {
      QTest::keyClick(edit, Qt::Key_Backspace);
    }
    typeLetter = !typeLetter;
    QApplication::processEvents();  // the edit shows the text
  }
  // Ended after a letter that was taken: the full length; else one less.
  const bool full = refused || state.iterations() % 2 == 1;
  const auto expected = static_cast<std::size_t>(full ? length : length - 1);
  const auto held = grafopt::ui::GetItemText(dialog.get(), id::kStatement, 1 << 20).size();
  if (held != expected || dialog->Session().Texts().statement.size() != held) {
    state.SkipWithError("the statement is not as typed");
  }
}
BENCHMARK(BM_KeystrokeInStatement)
    ->Args({1000, 0})
    ->Args({grafopt::ui::kStatementMax, 0})
    ->Args({grafopt::ui::kStatementMax, 1})
    ->Unit(benchmark::kMicrosecond);

// The check before the exercise on screen goes (what differs from the
// record last stored or loaded, and the question naming it), on ten
// constraints and a statement at its limit. It runs on those commands only,
// never at a keystroke.
void BM_UnsavedCheck(benchmark::State& state) {
  Folder folder;
  grafopt::ExerciseSession session;
  if (!session.Start().Ok()) state.SkipWithError("no start");
  std::vector<std::string> texts = {"x>=0", "y>=0"};
  for (int k = 1; k <= 8; ++k) texts.push_back(std::to_string(k) + "x+y<=" + std::to_string(9 * k));
  if (!session.SetConstraintTexts(texts).Ok()) state.SkipWithError("not parsed");
  session.SetObjectiveTexts("1", "2");
  session.SetTitleText("A title");
  session.SetStatementText(std::string(grafopt::ui::kStatementMax, 's'));
  bool asked = false;
  for (auto _ : state) {
    asked = session.UnsavedQuestion().has_value();
    benchmark::DoNotOptimize(asked);
  }
  if (!asked) state.SkipWithError("nothing unsaved");
}
BENCHMARK(BM_UnsavedCheck)->Unit(benchmark::kNanosecond);

void BM_SolveDecagonToPaintedGraph(benchmark::State& state) {
  Folder folder;
  auto dialog = StartDialog();
  AnswerEverything();
  // The ten sides of a regular decagon around (6, 5).
  std::vector<std::string> sides;
  for (int k = 0; k < 10; ++k) {
    const double t = 2 * M_PI * k / 10;
    const double a = std::round(std::cos(t) * 1000) / 1000;
    const double b = std::round(std::sin(t) * 1000) / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%gx%+gy<=%g", a, b,
                  std::round((4 + 6 * a + 5 * b) * 1000) / 1000);
    sides.emplace_back(text);
  }
  if (!dialog->Session().SetConstraintTexts(sides).Ok()) state.SkipWithError("not parsed");
  dialog->Session().SetObjectiveTexts("1", "2");
  dialog->ShowSession();
  auto* solve = qobject_cast<QPushButton*>(dialog->Control(id::kSolve));
  QWidget* graph = dialog->Control(id::kGraph);
  for (auto _ : state) {
    solve->click();
    graph->repaint();
  }
  if (dialog->Session().Model().vertexCount != 10) state.SkipWithError("not a decagon");
  grafopt::ui::SetMessageResponder(nullptr);
}
BENCHMARK(BM_SolveDecagonToPaintedGraph)->Unit(benchmark::kMicrosecond);

// A store of 65,535 records, the most it holds.
void WriteFullStore() {
  std::string bytes;
  bytes.reserve(65535u * 315u);
  for (int i = 1; i <= 65535; ++i) {
    grafopt::ExerciseRecord r;
    r.code = static_cast<std::uint16_t>(i);
    const std::string constraints = "x>=0,y>=0,x+y<=" + std::to_string(i) + ",";
    r.constraintLength = static_cast<std::uint8_t>(constraints.size());
    std::memcpy(r.constraintText.data(), constraints.data(), constraints.size());
    r.objectiveA = 1;
    r.objectiveB = 2;
    const std::string title = "Exercise number " + std::to_string(i);
    r.titleLength = static_cast<std::uint8_t>(title.size());
    std::memcpy(r.title.data(), title.data(), title.size());
    const auto encoded = grafopt::EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  std::ofstream("Grafopt.exc", std::ios::binary | std::ios::trunc) << bytes;
}

void Choose(grafopt::ui::PrincipalDialog& dialog, int position) {
  auto* titles = qobject_cast<QComboBox*>(dialog.Control(id::kTitles));
  titles->setCurrentIndex(position - 1);
  dialog.Command(id::kTitles, grafopt::ui::kSelectionChanged);
}

void BM_SaveOverRecordOfFullStore(benchmark::State& state) {
  Folder folder;
  WriteFullStore();
  auto dialog = StartDialog();
  AnswerEverything();
  Choose(*dialog, 30000);
  for (auto _ : state) {
    dialog->Command(id::kSaveAsSameRecord);
  }
  if (dialog->Session().CurrentRecord() != 30000) state.SkipWithError("not saved");
  grafopt::ui::SetMessageResponder(nullptr);
}
BENCHMARK(BM_SaveOverRecordOfFullStore)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeleteRecordOfFullStore(benchmark::State& state) {
  Folder folder;
  WriteFullStore();
  auto dialog = StartDialog();
  AnswerEverything();
  int position = 30000;
  for (auto _ : state) {
    state.PauseTiming();
    Choose(*dialog, position++);
    state.ResumeTiming();
    dialog->Command(id::kDeleteRecord);
  }
  if (dialog->Session().RecordCount() != 65535 - state.iterations()) {
    state.SkipWithError("not deleted");
  }
  grafopt::ui::SetMessageResponder(nullptr);
}
BENCHMARK(BM_DeleteRecordOfFullStore)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
