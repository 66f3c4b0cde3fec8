#pragma once

#include <QString>
#include <QVector>

namespace kalvor {

class PageCanvas;

// Tables on paper never cut a figure, a number or an identifier: a column is
// at least as wide as the widest word it holds, and texts of several words
// wrap at their blanks.

// The widths of columns that share the width of their `preferred` widths:
// every column narrower than its `least` width (what its widest word needs)
// is widened, by what the columns with room above their least width give
// up in proportion to that room. When that room is not enough, the columns
// with room keep just their least width and the narrow ones share the rest
// in proportion to what they lack; their longest words then break over
// lines (see breakLongWords). The widths always add up to the sum of
// `preferred`.
QVector<int> fitColumnWidths(const QVector<int> &preferred, const QVector<int> &least);

// The width of the widest word (a run without blanks) of the text in the
// canvas's current font.
int widestWord(const PageCanvas &canvas, const QString &text);

// The text with every word wider than `width` broken into pieces that fit,
// one per line ("\n"); the text itself when every word fits.
QString breakLongWords(const PageCanvas &canvas, const QString &text, int width);

} // namespace kalvor
