/*
 * Lets the user choose the settlement method, enter the allowance and each method's inputs, and
 * see the results: one SettlementMethodPage per method (five of them), then a settings page and a
 * standard page. Each input writes straight into editing().order() and reports the changed part
 * through edited(). fillInputs copies the order back into the widgets with m_filling set, so that
 * the handlers do not write back. fillResults redisplays every page after each recalculation; the
 * checkboxes recalculate at once and the "Proračun" button on demand.
 */
#include "orders/ui/SettlementTab.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/model/FieldTexts.h"
#include "orders/settlement/SettlementView.h"
#include "orders/store/TravelOrderStore.h"
#include "orders/ui/SettlementMethodPage.h"
#include "orders/ui/TabControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The settlement's amounts are stored with three decimals below 10 000.
constexpr int kSettlementDigits = 4;

// The reference rate beside "Iznos dnevnice:": a double click copies it.
class ReferenceRateLabel : public QLabel
{
public:
    // The callback runs on every double click.
    ReferenceRateLabel(std::function<void()> copy, QWidget *parent)
        : QLabel(parent)
        , m_copy(std::move(copy))
    {
    }

protected:
    // The event is not passed on to QLabel.
    void mouseDoubleClickEvent(QMouseEvent *) override { m_copy(); }

private:
    std::function<void()> m_copy;
};

// Puts a stretching field and one or two widgets beside it in one row with no margins; the
// returned widget has no parent until a form row takes it.
QWidget *row(QWidget *a, QWidget *b, QWidget *c = nullptr)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(a, 1);
    l->addWidget(b);
    if (c)
        l->addWidget(c);
    return w;
}

} // namespace

