/*
 * Lays out exercises as a PDF built wholly in memory, one page apiece, before the target path is
 * touched. WriteHandoutPdf sets up the writer and painter and calls DrawPage for each exercise.
 * DrawPage collects the text blocks above and below the graph, measures them, settles on one scale
 * for the page and draws from top to bottom. Measuring and drawing must keep the same fonts and
 * wrap flags, or the chosen scale no longer fits what is drawn.
 */
#include "cli/handout_pdf.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "core/solved_exercise.h"
#include "fileio/file_failure.h"
#include "fileio/replace_file.h"
#include "graph/graph_picture.h"
#include "graph/graph_view.h"

namespace grafopt::cli {
namespace {

// Page geometry in points (the writer's resolution is 72 dots per inch).
constexpr int kResolution = 72;
constexpr double kMargin = 56;       // about 2 cm
constexpr double kGap = 10;          // between blocks
constexpr double kGraphWidth = 400;  // the 318 pixels of the area, drawn this wide

// One block of text: its lines in one font, wrapped at the page's width.
struct TextBlock {
  QString text;
  QFont font;
  QColor colour = Qt::black;
};

QFont PageFont(const char* family, double points, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setFamilies({QString::fromLatin1(family), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Liberation Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString Utf8(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }

// The text without the line breaks at its ends.
QString Trimmed(QString text) {
  // CR LF becomes LF first, because the loops below and the joining of the constraints look for
  // '\n' alone. Breaks inside the text stay.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (text.startsWith(QLatin1Char('\n'))) text.remove(0, 1);
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

constexpr int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

std::vector<TextBlock> TextBlocksBeforeGraph(const HandoutPage& page) {
  std::vector<TextBlock> blocks;
  QString title = Trimmed(Utf8(page.title));
  if (title.isEmpty()) title = QStringLiteral("Exercise");
  blocks.push_back({title, PageFont("DejaVu Sans", 16, true)});
  if (const QString statement = Trimmed(Utf8(page.statement)); !statement.isEmpty()) {
    blocks.push_back({statement, PageFont("DejaVu Sans", 10.5)});
  }
  QString setting;
  if (const QString objective = Trimmed(Utf8(page.objective)); !objective.isEmpty()) {
    setting = QStringLiteral("Optimise ") + objective + QStringLiteral(" subject to\n");
  } else {
    setting = QStringLiteral("Constraints:\n");
  }
  // Trimming first keeps the last line break from adding a comma: "x <= 4\ny <= 3\n" becomes "x <=
  // 4,   y <= 3".
  setting += Trimmed(Utf8(page.constraints)).replace(QLatin1Char('\n'), QStringLiteral(",   "));
  blocks.push_back({setting, PageFont("DejaVu Sans Mono", 10)});
  return blocks;
}

std::vector<TextBlock> TextBlocksAfterGraph(const HandoutPage& page) {
  std::vector<TextBlock> blocks;
  if (const QString results = Trimmed(Utf8(page.results)); !results.isEmpty()) {
    // Without a model the text is a refusal, shown in dark red.
    blocks.push_back({results, PageFont("DejaVu Sans Mono", 10),
                      page.model != nullptr ? QColor(Qt::black) : QColor(160, 0, 0)});
  }
  if (const QString explanation = Trimmed(Utf8(page.explanation)); !explanation.isEmpty()) {
    blocks.push_back({explanation, PageFont("DejaVu Sans Mono", 8.5)});
  }
  return blocks;
}

double BlockHeight(const TextBlock& block, double width, QPaintDevice* device) {
  const QFontMetricsF metrics(block.font, device);
  // The height 1e6 stands for no limit, so only the width shapes the text.
  return metrics.boundingRect(QRectF(0, 0, width, 1e6), kWrap, block.text).height();
}

// Draws the block at `top`; the height it took.
double DrawBlock(QPainter& painter, const TextBlock& block, double top, double width) {
  painter.setFont(block.font);
  painter.setPen(block.colour);
  QRectF taken;
  painter.drawText(QRectF(0, top, width, 1e6), kWrap, block.text, &taken);
  return taken.height();
}

void DrawPage(QPainter& painter, const HandoutPage& page, bool showObjectiveLine, QSizeF area) {
  const std::vector<TextBlock> before = TextBlocksBeforeGraph(page);
  const std::vector<TextBlock> after = TextBlocksAfterGraph(page);
  const double graphScale = kGraphWidth / kGraphAreaWidth;
  const double graphHeight = page.model != nullptr ? kGraphAreaHeight * graphScale : 0;
  // A page that would run over is drawn smaller: its texts get the width
  // they need at the smaller size, so they wrap less.
  double scale = 1;
  // Each pass measures at the current scale and shrinks it if the page is too tall. If 1000 points
  // are measured for an area 730 high, the scale becomes 0.73 and the next pass wraps at 483 /
  // 0.73, about 662. The scale can only fall; after the fourth pass it is used without measuring
  // again.
  for (int pass = 0; pass < 4; ++pass) {
    const double width = area.width() / scale;
    // One gap per block is enough even with a graph: drawing adds a gap after the graph too, but
    // the page's last gap has nothing below it.
    double height = graphHeight + kGap * static_cast<double>(before.size() + after.size());
    for (const TextBlock& b : before) height += BlockHeight(b, width, painter.device());
    for (const TextBlock& b : after) height += BlockHeight(b, width, painter.device());
    if (height * scale <= area.height()) break;
    scale = area.height() / height;
  }
  painter.save();
  painter.scale(scale, scale);
  const double width = area.width() / scale;
  double top = 0;
  for (const TextBlock& b : before) top += DrawBlock(painter, b, top, width) + kGap;
  if (page.model != nullptr) {
    painter.save();
    // Moving before scaling keeps the centring offset in page units: (483 - 400) / 2 = 41.5 at
    // scale 1.
    painter.translate((width - kGraphWidth) / 2, top);
    painter.scale(graphScale, graphScale);
    PaintSolvedPicture(painter, *page.model, SnapshotOfSolve(*page.model), showObjectiveLine);
    painter.restore();
    top += graphHeight + kGap;
  }
  for (const TextBlock& b : after) top += DrawBlock(painter, b, top, width) + kGap;
  painter.restore();
}

}  // namespace

Result WriteHandoutPdf(std::span<const HandoutPage> pages, bool showObjectiveLine,
                       const std::string& path, FileOps& ops) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner scope ends the painter, then the writer, before `pdf` is read; the end of the
    // document is written only then.
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("grafopt-solve"));
    writer.setTitle(QStringLiteral("Grafopt exercises"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMargin, kMargin, kMargin, kMargin),
                                     QPageLayout::Point));
    QPainter painter;
    // No errno comes with this failure, so ENOMEM is given as the cause. ReplaceFile is not
    // reached, so an existing file stays as it was.
    if (!painter.begin(&writer)) {
      return RunTimeErrorResult("Cannot encode the handout for", path, ENOMEM);
    }
    // At 72 dots per inch a pixel is a point: A4's 595 x 842 less 56 on each side leaves 483 x
    // 730.
    const QSizeF area = writer.pageLayout().paintRectPixels(kResolution).size();
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // begin() has already opened the first page, so three exercises need two new ones.
      if (i > 0) writer.newPage();
      DrawPage(painter, pages[i], showObjectiveLine, area);
    }
  }
  return ReplaceFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                     ops);
}

}  // namespace grafopt::cli
