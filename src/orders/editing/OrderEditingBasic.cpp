// The actions of the editor's basic tabs: label and dates, vehicle, country,
// journey, refrigeration unit and sections; and the checks of typed numbers
// and texts.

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

// ---- vehicle ------------------------------------------------------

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
