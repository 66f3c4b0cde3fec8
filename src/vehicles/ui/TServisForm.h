#pragma once

#include "vehicles/ui/PeriodicRecordDialog.h"

class QCheckBox;
class QLineEdit;

namespace kalvor {

// "Servis vozila": a service of a vehicle, with the reading the next service
// falls due at ("Sljedeći servis (km):"), the interval to it ("Previđeno
// km:"), the box "Sljedeći neovisno o stanju km", the mechanic and the
// working hours. The odometer rules are those of ServiceOdometer.
class TServisForm : public PeriodicRecordDialog
{
    Q_OBJECT
public:
    explicit TServisForm(TDataModule1 &data, QWidget *parent = nullptr);

    QLineEdit *nextKmField() const { return m_nextKm; }
    QLineEdit *predictedField() const { return m_predicted; }
    QCheckBox *independentBox() const { return m_independent; }

protected:
    void addOwnFields(QFormLayout *form) override;
    void resetOwnFields() override;
    void loadOwnFields(const PeriodicRecord &record) override;
    void storeOwnFields(PeriodicRecord &record) const override;

private:
    void leaveNextKm();

    QLineEdit *m_nextKm = nullptr;
    QLineEdit *m_predicted = nullptr;
    QCheckBox *m_independent = nullptr;
    QLineEdit *m_sati = nullptr;
};

} // namespace kalvor
