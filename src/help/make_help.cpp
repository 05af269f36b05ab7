// grafopt_make_help HELP.md COLLECTION FOLDER OUT.pdf: makes the help
// document Grafopt.pdf from its Markdown text, with Qt's own text layout
// and PDF writer. A build step; exits 1 with a message on standard error
// when anything fails.
//
// Pictures are named in the text by what draws them:
//   graph:N   the graph of demo exercise N (code N of COLLECTION), solved,
//             with the lines of constant Z, as Grafopt draws it;
//   dialog:N  Grafopt's dialog on the demo folder FOLDER with stored
//             exercise N chosen and solved.
// A level-1 heading starts a new page.

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "demo/demo_collection.h"
#include "graph/graph_picture.h"
#include "session/exercise_session.h"
#include "ui/commands.h"
#include "ui/principal_dialog.h"
#include "ui/principal_layout.h"

namespace {

// The width, in the layout's pixels (1/96 inch; an A4 page holds 642 of
// them between its margins), of a graph in the help,
// and its scale: drawn that many times larger and shown shrunk, so that it
// prints sharp.
constexpr int kGraphWidth = 477;
constexpr int kGraphScale = 4;
constexpr int kDialogWidth = 620;
constexpr int kLayoutDpi = 96;
constexpr int kPrintDpi = 600;

void Fail(const QString& what) {
  std::fprintf(stderr, "grafopt_make_help: %s\n", qPrintable(what));
  std::exit(1);
}

std::string ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!in) Fail(QStringLiteral("cannot read %1").arg(path));
  return bytes.str();
}

const grafopt::DemoExercise* FindExercise(const grafopt::DemoCollection& collection, int code) {
  for (const grafopt::DemoExercise& e : collection.exercises) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

QImage GraphPicture(const grafopt::DemoExercise& exercise) {
  grafopt::ExerciseSession session;
  if (!session.SetConstraintTexts(exercise.constraints).Ok()) {
    Fail(QStringLiteral("graph:%1: a constraint is refused").arg(exercise.code));
  }
  session.SetObjectiveTexts(exercise.a, exercise.b);
  if (!session.Solve(true).Ok()) {
    Fail(QStringLiteral("graph:%1 has no solution").arg(exercise.code));
  }
  return grafopt::DrawSolvedPicture(session.Model(), session.LastSolve(), true, kGraphScale);
}

QImage DialogPicture(const std::string& folder, int record) {
  grafopt::SessionFiles files;
  files.storePath = folder + "/Grafopt.exc";
  files.textsFolder = folder;
  grafopt::ui::PrincipalDialog dialog(files);
  grafopt::ui::InstallCommands(dialog);
  dialog.show();
  QApplication::processEvents();
  auto* titles = qobject_cast<QComboBox*>(dialog.Control(grafopt::ui::id::kTitles));
  auto* solve = qobject_cast<QAbstractButton*>(dialog.Control(grafopt::ui::id::kSolve));
  if (titles == nullptr || solve == nullptr || record < 1 || record > titles->count()) {
    Fail(QStringLiteral("dialog:%1: no such stored exercise").arg(record));
  }
  // As a user chooses the title and presses Solve.
  titles->setCurrentIndex(record - 1);
  emit titles->activated(record - 1);
  solve->click();
  QApplication::processEvents();
  return dialog.grab().toImage();
}

// Each picture the text names, made and sized; false for a name that no
// drawing makes.
bool AddPictures(QTextDocument& document, const grafopt::DemoCollection& collection,
                 const std::string& folder) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QString name = format.name();
      QImage picture;
      int width = 0;
      if (name.startsWith(QLatin1String("graph:"))) {
        const grafopt::DemoExercise* exercise = FindExercise(collection, name.mid(6).toInt());
        if (exercise == nullptr) Fail(name + QStringLiteral(": no such demo exercise"));
        picture = GraphPicture(*exercise);
        width = kGraphWidth;
      } else if (name.startsWith(QLatin1String("dialog:"))) {
        picture = DialogPicture(folder, name.mid(7).toInt());
        width = kDialogWidth;
      } else {
        Fail(name + QStringLiteral(": no drawing makes this picture"));
      }
      document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
      format.setWidth(width);
      format.setHeight(static_cast<double>(width) * picture.height() / picture.width());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
  return true;
}

void StartChaptersOnNewPages(QTextDocument& document) {
  bool first = true;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 1) continue;
    if (first) {
      first = false;
      continue;
    }
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
  }
}

// Thin borders and some room in every table.
void FrameTables(QTextDocument& document) {
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      QTextTableFormat format = table->format();
      format.setBorder(0.5);
      format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      format.setBorderCollapse(true);
      format.setCellPadding(3);
      table->setFormat(format);
    }
  }
}

// Prints the document on A4 pages, 2 cm inside the page's edges, with the
// page number below the text. The pictures stay lossless: the writer would
// otherwise store them as JPEG, which blurs thin lines.
bool PrintDocument(QTextDocument& document, const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(QStringLiteral("Grafopt"));
  writer.setCreator(QStringLiteral("Grafopt"));
  writer.setResolution(kPrintDpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  painter.setRenderHint(QPainter::LosslessImageRendering);

  // The layout works in pixels of 1/96 inch; the writer in its own dots.
  const double scale = static_cast<double>(kPrintDpi) / kLayoutDpi;
  const QSizeF page = QSizeF(writer.width(), writer.height()) / scale;
  const double margin = 2 / 2.54 * kLayoutDpi;
  const QSizeF body(page.width() - 2 * margin, page.height() - 2 * margin);
  document.setPageSize(body);
  document.documentLayout();  // lays the pages out

  const int pages = document.pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) writer.newPage();
    painter.save();
    painter.scale(scale, scale);
    painter.translate(margin, margin);
    const QRectF view(0, i * body.height(), body.width(), body.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    // In layout pixels, as the text's own fonts are (a point size would be
    // taken in the writer's dots).
    QFont numberFont = document.defaultFont();
    numberFont.setPixelSize(qRound(numberFont.pointSizeF() * kLayoutDpi / 72));
    painter.setFont(numberFont);
    painter.drawText(QRectF(0, body.height(), body.width(), margin / 2),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
    painter.restore();
  }
  return painter.end();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: grafopt_make_help HELP.md COLLECTION FOLDER OUT.pdf\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  std::string error;
  const auto collection = grafopt::ReadDemoCollection(ReadBytes(argv[2]), error);
  if (!collection) Fail(QStringLiteral("%1: %2").arg(argv[2], QString::fromStdString(error)));

  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  document.setMarkdown(QString::fromUtf8(ReadBytes(argv[1])));
  AddPictures(document, *collection, argv[3]);
  StartChaptersOnNewPages(document);
  FrameTables(document);

  const QString out = QString::fromLocal8Bit(argv[4]);
  if (!PrintDocument(document, out)) Fail(QStringLiteral("cannot write %1").arg(out));
  if (QFile(out).size() == 0) Fail(QStringLiteral("%1 was not written").arg(out));
  return 0;
}
