// Grafopt's start-up as RunGrafopt does it (the dialog and its commands), ending at the dialog's
// first paint: it prints the CLOCK_MONOTONIC time of that paint in nanoseconds and ends the
// process at once, as Grafopt ends (exit 0). With the argument "idle" it then idles for a second
// and prints its resident memory in kB instead.

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QTimer>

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
  explicit FirstPaint(bool idle) : idle_(idle) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [this] { Done(); });
    }
    return false;
  }

 private:
  void Done() {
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
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  const bool idle = argc > 1 && std::string(argv[1]) == "idle";
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  grafopt::ui::PrincipalDialog dialog;
  grafopt::ui::InstallCommands(dialog);
  FirstPaint watcher(idle);
  dialog.Client()->installEventFilter(&watcher);
  dialog.show();
  return QApplication::exec();
}
