#include "app/controls/HistoryBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "app/controls/CutPlace.h"

namespace sarovin {
namespace {

constexpr int kOpenRows = 10;
constexpr int kRowHeight = 20;

// What an item shows of its text.
QString ShownItem(const ThaiText& item) {
  const QString text = ToUnicode(item.substr(0, HistoryBox::LongestShown + 1));
  if (text.size() <= HistoryBox::LongestShown) return text;
  return text.first(CutPlace(text, HistoryBox::LongestShown, HistoryBox::LongestShown / 2)) + u'…';
}

}  // namespace

HistoryBox::HistoryBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(kOpenRows);
  // Without this style hint the popup ignores the number of visible rows.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { height: %1px; }").arg(kRowHeight));
  view()->installEventFilter(this);
  connect(this, &QComboBox::activated, this, &HistoryBox::Choose);
}

void HistoryBox::ShowItems(const std::vector<ThaiText>& items) {
  if (static_cast<int>(items.size()) == count()) chosen_ = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    const QString text = ShownItem(items[i]);
    if (static_cast<int>(i) < count()) {
      setItemText(static_cast<int>(i), text);
    } else {
      addItem(text);
    }
  }
  // Adding to an empty box makes its first item current; the box shows only the user's choice.
  setCurrentIndex(chosen_);
}

bool HistoryBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view() || passing_on_) return QComboBox::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // Taking the focus, the list makes its first row current unless one is; with nothing chosen
      // that row would look current, and no key would start from none.
      PassOn(event);
      if (!view()->selectionModel()->hasSelection()) view()->selectionModel()->clearCurrentIndex();
      return true;
    case QEvent::KeyPress:
      return ChooseByKey(event);
    default:
      return QComboBox::eventFilter(watched, event);
  }
}

void HistoryBox::PassOn(QEvent* event) {
  passing_on_ = true;
  QCoreApplication::sendEvent(view(), event);
  passing_on_ = false;
}

// In the opened list a key only moves the highlight; here a key that moves it chooses the item
// under it, closes the list and raises Click, as a key on the closed box does. From nothing chosen,
// the list's own move from no row goes to the first row whatever the key: End and Page Down start
// from the first row instead, so that they reach the last row and a page down, as in any list.
bool HistoryBox::ChooseByKey(QEvent* event) {
  QItemSelectionModel& selection = *view()->selectionModel();
  const bool none_chosen = !selection.hasSelection();
  if (none_chosen) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_End || key == Qt::Key_PageDown) {
      selection.setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()), QItemSelectionModel::NoUpdate);
    } else {
      selection.clearCurrentIndex();
    }
  }
  const int before = none_chosen ? -1 : view()->currentIndex().row();
  PassOn(event);
  const int after = view()->currentIndex().row();
  if (after >= 0 && after != before && view()->isVisible()) {
    setCurrentIndex(after);
    hidePopup();
    Choose(after);
  }
  return true;
}

// The opened list is a window of its own and takes no colours from the box; with a style sheet of
// its own, not even the list inside it passes them on to the area that shows the rows.
void HistoryBox::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() != QEvent::PaletteChange) return;
  for (QWidget* part : {view()->window(), static_cast<QWidget*>(view()), view()->viewport()}) part->setPalette(palette());
}

// The closed box shows its chosen item on the box's ground colour, beside the button that opens the
// list, as a drop-down list that cannot be typed into looks on the original platform. The styles
// draw such a box as a button, in shades of the button colour that can part from the ground: Fusion
// lightens a pale ground to near white.
void HistoryBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.fillRect(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
                   palette().brush(QPalette::Base));
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void HistoryBox::Choose(int index) {
  if (index == chosen_) return;
  chosen_ = index;
  emit Click();
}

}  // namespace sarovin
