/*
 * Edits the order's receipts. entry() reads the form on the left into a ReceiptEntry, setEntry()
 * writes one back, and the add, change and remove buttons pass that entry and the selected list
 * row to the editing object's receipts part. Selecting a row in the list loads that receipt into
 * the form. Clearing resets the form and reloads the description and in-favour-of suggestions. The
 * receipt list is rebuilt whenever receipts change, but the currency summary is recomputed only
 * while the tab is visible; otherwise it is marked stale until shown(). The partner panel shows
 * only for company payment, and the fuel panel only while the fuel box is checked.
 */
#include "orders/ui/ReceiptsTab.h"

#include "core/Formats.h"
#include "core/Amounts.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/model/EntryChecks.h"
#include "orders/ui/TabControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Editable, with NoInsert, so typed text stays as edit text and is never added to the items. The
// items then hold only the suggestions that clearEntry() loads.
QComboBox *editableList(const QString &name, int maxLength, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(maxLength);
    return box;
}

QLineEdit *textEdit(const QString &name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// Clicking a currency in one summary list selects it in the other.
void selectSameCurrency(QListWidget *from, QListWidget *to)
{
    // With no current item there is no currency to match.
    const QListWidgetItem *item = from->currentItem();
    if (!item)
        return;
    // Entries are matched by the code stored under Qt::UserRole, not by the displayed text.
    const QString code = item->data(Qt::UserRole).toString();
    for (int i = 0; i < to->count(); ++i)
        if (to->item(i)->data(Qt::UserRole).toString() == code) {
            to->setCurrentRow(i);
            return;
        }
    // With no match the other list is left with nothing selected, so it does not keep pointing at
    // an unrelated currency.
    to->clearSelection();
}

} // namespace