// The constructor parameter named editing hides the editing() member, which is why the lambdas
// here call this->editing().
SettlementTab::SettlementTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_method(new QComboBox(this))
    , m_allowanceAmount(inputField(QStringLiteral("allowanceAmount")))
    , m_allowanceCurrency(currencyField(QStringLiteral("allowanceCurrency")))
    , m_referenceRate(new ReferenceRateLabel([this] { this->editing().copyReferenceRate(); }, this))
    , m_recalculate(MakeButton(QStringLiteral("Proračun"), QStringLiteral("recalculate"), this))
    , m_pages(new QTabWidget(this))
    , m_standard(new SettlementMethodPage(QStringLiteral("standardView"), m_pages))
    , m_settingsPage(new QWidget(m_pages))
    , m_pricePerKm(inputField(QStringLiteral("pricePerKm")))
    , m_kmCurrency(currencyField(QStringLiteral("kmCurrency")))
    , m_totalPrice(inputField(QStringLiteral("totalPrice")))
    , m_totalCurrency(currencyField(QStringLiteral("totalCurrency")))
    , m_percentage(inputField(QStringLiteral("percentage")))
    , m_fixedTotal(inputField(QStringLiteral("fixedTotal")))
    , m_fixedTotalCurrency(currencyField(QStringLiteral("fixedTotalCurrency")))
    , m_fixedFee(inputField(QStringLiteral("fixedFee")))
    , m_fixedFeeCurrency(currencyField(QStringLiteral("fixedFeeCurrency")))
    , m_onlyFirstEarns(new QCheckBox(QStringLiteral("Obračun zarade samo za vozača"), m_settingsPage))
    , m_allowanceFirst(new QCheckBox(QStringLiteral("Obračun dnevnice na nalogu za vozača"), m_settingsPage))
    , m_allowanceOthers(new QCheckBox(QStringLiteral("Obračun dnevnice na nalogu za ostale djelatnike"), m_settingsPage))
{
    m_method->setObjectName(QStringLiteral("settlementMethod"));
    m_method->addItems(SettlementMethodItems());
    m_referenceRate->setObjectName(QStringLiteral("referenceRate"));
    m_referenceRate->setToolTip(QStringLiteral("Iznos dnevnice prema datumu i evidenciji"));
    m_referenceRate->setStyleSheet(QStringLiteral("color: blue;"));
    m_pages->setObjectName(QStringLiteral("settlementPages"));
    m_settingsPage->setObjectName(QStringLiteral("settlementSettings"));
    m_onlyFirstEarns->setObjectName(QStringLiteral("onlyFirstEarns"));
    m_allowanceFirst->setObjectName(QStringLiteral("allowanceFirst"));
    m_allowanceOthers->setObjectName(QStringLiteral("allowanceOthers"));

    // Page order must match the method indices such as ByKilometres, the captions from
    // SettlementTabCaptions and the combo items, because m_methods is indexed by the combo index.
    // The settings and standard pages come after the five.
    static const char *const names[] = {"byKilometres", "byPercentage", "fixedFee", "byAllowances", "multiCountry"};
    for (int m = 0; m < 5; ++m) {
        m_methods[m] = new SettlementMethodPage(QString::fromLatin1(names[m]), m_pages);
        m_pages->addTab(m_methods[m], SettlementTabCaptions().at(m));
    }
    m_pages->addTab(m_settingsPage, QStringLiteral("Postavke"));
    m_pages->addTab(m_standard, QStringLiteral("Standardni"));

    // Both "km" buttons run the same proposeTotalPrices.
    auto *proposeTotal = MakeButton(QStringLiteral("km"), QStringLiteral("proposeTotalPrice"), this);
    auto *proposeFixed = MakeButton(QStringLiteral("km"), QStringLiteral("proposeFixedTotal"), this);
    for (QPushButton *b : {proposeTotal, proposeFixed})
        b->setToolTip(QStringLiteral("Proračun ukupne cijene naloga prema kilometrima"));
    m_methods[ByKilometres]->inputs()->addRow(QStringLiteral("Zarada po km:"), row(m_pricePerKm, m_kmCurrency));
    m_methods[ByPercentage]->inputs()->addRow(QStringLiteral("Ukupna cijena naloga:"),
                                              row(m_totalPrice, m_totalCurrency, proposeTotal));
    m_methods[ByPercentage]->inputs()->addRow(QStringLiteral("Postotak za vozače:"), m_percentage);
    m_methods[FixedFee]->inputs()->addRow(QStringLiteral("Ukupna cijena naloga:"),
                                          row(m_fixedTotal, m_fixedTotalCurrency, proposeFixed));
    m_methods[FixedFee]->inputs()->addRow(QStringLiteral("Fiksni iznos naknade:"),
                                          row(m_fixedFee, m_fixedFeeCurrency));

    auto *settingsLayout = new QVBoxLayout(m_settingsPage);
    settingsLayout->addWidget(new QLabel(QStringLiteral("Postavke obračuna za nalog - interno"), m_settingsPage));
    settingsLayout->addWidget(m_onlyFirstEarns);
    settingsLayout->addWidget(m_allowanceFirst);
    settingsLayout->addWidget(m_allowanceOthers);
    settingsLayout->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Način obračuna:"), this));
    top->addWidget(m_method);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Iznos dnevnice:"), this));
    top->addWidget(m_allowanceAmount);
    top->addWidget(m_allowanceCurrency);
    top->addWidget(m_referenceRate);
    top->addStretch(1);
    top->addWidget(m_recalculate);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);

    using Part = OrderEditing::Part;
    // The settlement's amounts and the allowance rate: three decimals below
    // 10 000 in the database.
    // A field left shows what it was read as, the way a stored order shows it.
    const auto amountText = [](double value) { return DecimalFieldText(value, 2, 3); };
    const auto percentText = [](double value) { return DecimalFieldText(value, 0, 3); };
    // Binds a line edit to a QString member of the order's settlement inputs; the getter returns a
    // reference on each call, so it always reaches the order being edited.
    const auto settlementNumber = [this](QLineEdit *edit, const QString &caption, QString SettlementInputs::*field,
                                         NumberText shown) {
        bindNumber(
            edit, [this, field]() -> QString & { return this->editing().order().settlement.*field; }, caption,
            Part::Settlement, kSettlementDigits, false, shown);
    };
    settlementNumber(m_pricePerKm, QStringLiteral("Zarada po km:"), &SettlementInputs::pricePerKm, amountText);
    settlementNumber(m_percentage, QStringLiteral("Postotak za vozače:"), &SettlementInputs::percentage, percentText);
    settlementNumber(m_fixedFee, QStringLiteral("Fiksni iznos naknade:"), &SettlementInputs::fixedFee, amountText);
    settlementNumber(m_totalPrice, QStringLiteral("Ukupna cijena naloga:"), &SettlementInputs::totalPrice,
                     amountText);
    settlementNumber(m_fixedTotal, QStringLiteral("Ukupna cijena naloga:"), &SettlementInputs::fixedTotal,
                     amountText);
    // The allowance amount lives on the order itself and is reported as the Country part, not the
    // Settlement part.
    bindNumber(
        m_allowanceAmount, [this]() -> QString & { return this->editing().order().allowanceAmount; },
        QStringLiteral("Iznos dnevnice:"), Part::Country, kSettlementDigits, false, amountText);
    // Leaving an accepted total price fills the other method's empty one.
    const auto accepted = [](QLineEdit *edit) { return edit->text() == edit->property("accepted").toString(); };
    connect(m_totalPrice, &QLineEdit::editingFinished, this, [this, accepted] {
        // Refills set m_filling, so showing another order's values triggers no fill-in.
        if (!m_filling && accepted(m_totalPrice))
            this->editing().leavePercentageTotal();
    });
    connect(m_fixedTotal, &QLineEdit::editingFinished, this, [this, accepted] {
        if (!m_filling && accepted(m_fixedTotal))
            this->editing().leaveFixedTotal();
    });
    // Each currency box writes its code into one settlement field whenever its index changes.
    const auto settlementCurrency = [this](CurrencyComboBox *box, QString SettlementInputs::*field) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, field] {
            takeCurrency(box, this->editing().order().settlement.*field, Part::Settlement);
        });
    };
    settlementCurrency(m_kmCurrency, &SettlementInputs::kmCurrency);
    settlementCurrency(m_totalCurrency, &SettlementInputs::totalCurrency);
    settlementCurrency(m_fixedTotalCurrency, &SettlementInputs::fixedTotalCurrency);
    settlementCurrency(m_fixedFeeCurrency, &SettlementInputs::fixedFeeCurrency);
    connect(m_allowanceCurrency, &QComboBox::currentIndexChanged, this, [this] {
        takeCurrency(m_allowanceCurrency, this->editing().order().allowanceCurrency, Part::Country);
    });
    connect(m_onlyFirstEarns, &QCheckBox::toggled, this,
            [this](bool on) { setFlag(this->editing().order().settlement.onlyFirstEarns, on); });
    connect(m_allowanceFirst, &QCheckBox::toggled, this,
            [this](bool on) { setFlag(this->editing().order().settlement.allowanceFirst, on); });
    connect(m_allowanceOthers, &QCheckBox::toggled, this,
            [this](bool on) { setFlag(this->editing().order().settlement.allowanceOthers, on); });
    // An index of -1 means the box has no current item; otherwise the method is stored, the tab
    // visibility is updated and that method's page is brought forward.
    connect(m_method, &QComboBox::currentIndexChanged, this, [this](int method) {
        if (m_filling || method < 0)
            return;
        this->editing().setSettlementMethod(method);
        showMethodTabs();
        m_pages->setCurrentWidget(m_methods[method]);
    });
    connect(proposeTotal, &QPushButton::clicked, this, [this] { this->editing().proposeTotalPrices(); });
    connect(proposeFixed, &QPushButton::clicked, this, [this] { this->editing().proposeTotalPrices(); });
    connect(m_recalculate, &QPushButton::clicked, this, &SettlementTab::recalculate);

    connect(&editing, &OrderEditing::orderReplaced, this, [this] {
        fillInputs();
        fillResults();
        // The stored method is clamped to 0..4, so a stored 7 shows the last method's page.
        m_pages->setCurrentWidget(m_methods[qBound(0, this->editing().order().settlement.method, 4)]);
    });
    // Results are redisplayed after every recalculation, whatever started it.
    connect(&editing, &OrderEditing::recalculated, this, &SettlementTab::fillResults);
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        // Only these three parts affect the inputs or the reference rate; any other change leaves
        // the fields alone.
        if (part == Part::Settlement || part == Part::Country || part == Part::Rates)
            fillInputs();
    });
}

