/*
 * Lists the route sections of the vehicle chosen in the records tab, within the date window, and
 * lets them be printed or their order opened. refresh() is the only path that fills the list: it
 * asks the records tab for the selected vehicle, reads its sections, builds the rows and enables
 * printing only when there is something to print. It runs when the date box is toggled or its
 * dates change, on a vehicle choice through fillOnChoice, on every showing of the screen, after an
 * order is opened, and once at construction. The sections kept in m_sections serve the list, the
 * report and the double-click alike.
 */
#include "vehicles/ui/VehicleSectionsTab.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListColumnFit.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/FuelReportPreview.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

VehicleSectionsTab::VehicleSectionsTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen)
    : QWidget(records)
    , m_data(data)
    , m_records(records)
{
    setObjectName(QStringLiteral("vehicleSectionsTab"));
    m_model = new RowTableModel({QStringLiteral("Nalog"), QStringLiteral("Stanje (km)"), QStringLiteral("Datum"),
                                 QStringLiteral("Dionica")},
                                this);
    // Column 1 holds the odometer, so its figures line up on the right.
    m_model->setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_dates = new DateWindowBox(QString(), this);
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("sectionList"));
    InstallListActions(m_list);
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printSections"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_dates);
    top->addWidget(m_print);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    connect(m_dates, &DateWindowBox::toggled, this, &VehicleSectionsTab::refresh);
    connect(m_dates, &DateWindowBox::datesChanged, this, &VehicleSectionsTab::refresh);
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The report is built from the sections already read, so it prints exactly what the list
        // shows for this vehicle and period.
        ShowFuelReport(this, SectionsReport(m_sections, SelectedVehicleLine(m_records), m_dates->period()));
    });
    records->fillOnChoice(this, [this] { refresh(); });
    connect(m_list, &QTableView::doubleClicked, this, [this] {
        // Rows are built in m_sections order, so a valid row indexes its section directly; -1,
        // when nothing is current, is turned away here.
        const int row = CurrentRow(m_list);
        if (row < 0 || row >= m_sections.size())
            return;
        // With no opener registered nothing happens; the list is read again only when OpenOrder
        // returns true.
        if (OrderOpener *opener = OrderOpener::current(); opener && opener->OpenOrder(m_sections.at(row).orderId))
            refresh();
    });
    OnEveryShowing(screen, this, [this] {
        // The window is reset before reading, so each showing starts from the default days.
        m_dates->resetToLastDays();
        refresh();
    });
    refresh();
}

void VehicleSectionsTab::refresh()
{
    // Cleared first, so with no vehicle (-1) or after a DbError the list empties and printing is
    // disabled instead of keeping the previous vehicle's rows.
    m_sections.clear();
    const int vehicle = m_records->selectedVehicle();
    if (vehicle != -1) {
        try {
            m_sections = VehicleSections(m_data.Read, vehicle, m_dates->period());
        } catch (const db::DbError &e) {
            // The error is shown rather than thrown, and the tab goes on with an empty list.
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    }
    // A vehicle has thousands of sections on far fewer days: each day's
    // text is made once.
    QHash<QDate, QString> dayTexts;
    QVector<RowTableModel::Row> rows;
    rows.reserve(m_sections.size());
    for (const VehicleSection &s : m_sections) {
        // For example, 3000 sections on 200 days call formatShortDate 200 times.
        auto day = dayTexts.constFind(s.date);
        if (day == dayTexts.constEnd())
            day = dayTexts.insert(s.date, formatShortDate(s.date));
        // The section id, as text, travels with each row as its second member.
        rows.append({{s.orderLabel, FormatAmountZero(s.odometer), *day, s.route}, QString::number(s.id)});
    }
    m_model->setRows(rows, m_list);
    FitColumnsToLongestTexts(m_list);
    m_print->setEnabled(!m_sections.isEmpty());
}

} // namespace kalvor
