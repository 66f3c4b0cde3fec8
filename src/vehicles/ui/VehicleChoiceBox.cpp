#include "vehicles/ui/VehicleChoiceBox.h"

#include "core/TDataModule1.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace kalvor {

namespace {

constexpr int IdRole = Qt::UserRole;
constexpr int PlateRole = Qt::UserRole + 1;

// Make on the left, plate right-aligned in blue (yellow when selected).
class VehicleItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString plate = index.data(PlateRole).toString();
        if (plate.isEmpty())
            return;
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? QColor(Qt::yellow) : QColor(Qt::blue));
        painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, plate);
        painter->restore();
    }
};

} // namespace

VehicleChoiceBox::VehicleChoiceBox(bool allItem, QWidget *parent)
    : QComboBox(parent)
    , m_allItem(allItem)
{
    setItemDelegate(new VehicleItemDelegate(this));
    setMinimumContentsLength(30);
}

void VehicleChoiceBox::fill(TDataModule1 &data)
{
    const int chosen = currentVehicle();
    m_vehicles = LoadRecordVehicleChoices(data.Read);
    const QSignalBlocker block(this);
    clear();
    if (m_allItem) {
        addItem(QStringLiteral("Sva vozila"), -1);
        insertSeparator(1);
    }
    for (const RecordVehicleChoice &v : m_vehicles) {
        addItem(v.make, v.id);
        setItemData(count() - 1, v.plate, PlateRole);
    }
    setCurrentVehicle(chosen);
}

int VehicleChoiceBox::currentVehicle() const
{
    const QVariant id = currentData(IdRole);
    return id.isValid() ? id.toInt() : -1;
}

void VehicleChoiceBox::setCurrentVehicle(int id)
{
    const int index = id == -1 ? -1 : findData(id, IdRole);
    setCurrentIndex(index >= 0 ? index : (m_allItem ? 0 : -1));
}

QString VehicleChoiceBox::currentExportName() const
{
    const int id = currentVehicle();
    for (const RecordVehicleChoice &v : m_vehicles)
        if (v.id == id)
            return v.exportName();
    return {};
}

} // namespace kalvor
