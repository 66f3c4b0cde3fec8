#include "main/ui/OrderDetailPane.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "orders/ui/TabControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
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
    label->setWordWrap(true);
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

// A list of the pane. Dates, figures and codes are as wide as their texts;
// the column of names or places (`textColumn`, -1 for none) takes the rest
// of the list's width and wraps its texts onto further lines, so that every
// text and figure shows whole without a side scroll.
QTableWidget *list(const QString &name, const QStringList &columns, QWidget *parent, int textColumn = -1)
{
    QTableWidget *table = MakeList(name, columns, parent);
    table->setMinimumHeight(60);
    // The parts keep their share of the pane whatever their rows hold, and
    // the lists share the pane's height from their least one.
    table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (textColumn >= 0) {
        QHeaderView *header = table->horizontalHeader();
        header->setStretchLastSection(false);
        for (int c = 0; c < columns.size(); ++c)
            header->setSectionResizeMode(c, c == textColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        table->setWordWrap(true);
        table->setTextElideMode(Qt::ElideNone);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    return table;
}

// Captions with their values; a value that does not fit beside its caption
// wraps (or goes on the line below it) instead of being cut.
QFormLayout *figures()
{
    auto *layout = new QFormLayout;
    layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    return layout;
}

// A part of the pane: a column that takes its share of the pane's width
// whatever its texts and rows hold, so that the parts stay in place from one
// order to the next. It is never narrower than what its lists show whole:
// the widest date, figure or code of each column (`fixedTexts`) and the
// caption of the column of names or places (`textCaption`, at least ten
// characters wide: its texts wrap), nor than any of `wholeTexts` (captions
// and values). On a narrow window the pane scrolls instead.
QVBoxLayout *column(QHBoxLayout *pane, int share, const QStringList &fixedTexts, const QString &textCaption,
                    const QStringList &wholeTexts, QWidget *parent)
{
    auto *part = new QWidget(parent);
    part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QFontMetrics metrics = part->fontMetrics();
    QFont boldFont = part->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int padding = metrics.averageCharWidth() + 4;
    int least = qMax(bold.horizontalAdvance(textCaption), 10 * metrics.averageCharWidth()) + padding
        + part->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (const QString &text : fixedTexts)
        least += qMax(metrics.horizontalAdvance(text), bold.horizontalAdvance(text)) + padding;
    for (const QString &text : wholeTexts)
        least = qMax(least, metrics.horizontalAdvance(text) + padding);
    part->setMinimumWidth(least);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(part, share);
    return layout;
}

// A wrapped label keeps room for `lines` lines: the pane's height follows the
// least height of its parts, which knows nothing of wrapping.
void keepLines(QLabel *label, int lines)
{
    label->setMinimumHeight(lines * label->fontMetrics().lineSpacing() + 2);
}

// Fills the list and lays its columns out again by their modes (filling
// sizes every column to its texts).
void fill(QTableWidget *table, const QVector<QStringList> &rows, const QVector<int> &rightAligned)
{
    FillList(table, rows, rightAligned);
    if (table->horizontalHeader()->stretchLastSection())
        return;
    QMetaObject::invokeMethod(table->horizontalHeader(), "resizeSections");
    QMetaObject::invokeMethod(table->verticalHeader(), "resizeSections");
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

    // Staff, rates and the settlement figures.
    QVBoxLayout *first = column(layout, 3, {QStringLiteral("0,0000000")}, QStringLiteral("Valuta"),
                                 {QStringLiteral("Trajanje putovanja:")}, this);
    first->addWidget(caption(QStringLiteral("Djelatnici:"), this));
    m_staff = new QLabel(this);
    m_staff->setObjectName(QStringLiteral("lbDjelatnici"));
    m_staff->setWordWrap(true);
    m_staff->setTextInteractionFlags(Qt::TextSelectableByMouse);
    first->addWidget(m_staff);
    m_rates = list(QStringLiteral("sgTecaj"), {QStringLiteral("Valuta"), QStringLiteral("Tečaj/kurs")}, this, 0);
    first->addWidget(m_rates, 1);
    m_ratesAtDate = new QLabel(QStringLiteral("Tečaj vezan na datum"), this);
    m_ratesAtDate->setObjectName(QStringLiteral("lbTecajNaDatum"));
    m_ratesAtDate->hide();
    first->addWidget(m_ratesAtDate);

    // Sections.
    QVBoxLayout *second = column(layout, 4, {QStringLiteral("00.00.0000."), QStringLiteral("000000,00")},
                                  QStringLiteral("Relacija"), {}, this);
    second->addWidget(caption(QStringLiteral("Dionice:"), this));
    m_sections = list(QStringLiteral("sgDionice"),
                      {QStringLiteral("Datum"), QStringLiteral("Stanje km"), QStringLiteral("Relacija")}, this, 2);
    second->addWidget(m_sections, 1);
    QFormLayout *km = figures();
    m_startKm = value(QStringLiteral("lbPocetnoStanje"), this);
    m_endKm = value(QStringLiteral("lbZavrsnoStanje"), this);
    m_drivenKm = value(QStringLiteral("lbPredeno"), this);
    km->addRow(QStringLiteral("Početno stanje (km):"), m_startKm);
    km->addRow(QStringLiteral("Završno stanje (km):"), m_endKm);
    km->addRow(QStringLiteral("Pređeno (km):"), m_drivenKm);
    second->addLayout(km);

    // Settlement, below the rates.
    m_methodText = caption(QString(), this);
    m_methodText->setObjectName(QStringLiteral("lbNacinObracuna"));
    m_methodText->setWordWrap(true);
    first->addWidget(m_methodText);
    QFormLayout *settlement = figures();
    // The values (a duration of several countries is long) under their captions.
    settlement->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_costCaption = new QLabel(this);
    m_costCaption->setObjectName(QStringLiteral("lbTrosakNaslov"));
    m_costValue = value(QStringLiteral("lbTrosak"), this);
    m_parameterCaption = new QLabel(this);
    m_parameterCaption->setObjectName(QStringLiteral("lbParametarNaslov"));
    m_parameterValue = value(QStringLiteral("lbParametar"), this);
    settlement->addRow(m_costCaption, m_costValue);
    settlement->addRow(m_parameterCaption, m_parameterValue);
    first->addLayout(settlement);
    for (QLabel *label : {m_methodText, m_costValue, m_parameterValue})
        keepLines(label, 2);
    m_currencyTotalsCaption = new QLabel(QStringLiteral("Ukupno dnevice prema valutama:"), this);
    m_currencyTotalsCaption->setObjectName(QStringLiteral("lbDnevnicePremaValutama"));
    m_currencyTotalsCaption->setWordWrap(true);
    first->addWidget(m_currencyTotalsCaption);
    m_currencyTotals = list(QStringLiteral("sgDnevnicePremaValutama"),
                            {QStringLiteral("Valuta"), QStringLiteral("Iznos")}, this, 0);
    m_currencyTotals->horizontalHeader()->hide();
    m_currencyTotals->setAlternatingRowColors(false);
    first->addWidget(m_currencyTotals, 1);

    // Receipts.
    const QStringList receiptColumns{QStringLiteral("Datum"), QStringLiteral("Iznos"), QStringLiteral("Valuta"),
                                     QStringLiteral("Mjesto")};
    const QStringList amountColumns{QStringLiteral("00.00.0000."), QStringLiteral("00.000,00"),
                                    QStringLiteral("Valuta")};
    QVBoxLayout *fourth = column(layout, 4, amountColumns, QStringLiteral("Mjesto"),
                                  {QStringLiteral("Računi plaćeni preko ugovora i sl.:")}, this);
    fourth->addWidget(caption(QStringLiteral("Računi plaćeni gotovinski:"), this));
    m_cashReceipts = list(QStringLiteral("sgRacuniGotovinski"), receiptColumns, this, 3);
    fourth->addWidget(m_cashReceipts, 1);
    QFormLayout *cash = figures();
    m_cashTotal = value(QStringLiteral("lbUkupnoGotovinski"), this);
    cash->addRow(QStringLiteral("Ukupno gotovinski:"), m_cashTotal);
    fourth->addLayout(cash);
    m_cashMissing = warning(QStringLiteral("lbGotovinskiBezTecaja"), this);
    fourth->addWidget(m_cashMissing);
    fourth->addWidget(caption(QStringLiteral("Računi plaćeni preko ugovora i sl.:"), this));
    m_contractReceipts = list(QStringLiteral("sgRacuniUgovorni"), receiptColumns, this, 3);
    fourth->addWidget(m_contractReceipts, 1);
    QFormLayout *contract = figures();
    m_contractTotal = value(QStringLiteral("lbUkupnoUgovorno"), this);
    contract->addRow(QStringLiteral("Ukupno ugovorno:"), m_contractTotal);
    fourth->addLayout(contract);
    m_contractMissing = warning(QStringLiteral("lbUgovornoBezTecaja"), this);
    fourth->addWidget(m_contractMissing);

    // Advances.
    QVBoxLayout *fifth = column(layout, 4, amountColumns, QStringLiteral("Prezime i ime djelatnika"), {}, this);
    fifth->addWidget(caption(QStringLiteral("Akontacije:"), this));
    m_advances = list(QStringLiteral("sgAkontacije"),
                      {QStringLiteral("Prezime i ime djelatnika"), QStringLiteral("Datum"), QStringLiteral("Iznos"),
                       QStringLiteral("Valuta")},
                      this, 0);
    fifth->addWidget(m_advances, 1);
    QFormLayout *advances = figures();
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
    fill(m_rates, rows, {1});
    m_ratesAtDate->setVisible(v.found && v.ratesAtDate);

    rows.clear();
    for (const DetailSection &s : v.sections)
        rows << QStringList{s.date, s.odometer, s.relation};
    fill(m_sections, rows, {1});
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
    fill(m_cashReceipts, receiptRows(v.cashReceipts), {1});
    fill(m_contractReceipts, receiptRows(v.contractReceipts), {1});
    m_cashTotal->setText(v.cashTotal.amount);
    m_contractTotal->setText(v.contractTotal.amount);
    showWarning(m_cashMissing, v.cashTotal);
    showWarning(m_contractMissing, v.contractTotal);

    rows.clear();
    for (const DetailAdvance &a : v.advances)
        rows << QStringList{a.employee, a.date, a.amount, a.currency};
    fill(m_advances, rows, {2});
    m_advancesTotal->setText(v.advancesTotal.amount);
    showWarning(m_advancesMissing, v.advancesTotal);
}

} // namespace kalvor
