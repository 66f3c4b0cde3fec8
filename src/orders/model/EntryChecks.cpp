/*
 * Checks the editor's typed field texts before they go into the order, and returns a ready user
 * message instead of throwing. IsAmountText decides whether a text is a number at all.
 * CheckNumericField builds on it with sign and column-size refusals. CheckTextField refuses
 * characters outside Windows-1250.
 */
#include "orders/model/EntryChecks.h"

#include "core/Amounts.h"
#include "core/db/DbError.h"
#include "core/db/Win1250.h"

#include <cmath>

namespace kalvor {

bool IsAmountText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool digit = false;
    bool nonZeroDigit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            digit = true;
            nonZeroDigit = nonZeroDigit || c != u'0';
        } else if (c == u'-' || c == u'+') {
            // A sign is accepted only as the first character: "-5" passes, while "5-" and "--5"
            // fail.
            if (i != 0)
                return false;
        } else if (c != u'.' && c != u',') {
            return false;
        }
    }
    // A text made only of separators or a sign, such as "," or "-", has no digit and is refused.
    if (!digit)
        return false;
    // ParseAmount gives 0 for a text it cannot read: only a text of zeros may
    // honestly read as 0.
    return ParseAmount(t) != 0 || !nonZeroDigit;
}

std::optional<QString> CheckNumericField(const QString &text, const NumericField &field)
{
    const QString quoted = QStringLiteral("\"") + field.caption + QStringLiteral("\"");
    if (!IsAmountText(text))
        return QStringLiteral("Polje %1 mora sadržavati broj!").arg(quoted);
    const double value = ParseAmount(text);
    if (value < 0 && !field.allowNegative)
        return QStringLiteral("Polje %1 ne može biti negativno!").arg(quoted);
    if (field.limit > 0) {
        // Worked: with 2 decimals and limit 100000, the value 99999,996 rounds to 100000.00 and is
        // refused, while 99999,994 rounds to 99999.99 and passes. The absolute value is used, so
        // -100000 is refused too when negatives are allowed.
        const double scale = std::pow(10.0, field.decimals);
        const double rounded = std::round(std::fabs(value) * scale) / scale;
        if (rounded >= field.limit)
            return QStringLiteral("Vrijednost u polju %1 je prevelika!").arg(quoted);
    }
    return std::nullopt;
}

std::optional<QString> CheckTextField(const QString &text, const QString &caption)
{
    // The conversion runs only when the quick check fails, and only to get the database layer's
    // own wording of the refusal.
    if (db::canEncodeWin1250(text))
        return std::nullopt;
    try {
        db::toWin1250(text);
    } catch (const db::DbError &e) {
        return caption + QLatin1Char(' ') + e.message();
    }
    return std::nullopt;
}

} // namespace kalvor
