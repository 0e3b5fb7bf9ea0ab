#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "app/AboutText.h"
#include "app/Accessibility.h"
#include "app/DesktopWindow.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/HeadwordBox.h"
#include "app/ErrorBox.h"
#include "app/controls/HistoryBox.h"
#include "app/MessageBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "app/UiLook.h"
#include "input/KeyFaces.h"
#include "input/SelectionPick.h"
#include "input/ThaiKeyNames.h"
#include "search/PrefixRefresh.h"
#include "search/SearchTimer.h"

namespace sarovin {
namespace {

constexpr QSize kClientArea(707, 502);
constexpr QPoint kScreenPosition(47, 3);

QString Thai(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry, int font_pixels) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  control->setFont(UiFont(font_pixels));
  return control;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect geometry) {
  auto* button = Place(new QPushButton(Thai(caption), parent), name, geometry, TextFontPixels);
  button->setAutoDefault(false);
  return button;
}

// What a screen reader says for a control; an empty description leaves the name to say it all.
void SetAccessibleText(QWidget* control, const char* name, const char* description = "") {
  control->setAccessibleName(Thai(name));
  control->setAccessibleDescription(Thai(description));
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, QRect geometry) {
  auto* frame = Place(new QGroupBox(Thai(caption), parent), name, geometry, WindowFontPixels);
  frame->setAutoFillBackground(true);
  return frame;
}

// The X display's own Thai keyboard group; Qt's other platforms (Wayland, the tests' offscreen one)
// let no program switch the keyboard.
std::unique_ptr<SystemThaiGroup> DisplayThaiGroup() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  return connection != nullptr ? SystemThaiGroup::ForDisplay(connection) : nullptr;
}

// Said after a save: "saved" and the headword.
QString SavedMessage(const QString& headword) {
  return headword.isEmpty() ? Thai("บันทึกแล้ว") : Thai("บันทึก ") + headword + Thai(" แล้ว");
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  UseWindowAccessibility();
  ThaiLayout.UseSystemGroup(DisplayThaiGroup());
  CreateControls();
  SetTabOrder();
  ConnectHandlers();
  Run(&TForm1::FormCreate);
  // Placed once the start-up error boxes, which come before the window, are closed.
  PlaceFrameAt(*this, kScreenPosition);
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setWindowTitle(ToUnicode(WindowCaption(BuiltInDescription())));
  setWindowIcon(AppIcon());
  setFont(UiFont(WindowFontPixels));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);

  N2 = menuBar()->addAction(Thai("เกี่ยวกับโปรแกรม"));
  N2->setObjectName(QStringLiteral("N2"));

  // The controls keep their places in a maximised window; the rest shows the window colour.
  auto* area = new QWidget(this);
  area->setMinimumSize(kClientArea);
  setCentralWidget(area);
  UseFixedMaximisableBorder(*this);

  GuessB = MakeButton(area, "GuessB", "ค้นหาคำศัพท์ที่ใกล้เคียง", {32, 20, 169, 30});
  SearchE = Place(new SearchBox(ThaiLayout, area), "SearchE", {232, 21, 150, 28}, TextFontPixels);
  SearchB = MakeButton(area, "SearchB", "ค้นหาคำ", {390, 22, 68, 30});
  SearchB->setDefault(true);  // drawn as the default button; keyPressEvent gives it Enter
  del1charB = MakeButton(area, "del1charB", "ลบ 1 ตัวอักษร", {465, 22, 99, 30});
  delallB = MakeButton(area, "delallB", "ลบทั้งหมด", {572, 22, 80, 30});
  sg1 = Place(new ResultList(Headwords_, area), "sg1", {8, 64, 217, 217}, WindowFontPixels);

  GroupBox2 = MakeFrame(area, "GroupBox2", "ป้อนข้อมูลด้วยเมาส์", {FrameLeft, FrameTop, 469, 225});
  GroupBox1 = MakeFrame(area, "GroupBox1", "ความหมายศัพท์", {8, 288, 693, 209});
  keltextedit = Place(new HeadwordBox(GroupBox1), "keltextedit", {8, 17, 209, 28}, TextFontPixels);
  UseInfoColour(keltextedit);
  HistoryL = Place(new HistoryBox(GroupBox1), "HistoryL", {224, 17, 185, 28}, TextFontPixels);
  UseInfoColour(HistoryL);
  Button3 = MakeButton(GroupBox1, "Button3", "บันทึกศัพท์", {415, 18, 85, 28});
  Memo1 = Place(new MeaningBox(GroupBox1), "Memo1", {8, 52, 676, 149}, TextFontPixels);
  UseInfoColour(Memo1);
  Notice = new SpokenNotice(area);

  // Names for screen readers. The buttons keep their captions as names; the boxes inside the entry
  // panel would otherwise all take the panel's caption.
  SetAccessibleText(SearchE, "คำค้น");
  SetAccessibleText(sg1, "รายการคำศัพท์");
  SetAccessibleText(keltextedit, "คำศัพท์");
  SetAccessibleText(Memo1, "ความหมาย");
  SetAccessibleText(HistoryL, "ศัพท์ที่บันทึกไว้", "เลือกคำศัพท์ที่บันทึกไว้เพื่อค้นหาอีกครั้ง");
  SetAccessibleText(HistoryL->view(), "รายการศัพท์ที่บันทึกไว้");
  GuessB->setAccessibleDescription(Thai("แสดงคำศัพท์ที่สะกดใกล้เคียงกับคำค้นในรายการคำศัพท์"));
  del1charB->setAccessibleDescription(Thai("ลบตัวอักษรตัวสุดท้ายของคำค้น"));
  delallB->setAccessibleDescription(Thai("ลบคำค้นทั้งหมด"));
  Button3->setAccessibleDescription(Thai("เก็บคำศัพท์ที่แสดงอยู่ไว้ในศัพท์ที่บันทึกไว้"));

  CreateKeys(area);
  // The search box is the window's active control: it has the focus when the window first shows.
  SearchE->setFocus();

  Timer1 = new SearchTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
}

