/*
 * Presents the result list to screen readers as a one-column table. Qt's accessibility layer hands
 * a list to the installed factory, and the ListTable it gets back makes cells on demand, registers
 * them with Qt and remembers their ids. A cell holds just the list and, for a row, its number; it
 * reads text, place and state from the live list at each question. A row number can mean another
 * headword after a refill, so the table deletes its cells when the model resets and when it is
 * itself destroyed.
 */
#include "app/controls/ResultListAccessible.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/controls/ResultList.h"

namespace sarovin {
namespace {

// A part of the list that a screen reader reads as one object: the header cell or a row's cell.
class ListPart : public QAccessibleInterface {
 public:
  explicit ListPart(ResultList* list) : list_(list) {}

  // The guarded pointer turns null when the list is destroyed, so a part that outlives its list
  // can still answer this; the methods that reach into the list ask it first.
  bool isValid() const override { return !list_.isNull(); }
  // A part has no QObject of its own, so Qt cannot tie its lifetime to one; ListTable has to
  // delete it by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? list_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

 protected:
  QPointer<ResultList> list_;
};

// The header row's one section, named by the header text: what the search found.
class HeaderCell : public ListPart {
 public:
  using ListPart::ListPart;

  QString text(QAccessible::Text kind) const override {
    return isValid() && kind == QAccessible::Name ? list_->HeaderText() : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QHeaderView* header = list_->HeaderRow();
    // In screen coordinates, and as wide as the whole header widget, which follows the viewport
    // and not the column.
    return {header->mapToGlobal(QPoint(0, 0)), header->size()};
  }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override { return {}; }
};

// A row's cell, named by its headword.
class RowCell : public ListPart, public QAccessibleTableCellInterface {
 public:
  RowCell(ResultList* list, int row) : ListPart(list), row_(row) {}

  // The base check comes first because RowCount() goes through the list pointer. Only the upper
  // bound is tested: ListTable::child makes row cells from index 1 up, so the row is never
  // negative.
  bool isValid() const override { return ListPart::isValid() && row_ < list_->RowCount(); }
  QString text(QAccessible::Text kind) const override {
    return isValid() && kind == QAccessible::Name ? Index().data().toString() : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    // This is the cell without its grid lines, in viewport coordinates; for a row scrolled out of
    // view it lies outside the viewport.
    const QRect shown = list_->visualRect(Index());
    return {list_->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.selectable = true;
    state.focusable = true;
    state.extSelectable = true;
    state.selected = isSelected();
    state.focused = list_->hasFocus() && list_->CurrentRow() == row_;
    // With row 10 at the top, row 9 starts at 9 * 21 - 210 = -21 and is 20 high, so it misses the
    // viewport and counts as invisible; a partly shown row does not.
    state.invisible = !list_->viewport()->rect().intersects(list_->visualRect(Index()));
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the exact base must come before the pointer becomes void*: this class has two
    // bases at different addresses, and the caller casts straight back to the table cell
    // interface.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return isValid() && list_->selectionModel()->isRowSelected(row_, {}); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  int columnIndex() const override { return 0; }
  int rowIndex() const override { return row_; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    QAccessibleInterface* list = parent();
    return list != nullptr ? QList<QAccessibleInterface*>{list->child(0)} : QList<QAccessibleInterface*>{};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Needs a live list, so callers check isValid() first.
  QModelIndex Index() const { return list_->model()->index(row_, 0); }

  int row_;
};

// The list as a table of one column. Its children are the header cell, then a cell for each row.
class ListTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // The cells go at every refill, also when no screen reader hears of it.
  explicit ListTable(ResultList* list)
      : QAccessibleWidget(list, QAccessible::Table),
        refill_(QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, [this] { DropCells(); })) {}
  // The connection's context is the list, not this table, so it would go on calling DropCells on a
  // dead table if it were not cut here.
  ~ListTable() override {
    QObject::disconnect(refill_);
    DropCells();
  }
  ListTable(const ListTable&) = delete;
  ListTable& operator=(const ListTable&) = delete;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return List()->RowCount() + 1; }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // The same child gives the same object until the next drop, which indexOfChild relies on when
    // it compares pointers.
    if (const auto kept = cells_.find(index); kept != cells_.end()) return QAccessible::accessibleInterface(kept->second);
    QAccessibleInterface* cell = index == 0 ? static_cast<QAccessibleInterface*>(new HeaderCell(List()))
                                            : new RowCell(List(), index - 1);
    // Qt's registry owns the cell from here on and the map keeps just its id; a pointer returned
    // from here is good only until DropCells.
    cells_.emplace(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  // Searches only the cells already handed out, so the cost follows what was asked for and not the
  // number of rows.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [index, id] : cells_) {
      if (QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint global(x, y);
    const QHeaderView* header = List()->HeaderRow();
    // The header lies outside the viewport, so the screen point is mapped into each widget
    // separately. A point right of the column or below the last row gives no child.
    if (header->rect().contains(header->mapFromGlobal(global))) return child(0);
    const QModelIndex index = List()->indexAt(List()->viewport()->mapFromGlobal(global));
    return index.isValid() ? child(AccessibleChildOfRow(index.row())) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    return List()->hasFocus() ? child(AccessibleChildOfRow(List()->CurrentRow())) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // The row is checked before it is turned into a child index, because child 0 is the header and
    // not a row.
    return column == 0 && row >= 0 && row < rowCount() ? child(AccessibleChildOfRow(row)) : nullptr;
  }
  int columnCount() const override { return 1; }
  int rowCount() const override { return List()->RowCount(); }
  QString columnDescription(int column) const override { return column == 0 ? List()->HeaderText() : QString(); }
  QString rowDescription(int /*row*/) const override { return {}; }

  int selectedCellCount() const override { return selectedRowCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows()) cells.push_back(cellAt(row, 0));
    return cells;
  }
  int selectedRowCount() const override {
    int count = 0;
    // Adds up run lengths without listing rows: runs 2 to 4 and 8 to 8 give 3 + 1 = 4. Selecting
    // all of a huge list is a single addition.
    for (const auto& [first, last] : SelectedRuns()) count += last - first + 1;
    return count;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const auto& [first, last] : SelectedRuns()) {
      for (int row = first; row <= last; ++row) rows.push_back(row);
    }
    return rows;
  }
  bool isRowSelected(int row) const override { return List()->selectionModel()->isRowSelected(row, {}); }
  // The one column counts as selected when every row is.
  bool isColumnSelected(int column) const override { return column == 0 && selectedRowCount() == rowCount(); }
  int selectedColumnCount() const override { return isColumnSelected(0) ? 1 : 0; }
  QList<int> selectedColumns() const override { return isColumnSelected(0) ? QList<int>{0} : QList<int>{}; }

