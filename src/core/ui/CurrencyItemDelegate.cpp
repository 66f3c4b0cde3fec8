/*
 * Paints currency items as two columns, code and name, at fixed pixel offsets. The static helpers
 * are shared with CurrencyComboBox, so the closed box and its open list draw and measure items the
 * same way.
 */
#include "core/ui/CurrencyItemDelegate.h"

#include "core/CurrencyList.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kalvor {

namespace {
// Pixel offsets from the item's left edge for the code and the name, and from its top edge for
// both.
constexpr int codeLeft = 3;
constexpr int nameLeft = 35;
constexpr int top = 1;
} // namespace

int CurrencyItemDelegate::itemWidth(const QString &item, const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    const int code = codeLeft + QFontMetrics(bold).horizontalAdvance(ItemCode(item));
    const int name = nameLeft + QFontMetrics(font).horizontalAdvance(ItemName(item));
    // The wider column plus codeLeft again as a right margin: a code ending at 3 + 30 = 33 and a
    // name ending at 35 + 60 = 95 give 95 + 3 = 98.
    return std::max(code, name) + codeLeft;
}

void CurrencyItemDelegate::drawItem(QPainter &painter, const QRect &rect, const QString &item, bool selected,
                                    const QFont &font)
{
    // Font and pen are changed on a painter that belongs to the caller, so its state is saved and
    // restored around them.
    painter.save();
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(selected ? QColor(Qt::yellow) : QColor(Qt::blue));
    painter.drawText(rect.adjusted(codeLeft, top, 0, 0), Qt::AlignLeft | Qt::AlignTop, ItemCode(item));
    painter.setFont(font);
    painter.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(rect.adjusted(nameLeft, top, 0, 0), Qt::AlignLeft | Qt::AlignTop, ItemName(item));
    painter.restore();
}

void CurrencyItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // drawItem draws only text, so the background is filled here first, with the highlight colour
    // on the selected item.
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    drawItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(), selected, option.font);
}

QSize CurrencyItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row asks for the fixed drop-down width; the height stays the one the base class
    // computes.
    size.setWidth(dropDownWidth);
    return size;
}

} // namespace kalvor
