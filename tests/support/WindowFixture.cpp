/*
 * Runs the main window on small files and lets a test drive and read it. SetUp puts a recorder in
 * place of the error reporter, Open writes the files and hands over to OpenOn, which makes the
 * window and waits until it can take keys, and TearDown undoes this in turn. The reading and
 * clicking helpers go through form_, so the window must be opened first. AnswerMessageBox needs no
 * window of the fixture: it answers from a timer while the action is blocked in the modal box.
 */
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "app/ErrorBox.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"

namespace sarovin::fixture {

const std::vector<std::string>& IndexWords() {
  // "กา" stands in slots 2 and 13, so the 20 index lines have only 19 database rows.
  static const std::vector<std::string> words = {
      "กกุธานที", "กา",   "กาก", "กาง",  "การ", "กาล",   "ก่า",   "ข้าว", "ข้าวสาร", "ข้าว เหนียว",
      "เก่ง",     "แมว",  "กา",  "ฃวด",  "ม้า",  "ม้าลาย", "นก",   "นกน้ำ", "ไก่",     "กรม"};
  return words;
}

ThaiText T(const char* utf8) { return ThaiFromUtf8(utf8); }

namespace {

std::string IndexFileBytes() {
  std::string bytes;
  for (const std::string& word : IndexWords()) bytes += ThaiFromUtf8(word) + "\r\n";
  return bytes;
}

// The database holds the default headword and every index word once, each with its own meaning.
std::vector<DictionaryRow> DatabaseRows() {
  std::vector<DictionaryRow> rows;
  for (const std::string& word : IndexWords()) {
    const bool seen = std::any_of(rows.begin(), rows.end(), [&](const DictionaryRow& row) { return row.headword == word; });
    if (!seen) rows.push_back({word, "meaning of " + word + "\r\nsecond line"});
  }
  return rows;
}

}  // namespace

void WindowTest::SetUp() {
  previous_directory_ = QDir::currentPath();
  // The recorder holds a pointer to this test, so TearDown must put the previous reporter back
  // before the test object goes.
  previous_reporter_ = SetErrorReporter([this](const ThaiText& message) {
    reported_.push_back(message);
    // form_ is still null while the window's constructor runs; an error reported from there is
    // recorded as coming before the window was visible.
    window_visible_when_reported_.push_back(form_ != nullptr && form_->isVisible());
  });
}

void WindowTest::TearDown() {
  // The window goes first, while the recorder is still in place, so an error reported as it is
  // destroyed does not reach the previous reporter.
  form_.reset();
  SetErrorReporter(previous_reporter_);
  QDir::setCurrent(previous_directory_);
}

void WindowTest::Open(WindowFiles files) {
  if (files.index) dir_.WriteFile("allindex.idx", IndexFileBytes());
  if (files.database) dir_.WriteDictionary("lexova.dtb", DatabaseRows());
  OpenOn(DictionaryFolder());
}

void WindowTest::OpenOn(const DictionaryFolder& folder) {
  // Set before the window is made, so that relative names used in its constructor already lead to
  // the test's folder.
  QDir::setCurrent(QString::fromStdString(dir_.path()));
  form_ = std::make_unique<TForm1>(folder);
  QObject::connect(Form().sg1->model(), &QAbstractItemModel::modelReset, [this] { ++list_rewrites_; });
  form_->show();
  // Thrown, not asserted: an assertion would only end this helper, and the test would go on with a
  // window that cannot take keys.
  if (!QTest::qWaitForWindowActive(form_.get())) throw std::runtime_error("the window never became active");
  // Rewrites during showing and activation do not count; a test starts from 0.
  list_rewrites_ = 0;
}

ThaiText WindowTest::SearchText() const { return form_->SearchE->Text(); }

std::vector<std::string> WindowTest::ListRowsUtf8() const {
  std::vector<std::string> rows;
  for (int row = 0; row < form_->sg1->RowCount(); ++row) rows.push_back(Utf8FromThai(form_->sg1->RowText(row)));
  return rows;
}

std::string WindowTest::HeaderUtf8() const { return form_->sg1->HeaderText().toStdString(); }

std::string WindowTest::HeadwordBoxUtf8() const { return Utf8FromThai(form_->keltextedit->Text()); }

std::string WindowTest::MeaningBoxUtf8() const { return form_->Memo1->Text().toStdString(); }

std::vector<int> WindowTest::EnabledKeys() const {
  std::vector<int> enabled;
  for (int number = 1; number <= ThaiKeyCount; ++number) {
    if (form_->Key(number)->isEnabled()) enabled.push_back(number);
  }
  return enabled;
}

void WindowTest::TypeIntoSearchBox(const QString& text) {
  for (const QChar ch : text) {
    // The character travels as the key's text, so no key code for Thai letters is needed.
    QTest::sendKeyEvent(QTest::Click, form_->SearchE, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

QPoint WindowTest::RowCentre(int row) const {
  return form_->sg1->visualRect(form_->sg1->model()->index(row, 0)).center();
}

void WindowTest::ClickRow(int row, Qt::MouseButton button) {
  // RowCentre gives viewport coordinates, so the click goes to the viewport and not to the list
  // itself.
  QTest::mouseClick(form_->sg1->viewport(), button, {}, RowCentre(row));
}

// QtTest's own try-verify macros report to QtTest, not to GoogleTest: a time-out would pass.
void WindowTest::WaitForSearch(int timeout_ms) {
  // qWaitFor keeps handling events, which lets the timer fire. With no search pending it returns
  // at once.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->Timer1->IsArmed(); }, timeout_ms))
      << "the search timer was still armed after " << timeout_ms << " ms";
}

void AnswerMessageBox(const std::function<void()>& action, const std::function<void(QMessageBox&)>& answer) {
  bool answered = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || answered) return;
    // Set before the answer is given: if the answer handles events, another tick may arrive and
    // must not answer again.
    answered = true;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " came instead of a message box";
    } else {
      answer(*box);
    }
    // Closing what is still open ends the action's wait, so a failed test goes on instead of
    // hanging.
    if (modal->isVisible()) {
      if (box != nullptr) ADD_FAILURE() << "the message box was left open";
      modal->close();
    }
  });
  // Must be started before the action, which does not return while its box is open; the ticks
  // arrive through the box's own event loop.
  watch.start(5);
  action();
  EXPECT_TRUE(answered) << "no message box came";
}

}  // namespace sarovin::fixture
