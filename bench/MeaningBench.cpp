// Showing a long meaning in the real window: the meaning box's text set and brought to its start,
// then the frame painted. The baseline window has, in the box's place, a plain QPlainTextEdit of
// the same size, font and wrapping that takes the same text whole, as Qt lays out any text: a
// paragraph is laid out whole as soon as any of it shows.

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "app/Unit1.h"
#include "app/controls/MeaningBox.h"
#include "bench/FigureReport.h"
#include "bench/Figures.h"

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

class MeaningWindow {
 public:
  MeaningWindow() {
    form_.show();
    if (!QTest::qWaitForWindowExposed(&form_)) throw std::runtime_error("the window was never exposed");
    QCoreApplication::processEvents();
  }
  virtual ~MeaningWindow() = default;
  MeaningWindow(const MeaningWindow&) = delete;
  MeaningWindow& operator=(const MeaningWindow&) = delete;

  // As the entry panel shows a meaning: the text and its line end, shown from its start.
  virtual void Show(const ThaiText& meaning) {
    form_.Memo1->ShowText(meaning + "\r\n");
    form_.Memo1->ShowFromStart();
  }
  virtual ThaiText Shown() const { return form_.Memo1->Text(); }

 protected:
  TForm1 form_;
};

class PlainEditWindow : public MeaningWindow {
 public:
  PlainEditWindow() : plain_(new QPlainTextEdit(form_.Memo1->parentWidget())) {
    const MeaningBox& box = *form_.Memo1;
    plain_->setGeometry(box.geometry());
    plain_->setFont(box.font());
    plain_->setPalette(box.palette());
    plain_->setReadOnly(true);
    plain_->setLineWrapMode(box.lineWrapMode());
    plain_->setWordWrapMode(box.wordWrapMode());
    plain_->setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
    plain_->setHorizontalScrollBarPolicy(box.horizontalScrollBarPolicy());
    form_.Memo1->hide();
    plain_->show();
    QCoreApplication::processEvents();
  }

  void Show(const ThaiText& meaning) override {
    plain_->setPlainText(ToUnicode(meaning + "\r\n"));
    plain_->moveCursor(QTextCursor::Start);
    plain_->ensureCursorVisible();
  }
  ThaiText Shown() const override { return ToThai(plain_->toPlainText().replace(u'\n', QStringLiteral("\r\n"))); }

 private:
  QPlainTextEdit* plain_;  // owned by the window
};

// Checks once that the whole meaning shows, then times showing it with the paint of the frame.
// The meaning takes turns with a twin that differs in its first letter: the meaning box shows the
// text it already holds without laying it out again, and every show timed here is of a new text.
void TimeShowing(benchmark::State& state, MeaningWindow& window, const ThaiText& meaning) {
  ThaiText twin = meaning;
  twin.front() = twin.front() == '\xA2' ? '\xA1' : '\xA2';  // ข, or ก for a meaning that begins with ข
  for (const ThaiText* text : {static_cast<const ThaiText*>(&twin), &meaning}) {
    window.Show(*text);
    QCoreApplication::processEvents();
    if (window.Shown() != *text + "\r\n") {
      state.SkipWithError("the meaning is not shown whole");
      return;
    }
  }
  bool show_twin = true;
  for (auto _ : state) {
    window.Show(show_twin ? twin : meaning);
    show_twin = !show_twin;
    QCoreApplication::processEvents();
  }
}

}  // namespace

void AddMeaningFigures(const BenchFolders& folders) {
  QDir::setCurrent(QString::fromStdString(folders.sample));
  const auto real = std::make_shared<MeaningWindow>();
  const auto plain = std::make_shared<PlainEditWindow>();
  for (const auto& [bytes, size_name] : {std::pair<size_t, const char*>{100'000, "100 KB"}, {1'048'576, "1 MiB"}}) {
    for (const bool many : {false, true}) {
      const auto meaning = std::make_shared<const ThaiText>(LongMeaning(bytes, many));
      AddFigure(
          std::string("window meaning of ") + size_name + (many ? " in lines of about 100 bytes" : " in one paragraph") +
              ": shown + paint",
          [=](benchmark::State& state) { TimeShowing(state, *real, *meaning); },
          "the same text set whole into a plain QPlainTextEdit",
          [=](benchmark::State& state) { TimeShowing(state, *plain, *meaning); });
    }
  }
}

}  // namespace sarovin::bench