ReceiptsTab::ReceiptsTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_date(MakeDateEdit(QStringLiteral("receiptDate"), this))
    , m_amount(MakeAmountEdit(QStringLiteral("receiptAmount"), this))
    , m_number(textEdit(QStringLiteral("receiptNumber"), 20, this))
    , m_currency(new CurrencyComboBox(this))
    , m_payment(new QComboBox(this))
    , m_fuel(new QCheckBox(QStringLiteral("Gorivo/mazivo"), this))
    , m_description(editableList(QStringLiteral("receiptDescription"), 250, this))
    , m_inFavourOf(editableList(QStringLiteral("receiptInFavourOf"), 250, this))
    , m_place(textEdit(QStringLiteral("receiptPlace"), 250, this))
    , m_partnerPanel(new QGroupBox(QStringLiteral("Plaća firma direktno partnerima"), this))
    , m_partners(new QListWidget(m_partnerPanel))
    , m_fuelPanel(new QGroupBox(QStringLiteral("Gorivo/mazivo"), this))
    , m_odometer(MakeAmountEdit(QStringLiteral("receiptOdometer"), m_fuelPanel))
    , m_litres(MakeAmountEdit(QStringLiteral("receiptLitres"), m_fuelPanel))
    , m_fuelKind(new QComboBox(m_fuelPanel))
    , m_fuelType(textEdit(QStringLiteral("receiptFuelType"), 60, m_fuelPanel))
    , m_add(MakeButton(QStringLiteral("Dodaj"), QStringLiteral("receiptAdd"), this))
    , m_change(MakeButton(QStringLiteral("Promijeni"), QStringLiteral("receiptChange"), this))
    , m_remove(MakeButton(QStringLiteral("Obriši"), QStringLiteral("receiptRemove"), this))
    , m_clear(MakeButton(QStringLiteral("Očisti"), QStringLiteral("receiptClear"), this))
    , m_list(MakeList(QStringLiteral("receipts"),
                      {QStringLiteral("Datum"), QStringLiteral("Broj računa"), QStringLiteral("Iznos"),
                       QStringLiteral("Valuta"), QStringLiteral("U korist"), QStringLiteral("Opis"),
                       QStringLiteral("Mjesto"), QStringLiteral("Stanje"), QStringLiteral("Litre"),
                       QStringLiteral("ID")},
                      this))
    , m_cashByCurrency(new QListWidget(this))
    , m_otherByCurrency(new QListWidget(this))
    , m_cashInBase(new QLabel(this))
    , m_otherInBase(new QLabel(this))
    , m_cashSplit(new QLabel(this))
    , m_count(new QLabel(this))
    , m_cashCount(new QLabel(this))
{
    m_currency->setObjectName(QStringLiteral("receiptCurrency"));
    m_payment->setObjectName(QStringLiteral("receiptPayment"));
    // Index 0 is cash and index 1 is company payment. entry() and showPanels() compare the index
    // with Receipt::Company, and setEntry() maps Company to 1.
    m_payment->addItems({QStringLiteral("Gotovinski"), QStringLiteral("Plaća firma")});
    m_fuel->setObjectName(QStringLiteral("receiptFuel"));
    m_partnerPanel->setObjectName(QStringLiteral("partnerPanel"));
    m_partners->setObjectName(QStringLiteral("receiptPartners"));
    m_fuelPanel->setObjectName(QStringLiteral("fuelPanel"));
    m_fuelKind->setObjectName(QStringLiteral("receiptFuelKind"));
    // Kinds are stored one-based. entry() writes index + 1, and setEntry() maps 1 to 3 back to 0
    // to 2, so "mazivo" at index 2 is stored as "3".
    m_fuelKind->addItems({QStringLiteral("rezervoar"), QStringLiteral("termoking"), QStringLiteral("mazivo")});
    m_cashByCurrency->setObjectName(QStringLiteral("receiptsCashByCurrency"));
    m_otherByCurrency->setObjectName(QStringLiteral("receiptsOtherByCurrency"));
    m_cashInBase->setObjectName(QStringLiteral("receiptsCashInBase"));
    m_otherInBase->setObjectName(QStringLiteral("receiptsOtherInBase"));
    m_cashSplit->setObjectName(QStringLiteral("receiptsCashSplit"));
    m_count->setObjectName(QStringLiteral("receiptsCount"));
    m_cashCount->setObjectName(QStringLiteral("receiptsCashCount"));
    // The figures of the summary stand at the right edge, as amounts do.
    for (QLabel *figure : {m_cashInBase, m_otherInBase, m_cashSplit, m_count, m_cashCount})
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *partnerLayout = new QVBoxLayout(m_partnerPanel);
    partnerLayout->addWidget(m_partners);
    auto *fuelFields = new QFormLayout(m_fuelPanel);
    fuelFields->addRow(QStringLiteral("Stanje km:"), m_odometer);
    fuelFields->addRow(QStringLiteral("Količina (l):"), m_litres);
    fuelFields->addRow(m_fuelKind);
    fuelFields->addRow(QStringLiteral("Vrsta:"), m_fuelType);

    auto *entryBox = new QGroupBox(QStringLiteral("Račun"), this);
    auto *fields = new QFormLayout(entryBox);
    fields->addRow(QStringLiteral("Datum:"), m_date);
    fields->addRow(QStringLiteral("Iznos:"), m_amount);
    fields->addRow(QStringLiteral("Broj računa:"), m_number);
    fields->addRow(QStringLiteral("Valuta:"), m_currency);
    fields->addRow(QStringLiteral("Plaćanje:"), m_payment);
    fields->addRow(m_fuel);
    fields->addRow(QStringLiteral("Opis:"), m_description);
    fields->addRow(QStringLiteral("U korist:"), m_inFavourOf);
    fields->addRow(QStringLiteral("Mjesto:"), m_place);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_clear);
    fields->addRow(buttons);

    auto *summaryBox = new QGroupBox(QStringLiteral("Ukupno"), this);
    auto *summary = new QGridLayout(summaryBox);
    summary->addWidget(new QLabel(QStringLiteral("Valute-gotovinski:"), summaryBox), 0, 0);
    summary->addWidget(m_cashByCurrency, 1, 0);
    summary->addWidget(new QLabel(QStringLiteral("Valute-ostalo:"), summaryBox), 0, 1);
    summary->addWidget(m_otherByCurrency, 1, 1);
    summary->addWidget(new QLabel(QStringLiteral("Gotovinski"), summaryBox), 2, 0);
    summary->addWidget(m_cashInBase, 2, 1);
    summary->addWidget(m_cashSplit, 3, 0, 1, 2);
    summary->addWidget(new QLabel(QStringLiteral("Ostalo"), summaryBox), 4, 0);
    summary->addWidget(m_otherInBase, 4, 1);
    summary->addWidget(new QLabel(QStringLiteral("Evidentirano računa:"), summaryBox), 5, 0);
    summary->addWidget(m_count, 5, 1);
    summary->addWidget(new QLabel(QStringLiteral("Od toga gotovinskih:"), summaryBox), 6, 0);
    summary->addWidget(m_cashCount, 6, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(entryBox);
    left->addWidget(m_partnerPanel);
    left->addWidget(m_fuelPanel);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Računi"), this));
    right->addWidget(m_list, 2);
    right->addWidget(summaryBox, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    connect(m_add, &QPushButton::clicked, this, &ReceiptsTab::add);
    connect(m_change, &QPushButton::clicked, this, &ReceiptsTab::change);
    connect(m_remove, &QPushButton::clicked, this, &ReceiptsTab::remove);
    connect(m_clear, &QPushButton::clicked, this, &ReceiptsTab::clearEntry);
    // Both switches that decide which side panels are visible share one handler.
    connect(m_payment, &QComboBox::currentIndexChanged, this, &ReceiptsTab::showPanels);
    connect(m_fuel, &QCheckBox::toggled, this, &ReceiptsTab::showPanels);
    connect(m_partners, &QListWidget::itemClicked, this, &ReceiptsTab::choosePartner);
    // Only a selected row loads the form. Clearing the selection leaves the form as it is.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = SelectedRow(m_list);
        if (row >= 0)
            setEntry(this->editing().receipts().entryOf(row));
    });
    // Numbers left show what they were read as, as the list shows them.
    ShowReadNumberOnLeave(m_amount, &FormatAmount);
    ShowReadNumberOnLeave(m_odometer, &FormatAmountZero);
    ShowReadNumberOnLeave(m_litres, &FormatAmount);
    // Each summary list passes its clicks to the other, so one currency stays selected in both the
    // cash and the other totals.
    connect(m_cashByCurrency, &QListWidget::itemClicked, this,
            [this] { selectSameCurrency(m_cashByCurrency, m_otherByCurrency); });
    connect(m_otherByCurrency, &QListWidget::itemClicked, this,
            [this] { selectSameCurrency(m_otherByCurrency, m_cashByCurrency); });

    connect(&editing, &OrderEditing::orderReplaced, this, &ReceiptsTab::fill);
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        // A Receipts change rebuilds the list and then falls through, because the summary also
        // needs recomputing. Rates and Dates changes recompute only the summary.
        switch (part) {
        case OrderEditing::Part::Receipts:
            fillList();
            [[fallthrough]];
        case OrderEditing::Part::Rates:
        case OrderEditing::Part::Dates:
            // The stale mark is set even while the tab is hidden, so shown() recomputes the
            // summary on the next showing.
            m_summaryStale = true;
            if (isVisible())
                refreshSummary();
            break;
        default:
            break;
        }
    });
    showPanels();
}