QLineEdit *SettlementTab::inputField(const QString &name)
{
    QLineEdit *edit = MakeAmountEdit(name, this);
    edit->setMaximumWidth(110);
    return edit;
}

CurrencyComboBox *SettlementTab::currencyField(const QString &name)
{
    auto *box = new CurrencyComboBox(this);
    box->setObjectName(name);
    return box;
}

SettlementMethodPage *SettlementTab::methodPage(int method) const
{
    // Gives null for any index outside 0..4.
    return method >= 0 && method < 5 ? m_methods[method] : nullptr;
}

void SettlementTab::fillInputs()
{
    // The flag covers the whole refill, so the currency, method, checkbox and total-price handlers
    // all ignore what is set here.
    m_filling = true;
    const TravelOrder &order = editing().order();
    const SettlementInputs &in = order.settlement;
    const QStringList &currencies = editing().lists().currencies;
    const struct
    {
        CurrencyComboBox *box;
        QString code;
    } boxes[] = {{m_allowanceCurrency, order.allowanceCurrency}, {m_kmCurrency, in.kmCurrency},
                 {m_totalCurrency, in.totalCurrency},         {m_fixedTotalCurrency, in.fixedTotalCurrency},
                 {m_fixedFeeCurrency, in.fixedFeeCurrency}};
    for (const auto &b : boxes) {
        // A box's items are reloaded only when its count differs from the currency list; the
        // stored code is then selected.
        if (b.box->count() != currencies.size())
            b.box->setItems(currencies);
        b.box->setCurrentCode(b.code);
    }
    m_method->setCurrentIndex(qBound(0, in.method, 4));
    showField(m_allowanceAmount, order.allowanceAmount);
    showField(m_pricePerKm, in.pricePerKm);
    showField(m_totalPrice, in.totalPrice);
    showField(m_percentage, in.percentage);
    showField(m_fixedTotal, in.fixedTotal);
    showField(m_fixedFee, in.fixedFee);
    m_onlyFirstEarns->setChecked(in.onlyFirstEarns);
    m_allowanceFirst->setChecked(in.allowanceFirst);
    m_allowanceOthers->setChecked(in.allowanceOthers);
    showReferenceRate();
    showMethodTabs();
    m_filling = false;
}

