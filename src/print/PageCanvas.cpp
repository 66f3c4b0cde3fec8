/*
 * Records drawing onto a RecordedPage and measures text for layout. Each drawing call turns the
 * current state (font, text colour, pen, brush) into a PagePrimitive appended to the page, or
 * drops it when the canvas has no page, so a canvas without a page serves only for measuring.
 * Measures are kept per font in a deque and found again through a pointer to the last font used.
 * One-line widths use a scaled font's cached advances when drawsScaled picks it, while line
 * heights and boxed text use the full metrics.
 */
#include "print/PageCanvas.h"

#include "print/PageModel.h"
#include "print/Picture.h"

#include <QTransform>
#include <cmath>

namespace kalvor {

PageCanvas::PageCanvas(RecordedPage *page)
    : m_page(page)
{
}

void PageCanvas::reset()
{
    // Resets only the drawing state; the page and the cached font measures are kept.
    m_font = FontSpec();
    m_textColour = Qt::black;
    m_pen = PenSpec();
    m_brush.reset();
    m_cursor = QPoint();
}

void PageCanvas::setFont(const FontSpec &font)
{
    m_font = font;
}

void PageCanvas::setFontSize(double points)
{
    m_font.points = points;
}

void PageCanvas::setBold(bool bold)
{
    m_font.bold = bold;
}

void PageCanvas::setItalic(bool italic)
{
    m_font.italic = italic;
}

void PageCanvas::setUnderline(bool underline)
{
    m_font.underline = underline;
}

void PageCanvas::setInk(const QColor &colour)
{
    // Sets pen and text colour together; the brush is untouched.
    m_pen.colour = colour;
    m_textColour = colour;
}

PageCanvas::FontMeasures &PageCanvas::measures() const
{
    // Fast path: the font is the same as on the last call.
    if (m_metrics && m_metrics->font == m_font)
        return *m_metrics;
    // A document switches among a few fonts for every row; each keeps its
    // measures (and its font engine) for the canvas's life.
    for (FontMeasures &known : m_measures) {
        if (known.font == m_font) {
            m_metrics = &known;
            return known;
        }
    }
    const ScaledFont scaled = m_font.toScaledFont();
    // A new font is appended. A deque's push_back leaves existing elements in place, so m_metrics
    // and earlier references stay valid.
    m_measures.push_back(
        FontMeasures{m_font, QFontMetricsF(scaled.font), scaled.unitsPerPixel, QFontMetricsF(m_font.toQFont()), {}});
    m_metrics = &m_measures.back();
    return *m_metrics;
}

qreal PageCanvas::advance(FontMeasures &m, const QString &text)
{
    QHash<QString, qreal> &known = m.advances;
    if (const auto it = known.constFind(text); it != known.cend())
        return *it;
    // Bounded: a long printout's rows are mostly texts of their own.
    if (known.size() >= 4096)
        known.clear();
    const qreal width = m.metrics.horizontalAdvance(text);
    known.insert(text, width);
    return width;
}

int PageCanvas::textWidth(const QString &text) const
{
    FontMeasures &m = measures();
    // Texts that drawsScaled rejects are measured directly in drawing units. Others are measured
    // as the cached pixel advance times units per pixel, then rounded.
    if (!drawsScaled(text))
        return int(std::lround(m.full.horizontalAdvance(text)));
    return int(std::lround(advance(m, text) * m.unitsPerPixel));
}

int PageCanvas::textHeight(const QString &text) const
{
    Q_UNUSED(text);
    // The text is ignored, because every line of a font is equally tall.
    return int(std::lround(measures().full.height()));
}

int PageCanvas::textBoxHeight(int width, int flags, const QString &text) const
{
    // The box has a width and no height, so only the wrapping decides the height.
    return int(std::lround(textBoxSize(QSize(width, 0), flags, text).height()));
}

QSizeF PageCanvas::textBoxSize(const QSize &box, int flags, const QString &text) const
{
    // A box of no height is as tall as any page could be: only the width
    // limits the layout.
    const QRectF area(0, 0, box.width(), box.height() > 0 ? box.height() : 1e7);
    return measures().full.boundingRect(area, flags, text).size();
}

QString PageCanvas::elided(const QString &text, int width) const
{
    FontMeasures &m = measures();
    if (!drawsScaled(text))
        return m.full.elidedText(text, Qt::ElideRight, width);
    // A text that fits is returned as it is, compared as the font metrics
    // compare it (in 1/64 pixel), without laying it out again.
    const qreal room = width / m.unitsPerPixel;
    if (std::lround(advance(m, text) * 64) <= std::lround(room * 64))
        return text;
    // The text is elided in pixels of the scaled font, with the room converted from drawing units.
    return m.metrics.elidedText(text, Qt::ElideRight, room);
}

void PageCanvas::record(PagePrimitive item)
{
    // A canvas without a page drops the item, which is how measuring canvases draw nothing.
    if (m_page)
        m_page->items.append(std::move(item));
}

void PageCanvas::textOut(int x, int y, const QString &text)
{
    textOutTurned(x, y, text, 0);
}

void PageCanvas::textOutTurned(int x, int y, const QString &text, int angle)
{
    // Any angle is brought into 0–359, so −90 becomes 270 and 450 becomes 90.
    angle = ((angle % 360) + 360) % 360;
    Q_ASSERT(angle == 0 || angle == 90 || angle == 270);
    const int w = textWidth(text);
    const int h = textHeight(text);
    PagePrimitive item;
    item.kind = PagePrimitive::Kind::Text;
    item.at = QPoint(x, y);
    item.text = text;
    item.font = m_font;
    item.colour = m_textColour;
    item.angle = angle;
    // The recorded box covers the turned text. At 90 it extends w above y and h to the right of x;
    // at 270 it extends h to the left of x and w below y.
    if (angle == 90)
        item.box = QRect(x, y - w, h, w);
    else if (angle == 270)
        item.box = QRect(x - h, y, h, w);
    else
        item.box = QRect(x, y, w, h);
    record(std::move(item));
}

void PageCanvas::textBox(const QRect &box, int flags, const QString &text)
{
    PagePrimitive item;
    item.kind = PagePrimitive::Kind::TextBox;
    item.at = box.topLeft();
    item.box = box;
    item.flags = flags;
    item.text = text;
    item.font = m_font;
    item.colour = m_textColour;
    record(std::move(item));
}

void PageCanvas::line(int x1, int y1, int x2, int y2)
{
    PagePrimitive item;
    item.kind = PagePrimitive::Kind::Line;
    item.at = QPoint(x1, y1);
    item.to = QPoint(x2, y2);
    item.pen = m_pen;
    record(std::move(item));
    // The line's end becomes the cursor, so lineTo continues from it.
    m_cursor = QPoint(x2, y2);
}

void PageCanvas::lineTo(int x, int y)
{
    line(m_cursor.x(), m_cursor.y(), x, y);
}

void PageCanvas::rectangle(const QRect &box)
{
    PagePrimitive item;
    item.kind = PagePrimitive::Kind::Rect;
    item.at = box.topLeft();
    item.box = box;
    item.pen = m_pen;
    item.fill = m_brush;
    record(std::move(item));
}

void PageCanvas::fillRect(const QRect &box, const QColor &colour)
{
    PagePrimitive item;
    item.kind = PagePrimitive::Kind::Fill;
    item.at = box.topLeft();
    item.box = box;
    item.fill = colour;
    record(std::move(item));
}

void PageCanvas::drawPicture(const QRect &target, const QImage &image, const QString &source)
{
    // Null images and empty targets record nothing.
    if (image.isNull() || target.isEmpty())
        return;
    PagePrimitive item;
    item.kind = PagePrimitive::Kind::Picture;
    item.at = target.topLeft();
    item.box = target;
    item.image = image;
    item.source = source;
    record(std::move(item));
}

bool PageCanvas::drawPictureFit(const QRect &box, const QString &path)
{
    const QSize pixels = picturePixels(path);
    // Each failure (no readable size, an empty fit, an unreadable image) returns false before
    // anything is drawn.
    if (!pixels.isValid())
        return false;
    const QRect target = fitShrinkOnly(pictureUnits(pixels), box);
    if (target.isEmpty())
        return false;
    const QImage image = readPicture(path, target.size());
    if (image.isNull())
        return false;
    drawPicture(target, image, path);
    return true;
}

// With x1 = 0, x2 = 7 and a text 3 wide, the left edge is 0 + 3 − 1 = 2.
void DrawCentered(PageCanvas &canvas, int x1, int x2, const QString &text, int y)
{
    // C++ integer division rounds towards zero, as the layout requires.
    canvas.textOut(x1 + (x2 - x1) / 2 - canvas.textWidth(text) / 2, y, text);
}

} // namespace kalvor
