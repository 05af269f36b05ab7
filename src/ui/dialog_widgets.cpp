#include "ui/dialog_widgets.h"

#include <algorithm>
#include <utility>

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include "graph/image_surface.h"

// The resource's initialiser lives in a static library: call it by name.
static void InitialiseResourceFile() { Q_INIT_RESOURCE(grafopt_ui); }

namespace grafopt::ui {

void LoadUiResources() {
  static const bool loaded = [] {
    InitialiseResourceFile();
    return true;
  }();
  (void)loaded;
}

QPixmap IconPicture(const QString& name, QSize size, qreal devicePixelRatio) {
  LoadUiResources();
  QSvgRenderer source(QStringLiteral(":/icons/%1.svg").arg(name));
  if (!source.isValid() || size.isEmpty()) return {};
  const qreal ratio = std::max<qreal>(devicePixelRatio, 1);
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  source.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return picture;
}

GroupFrame::GroupFrame(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

QImage& GroupFrame::Picture() {
  // At the screen's device pixel ratio: a painter on it keeps the box's own
  // coordinates and draws in device pixels.
  const qreal ratio = devicePixelRatioF();
  if (picture_.deviceIndependentSize() != QSizeF(size()) || picture_.devicePixelRatio() != ratio) {
    picture_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
  }
  return picture_;
}

void GroupFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!picture_.isNull()) (void)Picture();
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int middle = metrics.height() / 2;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(0, middle, width() - 1, height() - 1 - middle);
  if (!caption_.isEmpty()) {
    const int left = metrics.averageCharWidth();
    QRect band(left, 0, metrics.horizontalAdvance(caption_), metrics.height());
    band = band.intersected(QRect(0, 0, width() - left, height()));
    painter.fillRect(band, palette().color(QPalette::Window));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
  }
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

GraphControl::GraphControl(ImageSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

void GraphControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  // The graph is drawn in device pixels: shown one to one on the screen.
  const QImage& image = surface_.Image();
  const qreal ratio = surface_.DevicePixelRatio();
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / ratio), image);
}

void SelectionKeepingEdit::focusOutEvent(QFocusEvent* event) {
  const int start = selectionStart();
  const int length = selectedText().size();
  const int caret = cursorPosition();
  QLineEdit::focusOutEvent(event);
  if (start >= 0 && length > 0) {
    // Keep the caret where it was: at the end the selection was made from.
    if (caret == start) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  } else {
    setCursorPosition(caret);
  }
}

StatementEdit::StatementEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void StatementEdit::SetTextFilter(std::function<bool(const QString&)> filter) {
  filter_ = std::move(filter);
}

namespace {
int LengthWithCrLf(const QString& text) {
  return static_cast<int>(text.size() + text.count(QLatin1Char('\n')) +
                          text.count(QChar::ParagraphSeparator) + text.count(QLatin1Char('\r')));
}
}  // namespace

int StatementEdit::TextLength() const { return LengthWithCrLf(toPlainText()); }

bool StatementEdit::Accepts(const QString& text) const {
  if (text.isEmpty()) return true;
  if (filter_ && !filter_(text)) return false;
  if (maxLength_ >= 0) {
    // Only what would grow the text past the limit is refused: a text
    // loaded longer than the limit may still be typed over or shortened.
    const int length = TextLength();
    const int after = length - LengthWithCrLf(textCursor().selectedText()) + LengthWithCrLf(text);
    if (after > maxLength_ && after > length) return false;
  }
  return true;
}

namespace {
// The text of a key that inserts nothing itself: Backspace, Delete, Ctrl+A,
// Ctrl+Z and the other editing keys give a control character. Enter's CR
// is a line break.
bool EditingKeyText(const QString& text) {
  for (const QChar c : text) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) return false;
    if (c.category() != QChar::Other_Control) return false;
  }
  return true;
}
}  // namespace

void StatementEdit::keyPressEvent(QKeyEvent* event) {
  if (!EditingKeyText(event->text()) && !Accepts(event->text())) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void StatementEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!Accepts(event->commitString())) {
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void StatementEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  QString text = source->text();
  if (filter_ && !filter_(text)) return;
  // A paste beyond the limit keeps its beginning, as far as it fits.
  while (!text.isEmpty() && !Accepts(text)) text.chop(1);
  if (!text.isEmpty()) insertPlainText(text);
}

}  // namespace grafopt::ui
