/*
 * Lists the lubricant entries of the vehicle chosen in the records tab, filtered by lubricant kind
 * and a date window. A second page holds the yearly and monthly sums, and when a single kind is
 * chosen a panel shows quantity, days and use per day. RecordListActions runs new, change and
 * delete through the reused TMazivaForm and then reloads through refresh. refresh reads entries,
 * sums and summary through one LubricantEntries on the Read connection and fills the three table
 * models. A vehicle choice, a filter or date change, and each showing of the screen all lead to
 * refresh.
 */
#include "vehicles/ui/LubricantsTab.h"

#include "core/Amounts.h"
#include "core/DatabaseErrors.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListColumnFit.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "core/ui/RowTableModel.h"
#include "vehicles/VehicleRecordTexts.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/TMazivaForm.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Turns sum records into table rows with an empty key. A month above 0 gives the locale's full
// standalone month name followed by the year, for example month 3 gives the third month's name and
// the year, while month 0 gives the year alone.
QVector<RowTableModel::Row> sumRows(const QVector<LubricantSum> &sums)
{
    QVector<RowTableModel::Row> rows;
    for (const LubricantSum &s : sums) {
        const QString period = s.month > 0
            ? QLocale().standaloneMonthName(s.month, QLocale::LongFormat) + QLatin1Char(' ') + QString::number(s.year)
            : QString::number(s.year);
        rows.append({{s.plate, period, lubricantKindText(s.kind), LubricantQuantityText(s.quantity)}, {}});
    }
    return rows;
}

} // namespace

LubricantsTab::LubricantsTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen)
    : QWidget(records)
    , m_data(data)
    , m_records(records)
{
    setObjectName(QStringLiteral("lubricantsTab"));
    // One dialog serves both new entries and changes.
    m_dialog = new TMazivaForm(data, this);
    m_model = new RowTableModel({QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Mazivo"),
                                 QStringLiteral("Količina"), QStringLiteral("Opis")},
                                this);
    // Column 3 is the quantity, so it is right aligned.
    m_model->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_byYear = new RowTableModel({QStringLiteral("Vozilo"), QStringLiteral("Godina"), QStringLiteral("Mazivo"),
                                  QStringLiteral("Ukupno")},
                                 this);
    m_byMonth = new RowTableModel({QStringLiteral("Vozilo"), QStringLiteral("Mjesec"), QStringLiteral("Mazivo"),
                                   QStringLiteral("Ukupno")},
                                  this);
    // Both sum tables center the period column and right-align the total.
    for (RowTableModel *m : {m_byYear, m_byMonth}) {
        m->setAlignment(1, Qt::AlignCenter);
        m->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("lubricantKind"));
    // refresh never reads these texts; filter() turns the box index into a kind with
    // lubricantKindOfFilter, so item order matters.
    m_kind->addItems(lubricantFilterItems());
    m_dates = new DateWindowBox(QString(), this);
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("lubricantList"));
    m_yearList = new QTableView(this);
    SetUpListView(m_yearList, m_byYear, QStringLiteral("lubricantYears"));
    m_monthList = new QTableView(this);
    SetUpListView(m_monthList, m_byMonth, QStringLiteral("lubricantMonths"));
    m_add = new QPushButton(QStringLiteral("Nova stavka"), this);
    m_add->setObjectName(QStringLiteral("addLubricant"));
    // The summary labels sit in their own widget so refresh can hide or show the whole panel in
    // one call.
    m_summary = new QWidget(this);
    m_summary->setObjectName(QStringLiteral("lubricantSummary"));
    m_quantity = new QLabel(m_summary);
    m_quantity->setObjectName(QStringLiteral("lubricantQuantity"));
    m_days = new QLabel(m_summary);
    m_days->setObjectName(QStringLiteral("lubricantDays"));
    m_perDay = new QLabel(m_summary);
    m_perDay->setObjectName(QStringLiteral("lubricantPerDay"));

    auto *actions = new RecordListActions(m_list, this);
    actions->setEditor([this](int mode) -> std::optional<int> {
        const int vehicle = m_records->selectedVehicle();
        // A new entry needs a chosen vehicle, but a change does not. With no vehicle chosen, -1 is
        // preselected for a change.
        if (mode == RecordDialog::NewRecord && vehicle == -1)
            return std::nullopt;
        m_dialog->setPreselectedVehicle(vehicle);
        if (m_dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        // The saved id is returned only when the dialog is accepted; a cancelled dialog returns
        // nullopt.
        return m_dialog->savedId();
    });
    actions->setReload([this] { refresh(); });
    // RemovalCheck::free is returned for every id, so any entry may be deleted after the question.
    // Deletion runs on IBTransaction1.
    actions->setRemoval(
        QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku potrošnje maziva iz evidencije?"),
        [](int) { return RemovalCheck::free(); },
        [this](int id) { LubricantEntries(m_data.IBTransaction1).remove(id); });
    // Only the "Nova stavka" button is connected. Changing and deleting are reached by
    // double-click and the context menu entries below.
    actions->connectButtons(m_add, nullptr, nullptr);
    actions->setTriggers(RecordListActions::DoubleClickChanges);
    actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši stavku (mazivo) iz evidencije"));
    actions->addMenuAction(RecordListActions::Change, QStringLiteral("Pregled i promjena stavke"));
    // All three tables, including the sum tables, can be exported.
    for (QTableView *list : {m_list, m_yearList, m_monthList})
        InstallExportTableAction(list);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Mazivo:"), this));
    top->addWidget(m_kind);
    top->addWidget(m_dates);
    top->addWidget(m_add);
    top->addStretch();
    auto *summary = new QFormLayout(m_summary);
    summary->addRow(QStringLiteral("Ukupno kupljeno:"), m_quantity);
    summary->addRow(QStringLiteral("Broj dana:"), m_days);
    summary->addRow(QStringLiteral("Prosj. potrošnja:"), m_perDay);
    auto *overview = new QWidget(this);
    auto *overviewLayout = new QHBoxLayout(overview);
    overviewLayout->addWidget(m_list, 1);
    overviewLayout->addWidget(m_summary);
    auto *sums = new QWidget(this);
    auto *sumsLayout = new QVBoxLayout(sums);
    sumsLayout->addWidget(m_yearList);
    sumsLayout->addWidget(m_monthList);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("lubricantPages"));
    pages->addTab(overview, QStringLiteral("Pregled"));
    pages->addTab(sums, QStringLiteral("Zbirni prikaz"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &LubricantsTab::refresh);
    connect(m_dates, &DateWindowBox::toggled, this, &LubricantsTab::refresh);
    // Here a change of dates alone also refreshes, not only toggling the date box.
    connect(m_dates, &DateWindowBox::datesChanged, this, &LubricantsTab::refresh);
    records->fillOnChoice(this, [this] { refresh(); });
    // Each showing resets the window to its last days before reloading, so the reload reads the
    // reset period.
    OnEveryShowing(screen, this, [this] {
        m_dates->resetToLastDays();
        refresh();
    });
    refresh();
}

