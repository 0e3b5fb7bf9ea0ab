// Long texts in the real window's entry panel. A long meaning: the meaning box's text set and
// brought to its start, then the frame painted; the baseline window has, in the box's place, a
// plain QPlainTextEdit of the same size, font and wrapping that takes the same text whole, as Qt
// lays out any text: a paragraph is laid out whole as soon as any of it shows, and every line is a
// block of its document. A long headword: shown in the headword box, then the frame painted, beside
// a plain read-only QLineEdit in the box's place that takes it whole. A history of long headwords:
// the saved headwords' list opened, painted and closed, beside the same list of ordinary headwords
// (a plain combo box would take seconds at every opening). A meaning of 100 MB in the database:
// looked up and shown as the entry panel shows it, in time and in the peak of memory it takes,
// beside the same for a meaning of the 16 MiB that the window reads of the long one.

#include <malloc.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Unit1.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "data/DictionaryStore.h"

namespace sarovin::bench {
namespace {

// Thai words with blanks, numbered so that no two stretches are alike, the text cut to its size.
// Many paragraphs: a line end after about every 100 bytes.
ThaiText LongMeaning(size_t bytes, bool many_paragraphs) {
  const ThaiText words = ThaiFromUtf8("ความหมายของคำนี้ในภาษาไทย ");
  ThaiText meaning;
  size_t line = 0;
  for (int number = 0; meaning.size() < bytes; ++number) {
    const ThaiText piece = words + std::to_string(number) + " ";
    meaning += piece;
    line += piece.size();
    if (many_paragraphs && line >= 100) {
      meaning += "\r\n";
      line = 0;
    }
  }
  meaning.resize(bytes);
  return meaning;
}

// A line of one letter each, as lexova-build writes a meaning: CR LF between two.
ThaiText ManyLines(int count) {
  ThaiText meaning = ThaiFromUtf8("ก");
  for (int line = 1; line < count; ++line) meaning += "\r\n" + ThaiFromUtf8("ก");
  return meaning;
}

// The real window, shown.
class RealWindow {
 public:
  RealWindow() {
    form_.show();
    if (!QTest::qWaitForWindowExposed(&form_)) throw std::runtime_error("the window was never exposed");
    QCoreApplication::processEvents();
  }
  virtual ~RealWindow() = default;
  RealWindow(const RealWindow&) = delete;
  RealWindow& operator=(const RealWindow&) = delete;

 protected:
  TForm1 form_;
};

// One of the window's boxes taking texts to show.
class ShowingWindow : public RealWindow {
 public:
  virtual void Show(const ThaiText& text) = 0;
  // The text shown, read back.
  virtual ThaiText Shown() const = 0;
};

class MeaningWindow : public ShowingWindow {
 public:
  // As the entry panel shows a meaning: the text and its line end, shown from its start.
  void Show(const ThaiText& meaning) override {
    form_.Memo1->ShowText(ToUnicode(meaning + "\r\n"));
    form_.Memo1->ShowFromStart();
  }
  ThaiText Shown() const override { return WithoutLineEnd(ToThai(form_.Memo1->Text())); }

 protected:
  static ThaiText WithoutLineEnd(ThaiText text) {
    text.resize(text.size() - 2);
    return text;
  }
};

// The baseline's plain box, read-only, in the place, font and colours of one of the window's boxes,
// which it hides.
template <typename Plain>
Plain* PlainInPlaceOf(QWidget& box) {
  auto* plain = new Plain(box.parentWidget());
  plain->setGeometry(box.geometry());
  plain->setFont(box.font());
  plain->setPalette(box.palette());
  plain->setReadOnly(true);
  box.hide();
  plain->show();
  return plain;
}

class PlainEditWindow : public MeaningWindow {
 public:
  PlainEditWindow() : plain_(PlainInPlaceOf<QPlainTextEdit>(*form_.Memo1)) {
    const MeaningBox& box = *form_.Memo1;
    plain_->setLineWrapMode(box.lineWrapMode());
    plain_->setWordWrapMode(box.wordWrapMode());
    plain_->setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
    plain_->setHorizontalScrollBarPolicy(box.horizontalScrollBarPolicy());
    QCoreApplication::processEvents();
  }

