#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// One opening balance of the cash desk (`BLPOCSTANJE`).
struct OpeningBalance
{
    int id = -1; // `IDSTANJE`
    int year = 0;
    QString currency;
    double amount = 0;
};

// The three figures "Stanje blagajne - definiranje" shows for a year and a
// currency.
struct OpeningFigures
{
    std::optional<double> stored; // "Stanje (def)": the stored opening balance, none: "-"
    double fromLastOpening = 0;   // "Stanje zadnje, uplate/isplate"
    double allEarlierYears = 0;   // "Sve uplate/isplate (zanemari stanja)"
};

// The opening balances of the desk: the list, its deletion, and the dialog's
// figures, add and change. The list is read in the read transaction; every
// other statement runs in the write transaction, committed after its step
// (rolled back on failure, the db::DbError reaching the caller).
class OpeningBalances
{
public:
    OpeningBalances(db::Transaction &read, db::Transaction &write);

    // The rows of the currency (every currency for an empty code), by year
    // and currency.
    QVector<OpeningBalance> list(const QString &currency);
    std::optional<OpeningBalance> row(int id);

    // "Jeste li sigurni da želite obrisati označenu stavku? (2009-1.234,50 EUR"
    static QString deleteQuestion(const OpeningBalance &b);
    // Deletes every row of the same year, currency and amount.
    void deleteMatching(const OpeningBalance &b);

    // The year field as a whole number: 2008 when it is not one.
    static int yearOf(const QString &text);
    OpeningFigures figures(int year, const QString &currency);

    static QString replaceQuestion();
    static QString alreadyDefinedWarning();
    // Whether the year and currency have an opening balance already.
    bool exists(int year, const QString &currency);
    // A new opening balance; with `replace` every row of the year and
    // currency is deleted first. Returns the new id.
    int add(int year, const QString &currency, double amount, bool replace);
    void change(int id, int year, const QString &currency, double amount);

private:
    db::Transaction &m_read;
    db::Transaction &m_write;
};

} // namespace kalvor
