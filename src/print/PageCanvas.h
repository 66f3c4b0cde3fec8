#pragma once

#include "print/PagePrimitive.h"

#include <QFontMetricsF>
#include <QHash>
#include <deque>

namespace kalvor {

// The canvas a document draws on, in drawing units (0.01 mm). Every call is
// recorded on the current page as a primitive; the recorded page is then
// shown, printed or written as PDF. A canvas without a page measures texts
// but draws nothing.
//
// The state at the start of a document: "Arial" 10 pt, black texts with no
// fill behind them, a black pen of the thinnest width, no brush.
class PageCanvas
{
public:
    explicit PageCanvas(RecordedPage *page = nullptr);
    PageCanvas(const PageCanvas &) = delete;
    PageCanvas &operator=(const PageCanvas &) = delete;
    // A moved deque keeps its elements where they are.
    PageCanvas(PageCanvas &&) = default;
    PageCanvas &operator=(PageCanvas &&) = default;

    void setPage(RecordedPage *page) { m_page = page; }
    RecordedPage *page() const { return m_page; }
    // Back to the state at the start of a document.
    void reset();

    // Font and text colour.
    void setFont(const FontSpec &font);
    const FontSpec &font() const { return m_font; }
    void setFontSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setTextColour(const QColor &colour) { m_textColour = colour; }
    QColor textColour() const { return m_textColour; }

    // Pen of lines and outlines; width in drawing units.
    void setPen(const PenSpec &pen) { m_pen = pen; }
    const PenSpec &pen() const { return m_pen; }
    void setPenColour(const QColor &colour) { m_pen.colour = colour; }
    void setPenWidth(int units) { m_pen.width = units; }
    void setPenStyle(Qt::PenStyle style) { m_pen.style = style; }
    // Pens and texts together (the colour switch of the order documents).
    void setInk(const QColor &colour);
    // The fill of rectangles; none draws outlines only.
    void setBrush(std::optional<QColor> fill) { m_brush = fill; }

    // Measures in drawing units with the current font.
    int textWidth(const QString &text) const;
    // Height of a text line (ascent + descent) of the current font.
    int textHeight(const QString &text = QStringLiteral("hj")) const;
    // Height of a text laid out in a box `width` wide with `flags`
    // (Qt::TextWordWrap wraps it at word boundaries).
    int textBoxHeight(int width, int flags, const QString &text) const;
    // The extent of a text laid out in a box of `box` size with `flags`, as
    // textBox() draws it (a box of no height: as tall as it takes).
    QSizeF textBoxSize(const QSize &box, int flags, const QString &text) const;
    // The text shortened with "…" at its end to fit `width`.
    QString elided(const QString &text, int width) const;

    // A text with its top left corner at (x, y).
    void textOut(int x, int y, const QString &text);
    // A text turned by 90 degrees (reads upwards, its foot at (x, y)) or 270
    // degrees (reads downwards, starting at (x, y)); 0 is textOut.
    void textOutTurned(int x, int y, const QString &text, int angle);
    // A text laid out inside a box: `flags` holds the Qt::Alignment and
    // Qt::TextWordWrap.
    void textBox(const QRect &box, int flags, const QString &text);

    void line(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y) { m_cursor = QPoint(x, y); }
    void lineTo(int x, int y);
    // Outline with the pen, filled with the brush when one is set.
    void rectangle(const QRect &box);
    void fillRect(const QRect &box, const QColor &colour);

    // A picture stretched into `target`.
    void drawPicture(const QRect &target, const QImage &image, const QString &source = {});
    // A picture file drawn into a box: shrunk proportionally when it is
    // larger than the box, never enlarged, centred. A missing, unreadable
    // or unsuitable file draws nothing and returns false.
    bool drawPictureFit(const QRect &box, const QString &path);

private:
    // The measures of a font: those of its scaled font (see ScaledFont) and
    // the drawing units per pixel of it, for texts of one line; those of the
    // font in drawing units for the line height and for texts laid out in a
    // box, whose lines stand on whole units.
    struct FontMeasures
    {
        FontSpec font;
        QFontMetricsF metrics;
        double unitsPerPixel = 1;
        QFontMetricsF full;
        // The advances of texts measured lately, in pixels of the scaled
        // font: a printout measures the same numbers, dates and headings on
        // every page.
        QHash<QString, qreal> advances;
    };

    void record(PagePrimitive item);
    FontMeasures &measures() const;
    // The advance of the text in pixels of the scaled font of `m`.
    static qreal advance(FontMeasures &m, const QString &text);

    RecordedPage *m_page = nullptr;
    FontSpec m_font;
    QColor m_textColour = Qt::black;
    PenSpec m_pen;
    std::optional<QColor> m_brush;
    QPoint m_cursor;
    mutable std::deque<FontMeasures> m_measures;
    mutable FontMeasures *m_metrics = nullptr;
};

// Writes the text with its top at y, centred between x1 and x2: its left
// edge is x1 + (x2 - x1) / 2 - width / 2, both halves whole units rounded
// towards zero.
void DrawCentered(PageCanvas &canvas, int x1, int x2, const QString &text, int y);

} // namespace kalvor
