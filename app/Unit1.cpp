#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "app/AboutText.h"
#include "app/Accessibility.h"
#include "app/DesktopSpeech.h"
#include "app/DesktopWindow.h"
#include "app/ErrorBox.h"
#include "app/ListenItem.h"
#include "app/MessageBox.h"
#include "app/ThaiStandardTexts.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "app/platform/X11Keyboard.h"
#include "data/Failure.h"
#include "input/Listening.h"
#include "input/SelectionPick.h"
#include "search/PrefixRefresh.h"
#include "reading/Renderings.h"
#include "search/SearchTimer.h"

namespace sarovin {
namespace {

// Said after a save: "saved" and the headword.
QString SavedMessage(const QString& headword) {
  if (headword.isEmpty()) return QStringLiteral("บันทึกแล้ว");
  return QStringLiteral("บันทึก ") + headword + QStringLiteral(" แล้ว");
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(DictionaryFolder(), parent) {}

TForm1::TForm1(const DictionaryFolder& folder, QWidget* parent)
    : QMainWindow(parent), folder_(folder), index_read_(folder.LookAtPair().index), store_(folder) {
  index_reading_ = std::async(std::launch::async, [folder] {
    IndexRead read;
    read.load = LoadHeadwordIndex(folder, read.table);
    return read;
  });
  UseWindowAccessibility();  // before any control exists
  UseThaiStandardTexts(this);
  thai_layout_.UseSystemGroup(x11::WindowThaiGroup());
  SetWindowLook();
  CreateMenu();
  CloseOnQuitKey(*this);
  QWidget* area = CreateClientArea();
  CreateSearchControls(area);
  CreateResultList(area);
  CreateKeyboardFrame(area);
  CreateEntryPanel(area);
  CreateNotice(area);
  NameControlsForScreenReaders();
  CreateKeys(area);
  UseDesktopColours();
  SetFocusOrder();
  CreateTimer();
  ConnectHandlers();
  Run(&TForm1::FormCreate);
  // Placed once the start-up error boxes, which come before the window, are closed.
  PlaceOnScreen();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  auto wire = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { Run(handler); });
  };
  wire(SearchE, &SearchBox::KeyPress, &TForm1::SearchEKeyPress);
  wire(SearchE, &SearchBox::Changed, &TForm1::SearchEChange);
  wire(SearchE, &SearchBox::Entered, &TForm1::SearchEEnter);
  connect(SearchE, &SearchBox::TypedByLayer, notice_, &SpokenNotice::Say);
  SearchE->on_key_down = [this](QKeyEvent& event) {
    bool box_takes_key = false;
    Guarded([&] { box_takes_key = SearchEKeyDown(event); });
    return box_takes_key;
  };
  connect(Timer1, &SearchTimer::Tick, this, [this] {
    // A failing search must not tick again: the timer ends disarmed either way.
    if (!Run(&TForm1::Timer1Timer)) Timer1->Disarm();
  });
  wire(SearchB, &QPushButton::clicked, &TForm1::SearchBClick);
  wire(GuessB, &QPushButton::clicked, &TForm1::GuessBClick);
  wire(del1charB, &QPushButton::clicked, &TForm1::del1charBClick);
  wire(delallB, &QPushButton::clicked, &TForm1::delallBClick);
  for (int number = 1; number <= ThaiKeyCount; ++number) {
    connect(Key(number), &QPushButton::clicked, this, [this, number] { Guarded([&] { KeyClick(number); }); });
  }
  connect(sg1, &ResultList::Click, this, [this] { sg1_click_failed_ = !Run(&TForm1::sg1Click); });
  wire(Memo1, &MeaningBox::Click, &TForm1::Memo1Click);
  wire(Memo1, &MeaningBox::DblClick, &TForm1::Memo1DblClick);
  wire(keltextedit, &HeadwordBox::Click, &TForm1::keltexteditClick);
  wire(keltextedit, &HeadwordBox::DblClick, &TForm1::keltexteditDblClick);
  wire(Button3, &QPushButton::clicked, &TForm1::Button3Click);
  wire(HistoryL, &HistoryBox::Click, &TForm1::HistoryLClick);
  wire(N2, &QAction::triggered, &TForm1::N2Click);
  ConnectListening();
  ConnectSearchBoxKeys();
}

void TForm1::ConnectListening() {
  speech_ = new DesktopSpeech(this);
  auto* listen_key = new QAction(this);
  listen_key->setShortcut(ListenKey());
  addAction(listen_key);
  connect(listen_key, &QAction::triggered, this, [this] { Run(&TForm1::ListenToHeadword); });
  connect(keltextedit, &HeadwordBox::MenuOpening, this,
          [this](QMenu* menu) { Guarded([&] { AddListenItem(*menu, *speech_, keltextedit->Text(), true); }); });
  connect(Memo1, &MeaningBox::MenuOpening, this, [this](QMenu* menu) {
    Guarded([&] { AddListenItem(*menu, *speech_, TextToHear(keltextedit->Text(), Memo1->SelectedText()), false); });
  });
}

void TForm1::ConnectSearchBoxKeys() {
  connect(AddSearchBoxKeys(*this), &QAction::triggered, this, [this] { Run(&TForm1::GoToSearch); });
  // The meaning box, which has nothing of its own for Escape to end, is left for the search box.
  auto* leave_meaning = new QAction(Memo1);
  leave_meaning->setShortcut(QKeySequence(Qt::Key_Escape));
  leave_meaning->setShortcutContext(Qt::WidgetShortcut);
  Memo1->addAction(leave_meaning);
  connect(leave_meaning, &QAction::triggered, this, [this] { Run(&TForm1::GoToSearch); });
}

bool TForm1::Run(void (TForm1::*handler)()) {
  return Guarded([this, handler] { (this->*handler)(); });
}

// Enter in a control that does not take it itself clicks the default button, or the push button
// that holds the focus.
void TForm1::keyPressEvent(QKeyEvent* event) {
  if (!IsDefaultButtonKey(*event)) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  auto* focused_button = qobject_cast<QPushButton*>(focusWidget());
  (focused_button != nullptr ? focused_button : SearchB)->click();
}

// A desktop that changes its colours (the user switches to a dark theme) changes the application's
// palette; only the window itself is told, and the colours set from the old palette are set anew.
bool TForm1::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::ApplicationPaletteChange) Guarded([this] { UseDesktopColours(); });
  return handled;
}

