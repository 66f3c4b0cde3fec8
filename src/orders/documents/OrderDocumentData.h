#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

// The documents of a travel order as plain texts and switches, read from the
// order and its computed figures by the document builder. The renderers only
// place these texts on the page; every figure here is the one the editor
// shows.

// The switches of the print tab: "Boja" and "Interno".
struct DocumentSwitches
{
    bool colour = false;
    bool internal = true;
};

// A time total of the vehicle order's total rows: the days (" dana" added by
// the renderer; empty when 0) over "HH:mm" (empty for 00:00).
struct DurationCell
{
    QString days;
    QString time;
};

// The receipts overview: page 3 of the vehicle order and the left half of
// the first employee's travel order.
struct ReceiptsOverview
{
    struct Row
    {
        QString date, amount, currency, place, number, inFavourOf, payment, fuel;
    };
    struct CurrencyRow
    {
        QString currency, cash, other, rate;
    };
    QString label;
    QString accountingDate;
    QString accountingCurrency;
    int count = 0;
    int cashCount = 0;
    QVector<Row> rows;
    QVector<CurrencyRow> currencies;
    QString cashTotal;
    QString secondCashTotal; // with two currencies; empty otherwise
    QString otherTotal;
};

// The vehicle travel order ("PN-3").
struct VehicleOrderData
{
    struct FuelRow
    {
        QString date, place, odometer, litres, number;
    };
    struct SectionLine
    {
        QString date, odometer, route;
        QString departure, arrival, driving;
        QString times[5]; // waiting, loading, breakdowns, rests, stops
        QString km[4];    // tractor loaded, empty, trailer loaded, empty
        QString tkm[3];   // tractor, trailer, total
    };

    QString label;
    QString place;
    QString orderDate;
    QString drivers[2];
    QString coDrivers[2];
    QStringList loaders; // every person; the form has room for five
    QString relation;    // the route text, wrapped to the form's two lines
    QString vehicleName, vehicleRegistration, vehicleMass, vehiclePayload, vehicleTotal;
    QString trailerName, trailerRegistration, trailerMass, trailerPayload, trailerTotal;
    QString logoPath;
    QVector<FuelRow> fuel;
    QVector<SectionLine> sections;
    QString totalKm;
    QString totalTime;
    DurationCell driverTimes[6]; // driving, waiting, loading, breakdowns, rests, stops
    DurationCell tachoTimes[6];
    QString tachoKm[4];          // tractor loaded, empty, trailer loaded, empty
    QString tachoTkm[3];         // tractor, trailer, their sum
    // Page 3: the receipts, when the order has any and the setting
    // `NalogVozilaDodatak` is off.
    std::optional<ReceiptsOverview> receipts;
};

// The travel order and travel expense account of one employee.
struct EmployeeDocumentData
{
    struct SectionLine
    {
        QString route, odometer, km; // km empty on the first row
    };
    struct AdvanceLine
    {
        QString date, amount, currency;
    };
    struct CountryLine
    {
        QString country, duration, carriedIn, total, counted, count, amount;
    };
    struct CurrencyLine
    {
        QString currency, amount;
    };

    QString documentLabel; // "ND" or "ND-n"
    bool first = true;
    QString name, title, workPlace;
    QString orderLabel, place, orderDate;
    QString departureDate, departureTime, returnDate, returnTime;
    QString relation, task;
    QString vehicle;       // "name (registration) + trailer (registration)"
    QString advanceText;   // the approved advance as the box shows it
    QString logoPath;
    // Left half of page 1: the receipts overview for the driver with
    // `VozacRacuni`, otherwise only the notes.
    std::optional<ReceiptsOverview> receipts;

    // Allowances.
    bool allowancesPrinted = true;
    bool hoursAndCountPrinted = true;
    QString hours, count;
    QString rate;          // the amount field, or `NemaDnevnicaOznaka`
    QString rateCurrency;  // "(EUR)" under the rate; empty when none
    bool multiCountryNote = false;
    QString allowanceTotal;
    QString noAllowanceMark; // `NemaDnevnicaOznaka`

    QVector<SectionLine> sections;
    QString kmTotal;
    QString cashReceipts;  // the other costs; empty for every employee but the first
    QString grandTotal;    // "SVEUKUPNO TROŠKOVI:"
    QString advancesPaid;  // negative
    QString remaining;     // |grand total - advances|
    int remainingSign = 0; // > 0 payout, < 0 refund
    // The amounts left out of the converted figures for want of a rate,
    // each in its own currency and marked "tečaj nije definiran"; empty
    // when every currency has a rate.
    QString missingRateNote;

    bool hasAdvances = false;
    QVector<AdvanceLine> advances;
    QString advancesTotal;

    // The per-country breakdown (`PrintOMD` with the multi-country method).
    bool countryBreakdown = false;
    QVector<CountryLine> countries;
    QVector<CurrencyLine> countryCurrencies;
    QString countryTotal;
};

// A cash voucher of one cash entry of the order.
struct CashVoucherData
{
    int kind = 0;
    QString company;
    QString placeAndDate;
    QString title;
    QString number;
    QString direction;     // "ISPLATITE" or "NAPLATITE"
    QString employee;
    QString currency;
    QString amount;
    QStringList contents;  // "[C]" marks a centred line
    bool totalLine = false;
    QString amountInWords;
    bool tall() const { return kind == 1; }
};

} // namespace kalvor
