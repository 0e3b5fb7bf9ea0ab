#pragma once
// Which parts of a long text a line edit holds (the search box's and the headword box's, see
// HeldLineEdit). A line edit lays its whole text out at every change and at every paint, in time
// that grows with the text: a megabyte keeps the window waiting for seconds at each step. It shows
// only the few characters around its caret. So a text longer than HeldWholeUpTo is held in part:
// the stretch around the caret and, where a selection reaches far from the caret, the stretch
// around the selection's other end. The text between two parts is hidden inside the selection,
// never in view. Positions are counted in the whole text unless they are called held.

#include <QString>
#include <vector>

namespace sarovin {

struct Span {
  qsizetype start = 0;
  qsizetype end = 0;
  qsizetype size() const { return end - start; }
  bool operator==(const Span&) const = default;
};

// An edit of the held text: the held characters from..to were replaced by `inserted` characters.
struct HeldEdit {
  qsizetype from = 0;
  qsizetype to = 0;
  qsizetype inserted = 0;
};

// The edit that turned one held text into the other, found around the selection (or the caret)
// that the text had before: every edit of a line edit replaces its selection or touches its caret,
// so the edit is placed there even where a run of equal characters would allow other places.
HeldEdit EditBetween(const QString& before, const QString& after, qsizetype selection_start, qsizetype selection_end);

class HeldParts {
 public:
  static constexpr qsizetype HeldWholeUpTo = 8'192;
  // The characters held on each side of the caret and of the selection's other end; a part is held
  // afresh once fewer than half of them are left on a side that is not an end of the text.
  static constexpr qsizetype Context = 1'024;

  // The parts that hold a text of the given length around the selection from anchor to caret.
  static HeldParts Around(qsizetype length, qsizetype anchor, qsizetype caret);

  const std::vector<Span>& Parts() const { return parts_; }
  // One part, from the start to the end of a text of the given length.
  bool IsWhole(qsizetype length) const;
  // Whether the parts still hold enough around both positions for the user's next steps.
  bool StillHold(qsizetype length, qsizetype anchor, qsizetype caret) const;
  // The held text of the whole text.
  QString HeldText(const QString& whole) const;

  // Where a held position lies in the whole text. The place between two parts is the end of the
  // first, or, with after_seam, the start of the second.
  qsizetype ToWhole(qsizetype held, bool after_seam = false) const;
  // Where a position of a part lies in the held text.
  qsizetype ToHeld(qsizetype whole) const;
  // The place between the two parts in the held text; none (-1) when there is one part.
  qsizetype Seam() const { return parts_.size() == 2 ? parts_[0].size() : -1; }

  // The parts after the edit: an edit within a part changes its end and moves the parts after it;
  // an edit across the seam joins the two parts into one.
  HeldParts AfterEdit(const HeldEdit& edit) const;

 private:
  explicit HeldParts(std::vector<Span> parts) : parts_(std::move(parts)) {}

  std::vector<Span> parts_;  // one or two, in order, apart
};

}  // namespace sarovin
