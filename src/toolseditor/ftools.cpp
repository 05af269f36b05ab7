/*
 * Turns widget events into calls on the list model, and the model's answers into field contents,
 * list rows and messages. The constructor creates, labels, places and connects the controls in
 * that order, then loads the file and fills the list. Picking a row copies a tool into the four
 * fields; storing or deleting changes the model, after which FillList rebuilds the rows and
 * empties the fields. Widgets hold Unicode and the model Windows-1252, so text is converted at
 * each crossing. While filling_ is set, row changes come from the code and PickTool ignores them.
 */
#include "toolseditor/ftools.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStringList>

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
    // The inner block ends the painter before the mask is set, since Qt refuses to set a mask on a
    // pixmap that is still being painted.
    QPainter p(&picture);
    // Smoothed edges would hold shades between green and white, which the mask, matching pure
    // white only, would leave as a pale fringe.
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
  // Four lines, at y 8, 13, 18 and 23; the square drawn last covers the right ends of the lower
  // two.
  for (int y = 8; y <= 24; y += 5) p.drawLine(8, y, 22, y);
  p.setBrush(QColor(kSmallButtonRgb[0], kSmallButtonRgb[1], kSmallButtonRgb[2]));
  p.drawRect(18, 18, 12, 12);
  return QIcon(icon);
}

void Place(QWidget* w, const TwipsRect& r) { w->setGeometry(ToPixels(r)); }

// The first character of `text` that Windows-1252 cannot hold.
QString FirstUnwritable(const QString& text) {
  // Walks whole code points, not UTF-16 units, so a character stored as a surrogate pair is tested
  // and reported as one. The result is empty when everything fits.
  for (const char32_t c : text.toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    if (!ToCp1252(one)) return one;
  }
  return {};
}

// `text` in Windows-1252; a character it cannot hold is left out and the
// field marked as not writable.
FieldText FieldTextOf(const QString& text) {
  // The whole text is tried first; only when that fails is it converted character by character. An
  // "a", a Greek omega and a "b" give the bytes "ab" with writable false.
  if (std::optional<std::string> bytes = ToCp1252(text)) return {std::move(*bytes), true};
  FieldText field{{}, false};
  for (const char32_t c : text.toUcs4()) {
    if (const std::optional<std::string> one = ToCp1252(QString::fromUcs4(&c, 1))) {
      field.bytes += *one;
    }
  }
  return field;
}

