/*
 * Inline helpers for test cases that add one partner to PARTNERI or one receipt to RACUNI through
 * a TestDatabase, binding their arguments as named parameters.
 */
#pragma once

#include "staff/EmployeeFixture.h"

#include <QDate>

namespace kalvor::test {

// Partner and receipt rows of a case.
inline void addPartner(TestDatabase &db, int id, const QString &name, const QString &code = {})
{
    db.exec(QStringLiteral("INSERT INTO PARTNERI (IDPARTNER,NAZIV,SIFRA) VALUES (:ID,:N,:S)"),
            {{"ID", id}, {"N", name}, {"S", code}});
}

inline void addReceipt(TestDatabase &db, int id, int partnerId, int orderId, const QDate &date, double amount,
                       const QString &currency, const QString &number = {})
{
    // Only the id, order, date, amount, currency, partner and number vary; every receipt is stored
    // with NACIN 1 and BENZIN 0.
    db.exec(QStringLiteral("INSERT INTO RACUNI (IDRAC,IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,IDPARTNER,BROJ,BENZIN) "
                           "VALUES (:ID,:NAL,:D,:IZ,:VAL,1,:P,:BR,0)"),
            {{"ID", id}, {"NAL", orderId}, {"D", date}, {"IZ", amount}, {"VAL", currency}, {"P", partnerId},
             {"BR", number}});
}

} // namespace kalvor::test