void ReceiptsTab::fill()
{
    // The currency and partner choices are reloaded from the lists of the new order before the
    // form is reset.
    m_currency->setItems(editing().lists().currencies);
    m_partners->clear();
    for (const PartnerChoice &p : editing().lists().partners) {
        auto *item = new QListWidgetItem(p.name, m_partners);
        // The partner id is kept under Qt::UserRole. entry() and setEntry() match it there.
        item->setData(Qt::UserRole, p.id);
    }
    // clearEntry() runs before the currency and date are set, so the accounting currency and the
    // entry date override whatever the reset left in those fields.
    clearEntry();
    m_currency->setCurrentCode(editing().accountingCurrency());
    m_date->setDate(editing().entryFieldsDate());
    fillList();
    m_summaryStale = true;
    if (isVisible())
        refreshSummary();
}

void ReceiptsTab::fillList()
{
    QVector<QStringList> rows;
    for (const Receipt &r : editing().order().receipts)
        rows << QStringList{formatShortDate(r.date),
                            r.number,
                            FormatAmount(r.amount),
                            r.currency,
                            r.inFavourOf,
                            r.description,
                            r.place,
                            FormatAmountZero(r.odometer),
                            FormatAmount(r.litres),
                            QString::number(r.id)};
    // Columns 2, 7 and 8 are the amount, odometer and litres, the numeric columns of the rows
    // above.
    FillList(m_list, rows, {2, 7, 8});
}

