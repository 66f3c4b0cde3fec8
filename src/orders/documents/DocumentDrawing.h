#pragma once

#include "print/PageCanvas.h"
#include "print/PageModel.h"

#include <QRect>
#include <QStringList>

namespace kalvor {

// Drawing in millimetres from the edges of an area of the page: every
// position is an edge plus a multiple of the millimetre pair, rounded to a
// whole unit. Lines and labels take the ink of the colour switch; values
// are black.
class DocumentPen
{
public:
    DocumentPen(PageCanvas &canvas, const QColor &ink);

    PageCanvas &canvas() { return m_canvas; }
    const MmPair &mm() const { return m_mm; }
    int h(double mm) const { return m_mm.h(mm); }
    int v(double mm) const { return m_mm.v(mm); }

    // Font for the next texts.
    void font(double points, bool bold = false, bool italic = false);
    // Colours of the next texts and lines.
    void labels();
    void values();
    void lineWidth(double mm);
    void dotted(bool on);

    void text(int x, int y, const QString &text);
    void centred(int x1, int x2, int y, const QString &text);
    void right(int xRight, int y, const QString &text);
    void line(int x1, int y1, int x2, int y2);
    void box(int x1, int y1, int x2, int y2);

    // The text as it fits `width`: the font shrinks to no less than two
    // thirds of its size, then the text is cut and ends in "…". The font is
    // left at the size that fits, to be restored with font().
    QString fit(const QString &text, int width);
    // Fitted texts written in one go.
    void centredFit(int x1, int x2, int y, const QString &text, double points, bool bold = false);
    void rightFit(int xLeft, int xRight, int y, const QString &text, double points, bool bold = false);
    void textFit(int x, int xRight, int y, const QString &text, double points, bool bold = false);
    // A text wrapped at word boundaries inside `box` and centred; the font
    // shrinks to no less than two thirds of `points` until it fits, then the
    // text is cut and ends in "…".
    void wrappedFit(const QRect &box, const QString &text, double points, bool bold = false);

    // The text broken into lines no wider than `width` with the current
    // font: at its line breaks, then at word boundaries; a word longer than
    // a line is broken where the line is full. Nothing is left out.
    QStringList wrap(const QString &text, int width) const;
    // A text centred between x1 and x2 in a row `rowHeight` high from
    // `rowTop`: one line at `points` with its top at `oneLineY`, or, when
    // longer, two smaller lines filling the row; only a text that two lines
    // of 5 pt cannot hold is shrunk and cut.
    void centredInRow(int x1, int x2, int rowTop, int rowHeight, int oneLineY, const QString &text, double points,
                      bool bold = false);
    // The largest size from `points` down to `smallest` (in half points) at
    // which every text fits `width`; `smallest` when none does. The font is
    // left at `points`.
    double commonSize(const QStringList &texts, int width, double points, bool bold, double smallest);

private:
    PageCanvas &m_canvas;
    MmPair m_mm;
    QColor m_ink;
};

// A text that starts with "[C]" is centred; the mark is removed.
bool takeCentreMark(QString &text);

} // namespace kalvor
