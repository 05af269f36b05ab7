#include "toolseditor/ftools.h"

#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "qttext/text_boundary.h"
#include "toolseditor/editor_dialogs.h"
#include "toolseditor/ftools_layout.h"

namespace grafopt::toolseditor {
namespace {

// The picture of OkEd: a check mark, drawn on white with white as the
// transparent colour.
QPixmap StorePicture() {
  QPixmap picture(16, 12);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawPolyline(QPolygon({QPoint(2, 6), QPoint(6, 10), QPoint(14, 2)}));
  }
  picture.setMask(picture.createMaskFromColor(Qt::white));
  return picture;
}

// The form's icon: a list of lines with a cyan corner.
QIcon FormIcon() {
  QPixmap icon(32, 32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(4, 2, 22, 28);
  for (int y = 8; y <= 24; y += 5) p.drawLine(8, y, 22, y);
  p.setBrush(QColor(kSmallButtonRgb[0], kSmallButtonRgb[1], kSmallButtonRgb[2]));
  p.drawRect(18, 18, 12, 12);
  return QIcon(icon);
}

void Place(QWidget* w, const TwipsRect& r) { w->setGeometry(ToPixels(r)); }

// The first character of `text` that Windows-1252 cannot hold.
QString FirstUnwritable(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    if (!ToCp1252(one)) return one;
  }
  return {};
}

}  // namespace

FTools::FTools(const QString& commandLine, FileOps& ops, QWidget* parent)
    : QWidget(parent), ops_(ops) {
  setObjectName("FTools");
  startDirectory_ = QDir::currentPath();
  const LanguageChoice choice = DecideLanguage(commandLine.toStdString());
  language_ = choice.language;
  noLanguageGiven_ = choice.noLanguageGiven;

  BuildControls();
  ApplyTexts();
  PlaceControls();
  Connect();

  currentTool_ = 0;
  EditorToolsLoad load = LoadTools(kToolsFile, ops_);
  if (load.result.status == Status::RunTimeError) startResult_ = load.result;
  // A file of more than 12 tools is shown whole, so Ok writes it back whole.
  if (load.result.Ok()) {
    tools_ = std::move(load.tools);
    LlistaTools();
  }
  formReady_ = true;
  ed_[0]->setFocus();
}