void ReceiptsTab::refreshSummary()
{
    // The mark is cleared first, so a later change marks the summary stale again.
    m_summaryStale = false;
    const ReceiptSummary s = editing().receipts().summary();
    FillSummary(m_cashByCurrency, s.cashByCurrency);
    FillSummary(m_otherByCurrency, s.otherByCurrency);
    m_cashInBase->setText(s.cashInBase);
    m_otherInBase->setText(s.otherInBase);
    m_cashSplit->setText(s.cashSplit);
    // The split line is hidden when the summary gives it no text.
    m_cashSplit->setVisible(!s.cashSplit.isEmpty());
    m_count->setText(QString::number(s.count));
    m_cashCount->setText(QString::number(s.cashCount));
}

void ReceiptsTab::shown()
{
    // Showing the tab recomputes the summary only when a change arrived while it was hidden.
    if (m_summaryStale)
        refreshSummary();
}

void ReceiptsTab::showPanels()
{
    // The partner panel follows the payment index, not the entry.
    m_partnerPanel->setVisible(m_payment->currentIndex() == Receipt::Company);
    m_fuelPanel->setVisible(m_fuel->isChecked());
}

ReceiptEntry ReceiptsTab::entry() const
{
    ReceiptEntry e;
    e.date = m_date->date();
    e.amount = m_amount->text();
    e.number = m_number->text();
    e.currency = m_currency->currentCode();
    // Any index other than Company counts as cash.
    e.payment = m_payment->currentIndex() == Receipt::Company ? Receipt::Company : Receipt::Cash;
    e.fuel = m_fuel->isChecked();
    e.description = m_description->currentText();
    e.inFavourOf = m_inFavourOf->currentText();
    e.place = m_place->text();
    const QListWidgetItem *partner = m_partners->currentItem();
    // A partner counts only while its item is both current and selected. Otherwise the id is -1,
    // the value that setEntry() treats as no partner.
    e.partnerId = partner && partner->isSelected() ? partner->data(Qt::UserRole).toInt() : -1;
    e.odometer = m_odometer->text();
    e.litres = m_litres->text();
    // Stored one-based as text, so "termoking" at index 1 becomes "2".
    e.fuelKind = QString::number(m_fuelKind->currentIndex() + 1);
    e.fuelType = m_fuelType->text();
    return e;
}

void ReceiptsTab::setEntry(const ReceiptEntry &e)
{
    // An invalid date leaves the date field as it was.
    if (e.date.isValid())
        m_date->setDate(e.date);
    m_amount->setText(e.amount);
    m_number->setText(e.number);
    m_currency->setCurrentCode(e.currency);
    m_payment->setCurrentIndex(e.payment == Receipt::Company ? 1 : 0);
    m_fuel->setChecked(e.fuel);
    m_description->setEditText(e.description);
    m_inFavourOf->setEditText(e.inFavourOf);
    m_place->setText(e.place);
    // The selection and the current row are cleared first, so a receipt with id -1 or an id
    // missing from the list leaves no partner chosen. The id >= 0 test keeps -1 from matching any
    // item.
    m_partners->clearSelection();
    m_partners->setCurrentRow(-1);
    for (int i = 0; i < m_partners->count(); ++i)
        if (m_partners->item(i)->data(Qt::UserRole).toInt() == e.partnerId && e.partnerId >= 0)
            m_partners->setCurrentRow(i);
    m_odometer->setText(e.odometer);
    m_litres->setText(e.litres);
    const int kind = OrderReceipts::fuelKindOf(e.fuelKind);
    // A kind outside 1 to 3 falls back to the first kind, "rezervoar".
    m_fuelKind->setCurrentIndex(kind >= 1 && kind <= 3 ? kind - 1 : 0);
    m_fuelType->setText(e.fuelType);
    // Called here because setCurrentIndex() and setChecked() emit nothing when the value is
    // already set, so the signal handlers would not update the panels.
    showPanels();
}

