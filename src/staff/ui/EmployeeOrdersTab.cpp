/*
 * Lists the orders one employee went on in the date window, with the item count and kilometre sum
 * beneath and a print button. setEmployee and every period change call refresh, which reads the
 * orders into m_rows. The table, both labels and whether Ispiši is enabled all come from m_rows.
 * printFor reuses m_rows for the employee on screen and reads the orders again for any other
 * employee, always with this tab's current period.
 */
#include "staff/ui/EmployeeOrdersTab.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "print/ListPrintout.h"
#include "print/ui/ListPrintoutPreview.h"
#include "print/ui/TPreviewForm.h"
#include "staff/ui/PeriodBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvor {

EmployeeOrdersTab::EmployeeOrdersTab(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("employeeOrdersTab"));
    m_period = new PeriodBox(QStringLiteral("Prikaži datume od"), QStringLiteral("ordersPeriod"), this);
    m_period->setChecked(true);
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printOrders"));
    m_list = new QTableView(this);
    m_model = new RowTableModel({QStringLiteral("Nalog"), QStringLiteral("Datum"), QStringLiteral("Relacija"),
                                 QStringLiteral("Pređeno km")},
                                this);
    m_model->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    SetUpListView(m_list, m_model, QStringLiteral("employeeOrders"));
    // Named apart from the employee list's "Kopiraj tablicu" on the same screen.
    InstallCopyTableAction(m_list)->setObjectName(QStringLiteral("copyOrders"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("orderCount"));
    m_km = new QLabel(this);
    m_km->setObjectName(QStringLiteral("orderKm"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_period);
    top->addWidget(m_print);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Broj stavki:"), this));
    bottom->addWidget(m_count);
    bottom->addSpacing(12);
    bottom->addWidget(new QLabel(QStringLiteral("Ukupno km:"), this));
    bottom->addWidget(m_km);
    bottom->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_list);
    main->addLayout(bottom);

    connect(m_period, &PeriodBox::changed, this, &EmployeeOrdersTab::refresh);
    connect(m_print, &QPushButton::clicked, this, &EmployeeOrdersTab::print);
    connect(m_list, &QTableView::doubleClicked, this, &EmployeeOrdersTab::openOrder);
}

void EmployeeOrdersTab::setEmployee(int employeeId, const QString &name)
{
    m_employee = employeeId;
    m_name = name;
    refresh();
}

void EmployeeOrdersTab::refresh()
{
    // Cleared first, so a missing employee or a failed read leaves an empty table, a count of 0
    // and a disabled Ispiši.
    m_rows.clear();
    if (m_employee != -1) {
        try {
            m_rows = EmployeeOrders(m_data.Read, m_employee, m_period->period());
        } catch (const db::DbError &e) {
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    }
    QVector<RowTableModel::Row> rows;
    for (const EmployeeOrderRow &row : std::as_const(m_rows))
        rows.append({{row.oznaka, formatShortDate(row.datum), row.relacija, FormatAmountZero(row.km.value_or(0))},
                     QString::number(row.id)});
    ReloadKeepingRow(m_list, [&] { m_model->setRows(rows); });
    m_list->resizeColumnsToContents();
    // A long route does not push the kilometres out of sight.
    m_list->setColumnWidth(2, std::min(m_list->columnWidth(2), fontMetrics().averageCharWidth() * 50));
    m_count->setText(QString::number(m_rows.size()));
    m_km->setText(FormatAmountZero(EmployeeOrdersKm(m_rows)));
    m_print->setEnabled(!m_rows.isEmpty());
}

void EmployeeOrdersTab::openOrder()
{
    const QVariant key = CurrentKey(m_list);
    if (!key.isValid())
        return;
    // Nothing happens without a current opener, and the list is read again only when OpenOrder
    // returns true.
    if (OrderOpener *opener = OrderOpener::current(); opener && opener->OpenOrder(key.toInt()))
        refresh();
}

TPreviewForm *EmployeeOrdersTab::print()
{
    return printFor(m_employee, m_name);
}

TPreviewForm *EmployeeOrdersTab::printFor(int employeeId, const QString &name)
{
    if (employeeId == -1)
        return nullptr;
    QVector<EmployeeOrderRow> rows;
    try {
        // For the employee on screen, the rows already shown are printed. Any other employee is
        // read with this tab's period, so both printouts cover the same window.
        rows = employeeId == m_employee ? m_rows : EmployeeOrders(m_data.Read, employeeId, m_period->period());
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
        // After a failed read no preview is opened, and the caller gets null.
        return nullptr;
    }
    // An employee with no orders in the window gets no printout.
    if (rows.isEmpty())
        return nullptr;
    // The printout is filled from the chosen rows, the name passed in and the current period, and
    // m_preview is handed to ShowListPrintout.
    return ShowListPrintout(m_preview, this, [&](ListPrintout &printout) {
        FillEmployeeOrdersPrintout(printout, rows, name, m_period->period());
    });
}

} // namespace kalvor