void FTools::BuildControls() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(FormIcon());

  const auto button = [this](QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    return b;
  };
  etTools_ = new QLabel(this);
  etTools_->setObjectName("EtTools");
  etTools_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lst_ = new QListWidget(this);
  lst_->setObjectName("Lst");
  lst_->setSelectionMode(QAbstractItemView::SingleSelection);
  btNou_ = button(this, "BtNou");
  btBrr_ = button(this, "BtBrr");
  for (QPushButton* small : {btNou_, btBrr_}) {
    QPalette palette = small->palette();
    palette.setColor(QPalette::Button,
                     QColor(kSmallButtonRgb[0], kSmallButtonRgb[1], kSmallButtonRgb[2]));
    small->setPalette(palette);
    small->setAutoFillBackground(true);
    QFont font(kSmallButtonFont);
    font.setPointSizeF(kSmallButtonPoints);
    font.setStyleHint(QFont::SansSerif);
    small->setFont(font);
  }
  ped_ = new QGroupBox(this);
  ped_->setObjectName("Ped");
  // The frame's line runs through the middle of its caption, so the
  // controls inside sit below it at their places.
  ped_->setStyleSheet(QStringLiteral(
      "QGroupBox#Ped { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
      "QGroupBox#Ped::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
  for (int i = 0; i < 4; ++i) {
    et_[i] = new QLabel(ped_);
    et_[i]->setObjectName(QStringLiteral("Et%1").arg(i));
    et_[i]->setAutoFillBackground(false);  // transparent over the frame
    ed_[i] = new QLineEdit(ped_);
    ed_[i]->setObjectName(QStringLiteral("Ed%1").arg(i));
    ed_[i]->installEventFilter(this);
    et_[i]->setBuddy(ed_[i]);
  }
  btCerc_ = button(ped_, "BtCerc");
  okEd_ = button(ped_, "OkEd");
  okEd_->setIcon(QIcon(StorePicture()));
  okEd_->setIconSize(QSize(16, 12));
  etTools_->raise();  // its text reaches over the list's top edge
  btEsc_ = button(this, "BtEsc");
  btOk_ = button(this, "BtOk");

  setTabOrder(lst_, btNou_);
  setTabOrder(btNou_, btBrr_);
  setTabOrder(btBrr_, ed_[0]);
  setTabOrder(ed_[0], ed_[1]);
  setTabOrder(ed_[1], btCerc_);
  setTabOrder(btCerc_, ed_[2]);
  setTabOrder(ed_[2], ed_[3]);
  setTabOrder(ed_[3], okEd_);
  setTabOrder(okEd_, btEsc_);
  setTabOrder(btEsc_, btOk_);
}

void FTools::ApplyTexts() {
  const EditorTexts& t = TextsFor(language_);
  setWindowTitle(t.formCaption);
  setAccessibleName(t.formCaption);
  etTools_->setText(t.listHeading);
  lst_->setAccessibleName(t.listHeading);
  ped_->setTitle(t.frameCaption);
  ped_->setAccessibleName(t.frameCaption);
  for (int i = 0; i < 4; ++i) {
    et_[i]->setText(t.fieldLabels[i]);
    et_[i]->setAccessibleName(t.fieldLabels[i]);
    ed_[i]->setAccessibleName(t.fieldLabels[i]);
  }
  const struct {
    QPushButton* button;
    QString caption;
    QString hint;
  } buttons[] = {
      {btNou_, QStringLiteral("+"), t.newToolHint},
      {btBrr_, QStringLiteral("-"), t.deleteToolHint},
      {btCerc_, QStringLiteral("···"), t.browseHint},
      {okEd_, QString(), t.storeTool},
      {btEsc_, QStringLiteral("Esc"), QString()},
      {btOk_, QStringLiteral("Ok"), QString()},
  };
  for (const auto& b : buttons) {
    b.button->setText(b.caption);
    b.button->setAccessibleName(b.caption.isEmpty() ? b.hint : b.caption);
    if (!b.hint.isEmpty()) {
      b.button->setAccessibleDescription(b.hint);
      b.button->setToolTip(b.hint);
    }
  }
}

void FTools::PlaceControls() {
  const QRect form = ToPixels(kFormSize);
  setFixedSize(form.size());
  Place(etTools_, kEtTools);
  Place(lst_, kLst);
  Place(btNou_, kBtNou);
  Place(btBrr_, kBtBrr);
  Place(ped_, kPed);
  for (int i = 0; i < 4; ++i) {
    et_[i]->adjustSize();
    et_[i]->move(TwipsToPixels(kEtLeft), TwipsToPixels(kEtTop[i]));
    Place(ed_[i], kEd[i]);
  }
  Place(btCerc_, kBtCerc);
  Place(okEd_, kOkEd);
  Place(btEsc_, kBtEsc);
  Place(btOk_, kBtOk);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect centred(QPoint(), form.size());
    centred.moveCenter(screen->availableGeometry().center());
    move(centred.topLeft());
  }
}

