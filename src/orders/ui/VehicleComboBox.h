#pragma once

#include "orders/store/OrderChoiceLists.h"

#include <QComboBox>

namespace kalvor {

// The vehicle and trailer drop-downs of the order editor: each item shows
// the make and type on the left and the registration on the right in colour,
// in the open list and in the closed box alike.
class VehicleComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit VehicleComboBox(QWidget *parent = nullptr);

    // Replaces the items; with `emptyFirst` the first item stands for no
    // vehicle (the trailer's "none").
    void setVehicles(const QVector<VehicleChoice> &vehicles, bool emptyFirst = false);
    // The item of a vehicle id; none when the list does not hold it.
    void setCurrentVehicle(int id);
    // The index into the list given to setVehicles, -1 for none.
    int currentListIndex() const;

    static QColor registrationColour();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_emptyFirst = false;
};

} // namespace kalvor
