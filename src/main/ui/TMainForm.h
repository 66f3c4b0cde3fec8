#pragma once

#include "core/OrderOpener.h"
#include "main/OrderKind.h"
#include "main/OrderLists.h"
#include "main/SideLists.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QTableView;
class QTimer;

namespace kalvor {

class TDataModule1;
class Settings;
class Prompter;
class TOptionForm;
class TObradaValuta;
class TBlagajnaForm;
class TPocetnaStanja;
class TDrzaveDnevnice;
class TVozilaForm;
class VehicleRecordScreens;
class TDjelatniciForm;
class TPartneriForm;
class TNoviNalog;
class TSearchForm;
class TDnevnikBlagajna;
class TEvidencijaForm;
class MainSidePanel;
class OrderListModel;
class OrderDetailPane;

// The home screen: the travel orders of the side panel's chosen person, day
// or vehicle (or of the search), narrowed by country and sorted, with the
// header and the detail pane of the chosen order; every other screen opens
// from its menu. Every showing of it (at start, and after the settings
// screen is closed either way) reopens the database with the current
// settings and brings its schema up to date before anything is listed.
class TMainForm : public QMainWindow, public OrderOpener
{
    Q_OBJECT
public:
    TMainForm(TDataModule1 &data, Settings &settings, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The on-show step; returns whether the database could be opened.
    bool runShowStep();
    int showCount() const { return m_showCount; }

    // Status bar panels (first: product, third: clock, last: rights notice).
    QString statusPanelText(int index) const;
    void refreshTitle();
    // Writes the clock panel when its text changed; true when it wrote.
    bool updateClock();

    // "Nalog" → "Novi": the editor prepares a new order. Returns the
    // editor's result (Accepted when the order was saved).
    int newOrder();
    // Opens a stored order in the editor unless it is of another kind or
    // cannot be read, and says what came of it.
    OrderOpenResult openOrderResult(int orderId);
    bool OpenOrder(int orderId) override;
    // The editor, created with the first use and reused.
    TNoviNalog *orderEditor();
    // Reloads the three side lists, each keeping its current row, and then
    // the order list.
    void RefreshSideLists();

    // The order list's commands on its current row.
    void viewCurrentOrder();
    void deleteCurrentOrder();
    // After an order with these side entries was deleted: it leaves the
    // order list, and a person, day or vehicle that no other order has
    // leaves its side list; the order list follows a side row that moved.
    void orderDeleted(int orderId, const OrderSideEntries &entries);
    void newOrderBasedOnCurrent();
    // "Svi nalozi" and "Pretraživanje...".
    void showAllOrders();
    void openSearch();
    TSearchForm *searchForm() const { return m_search; }
    MainSidePanel *sidePanel() const { return m_side; }
    QTableView *orderList() const { return m_orderList; }
    // The id of the order list's current row, -1 when none.
    int currentOrderId() const;
    // Lists the orders again: the search's while the search window is open,
    // else those of the side panel's current row; the current row stays.
    void reloadOrders();

    void openOptions();
    TOptionForm *optionForm() const;
    void openCurrencies();
    void openCountries();
    void openCashRegister();
    void addCashEntry();
    void openOpeningBalances();
    void openEmployees();
    void openVehicles();
    // "Evidencija naloga": the order register, modally.
    void openRegister();
    TEvidencijaForm *registerForm() const { return m_register; }
    VehicleRecordScreens *vehicleRecords() const { return m_vehicleRecords; }
    void openAbout();
    // "Uputstva": the manual in the system's viewer, or a message saying
    // why not.
    void openManual();
    void openManualFile(const QString &path);
    static QString manualPath();
    bool detailsVisible() const { return m_detailsVisible; }
    void exitProgram();

    // The widths of "Relacija" and "Država" for an order list `width`
    // pixels wide whose other columns take `others`: the two share what the
    // other columns leave, 120 to 100.
    static QPair<int, int> routeAndCountryWidths(int width, int others = 514);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void createCentral();
    QWidget *createOrderPart();
    void createStatusBar();
    void restorePositions();
    void fillCurrencyLists();
    void fillCountryFilter();
    void fillYearFilter();
    void storePositions() const;
    OrderListFilter currentFilter() const;
    void setOrderRows(const ListRows &rows);
    void onOrderMoved();
    void updateHeader();
    void updateDetailPane();
    void onFilterChanged();
    void onSearchShown();
    void onSearchClosed();
    void runSearch();
    void selectOrder(int orderId);
    void fitOrderColumns();
    bool searching() const;

    TDataModule1 &m_data;
    Settings &m_settings;
    QLabel *m_title = nullptr;
    QList<QLabel *> m_panels;
    QTimer *m_clock = nullptr;
    QAction *m_detailsSwitch = nullptr;
    TOptionForm *m_options = nullptr;
    TObradaValuta *m_currencies = nullptr;
    TBlagajnaForm *m_cashRegister = nullptr;
    TPocetnaStanja *m_openingBalances = nullptr;
    TDrzaveDnevnice *m_countries = nullptr;
    TDjelatniciForm *m_employees = nullptr;
    TPartneriForm *m_partners = nullptr;
    TVozilaForm *m_vehicles = nullptr;
    VehicleRecordScreens *m_vehicleRecords = nullptr;
    TNoviNalog *m_editor = nullptr;
    TSearchForm *m_search = nullptr;
    TDnevnikBlagajna *m_cashJournal = nullptr;
    TEvidencijaForm *m_register = nullptr;

    QSplitter *m_splitter = nullptr;
    MainSidePanel *m_side = nullptr;
    QComboBox *m_sort = nullptr;
    QComboBox *m_country = nullptr;
    QLabel *m_yearCaption = nullptr;
    QComboBox *m_year = nullptr;
    QTableView *m_orderList = nullptr;
    OrderListModel *m_orderModel = nullptr;
    QWidget *m_header = nullptr;
    QLabel *m_departure = nullptr;
    QLabel *m_return = nullptr;
    QLabel *m_label = nullptr;
    // Where the detail pane of the chosen order sits.
    QWidget *m_detailHost = nullptr;
    OrderDetailPane *m_detailPane = nullptr;
    QScrollArea *m_detailScroll = nullptr;

    int m_sideWidth = 260;
    bool m_settingOrders = false;
    bool m_yearFilled = false;
    int m_showCount = 0;
    bool m_inShowStep = false;
    bool m_detailsVisible = true;
};

} // namespace kalvor
