#pragma once

#include <QString>
#include <optional>

namespace kalvor {

// What a numeric entry field of the order accepts before its value goes into
// the order: a number (an empty field reads as 0), no negative value where the
// field forbids it, and nothing its column cannot hold.
struct NumericField
{
    QString caption;            // the field as the user sees it: "Iznos:"
    bool allowNegative = false;
    // Values must stay below this in absolute value (after rounding to the
    // column's decimals); 0 for no bound.
    double limit = 0;
    int decimals = 2;
};

// Columns NUMERIC(7,2) (cash entries, odometer readings) and NUMERIC(7,3)
// (the settlement's prices and percentage).
constexpr double kNumeric72Limit = 100000;
constexpr double kNumeric73Limit = 10000;

// Whether a text reads as a number the way ParseAmount reads it; an empty text
// does (as 0), "abc" and "1.2.3" do not.
bool IsAmountText(const QString &text);

// The refusal of a field's text, or nothing when the field accepts it.
std::optional<QString> CheckNumericField(const QString &text, const NumericField &field);

// The refusal of a text that the database cannot store (a character outside
// Windows-1250): the database layer's message after the field's caption.
std::optional<QString> CheckTextField(const QString &text, const QString &caption);

} // namespace kalvor
