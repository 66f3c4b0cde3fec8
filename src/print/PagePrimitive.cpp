#include "print/PagePrimitive.h"

#include <QFont>

namespace kalvor {

QFont FontSpec::toQFont() const
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans")});
    // Sizes in drawing units: 1 pt is 2540 / 72 units. Hinting would bend
    // the widths towards whole device pixels, which differ per device.
    font.setPixelSize(qMax(1, qRound(points * 2540.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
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
