/*
 * Shows one settlement as three tables under a form layout whose input rows the settlement tab
 * adds: a parameter list beside the inputs, an employee table and a summary. Each table is made by
 * MakeList and named after the page, and display refills all three from a SettlementTable each
 * time it is called.
 */
#include "orders/ui/SettlementMethodPage.h"

#include "orders/ui/TabControls.h"

#include <QBrush>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvor {

// Table names are the page name plus a suffix; the lines table starts with two unlabelled columns
// and the summary with four.
SettlementMethodPage::SettlementMethodPage(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_inputs(new QFormLayout)
    , m_lines(MakeList(name + QStringLiteral("Lines"), {QString(), QString()}, this))
    , m_employees(MakeList(name + QStringLiteral("Employees"), {}, this))
    , m_summary(MakeList(name + QStringLiteral("Summary"), {QString(), QString(), QString(), QString()}, this))
{
    setObjectName(name);
    m_lines->horizontalHeader()->setVisible(false);
    m_summary->horizontalHeader()->setVisible(false);
    m_summary->setAlternatingRowColors(false);

    auto *top = new QHBoxLayout;
    top->addLayout(m_inputs, 1);
    top->addWidget(m_lines, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(m_employees, 2);
    layout->addWidget(m_summary, 1);
}

void SettlementMethodPage::display(const SettlementTable &table)
{
    // The column count follows the first line's length, or two when there are no lines.
    m_lines->setColumnCount(table.lines.isEmpty() ? 2 : int(table.lines.first().size()));
    FillList(m_lines, table.lines, {1});
    m_employees->setColumnCount(int(table.columns.size()));
    m_employees->setHorizontalHeaderLabels(table.columns);
    QVector<int> amounts;
    // Every employee column but the first is passed to FillList as an amount column.
    for (int c = 1; c < table.columns.size(); ++c)
        amounts << c;
    FillList(m_employees, table.rows, amounts);

    QVector<QStringList> summary;
    for (const SettlementSummaryRow &row : table.summary)
        summary << QStringList{row.name, row.kind, row.amount, QStringLiteral("Od toga dnevnice: ") + row.allowance};
    FillList(m_summary, summary, {2, 3});
    // table.summary is indexed by table row: kind "Isplata" shows its kind and amount cells in
    // dark green, any other kind in red.
    for (int r = 0; r < m_summary->rowCount(); ++r) {
        const bool payOut = table.summary.at(r).kind == u"Isplata";
        const QBrush colour(payOut ? Qt::darkGreen : Qt::red);
        m_summary->item(r, 1)->setForeground(colour);
        m_summary->item(r, 2)->setForeground(colour);
    }
}

} // namespace kalvor
