/*
 * Shows the kilometres each driver drove alone and with others on orders dated in the chosen
 * window, with three totals beneath the table. The constructor builds the period box, the print
 * button, the table and the total labels. Every change of the period calls refresh, which reads
 * the rows, fills the table and works out the totals from those same rows. The print button is
 * only exposed through printButton; no click handler is attached to it in this class.
 */
#include "staff/ui/DriverKilometresTab.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "staff/DriverKilometres.h"
#include "staff/ui/PeriodBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Creates an empty value label with an object name, so each total can be found by its name.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

DriverKilometresTab::DriverKilometresTab(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("driverKilometresTab"));
    m_period = new PeriodBox(QStringLiteral("Datumi naloga od"), QStringLiteral("kmPeriod"), this);
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printKilometres"));
    m_list = new QTableView(this);
    m_model = new RowTableModel({QStringLiteral("Prezime i ime"), QStringLiteral("Samostalni km"),
                                 QStringLiteral("Ostali kilometri"), QStringLiteral("Ukupno")},
                                this);
    // Columns 1 to 3 hold kilometre figures and are right-aligned; column 0 is the driver's name.
    for (int c : {1, 2, 3})
        m_model->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SetUpListView(m_list, m_model, QStringLiteral("driverKilometres"));
    // Named apart from the employee list's "Kopiraj tablicu" on the same screen.
    InstallCopyTableAction(m_list)->setObjectName(QStringLiteral("copyKilometres"));
    m_alone = valueLabel(this, "kmAlone");
    m_shared = valueLabel(this, "kmShared");
    m_all = valueLabel(this, "kmAll");

    auto *top = new QHBoxLayout;
    top->addWidget(m_period);
    top->addWidget(m_print);
    auto *bottom = new QHBoxLayout;
    // Each caption goes before its value label, with 12 pixels between pairs; the stretch added
    // afterwards keeps the group at the left.
    for (const auto &[caption, label] : {std::pair{"Ukupno samostalnih km:", m_alone},
                                         std::pair{"Ukupno ostalih km:", m_shared}, std::pair{"Sveukupno km:", m_all}}) {
        bottom->addWidget(new QLabel(QString::fromUtf8(caption), this));
        bottom->addWidget(label);
        bottom->addSpacing(12);
    }
    bottom->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_list);
    main->addLayout(bottom);
    connect(m_period, &PeriodBox::changed, this, &DriverKilometresTab::refresh);
}

void DriverKilometresTab::refresh()
{
    QVector<QVariantList> rows;
    // On a database failure the error is shown and rows stays empty, so the table and totals are
    // cleared rather than left with old figures.
    try {
        const DayPeriod period = m_period->period();
        rows = DriverKilometreRows(m_data.Read, period.from, period.to);
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
    }
    QVector<RowTableModel::Row> shown;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantList &r = rows.at(i);
        // The cells come from positions 0 to 3 of each result row: name, kilometres alone, other
        // kilometres and total. QVariantList::value gives an empty value for a missing position,
        // which reads as 0. The row's key is its index.
        shown.append({{r.value(0).toString(), FormatAmountZero(r.value(1).toDouble()),
                       FormatAmountZero(r.value(2).toDouble()), FormatAmountZero(r.value(3).toDouble())},
                      QString::number(i)});
    }
    m_model->setRows(shown, m_list);
    m_list->resizeColumnsToContents();
    // The totals come from the same rows that fill the table, so the two always agree. After a
    // failure they are taken over an empty list.
    const DriverKilometreTotals totals = DriverKilometreTotalsOf(rows);
    m_alone->setText(FormatAmountZero(totals.alone));
    m_shared->setText(FormatAmountZero(totals.shared));
    m_all->setText(FormatAmountZero(totals.all));
}

} // namespace kalvor
