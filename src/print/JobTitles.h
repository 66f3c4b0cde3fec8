#pragma once

#include <QString>

namespace kalvor {

// The titles of print jobs, as the print queue lists them; every printout
// takes its title from here.

// The order documents from the editor's print tab and print choice.
inline const QString kJobOrderDocuments = QStringLiteral("Kalvor - ispis naloga");
// The complete order printed when a new order is registered.
inline const QString kJobNewOrder = QStringLiteral("Kalvor - ispis naloga vozila");
// The cash vouchers of an order.
inline const QString kJobCashVouchers = QStringLiteral("Kalvor - ispis uplatnica i isplatnica");
// A list printout (the table of a list on screen).
inline const QString kJobList = QStringLiteral("Kalvor - ispis popisa");
// The cash journal ("Blagajnički dnevnik").
inline const QString kJobCashJournal = QStringLiteral("Kalvor - blagajnički dnevnik");
// The report of the employees' list.
inline const QString kJobEmployeeList = QStringLiteral("Kalvor - popis djelatnika");

} // namespace kalvor
