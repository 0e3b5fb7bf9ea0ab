#include "app/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "app/controls/ShownLine.h"

namespace sarovin {
namespace {

// More messages than a user's keys bring about while the screen reader catches up.
constexpr int kNotifications = 8;

// A single-line box: its text, caret and selection, and one run of text attributes (it has none)
// over the whole text, so that a screen reader reads the line to its last character.
class SingleLineBoxAccessible : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
 public:
  explicit SingleLineBoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) {
      if (!Box()->isReadOnly()) Box()->setText(text);
      return;
    }
    QAccessibleWidget::setText(kind, text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = Box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QString text(int start, int end) const override {
    return start > end ? QString() : Box()->text().mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }

  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }

  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start = Box()->selectionStart();
    *end = *start + static_cast<int>(Box()->selectedText().size());
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Box()->setSelection(start, end - start);
  }

  // The line as the box draws it; the caret's rectangle spans its height.
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    const ShownLine line(*Box());
    const qreal left = line.CaretX(offset);
    const qreal right = line.CaretX(offset + 1);
    const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect in_box(qRound(std::min(left, right)), caret.top(), qRound(std::abs(right - left)), caret.height());
    return {Box()->mapToGlobal(in_box.topLeft()), in_box.size()};
  }
  int offsetAtPoint(const QPoint& point) const override { return Box()->cursorPositionAt(Box()->mapFromGlobal(point)); }
  void scrollToSubstring(int start, int end) override {
    Box()->setCursorPosition(end);
    Box()->setCursorPosition(start);
  }

  void deleteText(int start, int end) override { Box()->setText(Box()->text().remove(start, end - start)); }
  void insertText(int offset, const QString& text) override { Box()->setText(Box()->text().insert(offset, text)); }
  void replaceText(int start, int end, const QString& text) override {
    Box()->setText(Box()->text().replace(start, end - start, text));
  }

 private:
  QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
};

// A drop-down list of the items the user can choose, named by its own name; the chosen item is its
// value. Its one child is the list that opens.
class DropDownListAccessible : public QAccessibleWidget {
 public:
  explicit DropDownListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? List()->currentText() : QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List()->view()->isVisible();
    return state;
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == List()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (List()->view()->isVisible()) {
      List()->hidePopup();
    } else {
      List()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

 private:
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// Qt's accessibility bridge keeps every key from the window until the screen reader has seen it,
// then posts the window a copy of it. The menu bar watches Alt itself and takes it to the keys when
// Alt is let go; but Qt hands the copy of an Alt press to the focused control as a new Alt press, so
// that a copy arriving after Alt was let go (the screen reader answered late, on a busy machine)
// makes the menu bar leave its keys again at the copy of the release. The copy of an Alt press is
// dropped: Alt alone does nothing else.
class BridgeAltCopyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || event->spontaneous() || !receiver->isWindowType()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
  }
};

// The box whose caret moves go untold while it lacks the focus, and the update handler that was
// there before.
const QWidget* caret_untold_box = nullptr;
QAccessible::UpdateHandler handler_before = nullptr;

void TellBusButUntoldCaret(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextCaretMoved && event->object() == caret_untold_box &&
      !caret_untold_box->hasFocus()) {
    return;
  }
  if (handler_before != nullptr) {
    handler_before(event);
    return;
  }
  // Qt's own way to the bus. It would hand a table's model change to the table a second time, but a
  // line edit's change makes none.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(TellBusButUntoldCaret);
}

QAccessibleInterface* WindowAccessibleFactory(const QString& class_name, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (class_name == QLatin1String("sarovin::SpokenNotice")) return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (class_name == QLatin1String("QWidget") && qobject_cast<SpokenNotice*>(widget->parentWidget()) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  if (class_name == QLatin1String("sarovin::HistoryBox")) {
    return new DropDownListAccessible(static_cast<QComboBox*>(widget));
  }
  // A spin box's own line edit is read through the spin box, as Qt does.
  if (class_name == QLatin1String("QLineEdit") && widget->objectName() != QLatin1String("qt_spinbox_lineedit")) {
    return new SingleLineBoxAccessible(static_cast<QLineEdit*>(widget));
  }
  return nullptr;
}

}  // namespace

void UseWindowAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAccessibleFactory);
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new BridgeAltCopyFilter(application));
    return true;
  }();
  (void)installed;
}

CaretUntoldWithoutFocus::CaretUntoldWithoutFocus(const QWidget& box) {
  caret_untold_box = &box;
  handler_before = QAccessible::installUpdateHandler(TellBusButUntoldCaret);
}

CaretUntoldWithoutFocus::~CaretUntoldWithoutFocus() {
  QAccessible::installUpdateHandler(handler_before);
  caret_untold_box = nullptr;
  handler_before = nullptr;
}

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  setFixedSize(0, 0);
  for (int i = 0; i < kNotifications; ++i) {
    auto* notification = new QWidget(this);
    notification->setFixedSize(0, 0);
    notification->hide();
    notifications_.push_back(notification);
  }
}

void SpokenNotice::Say(const QString& message) {
  QWidget* notification = notifications_[next_];
  next_ = (next_ + 1) % notifications_.size();
  notification->hide();
  notification->setAccessibleName(message);
  notification->show();
}

}  // namespace sarovin
