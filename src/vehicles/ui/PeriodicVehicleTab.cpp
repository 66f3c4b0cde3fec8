/*
 * Builds one inner tab of the vehicles screen for a periodic kind: the selected vehicle's records
 * of that kind with their totals, date window, new record and print button. The tab stores the
 * vehicle id from VehicleRecordsTab's selectedVehicleChanged and refreshes when the records tab
 * calls its fillOnChoice callback; changes to the date box or dates also refresh. Adding, changing
 * and deleting go through the RecordListActions from PeriodicListActions, and after a delete the
 * other periodic tabs reload as well. m_vehicle of -1 means no vehicle: an empty list, zero
 * totals, no new record.
 */
#include "vehicles/ui/PeriodicVehicleTab.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListColumnFit.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "vehicles/PeriodicListModel.h"
#include "vehicles/ui/PeriodicDialogs.h"
#include "vehicles/ui/PeriodicRecordDialog.h"
#include "vehicles/ui/PeriodicWidgets.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Any kind other than Insurance and Registration, Service included, is titled "Servisi".
const char *tabTitle(PeriodicKind kind)
{
    switch (kind) {
    case PeriodicKind::Insurance:
        return "Osiguranja";
    case PeriodicKind::Registration:
        return "Registracije";
    default:
        return "Servisi";
    }
}

} // namespace

PeriodicVehicleTab::PeriodicVehicleTab(TDataModule1 &data, PeriodicKind kind, VehicleRecordsTab *records)
    : QWidget(records->recordTabs())
    , m_kind(kind)
    , m_records(records)
    , m_repository(data)
{
    const PeriodicCommandTexts &texts = periodicCommandTexts(kind);
    // The kind's number makes each of the periodic tabs' object names distinct.
    setObjectName(QStringLiteral("periodicTab%1").arg(int(kind)));
    m_dialog = CreatePeriodicDialog(data, kind, this);
    m_model = new PeriodicListModel(kind, PeriodicList::VehicleTab, this);
    m_window = std::make_unique<PeriodicDateWindow>(this);
    m_dateBox = m_window->box;
    m_from = m_window->from;
    m_to = m_window->to;
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("periodicList"));
    m_amount = new QLabel(this);
    m_amount->setObjectName(QStringLiteral("amountTotal"));
    m_hours = new QLabel(this);
    m_hours->setObjectName(QStringLiteral("hoursTotal"));
    m_new = new QPushButton(texts.newRecord, this);
    m_new->setObjectName(QStringLiteral("newRecord"));
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("print"));

    // The list keeps its print title as a property, which PrintedListTitle() reads back when
    // printing.
    m_list->setProperty(kPrintedListTitle, QString::fromLatin1(tabTitle(kind)));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Ukupni troškovi:"), this));
    bottom->addWidget(m_amount);
    // Working hours are shown only for services; for the other kinds the label is hidden, though
    // refresh() still sets its text.
    if (kind == PeriodicKind::Service) {
        bottom->addSpacing(12);
        bottom->addWidget(new QLabel(QStringLiteral("Radnih sati:"), this));
        bottom->addWidget(m_hours);
    } else {
        m_hours->hide();
    }
    bottom->addStretch();
    bottom->addWidget(m_new);
    bottom->addWidget(m_print);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_window->row);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // The dates are set before the date signals are connected below; setDateWindow() blocks them
    // itself anyway.
    setDateWindow();
    records->recordTabs()->addTab(this, QString::fromUtf8(tabTitle(kind)));

    connect(records, &VehicleRecordsTab::selectedVehicleChanged, this, [this](int id) { m_vehicle = id; });
    records->fillOnChoice(this, [this] { refresh(); });
    // An unticked box gives no period, so the list and totals cover all dates.
    connect(m_dateBox, &QCheckBox::toggled, this, &PeriodicVehicleTab::refresh);
    connect(m_from, &QDateEdit::dateChanged, this, &PeriodicVehicleTab::refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &PeriodicVehicleTab::refresh);
    // New records for the selected vehicle, none while the selector is empty.
    m_actions = PeriodicListActions(
        m_list, kind, m_dialog, m_repository, m_new, texts.deleteQuestionTab,
        [this] { return m_vehicle == -1 ? std::nullopt : std::optional(m_vehicle); }, [this] { refresh(); });
    // A deleted record may have been listed on the other tabs too.
    connect(m_actions, &RecordListActions::removed, this, &PeriodicVehicleTab::refreshAllTabs);
    // Printing needs a current ListPrinter; without one the click does nothing.
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (ListPrinter *printer = ListPrinter::current())
            printer->printList(m_list, PrintedListTitle(m_list));
    });
    // The vehicles screen sets the date window each time it is shown.
    if (QWidget *screen = records->window(); screen && screen != records)
        screen->installEventFilter(this);
}

bool PeriodicVehicleTab::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on unchanged, so the window still handles its own Show.
    if (event->type() == QEvent::Show && watched == window())
        setDateWindow();
    return QWidget::eventFilter(watched, event);
}

// Blocking both pickers stops each setDate() from triggering its own refresh; one refresh follows,
// and only when the box is ticked, since an unticked window does not limit the list.
void PeriodicVehicleTab::setDateWindow()
{
    // The last 30 days, as on the vehicle's other tabs: a window switched on
    // as it is shows the latest records.
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    // From is 30 days before today and to is today.
    m_from->setDate(QDate::currentDate().addDays(-30));
    m_to->setDate(QDate::currentDate());
    if (m_dateBox->isChecked())
        refresh();
}

std::optional<PeriodicPeriod> PeriodicVehicleTab::period() const
{
    return m_window->period();
}

void PeriodicVehicleTab::refresh()
{
    try {
        ReloadKeepingRow(m_list, [this] {
            // With no vehicle the model gets an empty list without asking the database.
            m_model->setRows(m_vehicle == -1 ? QVector<PeriodicRecord>{}
                                             : m_repository.vehicleRecords(m_kind, m_vehicle, period()));
        });
        // Totals are read with the same vehicle and period as the list, so they match its rows.
        const PeriodicTotals totals = m_vehicle == -1 ? PeriodicTotals{}
                                                      : m_repository.vehicleTotals(m_kind, m_vehicle, period());
        m_amount->setText(FormatAmount(totals.amount));
        m_hours->setText(FormatAmount(totals.hours));
    } catch (const db::DbError &e) {
        ShowDbError(e);
    }
    // Runs after a database error too, from whatever rows the model holds then.
    m_print->setEnabled(m_model->rowCount() > 0);
    FitColumnsToLongestTexts(m_list);
}

void PeriodicVehicleTab::refreshAllTabs()
{
    // Every periodic tab among the inner tabs except this one reloads.
    for (PeriodicVehicleTab *tab : m_records->recordTabs()->findChildren<PeriodicVehicleTab *>())
        if (tab != this)
            tab->refresh();
}

void PeriodicVehicleTab::newRecord()
{
    m_actions->add();
}

void PeriodicVehicleTab::changeRecord()
{
    m_actions->change();
}

void PeriodicVehicleTab::deleteRecord()
{
    m_actions->remove();
}

} // namespace kalvor
