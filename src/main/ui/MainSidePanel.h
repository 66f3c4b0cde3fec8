#pragma once

#include "main/OrderLists.h"
#include "main/SideLists.h"

#include <QDate>
#include <QTabWidget>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QTableView;

namespace kalvor {

class RowTableModel;
class TDataModule1;

// The left side panel of the main window: the persons who appear on orders
// ("Djelatnici"), the days of the orders ("Datum") and the vehicles on
// orders ("Vozila"), each a list with its own search or conditions. The
// current row of the shown tab's list chooses the orders the main window
// lists; a move there, or to another tab, is announced with
// selectionMoved(). Reloads keep each list's current row when it still
// exists (else the first row becomes current). The reloads throw
// db::DbError; the panel's own controls run theirs as guarded actions.
class MainSidePanel : public QTabWidget
{
    Q_OBJECT
public:
    enum Tab { Persons, Dates, Vehicles };

    MainSidePanel(TDataModule1 &data, QWidget *parent = nullptr);

    Tab currentTab() const { return Tab(currentIndex()); }
    QTableView *list(Tab tab) const;

    void reloadPersons();
    void reloadDays();
    void reloadVehicles();
    // All three lists, without announcing a move.
    void reloadAll();
    // Empties the lists (no database).
    void clearAll();
    // After an order with these entries was deleted: those of them that no
    // order has any more leave their lists, the rest of the lists cannot
    // have changed with it. A list whose current row left announces the move
    // as a reload does.
    void dropEntriesWithoutOrders(const OrderSideEntries &entries);

    // The chosen row of each list; false when its list has none.
    bool currentPerson(QVariant &id, QString &name) const;
    bool currentDay(QDate &day) const;
    bool currentVehicle(int &id) const;
    OrderDateColumn dateColumn() const;
    // Whether the shown tab's list has a current row.
    bool hasSelection() const;

    // The orders of the shown tab's current row.
    ListRows ordersOfSelection(db::Transaction &read, const OrderListFilter &filter) const;

signals:
    void selectionMoved();

private:
    QWidget *buildSearchPage(Tab tab, QLineEdit *&search, const QStringList &headers);
    QWidget *buildDatesPage();
    void setRows(Tab tab, const ListRows &rows);
    // Takes the rows whose keys are `keys` out of a list.
    void dropRows(Tab tab, const QStringList &keys);
    void onCurrentMoved(Tab tab);
    // The year field: a whole number of 0 or more, else it is cleared.
    bool acceptYear();
    int year() const;

    TDataModule1 &m_data;
    QTableView *m_lists[3] = {};
    RowTableModel *m_models[3] = {};
    ListRows m_rows[3];
    QLineEdit *m_personSearch = nullptr;
    QLineEdit *m_vehicleSearch = nullptr;
    QComboBox *m_condition = nullptr;
    QLineEdit *m_year = nullptr;
    QComboBox *m_month = nullptr;
    bool m_quiet = false;
    bool m_settingRows = false;
};

} // namespace kalvor
