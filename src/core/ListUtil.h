#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace kalvor {

class ProgressStage;

// The n-th part (counting from 1) of a text whose parts are separated by
// "||", as in the items of the choice lists ("Euro||EUR||3"). When the text
// has fewer parts, the part after the last separator; for n of 0 or less an
// empty text.
QString NthPart(const QString &text, int n);

// Clears `list` and fills it with the parts of `text` between occurrences of
// `separator`, in order. The last part is trimmed of surrounding blanks, the
// others are kept as they are. An empty separator gives the whole text as the
// one (trimmed) part.
void SplitToList(const QString &text, const QString &separator, QStringList &list);

// The text that "Kopiraj tablicu" puts on the clipboard: the line "##" and the
// column titles, then one line per row with its running number from 1 and
// the row's values, all separated by tabs; every line, the last included,
// ends with CR LF. Every model column in model order; dates show as
// dd.MM.yyyy.
QString gridText(const QAbstractItemModel *model);
// The same with the given model columns in the given order.
QString gridText(const QAbstractItemModel *model, const QList<int> &columns);
// The same, counting the rows on `stage` (a long list is read from the
// database as it is copied); a null text when the stage was stopped.
QString gridText(const QAbstractItemModel *model, const QList<int> &columns, ProgressStage *stage);

// The ORDER BY term that sorts a text column of `length` characters in the
// Croatian alphabet: A B C Č Ć D Dž Đ E … L Lj … N Nj … S Š … Z Ž, small
// and capital letters together. The columns hold Windows-1250 bytes without a
// declared character set, which the engine would order by byte value (every
// Croatian letter after Z); naming their character set lets its Bosnian and
// Croatian collation decide. Only the order changes: the listed values and
// what DISTINCT or UNION take as equal stay those of the column. `length` must
// be at least the column's declared length.
QString CroatianOrder(const QString &column, int length);

// A text column of `length` characters (at least the column's declared
// length) as Windows-1250 letters in the Croatian collation, for CONTAINING
// and UPPER: on the column as it is stored they fold only a to z, on this
// Č and č, Ć and ć, Đ and đ, Š and š, Ž and ž are one letter each too. The
// collation compares texts letter by letter, so "=" still tells small and
// capital letters apart. A length of 0 means a text blob.
QString CroatianText(const QString &column, int length);
// The column (as CroatianText() takes it) to look for `text` in with
// CONTAINING: CroatianText() when the text has a character beyond ASCII,
// otherwise the column itself, which folds a to z just as well (no other
// letter of the code page folds to one of them) at less cost per row.
QString CroatianSearchColumn(const QString &column, int length, const QString &text);

} // namespace kalvor