void TForm1::FormCreate() {
  key_typed_ = false;
  store_.LookUpExact(DefaultHeadword);
  FillEntryPanel();
  IndexRead read = index_reading_.get();  // a failure to read it is thrown here
  *headwords_ = std::move(read.table);
  UseLoadedIndex(read.load);
}

void TForm1::UseLoadedIndex(const IndexLoad& load) {
  sorting_ = std::make_unique<SortedHeadwordsBuild>(headwords_);
  RefreshListAndKeys();
  // Reported once the window can work with the headwords it holds.
  if (load.lines_left_out) throw Failure(LinesLeftOutMessage());
}

// The index and the database are one pair: a search that read the list and the keys from the old
// index and the entry from the new database would list a removed headword and miss a new one. The
// store opens the database anew whenever it changed; the handlers that read the dictionary look at
// the index first and read it again where it was replaced. It is read into a table of its own,
// which replaces the old one only once it is read whole; the sight is kept first, so that an index
// that cannot be read is reported once, not at every search.
bool TForm1::ReadReplacedIndex() {
  const FileSight sight = folder_.LookAtPair().index;
  if (sight == index_read_) return false;
  index_read_ = sight;
  HeadwordTable read;
  const IndexLoad load = LoadHeadwordIndex(folder_, read);
  sorting_.reset();  // its thread reads the table
  *headwords_ = std::move(read);
  UseLoadedIndex(load);
  return true;
}

std::shared_ptr<const SortedHeadwords> TForm1::SortedView() const { return sorting_ ? sorting_->Ready() : nullptr; }

std::shared_ptr<const SortedHeadwords> TForm1::WaitForSortedHeadwords() const {
  return sorting_ ? sorting_->Wait() : nullptr;
}

void TForm1::ReturnFocusToSearch() {
  SearchE->setFocus(Qt::OtherFocusReason);
  SearchE->MoveCaretToEnd();
}

void TForm1::GoToSearch() {
  SearchE->setFocus(Qt::ShortcutFocusReason);
  SearchE->SelectWholeText();
}

// The meaning box is cleared before its text is read: a meaning that cannot be read leaves it empty.
void TForm1::FillEntryPanel() {
  keltextedit->ShowText(store_.Headword());
  keltextedit->ShowReading(reading::HeadwordReadingLines(store_.Headword()));
  if (!store_.HasMeaningColumn()) Memo1->ShowText({});
  Memo1->ShowText(store_.Meaning() + QStringLiteral("\r\n"));
}

void TForm1::ShowFirstResult() {
  if (store_.HasRecord()) ShowEntryFromStart();
}

// The meaning shows from its first line; the focus passes through the meaning box on its way back.
void TForm1::ShowEntryFromStart() {
  FillEntryPanel();
  Memo1->ShowFromStart();
  Memo1->setFocus(Qt::OtherFocusReason);
  ReturnFocusToSearch();
}

void TForm1::SearchEKeyPress() { key_typed_ = true; }

void TForm1::SearchEChange() {
  ScheduleSearch(*Timer1, key_typed_);
  ReturnFocusToSearch();
}

void TForm1::Timer1Timer() {
  SearchForText();
  Timer1->Disarm();
}

void TForm1::SearchForText() {
  if (SearchE->Text().empty()) {
    ShowDefaultEntry();
  } else {
    RunSearch();
  }
}

void TForm1::SearchBClick() {
  if (!SearchE->Text().empty()) RunSearch();
  ReturnFocusToSearch();
}

void TForm1::RunSearch() {
  ReadReplacedIndex();
  store_.LookUpPrefix(SearchE->Text());
  ShowFirstResult();
  RefreshListAndKeys();
  SaySearchOutcome(store_.HasRecord());
}

