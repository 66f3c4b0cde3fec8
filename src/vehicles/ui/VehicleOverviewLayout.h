#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class VehicleChoiceBox;

// The controls of an overview of a vehicle record (equipment, lubricants):
// above the list the date window, one filter of its own and the vehicle;
// under it "Dodaj", "Snimi kao .txt", the figure with its caption and
// "Povratak".
struct VehicleOverviewControls
{
    DateWindowBox *dates = nullptr;
    QString filterCaption;
    QComboBox *filter = nullptr;
    VehicleChoiceBox *vehicle = nullptr;
    QTableView *list = nullptr;
    QPushButton *add = nullptr;
    QPushButton *save = nullptr;
    QString figureCaption;
    QLabel *figure = nullptr;
    QPushButton *back = nullptr;
};

// Lays the controls out on the dialog, lists again on every change of a
// filter (`refresh`), saves with `saveAsText` and closes on "Povratak".
void LayOutVehicleOverview(QDialog *dialog, const VehicleOverviewControls &c, const std::function<void()> &refresh,
                           const std::function<void()> &saveAsText);

} // namespace kalvor