// Screen readers see the form as a window with its caption (a plain
// top-level widget would be a nameless filler).
QAccessibleInterface* FormAccessible(const QString& key, QObject* object) {
  // FTools declares no Q_OBJECT, so Qt passes its class name as "QWidget", the same as for a plain
  // widget; the dynamic_cast tells them apart. A null result lets Qt go on to its other
  // interfaces.
  auto* form = key == QLatin1String("QWidget") ? dynamic_cast<FTools*>(object) : nullptr;
  return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

FTools::FTools(const QString& commandLine, FileOps& ops, QWidget* parent)
    : QWidget(parent), ops_(ops) {
  // The initialiser of a local static runs once, so any number of forms share one installation.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(FormAccessible);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName("FTools");
  // Taken before a file dialog can run, so that Browse has the directory of the start to go back
  // to.
  startDirectory_ = QDir::currentPath();
  const LanguageChoice choice = DecideLanguage(commandLine.toStdString());
  language_ = choice.language;
  noLanguageGiven_ = choice.noLanguageGiven;

  BuildControls();
  ApplyTexts();
  PlaceControls();
  Connect();

  Result load = model_.Load(kToolsFile, ops_);
  // Only a run-time error is kept. A missing file gives Skipped, which leaves startResult_ as it
  // was and the form usable with an empty list.
  if (load.status == Status::RunTimeError) startResult_ = std::move(load);
  FillList();
  // Set after the first FillList, so the ClearTool inside it leaves the focus alone; from here on
  // every ClearTool moves the focus to the title.
  formReady_ = true;
  fields_[0]->setFocus();
  if (startResult_.Ok() && model_.OkDropsWhatIsNotShown()) {
    Tell(TextsFor(language_).notShownCaption,
         NotShownText() + QStringLiteral("\n\n") + TextsFor(language_).okAsks);
  }
}

void FTools::BuildControls() {
  // CustomizeWindowHint drops the default title-bar buttons, so the wanted ones are named one by
  // one. Maximising is left out, and PlaceControls fixes the size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(FormIcon());

  // With autoDefault off, Qt does not press a push button on Enter on every platform; the event
  // filter installed here lets eventFilter do it. A button made without this helper would miss
  // that.
  const auto button = [this](QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    return b;
  };
  listHeading_ = new QLabel(this);
  listHeading_->setObjectName("EtTools");
  listHeading_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  list_ = new QListWidget(this);
  list_->setObjectName("Lst");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  newButton_ = button(this, "BtNou");
  eraseButton_ = button(this, "BtBrr");
  for (QPushButton* small : {newButton_, eraseButton_}) {
    QPalette palette = small->palette();
    palette.setColor(QPalette::Button,
                     QColor(kSmallButtonRgb[0], kSmallButtonRgb[1], kSmallButtonRgb[2]));
    small->setPalette(palette);
    small->setAutoFillBackground(true);
    QFont font(kSmallButtonFont);
    font.setPointSizeF(kSmallButtonPoints);
    // Should the named font not be installed, the hint steers Qt to another sans serif one.
    font.setStyleHint(QFont::SansSerif);
    small->setFont(font);
  }
  toolFrame_ = new QGroupBox(this);
  toolFrame_->setObjectName("Ped");
  // The frame's line runs through the middle of its caption, so the
  // controls inside sit below it at their places.
  toolFrame_->setStyleSheet(QStringLiteral(
      "QGroupBox#Ped { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
      "QGroupBox#Ped::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(toolFrame_);
    labels_[i]->setObjectName(QStringLiteral("Et%1").arg(i));
    labels_[i]->setAutoFillBackground(false);  // transparent over the frame
    fields_[i] = new QLineEdit(toolFrame_);
    fields_[i]->setObjectName(QStringLiteral("Ed%1").arg(i));
    fields_[i]->installEventFilter(this);
    // The buddy link lets a mnemonic in the label's text move the focus to the field.
    labels_[i]->setBuddy(fields_[i]);
  }
  browseButton_ = button(toolFrame_, "BtCerc");
  storeButton_ = button(toolFrame_, "OkEd");
  storeButton_->setIcon(QIcon(StorePicture()));
  storeButton_->setIconSize(QSize(16, 12));
  listHeading_->raise();  // its text reaches over the list's top edge
  escButton_ = button(this, "BtEsc");
  okButton_ = button(this, "BtOk");

  // Each call puts its second widget right after its first, so the calls must stay in chain order.
  // Tab stops at the browse button between file and work directory; Enter, handled in eventFilter,
  // passes over it.
  setTabOrder(list_, newButton_);
  setTabOrder(newButton_, eraseButton_);
  setTabOrder(eraseButton_, fields_[0]);
  setTabOrder(fields_[0], fields_[1]);
  setTabOrder(fields_[1], browseButton_);
  setTabOrder(browseButton_, fields_[2]);
  setTabOrder(fields_[2], fields_[3]);
  setTabOrder(fields_[3], storeButton_);
  setTabOrder(storeButton_, escButton_);
  setTabOrder(escButton_, okButton_);
}

void FTools::ApplyTexts() {
  const EditorTexts& t = TextsFor(language_);
  setWindowTitle(t.formCaption);
  setAccessibleName(t.formCaption);
  listHeading_->setText(t.listHeading);
  list_->setAccessibleName(t.listHeading);
  toolFrame_->setTitle(t.frameCaption);
  toolFrame_->setAccessibleName(t.frameCaption);
  for (int i = 0; i < 4; ++i) {
    labels_[i]->setText(t.fieldLabels[i]);
    labels_[i]->setAccessibleName(t.fieldLabels[i]);
    fields_[i]->setAccessibleName(t.fieldLabels[i]);
  }
  // An empty caption marks a button that shows only a picture, an empty hint one that gets no tool
  // tip or description.
  const struct {
    QPushButton* button;
    QString caption;
    QString hint;
  } buttons[] = {
      {newButton_, QStringLiteral("+"), t.newToolHint},
      {eraseButton_, QStringLiteral("-"), t.deleteToolHint},
      {browseButton_, QStringLiteral("···"), t.browseHint},
      {storeButton_, QString(), t.storeTool},
      {escButton_, QStringLiteral("Esc"), QString()},
      {okButton_, QStringLiteral("Ok"), QString()},
  };
  for (const auto& b : buttons) {
    b.button->setText(b.caption);
    // OkEd has no caption, so its hint becomes the name a screen reader speaks.
    b.button->setAccessibleName(b.caption.isEmpty() ? b.hint : b.caption);
    if (!b.hint.isEmpty()) {
      b.button->setAccessibleDescription(b.hint);
      b.button->setToolTip(b.hint);
    }
  }
}

void FTools::PlaceControls() {
  // 5985 by 3150 twips at 15 to the pixel give 399 by 210 pixels.
  const QRect form = ToPixels(kFormSize);
  setFixedSize(form.size());
  Place(listHeading_, kEtTools);
  Place(list_, kLst);
  Place(newButton_, kBtNou);
  Place(eraseButton_, kBtBrr);
  Place(toolFrame_, kPed);
  for (int i = 0; i < 4; ++i) {
    // adjustSize measures the label's text, so ApplyTexts must have run before. The corner then
    // comes from the layout: the second label lies at 165 and 840 twips, which is 11 and 56 pixels
    // inside the frame.
    labels_[i]->adjustSize();
    labels_[i]->move(TwipsToPixels(kEtLeft), TwipsToPixels(kEtTop[i]));
    Place(fields_[i], kEd[i]);
  }
  Place(browseButton_, kBtCerc);
  Place(storeButton_, kOkEd);
  Place(escButton_, kBtEsc);
  Place(okButton_, kBtOk);
  // There may be no screen at all; the form then keeps the position the system gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect centred(QPoint(), form.size());
    centred.moveCenter(screen->availableGeometry().center());
    move(centred.topLeft());
  }
}

void FTools::Connect() {
  // Both list signals are needed. Moving by keyboard changes the row without a click, while a
  // click on the row already current changes no row but should bring the stored fields back. A
  // click on another row sends both, and the second PickTool just repeats the first.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { PickTool(row); });
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { PickTool(list_->row(item)); });
  connect(storeButton_, &QPushButton::clicked, this, [this] { StoreTool(); });
  connect(newButton_, &QPushButton::clicked, this, [this] { ClearTool(); });
  connect(eraseButton_, &QPushButton::clicked, this, [this] { DeleteTool(); });
  connect(browseButton_, &QPushButton::clicked, this, [this] { Browse(); });
  connect(okButton_, &QPushButton::clicked, this, [this] { SaveAndClose(); });
  connect(escButton_, &QPushButton::clicked, this, [this] { close(); });
  // A shortcut works wherever the focus is in the window, and going through the button's click
  // keeps a single way out.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, escButton_, &QPushButton::click);
}

