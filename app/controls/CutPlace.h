#pragma once
// Where a text too long to show whole is cut.

#include <QStringView>

namespace sarovin {

// For a text longer than `most` characters: the last place at most `most` characters into it, and
// at most `reach` before that, where a line may break (between words, or failing that where no
// mark is parted from its letter); else `most`.
qsizetype CutPlace(QStringView text, qsizetype most, qsizetype reach);

}  // namespace sarovin
