#pragma once

#include <QHash>
#include <QString>

namespace kalvor {

// The texts of currencies and countries that the program can store without
// losing a row. The choice lists join a row's parts with "||" and read them
// back by splitting there, so no part may hold "||"; the stay texts of the
// multi-country calculator tag each country and currency with "<...>", so a
// country name or a currency code may hold neither "<" nor ">".

// Why a currency with this code and name cannot be stored; empty when it can.
QString CurrencyTextProblem(const QString &code, const QString &name);
// Why a country with this code and name cannot be stored; empty when it can.
QString CountryTextProblem(const QString &code, const QString &name);

// The captions of the currency and country fields by their columns, for the
// message that names a field holding a character Windows-1250 cannot hold.
// The refusal of a rate whose chosen currency is no longer stored.
QString UnknownCurrencyMessage();

const QHash<QString, QString> &CurrencyFieldCaptions();
const QHash<QString, QString> &CountryFieldCaptions();

} // namespace kalvor
