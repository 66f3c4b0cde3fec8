/*
 * DocumentPen wraps a PageCanvas with a millimetre scale and an ink colour. Its drawing helpers
 * skip empty text. Its fitting helpers shrink the font in 0.5 pt steps, by default down to two
 * thirds of the start size, and then cut the text behind an ellipsis. The Fit helpers set the
 * requested font before and after drawing, so a shrunken size never carries into the next call.
 * labels() switches to the ink colour and values() to black text.
 */
#include "orders/documents/DocumentDrawing.h"

namespace kalvor {

DocumentPen::DocumentPen(PageCanvas &canvas, const QColor &ink)
    : m_canvas(canvas)
    , m_mm(millimetrePair())
    , m_ink(ink)
{
}

// The current face is kept and the size, bold and italic are replaced. Underline is always turned
// off.
void DocumentPen::font(double points, bool bold, bool italic)
{
    FontSpec f = m_canvas.font();
    f.points = points;
    f.bold = bold;
    f.italic = italic;
    f.underline = false;
    m_canvas.setFont(f);
}

void DocumentPen::labels()
{
    m_canvas.setInk(m_ink);
}

void DocumentPen::values()
{
    m_canvas.setTextColour(Qt::black);
}

void DocumentPen::lineWidth(double mm)
{
    // Widths are converted with the horizontal millimetre scale.
    m_canvas.setPenWidth(m_mm.h(mm));
}

void DocumentPen::dotted(bool on)
{
    m_canvas.setPenStyle(on ? Qt::DotLine : Qt::SolidLine);
}

void DocumentPen::text(int x, int y, const QString &text)
{
    if (!text.isEmpty())
        m_canvas.textOut(x, y, text);
}

void DocumentPen::centred(int x1, int x2, int y, const QString &text)
{
    if (!text.isEmpty())
        DrawCentered(m_canvas, x1, x2, text, y);
}

void DocumentPen::right(int xRight, int y, const QString &text)
{
    if (!text.isEmpty())
        m_canvas.textOut(xRight - m_canvas.textWidth(text), y, text);
}

void DocumentPen::line(int x1, int y1, int x2, int y2)
{
    m_canvas.line(x1, y1, x2, y2);
}

void DocumentPen::box(int x1, int y1, int x2, int y2)
{
    m_canvas.setBrush(std::nullopt);
    m_canvas.rectangle(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

// Shrinks the canvas font and leaves it shrunk, so callers restore it. A 12 pt text tries 11.5, 11
// and so on down to 8 pt. If it still does not fit, characters are chopped from the end until text
// plus "…" fits, which can leave only "…". A width of zero or less returns the text unchanged.
QString DocumentPen::fit(const QString &text, int width)
{
    if (width <= 0 || m_canvas.textWidth(text) <= width)
        return text;
    const double full = m_canvas.font().points;
    double points = full;
    while (points - 0.5 >= full * 2 / 3 && m_canvas.textWidth(text) > width) {
        points -= 0.5;
        m_canvas.setFontSize(points);
    }
    if (m_canvas.textWidth(text) <= width)
        return text;
    const QString ellipsis = QStringLiteral("…");
    QString cut = text;
    while (!cut.isEmpty() && m_canvas.textWidth(cut + ellipsis) > width)
        cut.chop(1);
    return cut + ellipsis;
}

void DocumentPen::centredFit(int x1, int x2, int y, const QString &text, double points, bool bold)
{
    font(points, bold);
    centred(x1, x2, y, fit(text, x2 - x1));
    font(points, bold);
}

void DocumentPen::rightFit(int xLeft, int xRight, int y, const QString &text, double points, bool bold)
{
    font(points, bold);
    right(xRight, y, fit(text, xRight - xLeft));
    font(points, bold);
}

void DocumentPen::textFit(int x, int xRight, int y, const QString &text, double points, bool bold)
{
    font(points, bold);
    this->text(x, y, fit(text, xRight - x));
    font(points, bold);
}

// Word-wraps and centres the text in the box. It first shrinks the font to no less than two thirds
// of points. It then cuts from the end until the text fits, replacing the trailing "…" at each
// step: chop(2) removes the ellipsis and one character. It stops at a bare "…", and restores the
// font at the end.
void DocumentPen::wrappedFit(const QRect &box, const QString &text, double points, bool bold)
{
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const auto fits = [&](const QString &t) {
        const QSizeF needed = m_canvas.textBoxSize(box.size(), flags, t);
        return needed.height() <= box.height() && needed.width() <= box.width();
    };
    font(points, bold);
    double size = points;
    while (!fits(text) && size - 0.5 >= points * 2 / 3) {
        size -= 0.5;
        m_canvas.setFontSize(size);
    }
    QString shown = text;
    const QString ellipsis = QStringLiteral("…");
    while (!fits(shown) && !shown.isEmpty()) {
        shown.chop(shown.endsWith(ellipsis) ? 2 : 1);
        shown += ellipsis;
        if (shown == ellipsis)
            break;
    }
    m_canvas.textBox(box, flags, shown);
    font(points, bold);
}

// Uses the current canvas font. CRLF and CR become line breaks, and each paragraph is filled word
// by word. Runs of spaces collapse, and empty paragraphs produce no line.
QStringList DocumentPen::wrap(const QString &text, int width) const
{
    QStringList lines;
    const auto fits = [&](const QString &t) { return m_canvas.textWidth(t) <= width; };
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line.clear();
            // A word wider than a line fills lines of its own.
            QString rest = word;
            while (!fits(rest)) {
                // Each piece takes at least one character even if that does not fit, so the loop
                // always moves on.
                int n = 1;
                while (n < rest.size() && fits(rest.left(n + 1)))
                    ++n;
                lines << rest.left(n);
                rest = rest.mid(n);
            }
            line = rest;
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Returns the largest size, stepping down 0.5 pt from points but never below smallest, at which
// every text fits the width. With 10 pt and smallest 7, the sizes tried are 10, 9.5, and so on
// down to 7. The font is reset to points afterwards, and the caller applies the returned size.
double DocumentPen::commonSize(const QStringList &texts, int width, double points, bool bold, double smallest)
{
    double size = points;
    const auto allFit = [&] {
        for (const QString &t : texts) {
            if (m_canvas.textWidth(t) > width)
                return false;
        }
        return true;
    };
    font(size, bold);
    while (size - 0.5 >= smallest && !allFit()) {
        size -= 0.5;
        m_canvas.setFontSize(size);
    }
    font(points, bold);
    return size;
}

void DocumentPen::centredInRow(int x1, int x2, int rowTop, int rowHeight, int oneLineY, const QString &text,
                               double points, bool bold)
{
    font(points, bold);
    if (m_canvas.textWidth(text) <= x2 - x1) {
        centred(x1, x2, oneLineY, text);
        return;
    }
    // Sizes from one point below points down to 5 pt are tried, looking for a wrap of at most two
    // lines that fits the row height. The block is centred vertically. If no size works, one
    // shrunk line with an ellipsis is drawn at oneLineY.
    for (double size = points - 1; size >= 5; size -= 0.5) {
        m_canvas.setFontSize(size);
        const QStringList lines = wrap(text, x2 - x1);
        const int lh = m_canvas.textHeight();
        if (lines.size() <= 2 && 2 * lh <= rowHeight) {
            const int y = rowTop + (rowHeight - 2 * lh) / 2;
            // A single wrapped line leaves value(1) empty, and centred skips empty text.
            centred(x1, x2, y, lines.value(0));
            centred(x1, x2, y + lh, lines.value(1));
            font(points, bold);
            return;
        }
    }
    centredFit(x1, x2, oneLineY, text, points, bold);
}

// Removes a leading "[C]" and reports whether it was there. Other text is left untouched.
bool takeCentreMark(QString &text)
{
    if (!text.startsWith(QLatin1String("[C]")))
        return false;
    text.remove(0, 3);
    return true;
}

} // namespace kalvor
