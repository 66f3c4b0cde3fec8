/*
 * A combo box of currency items drawn by CurrencyItemDelegate, both in its drop-down and when
 * closed. Items are whole item strings holding code and name; currentCode and setCurrentCode
 * translate to and from the code through ItemCode and FindCurrencyIndex. fill reads the list
 * through the given transaction.
 */
#include "core/ui/CurrencyComboBox.h"

#include "core/CurrencyList.h"
#include "core/ui/CurrencyItemDelegate.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace kalvor {

CurrencyComboBox::CurrencyComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new CurrencyItemDelegate(this));
    view()->setMinimumWidth(CurrencyItemDelegate::dropDownWidth);
}

void CurrencyComboBox::fill(db::Transaction &read)
{
    setItems(FillCurrencyList(read));
}

void CurrencyComboBox::setItems(const QStringList &items)
{
    clear();
    addItems(items);
    // After a refill nothing is selected; callers pick the currency with setCurrentCode.
    setCurrentIndex(-1);
    // Wide enough for the longest item as it is drawn (code in bold, then
    // the name); the list is filled after the screen is built.
    int text = 0;
    for (const QString &item : items)
        text = std::max(text, CurrencyItemDelegate::itemWidth(item, font()));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // sizeFromContents adds the style's frame and arrow to the measured text width, so the widest
    // item fits in the closed box.
    setMinimumWidth(style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                              QSize(text, fontMetrics().height()), this).width());
}

QString CurrencyComboBox::currentCode() const
{
    // Nothing selected gives an empty code rather than the text of some item.
    return currentIndex() < 0 ? QString() : ItemCode(currentText());
}

void CurrencyComboBox::setCurrentCode(const QString &code)
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    // The lookup works on the item texts as shown; the index FindCurrencyIndex returns is set as
    // it is.
    setCurrentIndex(FindCurrencyIndex(items, code));
}

void CurrencyComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text makes the style draw only the frame and arrow; the current item is then
    // drawn by the delegate's routine inside the edit-field rectangle.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        CurrencyItemDelegate::drawItem(painter, field, currentText(), false, font());
}

} // namespace kalvor