void SettlementTab::showField(QLineEdit *edit, const QString &text)
{
    // A field being typed in already holds the order's text; only a value
    // changed elsewhere (a proposal, another order) is shown and accepted.
    if (edit->text() != text)
        showText(edit, text);
}

void SettlementTab::fillResults()
{
    const SettlementResult &result = editing().settlement();
    for (int m = 0; m < 5; ++m)
        m_methods[m]->display(SettlementTableOf(result.methods[m]));
    m_standard->display(SettlementTableOf(result.standard));
}

void SettlementTab::showReferenceRate()
{
    const auto &rate = editing().referenceRate();
    // "N/A" when editing has no reference rate, otherwise the amount followed by its currency.
    m_referenceRate->setText(rate ? FormatAmount(rate->amount) + QLatin1Char(' ') + rate->currency
                                  : QStringLiteral("N/A"));
}

void SettlementTab::showMethodTabs()
{
    // With "HideAlternativni" set, only the chosen method's tab stays visible; the settings and
    // standard tabs are never hidden here.
    const bool hide = editing().settings().flag(QStringLiteral("HideAlternativni"));
    const int chosen = editing().order().settlement.method;
    for (int m = 0; m < 5; ++m)
        m_pages->setTabVisible(m_pages->indexOf(m_methods[m]), !hide || m == chosen);
}

// Ignored during a refill; otherwise the code is stored and the part reported, with no
// recalculation.
void SettlementTab::takeCurrency(CurrencyComboBox *box, QString &target, OrderEditing::Part part)
{
    if (m_filling)
        return;
    target = box->currentCode();
    editing().edited(part);
}

void SettlementTab::setFlag(bool &flag, bool on)
{
    // An unchanged value is ignored; a real change is stored and reported, and unlike numbers and
    // currencies it recalculates at once.
    if (m_filling || flag == on)
        return;
    flag = on;
    editing().edited(OrderEditing::Part::Settlement);
    recalculate();
}

void SettlementTab::recalculate()
{
    editing().recalculateAndWarn();
    // After every recalculation the chosen method's page is brought forward, even when the
    // settings page was open, as it is when a settings checkbox is toggled.
    m_pages->setCurrentWidget(m_methods[qBound(0, editing().order().settlement.method, 4)]);
}

void SettlementTab::shown()
{
    // The inputs are refilled each time the tab is shown.
    fillInputs();
}

} // namespace kalvor
