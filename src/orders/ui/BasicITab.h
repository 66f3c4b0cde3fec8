#pragma once

#include "orders/store/OrderChoiceLists.h"
#include "orders/ui/OrderTabPage.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalvor {

class CountryComboBox;
class VehicleComboBox;

// "Osnovni podaci I": place, label, dates, crew, loaders, vehicle and
// trailer with their masses, relation, task and the allowance country.
class BasicITab : public OrderTabPage
{
    Q_OBJECT
public:
    BasicITab(OrderEditing &editing, QWidget *parent = nullptr);

    bool focusField(OrderField field, int row) override;

private:
    void fillLists();
    void refresh();
    void refreshCrew();
    void refreshVehicles();
    void refreshLoaders();
    QWidget *buildCrew();
    QWidget *buildVehicles();

    QLineEdit *m_place = nullptr;
    QLineEdit *m_label = nullptr;
    QLabel *m_labelNote = nullptr;
    QDateEdit *m_orderDate = nullptr;
    QDateEdit *m_accountingDate = nullptr;
    QComboBox *m_crew[4] = {};
    QLabel *m_storedFirstDriver = nullptr;
    QComboBox *m_loaderChoice = nullptr;
    QListWidget *m_loaders = nullptr;
    VehicleComboBox *m_vehicle = nullptr;
    VehicleComboBox *m_trailer = nullptr;
    QLineEdit *m_vehicleMasses[3] = {};
    QLineEdit *m_trailerMasses[3] = {};
    QLabel *m_lastKm = nullptr;
    QLineEdit *m_relation = nullptr;
    QComboBox *m_relations = nullptr;
    QLineEdit *m_task = nullptr;
    CountryComboBox *m_country = nullptr;
    // The lists the drop-downs were last filled with: an opening with the
    // same lists leaves them as they are.
    OrderChoiceLists m_filled;
    bool m_anyFilled = false;
};

} // namespace kalvor
