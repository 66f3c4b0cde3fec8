#pragma once

#include "main/OrderLists.h"

#include <QDate>
#include <QString>

namespace kalvor {

namespace db {
class Transaction;
}

// "Uvjet:" of the order register.
enum class RegisterCondition { All, Plate, Driver };

// The rows of the order register of a period (within one year): DATUM,
// OZNAKA, VOZAC, RELACIJA, ZADACA, DATVRIODLASKA, DATVRIPOVRATKA, AKONT,
// DATUMOBRADE, POCSTANJE, ZAVSTANJE, REG1, REG2, LASTSTANJE and IDNALOG, the
// latest date first, within a date by the starting reading and the id.
// `match` is the chosen plate or driver (a null value matches nothing). Runs
// in the read transaction, starting and committing it when it is not active.
//
// LASTSTANJE, the highest reading of the sections of the vehicle's orders
// dated before the order, is put together per vehicle: its highest reading
// before the period (found from a recent reading up, so that of its older
// orders only the top sections are looked at) and the highest readings of
// its days within the period: with the condition "all orders" those of the
// listed rows, otherwise read by one statement for every order of the
// period. REG1 and REG2 come from one read of the vehicles' plates.
ListRows OrderRegisterRows(db::Transaction &read, const QDate &from, const QDate &to, RegisterCondition condition,
                           const QVariant &match);

} // namespace kalvor
