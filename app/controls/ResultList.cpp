#include "app/controls/ResultList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "app/controls/CachedScrollBar.h"
#include "app/controls/KeptPicture.h"

namespace sarovin {
namespace {

// The grid's row and column sizes, each with its one-pixel grid line.
constexpr int kRowPitch = 20 + 1;
constexpr int kColumnPitch = 190 + 1;

}  // namespace

// Shaping a row's Thai text is the slow part of drawing it: Qt lays out and shapes the text of every
// visible row two or three times a paint, about 0.3 ms, and a search repaints every visible row. A
// row drawn once is kept as a picture (see KeptPicture) and drawn again while nothing about it
// changed.
class ResultList::RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(QWidget* viewport) : QStyledItemDelegate(viewport), viewport_(viewport) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const auto draw = [&](QPainter& row_painter) {
      QStyleOptionViewItem at_origin = option;
      at_origin.rect.moveTo(0, 0);
      QStyledItemDelegate::paint(&row_painter, at_origin, index);
    };
    // The row as the style draws it on the list's own background.
    const QColor ground = viewport_->palette().color(viewport_->backgroundRole());
    const QPixmap picture = KeptPicture(StyleOptionKey("list row", item), option.rect.size(),
                                        painter->device()->devicePixelRatioF(), ground, draw);
    painter->drawPixmap(option.rect.topLeft(), picture);
  }

 private:
  QWidget* viewport_;
};

// Some styles (adwaita-qt) fade a header's label halfway into its ground. The list's header says
// what the search found: its label is written in the header's own text colour.
class ResultList::Header : public QHeaderView {
 public:
  explicit Header(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, section);
    option.rect = rect;
    const QString label = std::exchange(option.text, QString());
    // The common style leaves the painter clipped to what it was clipped to before, which is
    // nothing where it was not clipped.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    style()->drawItemText(painter, style()->subElementRect(QStyle::SE_HeaderLabel, &option, this),
                          option.textAlignment, option.palette, isEnabled(), label, QPalette::ButtonText);
  }
};

ResultListModel::ResultListModel(const HeadwordTable& headwords, QObject* parent)
    : QAbstractTableModel(parent), headwords_(headwords), rows_{ThaiText(), RowSlots::Listed({0})} {}

void ResultListModel::SetRows(ListRows rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

ThaiText ResultListModel::RowText(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const int slot = rows_.rows[static_cast<size_t>(row)];
  return slot == 0 ? ThaiText() : ThaiText(headwords_.Slot(slot));
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.rows.size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return ToUnicode(RowText(index.row()));
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != 0) return {};
  return ToUnicode(rows_.header);
}

ResultList::ResultList(const HeadwordTable& headwords, QWidget* parent)
    : QTableView(parent), model_(headwords) {
  setHorizontalHeader(new Header(this));
  setModel(&model_);
  setItemDelegate(new RowDelegate(viewport()));
  setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setShowGrid(true);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setFocusPolicy(Qt::StrongFocus);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ApplyGridSizes();
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setFocusPolicy(Qt::NoFocus);
  MoveCurrentTo(0, false);
}

// The headers size their sections by the font; the grid's sizes are fixed whatever the font.
void ResultList::ApplyGridSizes() {
  verticalHeader()->setMinimumSectionSize(kRowPitch);
  verticalHeader()->setDefaultSectionSize(kRowPitch);
  horizontalHeader()->setDefaultSectionSize(kColumnPitch);
  horizontalHeader()->setFixedHeight(kRowPitch);
}

void ResultList::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyGridSizes();
}

// The table view tells a screen reader that its new current cell has the focus, also when the
// focus is elsewhere (the search box browses the list and every search refills it): only a list
// that holds the focus says so.
void ResultList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) {
    QTableView::currentChanged(current, previous);
  } else {
    QAbstractItemView::currentChanged(current, previous);
  }
}

void ResultList::ShowFromTop(ListRows rows) {
  model_.SetRows(std::move(rows));
  MoveCurrentTo(0, false);
  SetTopRow(0);
}

