// The actions of the editor's basic tabs: label and dates, vehicle and crew,
// country, journey, refrigeration unit, rates and sections; and the checks
// of typed numbers and texts.

#include "orders/editing/OrderEditing.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/db/DbError.h"
#include "core/db/Win1250.h"
#include "orders/model/EntryChecks.h"
#include "orders/model/OrderLabel.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/OrderTotals.h"

#include <cmath>

namespace kalvor {

// ---- label and dates -------------------------------------------------------

void OrderEditing::setLabel(const QString &label)
{
    if (m_order.label == label)
        return;
    m_order.label = label;
    if (label.trimmed() != m_proposedLabel)
        m_labelNote.clear();
    emit changed(Part::Header);
    emit labelChanged(titleLabel());
}

bool OrderEditing::labelTyped() const
{
    return m_order.label.trimmed() != m_proposedLabel;
}

void OrderEditing::proposeLabel()
{
    const LabelProposal proposal =
        ProposeFreeLabel(write(), LabelRules::fromSettings(m_settings),
                         {m_order.accountingDate, m_order.orderDate, m_entryMoment}, m_order.id);
    m_proposedLabel = proposal.label;
    m_labelNote = proposal.taken.isEmpty() ? QString() : LabelTakenNote(proposal.taken, proposal.label);
    if (m_order.label == proposal.label) {
        emit labelChanged(titleLabel());
        return;
    }
    m_order.label = proposal.label;
    emit changed(Part::Header);
    emit labelChanged(titleLabel());
}

void OrderEditing::determineLabel()
{
    // Without automatic labels the generator gives nothing: the field stays.
    if (LabelRules::fromSettings(m_settings).automatic)
        proposeLabel();
}

void OrderEditing::regenerateLabelFor(int dateKind)
{
    const LabelRules rules = LabelRules::fromSettings(m_settings);
    if (!rules.automatic || rules.dateKind != dateKind || !isNewOrder())
        return;
    proposeLabel();
}

void OrderEditing::leaveOrderDate()
{
    regenerateLabelFor(LabelRules::OrderDate);
}

void OrderEditing::leaveAccountingDate()
{
    regenerateLabelFor(LabelRules::AccountingDate);
}

void OrderEditing::setOrderDate(const QDate &date)
{
    if (m_order.orderDate == date)
        return;
    m_order.orderDate = date;
    emit changed(Part::Dates);
}

void OrderEditing::setAccountingDate(const QDate &date)
{
    if (m_order.accountingDate == date)
        return;
    m_order.accountingDate = date;
    m_rateListDate = date;
    if (isNewOrder()) {
        CopyAllRates(m_order, RatesValidAt(write(), date));
        emit changed(Part::Rates);
    }
    emit changed(Part::Dates);
    recalculate();
}

// ---- vehicle and crew ------------------------------------------------------

void OrderEditing::chooseVehicle(int index)
{
    if (index < 0 || index >= m_lists.vehicles.size()) {
        m_order.vehicleId = -1;
        m_lastOdometer = {};
        emit changed(Part::Vehicle);
        return;
    }
    const int id = m_lists.vehicles.at(index).id;
    m_order.vehicleId = id;
    const VehicleMasses masses = LoadVehicleMasses(write(), id);
    m_order.vehicleMass = masses.mass;
    m_order.vehiclePayload = masses.payload;
    m_order.vehicleTotal = masses.total;
    m_lastOdometer = LastOdometerReading(write(), id);
    if (isNewOrder() && m_settings.flag(QStringLiteral("PopuniKm")))
        m_proposedOdometer = FormatAmountZero(m_lastOdometer.km);
    emit changed(Part::Vehicle);
}

void OrderEditing::chooseTrailer(int index)
{
    if (index < 0 || index >= m_lists.trailers.size()) {
        m_order.trailerId = -1;
        m_order.trailerMass.clear();
        m_order.trailerPayload.clear();
        m_order.trailerTotal.clear();
        emit changed(Part::Vehicle);
        return;
    }
    const int id = m_lists.trailers.at(index).id;
    m_order.trailerId = id;
    const VehicleMasses masses = LoadVehicleMasses(write(), id);
    m_order.trailerMass = masses.mass;
    m_order.trailerPayload = masses.payload;
    m_order.trailerTotal = masses.total;
    emit changed(Part::Vehicle);
}

namespace {

EmployeeRef *slotOf(TravelOrder &order, int slot)
{
    if (slot == 0 || slot == 1)
        return &order.drivers[slot];
    if (slot == 2 || slot == 3)
        return &order.coDrivers[slot - 2];
    return nullptr;
}

} // namespace

EmployeeRef OrderEditing::crewSlot(int slot) const
{
    EmployeeRef *ref = slotOf(const_cast<TravelOrder &>(m_order), slot);
    return ref ? *ref : EmployeeRef{};
}

// An employee leaving the order takes his advances with him, or stays: the
// settlement and the cash entries walk only the order's employees, so an
// advance left behind would drop out of every total. `after` is the order
// as it would be without him. False when the user keeps him on the order.
bool OrderEditing::confirmLeaving(const EmployeeRef &leaving, const TravelOrder &after)
{
    if (leaving.id < 0)
        return true;
    for (const EmployeeRef &e : after.employees()) {
        if (e.id == leaving.id)
            return true; // still on the order in another place
    }
    QStringList amounts;
    QVector<int> rows;
    for (int i = 0; i < m_order.advances.size(); ++i) {
        const Advance &a = m_order.advances.at(i);
        if (a.employeeId != leaving.id)
            continue;
        rows << i;
        const QString amount = FormatAmount(a.amount);
        amounts << (amount.isEmpty() ? QStringLiteral("0,00") : amount) + QLatin1Char(' ') + a.currency;
    }
    if (rows.isEmpty())
        return true;
    if (!prompter().question(leavingWithAdvancesQuestion(leaving.name, amounts))) {
        emit changed(Part::Crew); // the lists show him again
        return false;
    }
    for (int i = rows.size() - 1; i >= 0; --i)
        m_order.removeAdvance(rows.at(i));
    emit changed(Part::Advances);
    return true;
}

QString OrderEditing::leavingWithAdvancesQuestion(const QString &name, const QStringList &amounts)
{
    return QStringLiteral("Djelatnik %1 ima akontacije na ovom nalogu (%2). Želite li ga ukloniti s naloga zajedno "
                          "s njegovim akontacijama?")
        .arg(name, amounts.join(QStringLiteral(", ")));
}

void OrderEditing::chooseCrewMember(int slot, int listIndex)
{
    EmployeeRef *ref = slotOf(m_order, slot);
    if (!ref)
        return;
    const QVector<EmployeeEntry> &list = slot < 2 ? m_lists.staff.drivers : m_lists.staff.employees;
    if (listIndex < 0 || listIndex >= list.size()) {
        clearCrewSlot(slot);
        return;
    }
    const EmployeeRef chosen{list.at(listIndex).id, list.at(listIndex).name, true};
    TravelOrder after = m_order;
    *slotOf(after, slot) = chosen;
    if (!confirmLeaving(*ref, after))
        return;
    *slotOf(m_order, slot) = chosen;
    emit changed(Part::Crew);
}

void OrderEditing::clearCrewSlot(int slot)
{
    EmployeeRef *ref = slotOf(m_order, slot);
    if (!ref)
        return;
    TravelOrder after = m_order;
    *slotOf(after, slot) = EmployeeRef{};
    if (!confirmLeaving(*ref, after))
        return;
    *slotOf(m_order, slot) = EmployeeRef{};
    emit changed(Part::Crew);
}

bool OrderEditing::addLoader(int employeeIndex)
{
    if (employeeIndex < 0 || employeeIndex >= m_lists.staff.employees.size())
        return false;
    const EmployeeEntry &e = m_lists.staff.employees.at(employeeIndex);
    for (const EmployeeRef &loader : m_order.loaders) {
        if (loader.id == e.id)
            return false;
    }
    m_order.loaders.append({e.id, e.name, true});
    emit changed(Part::Crew);
    return true;
}

void OrderEditing::removeLoader(int row)
{
    if (row < 0 || row >= m_order.loaders.size())
        return;
    TravelOrder after = m_order;
    after.loaders.removeAt(row);
    if (!confirmLeaving(m_order.loaders.at(row), after))
        return;
    m_order.loaders.removeAt(row);
    emit changed(Part::Crew);
}

void OrderEditing::chooseRelation(const QString &relation)
{
    m_order.relation = relation;
    emit changed(Part::Header);
}

void OrderEditing::setCountry(const QString &country)
{
    if (m_order.country == country)
        return;
    // A rate the clerk did not type follows the country.
    const bool follows = allowanceRateFollowsCountry();
    m_order.country = country;
    lookUpReferenceRate();
    if (follows)
        m_order.allowanceAmount.clear();
    if (m_order.allowanceAmount.trimmed().isEmpty())
        DefaultAllowanceRate(m_order, m_referenceRate, accountingCurrency());
    emit changed(Part::Country);
}

// ---- journey and refrigeration unit ---------------------------------------

void OrderEditing::setReturnDefined(bool on)
{
    if (m_order.returnDefined == on)
        return;
    m_order.returnDefined = on;
    emit changed(Part::Dates);
}

void OrderEditing::setDurationFromSections(bool on)
{
    if (m_order.durationFromSections == on)
        return;
    m_order.durationFromSections = on;
    deriveSections();
    emit changed(Part::Dates);
}

void OrderEditing::leaveRefrigerationMeter()
{
    double start = ParseAmount(m_order.refrigerationStart);
    double end = ParseAmount(m_order.refrigerationEnd);
    const bool bothTyped = !m_order.refrigerationStart.trimmed().isEmpty() && !m_order.refrigerationEnd.trimmed().isEmpty();
    if (bothTyped)
        OrderMeterReadings(start, end);
    const QString startText = m_order.refrigerationStart.trimmed().isEmpty() ? QString() : FormatAmount(start);
    const QString endText = m_order.refrigerationEnd.trimmed().isEmpty() ? QString() : FormatAmount(end);
    if (startText == m_order.refrigerationStart && endText == m_order.refrigerationEnd)
        return;
    // The same readings only formatted anew are no change of the user's.
    const bool sameReadings = ParseAmount(startText) == ParseAmount(m_order.refrigerationStart)
                              && ParseAmount(endText) == ParseAmount(m_order.refrigerationEnd);
    const bool modified = m_modified;
    m_order.refrigerationStart = startText;
    m_order.refrigerationEnd = endText;
    emit changed(Part::Header);
    if (sameReadings)
        m_modified = modified;
}

QString OrderEditing::refrigerationLitresText() const
{
    return FormatAmount(RefrigerationLitres(m_order)) + QStringLiteral(" l");
}

QString OrderEditing::refrigerationConsumptionText() const
{
    double consumption = 0;
    if (!RefrigerationConsumption(RefrigerationLitres(m_order), ParseAmount(m_order.refrigerationStart),
                                  ParseAmount(m_order.refrigerationEnd), &consumption))
        return QStringLiteral("N/A");
    return FormatAmount(consumption);
}

// ---- rates -----------------------------------------------------------------

void OrderEditing::setRateListDate(const QDate &date)
{
    m_rateListDate = date;
    emit changed(Part::Rates);
}

QVector<ListedRate> OrderEditing::listedRates() const
{
    return RatesValidAt(write(), m_rateListDate);
}

void OrderEditing::copyRate(const ListedRate &rate)
{
    CopyRate(m_order, rate);
    emit changed(Part::Rates);
}

void OrderEditing::copyAllRates()
{
    CopyAllRates(m_order, listedRates());
    emit changed(Part::Rates);
}

void OrderEditing::clearRate(int row)
{
    ClearRate(m_order, row);
    emit changed(Part::Rates);
}

void OrderEditing::setAlternativeCurrency(const QString &code)
{
    m_order.altCurrency = code;
    emit changed(Part::Rates);
}

void OrderEditing::setTwoCurrencies(bool on)
{
    m_order.twoCurrencies = on;
    emit changed(Part::Rates);
}

bool OrderEditing::sameCurrencies() const
{
    return SameCurrencies(m_order.baseCurrency, m_order.altCurrency, m_order.twoCurrencies);
}

// ---- sections --------------------------------------------------------------

SectionCheck OrderEditing::addSection(const SectionRow &row, const QString &odometerText, const QString &relationText)
{
    const SectionCheck check = CheckNewSection(odometerText, relationText);
    if (!check.message.isEmpty()) {
        prompter().message(check.message, Prompter::Kind::Warning);
        return check;
    }
    // A reading that is not a plain positive number (such as "-5" or "12a").
    if (!checkNumber(odometerText, QStringLiteral("Stanje brojila:")) || !confirmOdometerReading(row.odometer, -1))
        return {QStringLiteral("Stanje brojila:"), SectionCheck::Odometer};
    SectionRow added = withTotalTkm(row);
    added.id = -1;
    m_order.sections.append(added);
    deriveSections();
    if (m_sectionTotals.dateWarning)
        prompter().message(sectionDateWarning(), Prompter::Kind::Warning);
    emit changed(Part::Sections);
    return check;
}

bool OrderEditing::changeSection(int index, const SectionRow &row)
{
    if (index < 0 || index >= m_order.sections.size() || !confirmOdometerReading(row.odometer, index))
        return false;
    SectionRow changedRow = withTotalTkm(row);
    changedRow.id = m_order.sections.at(index).id;
    m_order.sections[index] = changedRow;
    deriveSections();
    if (m_sectionTotals.dateWarning)
        prompter().message(sectionDateWarning(), Prompter::Kind::Warning);
    emit changed(Part::Sections);
    return true;
}

void OrderEditing::removeSection(int index)
{
    if (index < 0 || index >= m_order.sections.size())
        return;
    m_order.removeSection(index);
    deriveSections();
    emit changed(Part::Sections);
}

// ---- checks of typed values ------------------------------------------------

bool OrderEditing::checkNumber(const QString &text, const QString &fieldName, int maxIntegerDigits,
                               bool allowNegative) const
{
    // The same rule as every other numeric entry of the order (EntryChecks).
    NumericField field;
    field.caption = fieldName;
    field.allowNegative = allowNegative;
    field.limit = std::pow(10.0, maxIntegerDigits);
    const auto refusal = CheckNumericField(text, field);
    if (!refusal)
        return true;
    prompter().message(*refusal, Prompter::Kind::Warning);
    return false;
}

bool OrderEditing::checkText(const QString &text, const QString &fieldName) const
{
    // The database layer's own text, after the field it concerns.
    const auto refusal = CheckTextField(text, fieldName);
    if (!refusal)
        return true;
    prompter().message(*refusal, Prompter::Kind::Warning);
    return false;
}

} // namespace kalvor
