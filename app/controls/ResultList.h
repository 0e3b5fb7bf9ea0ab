#pragma once
// The result list: one column of headwords under a fixed header row that counts them. The rows
// are slot numbers of the headword table, found as they are shown, so a refill of two million
// rows copies nothing.

#include <QAbstractTableModel>
#include <QTableView>

#include "data/HeadwordIndex.h"
#include "search/PrefixRefresh.h"

namespace sarovin {

class ResultListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ResultListModel(const HeadwordTable& headwords, QObject* parent = nullptr);

  void SetRows(ListRows rows);
  ThaiText RowText(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const HeadwordTable& headwords_;
  ListRows rows_;
};

// The list control. Its current row is always a data row; moving it with a key or the mouse
// raises Click once, after the move, while a refill from the program never does.
class ResultList : public QTableView {
  Q_OBJECT

 public:
  explicit ResultList(const HeadwordTable& headwords, QWidget* parent = nullptr);

  // Rewrites the rows; row 1 becomes current and the list shows its top.
  void ShowFromTop(ListRows rows);
  // Rewrites the rows; the current row keeps its number (or becomes the last row) and the list
  // stays scrolled where it was, as far as the new rows allow.
  void ShowInPlace(ListRows rows);

  // Data rows are numbered from 0 here; the header is not a row of the model.
  int CurrentRow() const { return currentIndex().row(); }
  int TopRow() const;
  int RowCount() const { return model_.rowCount(); }
  ThaiText CurrentText() const { return model_.RowText(CurrentRow()); }
  QString HeaderText() const;
  ThaiText RowText(int row) const { return model_.RowText(row); }

 signals:
  void Click();

 protected:
  void changeEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ApplyGridSizes();
  int FullyVisibleRows() const;
  int LastTopRow() const;
  void SetTopRow(int row);
  // Makes the row current, selecting it alone or, when extending, the range from the anchor.
  void MoveCurrentTo(int row, bool extend);
  // Highlights the rows from the anchor to this one, the current row staying where it is.
  void SelectFromAnchorTo(int row);
  // Makes the row current and raises Click when it changed.
  void MoveByUser(int row, bool extend);
  void PageBy(int direction, bool extend);

  class RowDelegate;
  class Header;

  ResultListModel model_;
  int anchor_row_ = 0;
  bool left_pressed_on_row_ = false;
  bool swallow_next_release_ = false;
  int wheel_remainder_ = 0;
};

}  // namespace sarovin
