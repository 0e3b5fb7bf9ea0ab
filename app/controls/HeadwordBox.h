#pragma once
// The headword box: a read-only line edit that shows each headword from its start (setting a line
// edit's text leaves the caret, and the view, at its end), holds a long headword in part as the
// search box holds a long search text (see HeldLineEdit), keeps its caret when Tab brings the focus
// (see TabWithoutSelecting), picks the Thai word under a double-click (see WordUnderPointer),
// raises Click and DblClick for the window (see ClickTracker), tells the window when its context
// menu opens (see ContextMenu), paints its own background (see FillOwnBackground), and tells the
// headword's reading in its tooltip and accessible description.

class QMenu;

#include "app/controls/ClickTracker.h"
#include "app/controls/HeldLineEdit.h"
#include <string>

#include "data/ThaiText.h"

namespace sarovin {

class HeadwordBox : public HeldLineEdit {
  Q_OBJECT

 public:
  explicit HeadwordBox(QWidget* parent = nullptr);

  // Shows the text from its start.
  void ShowText(const ThaiText& text);
  // The reading of the shown headword, on three lines (UTF-8); empty for none.
  void ShowReading(const std::string& lines);
  // The whole headword, and the whole of what is selected in it.
  ThaiText Text() const { return ToThai(whole_); }
  ThaiText SelectedText() const { return ToThai(SelectedWhole()); }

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
