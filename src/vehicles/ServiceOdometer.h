#pragma once

#include <QString>
#include <optional>

namespace kalvor {

// The odometer fields of the service dialog: "Stanje km:", "Sljedeći servis
// (km):", "Previđeno km:" and the box "Sljedeći neovisno o stanju km".

// What leaving "Sljedeći servis (km):" (or loading a record) sets: the next
// reading reformatted with two decimals, the interval to it from the current
// reading (0 when the next reading lies below), and the box ticked exactly
// when there is no next reading (0 or empty).
struct NextServiceKm
{
    QString nextKm;
    QString predictedKm;
    bool independent = false;
};
NextServiceKm LeaveNextServiceKm(const QString &currentKm, const QString &nextKm);

// What leaving "Previđeno km:" sets "Sljedeći servis (km):" to: the current
// reading plus the interval; nothing for an interval of 0 or less.
std::optional<QString> LeavePredictedKm(const QString &currentKm, const QString &predictedKm);

} // namespace kalvor
