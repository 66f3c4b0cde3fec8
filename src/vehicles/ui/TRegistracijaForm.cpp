/*
 * Configures the shared periodic record dialog for registrations, with its labels, the flag set
 * false where insurance sets it true, and a day count of 365. It then completes the layout.
 */
#include "vehicles/ui/TRegistracijaForm.h"

namespace kalvor {

TRegistracijaForm::TRegistracijaForm(TDataModule1 &data, QWidget *parent)
    : PeriodicRecordDialog(data, PeriodicKind::Registration,
                           {QStringLiteral("Registracija vozila"), QStringLiteral("Datum:"),
                            QStringLiteral("Osiguravatelj:"), QStringLiteral("Kontakt osoba:"),
                            QStringLiteral("Vrijedi do:"), false, 365, QStringLiteral("Tip registracije:")},
                           parent)
{
    setObjectName(QStringLiteral("TRegistracijaForm"));
    // finishLayout runs last, once the base has been built with these texts.
    finishLayout();
}

} // namespace kalvor
