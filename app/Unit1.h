#pragma once
// The main window: every control, the state of the run, and the event handlers that wire the
// controls to the dictionary data, the search and the input parts.

#include <QMainWindow>
#include <array>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"
#include "input/SavedHeadwords.h"
#include "input/ThaiKeyTable.h"
#include "input/ThaiKeyboardLayout.h"
#include "search/NearMatch.h"

class QAction;
class QGroupBox;
class QKeyEvent;
class QPushButton;

namespace sarovin {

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
  // Creates the window with all its controls, hidden, then runs the start-up steps; a failure
  // among them is reported and the window keeps the state reached.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, named as in the form design.
  QPushButton* GuessB;
  SearchBox* SearchE;
  QPushButton* SearchB;
  QPushButton* del1charB;
  QPushButton* delallB;
  ResultList* sg1;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox1;
  HeadwordBox* keltextedit;
  HistoryBox* HistoryL;
  QPushButton* Button3;
  MeaningBox* Memo1;
  QAction* N2;
  SearchTimer* Timer1;
  // What the window says to a screen reader without moving the focus.
  SpokenNotice* Notice;
  // The on-screen key bK.
  QPushButton* Key(int number) const { return keys_[static_cast<size_t>(number - 1)]; }

  bool KeyTyped() const { return KeyTyped_; }
  const HeadwordTable& Headwords() const { return Headwords_; }

  // The search box takes the focus, with the caret after its last byte and nothing selected.
  void ReturnFocusToSearch();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void CreateKeys(QWidget* window_area);
  void SetTabOrder();
  void ConnectHandlers();

  // Runs a handler as an entry point from Qt: a failure ends it and goes to the error box.
  bool Run(void (TForm1::*handler)());

  // Start-up.
  void FormCreate();

  // The dictionary store and the entry panel.
  void FillEntryPanel();
  void ShowFirstResult();
  void ShowEntryFromStart();

  // The search driver.
  void SearchEKeyPress();
  void SearchEChange();
  void Timer1Timer();
  void SearchBClick();
  void RunSearch();
  void ShowDefaultEntry();
  void SaySearchOutcome(bool entry_shown);

  // The prefix list and the keys.
  void DisableAllKeys();
  void RefreshListAndKeys();
  void ShowKeyStates();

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

  std::array<QPushButton*, ThaiKeyCount> keys_{};
  // The enabled state each key takes when the running refresh shows the keys.
  std::array<bool, ThaiKeyCount> next_key_states_{};
  DictionaryStore Store;
  HeadwordTable Headwords_;
  NearDistances NearDistances_{};
  bool KeyTyped_ = false;
  SavedHeadwords History;
  ThaiKeyboardLayout ThaiLayout;
  bool sg1_click_failed_ = false;
};

}  // namespace sarovin
