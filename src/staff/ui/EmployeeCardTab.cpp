/*
 * Shows the employee card: the rows and per-currency balances that GenerateEmployeeCard produces
 * for the chosen period, with a total line above them. Both setEmployee and the Generiraj button
 * call generate. It rebuilds m_card and then refills both tables, the total and the enabled state
 * of Ispiši. Ispiši prints the card stored by the last generate, while taking the period for the
 * printout from the box at the moment of printing.
 */
#include "staff/ui/EmployeeCardTab.h"

#include "core/Prompter.h"
#include "core/Settings.h"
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

namespace kalvor {

EmployeeCardTab::EmployeeCardTab(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("employeeCardTab"));
    m_period = new PeriodBox(QStringLiteral("Period od"), QStringLiteral("cardPeriod"), this);
    m_generate = new QPushButton(QStringLiteral("Generiraj"), this);
    m_generate->setObjectName(QStringLiteral("generateCard"));
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printCard"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("cardTotal"));
    m_rows = new QTableView(this);
    m_balances = new QTableView(this);
    m_rowModel = new RowTableModel(EmployeeCardResult::rowTitles(), this);
    m_balanceModel = new RowTableModel(EmployeeCardResult::balanceTitles(), this);
    // Columns 3 and 4 of the card rows and the first three balance columns hold amounts, so they
    // are right-aligned.
    for (int c : {3, 4})
        m_rowModel->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {0, 1, 2})
        m_balanceModel->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SetUpListView(m_rows, m_rowModel, QStringLiteral("cardRows"));
    SetUpListView(m_balances, m_balanceModel, QStringLiteral("cardBalances"));
    // Named apart from the employee list's "Kopiraj tablicu" on the same screen.
    InstallCopyTableAction(m_rows)->setObjectName(QStringLiteral("copyCard"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_period);
    top->addWidget(m_generate);
    top->addWidget(m_print);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Ukupno:"), this));
    top->addWidget(m_total);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_rows, 3);
    main->addWidget(m_balances, 1);

    connect(m_generate, &QPushButton::clicked, this, &EmployeeCardTab::generate);
    connect(m_print, &QPushButton::clicked, this, &EmployeeCardTab::print);
}

void EmployeeCardTab::setEmployee(int employeeId, const QString &name)
{
    m_employee = employeeId;
    m_name = name;
    generate();
}

void EmployeeCardTab::generate()
{
    // The card is reset first. With no employee, or after a failed read, the tables empty and
    // Ispiši is disabled instead of showing the previous employee's card.
    m_card = EmployeeCardResult();
    if (m_employee != -1) {
        try {
            // The DefValuta setting and today's date are passed in, so the total is stated in that
            // currency at today's rates.
            m_card = GenerateEmployeeCard(m_data.Read, m_employee, m_period->period(),
                                          Settings::current().text(QStringLiteral("DefValuta")), QDate::currentDate());
        } catch (const db::DbError &e) {
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    }
    QVector<RowTableModel::Row> rows;
    for (int r = 0; r < m_card.rows.size(); ++r)
        rows.append({m_card.rowCells(r), QString::number(r)});
    m_rowModel->setRows(rows, m_rows);
    QVector<RowTableModel::Row> balances;
    for (int b = 0; b < m_card.balances.size(); ++b)
        balances.append({m_card.balanceCells(b), m_card.balances.at(b).valuta});
    m_balanceModel->setRows(balances, m_balances);
    m_rows->resizeColumnsToContents();
    // There is no total text without an employee. Currencies without a rate are appended, for
    // example " (bez tečaja: USD, GBP)".
    QString total = m_employee == -1 ? QString() : m_card.totalText();
    if (!m_card.withoutRate.isEmpty())
        total += QStringLiteral(" (bez tečaja: ") + m_card.withoutRate.join(QStringLiteral(", ")) + QLatin1Char(')');
    m_total->setText(total);
    m_print->setEnabled(!m_card.isEmpty());
}

TPreviewForm *EmployeeCardTab::print()
{
    if (m_card.isEmpty())
        return nullptr;
    // m_preview goes to ShowListPrintout together with a callback that fills the printout from the
    // stored card, the employee's name and the period shown now.
    return ShowListPrintout(m_preview, this, [this](ListPrintout &printout) {
        FillEmployeeCardPrintout(printout, m_card, m_name, m_period->period());
    });
}

} // namespace kalvor
