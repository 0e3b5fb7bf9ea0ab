#pragma once
// The two read-only boxes of the entry panel. Each raises Click when the left button is released
// inside it after a press inside it, once the box has finished its own handling of the release
// (a drag selection is complete by then), and DblClick on the second press of a double-click,
// after the box has selected the word under the pointer; the release that follows raises nothing.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextLine>

#include <vector>

#include "data/ThaiText.h"

namespace sarovin {

// Tracks one box's press and release to decide when its click events are raised.
class ClickTracker {
 public:
  void Pressed(const QMouseEvent& event);
  void DoubleClicked(const QMouseEvent& event);
  // True when the release completes a click.
  bool Released(const QMouseEvent& event, const QRect& inside);

 private:
  bool left_pressed_ = false;
  bool swallow_release_ = false;
};

class MeaningBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MeaningBox(QWidget* parent = nullptr);

  // The box's text is the meaning followed by a line end, read back as it was shown: CR LF, a lone
  // CR and a lone LF each show as a line end and read back as themselves. The whole text is shown,
  // also a meaning of a megabyte in one paragraph, without keeping the window waiting: a line
  // longer than LongestBlock characters is held as several blocks of the document, each ending
  // where the line may break, and read back as the one line it is; a triple-click selects it whole.
  static constexpr qsizetype LongestBlock = 4'000;
  void ShowText(const ThaiText& text);
  ThaiText Text() const;
  ThaiText SelectedText() const;
  void ShowFromStart();

 signals:
  void Click();
  void DblClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // A cursor selecting the word of the character under the point.
  QTextCursor WordAt(QPointF point) const;
  QString SelectedUnicode() const;
  QString TextBetween(int start, int end) const;
  // The place in the shown text of a position of the document.
  qsizetype ShownPosition(int position) const;
  // True when the block goes on with the line of the block before it, which the box cut.
  bool ContinuesLine(const QTextBlock& block) const;
  void SelectWholeLines();

  ClickTracker clicks_;
  QString shown_;                       // the text last shown
  std::vector<qsizetype> block_starts_{0};  // where each block of the document begins in it
  QElapsedTimer since_double_click_;
  QPointF double_click_point_;
  bool selecting_lines_ = false;  // a triple-click's button is down
};

class HeadwordBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit HeadwordBox(QWidget* parent = nullptr);

  // Shows the text from its start.
  void ShowText(const ThaiText& text);
  ThaiText Text() const { return ToThai(text()); }
  ThaiText SelectedText() const { return ToThai(selectedText()); }

 signals:
  void Click();
  void DblClick();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The text position of the character under x, in the box's coordinates.
  int CharacterAt(qreal x);
  // How far right of the box's left edge the box draws the line that lays out its text.
  int LineShift(const QTextLine& line);

  ClickTracker clicks_;
};

}  // namespace sarovin
