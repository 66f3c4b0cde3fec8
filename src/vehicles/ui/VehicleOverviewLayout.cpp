/*
 * Arranges the shared controls of a vehicle record overview on a dialog, with filters in a row
 * above the list and actions in a row below it. It then wires the controls: every filter change
 * calls the given refresh callback, "Snimi kao .txt" calls saveAsText, and "Povratak" rejects the
 * dialog.
 */
#include "vehicles/ui/VehicleOverviewLayout.h"

#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/VehicleChoiceBox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

void LayOutVehicleOverview(QDialog *dialog, const VehicleOverviewControls &c, const std::function<void()> &refresh,
                           const std::function<void()> &saveAsText)
{
    auto *filters = new QHBoxLayout;
    filters->addWidget(c.dates);
    filters->addWidget(new QLabel(c.filterCaption, dialog));
    filters->addWidget(c.filter);
    filters->addWidget(new QLabel(QStringLiteral("Vozilo:"), dialog));
    filters->addWidget(c.vehicle);
    filters->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(c.add);
    bottom->addWidget(c.save);
    bottom->addWidget(new QLabel(c.figureCaption, dialog));
    bottom->addWidget(c.figure);
    // The stretch pushes "Povratak" to the right edge, away from the other buttons.
    bottom->addStretch();
    bottom->addWidget(c.back);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(filters);
    // The list gets stretch factor 1, so it takes all the extra height.
    layout->addWidget(c.list, 1);
    layout->addLayout(bottom);
    dialog->resize(900, 560);

    // Both a toggle and a date change of the window relist, as do index changes of the filter and
    // vehicle boxes; refilling the vehicle box with setVehicles() does not, because it blocks
    // signals.
    QObject::connect(c.dates, &DateWindowBox::toggled, dialog, refresh);
    QObject::connect(c.dates, &DateWindowBox::datesChanged, dialog, refresh);
    QObject::connect(c.filter, &QComboBox::currentIndexChanged, dialog, refresh);
    QObject::connect(c.vehicle, &QComboBox::currentIndexChanged, dialog, refresh);
    QObject::connect(c.save, &QPushButton::clicked, dialog, saveAsText);
    QObject::connect(c.back, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace kalvor
