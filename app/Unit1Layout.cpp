// The layout of the main window: each control with its name, place, font, caption and tab order,
// and what a screen reader says of it. The window's constructor (Unit1.cpp) calls these parts in
// order; the keys' own places and tab orders are in ThaiKeyTable.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "app/AboutText.h"
#include "app/Accessibility.h"
#include "app/DesktopWindow.h"
#include "app/KeyFaces.h"
#include "app/ReadableColours.h"
#include "app/UiLook.h"
#include "app/Unit1.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/KeptPicture.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "input/ThaiKeyNames.h"
#include "search/SearchTimer.h"

namespace sarovin {
namespace {

// A control of the form design: its place within its parent, the character height of its font,
// its caption, and its tab order among its parent's controls.
struct ControlDesign {
  const char* name;
  QRect place;  // left, top, width, height
  int font_pixels;
  const char* caption;
  int tab_order;
};

namespace design {

// The window: its client area below the menu bar, and its frame's outer corner on the screen.
constexpr QSize ClientArea(707, 502);
constexpr QPoint ScreenPosition(47, 3);
constexpr const char* N2Caption = "เกี่ยวกับโปรแกรม";

// Each row: name, {left, top, width, height} within the parent, font height, caption, tab order.
// The window's own controls; the keys that belong to the window take the tab orders between these.
constexpr ControlDesign GuessB{"GuessB", {32, 20, 169, 30}, TextFontPixels, "ค้นหาคำศัพท์ที่ใกล้เคียง", 71};
constexpr ControlDesign SearchE{"SearchE", {232, 21, 150, 28}, TextFontPixels, "", 0};
constexpr ControlDesign SearchB{"SearchB", {390, 22, 68, 30}, TextFontPixels, "ค้นหาคำ", 2};
constexpr ControlDesign del1charB{"del1charB", {465, 22, 99, 30}, TextFontPixels, "ลบ 1 ตัวอักษร", 56};
constexpr ControlDesign delallB{"delallB", {572, 22, 80, 30}, TextFontPixels, "ลบทั้งหมด", 68};
constexpr ControlDesign sg1{"sg1", {8, 64, 217, 217}, WindowFontPixels, "", 70};
constexpr ControlDesign GroupBox2{"GroupBox2", {FrameLeft, FrameTop, 469, 225}, WindowFontPixels, "ป้อนข้อมูลด้วยเมาส์", 3};
constexpr ControlDesign GroupBox1{"GroupBox1", {8, 288, 693, 209}, WindowFontPixels, "ความหมายศัพท์", 1};

// The entry panel's controls, placed within GroupBox1.
constexpr ControlDesign keltextedit{"keltextedit", {8, 17, 209, 28}, TextFontPixels, "", 0};
constexpr ControlDesign Memo1{"Memo1", {8, 52, 676, 149}, TextFontPixels, "", 1};
constexpr ControlDesign HistoryL{"HistoryL", {224, 17, 185, 28}, TextFontPixels, "", 2};
constexpr ControlDesign Button3{"Button3", {415, 18, 85, 28}, TextFontPixels, "บันทึกศัพท์", 3};

}  // namespace design

QString Thai(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename Control>
Control* Place(Control* control, const ControlDesign& design) {
  control->setObjectName(QString::fromLatin1(design.name));
  control->setGeometry(design.place);
  control->setFont(UiFont(design.font_pixels));
  return control;
}

QPushButton* MakeButton(QWidget* parent, const ControlDesign& design) {
  auto* button = Place(new QPushButton(Thai(design.caption), parent), design);
  button->setAutoDefault(false);
  FitCaptionFont(*button);
  return button;
}

QGroupBox* MakeFrame(QWidget* parent, const ControlDesign& design) {
  auto* frame = Place(new QGroupBox(Thai(design.caption), parent), design);
  frame->setAutoFillBackground(true);
  return frame;
}

// What a screen reader calls a control.
void SetAccessibleName(QWidget* control, const char* name) { control->setAccessibleName(Thai(name)); }

// What a control does, in a few words: its tooltip, and what a screen reader says after its name,
// as the desktop's own applications say their tooltips.
void SetPurpose(QWidget* control, const char* purpose) {
  control->setToolTip(Thai(purpose));
  control->setAccessibleDescription(Thai(purpose));
}

// A parent's controls with their tab orders within it.
using TabOrder = std::vector<std::pair<int, QWidget*>>;

TabOrder Sorted(TabOrder order) {
  std::sort(order.begin(), order.end());
  return order;
}

}  // namespace

void TForm1::SetWindowLook() {
  setWindowTitle(ToUnicode(WindowCaption(BuiltInDescription())));
  setWindowIcon(AppIcon());
  setFont(UiFont(WindowFontPixels));
}

void TForm1::CreateMenu() {
  N2 = menuBar()->addAction(Thai(design::N2Caption));
  N2->setObjectName(QStringLiteral("N2"));
}

// The controls keep their places in a maximised window; the rest shows the window colour. The
// border's size, which the platform is told here, takes in the menu bar.
QWidget* TForm1::CreateClientArea() {
  auto* area = new QWidget(this);
  area->setMinimumSize(design::ClientArea);
  setCentralWidget(area);
  UseFixedMaximisableBorder(*this);
  return area;
}

void TForm1::CreateSearchControls(QWidget* area) {
  GuessB = MakeButton(area, design::GuessB);
  SearchE = Place(new SearchBox(thai_layout_, area), design::SearchE);
  SearchB = MakeButton(area, design::SearchB);
  SearchB->setDefault(true);  // drawn as the default button; keyPressEvent gives it Enter
  del1charB = MakeButton(area, design::del1charB);
  delallB = MakeButton(area, design::delallB);
}

void TForm1::CreateResultList(QWidget* area) { sg1 = Place(new ResultList(*headwords_, area), design::sg1); }

void TForm1::CreateKeyboardFrame(QWidget* area) { GroupBox2 = MakeFrame(area, design::GroupBox2); }

void TForm1::CreateEntryPanel(QWidget* area) {
  GroupBox1 = MakeFrame(area, design::GroupBox1);
  keltextedit = Place(new HeadwordBox(GroupBox1), design::keltextedit);
  HistoryL = Place(new HistoryBox(GroupBox1), design::HistoryL);
  Button3 = MakeButton(GroupBox1, design::Button3);
  Memo1 = Place(new MeaningBox(GroupBox1), design::Memo1);
}

void TForm1::CreateNotice(QWidget* area) { notice_ = new SpokenNotice(area); }

// The buttons keep their captions as names; the boxes inside the entry panel would otherwise all
// take the panel's caption. The headword box's tooltip is its own (HeadwordBox).
void TForm1::NameControlsForScreenReaders() {
  SetAccessibleName(SearchE, "คำค้น");
  SetAccessibleName(sg1, "รายการคำศัพท์");
  SetAccessibleName(keltextedit, "คำศัพท์");
  SetAccessibleName(Memo1, "ความหมาย");
  SetAccessibleName(HistoryL, "ศัพท์ที่บันทึกไว้");
  SetAccessibleName(HistoryL->view(), "รายการศัพท์ที่บันทึกไว้");
  SetPurpose(SearchE, "พิมพ์คำที่ต้องการค้นหา");
  SetPurpose(SearchB, "ค้นหาคำที่พิมพ์ไว้และแสดงความหมาย");
  SetPurpose(GuessB, "แสดงคำศัพท์ที่สะกดใกล้เคียงกับคำค้นในรายการคำศัพท์");
  SetPurpose(del1charB, "ลบตัวอักษรตัวสุดท้ายของคำค้น");
  SetPurpose(delallB, "ลบคำค้นทั้งหมด");
  SetPurpose(HistoryL, "เลือกคำศัพท์ที่บันทึกไว้เพื่อค้นหาอีกครั้ง");
  SetPurpose(Button3, "บันทึกคำศัพท์ที่แสดงอยู่ไว้ในรายการศัพท์ที่บันทึกไว้");
  SetPurpose(Memo1, "ความหมายของคำศัพท์ที่แสดงอยู่ ดับเบิลคลิกที่คำเพื่อค้นหาคำนั้น");
}

// Key b1 and the picture keys sit in the keyboard frame; the other keys belong to the window and
// are drawn over the frame.
void TForm1::CreateKeys(QWidget* area) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    const bool in_frame = key.parent == KeyParent::Frame;
    QWidget* parent = in_frame ? static_cast<QWidget*>(GroupBox2) : area;
    const QPoint origin = in_frame ? QPoint(FrameLeft, FrameTop) : QPoint(0, 0);
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("b%1").arg(key.number));
    button->setGeometry(QRect(QPoint(key.left, key.top) - origin, QSize(key.width, key.height)));
    button->setAutoDefault(false);
    button->setAccessibleName(KeyAccessibleName(key));
    button->setAccessibleDescription(KeyAccessibleDescription(key));
    // A learner sees the name a screen reader says: "_" is the space, and each tone mark its own.
    button->setToolTip(KeyAccessibleName(key));
    if (key.kind == KeyKind::Picture) {
      button->setIconSize(MarkPictureSize(key));  // the face itself follows the colours (UseDesktopColours)
    } else {
      button->setFont(UiFont(KeyFontPixels));
      button->setText(ToUnicode(std::string(1, key.FaceByte())));
      FitCaptionFont(*button);
    }
    button->raise();
    keys_[static_cast<size_t>(key.number - 1)] = button;
  }
}