void ReceiptsTab::clearEntry()
{
    // The current form is read and passed to reset(), so any field that reset() leaves alone keeps
    // its value.
    ReceiptEntry e = entry();
    OrderReceipts::reset(e);
    const ReceiptChoices choices = editing().receipts().choices();
    // The suggestions are refilled before setEntry() runs, so the description and in-favour-of
    // texts are written after the clear.
    m_inFavourOf->clear();
    m_inFavourOf->addItems(choices.inFavourOf);
    m_description->clear();
    m_description->addItems(choices.descriptions);
    setEntry(e);
    // The list selection is cleared so that change and remove no longer act on the row that was
    // loaded before.
    m_list->clearSelection();
}

void ReceiptsTab::choosePartner()
{
    ReceiptEntry e = entry();
    const QListWidgetItem *partner = m_partners->currentItem();
    if (!partner)
        return;
    // Only the in-favour-of text that choosePartner() derives is written back. The partner item
    // itself stays current and selected.
    OrderReceipts::choosePartner(e, partner->data(Qt::UserRole).toInt(), partner->text());
    m_inFavourOf->setEditText(e.inFavourOf);
}

bool ReceiptsTab::numbersAccepted()
{
    const struct
    {
        QLineEdit *edit;
        QString caption;
        bool shown;
    } fields[] = {{m_amount, QStringLiteral("Iznos:"), true},
                  {m_odometer, QStringLiteral("Stanje km:"), m_fuel->isChecked()},
                  {m_litres, QStringLiteral("Količina (l):"), m_fuel->isChecked()}};
    for (const auto &f : fields) {
        if (f.shown && !editing().checkNumber(f.edit->text(), f.caption)) {
            f.edit->setFocus();
            return false;
        }
    }
    // Every text field is checked with checkText(), including the fuel type while its panel is
    // hidden.
    const struct
    {
        QWidget *field;
        QString text;
        QString caption;
    } texts[] = {{m_number, m_number->text(), QStringLiteral("Broj računa:")},
                 {m_description, m_description->currentText(), QStringLiteral("Opis:")},
                 {m_inFavourOf, m_inFavourOf->currentText(), QStringLiteral("U korist:")},
                 {m_place, m_place->text(), QStringLiteral("Mjesto:")},
                 {m_fuelType, m_fuelType->text(), QStringLiteral("Vrsta:")}};
    for (const auto &t : texts) {
        if (!editing().checkText(t.text, t.caption)) {
            t.field->setFocus();
            return false;
        }
    }
    return true;
}

void ReceiptsTab::add()
{
    if (!numbersAccepted())
        return;
    ReceiptEntry e = entry();
    // A refused add leaves the form filled, so the user can correct it and try again.
    if (!editing().receipts().add(e))
        return;
    clearEntry();
}

void ReceiptsTab::change()
{
    // numbersAccepted() is passed as the check, and the change reads entry() afresh for the
    // selected row.
    ChangeSelectedRow(m_list, [this] { return numbersAccepted(); },
                      [this](int row) { editing().receipts().change(row, entry()); });
}

void ReceiptsTab::remove()
{
    RemoveSelectedRow(m_list, [this](int row) { editing().receipts().remove(row); });
}

bool ReceiptsTab::focusField(OrderField field, int row)
{
    if (field != OrderField::ReceiptList)
        return false;
    // The row from the refused save is passed on, so the focus lands on that receipt in the list.
    FocusListRow(m_list, row);
    return true;
}

} // namespace kalvor
