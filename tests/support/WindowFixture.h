#pragma once
// A shown main window running on small data files made for the test, in a folder of its own that
// is the working directory while the window lives. Error boxes are recorded instead of shown.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ErrorBox.h"
#include "app/Unit1.h"
#include "data/ThaiText.h"
#include "tests/support/FixtureDir.h"

class QMessageBox;

namespace sarovin::fixture {

// The headwords of the test index, slot 1 first, in UTF-8.
const std::vector<std::string>& IndexWords();

// Code page 874 bytes of a UTF-8 text.
ThaiText T(const char* utf8);

struct WindowFiles {
  bool index = true;
  bool database = true;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the files, then creates and shows the window.
  void Open(WindowFiles files = {});
  // Creates and shows the window on the dictionary of the folder; the test's folder is the
  // working directory.
  void OpenOn(const DictionaryFolder& folder);

  TForm1& Form() { return *form_; }
  ThaiText SearchText() const;
  std::vector<std::string> ListRowsUtf8() const;
  std::string HeaderUtf8() const;
  std::string HeadwordBoxUtf8() const;
  std::string MeaningBoxUtf8() const;
  // The numbers of the enabled keys, in key order.
  std::vector<int> EnabledKeys() const;
  // How many times the list was rewritten since the window opened (each search rewrites it once).
  int ListRewrites() const { return list_rewrites_; }

  // Types the text into the search box as a keyboard would, one character a key.
  void TypeIntoSearchBox(const QString& text);
  // The centre of a list row (0 is the first), where a click on the row lands.
  QPoint RowCentre(int row) const;
  void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton);
  // Waits for the search timer to run out and the search to finish; a time-out fails the test.
  void WaitForSearch(int timeout_ms = 2000);

  FixtureDir dir_;
  std::vector<ThaiText> reported_;
  std::vector<bool> window_visible_when_reported_;
  std::unique_ptr<TForm1> form_;

 private:
  QString previous_directory_;
  ErrorReporter previous_reporter_;
  int list_rewrites_ = 0;
};

// Runs the action, which opens a modal message box, and hands the box to `answer` as soon as it
// shows; `answer` reads it and closes it. No box, another kind of modal window, or a box left open
// fails the test, and the window is closed so that the action returns instead of waiting for ever.
void AnswerMessageBox(const std::function<void()>& action, const std::function<void(QMessageBox&)>& answer);

}  // namespace sarovin::fixture
