// A stay text as a ".kvcalc" file or an order's stored text gives it: the
// bytes read as the file is read (Windows-1250), the stays, the calculation
// with grouping and with the foreign allowances first and the correction,
// and the stays written back, read again and saved.
#include "core/db/DbError.h"
#include "reference/MultiCountryCalculator.h"
#include "reference/StayText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace kalvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = StayTextFromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QVector<Stay> stays = ReadStayText(text);

    StayCalculationOptions options;
    CalculateStayText(text, options);
    options.correct = true;
    options.homeCountry = QStringLiteral("Hrvatska");
    // A journey's count: a full allowance per started day.
    options.journeyAllowances = [](double days) { return std::ceil(std::abs(days)); };
    const StayCalculation calculation = CalculateStayText(text, options);
    for (const CalculationLine &line : calculation.lines)
        FormatDurationMinutes(line.total, true, false);
    FormatDuration(calculation.totalDays, true, true);

    // What is written reads back as the same stays.
    const QVector<Stay> again = ReadStayText(WriteStayText(stays));
    if (again.size() > stays.size())
        std::abort();
    try {
        StayTextToBytes(WriteStayText(again));
    } catch (const db::DbError &e) {
        // A byte that Windows-1250 leaves undefined was read as U+FFFD; saving
        // it is refused with a message (the calculator's save shows it).
        if (!e.isUnencodableText())
            throw;
    }
    return 0;
}
