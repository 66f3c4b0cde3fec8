/*
 * Fits the widths of printed table columns and breaks words too wide for them. fitColumnWidths
 * moves width between columns through spread, which hands out an amount in proportion to each
 * column's share. widestWord and breakLongWords measure with the canvas's textWidth in its current
 * font.
 */
#include "print/ColumnFit.h"

#include "print/PageCanvas.h"

#include <QRegularExpression>
#include <QStringList>

namespace kalvor {

namespace {

QStringList words(const QString &text)
{
    // Runs of whitespace separate words and empty pieces are dropped, so leading or trailing
    // blanks yield no word.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Takes `amount` from the columns in proportion to their `share`; the
// rounding rest goes to the last column with a share.
void spread(QVector<int> &widths, const QVector<qint64> &share, qint64 amount, int sign)
{
    qint64 total = 0;
    int last = -1;
    for (int i = 0; i < share.size(); ++i) {
        total += share[i];
        if (share[i] > 0)
            last = i;
    }
    if (total <= 0 || amount <= 0)
        return;
    qint64 given = 0;
    for (int i = 0; i < share.size(); ++i) {
        if (share[i] <= 0)
            continue;
        // The last sharing column takes the rounding rest: with shares 1, 1, 1 and an amount of 10
        // the parts are 3, 3 and 4, so they always add up to the amount.
        const qint64 part = i == last ? amount - given : share[i] * amount / total;
        // A sign of -1 takes the parts from the widths, +1 adds them.
        widths[i] += int(sign * part);
        given += part;
    }
}

} // namespace

QVector<int> fitColumnWidths(const QVector<int> &preferred, const QVector<int> &least)
{
    QVector<int> widths = preferred;
    QVector<qint64> room(preferred.size(), 0);
    QVector<qint64> lack(preferred.size(), 0);
    qint64 roomTotal = 0;
    qint64 lackTotal = 0;
    for (int i = 0; i < preferred.size(); ++i) {
        // least.value gives 0 past the end of `least`, so a column without a least width counts
        // all its preferred width as room.
        const int need = least.value(i);
        if (preferred[i] >= need)
            room[i] = preferred[i] - need;
        else
            lack[i] = need - preferred[i];
        roomTotal += room[i];
        lackTotal += lack[i];
    }
    if (lackTotal == 0)
        return widths;
    // Preferred 50, 30, 20 with least 10, 10, 40 gives room 40, 20, 0 and a lack of 20; the first
    // two give up 13 and 7, leaving 37, 23, 40, which still add up to 100.
    if (roomTotal >= lackTotal) {
        spread(widths, room, lackTotal, -1);
        for (int i = 0; i < widths.size(); ++i) {
            if (lack[i] > 0)
                widths[i] = least[i];
        }
        return widths;
    }
    // Preferred 30, 20 with least 25, 40 gives room 5 against a lack of 20: the first column drops
    // to 25 and the second gets all 5, giving 25, 25.
    for (int i = 0; i < widths.size(); ++i) {
        if (room[i] > 0)
            widths[i] = least[i];
    }
    spread(widths, lack, roomTotal, 1);
    return widths;
}

int widestWord(const PageCanvas &canvas, const QString &text)
{
    int widest = 0;
    for (const QString &word : words(text))
        widest = qMax(widest, canvas.textWidth(word));
    return widest;
}

QString breakLongWords(const PageCanvas &canvas, const QString &text, int width)
{
    // When every word fits, the text is returned unchanged.
    if (widestWord(canvas, text) <= width)
        return text;
    QString result;
    QString piece;
    const auto flush = [&] {
        result += piece;
        piece.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isSpace()) {
            flush();
            // A blank ends the current piece and is kept as it is, so a word that fits whole is
            // never broken.
            result += ch;
            continue;
        }
        // A piece of at least one character, so that even a column narrower
        // than one letter shows every letter.
        if (!piece.isEmpty() && canvas.textWidth(piece + ch) > width) {
            flush();
            // The line break goes in before the character that would make the piece wider than
            // `width`.
            result += QLatin1Char('\n');
        }
        piece += ch;
    }
    flush();
    return result;
}

} // namespace kalvor
