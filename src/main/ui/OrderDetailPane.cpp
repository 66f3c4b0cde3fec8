#include "main/ui/OrderDetailPane.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "orders/ui/TabControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *value(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The line under a total that names the currencies without a rate.
QLabel *warning(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #c00000;"));
    label->hide();
    return label;
}

QTableWidget *list(const QString &name, const QStringList &columns, QWidget *parent)
{
    QTableWidget *table = MakeList(name, columns, parent);
    table->setMinimumHeight(60);
    // The parts keep their share of the pane whatever their rows hold.
    table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    return table;
}

// A part of the pane: a column that takes its share of the pane's width
// whatever its texts and rows hold, so that the parts stay in place from one
// order to the next.
QVBoxLayout *column(QHBoxLayout *pane, int share, QWidget *parent)
{
    auto *part = new QWidget(parent);
    part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(part, share);
    return layout;
}

void showWarning(QLabel *label, const DetailTotal &total)
{
    label->setText(total.missingRateText());
    label->setVisible(!label->text().isEmpty());
}

} // namespace

OrderDetailPane::OrderDetailPane(TDataModule1 &data, const Settings &settings, QWidget *parent)
    : QWidget(parent), m_details(data.IBTransaction1, data.Read, settings)
{
    setObjectName(QStringLiteral("orderDetailPane"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // Staff and rates.
    QVBoxLayout *first = column(layout, 2, this);
    first->addWidget(caption(QStringLiteral("Djelatnici:"), this));
    m_staff = new QLabel(this);
    m_staff->setObjectName(QStringLiteral("lbDjelatnici"));
    m_staff->setWordWrap(true);
    m_staff->setTextInteractionFlags(Qt::TextSelectableByMouse);
    first->addWidget(m_staff);
    m_rates = list(QStringLiteral("sgTecaj"), {QStringLiteral("Valuta"), QStringLiteral("Tečaj/kurs")}, this);
    first->addWidget(m_rates, 1);
    m_ratesAtDate = new QLabel(QStringLiteral("Tečaj vezan na datum"), this);
    m_ratesAtDate->setObjectName(QStringLiteral("lbTecajNaDatum"));
    m_ratesAtDate->hide();
    first->addWidget(m_ratesAtDate);

    // Sections.
    QVBoxLayout *second = column(layout, 3, this);
    second->addWidget(caption(QStringLiteral("Dionice:"), this));
    m_sections = list(QStringLiteral("sgDionice"),
                      {QStringLiteral("Datum"), QStringLiteral("Stanje km"), QStringLiteral("Relacija")}, this);
    second->addWidget(m_sections, 1);
    auto *km = new QFormLayout;
    m_startKm = value(QStringLiteral("lbPocetnoStanje"), this);
    m_endKm = value(QStringLiteral("lbZavrsnoStanje"), this);
    m_drivenKm = value(QStringLiteral("lbPredeno"), this);
    km->addRow(QStringLiteral("Početno stanje (km):"), m_startKm);
    km->addRow(QStringLiteral("Završno stanje (km):"), m_endKm);
    km->addRow(QStringLiteral("Pređeno (km):"), m_drivenKm);
    second->addLayout(km);

    // Settlement.
    QVBoxLayout *third = column(layout, 3, this);
    m_methodText = caption(QString(), this);
    m_methodText->setObjectName(QStringLiteral("lbNacinObracuna"));
    third->addWidget(m_methodText);
    auto *figures = new QFormLayout;
    m_costCaption = new QLabel(this);
    m_costCaption->setObjectName(QStringLiteral("lbTrosakNaslov"));
    m_costValue = value(QStringLiteral("lbTrosak"), this);
    m_parameterCaption = new QLabel(this);
    m_parameterCaption->setObjectName(QStringLiteral("lbParametarNaslov"));
    m_parameterValue = value(QStringLiteral("lbParametar"), this);
    figures->addRow(m_costCaption, m_costValue);
    figures->addRow(m_parameterCaption, m_parameterValue);
    third->addLayout(figures);
    m_currencyTotalsCaption = new QLabel(QStringLiteral("Ukupno dnevice prema valutama:"), this);
    m_currencyTotalsCaption->setObjectName(QStringLiteral("lbDnevnicePremaValutama"));
    third->addWidget(m_currencyTotalsCaption);
    m_currencyTotals = list(QStringLiteral("sgDnevnicePremaValutama"),
                            {QStringLiteral("Valuta"), QStringLiteral("Iznos")}, this);
    m_currencyTotals->horizontalHeader()->hide();
    m_currencyTotals->setAlternatingRowColors(false);
    third->addWidget(m_currencyTotals, 1);
    third->addStretch();

    // Receipts.
    const QStringList receiptColumns{QStringLiteral("Datum"), QStringLiteral("Iznos"), QStringLiteral("Valuta"),
                                     QStringLiteral("Mjesto")};
    QVBoxLayout *fourth = column(layout, 3, this);
    fourth->addWidget(caption(QStringLiteral("Računi plaćeni gotovinski:"), this));
    m_cashReceipts = list(QStringLiteral("sgRacuniGotovinski"), receiptColumns, this);
    fourth->addWidget(m_cashReceipts, 1);
    auto *cash = new QFormLayout;
    m_cashTotal = value(QStringLiteral("lbUkupnoGotovinski"), this);
    cash->addRow(QStringLiteral("Ukupno gotovinski:"), m_cashTotal);
    fourth->addLayout(cash);
    m_cashMissing = warning(QStringLiteral("lbGotovinskiBezTecaja"), this);
    fourth->addWidget(m_cashMissing);
    fourth->addWidget(caption(QStringLiteral("Računi plaćeni preko ugovora i sl.:"), this));
    m_contractReceipts = list(QStringLiteral("sgRacuniUgovorni"), receiptColumns, this);
    fourth->addWidget(m_contractReceipts, 1);
    auto *contract = new QFormLayout;
    m_contractTotal = value(QStringLiteral("lbUkupnoUgovorno"), this);
    contract->addRow(QStringLiteral("Ukupno ugovorno:"), m_contractTotal);
    fourth->addLayout(contract);
    m_contractMissing = warning(QStringLiteral("lbUgovornoBezTecaja"), this);
    fourth->addWidget(m_contractMissing);

    // Advances.
    QVBoxLayout *fifth = column(layout, 3, this);
    fifth->addWidget(caption(QStringLiteral("Akontacije:"), this));
    m_advances = list(QStringLiteral("sgAkontacije"),
                      {QStringLiteral("Prezime i ime djelatnika"), QStringLiteral("Datum"), QStringLiteral("Iznos"),
                       QStringLiteral("Valuta")},
                      this);
    fifth->addWidget(m_advances, 1);
    auto *advances = new QFormLayout;
    m_advancesTotal = value(QStringLiteral("lbUkupnoAkontacije"), this);
    advances->addRow(QStringLiteral("Ukupno isplaćenih akontacija:"), m_advancesTotal);
    fifth->addLayout(advances);
    m_advancesMissing = warning(QStringLiteral("lbAkontacijeBezTecaja"), this);
    fifth->addWidget(m_advancesMissing);

    clearPane();
}

void OrderDetailPane::showOrder(int orderId)
{
    try {
        OrderDetailValues v = m_details.read(orderId);
        m_orderId = v.found ? orderId : -1;
        display(v);
    } catch (const db::DbError &) {
        clearPane();
        throw;
    }
}

void OrderDetailPane::clearPane()
{
    m_orderId = -1;
    display(OrderDetailValues{});
}

void OrderDetailPane::display(const OrderDetailValues &v)
{
    m_values = v;
    m_staff->setText(v.staff);

    QVector<QStringList> rows;
    for (const DetailRate &r : v.rates)
        rows << QStringList{r.currency, r.rate};
    FillList(m_rates, rows, {1});
    m_ratesAtDate->setVisible(v.found && v.ratesAtDate);

    rows.clear();
    for (const DetailSection &s : v.sections)
        rows << QStringList{s.date, s.odometer, s.relation};
    FillList(m_sections, rows, {1});
    m_startKm->setText(v.startKm);
    m_endKm->setText(v.endKm);
    m_drivenKm->setText(v.drivenKm);

    m_methodText->setText(v.methodText);
    m_costCaption->setText(v.costCaption);
    m_costValue->setText(v.costValue);
    m_parameterCaption->setText(v.parameterCaption);
    m_parameterValue->setText(v.parameterValue);
    m_currencyTotalsCaption->setVisible(v.showCurrencyTotals);
    m_currencyTotals->setVisible(v.showCurrencyTotals);
    m_currencyTotals->setRowCount(int(v.currencyTotals.size()));
    for (int r = 0; r < v.currencyTotals.size(); ++r) {
        m_currencyTotals->setItem(r, 0, new QTableWidgetItem(v.currencyTotals.at(r).label));
        auto *amount = new QTableWidgetItem(v.currencyTotals.at(r).value);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setForeground(QColor(Qt::blue));
        m_currencyTotals->setItem(r, 1, amount);
    }

    const auto receiptRows = [](const QVector<DetailReceipt> &receipts) {
        QVector<QStringList> out;
        for (const DetailReceipt &r : receipts)
            out << QStringList{r.date, r.amount, r.currency, r.place};
        return out;
    };
    FillList(m_cashReceipts, receiptRows(v.cashReceipts), {1});
    FillList(m_contractReceipts, receiptRows(v.contractReceipts), {1});
    m_cashTotal->setText(v.cashTotal.amount);
    m_contractTotal->setText(v.contractTotal.amount);
    showWarning(m_cashMissing, v.cashTotal);
    showWarning(m_contractMissing, v.contractTotal);

    rows.clear();
    for (const DetailAdvance &a : v.advances)
        rows << QStringList{a.employee, a.date, a.amount, a.currency};
    FillList(m_advances, rows, {2});
    m_advancesTotal->setText(v.advancesTotal.amount);
    showWarning(m_advancesMissing, v.advancesTotal);
}

} // namespace kalvor