// Key b1 and the picture keys sit in the keyboard frame; the other keys belong to the window and
// are drawn over the frame.
void TForm1::CreateKeys(QWidget* window_area) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    const bool in_frame = key.parent == KeyParent::Frame;
    QWidget* parent = in_frame ? static_cast<QWidget*>(GroupBox2) : window_area;
    const QPoint origin = in_frame ? QPoint(FrameLeft, FrameTop) : QPoint(0, 0);
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("b%1").arg(key.number));
    button->setGeometry(QRect(QPoint(key.left, key.top) - origin, QSize(key.width, key.height)));
    button->setAutoDefault(false);
    button->setAccessibleName(KeyAccessibleName(key));
    button->setAccessibleDescription(KeyAccessibleDescription(key));
    if (key.kind == KeyKind::Picture) {
      button->setIcon(MarkIcon(key, UiFont(KeyFontPixels), button->palette()));
      button->setIconSize(MarkPictureSize(key));
    } else {
      button->setFont(UiFont(KeyFontPixels));
      button->setText(ToUnicode(std::string(1, key.FaceByte())));
    }
    button->raise();
    keys_[static_cast<size_t>(key.number - 1)] = button;
  }
}

// Tab visits the window's controls by their tab order, and the controls of a frame, by theirs,
// when it reaches the frame.
void TForm1::SetTabOrder() {
  std::vector<std::pair<int, QWidget*>> window_order = {
      {0, SearchE}, {1, GroupBox1}, {2, SearchB}, {3, GroupBox2}, {56, del1charB},
      {68, delallB}, {70, sg1},      {71, GuessB}};
  std::vector<std::pair<int, QWidget*>> frame_order;
  for (const ThaiKey& key : ThaiKeyTable()) {
    (key.parent == KeyParent::Frame ? frame_order : window_order).emplace_back(key.tab_order, Key(key.number));
  }
  std::sort(window_order.begin(), window_order.end());
  std::sort(frame_order.begin(), frame_order.end());

  std::vector<QWidget*> chain;
  for (const auto& [order, control] : window_order) {
    if (control == GroupBox1) {
      chain.insert(chain.end(), {keltextedit, Memo1, HistoryL, Button3});
    } else if (control == GroupBox2) {
      for (const auto& [frame_position, key] : frame_order) chain.push_back(key);
    } else {
      chain.push_back(control);
    }
  }
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::ConnectHandlers() {
  auto wire = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { Run(handler); });
  };
  wire(SearchE, &SearchBox::KeyPress, &TForm1::SearchEKeyPress);
  wire(SearchE, &SearchBox::Changed, &TForm1::SearchEChange);
  wire(SearchE, &SearchBox::Entered, &TForm1::SearchEEnter);
  connect(SearchE, &SearchBox::TypedByLayer, Notice, &SpokenNotice::Say);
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

void TForm1::FormCreate() {
  KeyTyped_ = false;
  Store.LookUpExact(DefaultHeadword);
  FillEntryPanel();
  LoadHeadwordIndex(HeadwordIndexFileName, Headwords_);
  DisableAllKeys();
  RefreshListAndKeys();
}