// Tab visits the window's controls by their tab orders, and when it reaches a frame, the frame's
// controls by theirs. The search box, the window's active control, has the focus when the window
// first shows.
void TForm1::SetFocusOrder() {
  TabOrder window = {{design::SearchE.tab_order, SearchE},     {design::GroupBox1.tab_order, GroupBox1},
                     {design::SearchB.tab_order, SearchB},     {design::GroupBox2.tab_order, GroupBox2},
                     {design::del1charB.tab_order, del1charB}, {design::delallB.tab_order, delallB},
                     {design::sg1.tab_order, sg1},             {design::GuessB.tab_order, GuessB}};
  TabOrder entry_panel = {{design::keltextedit.tab_order, keltextedit},
                          {design::Memo1.tab_order, Memo1},
                          {design::HistoryL.tab_order, HistoryL},
                          {design::Button3.tab_order, Button3}};
  TabOrder keyboard_frame;
  for (const ThaiKey& key : ThaiKeyTable()) {
    (key.parent == KeyParent::Frame ? keyboard_frame : window).emplace_back(key.tab_order, Key(key.number));
  }
  const std::map<QWidget*, TabOrder> frames = {{GroupBox1, Sorted(entry_panel)}, {GroupBox2, Sorted(keyboard_frame)}};

  std::vector<QWidget*> chain;
  for (const auto& [order, control] : Sorted(window)) {
    const auto frame = frames.find(control);
    if (frame == frames.end()) {
      chain.push_back(control);
    } else {
      for (const auto& [frame_order, frame_control] : frame->second) chain.push_back(frame_control);
    }
  }
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  SearchE->setFocus();
}

// The window in the button face colour, the list, the entry boxes and the history in the info
// colour, and the keys' letters and the picture keys' marks in the key colours, all from the
// desktop's palette as it is now.
void TForm1::UseDesktopColours() {
  ForgetKeptPictures();
  // The keys take their colours from the window's palette: one palette that every key shares, so
  // that the style keeps one picture of a key face for all of them.
  QPalette window = KeyPalette(QApplication::palette());
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    window.setColor(group, QPalette::Window, window.color(group, QPalette::Button));
  }
  setPalette(window);
  for (QWidget* box : std::initializer_list<QWidget*>{sg1, keltextedit, HistoryL, Memo1}) UseInfoColour(box);
  for (const ThaiKey& key : ThaiKeyTable()) {
    if (key.kind != KeyKind::Picture) continue;
    QPushButton* button = Key(key.number);
    button->setIcon(MarkIcon(key, UiFont(KeyFontPixels), button->palette()));
  }
}

void TForm1::CreateTimer() {
  Timer1 = new SearchTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
}

void TForm1::PlaceOnScreen() { PlaceFrameAt(*this, design::ScreenPosition); }

}  // namespace sarovin
