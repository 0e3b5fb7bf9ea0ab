#pragma once
// The drop-down list of saved headwords: the user can only choose an item; the closed box shows it
// on the box's ground colour, and the opened list shows up to ten rows, in the box's colours. Click
// is raised each time the user changes the chosen item: with the mouse in the opened list, or with
// the keyboard, in the opened list as on the closed box. Choosing the item that is already chosen,
// opening or closing the list, and the program's changes to the items raise nothing. While nothing
// is chosen, no row of the opened list looks current.
//
// An item too long to show (a headword of a megabyte) shows its start: a combo box lays out and
// measures the whole text of every item each time its list opens, and of the chosen item at every
// paint, which takes seconds for a megabyte. The window, which holds the items, reads the chosen
// one whole.

#include <QComboBox>
#include <vector>

#include "data/ThaiText.h"

namespace sarovin {

class HistoryBox : public QComboBox {
  Q_OBJECT

 public:
  explicit HistoryBox(QWidget* parent = nullptr);

  // The most characters an item shows; a longer item shows its start, cut where a line may break,
  // and an ellipsis.
  static constexpr qsizetype LongestShown = 100;

  // Shows the items in their order; an item the box already shows keeps its place. When every
  // place gets a new text (as many items as the box holds), no item is chosen any more.
  void ShowItems(const std::vector<ThaiText>& items);
  // The place of the chosen item, from 0; -1 while none is chosen.
  int ChosenIndex() const { return currentIndex(); }

 signals:
  void Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The opened list's own handling of the event, which the filter had caught.
  void PassOn(QEvent* event);
  bool ChooseByKey(QEvent* event);
  void Choose(int index);

  int chosen_ = -1;
  bool passing_on_ = false;
};

}  // namespace sarovin
