#include "HistoryBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>

namespace sarovin {
namespace {

constexpr int kOpenRows = 10;
constexpr int kRowHeight = 20;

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
    const QString text = ToUnicode(items[i]);
    if (static_cast<int>(i) < count()) {
      setItemText(static_cast<int>(i), text);
    } else {
      addItem(text);
    }
  }
  // Adding to an empty box makes its first item current; the box shows only the user's choice.
  setCurrentIndex(chosen_);
}

// In the opened list a key only moves the highlight; here a key that moves it chooses the item
// under it, closes the list and raises Click, as a key on the closed box does.
bool HistoryBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view() || event->type() != QEvent::KeyPress || passing_key_on_) {
    return QComboBox::eventFilter(watched, event);
  }
  // With no row highlighted, a key starts from none, whatever row the list made current unseen.
  if (!view()->selectionModel()->hasSelection()) view()->selectionModel()->clearCurrentIndex();
  const int before = view()->currentIndex().row();
  passing_key_on_ = true;
  QCoreApplication::sendEvent(view(), event);
  passing_key_on_ = false;
  const int after = view()->currentIndex().row();
  if (after >= 0 && after != before && view()->isVisible()) {
    setCurrentIndex(after);
    hidePopup();
    Choose(after);
  }
  return true;
}

void HistoryBox::Choose(int index) {
  if (index == chosen_) return;
  chosen_ = index;
  emit Click();
}

}  // namespace sarovin
