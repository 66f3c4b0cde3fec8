/*
 * Binds the shared periodic overview form to insurance records, with its own title and object
 * name.
 */
#include "vehicles/ui/TOsiguranjaForm.h"

namespace kalvor {

TOsiguranjaForm::TOsiguranjaForm(TDataModule1 &data, QWidget *parent)
    : PeriodicOverviewForm(data, PeriodicKind::Insurance, QStringLiteral("Pregled evidencije osiguranja vozila"), parent)
{
    setObjectName(QStringLiteral("TOsiguranjaForm"));
}

} // namespace kalvor