LubricantFilter LubricantsTab::filter() const
{
    // The third filter field is always left unset here.
    return {m_dates->period(), lubricantKindOfFilter(m_kind->currentIndex()), std::nullopt};
}

void LubricantsTab::refresh()
{
    // The entries are cleared first, and the sums and summary start empty, so with no vehicle or
    // after a failed read all three tables and the labels show nothing loaded.
    m_entries.clear();
    QVector<LubricantSum> years, months;
    LubricantSummary summary;
    const int vehicle = m_records->selectedVehicle();
    const LubricantFilter f = filter();
    if (vehicle != -1) {
        try {
            LubricantEntries entries(m_data.Read);
            m_entries = entries.ofVehicle(vehicle, f);
            years = entries.yearlySums(vehicle, f);
            months = entries.monthlySums(vehicle, f);
            // The summary is read only when one kind is chosen; otherwise it stays
            // default-constructed and the panel is hidden below.
            if (f.kind)
                summary = entries.summary(vehicle, f);
        } catch (const db::DbError &e) {
            ShowDatabaseMessage(e);
        }
    }
    QVector<RowTableModel::Row> rows;
    for (const LubricantEntry &e : m_entries)
        rows.append({{RecordTimeText(e.filled), e.plate, lubricantKindText(e.kind), LubricantQuantityText(e.quantity),
                      e.description},
                     QString::number(e.id)});
    m_model->setRows(rows, m_list);
    FitColumnsToLongestTexts(m_list);
    m_byYear->setRows(sumRows(years));
    m_byMonth->setRows(sumRows(months));
    m_summary->setVisible(f.kind.has_value());
    m_quantity->setText(FormatAmount(summary.quantity));
    m_days->setText(FormatAmount(summary.days));
    const std::optional<double> perDay = summary.perDay();
    // When perDay yields no value, "N/A" is shown instead of a number.
    m_perDay->setText(perDay ? FormatAmount(*perDay) : QStringLiteral("N/A"));
}

} // namespace kalvor
