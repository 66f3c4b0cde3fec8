/*
 * Configures the shared periodic record dialog for insurance records, with its labels, the flag
 * set true where registration sets it false, and a day count of 180. It then completes the layout.
 */
#include "vehicles/ui/TOsiguranjeForm.h"

namespace kalvor {

TOsiguranjeForm::TOsiguranjeForm(TDataModule1 &data, QWidget *parent)
    : PeriodicRecordDialog(data, PeriodicKind::Insurance,
                           {QStringLiteral("Osiguranje vozila"), QStringLiteral("Datum:"), QStringLiteral("Osiguravatelj:"),
                            QStringLiteral("Kontakt osoba:"), QStringLiteral("Datum sljedećeg osiguranja:"), true, 180,
                            QStringLiteral("Tip osiguranja:")},
                           parent)
{
    setObjectName(QStringLiteral("TOsiguranjeForm"));
    // finishLayout runs last, once the base has been built with these texts.
    finishLayout();
}

} // namespace kalvor
