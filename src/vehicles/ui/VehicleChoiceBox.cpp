#include "vehicles/ui/VehicleChoiceBox.h"

#include "core/TDataModule1.h"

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
        const QString plate = index.data(VehicleChoiceBox::PlateRole).toString();
        if (plate.isEmpty())
            return;
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? QColor(Qt::yellow) : QColor(Qt::blue));
        painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, plate);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += option.fontMetrics.horizontalAdvance(index.data(VehicleChoiceBox::PlateRole).toString()) + 16;
        return size;
    }
};

} // namespace

VehicleChoiceBox::VehicleChoiceBox(QWidget *parent)
    : VehicleChoiceBox(false, parent)
{
}

VehicleChoiceBox::VehicleChoiceBox(bool allItem, QWidget *parent)
    : QComboBox(parent)
    , m_allItem(allItem)
{
    setItemDelegate(new PlateDelegate(this));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void VehicleChoiceBox::setVehicles(const QVector<RecordVehicleChoice> &vehicles, const QStringList &leading)
{
    const QSignalBlocker block(this);
    clear();
    for (const QString &text : leading)
        addItem(text, -1);
    for (const RecordVehicleChoice &v : vehicles) {
        addItem(v.make, v.id);
        setItemData(count() - 1, v.plate, PlateRole);
        setItemData(count() - 1, v.exportName(), Qt::ToolTipRole);
    }
}

void VehicleChoiceBox::fill(TDataModule1 &data)
{
    const int chosen = currentVehicleId();
    setVehicles(LoadRecordVehicleChoices(data.Read));
    if (m_allItem) {
        const QSignalBlocker block(this);
        insertItem(0, QStringLiteral("Sva vozila"), -1);
        insertSeparator(1);
    }
    selectVehicle(chosen);
}

RecordVehicleChoice VehicleChoiceBox::currentVehicle() const
{
    const QVariant id = currentData();
    if (currentIndex() < 0 || !id.isValid())
        return {};
    return {id.toInt(), currentText(), currentData(PlateRole).toString()};
}

QString VehicleChoiceBox::currentExportName() const
{
    const RecordVehicleChoice vehicle = currentVehicle();
    return vehicle.id == -1 ? QString() : vehicle.exportName();
}

void VehicleChoiceBox::selectVehicle(int id)
{
    const int index = id == -1 ? -1 : findData(id);
    setCurrentIndex(index >= 0 ? index : (m_allItem && count() > 0 ? 0 : -1));
}

} // namespace kalvor
