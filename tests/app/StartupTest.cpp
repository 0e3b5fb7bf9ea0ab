/*
 * Opens the window on prepared data and checks what it shows before the user acts: entry, list,
 * keys, layout, icon, fonts, tab order and the effect of Enter. Open() has to come first in a
 * window test; its options leave out the index or the database, and the errors that follow are
 * collected in reported_. The remaining tests check the about and error texts, the guard that
 * turns a Failure into one report, and real message boxes. For those, AnswerMessageBox takes the
 * action that opens the box and a handler that reads the box and closes it with a key.
 */
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "app/AboutText.h"
#include "app/ErrorBox.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "data/Failure.h"
#include "search/SearchTimer.h"
#include "tests/support/StartKeyNumbers.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

// The numbers run from 1 to ThaiKeyCount, both included: what EnabledKeys() gives when a start-up
// error has left every key enabled.
std::vector<int> AllKeyNumbers() {
  std::vector<int> numbers;
  for (int number = 1; number <= ThaiKeyCount; ++number) numbers.push_back(number);
  return numbers;
}

using StartupTest = WindowTest;

TEST_F(StartupTest, FirstShownStateHasTheDefaultEntryTheWholeListAndTheStartKeys) {
  Open();
  EXPECT_TRUE(reported_.empty());
  EXPECT_EQ(Form().windowTitle().toStdString(), SAROVIN_EXPECTED_CAPTION);
  EXPECT_TRUE(SearchText().empty());
  EXPECT_TRUE(Form().SearchE->hasFocus());
  EXPECT_EQ(Form().SearchE->cursorPosition(), 0);
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  // The meaning's lines end in a carriage return and a line feed, the last one included.
  EXPECT_EQ(MeaningBoxUtf8(), "meaning of กกุธานที\r\nsecond line\r\n");
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 4359 คำ");
  ASSERT_EQ(Form().sg1->RowCount(), HeadwordSlotCount);
  EXPECT_EQ(Utf8FromThai(Form().sg1->RowText(1)), "กา");
  // The list has a row for every headword slot, used or not, so its last row is empty.
  EXPECT_EQ(Form().sg1->RowText(HeadwordSlotCount - 1), "");
  EXPECT_EQ(Form().sg1->CurrentRow(), 0);
  EXPECT_EQ(EnabledKeys(), StartKeyNumbers());
  EXPECT_EQ(Form().HistoryL->count(), 0);
  EXPECT_TRUE(Form().HistoryL->currentText().isEmpty());
  EXPECT_FALSE(Form().Timer1->IsArmed());
  EXPECT_FALSE(Form().KeyTyped());
}

TEST_F(StartupTest, WithoutTheDatabaseTheErrorComesFirstThenAnEmptyPanelAndAllKeys) {
  Open({.index = true, .database = false});
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find("unable to open database file"), std::string::npos) << reported_[0];
  // Holds one entry for each report, telling whether the window was already showing at that
  // moment.
  EXPECT_FALSE(window_visible_when_reported_[0]);
  EXPECT_EQ(HeadwordBoxUtf8(), "");
  EXPECT_EQ(MeaningBoxUtf8(), "");
  EXPECT_EQ(HeaderUtf8(), "");
  // An empty list still has one row, with no text, rather than no rows.
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{""});
  EXPECT_EQ(EnabledKeys(), AllKeyNumbers());
  // Slots count from 1 to HeadwordSlotCount, whereas list rows count from 0. The assertion stops
  // at the first slot that is filled.
  for (int k = 1; k <= HeadwordSlotCount; ++k) ASSERT_TRUE(Form().Headwords().Slot(k).empty());
  // SQLite can create a missing database when it opens one, so the folder is listed with hidden
  // and system files too: only the index may be in it.
  EXPECT_EQ(QDir(QString::fromStdString(dir_.path())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("allindex.idx")})
      << "no database file, nor any other, is created";
}

TEST_F(StartupTest, WithoutTheIndexTheErrorComesFirstThenTheDefaultEntryAndAllKeys) {
  Open({.index = false, .database = true});
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_[0], "File not found");
  // The reporter gets the bare message; the full stop is added only to the text for the box.
  EXPECT_EQ(ErrorBoxText(reported_[0]), "File not found.");
  EXPECT_FALSE(window_visible_when_reported_[0]);
  // The default entry comes from the database and so survives a missing index, while the list
  // stays empty.
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{""});
  EXPECT_EQ(EnabledKeys(), AllKeyNumbers());
}

