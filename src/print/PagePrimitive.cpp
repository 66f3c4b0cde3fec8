#include "print/PagePrimitive.h"

#include <QFont>

namespace kalvor {

namespace {

// The size of the font in drawing units: 1 pt is 2540 / 72 units.
int unitPixels(double points)
{
    return qMax(1, qRound(points * 2540.0 / 72.0));
}

QFont fontOfPixels(const FontSpec &spec, int pixels)
{
    QFont font;
    font.setFamilies({spec.family, QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixels);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Hinting would bend the widths towards whole device pixels, which
    // differ per device; unhinted, a glyph's advance is its design width
    // scaled, so that any size measures the same after scaling.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

QFont FontSpec::toQFont() const
{
    return fontOfPixels(*this, unitPixels(points));
}

ScaledFont FontSpec::toScaledFont() const
{
    // A font larger than the limit is scaled from the limit's size; a
    // smaller one (which no printout uses) stays as it is.
    const int units = unitPixels(points);
    const int pixels = qMin(units, kScaledFontPixels);
    return ScaledFont{fontOfPixels(*this, pixels), double(units) / pixels};
}

bool drawsScaled(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

QRect PagePrimitive::bounds() const
{
    if (kind == Kind::Line)
        return QRect(at, to).normalized();
    return box;
}

QStringList RecordedPage::texts() const
{
    QStringList result;
    for (const PagePrimitive &item : items) {
        if (item.kind == PagePrimitive::Kind::Text || item.kind == PagePrimitive::Kind::TextBox)
            result << item.text;
    }
    return result;
}

const PagePrimitive *RecordedPage::findText(const QString &text) const
{
    for (const PagePrimitive &item : items) {
        if ((item.kind == PagePrimitive::Kind::Text || item.kind == PagePrimitive::Kind::TextBox) && item.text == text)
            return &item;
    }
    return nullptr;
}

QVector<const PagePrimitive *> RecordedPage::ofKind(PagePrimitive::Kind kind) const
{
    QVector<const PagePrimitive *> result;
    for (const PagePrimitive &item : items) {
        if (item.kind == kind)
            result << &item;
    }
    return result;
}

} // namespace kalvor
