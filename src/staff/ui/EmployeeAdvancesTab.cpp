/*
 * Lists one employee's advances in the date window, with their sums per currency below.
 * setEmployee stores the employee and reloads, and a change of the period also reloads.
 * Double-clicking a row opens that advance's order and reloads the list if the opener returns
 * true. While no employee is set (-1), both tables are emptied.
 */
#include "staff/ui/EmployeeAdvancesTab.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "staff/EmployeeRecords.h"
#include "staff/ui/PeriodBox.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

EmployeeAdvancesTab::EmployeeAdvancesTab(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("employeeAdvancesTab"));
    m_period = new PeriodBox(QStringLiteral("Prikaži datume od"), QStringLiteral("advancesPeriod"), this);
    m_period->setChecked(true);
    m_list = new QTableView(this);
    m_totals = new QTableView(this);
    m_model = new RowTableModel({QStringLiteral("Nalog"), QStringLiteral("Datum nal."), QStringLiteral("Datum ak."),
                                 QStringLiteral("Iznos"), QStringLiteral("Valuta")},
                                this);
    m_model->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_totalsModel = new RowTableModel({QStringLiteral("Ukupno"), QStringLiteral("Valuta")}, this);
    m_totalsModel->setAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    SetUpListView(m_list, m_model, QStringLiteral("employeeAdvances"));
    SetUpListView(m_totals, m_totalsModel, QStringLiteral("advanceTotals"));
    InstallExportTableAction(m_list);
    InstallExportTableAction(m_totals);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_period);
    main->addWidget(m_list, 3);
    main->addWidget(new QLabel(QStringLiteral("Ukupno prema valutama:"), this));
    main->addWidget(m_totals, 1);

    connect(m_period, &PeriodBox::changed, this, &EmployeeAdvancesTab::refresh);
    connect(m_list, &QTableView::doubleClicked, this, [this] {
        // The key of a row is its order.
        const QVariant key = CurrentKey(m_list);
        if (!key.isValid())
            return;
        // A row key looks like "57/2" (order id, then index), so the text before the first slash
        // is the order number. Nothing happens without a current opener, and the list is read
        // again only when OpenOrder returns true.
        if (OrderOpener *opener = OrderOpener::current();
            opener && opener->OpenOrder(key.toString().section(QLatin1Char('/'), 0, 0).toInt()))
            refresh();
    });
}

void EmployeeAdvancesTab::setEmployee(int employeeId)
{
    m_employee = employeeId;
    refresh();
}

void EmployeeAdvancesTab::refresh()
{
    QVector<RowTableModel::Row> rows;
    QVector<RowTableModel::Row> totals;
    if (m_employee != -1) {
        try {
            const QVector<EmployeeAdvanceRow> advances = EmployeeAdvances(m_data.Read, m_employee, m_period->period());
            for (int i = 0; i < advances.size(); ++i) {
                const EmployeeAdvanceRow &a = advances.at(i);
                // The row index is added to the order id so that two advances of the same order do
                // not share a key.
                rows.append({{a.oznaka, formatShortDate(a.datumNaloga), formatShortDate(a.datum), FormatAmount(a.iznos),
                              a.valuta},
                             QString::number(a.orderId) + QLatin1Char('/') + QString::number(i)});
            }
            // The sums come from a second query for the same employee and period, and each sum row
            // is keyed by its currency.
            for (const auto &[currency, sum] : EmployeeAdvanceTotals(m_data.Read, m_employee, m_period->period()))
                totals.append({{FormatAmount(sum), currency}, currency});
        } catch (const db::DbError &e) {
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    }
    // The list model is reset inside ReloadKeepingRow so the selected row is kept across the
    // reload. The totals table is simply replaced.
    ReloadKeepingRow(m_list, [&] { m_model->setRows(rows); });
    m_totalsModel->setRows(totals);
    m_list->resizeColumnsToContents();
}

} // namespace kalvor