void TForm1::ShowDefaultEntry() {
  ReadReplacedIndex();
  store_.LookUpExact(DefaultHeadword);
  FillEntryPanel();
  RefreshListAndKeys();
  SaySearchOutcome(true);
}

// What a search found, for a screen reader: the list's header and the headword the search showed.
// A search that the running countdown repeats says nothing; the repeat says it.
void TForm1::SaySearchOutcome(bool entry_shown) {
  if (Timer1->IsCounting()) return;
  QString message = sg1->HeaderText();
  if (entry_shown && !keltextedit->text().isEmpty()) message += u' ' + keltextedit->text();
  notice_->Say(message);
}

// Lists the headwords that begin with the search text and sets each key once, straight to its
// state for the text: enabled when its byte follows the text in a listed headword, else disabled.
void TForm1::RefreshListAndKeys() {
  PrefixRefresh refresh = RefreshListAndKeysFor(*headwords_, SortedView(), SearchE->Text());
  sg1->ShowFromTop(std::move(refresh.list));
  ShowKeyStates(refresh.keys);
}

// A key set to the state it already has is left as it is: neither repainted (with the frame under
// it) nor announced as changed.
void TForm1::ShowKeyStates(const NextKeyFlags& enabled) {
  for (size_t i = 0; i < keys_.size(); ++i) keys_[i]->setEnabled(enabled[i]);
}

void TForm1::GuessBClick() {
  const ThaiText text = SearchE->Text();
  if (!text.empty()) {
    ReadReplacedIndex();
    ComputeNearDistances(*headwords_, SortedView(), text, near_distances_);
    sg1->ShowInPlace(ListNearMatches(near_distances_));
    notice_->Say(sg1->HeaderText());
  }
  ReturnFocusToSearch();
}

void TForm1::KeyClick(int number) { SearchE->SetText(SearchE->Text() + KeyByNumber(number).byte); }

void TForm1::del1charBClick() {
  const ThaiText text = SearchE->Text();
  if (!text.empty()) SearchE->SetText(text.substr(0, text.size() - 1));
}

void TForm1::delallBClick() {
  if (!SearchE->Text().empty()) SearchE->Clear();
}

// Shown even when nothing was found: an empty row under a not-found header empties the panel. A
// row of a replaced pair's list is not looked up in the new one: the search shows what it holds.
void TForm1::sg1Click() {
  if (ReadReplacedIndex()) {
    SearchForText();
    return;
  }
  const ThaiText headword = sg1->CurrentText();
  store_.LookUpExact(headword);
  ShowEntryFromStart();
  if (!headword.empty()) notice_->Say(ToUnicode(headword));
}

// Down and Page Down, then Up and Page Up, go to the list as well; the list moves and shows the
// entry of its new row before the search box handles the key itself.
bool TForm1::SearchEKeyDown(QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_PageUp: {
      QKeyEvent delivered(QEvent::KeyPress, event.key(), event.modifiers());
      sg1_click_failed_ = false;
      QApplication::sendEvent(sg1, &delivered);
      return !sg1_click_failed_;
    }
    default:
      return true;
  }
}

void TForm1::SearchEEnter() { thai_layout_.Activate(); }

void TForm1::PickSelectedText(const ThaiText& selected) {
  const SelectionPick pick = PickSelection(selected, SearchE->Text());
  switch (pick.action) {
    case SelectionPick::Nothing:
      break;
    case SelectionPick::ReturnFocus:
      ReturnFocusToSearch();
      break;
    case SelectionPick::SetSearchText:
      SearchE->SetText(pick.text);
      break;
  }
}

void TForm1::Memo1Click() { PickSelectedText(Memo1->SelectedText()); }

void TForm1::Memo1DblClick() { PickSelectedText(Memo1->SelectedText()); }

void TForm1::keltexteditClick() { PickSelectedText(keltextedit->SelectedText()); }

void TForm1::keltexteditDblClick() { PickSelectedText(keltextedit->SelectedText()); }

// A save that shifts a full history replaces every item, so it leaves no item chosen.
void TForm1::Button3Click() {
  history_.Save(keltextedit->Text());
  HistoryL->ShowItems(history_.Items());
  notice_->Say(SavedMessage(keltextedit->text()));
  ReturnFocusToSearch();
}

// The chosen item whole: the box shows a long one cut.
void TForm1::HistoryLClick() {
  const int chosen = HistoryL->ChosenIndex();
  SearchE->SetText(chosen < 0 ? ThaiText() : history_.Items()[static_cast<size_t>(chosen)]);
  RunSearch();
  ReturnFocusToSearch();
}

void TForm1::ListenToHeadword() { speech_->Say(keltextedit->Text()); }

void TForm1::N2Click() {
  QString text = ToUnicode(AboutText(BuiltInDescription()));
  // Each carriage return starts a new line of the message.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  ShowMessageBox(QMessageBox::NoIcon, text);
}

}  // namespace sarovin
