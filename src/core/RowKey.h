#pragma once

#include <Qt>

namespace kalvor {

// The role under which a list model gives the key of a row (the record's
// identifier), read from any column of the row.
constexpr int RowKeyRole = Qt::UserRole + 100;

} // namespace kalvor