// Sees the keys of the fields and buttons before they do. Returning true swallows the key, so the
// widget never handles an Enter that was used here; everything else goes on to QWidget.
bool FTools::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
  // Enter moves through the four fields, then to OkEd.
  for (int i = 0; i < 4; ++i) {
    if (watched == fields_[i]) {
      if (i < 3) {
        fields_[i + 1]->setFocus(Qt::TabFocusReason);
      } else {
        storeButton_->setFocus(Qt::TabFocusReason);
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

void FTools::FillList() {
  {
    // Clearing the list can change the current row and so call PickTool in mid-fill. The guard
    // falls back at the end of the block, and ClearTool then raises its own. Rows are added in
    // model order, so row 0 is tool 1.
    const QScopedValueRollback filling(filling_, true);
    list_->clear();
    for (const ToolEntry& tool : model_.Tools()) list_->addItem(FromCp1252(tool.title));
  }
  ClearTool();
}

void FTools::ShowTool(int slot) {
  // `slot` counts from 1 and must name an existing tool; PickTool ensures this by calling only
  // after a successful Pick.
  const ToolEntry& tool = model_.Tools()[static_cast<std::size_t>(slot - 1)];
  // This order must match the one in which the model's Store reads the fields, or texts would
  // change places.
  const std::string* texts[4] = {&tool.title, &tool.file, &tool.workDirectory, &tool.parameters};
  for (int i = 0; i < 4; ++i) fields_[i]->setText(FromCp1252(*texts[i]));
}

void FTools::ClearTool() {
  for (QLineEdit* field : fields_) field->clear();
  // With no current tool in the model, the next store appends instead of replacing.
  model_.StartNewTool();
  {
    const QScopedValueRollback filling(filling_, true);
    list_->clearSelection();
    // Dropping the current row, not just the highlight, makes the next pick of the same row count
    // as a change.
    list_->setCurrentRow(-1);
  }
  if (formReady_) fields_[0]->setFocus();
}

void FTools::PickTool(int row) {
  // Pick refuses row -1, which the list reports when nothing is current, and the fields then stay
  // as they are. A valid row replaces whatever was typed.
  if (filling_ || !model_.Pick(row)) return;
  ShowTool(model_.CurrentTool());
}

ToolFields FTools::TypedFields() const {
  ToolFields typed;
  for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = FieldTextOf(fields_[i]->text());
  return typed;
}

QString FTools::RefusalText(const StoreCheck& check) const {
  const EditorTexts& t = TextsFor(language_);
  // Without a default case, compilers can warn when a new StoreRefusal has no text here.
  switch (check.refusal) {
    case StoreRefusal::None:
      break;
    case StoreRefusal::ListFull:
      return t.listFull.arg(model_.Tools().size());
    case StoreRefusal::LineBreak:
      return t.lineBreak.arg(t.fieldLabels[check.field]);
    // The offending character is looked up in the widget, because the converted bytes no longer
    // hold it.
    case StoreRefusal::NotWritable:
      return t.notWritable.arg(t.fieldLabels[check.field],
                               FirstUnwritable(fields_[check.field]->text()));
    case StoreRefusal::TitleMissing:
      return t.titleMissing;
  }
  return {};
}

QString FTools::NotShownText() const {
  const EditorTexts& t = TextsFor(language_);
  QStringList parts;
  if (model_.CutLines() > 0) {
    parts << t.linesCut.arg(model_.CutLines()).arg(model_.FirstCutLine());
  }
  if (model_.TextAfterEnd()) parts << t.textAfterEnd;
  return parts.join(QLatin1Char(' '));
}

void FTools::StoreTool() {
  const StoreCheck stored = model_.Store(TypedFields());
  // A refusal leaves the model, list and fields untouched, so the user can correct the text and
  // try again.
  if (stored.refusal != StoreRefusal::None) {
    Tell(TextsFor(language_).notStoredCaption, RefusalText(stored));
    return;
  }
  FillList();
}

void FTools::DeleteTool() {
  // Current() may be called only when a tool is current, so this test must come before the
  // question is built.
  if (model_.CurrentTool() == 0) return;
  const EditorTexts& t = TextsFor(language_);
  const EditorMessage question{
      t.deleteConfirmCaption,
      t.deleteConfirmPrompt + FromCp1252(model_.Current().title).toUpper() + QStringLiteral(" ?"),
      MessageButtons::YesNo, false};
  if (ShowEditorMessage(this, question) != MessageAnswer::Yes) return;
  (void)model_.EraseCurrent();
  FillList();
}

void FTools::Browse() {
  // No choice and an empty name are treated alike: both fields keep their text.
  if (const std::optional<QString> chosen =
          ChooseFileToOpen(this, TextsFor(language_).chooseFileCaption);
      chosen && !chosen->isEmpty()) {
    const QString& path = *chosen;
    // "/opt/viewer/run" splits into the folder "/opt/viewer" and the file "run"; "/run" gives "/"
    // and "run". A name without a slash empties the work directory field.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString directory;
    QString file = path;
    if (slash >= 0) {
      // A file in the root keeps "/" as its folder.
      directory = slash == 0 ? QStringLiteral("/") : path.left(slash);
      file = path.mid(slash + 1);
    }
    fields_[1]->setText(file);
    fields_[2]->setText(directory);
  }
  // The dialog may have moved the current directory; Ok writes where the
  // list was read.
  QDir::setCurrent(startDirectory_);
}

void FTools::SaveAndClose() {
  const EditorTexts& t = TextsFor(language_);
  if (model_.OkDropsWhatIsNotShown()) {
    const EditorMessage question{t.notShownCaption,
                                 NotShownText() + QStringLiteral("\n\n") + t.writeWithout,
                                 MessageButtons::YesNo, true};
    if (ShowEditorMessage(this, question) != MessageAnswer::Yes) return;
  }
  const Result saved = model_.Save(kToolsFile, ops_);
  if (!saved.Ok()) {
    // Nothing is lost: the old file stays whole and the list stays open.
    const QString why = saved.status == Status::RunTimeError ? FailureText(saved.failure)
                                                             : FromCp1252(saved.message.text);
    Tell(t.notSavedCaption, why + QStringLiteral("\n\n") + t.listKept);
    return;
  }
  // Must follow a successful save, since RefreshToolMenu reads the list back from the file.
  if (noLanguageGiven_) RefreshToolMenu();
  close();
}

void FTools::RefreshToolMenu() {
  if (!hostForm_) return;  // no calling form: nothing to refresh
  const EditorToolsLoad load = LoadTools(kToolsFile, ops_);
  if (!load.result.Ok()) return;
  // A list too long for the menu fails before any item is touched. Otherwise all items are set,
  // the unused ones hidden with an empty caption: with three tools, 1 to 3 show and 4 to 12 do
  // not. The first item the host lacks ends the loop.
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
  // The message has no parent because the form has not been shown at this point.
  ShowEditorMessage(nullptr, {FromCp1252(start.message.caption), FailureText(start.failure),
                              MessageButtons::Ok, true});
  return true;
}

void FTools::Tell(const QString& caption, const QString& text) {
  ShowEditorMessage(this, {caption, text, MessageButtons::Ok, true});
}

}  // namespace grafopt::toolseditor
