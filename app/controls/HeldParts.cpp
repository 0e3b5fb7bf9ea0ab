/*
 * Works out which spans of a long text are held and converts positions between whole and held
 * text. Around picks spans afresh and StillHold tells when that is due. EditBetween describes an
 * edit in held positions, which AfterEdit applies to the spans. The text itself is not kept here,
 * so callers pass it or its length.
 */
#include "app/controls/HeldParts.h"

#include <algorithm>

namespace sarovin {
namespace {

Span ContextAround(qsizetype length, qsizetype position) {
  return {std::max<qsizetype>(position - HeldParts::Context, 0), std::min(position + HeldParts::Context, length)};
}

// At least half the context on each side of the position, or the text's end.
bool HasContext(const Span& part, qsizetype length, qsizetype position) {
  constexpr qsizetype kEnough = HeldParts::Context / 2;
  const bool before = part.start == 0 || position - part.start >= kEnough;
  const bool after = part.end == length || part.end - position >= kEnough;
  return part.start <= position && position <= part.end && before && after;
}

}  // namespace

HeldEdit EditBetween(const QString& before, const QString& after, qsizetype selection_start, qsizetype selection_end) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < std::min(shorter, selection_start) && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  // The suffix may not reach back into the selection or the prefix: typing "a" at 1 in "aaa" gives
  // from 1, to 1, inserted 1, though the texts alone would also allow the end.
  const qsizetype most_suffix = std::min(shorter - prefix, before.size() - selection_end);
  while (suffix < most_suffix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  return {prefix, before.size() - suffix, after.size() - suffix - prefix};
}

HeldParts HeldParts::Around(qsizetype length, qsizetype anchor, qsizetype caret) {
  if (length <= HeldWholeUpTo) return HeldParts({{0, length}});
  Span first = ContextAround(length, std::min(anchor, caret));
  Span second = ContextAround(length, std::max(anchor, caret));
  // Spans that touch or overlap become one, so no character is held twice. With length 10000, a
  // selection 1000 to 3000 gives 0..4024, while 1000 to 9000 gives 0..2024 and 7976..10000.
  if (second.start <= first.end) return HeldParts({{first.start, second.end}});
  return HeldParts({first, second});
}

bool HeldParts::IsWhole(qsizetype length) const { return parts_.size() == 1 && parts_[0] == Span{0, length}; }

bool HeldParts::StillHold(qsizetype length, qsizetype anchor, qsizetype caret) const {
  if (IsWhole(length)) return length <= HeldWholeUpTo;
  // A part that grew far past its context (a long typed stretch) is held afresh, smaller.
  qsizetype held = 0;
  for (const Span& part : parts_) held += part.size();
  // Fresh parts total at most 4 * Context, so holding afresh always gets below this limit.
  if (held > 6 * Context) return false;
  auto held_with_context = [&](qsizetype position) {
    return std::any_of(parts_.begin(), parts_.end(),
                       [&](const Span& part) { return HasContext(part, length, position); });
  };
  return held_with_context(anchor) && held_with_context(caret);
}

QString HeldParts::HeldText(const QString& whole) const {
  QString held;
  for (const Span& part : parts_) held += QStringView(whole).sliced(part.start, part.size());
  return held;
}

qsizetype HeldParts::ToWhole(qsizetype held, bool after_seam) const {
  const qsizetype seam = Seam();
  if (seam < 0 || held < seam || (held == seam && !after_seam)) return parts_[0].start + held;
  return parts_[1].start + (held - seam);
}

// Expects a position inside a part; one hidden between the parts has no held place.
qsizetype HeldParts::ToHeld(qsizetype whole) const {
  if (parts_.size() == 1 || whole <= parts_[0].end) return whole - parts_[0].start;
  return parts_[0].size() + (whole - parts_[1].start);
}

HeldParts HeldParts::AfterEdit(const HeldEdit& edit) const {
  const qsizetype change = edit.inserted - (edit.to - edit.from);
  const qsizetype seam = Seam();
  if (seam < 0) return HeldParts({{parts_[0].start, parts_[0].end + change}});
  const Span& first = parts_[0];
  const Span& second = parts_[1];
  if (edit.to <= seam) return HeldParts({{first.start, first.end + change}, {second.start + change, second.end + change}});
  if (edit.from >= seam) return HeldParts({first, {second.start, second.end + change}});
  // The hidden text between the parts went with the edit.
  return HeldParts({{first.start, second.end - (second.start - first.end) + change}});
}

}  // namespace sarovin
