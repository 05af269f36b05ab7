// Grafopt's start-up as RunGrafopt does it (the dialog and its commands), ending at the dialog's
// first paint: it prints the CLOCK_MONOTONIC time of that paint in nanoseconds and ends the
// process at once, as Grafopt ends (exit 0). With the argument "idle" it then idles for a second
// and prints its resident memory in kB instead; with "teardown" it ends the usual way at the first
// paint (the dialog freed, the application torn down) and prints nothing.
// "make-store FILE N" writes a store of N records for it and ends.

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QTimer>

#include "store_fixture.h"
#include "ui/commands.h"
#include "ui/principal_dialog.h"

namespace {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Ends the probe once the dialog's client area has been painted and the
// paint has reached the window.
class FirstPaint final : public QObject {
 public:
  FirstPaint(bool idle, bool teardown) : idle_(idle), teardown_(teardown) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [this] { Done(); });
    }
    return false;
  }

 private:
  void Done() {
    if (teardown_) {
      QApplication::exit(0);
      return;
    }
    if (!idle_) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fflush(stdout);
      std::_Exit(0);
    }
    QTimer::singleShot(1000, [] {
      std::printf("%ld\n", ResidentKilobytes());
      QApplication::exit(0);
    });
  }
  bool idle_;
  bool teardown_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make-store" && argc == 4) {
    std::vector<std::string> titles;
    const int records = std::atoi(argv[3]);
    for (int i = 1; i <= records; ++i) titles.push_back("Exercise number " + std::to_string(i));
    grafopt::test::WriteStore(argv[2], titles);
    return 0;
  }
  const bool idle = mode == "idle";
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  grafopt::ui::PrincipalDialog dialog;
  grafopt::ui::InstallCommands(dialog);
  FirstPaint watcher(idle, mode == "teardown");
  dialog.Client()->installEventFilter(&watcher);
  dialog.show();
  return QApplication::exec();
}
