#pragma once
// The meaning box: a read-only QPlainTextEdit that
// - shows a meaning of any length without keeping the window waiting: a line longer than
//   LongestBlock characters is held as several blocks, and the short lines of a meaning of very
//   many lines several to a block (see MeaningBlocks); a selection, a copy and a triple-click take
//   the lines as they are;
// - reads its text back as it was shown: CR LF, a lone CR and a lone LF each show as a line end
//   and read back as themselves;
// - picks the Thai word under a double-click (see WordUnderPointer);
// - raises Click and DblClick for the window (see ClickTracker);
// - tells the window when its context menu opens (see ContextMenu);
// - neither lays out nor paints again a meaning equal to the one shown, and paints its own
//   background (see FillOwnBackground), so that a new entry repaints the box alone;
// - takes Enter for itself, as a memo does.

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/controls/ClickTracker.h"
#include "app/controls/MeaningBlocks.h"
#include "data/ThaiText.h"

namespace sarovin {

class MeaningBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MeaningBox(QWidget* parent = nullptr);

  static constexpr qsizetype LongestBlock = MeaningBlocks::LongestBlock;
  // Shows the text from its start, every character of it; Text reads it back as it was given.
  void ShowText(const QString& text);
  const QString& Text() const { return shown_.Text(); }
  // The selection as a pick makes it the search text: in code page 874, a character it cannot
  // hold becoming '?' as in a paste into the search box.
  ThaiText SelectedText() const;
  void ShowFromStart();

 signals:
  void Click();
  void DblClick();
  // Qt's standard context menu is about to pop up; the window may add its items.
  void MenuOpening(QMenu* menu);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // A cursor selecting the word of the character under the point.
  QTextCursor WordAt(QPointF point) const;
  QString SelectedUnicode() const;
  // The place in the shown text of a position of the document.
  qsizetype ShownPosition(int position) const;
  // True when the block goes on with the line of the block before it, which the box cut.
  bool ContinuesLine(const QTextBlock& block) const;

  // A line of the meaning in the document: from its first character to after its line end (none
  // after the last line).
  struct Line {
    int start = 0;
    int end = 0;
  };
  Line LineAround(int position) const;
  // Selects the lines from the one triple-clicked to the one under the point.
  void SelectLinesTo(QPointF point);

  ClickTracker clicks_;
  MeaningBlocks shown_;  // the text last shown
  QElapsedTimer since_double_click_;
  QPointF double_click_point_;
  bool selecting_lines_ = false;  // a triple-click's button is down
  Line clicked_line_;             // the line it clicked
};

}  // namespace sarovin