  bool selectRow(int row) override { return ChangeRow(row, QItemSelectionModel::Select); }
  bool unselectRow(int row) override { return ChangeRow(row, QItemSelectionModel::Deselect); }
  bool selectColumn(int /*column*/) override { return false; }
  bool unselectColumn(int /*column*/) override { return false; }

  // The list only ever changes all its rows at once. The screen reader hears of a refill before
  // the model's signal reaches the table: the cells go now, before it asks for the new ones.
  void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override { DropCells(); }

 private:
  ResultList* List() const { return static_cast<ResultList*>(widget()); }

  // Adds or removes one row and leaves the rest of the selection and the current row alone, and
  // Click is not raised. True means that the row exists, even if its state was already the one
  // asked for.
  bool ChangeRow(int row, QItemSelectionModel::SelectionFlag change) {
    if (row < 0 || row >= rowCount()) return false;
    List()->selectionModel()->select(List()->model()->index(row, 0), change | QItemSelectionModel::Rows);
    return true;
  }

  // The selected rows as runs of first and last, in order and apart.
  std::vector<std::pair<int, int>> SelectedRuns() const {
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : List()->selectionModel()->selection()) ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> runs;
    for (const auto& [first, last] : ranges) {
      // Ranges come in no set order and may touch or overlap. Sorted, (5,7), (0,2), (3,4) join
      // into one run 0 to 7, as each starts no later than one past the last end. The max keeps the
      // end at 9 when (2,3) follows (0,9).
      if (!runs.empty() && first <= runs.back().second + 1) {
        runs.back().second = std::max(runs.back().second, last);
      } else {
        runs.emplace_back(first, last);
      }
    }
    return runs;
  }

  void DropCells() {
    // The map is emptied before any cell is deleted, so it never holds the id of a deleted cell. A
    // refill can come here twice, through modelChange and modelReset; with no new cells in
    // between, the second call finds nothing to do.
    for (const auto& [index, id] : std::exchange(cells_, {})) QAccessible::deleteAccessibleInterface(id);
  }

  QMetaObject::Connection refill_;
  // The cells a screen reader has asked for since the last refill, by child index.
  mutable std::map<int, QAccessible::Id> cells_;
};

// Qt tries an object's class name and then those of its base classes, so null passes the question
// on. The cast rests on this name alone: it must stay equal to the class's full name with its
// namespace, or lists no longer get a ListTable.
QAccessibleInterface* ResultListAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("sarovin::ResultList")) return nullptr;
  return new ListTable(static_cast<ResultList*>(object));
}

}  // namespace

void UseResultListAccessibility() {
  // The initializer of a function's static runs once, so the factory is installed a single time
  // however many lists are constructed.
  static const bool installed = [] {
    QAccessible::installFactory(ResultListAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace sarovin
