#include "vehicles/ui/PeriodicVehicleTab.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "vehicles/PeriodicListModel.h"
#include "vehicles/ui/PeriodicDialogs.h"
#include "vehicles/ui/PeriodicRecordDialog.h"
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

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    return edit;
}

void showDbError(const db::DbError &e)
{
    Prompter::current().message(e.message(), Prompter::Kind::Error);
}

} // namespace

PeriodicVehicleTab::PeriodicVehicleTab(TDataModule1 &data, PeriodicKind kind, VehicleRecordsTab *records)
    : QWidget(records->recordTabs())
    , m_kind(kind)
    , m_records(records)
    , m_repository(data)
{
    const PeriodicCommandTexts &texts = periodicCommandTexts(kind);
    setObjectName(QStringLiteral("periodicTab%1").arg(int(kind)));
    m_dialog = CreatePeriodicDialog(data, kind, this);
    m_model = new PeriodicListModel(kind, PeriodicList::VehicleTab, this);
    m_dateBox = new QCheckBox(QStringLiteral("Prikaži datume od"), this);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_from = dateEdit(this, "from");
    m_to = dateEdit(this, "to");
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

    m_list->setProperty(kPrintedListTitle, QString::fromLatin1(tabTitle(kind)));

    auto *window = new QHBoxLayout;
    window->addWidget(m_dateBox);
    window->addWidget(m_from);
    window->addWidget(new QLabel(QStringLiteral("do"), this));
    window->addWidget(m_to);
    window->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Ukupni troškovi:"), this));
    bottom->addWidget(m_amount);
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
    layout->addLayout(window);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    setDateWindow();
    records->recordTabs()->addTab(this, QString::fromUtf8(tabTitle(kind)));

    connect(records, &VehicleRecordsTab::selectedVehicleChanged, this, [this](int id) {
        m_vehicle = id;
        refresh();
    });
    connect(m_dateBox, &QCheckBox::toggled, this, &PeriodicVehicleTab::refresh);
    connect(m_from, &QDateEdit::dateChanged, this, &PeriodicVehicleTab::refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &PeriodicVehicleTab::refresh);
    // New records for the selected vehicle, none while the selector is empty.
    m_actions = new RecordListActions(m_list, this);
    m_actions->setEditor([this](int mode) -> std::optional<int> {
        if (mode == RecordDialog::NewRecord && m_vehicle == -1)
            return std::nullopt;
        m_dialog->setVehicle(m_vehicle);
        if (m_dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        return m_dialog->savedId();
    });
    m_actions->setReload([this] { refresh(); });
    m_actions->setRemoval(
        texts.deleteQuestionTab, [](int) { return RemovalCheck::free(); }, [this](int id) { m_repository.remove(id); });
    m_actions->connectButtons(m_new, nullptr, nullptr);
    m_actions->setTriggers(RecordListActions::DoubleClickChanges);
    m_actions->addMenuAction(RecordListActions::Delete, texts.deleteEntry);
    m_actions->addMenuAction(RecordListActions::Change, texts.changeEntry);
    InstallCopyTableAction(m_list);
    // A deleted record may have been listed on the other tabs too.
    connect(m_actions, &RecordListActions::removed, this, &PeriodicVehicleTab::refreshAllTabs);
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
    if (event->type() == QEvent::Show && watched == window())
        setDateWindow();
    return QWidget::eventFilter(watched, event);
}

void PeriodicVehicleTab::setDateWindow()
{
    const QDate from = QDate::currentDate().addDays(-30);
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    m_from->setDate(from);
    m_to->setDate(from.addDays(-365));
    if (m_dateBox->isChecked())
        refresh();
}

std::optional<PeriodicPeriod> PeriodicVehicleTab::period() const
{
    if (!m_dateBox->isChecked())
        return std::nullopt;
    return PeriodicPeriod{m_from->date(), m_to->date()};
}

void PeriodicVehicleTab::refresh()
{
    try {
        ReloadKeepingRow(m_list, [this] {
            m_model->setRows(m_vehicle == -1 ? QVector<PeriodicRecord>{}
                                             : m_repository.vehicleRecords(m_kind, m_vehicle, period()));
        });
        const PeriodicTotals totals = m_vehicle == -1 ? PeriodicTotals{}
                                                      : m_repository.vehicleTotals(m_kind, m_vehicle, period());
        m_amount->setText(FormatAmount(totals.amount));
        m_hours->setText(FormatAmount(totals.hours));
    } catch (const db::DbError &e) {
        showDbError(e);
    }
    m_print->setEnabled(m_model->rowCount() > 0);
    m_list->resizeColumnsToContents();
}

void PeriodicVehicleTab::refreshAllTabs()
{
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
