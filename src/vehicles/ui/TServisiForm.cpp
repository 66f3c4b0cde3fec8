#include "vehicles/ui/TServisiForm.h"

#include <QAction>
#include <QPushButton>

namespace kalvor {

TServisiForm::TServisiForm(TDataModule1 &data, QWidget *parent)
    : PeriodicOverviewForm(data, PeriodicKind::Service, QStringLiteral("Pregled evidencije servisa"), parent)
{
    setObjectName(QStringLiteral("TServisiForm"));
    auto *numbers = new QAction(QStringLiteral("Postavi redne brojeve"), this);
    numbers->setObjectName(QStringLiteral("setNumbers"));
    numbers->setEnabled(false);
    addMenuEntry(numbers);
}

} // namespace kalvor
