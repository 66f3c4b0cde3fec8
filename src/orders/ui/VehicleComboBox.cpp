/*
 * Shows vehicles in a combo box whose items carry the make and type as text, the id as item data
 * and the registration in a role of its own. One drawing function serves both the open list,
 * through the item delegate, and the closed box, through paintEvent. setVehicles can put an empty
 * item first, which shifts every index by one; setCurrentVehicle and currentListIndex account for
 * that shift. Both setters block signals, so filling or selecting from code emits no change of the
 * current item.
 */
#include "orders/ui/VehicleComboBox.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace kalvor {

namespace {

// Roles above Qt::UserRole; addItem puts its data in Qt::UserRole itself, so the id is stored
// there (which findData searches) as well as in kIdRole.
constexpr int kRegistrationRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole + 2;

// Make and type left, registration right in colour.
void drawVehicle(QPainter *painter, const QRect &rect, const QString &make, const QString &registration,
                 const QPalette &palette, bool selected)
{
    const QRect inner = rect.adjusted(4, 0, -4, 0);
    painter->save();
    painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    // The registration keeps its full width plus an 8-unit gap, and the make and type is elided
    // into what remains of the padded rectangle.
    const int registrationWidth = painter->fontMetrics().horizontalAdvance(registration) + 8;
    painter->drawText(inner.adjusted(0, 0, -registrationWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(make, Qt::ElideRight, inner.width() - registrationWidth));
    // A selected item draws both parts in the highlighted text colour; otherwise the registration
    // takes registrationColour.
    painter->setPen(selected ? palette.color(QPalette::HighlightedText) : VehicleComboBox::registrationColour());
    painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, registration);
    painter->restore();
}

class VehicleItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString make = opt.text;
        opt.text.clear();
        // The style draws the background and selection with the text cleared, so that drawVehicle
        // alone draws the two texts.
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        drawVehicle(painter, option.rect, make, index.data(kRegistrationRole).toString(), option.palette,
                    option.state & QStyle::State_Selected);
    }
};

} // namespace

VehicleComboBox::VehicleComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new VehicleItemDelegate(this));
    // The width follows a minimum contents length of 28 characters rather than the longest item.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(28);
}

QColor VehicleComboBox::registrationColour()
{
    return QColor(Qt::darkBlue);
}

void VehicleComboBox::setVehicles(const QVector<VehicleChoice> &vehicles, bool emptyFirst)
{
    const QSignalBlocker block(this);
    clear();
    m_emptyFirst = emptyFirst;
    if (emptyFirst)
        addItem(QString(), -1);
    for (const VehicleChoice &v : vehicles) {
        addItem(v.makeAndType, v.id);
        setItemData(count() - 1, v.registration, kRegistrationRole);
        setItemData(count() - 1, v.id, kIdRole);
    }
    // No item is current after filling, not even the empty one; setCurrentVehicle chooses it.
    setCurrentIndex(-1);
}

void VehicleComboBox::setCurrentVehicle(int id)
{
    const QSignalBlocker block(this);
    // A negative id selects the empty item when there is one and nothing otherwise; an id that the
    // list does not hold makes findData return -1, which also selects nothing.
    const int index = id < 0 ? (m_emptyFirst ? 0 : -1) : findData(id);
    setCurrentIndex(index);
}

int VehicleComboBox::currentListIndex() const
{
    const int index = currentIndex();
    if (index < 0)
        return -1;
    // With the empty item first, box index 0 (the empty item) gives -1 and box index 3 gives list
    // index 2.
    return m_emptyFirst ? index - 1 : index;
}

void VehicleComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString make = opt.currentText;
    // The frame and arrow are drawn with the current text cleared; the two texts then go into the
    // edit field's rectangle.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // With no current item only the empty box is drawn.
    if (currentIndex() >= 0)
        drawVehicle(&painter, field, make, itemData(currentIndex(), kRegistrationRole).toString(), palette(), false);
}

} // namespace kalvor