void FTools::Connect() {
  connect(lst_, &QListWidget::currentRowChanged, this, [this](int row) { PickTool(row); });
  connect(lst_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { PickTool(lst_->row(item)); });
  connect(okEd_, &QPushButton::clicked, this, [this] { StoreTool(); });
  connect(btNou_, &QPushButton::clicked, this, [this] { ClearTool(); });
  connect(btBrr_, &QPushButton::clicked, this, [this] { DeleteTool(); });
  connect(btCerc_, &QPushButton::clicked, this, [this] { Browse(); });
  connect(btOk_, &QPushButton::clicked, this, [this] { SaveAndClose(); });
  connect(btEsc_, &QPushButton::clicked, this, [this] { close(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, btEsc_, &QPushButton::click);
}

bool FTools::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
  // Enter moves through the four fields, then to OkEd.
  for (int i = 0; i < 4; ++i) {
    if (watched == ed_[i]) {
      if (i < 3) {
        ed_[i + 1]->setFocus(Qt::TabFocusReason);
      } else {
        okEd_->setFocus(Qt::TabFocusReason);
      }
      return true;
    }
  }
  // Enter on a button presses it.
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    button->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FTools::LlistaTools() {
  filling_ = true;
  lst_->clear();
  for (const ToolEntry& tool : tools_) lst_->addItem(FromCp1252(tool.title));
  filling_ = false;
  ClearTool();
}

void FTools::ShowTool(int slot) {
  const ToolEntry& tool = tools_[static_cast<std::size_t>(slot - 1)];
  const std::string* fields[4] = {&tool.title, &tool.file, &tool.workDirectory, &tool.parameters};
  for (int i = 0; i < 4; ++i) ed_[i]->setText(FromCp1252(*fields[i]));
}

void FTools::ClearTool() {
  for (QLineEdit* ed : ed_) ed->clear();
  currentTool_ = 0;
  filling_ = true;
  lst_->clearSelection();
  lst_->setCurrentRow(-1);
  filling_ = false;
  if (formReady_) ed_[0]->setFocus();
}

void FTools::PickTool(int row) {
  if (filling_ || row < 0 || row >= static_cast<int>(tools_.size())) return;
  currentTool_ = row + 1;
  ShowTool(currentTool_);
}

QString FTools::FieldsRefusal() const {
  const EditorTexts& t = TextsFor(language_);
  if (currentTool_ == 0 && tools_.size() >= kEditorMaxTools) {
    return t.listFull.arg(tools_.size());
  }
  for (int i = 0; i < 4; ++i) {
    const QString text = ed_[i]->text();
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
      return t.lineBreak.arg(t.fieldLabels[i]);
    }
    const QString bad = FirstUnwritable(text);
    if (!bad.isEmpty()) return t.notWritable.arg(t.fieldLabels[i], bad);
  }
  if (ed_[0]->text().isEmpty()) return t.titleMissing;
  return {};
}

void FTools::StoreTool() {
  if (const QString refusal = FieldsRefusal(); !refusal.isEmpty()) {
    Tell(TextsFor(language_).notStoredCaption, refusal);
    return;
  }
  ToolEntry tool;
  std::string* fields[4] = {&tool.title, &tool.file, &tool.workDirectory, &tool.parameters};
  for (int i = 0; i < 4; ++i) *fields[i] = ToCp1252(ed_[i]->text()).value_or(std::string());
  if (currentTool_ == 0) {
    tools_.push_back(std::move(tool));
  } else {
    tools_[static_cast<std::size_t>(currentTool_ - 1)] = std::move(tool);
  }
  LlistaTools();
}

void FTools::DeleteTool() {
  if (currentTool_ == 0) return;
  const EditorTexts& t = TextsFor(language_);
  const auto slot = static_cast<std::size_t>(currentTool_ - 1);
  const EditorMessage question{
      t.deleteConfirmCaption,
      t.deleteConfirmPrompt + FromCp1252(tools_[slot].title).toUpper() + QStringLiteral(" ?"),
      MessageButtons::YesNo, false};
  if (ShowEditorMessage(this, question) != MessageAnswer::Yes) return;
  tools_.erase(tools_.begin() + static_cast<std::ptrdiff_t>(slot));
  LlistaTools();
}

void FTools::Browse() {
  if (const std::optional<QString> chosen =
          ChooseFileToOpen(this, TextsFor(language_).chooseFileCaption);
      chosen && !chosen->isEmpty()) {
    const QString& path = *chosen;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString directory;
    QString file = path;
    if (slash >= 0) {
      // A file in the root keeps "/" as its folder.
      directory = slash == 0 ? QStringLiteral("/") : path.left(slash);
      file = path.mid(slash + 1);
    }
    ed_[1]->setText(file);
    ed_[2]->setText(directory);
  }
  // The dialog may have moved the current directory; Ok writes where the
  // list was read.
  QDir::setCurrent(startDirectory_);
}

void FTools::SaveAndClose() {
  const Result saved = SaveTools(tools_, kToolsFile, ops_);
  if (!saved.Ok()) {
    // Nothing is lost: the old file stays whole and the list stays open.
    const EditorTexts& t = TextsFor(language_);
    const QString why = saved.status == Status::RunTimeError ? FailureText(saved.failure)
                                                             : FromCp1252(saved.message.text);
    Tell(t.notSavedCaption, why + QStringLiteral("\n\n") + t.listKept);
    return;
  }
  if (noLanguageGiven_) RefreshToolMenu();
  close();
}

void FTools::RefreshToolMenu() {
  if (!hostForm_) return;  // no calling form: nothing to refresh
  const EditorToolsLoad load = LoadTools(kToolsFile, ops_);
  if (!load.result.Ok()) return;
  bool ok = load.tools.size() <= kEditorMaxTools;
  for (std::size_t i = 1; ok && i <= kEditorMaxTools; ++i) {
    const bool used = i <= load.tools.size();
    ok = hostForm_(static_cast<int>(i), used ? FromCp1252(load.tools[i - 1].title) : QString(),
                   used);
  }
  if (!ok) Tell(QString(), QStringLiteral("No Form"));
}

bool ReportStartFailure(const FTools& form) {
  const Result& start = form.StartResult();
  if (start.status != Status::RunTimeError) return false;
  ShowEditorMessage(nullptr, {FromCp1252(start.message.caption), FailureText(start.failure),
                              MessageButtons::Ok, true});
  return true;
}

void FTools::Tell(const QString& caption, const QString& text) {
  ShowEditorMessage(this, {caption, text, MessageButtons::Ok, true});
}

}  // namespace grafopt::toolseditor
