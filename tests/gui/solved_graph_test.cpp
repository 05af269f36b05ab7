// The graph id::kGraph around a Solve in the dialog: it is drawn from
// the session's snapshot of the last Solve, so it shows exactly that
// Solve's picture, drops the region once the exercise changes, and shows
// the new region after the next Solve. Run at QT_SCALE_FACTOR=2 too: on
// such a screen the control shows the picture drawn at that ratio, one
// image pixel per device pixel.

#include <memory>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "commands_fixture.h"
#include "dialog_input.h"
#include "graph/graph_colours.h"
#include "graph/graph_picture.h"
#include "gui_test_main.h"
#include "ui/commands.h"
#include "ui/dialog_colours.h"
#include "ui/dialog_widgets.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

using grafopt::testing::WorkFolder;
namespace id = grafopt::ui::id;

class SolvedGraphTest : public QObject {
  Q_OBJECT

 private:
  // The control's device pixels.
  QImage GraphOnScreen() {
    QImage image =
        dialog_->Control(id::kGraph)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
  }
  // The picture grafopt-solve draws of the model just solved, at the
  // screen's device pixel ratio.
  QImage PictureOfTheSolve() {
    const grafopt::ProblemModel& model = dialog_->Session().Model();
    return grafopt::DrawSolvedPicture(model, grafopt::SnapshotOfSolve(model),
                                      model.showObjectiveLine, 1, dialog_->devicePixelRatioF())
        .convertToFormat(QImage::Format_RGB32);
  }
  static int RegionPixels(const QImage& image) {
    const QRgb region =
        qRgb(grafopt::RedOf(grafopt::kRegionColour), grafopt::GreenOf(grafopt::kRegionColour),
             grafopt::BlueOf(grafopt::kRegionColour));
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == region ? 1 : 0;
    }
    return n;
  }
  void Type(int controlId, const QString& text) {
    grafopt::testing::TypeInto(*dialog_, controlId, text);
  }
  void Click(int controlId) { grafopt::testing::Click(*dialog_, controlId); }
  void AddConstraint(const QString& text) { grafopt::testing::AddConstraint(*dialog_, text); }

  std::unique_ptr<WorkFolder> folder_;
  std::unique_ptr<grafopt::ui::PrincipalDialog> dialog_;

 private slots:
  void init() {
    folder_ = std::make_unique<WorkFolder>();
    dialog_ = std::make_unique<grafopt::ui::PrincipalDialog>();
    grafopt::ui::InstallCommands(*dialog_);
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  void cleanup() {
    dialog_.reset();
    folder_.reset();
  }

  void eachSolveShowsItsOwnRegion() {
    AddConstraint("x+y<=4");
    AddConstraint("x<=3");
    Type(id::kCoefficientA, "2");
    Type(id::kCoefficientB, "1");
    Click(id::kSolve);
    QVERIFY(dialog_->Session().Model().solved);
    const QImage first = GraphOnScreen();
    QCOMPARE(first, PictureOfTheSolve());
    QVERIFY(RegionPixels(first) > 0);
    dialog_->Repaint();
    QCOMPARE(GraphOnScreen(), first);

    // A constraint accepted after the Solve: the old region is gone from
    // every repaint until the exercise is solved again.
    AddConstraint("y<=2");
    dialog_->Repaint();
    QCOMPARE(RegionPixels(GraphOnScreen()), 0);

    Click(id::kSolve);
    const QImage second = GraphOnScreen();
    QCOMPARE(second, PictureOfTheSolve());
    QVERIFY(second != first);
    QVERIFY(RegionPixels(second) > 0);
  }

  void objectiveTextIsPaintedAtTheScreensRatio() {
    Type(id::kCoefficientA, "2");
    auto* group = qobject_cast<grafopt::ui::GroupFrame*>(dialog_->Control(id::kObjectiveGroup));
    QVERIFY(group != nullptr);
    const QImage& picture = group->Picture();
    QCOMPARE(picture.devicePixelRatio(), dialog_->devicePixelRatioF());
    QCOMPARE(picture.size(), group->size() * dialog_->devicePixelRatioF());
    // The text was painted on that picture, not on one of another ratio.
    const QRgb text = grafopt::ui::ToQColor(grafopt::ui::kObjectiveText).rgb();
    int textPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) textPixels += picture.pixel(x, y) == text ? 1 : 0;
    }
    QVERIFY(textPixels > 0);
    // The box's right edge stays visible beside the text's cleared area.
    const int edge = qRound((group->width() - 1) * dialog_->devicePixelRatioF());
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = edge; x < picture.width(); ++x) QCOMPARE(qAlpha(picture.pixel(x, y)), 0);
    }
  }
};

GRAFOPT_GUI_TEST_MAIN(SolvedGraphTest)
#include "solved_graph_test.moc"
