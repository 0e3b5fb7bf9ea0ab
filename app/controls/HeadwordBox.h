#pragma once
// The headword box: a read-only QLineEdit that shows each headword from its start (setting a line
// edit's text leaves the caret, and the view, at its end), keeps its caret when Tab brings the
// focus (see TabWithoutSelecting), picks the Thai word under a double-click (see WordUnderPointer),
// raises Click and DblClick for the window (see ClickTracker), tells the window when its context
// menu opens (see ContextMenu), and paints its own background (see FillOwnBackground).

#include <QLineEdit>

class QMenu;

#include "app/controls/ClickTracker.h"
#include "data/ThaiText.h"

namespace sarovin {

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
  // Qt's standard context menu is about to pop up; the window may add its items.
  void MenuOpening(QMenu* menu);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  ClickTracker clicks_;
};

}  // namespace sarovin