TEST_F(StartupTest, ControlsStandAtTheirPlacesInA707By502ClientAreaAlsoWhenMaximised) {
  Open();
  QWidget* area = Form().centralWidget();
  EXPECT_EQ(area->size(), QSize(707, 502));
  struct Place {
    QWidget* control;
    QRect rect;  // in the client area
  };
  // Each rectangle is relative to the client area even where the control sits inside a frame. Key
  // 1 is at 246,78 here, but at 14,22 within GroupBox2, whose corner is at 232,56.
  const std::vector<Place> places = {
      {Form().GuessB, {32, 20, 169, 30}},       {Form().SearchE, {232, 21, 150, 28}},
      {Form().SearchB, {390, 22, 68, 30}},      {Form().del1charB, {465, 22, 99, 30}},
      {Form().delallB, {572, 22, 80, 30}},      {Form().sg1, {8, 64, 217, 217}},
      {Form().GroupBox2, {232, 56, 469, 225}},  {Form().GroupBox1, {8, 288, 693, 209}},
      {Form().keltextedit, {16, 305, 209, 28}}, {Form().HistoryL, {232, 305, 185, 28}},
      {Form().Button3, {423, 306, 85, 28}},     {Form().Memo1, {16, 340, 676, 149}},
      {Form().Key(1), {246, 78, 28, 28}},       {Form().Key(23), {278, 142, 29, 28}},
      {Form().Key(44), {662, 78, 28, 28}},      {Form().Key(68), {630, 238, 28, 28}},
      {Form().Key(79), {566, 110, 28, 28}},
  };
  const auto expect_places = [&](const char* state) {
    // The client area starts right under the menu bar, whatever height the style gives that.
    EXPECT_EQ(area->pos(), QPoint(0, Form().menuBar()->height())) << state;
    for (const Place& place : places) {
      // The controls have different parents, so pos() would not compare; mapTo brings them all to
      // the area's coordinates.
      const QRect in_area(place.control->mapTo(area, QPoint(0, 0)), place.control->size());
      EXPECT_EQ(in_area, place.rect) << place.control->objectName().toStdString() << " " << state;
    }
  };
  expect_places("normal");
  EXPECT_EQ(Form().Key(1)->parentWidget(), Form().GroupBox2);
  EXPECT_EQ(Form().Key(2)->parentWidget(), area);
  EXPECT_EQ(Form().pos(), QPoint(47, 3));

  Form().showMaximized();
  // The window system maximises in its own time, so both the state and the new width are awaited.
  // Without them the second check would only repeat the first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form().isMaximized() && area->width() > 707; }));
  EXPECT_GT(area->height(), 502);
  // The same rectangles as before: the extra room neither moves nor stretches a control.
  expect_places("maximised");
}

// The icon in the title bar and the task bar, 16 pixels, comes at the screen's device pixel
// ratio from artwork of that many pixels, not scaled up from the 16-pixel picture.
TEST_F(StartupTest, TheWindowIconHasArtworkForEachDevicePixelRatio) {
  Open();
  for (const qreal ratio : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);
    // The size is in device-independent pixels: 16 at ratio 3 gives a picture of 48 pixels,
    // compared below with sarovin-48.png.
    const QPixmap icon = Form().windowIcon().pixmap(QSize(16, 16), ratio);
    EXPECT_EQ(icon.devicePixelRatio(), ratio);
    // Both pictures are brought to one format, so that a difference in storage does not count as a
    // difference in pixels.
    const QImage shown = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage artwork =
        QImage(QStringLiteral(":/icons/sarovin-%1.png").arg(qRound(16 * ratio))).convertToFormat(QImage::Format_ARGB32);
    // The loops run over the size of one picture and read the other at the same points, so unequal
    // sizes must stop here.
    ASSERT_EQ(shown.size(), artwork.size());
    // Differing pixels are counted, so a wrong picture gives one failure and not one for each
    // pixel.
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != artwork.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(StartupTest, FontsAreThaiCapableAtTheirPixelHeights) {
  Open();
  // A font set in points would give -1 here, so these checks also hold the sizes to pixels.
  EXPECT_EQ(Form().sg1->font().pixelSize(), 11);
  EXPECT_EQ(Form().GroupBox1->font().pixelSize(), 11);
  EXPECT_EQ(Form().SearchE->font().pixelSize(), 16);
  EXPECT_EQ(Form().Memo1->font().pixelSize(), 16);
  EXPECT_EQ(Form().SearchB->font().pixelSize(), 16);
  EXPECT_EQ(Form().Key(1)->font().pixelSize(), 19);
  // Where the wanted family is not installed, a substitute will do if it can write Thai.
  EXPECT_TRUE(QFontInfo(Form().Key(1)->font()).exactMatch() ||
              QFontDatabase::writingSystems(QFontInfo(Form().Key(1)->font()).family()).contains(QFontDatabase::Thai));
}

TEST_F(StartupTest, TabVisitsTheControlsInTheirDesignedOrder) {
  Open();
  std::vector<std::string> visited;
  QWidget* control = Form().SearchE;
  // The focus chain is a ring that also holds widgets Tab passes over; these use up a step but are
  // not recorded. The two limits end the walk.
  for (int step = 0; step < 95 && visited.size() < 92; ++step) {
    if (control->focusPolicy() & Qt::TabFocus) visited.push_back(control->objectName().toStdString());
    control = control->nextInFocusChain();
  }
  const std::vector<std::string> expected_start = {"SearchE", "keltextedit", "Memo1", "HistoryL", "Button3", "SearchB",
                                                   "b1",      "b56",         "b57",   "b68",      "b66",     "b64"};
  // The comparison below reads this many names from the front, so a shorter list must stop the
  // test first.
  ASSERT_GE(visited.size(), expected_start.size());
  EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.begin() + expected_start.size()), expected_start);
  // A name that was not visited gets visited.size(), a place after every real one.
  auto position = [&](const std::string& name) { return std::find(visited.begin(), visited.end(), name) - visited.begin(); };
  EXPECT_LT(position("b61"), position("b2"));   // the frame's keys come before the window's
  EXPECT_LT(position("b2"), position("b5"));    // window tab orders 4, 6, 7
  EXPECT_LT(position("b5"), position("b4"));
  EXPECT_LT(position("b45"), position("del1charB"));
  EXPECT_LT(position("del1charB"), position("b44"));
  EXPECT_LT(position("b73"), position("delallB"));
  EXPECT_LT(position("delallB"), position("b79"));
  EXPECT_LT(position("b79"), position("sg1"));
  EXPECT_LT(position("sg1"), position("GuessB"));
}

