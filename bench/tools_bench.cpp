// The Tools editor opening its window, warm: the form built, its 12 tools
// read from Tools.rel and listed, the window shown and its first paint
// done; and the same on a Tools.rel of 200 MB. And the main dialog's Tools
// popup rebuilt from a 64-tool Tools.rel (the reload after the editor has
// run). All in a temporary current directory; offscreen unless another
// platform is asked for.
#include <sys/resource.h>

#include <fstream>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "toolseditor/editor_dialogs.h"
#include "toolseditor/ftools.h"
#include "ui/tools_menu.h"

namespace {

void WriteTools(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += "Tool number " + std::to_string(i) + "\r\n/usr/bin/program" + std::to_string(i) +
             " --option value\r\n/home/teacher/tools\r\n-p " + std::to_string(i) + "\r\n";
  }
  bytes += "\r\n";
  std::ofstream("Tools.rel", std::ios::binary | std::ios::trunc) << bytes;
}

void BM_EditorOpensItsWindow(benchmark::State& state) {
  WriteTools(12);
  for (auto _ : state) {
    grafopt::toolseditor::FTools form(QStringLiteral("Engl"));
    form.show();
    form.repaint();  // the first paint, done now
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.isVisible());
  }
}
BENCHMARK(BM_EditorOpensItsWindow)->Unit(benchmark::kMillisecond);

// A Tools.rel of 200 MB: one endless line (argument 0), or tools of long
// lines far beyond the list's end (argument 1). The editor reads each line
// cut to 255 bytes and at most 64 tools, tells what it could not show (the
// message answered at once here), and opens. peak_rss_MB is the whole
// process's peak resident size so far: run this benchmark alone
// (--benchmark_filter=HugeList) for the editor's own figure.
void BM_EditorOpensAHugeList(benchmark::State& state) {
  constexpr std::size_t kSize = 200u << 20;
  {
    std::ofstream out("Tools.rel", std::ios::binary | std::ios::trunc);
    if (state.range(0) == 0) {
      const std::string block(1 << 20, 't');
      for (std::size_t written = 0; written < kSize; written += block.size()) out << block;
      out << "\r\nprogram\r\n\r\n\r\n\r\n";
    } else {
      const std::string line(1000, 'l');
      const std::string tool = line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n";
      for (std::size_t written = 0; written < kSize; written += tool.size()) out << tool;
      out << "\r\n";
    }
  }
  grafopt::toolseditor::SetEditorMessageResponder(
      [](const grafopt::toolseditor::EditorMessage&) { return grafopt::MessageAnswer::Ok; });
  for (auto _ : state) {
    grafopt::toolseditor::FTools form(QStringLiteral("Engl"));
    form.show();
    form.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.isVisible());
  }
  grafopt::toolseditor::SetEditorMessageResponder(nullptr);
  QFile::remove("Tools.rel");
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_EditorOpensAHugeList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ToolsMenuRebuiltFrom64Tools(benchmark::State& state) {
  WriteTools(64);
  QMenuBar bar;
  bar.addMenu(QStringLiteral("Exercises"));
  bar.addMenu(QStringLiteral("&Info"));
  grafopt::ui::ToolsMenu menu(&bar, nullptr, 1);
  for (auto _ : state) {
    menu.ReloadTools();
    benchmark::DoNotOptimize(menu.Popup()->actions().size());
  }
}
BENCHMARK(BM_ToolsMenuRebuiltFrom64Tools)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  if (!folder.isValid() || !QDir::setCurrent(folder.path())) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
