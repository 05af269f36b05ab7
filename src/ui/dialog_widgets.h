#pragma once
// The few widgets of the main dialog that Qt has no exact kind for. Each
// only paints what the dialog gives it.

#include <functional>

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <QWidget>

namespace grafopt {
class ImageSurface;
}

namespace grafopt::ui {

// Makes the icons of the program's resource file available (once).
void LoadUiResources();

// The icon `name` (BtGrd, BtGrd2, New, A) drawn from its scalable source at
// `size` pixels on a screen of that device pixel ratio; an empty picture
// for an unknown name.
[[nodiscard]] QPixmap IconPicture(const QString& name, QSize size, qreal devicePixelRatio);

// A group box: a one-pixel frame whose top edge runs through the middle of
// the caption, the caption drawn on the button colour (blanks included, so
// a caption padded with blanks draws a band). The inside is not painted,
// and the box lets mouse presses through to the dialog. On top of the frame
// it shows its picture: a transparent image of its size that the dialog may
// paint on (the objective text of id::kObjectiveGroup).
class GroupFrame final : public QWidget {
  Q_OBJECT
 public:
  GroupFrame(const QString& caption, QWidget* parent);
  [[nodiscard]] QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // The picture over the box, in its own pixel coordinates. Call update()
  // after painting on it.
  [[nodiscard]] QImage& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString caption_;
  QImage picture_;
};

// The graph control: a black frame that shows the graph's image at its
// top-left corner.
class GraphControl final : public QWidget {
  Q_OBJECT
 public:
  GraphControl(ImageSurface& surface, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ImageSurface& surface_;
};

// A single-line edit that keeps its caret and its selection, shown, while
// another control has the focus (the keypad types into it).
class SelectionKeepingEdit final : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// The multi-line statement edit: Enter starts a new line, Tab moves on.
class StatementEdit final : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit StatementEdit(QWidget* parent);
  // Typed, pasted and dropped texts pass `filter` first; a text it refuses
  // is not inserted.
  void SetTextFilter(std::function<bool(const QString&)> filter);
  // At most `max` characters, a line break counting two (CR LF, as the
  // text is read): typing or pasting that would grow the text beyond that
  // inserts nothing. Deleting, typing over a selection and undoing always
  // work, also at the limit and on a text loaded longer.
  void SetMaxLength(int max) { maxLength_ = max; }
  // The text's length as it is read, line breaks counting two.
  [[nodiscard]] int TextLength() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  [[nodiscard]] bool Accepts(const QString& text) const;
  std::function<bool(const QString&)> filter_;
  int maxLength_ = -1;
};

}  // namespace grafopt::ui
