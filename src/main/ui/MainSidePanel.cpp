/*
 * Builds the side panel's three tabs and keeps them in step with the database. Each tab is a table
 * view over a RowTableModel. Each reload reads its rows through the data module's Read transaction
 * and hands them to setRows. setRows keeps the raw rows in m_rows and shows text and a key for
 * each row; the key identifies the current row across reloads and drops. m_quiet and m_settingRows
 * hold back selectionMoved during bulk reloads and while rows are swapped, so a real move of the
 * shown tab's current row is announced once. The panel's own controls run their reloads through
 * ActionGuard::run.
 */
#include "main/ui/MainSidePanel.h"

#include "core/Formats.h"
#include "core/TDataModule1.h"
#include "core/db/Transaction.h"
#include "main/SideLists.h"
#include "main/ui/ActionGuard.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

const char *const kMonths[] = {"Siječanj", "Veljača", "Ožujak",  "Travanj",  "Svibanj",  "Lipanj",
                               "Srpanj",   "Kolovoz", "Rujan",   "Listopad", "Studeni",  "Prosinac"};

// Row height is the font height plus 6 pixels, so rows follow the font size rather than the
// style's default.
QTableView *makeList(QWidget *parent, QAbstractItemModel *model, const QString &name)
{
    auto *view = new QTableView(parent);
    SetUpListView(view, model, name);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    InstallWheelRowStep(view);
    InstallExportTableAction(view);
    return view;
}

// Persons are keyed by id and name joined with a newline: id 12 and name "B" give "12\nB", and a
// null id gives "\nB", so a person without id never matches one with id 0 ("0\nB").
QString personKey(const QVariant &id, const QString &name)
{
    return (id.isNull() ? QString() : id.toString()) + QLatin1Char('\n') + name;
}

} // namespace

MainSidePanel::MainSidePanel(TDataModule1 &data, QWidget *parent)
    : QTabWidget(parent)
    , m_data(data)
{
    // Tabs must be added in the order of the Tab enum (Persons, Dates, Vehicles), because
    // currentTab() casts currentIndex() straight to Tab.
    setObjectName(QStringLiteral("sidePanel"));
    setTabPosition(QTabWidget::South);
    addTab(buildSearchPage(Persons, m_personSearch, {QStringLiteral("Djelatnik")}), QStringLiteral("Djelatnici"));
    addTab(buildDatesPage(), QStringLiteral("Datum"));
    addTab(buildSearchPage(Vehicles, m_vehicleSearch, {QStringLiteral("Oznaka"), QStringLiteral("Marka i tip")}),
           QStringLiteral("Vozila"));
    // Another tab means another list chooses the orders, so the switch is announced unless a quiet
    // reload is running.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!m_quiet)
            emit selectionMoved();
    });
}

// `search` is a reference to the member pointer, so the new line edit lands in m_personSearch or
// m_vehicleSearch.
QWidget *MainSidePanel::buildSearchPage(Tab tab, QLineEdit *&search, const QStringList &headers)
{
    const QString prefix = tab == Persons ? QStringLiteral("person") : QStringLiteral("vehicle");
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Pronađi:"), page));
    search = new QLineEdit(page);
    search->setObjectName(prefix + QStringLiteral("Search"));
    row->addWidget(search, 1);
    auto *clear = new QToolButton(page);
    clear->setObjectName(prefix + QStringLiteral("SearchClear"));
    clear->setText(QStringLiteral("X"));
    clear->setToolTip(QStringLiteral("Očisti"));
    row->addWidget(clear);
    layout->addLayout(row);

    // Model and view are stored at index `tab`; setRows, list() and the current* getters all rely
    // on that slot.
    m_models[tab] = new RowTableModel(headers, this);
    m_lists[tab] = makeList(page, m_models[tab], prefix + QStringLiteral("List"));
    layout->addWidget(m_lists[tab], 1);
    // Every move of the current row goes through onCurrentMoved, which drops moves of hidden tabs
    // and moves caused by setRows itself.
    connect(m_lists[tab]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, tab] { onCurrentMoved(tab); });

    const auto reload = [this, tab] {
        // The read happens before setRows is called, so a database failure leaves the list as it
        // was and ActionGuard reports it.
        ActionGuard::run([this, tab] { tab == Persons ? reloadPersons() : reloadVehicles(); });
    };
    connect(search, &QLineEdit::returnPressed, this, reload);
    connect(clear, &QToolButton::clicked, this, [search, reload] {
        // Cleared first, so the reload reads with an empty search text.
        search->clear();
        reload();
    });
    return page;
}

