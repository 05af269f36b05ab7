/*
 * Builds and runs the About box, and supplies the texts it shows about the program. ShowAbout
 * creates the box on the stack and waits in an event loop of its own until the box finishes;
 * meanwhile gOpenBox points to it. The constructor creates the controls from a table, then fills
 * in by id the texts known only at run time. Captions are kept as Windows-1252 bytes and picked by
 * a language index that falls back to English.
 */
#include "ui/about_box.h"

#include <array>

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

#include "numtext/real_format.h"
#include "numtext/text_helpers.h"
#include "qttext/text_boundary.h"
#include "ui/dialog_colours.h"
#include "ui/dialog_fonts.h"
#include "ui/dialog_toolkit.h"
#include "ui/dialog_widgets.h"
#include "ui/language.h"
#include "ui/principal_layout.h"

namespace grafopt::ui {
namespace {

// Indexed by language number, so the order must match kOkCaption. The trailing blank separates the
// program name that follows.
constexpr std::array<std::string_view, kLanguageCount> kCaptionPrefix = {"Quant a ", "About ",
                                                                         "Sobre "};
constexpr std::array<std::string_view, kLanguageCount> kOkCaption = {"B\xE9", "OK", "Bueno"};

// The template of SOBRE: position 180, 18 and size 142 x 92 dialog units.
constexpr int kAboutX = 180;
constexpr int kAboutY = 18;
constexpr int kAboutWidth = 142;
constexpr int kAboutHeight = 92;

enum class AboutKind { LeftText, CentredText, Button };
// Places and sizes are in dialog units, scaled by kPixelsPerUnit. Entries with empty text get
// theirs later in the constructor, which finds them by id.
struct AboutControl {
  int id;
  AboutKind kind;
  std::string_view text;
  int x, y, width, height;
};

// The credit lines are fixed texts of the box.
constexpr std::array kAboutTemplate = {
    AboutControl{52, AboutKind::LeftText, "Grafopt \xA9", 44, 48, 34, 8},
    AboutControl{53, AboutKind::CentredText, "The graphical method", 30, 57, 86, 8},
    AboutControl{50, AboutKind::CentredText, "", 5, 12, 133, 8},
    AboutControl{51, AboutKind::LeftText, "", 78, 48, 19, 8},
    AboutControl{1, AboutKind::Button, "", 55, 78, 30, 12},
    AboutControl{54, AboutKind::CentredText, "Made for the classroom", 32, 67, 80, 8},
};

// Where the icon "A" is drawn, in client pixels.
constexpr QPoint kIconPoint(120, 50);

// The About box that is open, for OpenAboutBox.
QDialog* gOpenBox = nullptr;

int ClampedLanguage(int languageIndex) {
  // Any index outside the table, such as -1 or kLanguageCount, becomes English, so the lookups
  // stay within bounds.
  return languageIndex >= 0 && languageIndex < kLanguageCount ? languageIndex : kEnglish;
}

class AboutBox final : public QDialog {
 public:
  AboutBox(std::string_view description, int languageIndex) : QDialog(nullptr) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The box is a local variable of ShowAbout; deletion by Qt on closing would destroy it twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("SOBRE"));
    setAccessibleName(QStringLiteral("About"));
    setFixedSize(kAboutWidth * kPixelsPerUnit, kAboutHeight * kPixelsPerUnit);
    ApplyAboutColours(*this);
    const int language = ClampedLanguage(languageIndex);
    for (const AboutControl& spec : kAboutTemplate) {
      QWidget* control = nullptr;
      if (spec.kind == AboutKind::Button) {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        // done emits finished, the signal that ends the loop in ShowAbout.
        connect(button, &QPushButton::clicked, this, [this] { done(0); });
        control = button;
      } else {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(
            (spec.kind == AboutKind::CentredText ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        control = label;
      }
      // The id comes first because SetItemText below refers to the control by it.
      SetControlId(*control, spec.id);
      control->setGeometry(spec.x * kPixelsPerUnit, spec.y * kPixelsPerUnit,
                           spec.width * kPixelsPerUnit, spec.height * kPixelsPerUnit);
      // Every control starts with the system font; the loop after this one replaces it for 51 to
      // 54, so the description and the button keep it.
      control->setFont(SystemFont());
      SetItemText(this, spec.id, spec.text);
    }
    // The year and the credit lines in the box's font.
    for (int id : {51, 52, 53, 54}) SetItemFont(this, id, AboutFont());
    // Prefix and name are both Windows-1252 bytes, so they are joined first and converted once.
    setWindowTitle(FromCp1252(std::string(kCaptionPrefix[static_cast<std::size_t>(language)]) +
                              ProgramBaseName()));
    SetItemText(this, 50, description);
    SetItemText(this, 51, FileYearText(ProgramPath()));
    SetItemText(this, 1, kOkCaption[static_cast<std::size_t>(language)]);
    if (QWidget* ok = ItemHandle(this, 1)) {
      ok->setAccessibleName(ok->property("text").toString());
    }
    move(kAboutX * kPixelsPerUnit, kAboutY * kPixelsPerUnit);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The button is not an auto-default one, so Enter is handled here; all three keys end the box
    // just as the button does.
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        done(0);
        return;
      default:
        QDialog::keyPressEvent(event);
    }
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Passing the device pixel ratio lets the picture suit the screen's scale. It covers 32 by 32
    // pixels from (120, 50).
    painter.drawPixmap(kIconPoint, IconPicture(QStringLiteral("A"), {32, 32}, devicePixelRatioF()));
  }
};

}  // namespace

std::string_view AboutCaptionPrefix(int languageIndex) {
  return kCaptionPrefix[static_cast<std::size_t>(ClampedLanguage(languageIndex))];
}

std::string_view AboutOkCaption(int languageIndex) {
  return kOkCaption[static_cast<std::size_t>(ClampedLanguage(languageIndex))];
}

std::string ProgramPath() {
  const QString path = QCoreApplication::applicationFilePath();
  // Local 8-bit encoding, which FileYearText decodes again; the two must stay in step.
  const QByteArray local = path.toLocal8Bit();
  return std::string(local.constData(), static_cast<std::size_t>(local.size()));
}

std::string ProgramBaseName() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  std::string bytes = ToCp1252(name).value_or(std::string());
  // One character outside Windows-1252 makes the whole conversion fail. The name is then rebuilt
  // with "?" for each UTF-16 unit beyond ASCII, so the caption still has a name to show.
  if (bytes.empty()) {
    for (QChar c : name) bytes += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
  }
  return CutText(BaseNameOfPath(bytes), kItemTextMax);
}

std::string FileYearText(const std::string& path) {
  const QFileInfo info(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
  // A missing file gives an empty text, which leaves the year blank.
  if (!info.exists()) return {};
  return IntToText(info.lastModified().date().year());
}

void ShowAbout(std::string_view description, int languageIndex) {
  LoadUiResources();
  AboutBox box(description, languageIndex);
  QEventLoop loop;
  // Connected before the box is shown, so no way of closing it can be missed. The title bar's
  // close button also ends in finished, through QDialog's reject.
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  // The box is the open one while it waits (a box opened from it in turn
  // gives the place back when it closes).
  const QScopedValueRollback<QDialog*> open(gOpenBox, &box);
  box.show();
  loop.exec();
}

QDialog* OpenAboutBox() { return gOpenBox; }

}  // namespace grafopt::ui