  void Show(const ThaiText& meaning) override {
    plain_->setPlainText(ToUnicode(meaning + "\r\n"));
    plain_->moveCursor(QTextCursor::Start);
    plain_->ensureCursorVisible();
  }
  ThaiText Shown() const override {
    return WithoutLineEnd(ToThai(plain_->toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
  }

 private:
  QPlainTextEdit* plain_;  // owned by the window
};

class HeadwordWindow : public ShowingWindow {
 public:
  void Show(const ThaiText& headword) override { form_.keltextedit->ShowText(headword); }
  ThaiText Shown() const override { return form_.keltextedit->Text(); }
};

class PlainLineWindow : public ShowingWindow {
 public:
  PlainLineWindow() : plain_(PlainInPlaceOf<QLineEdit>(*form_.keltextedit)) {
    plain_->setMaxLength(form_.keltextedit->maxLength());
    QCoreApplication::processEvents();
  }

  // From its start, as the headword box shows it.
  void Show(const ThaiText& headword) override {
    plain_->setText(ToUnicode(headword));
    plain_->setCursorPosition(0);
  }
  ThaiText Shown() const override { return ToThai(plain_->text()); }

 private:
  QLineEdit* plain_;  // owned by the window
};

// Checks once that the whole text shows, then times showing it with the paint of the frame. The
// text takes turns with a twin that differs in its first letter: the meaning box shows the text it
// already holds without laying it out again, and every show timed here is of a new text.
void TimeShowing(benchmark::State& state, ShowingWindow& window, const ThaiText& text) {
  ThaiText twin = text;
  twin.front() = twin.front() == '\xA2' ? '\xA1' : '\xA2';  // ข, or ก for a text that begins with ข
  for (const ThaiText* shown : {static_cast<const ThaiText*>(&twin), &text}) {
    window.Show(*shown);
    QCoreApplication::processEvents();
    if (window.Shown() != *shown) {
      state.SkipWithError("the text is not shown whole");
      return;
    }
  }
  bool show_twin = true;
  for (auto _ : state) {
    window.Show(show_twin ? twin : text);
    show_twin = !show_twin;
    QCoreApplication::processEvents();
  }
}

// The real window with ten items in its history, opened and closed again.
class HistoryWindow : public RealWindow {
 public:
  explicit HistoryWindow(const ThaiText& item) { form_.HistoryL->ShowItems(std::vector<ThaiText>(10, item)); }

  // The list shows all ten items, and the last can be chosen.
  bool ShowsItems() {
    HistoryBox& box = *form_.HistoryL;
    Open();
    const bool shown = box.view()->isVisible() && box.view()->model()->rowCount() == 10;
    Close();
    box.setCurrentIndex(9);
    return shown && box.ChosenIndex() == 9;
  }

  void Open() {
    form_.HistoryL->showPopup();
    QCoreApplication::processEvents();
  }
  void Close() {
    form_.HistoryL->hidePopup();
    QCoreApplication::processEvents();
  }
};

void TimeOpening(benchmark::State& state, HistoryWindow& window) {
  if (!window.ShowsItems()) {
    state.SkipWithError("the history does not show its ten items");
    return;
  }
  for (auto _ : state) {
    window.Open();
    window.Close();
  }
}

// The headwords of the long meanings' dictionary: 100 MB of Thai words, the same words to just
// under the 16 MiB that the window reads, and a short meaning.
const ThaiText kHundredMegabytes = ThaiFromUtf8("ค");
const ThaiText kJustUnderTheBound = ThaiFromUtf8("ฆ");
const ThaiText kShort = ThaiFromUtf8("กา");

// SQL for the words repeated, made by SQLite itself: a 100 MB meaning costs no 100 MB string here.
std::string RepeatedWords(int times) {
  return "replace(hex(zeroblob(" + std::to_string(times) + ")), '00', 'ความหมาย ')";  // 25 bytes each
}

// Made once in the scratch folder, under another name until it is whole.
QString EnsureLongMeaningDictionary(const std::string& scratch) {
  const QString file = QString::fromStdString(scratch) + QStringLiteral("/long-meanings.dtb");
  if (QFile::exists(file)) return file;
  QDir().mkpath(QString::fromStdString(scratch));
  const QString part = file + QStringLiteral(".part");
  QFile::remove(part);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long-meanings"));
    db.setDatabaseName(part);
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    QSqlQuery query(db);
    const std::string inserts[] = {
        "CREATE TABLE tlex(keltext TEXT, meaning TEXT)",
        "INSERT INTO tlex VALUES ('ค', " + RepeatedWords(4'000'000) + ")",
        "INSERT INTO tlex VALUES ('ฆ', " + RepeatedWords(static_cast<int>(kLongestMeaning / 25)) + ")",
        "INSERT INTO tlex VALUES ('กา', 'crow')",
    };
    for (const std::string& sql : inserts) {
      if (!query.exec(QString::fromStdString(sql))) throw std::runtime_error(query.lastError().text().toStdString());
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("long-meanings"));
  if (!QFile::rename(part, file)) throw std::runtime_error("the long meanings' dictionary could not be put in place");
  return file;
}

// The real window's meaning box taking the meanings of a store as the entry panel does.
class StoreToMeaningBox : public RealWindow {
 public:
  explicit StoreToMeaningBox(const QString& file) : store_(file) {}

  // Looked up, shown from its start, the frame painted.
  void Show(const ThaiText& headword) {
    store_.LookUpExact(headword);
    form_.Memo1->ShowText(store_.Meaning() + QStringLiteral("\r\n"));
    form_.Memo1->ShowFromStart();
    QCoreApplication::processEvents();
  }

  // The meaning of the headword shows, cut where `cut` says.
  bool ShowsCut(const ThaiText& headword, bool cut) {
    Show(headword);
    const qsizetype shown = form_.Memo1->Text().size();
    return shown > 1'000'000 && form_.Memo1->Text().endsWith(CutMeaningLine() + QStringLiteral("\r\n")) == cut;
  }

 private:
  DictionaryStore store_;
};

// Each long meaning shown after the short one, so that the box takes a new text every time.
void TimeLongMeaning(benchmark::State& state, StoreToMeaningBox& window, const ThaiText& headword, bool cut) {
  if (!window.ShowsCut(headword, cut)) {
    state.SkipWithError("the long meaning does not show as it should");
    return;
  }
  for (auto _ : state) {
    window.Show(kShort);
    window.Show(headword);
  }
}

// From /proc/self/status, in bytes: "VmRSS" now, "VmHWM" the peak since the last reset.
double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024.0;  // in kB
  }
  throw std::runtime_error(field + " is not in /proc/self/status");
}

// What showing the long meaning adds to the process at its peak, over what it holds with the short
// one shown and the freed memory given back.
void PeakOfLongMeaning(benchmark::State& state, StoreToMeaningBox& window, const ThaiText& headword) {
  double added = 0;
  for (auto _ : state) {
    window.Show(kShort);
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const double before = StatusBytes("VmRSS");
    window.Show(headword);
    added = StatusBytes("VmHWM") - before;
  }
  state.counters[kBytesCounter] = added;
}

void AddLongMeaningFigures(const BenchFolders& folders) {
  const auto window = std::make_shared<StoreToMeaningBox>(EnsureLongMeaningDictionary(folders.scratch));
  const std::string baseline = "the same, a meaning of 16 MiB shown whole";
  AddFigure(
      "window meaning of 100 MB from the database: looked up + shown + paint",
      [=](benchmark::State& state) { TimeLongMeaning(state, *window, kHundredMegabytes, true); }, baseline,
      [=](benchmark::State& state) { TimeLongMeaning(state, *window, kJustUnderTheBound, false); });
  AddBytesFigure(
      "window meaning of 100 MB from the database: peak RSS added",
      [=](benchmark::State& state) { PeakOfLongMeaning(state, *window, kHundredMegabytes); }, baseline,
      [=](benchmark::State& state) { PeakOfLongMeaning(state, *window, kJustUnderTheBound); });
}

}  // namespace

void AddLongTextFigures(const BenchFolders& folders) {
  QDir::setCurrent(QString::fromStdString(folders.sample));
  const auto real = std::make_shared<MeaningWindow>();
  const auto plain = std::make_shared<PlainEditWindow>();
  auto add_meaning = [&](const std::string& name, ThaiText text) {
    const auto meaning = std::make_shared<const ThaiText>(std::move(text));
    AddFigure(
        "window meaning of " + name + ": shown + paint",
        [=](benchmark::State& state) { TimeShowing(state, *real, *meaning); },
        "the same text set whole into a plain QPlainTextEdit",
        [=](benchmark::State& state) { TimeShowing(state, *plain, *meaning); });
  };
  for (const auto& [bytes, size_name] : {std::pair<size_t, const char*>{100'000, "100 KB"}, {1'048'576, "1 MiB"}}) {
    for (const bool many : {false, true}) {
      add_meaning(std::string(size_name) + (many ? " in lines of about 100 bytes" : " in one paragraph"),
                  LongMeaning(bytes, many));
    }
  }
  add_meaning("200 000 lines of one letter (600 KB)", ManyLines(200'000));

  const auto headword = std::make_shared<const ThaiText>(LongMeaning(1'048'576, false));
  const auto headword_window = std::make_shared<HeadwordWindow>();
  const auto plain_line = std::make_shared<PlainLineWindow>();
  AddFigure(
      "window headword of 1 MiB: shown + paint",
      [=](benchmark::State& state) { TimeShowing(state, *headword_window, *headword); },
      "the same headword set whole into a plain QLineEdit",
      [=](benchmark::State& state) { TimeShowing(state, *plain_line, *headword); });

  const auto sample_headword = std::make_shared<const ThaiText>(ThaiFromUtf8("กกุธานที"));
  const auto long_history = std::make_shared<HistoryWindow>(*headword);
  const auto sample_history = std::make_shared<HistoryWindow>(*sample_headword);
  AddFigure(
      "window history of ten 1 MiB headwords: opened + paint, closed",
      [=](benchmark::State& state) { TimeOpening(state, *long_history); },
      "the same with ten headwords of the sample",
      [=](benchmark::State& state) { TimeOpening(state, *sample_history); });

  AddLongMeaningFigures(folders);
}

}  // namespace sarovin::bench
