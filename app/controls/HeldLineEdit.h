#pragma once
// A line edit that holds a long text in part. A line edit lays its whole text out at every change
// and every paint, in time that grows with the text: a megabyte keeps the window waiting for
// seconds at each step. So a text longer than HeldParts::HeldWholeUpTo is held in part, around the
// caret and the selection's ends (see HeldParts): the line edit's own text, caret and selection,
// and what it tells the accessibility bus and an input method, are those of the part it holds. The
// keys that go to the text's ends go to the ends of the whole text, select-all (by key, from the
// context menu or by a triple-click) selects the whole text, and a copy of a selection that
// reaches across hidden text gives all of it.

#include <QClipboard>
#include <QLineEdit>

#include "app/controls/HeldParts.h"

class QKeyEvent;

namespace sarovin {

class HeldLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit HeldLineEdit(QWidget* parent = nullptr);

  // The whole text's selection, or the caret where nothing is selected; positions in characters.
  qsizetype SelectionAnchor() const;
  qsizetype Caret() const;
  // The whole text between the selection's ends.
  QString SelectedWhole() const;

 protected:
  // Holds the parts of the whole text around the selection from anchor to caret, and selects it.
  void Hold(qsizetype anchor, qsizetype caret);
  // Runs after Hold has set the line edit's text and selection.
  virtual void HeldAfresh() {}
  // After each event: holds other parts when the caret or the selection came near a part's end.
  virtual void KeepSelectionHeld();
  // The keys that reach the ends of the text, and select-all, act on the whole text while it is
  // held in part; true when the key was taken so.
  virtual bool TakeKeyOnWholeText(const QKeyEvent& key);
  // Puts the whole text between the selection's ends on the clipboard.
  void CopySelection(QClipboard::Mode mode);

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  QString whole_;  // the text, all of it
  HeldParts held_ = HeldParts::Around(0, 0, 0);
  bool holding_ = false;  // the box itself is setting the line edit's text

 private:
  void ScrollIntoText();
  // A copy of a selection that reaches across hidden text gives the whole of it.
  void CopiedFromBox(QClipboard::Mode mode);

  int in_event_ = 0;  // nesting of the box's own event handling
  bool copying_ = false;
};

}  // namespace sarovin
