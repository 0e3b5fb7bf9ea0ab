#pragma once
// What a double-click in an entry box picks: the word, by the word rules that know Thai, around the
// character whose glyph is under the pointer. The toolkit's own double-click breaks words only at
// blanks and punctuation, and Thai is written without blanks between words; and it starts from the
// nearest caret position, which on the right half of a word's last letter is already the next
// word's.

#include <QString>
#include <QTextLine>
#include <utility>

namespace sarovin {

// The start and end of the word around a position of the text (dictionary-based, through libthai).
std::pair<int, int> WordAround(const QString& text, int position);

// The character under x on a line of a layout of the text (x in the layout's coordinates): the one
// whose glyph holds x. Past the line's last letter (beyond its end, or on the blank a wrapped line
// ends in), that letter.
int CharacterOnLine(const QTextLine& line, const QString& text, qreal x);

}  // namespace sarovin