QWidget *MainSidePanel::buildDatesPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Uvjet:"), page), 0, 0);
    m_condition = new QComboBox(page);
    m_condition->setObjectName(QStringLiteral("dateCondition"));
    // Entries are in the order of OrderDateColumn, since dateColumn() casts the index 0 to 3
    // directly.
    m_condition->addItems({QStringLiteral("Datum naloga"), QStringLiteral("Datum obrade naloga"),
                           QStringLiteral("Datum unosa u bazu"), QStringLiteral("Datum promjene")});
    grid->addWidget(m_condition, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Godina"), page), 1, 0);
    m_year = new QLineEdit(page);
    m_year->setObjectName(QStringLiteral("dateYear"));
    m_year->setMaximumWidth(m_year->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    grid->addWidget(m_year, 1, 1);
    m_month = new QComboBox(page);
    m_month->setObjectName(QStringLiteral("dateMonth"));
    // This entry takes index 0, so the twelve months take indexes 1 to 12 and currentIndex()
    // passes to OrderDays as the month number.
    m_month->addItem(QStringLiteral("Zanemari"));
    for (const char *month : kMonths)
        m_month->addItem(QString::fromUtf8(month));
    grid->addWidget(m_month, 1, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    m_models[Dates] = new RowTableModel({QStringLiteral("Datum")}, this);
    m_lists[Dates] = makeList(page, m_models[Dates], QStringLiteral("dateList"));
    layout->addWidget(m_lists[Dates], 1);
    connect(m_lists[Dates]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { onCurrentMoved(Dates); });

    const auto reload = [this] { ActionGuard::run([this] { reloadDays(); }); };
    // activated fires only on a user's choice, so programmatic changes of the combos do not
    // reload.
    connect(m_condition, &QComboBox::activated, this, reload);
    connect(m_month, &QComboBox::activated, this, reload);
    // Enter with anything but a whole number clears the field and reloads;
    // leaving it with anything else clears it.
    connect(m_year, &QLineEdit::returnPressed, this, [this, reload] {
        acceptYear();
        reload();
    });
    // editingFinished also follows an Enter; an accepted text is left alone, so the second call
    // changes nothing. Leaving the field without Enter does not reload.
    connect(m_year, &QLineEdit::editingFinished, this, [this] { acceptYear(); });
    return page;
}

// Accepts an empty text or a non-negative whole number that starts with a digit. "+5" converts to
// 5 but starts with '+', so it is cleared, as are "-3" and "abc". Returns false after clearing.
bool MainSidePanel::acceptYear()
{
    const QString text = m_year->text().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (text.isEmpty() || (ok && value >= 0 && text.front().isDigit()))
        return true;
    m_year->clear();
    return false;
}

// Applies the same test as acceptYear but changes nothing: " 2023 " gives 2023; an empty or
// refused text gives -1.
int MainSidePanel::year() const
{
    bool ok = false;
    const QString text = m_year->text().trimmed();
    const int value = text.toInt(&ok);
    return ok && value >= 0 && !text.isEmpty() && text.front().isDigit() ? value : -1;
}

QTableView *MainSidePanel::list(Tab tab) const
{
    return m_lists[tab];
}

void MainSidePanel::setRows(Tab tab, const ListRows &rows)
{
    QVector<RowTableModel::Row> shown;
    shown.reserve(rows.rows.size());
    for (const QVariantList &row : rows.rows) {
        switch (tab) {
        case Persons:
            // The shown cell is the name (column 0); the key joins the id (column 1) and the name.
            shown.append({{row.value(0).toString()}, personKey(row.value(1), row.value(0).toString())});
            break;
        case Dates: {
            const QDate day = row.value(0).toDate();
            // A row without a valid date shows "N/A" and gets the empty key.
            shown.append({{day.isValid() ? formatShortDate(day) : QStringLiteral("N/A")},
                          day.isValid() ? day.toString(Qt::ISODate) : QString()});
            break;
        }
        case Vehicles:
            // Vehicles show columns 1 and 2 and are keyed by column 0, the id that currentVehicle
            // reads.
            shown.append({{row.value(1).toString(), row.value(2).toString()}, row.value(0).toString()});
            break;
        }
    }
    QTableView *view = m_lists[tab];
    const bool wasCurrent = view->currentIndex().isValid();
    // The key of the current row before the swap, to be compared afterwards.
    const QString before = wasCurrent ? m_models[tab]->row(view->currentIndex().row()).key : QString();
    // The move is announced once, after the rows are in place.
    m_settingRows = true;
    // m_rows and the model are built in the same row order, so a view row indexes m_rows directly.
    m_rows[tab] = rows;
    ReloadKeepingRow(view, [&] { m_models[tab]->setRows(shown); });
    m_settingRows = false;
    const bool isCurrent = view->currentIndex().isValid();
    const QString after = isCurrent ? m_models[tab]->row(view->currentIndex().row()).key : QString();
    // Announces only a real change. A reload that keeps the same person current stays silent.
    // Losing that person, so the first row becomes current, announces.
    if (wasCurrent != isCurrent || before != after)
        onCurrentMoved(tab);
}

void MainSidePanel::onCurrentMoved(Tab tab)
{
    // Only the shown tab's list chooses the orders, so moves in hidden tabs are not announced.
    if (!m_quiet && !m_settingRows && tab == currentTab())
        emit selectionMoved();
}

void MainSidePanel::reloadPersons()
{
    setRows(Persons, PersonsOnOrders(m_data.Read, m_personSearch->text()));
}

void MainSidePanel::reloadDays()
{
    setRows(Dates, OrderDays(m_data.Read, dateColumn(), year(), m_month->currentIndex()));
}

void MainSidePanel::reloadVehicles()
{
    setRows(Vehicles, VehiclesOnOrders(m_data.Read, m_vehicleSearch->text()));
}

// The previous m_quiet is restored, not reset to false, so a nested quiet caller stays quiet. The
// catch restores it too, so a failing read cannot leave the panel silent; the DbError goes on to
// the caller.
void MainSidePanel::reloadAll()
{
    const bool quiet = m_quiet;
    m_quiet = true;
    try {
        reloadPersons();
        reloadDays();
        reloadVehicles();
    } catch (...) {
        m_quiet = quiet;
        throw;
    }
    m_quiet = quiet;
}

void MainSidePanel::clearAll()
{
    const bool quiet = m_quiet;
    m_quiet = true;
    // Empty ListRows need no database, so nothing here can fail midway.
    for (Tab tab : {Persons, Dates, Vehicles})
        setRows(tab, ListRows{});
    m_quiet = quiet;
}

void MainSidePanel::dropEntriesWithoutOrders(const OrderSideEntries &entries)
{
    // Only entries that are still listed are checked against the database.
    const auto listed = [this](Tab tab, const QString &key) { return m_models[tab]->rowOfKey(key) >= 0; };
    // The checks in one read transaction.
    db::TransactionGuard read(m_data.Read);
    QStringList persons;
    for (const auto &[name, id] : entries.persons) {
        const QString key = personKey(id, name.toString());
        // A person who appears twice among the entries is checked once.
        if (listed(Persons, key) && !persons.contains(key) && !PersonHasOrders(m_data.Read, name, id))
            persons << key;
    }
    QStringList days;
    // Only the date of the chosen condition matters, because the Dates list shows the days of that
    // column only.
    const QDate day = entries.days[int(dateColumn())];
    // An invalid date maps to the empty key, which is the key of the "N/A" row.
    const QString dayKey = day.isValid() ? day.toString(Qt::ISODate) : QString();
    if (listed(Dates, dayKey) && !DayHasOrders(m_data.Read, dateColumn(), day))
        days << dayKey;
    QStringList vehicles;
    for (int id : entries.vehicles) {
        if (listed(Vehicles, QString::number(id)) && !VehicleHasOrders(m_data.Read, id))
            vehicles << QString::number(id);
    }
    read.commit();
    // Rows are dropped only after every check has passed and the read has been committed, so a
    // failing check changes no list.
    dropRows(Persons, persons);
    dropRows(Dates, days);
    dropRows(Vehicles, vehicles);
}

void MainSidePanel::dropRows(Tab tab, const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    // Edits a copy, because setRows compares against and then replaces m_rows.
    ListRows rows = m_rows[tab];
    // Walks backwards so that removeAt never shifts a row that is still to be checked. Model row i
    // and m_rows row i are the same entry.
    for (qsizetype row = rows.rows.size() - 1; row >= 0; --row) {
        if (keys.contains(m_models[tab]->row(int(row)).key))
            rows.rows.removeAt(row);
    }
    setRows(tab, rows);
}

OrderDateColumn MainSidePanel::dateColumn() const
{
    // qBound turns -1 (no entry chosen) into 0.
    return OrderDateColumn(qBound(0, m_condition->currentIndex(), 3));
}

bool MainSidePanel::currentPerson(QVariant &id, QString &name) const
{
    const QModelIndex index = m_lists[Persons]->currentIndex();
    if (!index.isValid())
        return false;
    const QVariantList &row = m_rows[Persons].rows.at(index.row());
    // The id may be null for a person without one, matching the key built in setRows.
    id = row.value(1);
    name = row.value(0).toString();
    return true;
}

bool MainSidePanel::currentDay(QDate &day) const
{
    const QModelIndex index = m_lists[Dates]->currentIndex();
    if (!index.isValid())
        return false;
    day = m_rows[Dates].rows.at(index.row()).value(0).toDate();
    return true;
}

bool MainSidePanel::currentVehicle(int &id) const
{
    const QModelIndex index = m_lists[Vehicles]->currentIndex();
    if (!index.isValid())
        return false;
    id = m_rows[Vehicles].rows.at(index.row()).value(0).toInt();
    return true;
}

bool MainSidePanel::hasSelection() const
{
    return m_lists[currentTab()]->currentIndex().isValid();
}

// Reads through the caller's transaction; gives an empty ListRows when the shown list has no
// current row.
ListRows MainSidePanel::ordersOfSelection(db::Transaction &read, const OrderListFilter &filter) const
{
    switch (currentTab()) {
    case Persons: {
        QVariant id;
        QString name;
        if (currentPerson(id, name))
            return OrdersOfPerson(read, id, name, filter);
        break;
    }
    case Dates: {
        QDate day;
        if (currentDay(day))
            return OrdersOfDay(read, dateColumn(), day, filter);
        break;
    }
    case Vehicles: {
        int id = 0;
        if (currentVehicle(id))
            return OrdersOfVehicle(read, id, filter);
        break;
    }
    }
    return ListRows{};
}

} // namespace kalvor
