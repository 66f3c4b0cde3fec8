/*
 * Shows the order's own exchange rates in an editable table, a read-only rate list for a chosen
 * date from which rates are copied into the order, and the base and alternative settlement
 * currencies. Widget actions go straight to the editing object's rates part. The tab redraws only
 * when the order is replaced or the Rates or Dates part reports a change, and then refresh()
 * rebuilds all three areas. Signal blockers and the m_filling flag keep these redraws from being
 * read back as user edits. The currency screen is made on first use and kept.
 */
#include "orders/ui/RatesTab.h"

#include "core/Amounts.h"
#include "core/ui/CurrencyComboBox.h"
#include "reference/ui/TObradaValuta.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Starts with no rows, because the refresh methods set the row count. Selection is one whole row
// at a time, so currentRow() names the rate the buttons act on.
QTableWidget *rateTable(QWidget *parent, const char *name)
{
    auto *table = new QTableWidget(0, 2, parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels({QStringLiteral("Valuta"), QStringLiteral("Tečaj/kurs")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

// Only the editable flag is removed, so the cell can still be selected as part of its row.
QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

RatesTab::RatesTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
{
    auto *layout = new QHBoxLayout(this);

    auto *own = new QGroupBox(QStringLiteral("Tečaj definiran za nalog"), this);
    auto *ownLayout = new QVBoxLayout(own);
    m_orderRates = rateTable(own, "tblTecajNalog");
    ownLayout->addWidget(m_orderRates);
    // cellChanged also fires when refreshOrderRates() sets items, and rateEdited() ignores those
    // calls through m_filling.
    connect(m_orderRates, &QTableWidget::cellChanged, this, &RatesTab::rateEdited);

    auto *buttons = new QVBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Dodaj"), this);
    add->setObjectName(QStringLiteral("btnDodajTecaj"));
    auto *addAll = new QPushButton(QStringLiteral("Dodaj sve"), this);
    addAll->setObjectName(QStringLiteral("btnDodajSveTecaj"));
    auto *remove = new QPushButton(QStringLiteral("Obriši"), this);
    remove->setObjectName(QStringLiteral("btnObrisiTecaj"));
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(addAll);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    connect(add, &QPushButton::clicked, this, [this] {
        // m_listed holds the list table's rows in order, so the current row indexes it directly.
        // With no row selected the row is -1 and nothing is copied.
        const int row = m_list->currentRow();
        if (row >= 0 && row < m_listed.size())
            this->editing().rates().copy(m_listed.at(row));
    });
    connect(addAll, &QPushButton::clicked, this, [this] { this->editing().rates().copyAll(); });
    connect(remove, &QPushButton::clicked, this,
            [this] { this->editing().rates().clear(m_orderRates->currentRow()); });

    auto *list = new QGroupBox(QStringLiteral("Tečajna lista"), this);
    auto *listLayout = new QGridLayout(list);
    m_listDate = dateEdit(list, "deTecajZaDatum");
    connect(m_listDate, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { this->editing().rates().setListDate(d); });
    auto *define = new QPushButton(QStringLiteral("Definiranje tečaja"), list);
    define->setObjectName(QStringLiteral("btnDefiniranjeTecaja"));
    connect(define, &QPushButton::clicked, this, &RatesTab::defineRates);
    m_list = rateTable(list, "tblTecajnaLista");
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLayout->addWidget(new QLabel(QStringLiteral("Za datum:"), list), 0, 0);
    listLayout->addWidget(m_listDate, 0, 1);
    listLayout->addWidget(define, 0, 2);
    listLayout->addWidget(m_list, 1, 0, 1, 3);

    auto *currencies = new QGroupBox(QStringLiteral("Obračunske valute"), this);
    auto *form = new QFormLayout(currencies);
    m_base = new CurrencyComboBox(currencies);
    m_base->setObjectName(QStringLiteral("cbOsnovnaValuta"));
    m_base->setEnabled(false); // always the accounting currency
    m_alternative = new CurrencyComboBox(currencies);
    m_alternative->setObjectName(QStringLiteral("cbAlternativnaValuta"));
    m_twoCurrencies = new QCheckBox(QStringLiteral("Obračun u dvije valute"), currencies);
    m_twoCurrencies->setObjectName(QStringLiteral("chkDvijeValute"));
    m_same = new QLabel(QStringLiteral("Iste valute!!!"), currencies);
    m_same->setObjectName(QStringLiteral("lblIsteValute"));
    // Red text marks the warning that the base and alternative currencies are the same.
    QPalette red = m_same->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_same->setPalette(red);
    form->addRow(QStringLiteral("Osnovna valuta:"), m_base);
    form->addRow(QStringLiteral("Alternativna valuta:"), m_alternative);
    form->addRow(m_twoCurrencies);
    form->addRow(m_same);
    // activated is emitted only for a choice made by the user, so the setCurrentCode() calls in
    // refreshCurrencies() write nothing back.
    connect(m_alternative, &QComboBox::activated, this,
            [this] { this->editing().rates().setAlternativeCurrency(m_alternative->currentCode()); });
    connect(m_twoCurrencies, &QCheckBox::toggled, this,
            [this](bool on) { this->editing().rates().setTwoCurrencies(on); });

    auto *right = new QVBoxLayout;
    right->addWidget(list, 1);
    right->addWidget(currencies);
    layout->addWidget(own, 1);
    layout->addLayout(buttons);
    layout->addLayout(right, 1);

    // A replaced order rebuilds the whole tab, including the currency items.
    connect(&editing, &OrderEditing::orderReplaced, this, &RatesTab::refresh);
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        // Changes to other parts leave the tab as it is.
        if (part == OrderEditing::Part::Rates || part == OrderEditing::Part::Dates)
            refresh();
    });
}

void RatesTab::refresh()
{
    {
        // The blockers keep the refill of the items from reaching connected slots. The items are
        // reloaded only when their count differs from the currency list, for example 0 against 5
        // on the first refresh.
        const QSignalBlocker a(m_base);
        const QSignalBlocker b(m_alternative);
        if (m_base->count() != editing().lists().currencies.size()) {
            m_base->setItems(editing().lists().currencies);
            m_alternative->setItems(editing().lists().currencies);
        }
    }
    showDate(m_listDate, editing().rates().listDate());
    refreshOrderRates();
    refreshList();
    refreshCurrencies();
}

void RatesTab::refreshOrderRates()
{
    // Keeps rateEdited() from treating the items set below as typed rates until the flag is
    // cleared at the end.
    m_filling = true;
    // The selected row is kept so that the selection survives the rebuild.
    const int row = m_orderRates->currentRow();
    const QVector<OrderRate> &rates = editing().order().rates;
    m_orderRates->setRowCount(rates.size());
    for (int i = 0; i < rates.size(); ++i) {
        m_orderRates->setItem(i, 0, readOnly(rates.at(i).currency));
        // Only the rate cell stays editable, and it shows rateText exactly as stored.
        auto *rate = new QTableWidgetItem(rates.at(i).rateText);
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_orderRates->setItem(i, 1, rate);
    }
    // The selection is restored only when the row still exists, and it goes to column 1, the
    // editable cell.
    if (row >= 0 && row < rates.size())
        m_orderRates->setCurrentCell(row, 1);
    m_filling = false;
}

void RatesTab::refreshList()
{
    // The list is copied, so the rows the add button indexes match what the table shows until the
    // next refresh.
    m_listed = editing().rates().listed();
    const int row = m_list->currentRow();
    m_list->setRowCount(m_listed.size());
    for (int i = 0; i < m_listed.size(); ++i) {
        m_list->setItem(i, 0, readOnly(m_listed.at(i).currency));
        auto *rate = readOnly(FormatRate(m_listed.at(i).rate));
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_list->setItem(i, 1, rate);
    }
    if (row >= 0 && row < m_listed.size())
        m_list->setCurrentCell(row, 0);
}

void RatesTab::refreshCurrencies()
{
    const TravelOrder &o = editing().order();
    // The alternative box and the checkbox are blocked so that their toggled and changed signals
    // do not write the displayed values back. m_base has no connection here and is disabled.
    const QSignalBlocker a(m_alternative);
    const QSignalBlocker b(m_twoCurrencies);
    m_base->setCurrentCode(o.baseCurrency);
    m_alternative->setCurrentCode(o.altCurrency);
    m_twoCurrencies->setChecked(o.twoCurrencies);
    // The alternative currency can be chosen only while settlement in two currencies is on.
    m_alternative->setEnabled(o.twoCurrencies);
    m_same->setVisible(editing().rates().sameCurrencies());
}

// A typed rate: a number of at most nine integer digits, shown with seven
// decimals; anything else is refused and the cell gets back what it held.
void RatesTab::rateEdited(int row, int column)
{
    // Fills, the read-only currency column and rows outside the order's rates are ignored.
    if (m_filling || column != 1 || row < 0 || row >= editing().order().rates.size())
        return;
    OrderRate &rate = editing().order().rates[row];
    const QString text = m_orderRates->item(row, 1)->text().trimmed();
    // Nine is the integer-digit limit. A refused text leaves rateText unchanged, and edited() is
    // called either way. An empty cell stores an empty rateText, not a formatted zero.
    if (editing().checkNumber(text, QStringLiteral("Tečaj/kurs ") + rate.currency, 9))
        rate.rateText = text.isEmpty() ? QString() : FormatRate(ParseAmount(text));
    editing().edited(OrderEditing::Part::Rates);
}

TObradaValuta *RatesTab::currencyScreen()
{
    // Parented to the tab, so it is destroyed with the tab and reused on every later opening.
    if (!m_currencyScreen)
        m_currencyScreen = new TObradaValuta(editing().data(), this);
    return m_currencyScreen;
}

// "Definiranje tečaja": the rate page of the currency screen at the list's
// date; when it is confirmed the list is read again.
void RatesTab::defineRates()
{
    // A cancelled screen leaves the displayed list as it was.
    if (currencyScreen()->showOnRatesTab(editing().rates().listDate()) == QDialog::Accepted)
        refreshList();
}

bool RatesTab::focusField(OrderField field, int)
{
    // The row argument is not used, because the whole rate table takes the focus.
    if (field != OrderField::RateTable)
        return false;
    m_orderRates->setFocus();
    return true;
}

} // namespace kalvor
