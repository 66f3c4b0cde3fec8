#pragma once

#include <QString>

namespace kalvor {

// Print job titles of the order documents.
inline const QString kJobOrderDocuments = QStringLiteral("Kalvor - ispis naloga");
inline const QString kJobNewOrder = QStringLiteral("Kalvor - ispis naloga vozila");
inline const QString kJobCashVouchers = QStringLiteral("Kalvor - ispis uplatnica i isplatnica");

} // namespace kalvor
