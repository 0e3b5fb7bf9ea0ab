#include "app/controls/ResultList.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "app/controls/CachedScrollBar.h"
#include "app/controls/KeptPicture.h"
#include "app/controls/ResultListAccessible.h"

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
    : QAbstractItemView(parent), model_(headwords), header_(new Header(this)) {
  UseResultListAccessibility();
  setModel(&model_);
  header_->setModel(&model_);
  setItemDelegate(new RowDelegate(viewport()));
  setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTabKeyNavigation(false);
  setFocusPolicy(Qt::StrongFocus);
  header_->setSectionResizeMode(QHeaderView::Fixed);
  ApplyGridSizes();
  header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header_->setSectionsClickable(false);
  header_->setHighlightSections(false);
  header_->setFocusPolicy(Qt::NoFocus);
  MoveCurrentTo(0, false);
}

// The header sizes its section by the font; the grid's sizes are fixed whatever the font.
void ResultList::ApplyGridSizes() {
  header_->setDefaultSectionSize(kColumnPitch);
  header_->setFixedHeight(kRowPitch);
  updateGeometries();
}

QHeaderView* ResultList::HeaderRow() const { return header_; }

int ResultList::RowPitch() { return kRowPitch; }

void ResultList::changeEvent(QEvent* event) {
  QAbstractItemView::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyGridSizes();
}

void ResultList::TellRow(QAccessible::Event kind, int row) {
  if (!QAccessible::isActive() || row < 0) return;
  QAccessibleEvent event(this, kind);
  event.setChild(AccessibleChildOfRow(row));
  QAccessible::updateAccessibility(&event);
}

// The search box browses the list and every search refills it: only a list that holds the focus
// tells a screen reader that its new current row has the focus.
void ResultList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) TellRow(QAccessible::Focus, current.row());
  QAbstractItemView::currentChanged(current, previous);
}

// A screen reader hears of the first row a change highlights and the first it clears; a range of
// two million rows is told by its corner, never walked.
void ResultList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (!selected.isEmpty()) TellRow(QAccessible::SelectionAdd, selected.first().top());
  if (!deselected.isEmpty()) TellRow(QAccessible::SelectionRemove, deselected.first().top());
  QAbstractItemView::selectionChanged(selected, deselected);
}

// The scroll bar takes the new number of rows before the top row is set; the view would otherwise
// take it only from the event loop.
void ResultList::ShowFromTop(ListRows rows) {
  model_.SetRows(std::move(rows));
  updateGeometries();
  MoveCurrentTo(0, false);
  SetTopRow(0);
}

void ResultList::ShowInPlace(ListRows rows) {
  const int current = CurrentRow();
  const int top = TopRow();
  model_.SetRows(std::move(rows));
  updateGeometries();
  MoveCurrentTo(std::min(current, RowCount() - 1), false);
  SetTopRow(top);
}

QString ResultList::HeaderText() const { return model_.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(); }

int ResultList::TopRow() const { return verticalScrollBar()->value(); }

int ResultList::RowAt(int y) const {
  if (y < 0) return -1;
  const int row = (y + verticalOffset()) / kRowPitch;
  return row < RowCount() ? row : -1;
}

int ResultList::RowTop(int row) const { return row * kRowPitch - verticalOffset(); }

int ResultList::FullyVisibleRows() const { return std::max(1, viewport()->height() / kRowPitch); }

int ResultList::LastTopRow() const { return std::max(0, RowCount() - FullyVisibleRows()); }

void ResultList::SetTopRow(int row) { verticalScrollBar()->setValue(std::clamp(row, 0, LastTopRow())); }

QRect ResultList::RowsRect(int first, int last) const {
  return {-horizontalOffset(), RowTop(first), kColumnPitch, (last - first + 1) * kRowPitch};
}

// The cell without its grid lines, as a table shows it.
QRect ResultList::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != &model_) return {};
  return {-horizontalOffset(), RowTop(index.row()), kColumnPitch - 1, kRowPitch - 1};
}

// A row scrolled to the top or the bottom of the view, or only as far as it takes to show it
// whole.
void ResultList::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int row = index.row();
  const int in_view = FullyVisibleRows();
  switch (hint) {
    case PositionAtTop:
      SetTopRow(row);
      break;
    case PositionAtBottom:
      SetTopRow(row - in_view + 1);
      break;
    case PositionAtCenter:
      SetTopRow(row - (in_view - 1) / 2);
      break;
    case EnsureVisible:
      if (row < TopRow()) {
        SetTopRow(row);
      } else if (row >= TopRow() + in_view) {
        SetTopRow(row - in_view + 1);
      }
      break;
  }
}

QModelIndex ResultList::indexAt(const QPoint& point) const {
  const int x = point.x() + horizontalOffset();
  if (x < 0 || x >= kColumnPitch) return {};
  const int row = RowAt(point.y());
  return row < 0 ? QModelIndex() : model_.index(row, 0);
}

QModelIndex ResultList::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
  const int current = CurrentRow();
  const int page = std::max(1, FullyVisibleRows() - 1);
  int row = current;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      row = current - 1;
      break;
    case MoveDown:
    case MoveNext:
      row = current + 1;
      break;
    case MovePageUp:
      row = current - page;
      break;
    case MovePageDown:
      row = current + page;
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = RowCount() - 1;
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  return model_.index(std::clamp(row, 0, RowCount() - 1), 0);
}

