/*
 * Builds a modal dialog around a read-only text, sizes it to that text, and blocks the caller in a
 * nested event loop until the dialog finishes. The constructor does all the layout and measuring;
 * ShowExplanation keeps the window on its own stack and publishes its address in a file-level
 * pointer while the loop runs.
 */
#include "ui/explanation_window.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>

namespace grafopt::ui {
namespace {

// Not owned: it points into the stack frame of a running ShowExplanation, which must put the
// former value back before its window is destroyed.
QDialog* gOpenWindow = nullptr;

class ExplanationWindow final : public QDialog {
 public:
  ExplanationWindow(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("explanation"));
    setWindowTitle(QString::fromLatin1(kExplainCaption));
    setAccessibleName(QString::fromLatin1(kExplainCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("explanationText"));
    view->setReadOnly(true);
    // Read-only, but the caret moves and selects with the keyboard too.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setTabChangesFocus(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Set before the measuring below, which takes its metrics from the view's font.
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setAccessibleName(QStringLiteral("Explanation"));
    view->setAccessibleDescription(
        QStringLiteral("The result lines, why the marked vertexes are optimal and what would "
                       "change that; or why there is no region"));
    view->setPlainText(text);
    layout->addWidget(view);

    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects the dialog, so copying leaves it open.
    QPushButton* copy =
        buttons->addButton(QStringLiteral("&Copy all"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    for (QPushButton* button : {copy, close}) {
      // Buttons in a dialog are auto-default, and Enter could otherwise press one of them while
      // the text has the focus.
      button->setAutoDefault(false);
      button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    }
    connect(copy, &QPushButton::clicked, this,
            [view] { QApplication::clipboard()->setText(view->toPlainText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Wide and tall enough for the whole text, unwrapped as the command line
    // prints it, within the screen; scroll bars beyond that.
    const QFontMetrics metrics(view->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int textMargins =
        2 * (view->frameWidth() + static_cast<int>(view->document()->documentMargin()));
    const QMargins outer = layout->contentsMargins();
    // The vertical scroll bar's width is always counted, so its appearance doesn't cover the end
    // of the widest line.
    const int width = widest + textMargins + view->verticalScrollBar()->sizeHint().width() +
                      outer.left() + outer.right();
    // One line more than the text has: 10 lines get the height of 11.
    const int height = metrics.lineSpacing() * static_cast<int>(lines.size() + 1) + textMargins +
                       layout->spacing() + buttons->sizeHint().height() + outer.top() +
                       outer.bottom();
    const QRect screen =
        (parent != nullptr ? parent->screen() : this->screen())->availableGeometry();
    // At most nine tenths of the available area: on 1920 by 1080 the window stops at 1728 by 972.
    resize(std::min(width, screen.width() * 9 / 10), std::min(height, screen.height() * 9 / 10));
    view->setFocus(Qt::OtherFocusReason);
  }
};

}  // namespace

void ShowExplanation(const QString& text, QWidget* parent) {
  ExplanationWindow window(text, parent);
  QEventLoop loop;
  QObject::connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
  // Remembered so that a call nested inside the loop gives the outer window back when it ends,
  // instead of nullptr.
  QDialog* outer = gOpenWindow;
  gOpenWindow = &window;
  window.show();
  window.activateWindow();
  loop.exec();
  gOpenWindow = outer;
}

QDialog* OpenExplanationWindow() { return gOpenWindow; }

}  // namespace grafopt::ui
