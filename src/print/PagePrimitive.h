#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>
#include <optional>

namespace kalvor {

struct ScaledFont;

// A font as the documents choose it: family, size in points and style.
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec &) const = default;
    // The font in drawing units (its pixel size is the point size in 0.01 mm).
    // "Arial" falls back to its metric twin, Liberation Sans.
    QFont toQFont() const;
    // The font as texts are measured and drawn: the same face at a size of
    // at most kScaledFontPixels pixels, under a scale back to drawing units.
    ScaledFont toScaledFont() const;
};

// A font engine keeps the measures of glyphs no larger than 255 pixels only;
// a text in a font of several hundred pixels (10 pt is 353 drawing units)
// would have every glyph of it loaded again for each measure and drawing.
// At a size of a whole multiple of 32 pixels an unhinted font of a 2048-unit
// em (Liberation Sans, Arial) measures its glyphs exactly, without the
// rounding to 1/64 pixel, so that the scaled widths stay those of the font
// in drawing units to a fraction of a unit.
inline constexpr int kScaledFontPixels = 192;

// Whether a text of one line is measured and drawn in its scaled font. One
// with a tab or a line break is measured and drawn in the font of drawing
// units, as it always was: tab stops stand every 80 pixels of the font.
bool drawsScaled(const QString &text);

// A font of whole pixels and the drawing units one of its pixels stands
// for: a text of it, scaled by `unitsPerPixel`, covers what the font of
// toQFont() covers.
struct ScaledFont
{
    QFont font;
    double unitsPerPixel = 1;
};

// A pen: colour, width in drawing units (0 is the thinnest line the output
// device draws) and style.
struct PenSpec
{
    QColor colour = Qt::black;
    int width = 0;
    Qt::PenStyle style = Qt::SolidLine;

    bool operator==(const PenSpec &) const = default;
};

// One drawing call of a page, kept so that the page can be drawn again on
// the screen, a printer or a PDF, and read back by tests. Positions and
// sizes are in drawing units on the sheet.
struct PagePrimitive
{
    enum class Kind {
        Text,     // `text` with its top left corner at `at`, turned by `angle`;
                  // `box` is the extent it covers after turning
        TextBox,  // `text` laid out in `box` by `flags` (alignment, word wrap)
        Line,     // from `at` to `to` with `pen`
        Rect,     // outline of `box` with `pen`, filled with `fill` when set
        Fill,     // `box` filled with `fill`, no outline
        Picture,  // `image` scaled into `box`
    };

    Kind kind = Kind::Text;
    QPoint at;
    QPoint to;
    QRect box;
    QString text;
    FontSpec font;
    QColor colour;           // text colour
    int angle = 0;           // 0, 90 (reads upwards) or 270 (reads downwards)
    int flags = 0;           // Qt::Alignment | Qt::TextWordWrap for a text box
    PenSpec pen;
    std::optional<QColor> fill;
    QImage image;
    QString source;          // the file a picture came from
    // A text of one line shaped ahead by the thread that laid its page out
    // (savePdfDrawnAside): its glyphs in the first face of its scaled font
    // and their places in that font's pixels, the baseline at the origin.
    // Empty when the text is shaped where it is drawn.
    QList<quint32> glyphs;
    QList<QPointF> glyphPlaces;

    // The area the primitive covers on the sheet (for a text, its measured
    // extent after turning).
    QRect bounds() const;
};

struct RecordedPage
{
    QVector<PagePrimitive> items;

    // The texts of the page in drawing order (plain and boxed).
    QStringList texts() const;
    // The first text primitive whose text is exactly `text`; nullptr if none.
    const PagePrimitive *findText(const QString &text) const;
    QVector<const PagePrimitive *> ofKind(PagePrimitive::Kind kind) const;
};

} // namespace kalvor