void TForm1::ReturnFocusToSearch() {
  SearchE->setFocus(Qt::OtherFocusReason);
  SearchE->MoveCaretToEnd();
}

// The meaning box is cleared before its text is read: a meaning that cannot be read leaves it empty.
void TForm1::FillEntryPanel() {
  keltextedit->ShowText(Store.Headword());
  if (!Store.HasMeaningColumn()) Memo1->ShowText({});
  Memo1->ShowText(Store.Meaning() + "\r\n");
}

void TForm1::ShowFirstResult() {
  if (Store.HasRecord()) ShowEntryFromStart();
}

// The meaning shows from its first line; the focus passes through the meaning box on its way back.
void TForm1::ShowEntryFromStart() {
  FillEntryPanel();
  Memo1->ShowFromStart();
  Memo1->setFocus(Qt::OtherFocusReason);
  ReturnFocusToSearch();
}

void TForm1::SearchEKeyPress() { KeyTyped_ = true; }

void TForm1::SearchEChange() {
  ScheduleSearch(*Timer1, KeyTyped_);
  ReturnFocusToSearch();
}

void TForm1::Timer1Timer() {
  if (SearchE->Text().empty()) {
    ShowDefaultEntry();
  } else {
    RunSearch();
  }
  Timer1->Disarm();
}

void TForm1::SearchBClick() {
  if (!SearchE->Text().empty()) RunSearch();
  ReturnFocusToSearch();
}

void TForm1::RunSearch() {
  Store.LookUpPrefix(SearchE->Text());
  ShowFirstResult();
  DisableAllKeys();
  RefreshListAndKeys();
  SaySearchOutcome(Store.HasRecord());
}

void TForm1::ShowDefaultEntry() {
  Store.LookUpExact(DefaultHeadword);
  FillEntryPanel();
  DisableAllKeys();
  RefreshListAndKeys();
  SaySearchOutcome(true);
}

// What a search found, for a screen reader: the list's header and the headword the search showed.
// A search that the running countdown repeats says nothing; the repeat says it.
void TForm1::SaySearchOutcome(bool entry_shown) {
  if (Timer1->IsCounting()) return;
  QString message = sg1->HeaderText();
  if (entry_shown && !keltextedit->text().isEmpty()) message += u' ' + keltextedit->text();
  Notice->Say(message);
}

// The keys' states are decided first and shown together at the end of the refresh: nothing paints
// in between, and a key whose state the search leaves as it was is not repainted (with the frame
// under it), nor announced as changed.
void TForm1::DisableAllKeys() { next_key_states_.fill(false); }

void TForm1::RefreshListAndKeys() {
  const ThaiText text = SearchE->Text();
  DisableAllKeys();
  PrefixRefresh refresh = RefreshListAndKeysFor(Headwords_, text);
  sg1->ShowFromTop(std::move(refresh.list));
  next_key_states_ = refresh.keys;
  ShowKeyStates();
}

// A key set to the state it already has is left as it is, unpainted and unannounced.
void TForm1::ShowKeyStates() {
  for (size_t i = 0; i < keys_.size(); ++i) keys_[i]->setEnabled(next_key_states_[i]);
}

void TForm1::GuessBClick() {
  const ThaiText text = SearchE->Text();
  if (!text.empty()) {
    ComputeNearDistances(Headwords_, text, NearDistances_);
    sg1->ShowInPlace(ListNearMatches(NearDistances_));
    Notice->Say(sg1->HeaderText());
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

// Shown even when nothing was found: an empty row under a not-found header empties the panel.
void TForm1::sg1Click() {
  const ThaiText headword = sg1->CurrentText();
  Store.LookUpExact(headword);
  ShowEntryFromStart();
  if (!headword.empty()) Notice->Say(ToUnicode(headword));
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

void TForm1::SearchEEnter() { ThaiLayout.Activate(); }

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
  History.Save(keltextedit->Text());
  HistoryL->ShowItems(History.Items());
  Notice->Say(SavedMessage(keltextedit->text()));
  ReturnFocusToSearch();
}

void TForm1::HistoryLClick() {
  SearchE->SetText(HistoryL->ChosenText());
  RunSearch();
  ReturnFocusToSearch();
}

void TForm1::N2Click() {
  QString text = ToUnicode(AboutText(BuiltInDescription()));
  // Each carriage return starts a new line of the message.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  ShowMessageBox(QMessageBox::NoIcon, text);
}

}  // namespace sarovin
