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
// dated before the order, is found for each row apart: the highest reading
// of the vehicle's orders of the latest earlier day is a floor that the
// maximum cannot be below, and from that floor up DIONICE_FAST1 holds only
// the few top sections of each earlier order, so that the sections of the
// vehicle's whole past are not read for every row.
ListRows OrderRegisterRows(db::Transaction &read, const QDate &from, const QDate &to, RegisterCondition condition,
                           const QVariant &match);

} // namespace kalvor