TEST_F(StartupTest, ReturnFocusToSearchPutsTheCaretAfterTheLastByteAndSelectsNothing) {
  Open();
  Form().SearchE->SetText(T("กขคงจ"));
  Form().Memo1->setFocus();
  // Selects the second and third characters and leaves the caret at 3. With the focus in the
  // meaning box as well, focus, caret and selection all have to be put right by the call.
  Form().SearchE->setSelection(1, 2);
  Form().ReturnFocusToSearch();
  EXPECT_TRUE(Form().SearchE->hasFocus());
  EXPECT_EQ(Form().SearchE->cursorPosition(), 5);
  EXPECT_FALSE(Form().SearchE->hasSelectedText());
}

TEST_F(StartupTest, EnterClicksTheSearchButtonOrTheFocusedPushButton) {
  Open();
  // Counting the clicked signals shows which button Enter reached, whatever a search would find.
  int search_clicks = 0;
  QObject::connect(Form().SearchB, &QPushButton::clicked, [&] { ++search_clicks; });
  int guess_clicks = 0;
  QObject::connect(Form().GuessB, &QPushButton::clicked, [&] { ++guess_clicks; });

  QTest::keyClick(Form().SearchE, Qt::Key_Return);
  EXPECT_EQ(search_clicks, 1);
  Form().sg1->setFocus();
  // The keypad's Enter arrives with KeypadModifier set, which must not count as a modifier the way
  // Shift does below.
  QTest::keyClick(Form().sg1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(search_clicks, 2);
  Form().GuessB->setFocus();
  // A push button with the focus takes Enter for itself, so the search button's count stays at 2.
  QTest::keyClick(Form().GuessB, Qt::Key_Return);
  EXPECT_EQ(search_clicks, 2);
  EXPECT_EQ(guess_clicks, 1);
  Form().Memo1->setFocus();
  QTest::keyClick(Form().Memo1, Qt::Key_Return);
  EXPECT_EQ(search_clicks, 2) << "the meaning box takes Enter itself";
  QTest::keyClick(Form().SearchE, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(search_clicks, 2) << "Enter with a modifier is no default-button key";
}

TEST(AboutText, SixLinesJoinedByFiveCarriageReturns) {
  const DictionaryDescription d{T("ศัพท์"), T("ฉบับหนึ่ง"), T("ผู้รวบรวม"), T("ระบบ"), "a@example.org"};
  EXPECT_EQ(AboutText(d), T("โปรแกรมอ่านคำศัพท์จากศัพท์\rฉบับหนึ่งของ ผู้รวบรวม\rโปรแกรมนี้เป็นส่วนหนึ่งของงานวิจัย\r"
                            "การปรับปรุงการใช้งาน (usability) ของระบบ\rหากมีคำแนะนำ กรุณาส่งมายัง a@example.org\r"
                            "จะเป็นพระคุณอย่างสูง"));
  EXPECT_EQ(WindowCaption(d), T("โปรแกรมอ่านคำศัพท์จากศัพท์ ฉบับหนึ่ง โดย ผู้รวบรวม beta 0.1"));
  const ThaiText built_in = AboutText(BuiltInDescription());
  // Five separators make six lines. They are carriage returns alone; the about box, tested below,
  // shows line feeds in their place.
  EXPECT_EQ(std::count(built_in.begin(), built_in.end(), '\r'), 5);
  EXPECT_EQ(std::count(built_in.begin(), built_in.end(), '\n'), 0);
  EXPECT_EQ(built_in.find('?'), std::string::npos) << "the build-time settings fit code page 874";
}

using AboutBoxTest = WindowTest;

TEST_F(AboutBoxTest, ShowsTheMessageUnderTheApplicationTitleForTheWindowAndEscapeClosesIt) {
  Open();
  // Moves away from the first shown state, so that a box that reset the search, the list or the
  // keys would be noticed.
  Form().SearchE->SetText(T("ก"));
  WaitForSearch();
  const std::vector<std::string> rows_before = ListRowsUtf8();
  const std::vector<int> keys_before = EnabledKeys();
  QString caption;
  QString text;
  // Starts as true, the wrong answer, so the check fails if the handler never runs.
  bool had_icon = true;
  const QWidget* owner = nullptr;
  const QWindow* transient_for = nullptr;
  AnswerMessageBox([&] { Form().N2->trigger(); },
                   [&](QMessageBox& box) {
                     owner = box.parentWidget();
                     // Read while the box is open, since a widget has a window handle only once
                     // its native window exists.
                     transient_for = box.windowHandle()->transientParent();
                     caption = box.windowTitle();
                     text = box.text();
                     had_icon = box.icon() != QMessageBox::NoIcon;
                     QTest::keyClick(&box, Qt::Key_Escape);
                   });
  EXPECT_EQ(caption, QStringLiteral("Sarovin Dictionary"));
  // Transient for the window, which a window manager or compositor then keeps it above.
  EXPECT_EQ(owner, &Form());
  EXPECT_EQ(transient_for, Form().windowHandle());
  EXPECT_FALSE(had_icon);
  EXPECT_EQ(text.count(QLatin1Char('\n')), 5);
  EXPECT_TRUE(text.startsWith(QStringLiteral("โปรแกรมอ่านคำศัพท์จาก")));
  EXPECT_EQ(SearchText(), T("ก"));
  EXPECT_EQ(ListRowsUtf8(), rows_before);
  EXPECT_EQ(EnabledKeys(), keys_before);
  EXPECT_TRUE(reported_.empty());
}

TEST(ErrorBoxText, AddsAFullStopWhenTheLastByteIsGreaterThanAFullStop) {
  // The rule compares the last byte with the full stop, 0x2E. '!' (0x21) and '-' (0x2D) are below
  // it and stay as they are, '/' (0x2F) is above it and gets a stop, and a stop is not doubled.
  // Thai letters are bytes above 0x7F and must compare as unsigned: as negative values they would
  // get no stop. An empty message stays empty.
  const std::vector<std::pair<ThaiText, ThaiText>> cases = {
      {"", ""},
      {"File not found", "File not found."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"a-", "a-"},
      {"a/", "a/."},
      {"I/O error 5", "I/O error 5."},
      {T("ไม่พบ"), T("ไม่พบ.")},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

TEST(Guarded, AFailureEndsTheBodyAndIsReportedOnce) {
  std::vector<ThaiText> reported;
  // The reporter is shared by the whole process, so the previous one is kept to be put back.
  const ErrorReporter previous = SetErrorReporter([&](const ThaiText& message) { reported.push_back(message); });
  bool after_failure = false;
  EXPECT_FALSE(Guarded([&] {
    throw Failure("no such table: tlex");
    // Never reached, as the exception leaves the body at the throw.
    after_failure = true;
  }));
  EXPECT_TRUE(Guarded([] {}));
  // The test's reporter writes into a local vector, so it must be replaced before the vector is
  // gone.
  SetErrorReporter(previous);
  EXPECT_FALSE(after_failure);
  EXPECT_EQ(reported, std::vector<ThaiText>{"no such table: tlex"});
}

TEST(ErrorBox, TheRealBoxIsModalWithTheTitleAnErrorIconAndOk) {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool guarded = true;
  // No reporter is set here, so the failure goes to the one in place, which opens a real box.
  AnswerMessageBox([&] { guarded = Guarded([] { throw Failure("File not found"); }); },
                   [&](QMessageBox& box) {
                     caption = box.windowTitle();
                     text = box.text();
                     icon = box.icon();
                     // Return presses the OK button, which closes the box and lets Guarded return
                     // false.
                     QTest::keyClick(&box, Qt::Key_Return);
                   });
  EXPECT_FALSE(guarded);
  EXPECT_EQ(caption, QStringLiteral("Sarovin Dictionary"));
  EXPECT_EQ(text, QStringLiteral("File not found."));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace sarovin::fixture
