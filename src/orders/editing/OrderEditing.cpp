// The editing of one travel order: opening in its three modes, the
// computations, and the save.

#include "orders/editing/OrderEditing.h"

#include "core/Amounts.h"
#include "core/CurrencyList.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "orders/model/FieldTexts.h"
#include "orders/model/OrderLabel.h"
#include "orders/model/OrderStayText.h"
#include "orders/settlement/CashPostings.h"
#include "orders/settlement/OrderOpening.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/OrderTotals.h"
#include "orders/store/OrderChoiceListCache.h"

#include <QScopedValueRollback>
#include <QScopeGuard>

namespace kalvor {

EditorTab EditorTabOf(OrderTab tab)
{
    switch (tab) {
    case OrderTab::Sections:
        return EditorTab::Sections;
    case OrderTab::Rates:
        return EditorTab::Rates;
    case OrderTab::Advances:
        return EditorTab::Advances;
    case OrderTab::Receipts:
        return EditorTab::Receipts;
    case OrderTab::Cash:
        return EditorTab::Cash;
    case OrderTab::BasicII:
        return EditorTab::BasicII;
    case OrderTab::BasicI:
        break;
    }
    return EditorTab::BasicI;
}

OrderEditing::OrderEditing(TDataModule1 &data, const Settings &settings, QObject *parent)
    : QObject(parent)
    , m_data(data)
    , m_settings(settings)
    , m_store(std::make_unique<TravelOrderStore>(data.IBTransaction1, settings))
{
    // The figures are never stale: every edit that can change them computes
    // them again (a recalculation takes a few milliseconds).
    connect(this, &OrderEditing::changed, this, [this](Part part) {
        switch (part) {
        case Part::Header:
        case Part::Vehicle:
        case Part::Cash:
            return;
        default:
            break;
        }
        if (!m_recalculating)
            recalculate();
    });
    connect(this, &OrderEditing::changed, this, [this] { m_modified = true; });
}

OrderEditing::~OrderEditing() = default;

db::Transaction &OrderEditing::write() const
{
    return m_data.IBTransaction1;
}

db::Transaction &OrderEditing::read() const
{
    return m_data.Read;
}

Prompter &OrderEditing::prompter() const
{
    return Prompter::current();
}

QDateTime OrderEditing::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void OrderEditing::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QString OrderEditing::accountingCurrency() const
{
    const QString code = m_settings.text(QStringLiteral("DefValuta"));
    if (!code.isEmpty())
        return code;
    return m_lists.currencies.isEmpty() ? QString() : ItemCode(m_lists.currencies.first());
}

QString OrderEditing::titleLabel() const
{
    if (m_mode == Mode::Copy && m_order.isNew() && m_order.label.isEmpty())
        return QStringLiteral("N/A");
    return m_order.label;
}

AllowanceRules OrderEditing::allowanceRules() const
{
    return AllowanceRules::fromSettings(m_settings);
}

QString OrderEditing::allowanceInfo() const
{
    return AllowanceInfoLine(m_order, allowanceRules());
}

void OrderEditing::setMultiCountryTabVisible(bool visible)
{
    if (m_multiCountryVisible == visible)
        return;
    m_multiCountryVisible = visible;
    emit multiCountryTabVisibilityChanged(visible);
}

// ---- opening ---------------------------------------------------------------
//
// An opening reads the stamp of the choice lists, the order, the reference
// allowance rate, the vehicle's last odometer reading and the rates in one
// transaction of the editor's connection, committed when the order stands
// ready: every transaction started costs a write of the database header,
// and the reads are read-committed anyway. The lists themselves, when they
// must be read again, are read in the read transaction.

// The choice lists, their stamp read in the opening's transaction. Why the
// editor cannot open with them, or empty. Throws db::DbError.
QString OrderEditing::fillLists(bool activeOnly)
{
    m_lists = OrderChoiceListCache::lists(read(), write(), activeOnly);
    return ChoiceListsRefusal(m_lists);
}

// Ends an opening that did not come about: what it read is committed
// before the user is told why.
bool OrderEditing::refuseOpening(db::TransactionGuard &opening, const QString &message,
                                 Prompter::Kind kind)
{
    opening.commit();
    prompter().message(message, kind);
    return false;
}

// The fresh order every mode starts from: today's accounting date, the order
// date ten days back, a generated label, the first driver and vehicle.
void OrderEditing::prepareNew()
{
    const QDate today = this->today();
    m_order = TravelOrder{};
    m_proposedLabel.clear();
    m_labelNote.clear();
    m_order.accountingDate = today;
    m_order.orderDate = today.addDays(-10);
    m_entryFieldsDate = m_order.orderDate;
    // A stored order and a copy bring their own label and vehicle: the label
    // count and the vehicle's figures are read for a new order only.
    const bool fresh = m_mode == Mode::New;
    if (fresh)
        proposeLabel();
    m_order.returnDefined = true;
    m_order.durationFromSections = true;
    m_order.country = m_lists.countries.isEmpty() ? QString() : m_lists.countryNames().first();
    m_order.task = m_settings.text(QStringLiteral("ZadaceDefault"));
    m_order.departureDate = m_order.orderDate;
    m_order.returnDate = m_order.departureDate.addDays(10);
    m_order.settlement.onlyFirstEarns = m_settings.flag(QStringLiteral("ZaradaSamoVozacu"));
    m_order.settlement.allowanceFirst = m_settings.flag(QStringLiteral("VozacDnevnice"));
    m_order.settlement.allowanceOthers = m_settings.flag(QStringLiteral("OstaliDnevnice"));

    if (!m_lists.staff.drivers.isEmpty()) {
        const EmployeeEntry &first = m_lists.staff.drivers.first();
        m_order.drivers[0] = {first.id, first.name, true};
    }
    m_lastOdometer = {};
    m_proposedOdometer.clear();
    if (!m_lists.vehicles.isEmpty()) {
        if (fresh)
            chooseVehicle(0);
        else
            m_order.vehicleId = m_lists.vehicles.first().id;
    }
    m_order.place = m_settings.text(QStringLiteral("MjObracun"));
    PrepareRateTable(m_order, m_lists.currencyCodes(), accountingCurrency());
}

namespace {

int settlementMethodFromSettings(const Settings &s)
{
    if (s.flag(QStringLiteral("ObracunKm")))
        return ByKilometres;
    if (s.flag(QStringLiteral("ObracunPostotak")))
        return ByPercentage;
    if (s.flag(QStringLiteral("ObracunFiksno")))
        return FixedFee;
    if (s.flag(QStringLiteral("ObracunOMD")))
        return MultiCountry;
    return ByAllowances;
}

} // namespace

// What only a new order takes from the settings: the journey's return, the
// settlement method with its prices and currencies, the currencies of the
// order and the rates of the accounting date.
void OrderEditing::applyNewOrderDefaults()
{
    m_order.returnDefined = !m_settings.flag(QStringLiteral("PovratakOff"));
    m_rateListDate = m_order.accountingDate;
    const QString accounting = accountingCurrency();
    SettlementInputs &s = m_order.settlement;
    s.method = settlementMethodFromSettings(m_settings);
    s.percentage = DecimalFieldText(m_settings.number(QStringLiteral("Postotak")), 0, 3);
    s.kmCurrency = s.totalCurrency = s.fixedFeeCurrency = s.fixedTotalCurrency = accounting;
    m_order.baseCurrency = accounting;
    m_order.altCurrency = m_settings.text(QStringLiteral("AltValuta"));
    m_order.twoCurrencies = m_settings.flag(QStringLiteral("AltValuta2"));
    s.pricePerKm = DecimalFieldText(m_settings.number(QStringLiteral("CijenaKm")), 2, 3);
    CopyAllRates(m_order, RatesValidAt(write(), m_rateListDate));
}

bool OrderEditing::open(Mode mode, int id)
{
    m_mode = mode;
    m_storedRelation.reset();
    m_sourceId = mode == Mode::Copy ? id : -1;
    m_entryMoment = now();
    try {
        db::TransactionGuard opening(write());
        // A stored order may name employees and vehicles no longer active.
        if (const QString refusal = fillLists(mode != Mode::Existing); !refusal.isEmpty())
            return refuseOpening(opening, refusal, Prompter::Kind::Warning);
        prepareNew();
        switch (mode) {
        case Mode::New:
            applyNewOrderDefaults();
            break;
        case Mode::Copy:
            if (!m_store->loadCopy(id, m_order, m_lists.staff, today()))
                return refuseOpening(opening, QStringLiteral("Pogreška prilikom pristupa podacima!"),
                                     Prompter::Kind::Error);
            m_entryMoment = now();
            m_entryFieldsDate = m_order.orderDate;
            m_rateListDate = m_order.accountingDate;
            // The copy is labelled like any new order.
            proposeLabel();
            break;
        case Mode::Existing:
            if (!loadStored(id, opening))
                return refuseOpening(opening, QStringLiteral("Pogreška prilikom pristupa podacima!"),
                                     Prompter::Kind::Error);
            m_entryFieldsDate = m_order.orderDate;
            break;
        }
        afterOpening();
        opening.commit();
    } catch (const db::DbError &e) {
        prompter().message(e.message(), Prompter::Kind::Error);
        return false;
    }
    return true;
}

bool OrderEditing::reload()
{
    if (m_mode != Mode::Existing || m_order.isNew())
        return false;
    const int id = m_order.id;
    // The user asks for the stored state: the next opening reads every
    // choice list anew.
    OrderChoiceListCache::forget();
    try {
        db::TransactionGuard opening(write());
        if (!loadStored(id, opening)) {
            opening.commit();
            return false;
        }
        afterOpening();
        opening.commit();
    } catch (const db::DbError &e) {
        prompter().message(e.message(), Prompter::Kind::Error);
        return false;
    }
    return true;
}

// Loads a stored order into the editor (opening it or "Obnovi"): the rate
// list at its accounting date, and the automatic cash entries when the order
// has none and the user wants them. False when the order is not stored.
bool OrderEditing::loadStored(int id, db::TransactionGuard &opening)
{
    const LoadOutcome loaded = m_store->load(id, m_order, m_lists.staff);
    if (!loaded.found)
        return false;
    m_storedRelation = m_order.relation;
    m_rateListDate = m_order.accountingDate;
    if (loaded.offerAutomaticCash) {
        // No transaction stays open while the user is asked: what the
        // opening read so far is committed, the rest runs in transactions
        // of its own.
        opening.commit();
        if (prompter().question(AutomaticEntriesQuestion()))
            RebuildAutomaticEntries(m_order, write(), m_settings, now(), true, prompter());
    }
    return true;
}

// What every mode does last: the copy's currencies of the entry fields, the
// reference rate with its defaulting, the computations, the visibility of
// the multi-country tab.
void OrderEditing::afterOpening()
{
    // The country as the list spells it (compared without regard to case).
    for (const QString &name : m_lists.countryNames()) {
        if (name.compare(m_order.country, Qt::CaseInsensitive) == 0) {
            m_order.country = name;
            break;
        }
    }
    lookUpReferenceRate();
    if (m_order.allowanceAmount.trimmed().isEmpty())
        DefaultAllowanceRate(m_order, m_referenceRate, accountingCurrency());
    if (m_order.baseCurrency.isEmpty())
        m_order.baseCurrency = accountingCurrency();
    m_rates.completeTable();
    if (m_mode != Mode::New) {
        m_lastOdometer =
            m_order.vehicleId >= 0 ? LastOdometerReading(write(), m_order.vehicleId) : OdometerReading{};
        if (m_mode == Mode::Copy && m_settings.flag(QStringLiteral("PopuniKm")))
            m_proposedOdometer = FormatAmountZero(m_lastOdometer.km);
    }
    recalculate();
    // The stays' tab whenever the order needs it: with stays, or settled by
    // the stays (whose text is entered there), or when the settings ask.
    setMultiCountryTabVisible(m_settings.flag(QStringLiteral("DnevniceDetails"))
                              || !m_order.multiCountryText.trimmed().isEmpty()
                              || m_order.settlement.method == MultiCountry);
    m_costTreeStale = true;
    emit orderReplaced();
    emit labelChanged(titleLabel());
    m_modified = false;
}

void OrderEditing::lookUpReferenceRate()
{
    m_referenceRate = ReferenceAllowanceRate(write(), m_order.accountingDate, m_order.country);
}

// ---- computations ----------------------------------------------------------

void OrderEditing::edited(Part part)
{
    emit changed(part);
}

void OrderEditing::deriveSections()
{
    m_sectionTotals = DeriveSectionTotals(m_order.sections);
    if (m_order.durationFromSections && TakeJourneyFromSections(m_order, m_sectionTotals))
        emit changed(Part::Dates);
}

void OrderEditing::evaluateStays()
{
    m_stays = EvaluateOrderStayText(m_order.multiCountryText, m_settings);
}

const QVector<CostEmployee> &OrderEditing::costTree() const
{
    if (m_costTreeStale) {
        OrderRateLookup rates(write(), m_order, accountingCurrency());
        m_costTree = BuildCostTree(m_order, rates, m_settings, m_settlement.allowances);
        m_costTreeStale = false;
    }
    return m_costTree;
}

void OrderEditing::recalculate()
{
    // The sections may move the journey, which announces itself again.
    const QScopedValueRollback<bool> busy(m_recalculating, true);
    deriveSections();
    evaluateStays();
    OrderRateLookup rates(write(), m_order, accountingCurrency());
    m_settlement = ComputeSettlement(m_order, rates, m_settings);
    m_costTreeStale = true;
    emit recalculated();
}

void OrderEditing::recalculateAndWarn()
{
    recalculate();
    if (m_settlement.missingRate)
        prompter().message(OrderRateLookup::missingRateWarning(), Prompter::Kind::Warning);
}

void OrderEditing::tabShowing(EditorTab tab)
{
    // A tab's duties (proposals included) are no change of the user's.
    const QScopeGuard keepModified([this, modified = m_modified] { m_modified = modified; });
    m_advanceEmployees = m_order.employees();
    switch (tab) {
    case EditorTab::Settlement:
        ProposeTotalPrices(m_order.settlement, m_settlement.kilometres, m_settings);
        emit changed(Part::Settlement);
        break;
    case EditorTab::Costs:
        // The rates may have changed since the tree was read.
        m_costTreeStale = true;
        emit recalculated();
        break;
    case EditorTab::AllowanceDetails:
        evaluateStays();
        emit changed(Part::MultiCountry);
        break;
    default:
        break;
    }
}

// ---- save ------------------------------------------------------------------

SaveOutcome OrderEditing::save()
{
    // Automatic cash entries that no longer follow the order would pay out
    // other amounts than the settlement shows: the user may rebuild them.
    try {
        const CashComparison cash = CompareAutomaticEntries(m_order, write(), m_settings, now());
        if (cash.outdated && !cash.missingRate && prompter().question(OutdatedCashEntriesQuestion()))
            m_cash.rebuild();
    } catch (const db::DbError &e) {
        prompter().message(e.message(), Prompter::Kind::Error);
        SaveOutcome failed;
        failed.problem = SaveProblem{e.message(), OrderTab::Cash, OrderField::CashList};
        failed.writeFailed = true;
        return failed;
    }
    const bool wasNew = m_order.isNew();
    const bool typed = labelTyped();
    const SaveOutcome outcome = m_store->save(m_order, today(), typed);
    // A proposal is made again at saving: what the store put in stays one.
    if (wasNew && !typed)
        m_proposedLabel = m_order.label.trimmed();
    if (outcome.problem) {
        QString text = outcome.problem->message;
        // A failed write names the database's reason (a lock conflict, say)
        // under the message, unless the message is that reason already.
        if (outcome.writeFailed && !m_store->lastError().isEmpty() && m_store->lastError() != text)
            text += QLatin1Char('\n') + m_store->lastError();
        prompter().message(text, outcome.writeFailed ? Prompter::Kind::Error : Prompter::Kind::Warning);
        // The checks may have trimmed or generated the label.
        emit changed(Part::Header);
        emit labelChanged(titleLabel());
        return outcome;
    }
    if (outcome.saved) {
        // The relations offered by the next opening: a relation not listed
        // yet, or one that replaced the stored one, changes them.
        if (!m_storedRelation || *m_storedRelation != m_order.relation || !m_lists.relations.contains(m_order.relation))
            OrderChoiceListCache::noteRelationsChanged();
        m_storedRelation = m_order.relation;
        if (wasNew) {
            m_mode = Mode::Existing;
            m_sourceId = -1;
        }
        emit labelChanged(titleLabel());
        m_modified = false;
        emit saved();
    }
    return outcome;
}

} // namespace kalvor
