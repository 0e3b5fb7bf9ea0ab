// Qt's own texts in the window are Thai: every item of the boxes' context menus and of the scroll
// bars' menus, and the message boxes' button, with Qt's shortcut text kept as it is.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using ThaiStandardTextsTest = WindowTest;

// The texts of the menu's items, separators left out.
QStringList ItemTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  return texts;
}

// The items of the menu a right click on the middle of the box opens, as the user opens it.
QStringList MenuOf(TForm1& form, QWidget* box) {
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, box->mapTo(&form, box->rect().center()));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) {
    ADD_FAILURE() << "no context menu opened on " << box->objectName().toStdString();
    return {};
  }
  const QStringList texts = ItemTexts(*menu);
  menu->close();
  return texts;
}

// An item as Qt writes it: the text, a tab, and the platform's shortcut for it, as Qt gives it.
QString Item(const char* thai, QKeySequence::StandardKey key) {
  return QString::fromUtf8(thai) + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

TEST_F(ThaiStandardTextsTest, TheBoxesContextMenusSayEveryItemInThaiWithQtsShortcuts) {
  Open();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  Form().SearchE->selectAll();  // every item enabled that a selection enables
  const QString listen = QStringLiteral("ฟังเสียง");  // the program's own item, which shows F5 beside it
  const QString copy = Item("คัดลอก", QKeySequence::Copy);
  const QString select_all = Item("เลือกทั้งหมด", QKeySequence::SelectAll);
  const std::vector<std::pair<QWidget*, QStringList>> cases = {
      {Form().SearchE,
       {Item("ยกเลิกการทำ", QKeySequence::Undo), Item("ทำซ้ำ", QKeySequence::Redo), Item("ตัด", QKeySequence::Cut),
        copy, Item("วาง", QKeySequence::Paste), QStringLiteral("ลบ"), select_all}},
      {Form().keltextedit, {listen, copy, select_all}},
      {Form().Memo1->viewport(), {listen, copy, select_all}},
  };
  for (const auto& [box, expected] : cases) {
    const QStringList shown = MenuOf(Form(), box);
    EXPECT_EQ(shown, expected) << box->objectName().toStdString() << ": " << shown.join(QLatin1Char('|')).toStdString();
  }
}

// The scroll bar opens its menu and waits in it; the menu is read as it shows, then closed.
TEST_F(ThaiStandardTextsTest, TheScrollBarsMenusSayEveryItemInThai) {
  Open();
  for (QScrollBar* bar : {Form().sg1->verticalScrollBar(), Form().Memo1->verticalScrollBar()}) {
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown = ItemTexts(*menu);
        menu->close();
      }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, bar->rect().center(), bar->mapToGlobal(bar->rect().center()));
    QApplication::sendEvent(bar, &event);
    const QStringList expected = {QStringLiteral("เลื่อนมาที่นี่"), QStringLiteral("บนสุด"),
                                  QStringLiteral("ล่างสุด"), QStringLiteral("เลื่อนขึ้นหนึ่งหน้า"),
                                  QStringLiteral("เลื่อนลงหนึ่งหน้า"), QStringLiteral("เลื่อนขึ้น"),
                                  QStringLiteral("เลื่อนลง")};
    EXPECT_EQ(shown, expected) << bar->parentWidget()->objectName().toStdString() << ": "
                               << shown.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(ThaiStandardTextsTest, TheMessageBoxButtonSaysOkInThai) {
  Open();
  QString shown;
  AnswerMessageBox([&] { Form().N2->trigger(); },
                   [&shown](QMessageBox& box) {
                     shown = box.button(QMessageBox::Ok)->text();
                     box.button(QMessageBox::Ok)->click();
                   });
  EXPECT_EQ(shown, QStringLiteral("ตกลง"));
}

}  // namespace
}  // namespace sarovin::fixture
