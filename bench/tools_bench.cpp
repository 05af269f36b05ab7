// The Tools editor opening its window, warm: the form built, its 12 tools
// read from Tools.rel and listed, the window shown and its first paint
// done. And the main dialog's Tools popup rebuilt from a 64-tool Tools.rel
// (the reload after the editor has run). Both in a temporary current
// directory; offscreen unless another platform is asked for.
#include <fstream>
#include <string>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
