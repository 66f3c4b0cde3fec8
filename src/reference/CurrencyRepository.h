#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

class TDataModule1;

// A currency of `VALUTE`: the code (the key, at most 5 characters) and the name.
struct Currency
{
    QString code;
    QString name;
};

// The currencies. Lists read through the read transaction; every write is one
// unit of work in the write transaction, committed at once.
class CurrencyRepository
{
public:
    enum class AddResult { Added, Exists, Refused };

    explicit CurrencyRepository(TDataModule1 &dm) : m_data(dm) {}

    // Every currency in code order.
    QVector<Currency> all() const;

    // Adds a currency unless one with the code exists. The code and the name
    // are stored as given; a code or name that CurrencyTextProblem refuses is
    // Refused. A character that Windows-1250 cannot hold is thrown as the
    // db::DbError that names it.
    AddResult add(const QString &code, const QString &name);
    // False when the database refuses the deletion.
    bool remove(const QString &code);
    // Renames the currency that still has the old code and the old name (a
    // currency another client changed meanwhile is left alone). Returns the
    // rows changed; a database error is thrown with its own message, and so
    // is a code or name that CurrencyTextProblem refuses.
    int change(const QString &oldCode, const QString &oldName, const QString &newCode, const QString &newName);

    // Adds currencies met in an allowance-rate file, each code serving as its

private:
    TDataModule1 &m_data;
};

} // namespace kalvor
