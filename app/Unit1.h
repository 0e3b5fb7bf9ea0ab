#pragma once
// The main window: every control, the state of the run, and the event handlers that wire the
// controls to the dictionary data, the search and the input parts. The window's layout (names,
// places, fonts, captions, tab order, names for screen readers) is in Unit1Layout.cpp; the
// wiring and the handlers are in Unit1.cpp.
//
// Naming: the controls and the handlers keep the names of the form design (`SearchE`,
// `sg1Click`); every other member is private, in lower case with a trailing underscore
// (`store_`), and what is read of it from outside goes through an accessor named after the state
// (`KeyTyped()`, `Headwords()`).

#include <QMainWindow>
#include <array>
#include <future>
#include <memory>

#include "data/DictionaryFolder.h"
#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"
#include "input/SavedHeadwords.h"
#include "input/ThaiKeyTable.h"
#include "keyboard/ThaiKeyboardLayout.h"
#include "search/NearMatch.h"
#include "search/PrefixRefresh.h"

class QAction;
class QGroupBox;
class QKeyEvent;
class QPushButton;

namespace sarovin {

class DesktopSpeech;
class HeadwordBox;
class HistoryBox;
class MeaningBox;
class ResultList;
class SearchBox;
class SearchTimer;
class SpokenNotice;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window with all its controls, hidden, then runs the start-up steps on the
  // dictionary of the folder (the working directory by default); a failure among them is reported
  // and the window keeps the state reached.
  explicit TForm1(QWidget* parent = nullptr);
  explicit TForm1(const DictionaryFolder& folder, QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, named as in the form design.
  QPushButton* GuessB;       // lists the headwords spelt nearest to the search text
  SearchBox* SearchE;        // the search box: its text is the search text
  QPushButton* SearchB;      // searches for the search text; the window's default button
  QPushButton* del1charB;    // deletes the last character of the search text
  QPushButton* delallB;      // clears the search text
  ResultList* sg1;           // the result list: the headwords found, under a header that counts them
  QGroupBox* GroupBox2;      // the frame of the on-screen keyboard
  QGroupBox* GroupBox1;      // the entry panel: the shown entry, the saved headwords and their save button
  HeadwordBox* keltextedit;  // the headword box: the headword of the shown entry
  HistoryBox* HistoryL;      // the saved headwords; picking one searches for it again
  QPushButton* Button3;      // saves the shown headword into HistoryL
  MeaningBox* Memo1;         // the meaning box: the meaning of the shown entry
  QAction* N2;               // the menu bar's one item: opens the about box
  SearchTimer* Timer1;       // the search timer: a search runs when it ticks
  // The on-screen key bK, K from 1 to 79: a click appends its byte to the search text.
  QPushButton* Key(int number) const { return keys_[static_cast<size_t>(number - 1)]; }

  // What the window says to a screen reader without moving the focus.
  SpokenNotice* Notice() const { return notice_; }
  // Set by a character typed into the search box; the change it brings about takes it.
  bool KeyTyped() const { return key_typed_; }
  const HeadwordTable& Headwords() const { return *headwords_; }
  // The sorted view of the headwords, waiting until it is built: for tests and the benchmark.
  std::shared_ptr<const SortedHeadwords> WaitForSortedHeadwords() const;

  // The search box takes the focus, with the caret after its last byte and nothing selected.
  void ReturnFocusToSearch();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The layout, part by part (Unit1Layout.cpp).
  void SetWindowLook();
  void CreateMenu();
  QWidget* CreateClientArea();
  void CreateSearchControls(QWidget* area);
  void CreateResultList(QWidget* area);
  void CreateKeyboardFrame(QWidget* area);
  void CreateEntryPanel(QWidget* area);
  void CreateNotice(QWidget* area);
  void NameControlsForScreenReaders();
  void CreateKeys(QWidget* area);
  void UseDesktopColours();
  void SetFocusOrder();
  void CreateTimer();
  void PlaceOnScreen();

  void ConnectHandlers();
  // Runs a handler as an entry point from Qt: a failure ends it and goes to the error box.
  bool Run(void (TForm1::*handler)());

  // Start-up.
  void FormCreate();
  // The index just read: its sorted view is built, and the list and the keys show it.
  void UseLoadedIndex(const IndexLoad& load);
  // Reads the index again where it was replaced since it was read; true when it did.
  bool ReadReplacedIndex();

  // The dictionary store and the entry panel.
  void FillEntryPanel();
  void ShowFirstResult();
  void ShowEntryFromStart();

  // The search driver.
  void SearchEKeyPress();
  void SearchEChange();
  void Timer1Timer();
  void SearchBClick();
  void SearchForText();
  void RunSearch();
  void ShowDefaultEntry();
  void SaySearchOutcome(bool entry_shown);

  // The prefix list and the keys.
  void RefreshListAndKeys();
  // The sorted view once it is built; null before, when the searches scan the table.
  std::shared_ptr<const SortedHeadwords> SortedView() const;
  void ShowKeyStates(const NextKeyFlags& enabled);

  // The near-match search.
  void GuessBClick();

  // The on-screen keyboard.
  void KeyClick(int number);
  void del1charBClick();
  void delallBClick();

  // Picking from the list and the entry panel; the Thai keyboard layout.
  void sg1Click();
  bool SearchEKeyDown(QKeyEvent& event);
  void SearchEEnter();
  void PickSelectedText(const ThaiText& selected);
  void Memo1Click();
  void Memo1DblClick();
  void keltexteditClick();
  void keltexteditDblClick();

  // The saved headwords.
  void Button3Click();
  void HistoryLClick();

  // The about box.
  void N2Click();

  // Hearing the headword: a key anywhere in the window, an item in the entry boxes' menus.
  void ConnectListening();
  // The desktop's keys to the search box, anywhere in the window, and Escape in the meaning box.
  void ConnectSearchBoxKeys();
  // The search box takes the focus with its whole text selected, to be typed over.
  void GoToSearch();
  void ListenToHeadword();

  std::array<QPushButton*, ThaiKeyCount> keys_{};  // the on-screen keys, b1 first
  SpokenNotice* notice_ = nullptr;
  DesktopSpeech* speech_ = nullptr;  // the desktop's speech service
  DictionaryFolder folder_;   // where the two files are
  FileSight index_read_;      // the index file as it stood when it was last read
  DictionaryStore store_;  // the dictionary database and the result of its last lookup
  // Shared with the thread that sorts it; read-only once loaded, until a replaced index file is
  // read in its place once that thread has ended.
  std::shared_ptr<HeadwordTable> headwords_ = std::make_shared<HeadwordTable>();
  std::unique_ptr<SortedHeadwordsBuild> sorting_;  // from the load of the index on
  struct IndexRead {
    HeadwordTable table;
    IndexLoad load;
  };
  // The index, read on a thread of its own from the start of the window's construction until the
  // start-up takes it: at two million headwords reading it takes as long as making the controls.
  std::future<IndexRead> index_reading_;
  NearDistances near_distances_;
  bool key_typed_ = false;
  SavedHeadwords history_;           // what HistoryL lists
  ThaiKeyboardLayout thai_layout_;   // the Thai keyboard layout the search box types with
  // Whether sg1Click failed while the list handled a key that the search box passed on to it.
  bool sg1_click_failed_ = false;
};

}  // namespace sarovin
