// A whole redraw of the solved exercise, as every repaint of the dialog
// makes it: DrawExercise on the 318 x 216 image (painter started, picture
// drawn, painter ended so the image can be shown), for the decagon (ten
// tangents of a circle, the solve benchmark's exercise) and the small
// exercises of the graph's tests; the decagon also at scale 8 (2544 x 1728,
// grafopt-solve --scale 8) and on the recording surface (the drawing logic
// without painting).
//
// Run: grafopt_graph_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>

#include "core/parser.h"
#include "core/solve.h"
#include "graph/exercise_drawing.h"
#include "graph/graph_view.h"
#include "graph/image_surface.h"
#include "graph/recording_surface.h"

namespace {

using namespace grafopt;

struct Exercise {
  const char* name;
  std::vector<const char*> constraints;
  const char* textA;
  const char* textB;
};

const Exercise kExercises[] = {
    {"decagon",
     {"x>=1", "x<=9", "4x+3y<=55", "x+3y<=33", "-x+3y<=23", "-4x+3y<=15", "4x+3y>=15", "x+3y>=7",
      "x-3y<=3", "4x-3y<=25"},
     "2",
     "3"},
    {"quadrilateral", {"x>=0", "y>=0", "x+y<=4", "x<=3"}, "2", "3"},
    {"open", {"x>=0", "y>=0", "x+y>=2"}, "1", "1"},
    {"one_vertex", {"x>=0", "y>=0"}, "1", "1"},
    {"two_rays", {"x>=0", "x+y>=2"}, "1", "1"},
    {"half_strip", {"x>=0", "y>=1", "y<=3"}, "1", "1"},
};

ProblemModel SolvedModel(const Exercise& e) {
  ProblemModel model;
  bool ok =
      ParseConstraintLine("y=0", model.axisXLine) && ParseConstraintLine("x=0", model.axisYLine);
  for (const char* text : e.constraints) {
    ++model.constraintCount;
    ok = ok && ConstraintFromText(text, model.constraints[model.constraintCount]);
  }
  if (!ok || !Solve(model, e.textA, e.textB).ok) {
    std::fprintf(stderr, "exercise %s does not solve\n", e.name);
    std::exit(1);
  }
  return model;
}

void BM_DrawExercise(benchmark::State& state, const Exercise* e, int scale) {
  ProblemModel model = SolvedModel(*e);
  ImageSurface surface(kGraphAreaWidth * scale, kGraphAreaHeight * scale);
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth * scale, kGraphAreaHeight * scale, scale);
  const SolvedExercise solve = SnapshotOfSolve(model);
  for (auto _ : state) {
    DrawExercise(view, model, solve);
    benchmark::DoNotOptimize(surface.Image().constBits());
  }
}

void BM_DrawExerciseRecorded(benchmark::State& state, const Exercise* e) {
  ProblemModel model = SolvedModel(*e);
  RecordingSurface surface;
  GraphView view;
  InitGraph(view, surface, kGraphAreaWidth, kGraphAreaHeight);
  const SolvedExercise solve = SnapshotOfSolve(model);
  for (auto _ : state) {
    surface.primitives.clear();
    DrawExercise(view, model, solve);
    benchmark::DoNotOptimize(surface.primitives.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (const Exercise& e : kExercises) {
    benchmark::RegisterBenchmark((std::string("DrawExercise/") + e.name).c_str(), BM_DrawExercise,
                                 &e, 1)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("DrawExercise/decagon/scale8", BM_DrawExercise, &kExercises[0], 8)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("DrawExerciseRecorded/decagon", BM_DrawExerciseRecorded,
                               &kExercises[0])
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
