#pragma once

#include "reference/AllowanceRateFile.h"

#include <QDate>
#include <QStringList>
#include <QVector>

namespace kalvor {

class TDataModule1;

// Imports a table of allowance rates read from a file, all valid from one
// date, in two steps. plan() reads the database only and says what the import
// would do: which rows give a rate, which countries and currencies are new,
// and which lines are skipped and why. apply() then writes the new
// currencies (the code serving as the name), the new countries (each with the
// code "00") and the rates in one transaction, so that nothing of a file is
// stored unless its rates are.
//
// A country or currency of the file that matches a stored one ignoring letter
// case is that one. A rate that exists already for the country, the date and
// the currency is refused, and so is a second row of the file for the same
// country and currency.
class AllowanceRateImport
{
public:
    struct PlannedRate
    {
        int line = 0;
        QString country; // as stored, or as it will be stored
        int countryId = -1; // -1 for a country the import creates
        QString currency;
        double amount = 0;
    };

    struct Plan
    {
        QDate validFrom;
        QVector<PlannedRate> rates;
        QStringList newCountries;
        QStringList newCurrencies;
        QVector<SkippedRateLine> skipped; // in line order
    };

    struct Result
    {
        int ratesImported = 0;
        QStringList newCountries;
        QStringList newCurrencies;
        // Rows that another client stored between the plan and the import.
        QVector<SkippedRateLine> skipped;
        bool stopped = false; // stopped by the user: nothing was written
    };

    explicit AllowanceRateImport(TDataModule1 &dm) : m_data(dm) {}

    Plan plan(const AllowanceRateFile &file, const QDate &validFrom) const;
    // Writes a plan in one transaction; a database error rolls all of it back
    // and is thrown with the database's own message. The rates are counted in
    // the stage "Uvoz dnevnica…" of the current progress; stopped there, all
    // of it is rolled back (Result::stopped).
    Result apply(const Plan &plan);

    // "Uvoz dnevnica je prekinut, u bazi se ništa nije promijenilo."
    static QString stoppedMessage();

    // The summary that the user confirms: the file, the date, the rates to
    // import, the new countries and currencies, and the skipped lines.
    static QString summary(const Plan &plan, const QString &path);

private:
    TDataModule1 &m_data;
};

} // namespace kalvor
