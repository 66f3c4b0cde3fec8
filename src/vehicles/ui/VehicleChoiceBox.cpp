/*
 * Provides a combo box of vehicles whose items carry the vehicle id as item data and the plate
 * under PlateRole. A delegate draws each item normally and then overlays the plate, right-aligned.
 * setVehicles() rebuilds the list with signals blocked, and currentVehicle() and selectVehicle()
 * map between items and ids.
 */
#include "vehicles/ui/VehicleChoiceBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace kalvor {

namespace {

class PlateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Items without a plate, such as the leading texts, are painted as plain items.
        const QString plate = index.data(VehicleChoiceBox::PlateRole).toString();
        if (plate.isEmpty())
            return;
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? QColor(Qt::yellow) : QColor(Qt::blue));
        // The plate is drawn over the default text, inset 4 pixels from each side and
        // right-aligned.
        painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, plate);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Widens the item by the plate's text width plus 16 pixels, so a plate 60 pixels wide adds
        // 76 pixels.
        size.rwidth() += option.fontMetrics.horizontalAdvance(index.data(VehicleChoiceBox::PlateRole).toString()) + 16;
        return size;
    }
};

} // namespace

VehicleChoiceBox::VehicleChoiceBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new PlateDelegate(this));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void VehicleChoiceBox::setVehicles(const QVector<VehicleChoice> &vehicles, const QStringList &leading)
{
    // Blocks signals so clearing and refilling does not emit currentIndexChanged, which the
    // overviews use to refresh the list.
    const QSignalBlocker block(this);
    clear();
    for (const QString &text : leading)
        addItem(text, -1);
    for (const VehicleChoice &v : vehicles) {
        addItem(v.makeAndModel, v.id);
        setItemData(count() - 1, v.plate, PlateRole);
        setItemData(count() - 1, v.plate + QStringLiteral("  ") + v.makeAndModel, Qt::ToolTipRole);
    }
}

VehicleChoice VehicleChoiceBox::currentVehicle() const
{
    // With no current item, an empty VehicleChoice is returned.
    if (currentIndex() < 0)
        return {};
    return {currentData().toInt(), currentText(), currentData(PlateRole).toString()};
}

void VehicleChoiceBox::selectVehicle(int id)
{
    // findData returns -1 for an id that is not listed, which leaves no item selected. An id of -1
    // also selects nothing rather than a leading item.
    setCurrentIndex(id == -1 ? -1 : findData(id));
}

} // namespace kalvor