int ResultList::horizontalOffset() const { return horizontalScrollBar()->value(); }

int ResultList::verticalOffset() const { return TopRow() * kRowPitch; }

bool ResultList::isIndexHidden(const QModelIndex& /*index*/) const { return false; }

void ResultList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
  const QRect rows = rect.normalized();
  const int first = RowAt(std::max(rows.top(), 0));
  if (first < 0) return;
  const int last = RowAt(rows.bottom()) < 0 ? RowCount() - 1 : RowAt(rows.bottom());
  selectionModel()->select(QItemSelection(model_.index(first, 0), model_.index(last, 0)),
                           flags | QItemSelectionModel::Rows);
}

// The selected rows that are in view: a selection of every row covers two million, of which a few
// show.
QRegion ResultList::visualRegionForSelection(const QItemSelection& selection) const {
  const int top = TopRow();
  const int bottom = top + FullyVisibleRows();
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.model() != &model_) continue;
    const int first = std::max(range.top(), top);
    const int last = std::min(range.bottom(), bottom);
    if (first <= last) region += RowsRect(first, last);
  }
  return region;
}

// The header stands in the viewport's top margin; the vertical scroll bar counts rows, the
// horizontal one pixels.
void ResultList::updateGeometries() {
  const int header_height =
      header_->isHidden() ? 0 : std::min(std::max(header_->minimumHeight(), header_->sizeHint().height()), header_->maximumHeight());
  setViewportMargins(0, header_height, 0, 0);
  const QRect shown = viewport()->geometry();
  header_->setGeometry(shown.left(), shown.top() - header_height, shown.width(), header_height);
  QSize view = viewport()->size();
  const QSize most = maximumViewportSize();
  if (most.width() >= kColumnPitch && most.height() >= RowCount() * kRowPitch) view = most;
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setRange(0, std::max(0, kColumnPitch - view.width()));
  horizontalScrollBar()->setSingleStep(std::max(view.width() / 2, 2));
  const int in_view = std::max(1, view.height() / kRowPitch);
  verticalScrollBar()->setRange(0, std::max(0, RowCount() - in_view));
  verticalScrollBar()->setPageStep(in_view);
  verticalScrollBar()->setSingleStep(1);
  header_->setOffset(horizontalOffset());
  QAbstractItemView::updateGeometries();
}

// The vertical scroll bar moves by rows.
void ResultList::scrollContentsBy(int dx, int dy) {
  header_->setOffset(horizontalOffset());
  QAbstractItemView::scrollContentsBy(dx, dy * kRowPitch);
}

void ResultList::initViewItemOption(QStyleOptionViewItem* option) const {
  QAbstractItemView::initViewItemOption(option);
  option->showDecorationSelected = true;
}

// The styles that light up the row under the pointer ask for hover events; the paint needs the row.
bool ResultList::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      hovered_row_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()).row();
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hovered_row_ = -1;
      break;
    default:
      break;
  }
  return QAbstractItemView::viewportEvent(event);
}

// Only the rows in view are drawn, each once through the delegate on the style's row panel, with
// the grid lines below each row and right of the column; the painter keeps to the region.
void ResultList::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintRows(painter, event->region().boundingRect());
}

void ResultList::PaintRows(QPainter& painter, const QRect& area) {
  QRect dirty = area;
  dirty.setBottom(std::min(dirty.bottom(), RowTop(RowCount()) - 1));
  dirty.setRight(std::min(dirty.right(), kColumnPitch - horizontalOffset() - 1));
  if (!dirty.isValid()) return;
  const int top = RowAt(dirty.top());
  const int bottom = RowAt(dirty.bottom()) < 0 ? RowCount() - 1 : RowAt(dirty.bottom());
  if (top < 0 || top > bottom) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const bool focused = hasFocus() || viewport()->hasFocus();
  for (int row = top; row <= bottom; ++row) {
    const QModelIndex index = model_.index(row, 0);
    QStyleOptionViewItem cell = option;
    cell.rect = visualRect(index);
    if (selectionModel()->isSelected(index)) cell.state |= QStyle::State_Selected;
    if (row == hovered_row_) cell.state |= QStyle::State_MouseOver;
    if (option.state.testFlag(QStyle::State_Enabled)) cell.palette.setCurrentColorGroup(QPalette::Normal);
    if (row == CurrentRow() && focused) cell.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
    itemDelegateForIndex(index)->paint(&painter, cell, index);
  }
  PaintGrid(painter, dirty, top, bottom);
}

// One-pixel lines on the pixel centres, in the style's grid colour.
void ResultList::PaintGrid(QPainter& painter, const QRect& dirty, int top, int bottom) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QColor colour = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  painter.save();
  painter.setPen(QPen(colour, 1, Qt::SolidLine));
  for (int row = top; row <= bottom; ++row) {
    const int y = RowTop(row) + kRowPitch - 1;
    painter.drawLine(QLineF(dirty.left(), y, dirty.right(), y).translated(0.5, 0.5));
  }
  const int x = kColumnPitch - 1 - horizontalOffset();
  painter.drawLine(QLineF(x, dirty.top(), x, dirty.bottom()).translated(0.5, 0.5));
  painter.restore();
}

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