void ResultList::ShowInPlace(ListRows rows) {
  const int current = CurrentRow();
  const int top = TopRow();
  model_.SetRows(std::move(rows));
  MoveCurrentTo(std::min(current, RowCount() - 1), false);
  SetTopRow(top);
}

QString ResultList::HeaderText() const { return model_.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(); }

int ResultList::TopRow() const { return verticalScrollBar()->value(); }

int ResultList::FullyVisibleRows() const { return std::max(1, viewport()->height() / rowHeight(0)); }

int ResultList::LastTopRow() const { return std::max(0, RowCount() - FullyVisibleRows()); }

void ResultList::SetTopRow(int row) { verticalScrollBar()->setValue(std::clamp(row, 0, LastTopRow())); }

void ResultList::MoveCurrentTo(int row, bool extend) {
  if (!extend) anchor_row_ = row;
  selectionModel()->setCurrentIndex(model_.index(row, 0), QItemSelectionModel::NoUpdate);
  SelectFromAnchorTo(row);
}

void ResultList::SelectFromAnchorTo(int row) {
  const QItemSelection range(model_.index(std::min(anchor_row_, row), 0), model_.index(std::max(anchor_row_, row), 0));
  selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ResultList::MoveByUser(int row, bool extend) {
  const int target = std::clamp(row, 0, RowCount() - 1);
  if (target == CurrentRow()) return;
  MoveCurrentTo(target, extend);
  scrollTo(model_.index(target, 0), QAbstractItemView::EnsureVisible);
  emit Click();
}

// A page is one less than the data rows fully in view; the first visible row and the current row
// both move by it, each clamped to its own range.
void ResultList::PageBy(int direction, bool extend) {
  const int page = std::max(1, FullyVisibleRows() - 1);
  SetTopRow(TopRow() + direction * page);
  MoveByUser(CurrentRow() + direction * page, extend);
}

void ResultList::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const int current = CurrentRow();
  switch (event->key()) {
    case Qt::Key_Up:
      ctrl ? SetTopRow(TopRow() - 1) : MoveByUser(current - 1, shift);
      break;
    case Qt::Key_Down:
      ctrl ? SetTopRow(TopRow() + 1) : MoveByUser(current + 1, shift);
      break;
    case Qt::Key_PageUp:
      ctrl ? MoveByUser(TopRow(), shift) : PageBy(-1, shift);
      break;
    case Qt::Key_PageDown:
      ctrl ? MoveByUser(TopRow() + FullyVisibleRows() - 1, shift) : PageBy(+1, shift);
      break;
    case Qt::Key_Home:
      MoveByUser(0, shift);
      break;
    case Qt::Key_End:
      MoveByUser(RowCount() - 1, shift);
      break;
    default:
      event->ignore();
      return;
  }
  event->accept();
}

void ResultList::mousePressEvent(QMouseEvent* event) {
  left_pressed_on_row_ = false;
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  left_pressed_on_row_ = true;
  MoveCurrentTo(index.row(), event->modifiers().testFlag(Qt::ShiftModifier));
}

// A drag stretches the highlighted range; the pressed row stays current, and its entry is shown on
// the release.
void ResultList::mouseMoveEvent(QMouseEvent* event) {
  if (!left_pressed_on_row_ || !event->buttons().testFlag(Qt::LeftButton)) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) SelectFromAnchorTo(index.row());
}

void ResultList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool raise = left_pressed_on_row_ && !swallow_next_release_;
  left_pressed_on_row_ = false;
  swallow_next_release_ = false;
  if (raise) emit Click();
}

// The click of a double-click was raised by its first press and release; the second raises none.
void ResultList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) swallow_next_release_ = true;
}

void ResultList::wheelEvent(QWheelEvent* event) {
  wheel_remainder_ += event->angleDelta().y();
  const int steps = wheel_remainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheel_remainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
  if (steps != 0) MoveByUser(CurrentRow() - steps, false);
  event->accept();
}

}  // namespace sarovin
