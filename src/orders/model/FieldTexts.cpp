/*
 * Turns database values into the texts of the editor's number fields, with NULL as an empty text,
 * and picks the currency the summaries convert into.
 */
#include "orders/model/FieldTexts.h"

#include "core/Settings.h"
#include "orders/model/TravelOrder.h"
#include "reference/StayText.h"

namespace kalvor {

QString DecimalFieldText(const QVariant &value, int minDecimals, int maxDecimals)
{
    if (value.isNull())
        return {};
    QString s = QString::number(value.toDouble(), 'f', maxDecimals);
    if (maxDecimals > 0) {
        const qsizetype point = s.indexOf(QLatin1Char('.'));
        qsizetype keep = s.size();
        // Trailing zeros are cut only beyond minDecimals. With min 1 and max 3, the value 2.5 is
        // formatted as "2.500" and becomes "2,5". With min 0, the value 3 goes from "3.000" to
        // "3".
        while (keep > point + 1 + minDecimals && s.at(keep - 1) == QLatin1Char('0'))
            --keep;
        if (keep == point + 1)
            --keep; // no decimals left: drop the point
        s.truncate(keep);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // A small negative such as -0,001 at two decimals shrinks to "-0" and is shown as 0.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString GeneralFieldText(const QVariant &value)
{
    return value.isNull() ? QString() : FormatGeneralNumber(value.toDouble());
}

QString SummaryAccountingCurrency(const Settings &settings, const TravelOrder &order)
{
    const QString code = settings.text(QStringLiteral("DefValuta"));
    return code.isEmpty() ? order.baseCurrency : code;
}

} // namespace kalvor
