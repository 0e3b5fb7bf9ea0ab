#pragma once
// The result list: one column of headwords under a fixed header row that counts them. The rows
// are slot numbers of the headword table, found as they are shown, so a refill of two million
// rows copies nothing. Every row has the same height, so the view keeps nothing per row either: a
// table view's row header keeps a record of each row and walks them all at every refill, which at
// two million rows takes longer than a frame.

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QAccessible>

#include "data/HeadwordIndex.h"
#include "search/PrefixRefresh.h"

class QHeaderView;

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
class ResultList : public QAbstractItemView {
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

  // The header row above the rows, and the height of a row with its grid line.
  QHeaderView* HeaderRow() const;
  static int RowPitch();

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

 signals:
  void Click();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void initViewItemOption(QStyleOptionViewItem* option) const override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;

  void changeEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ApplyGridSizes();
  // The row at a height in the viewport, -1 below the last.
  int RowAt(int y) const;
  int RowTop(int row) const;
  int FullyVisibleRows() const;
  int LastTopRow() const;
  void SetTopRow(int row);
  // The rows from first to last as the viewport shows them, grid lines included.
  QRect RowsRect(int first, int last) const;
  void PaintRows(QPainter& painter, const QRect& dirty);
  void PaintGrid(QPainter& painter, const QRect& dirty, int top, int bottom) const;
  // Tells a screen reader of a change at a row: its cell, as the accessible list numbers it.
  void TellRow(QAccessible::Event event, int row);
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
  Header* header_;
  int anchor_row_ = 0;
  int hovered_row_ = -1;
  bool left_pressed_on_row_ = false;
  bool swallow_next_release_ = false;
  int wheel_remainder_ = 0;
};

}  // namespace sarovin
