#pragma once

#include "vehicles/PeriodicRecordRepository.h"

#include "core/ui/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace kalvor {

class TDataModule1;
class VehicleChoiceBox;

// What the three record dialogs of a vehicle's services, insurance policies
// and registrations share: "Vozilo:", the record date, "Vrijeme:" with its
// box, "Stanje km:", "Kratki opis:", "Detalji:", "Djelatnik:", "Ukupni
// iznos:", "Ukupno PDV:", "Račun:", the company, the contact or mechanic,
// the next date, the type where the kind has one; the running number and
// the statements are those of PeriodicRecordRepository. Mode -1 is a new
// record (with the vehicle of setVehicle() preselected), any other mode the
// IDEV of the record to change.
class PeriodicRecordDialog : public RecordDialog
{
    Q_OBJECT
public:
    // The vehicle a new record starts with (IDVOZ, -1 for none).
    void setVehicle(int vehicleId) { m_preselected = vehicleId; }

    // The fields a test drives.
    VehicleChoiceBox *vehicleField() const { return m_vehicle; }
    QDateEdit *dateField() const { return m_date; }
    QLineEdit *kmField() const { return m_km; }
    QCheckBox *nextDateBox() const { return m_nextOn; }
    QDateEdit *nextDateField() const { return m_nextDate; }
    QPushButton *confirmButton() const { return m_confirm; }

protected:
    struct Captions
    {
        QString title;
        QString dateCaption;      // "Datum servisa:" or "Datum:"
        QString companyCaption;   // "Tvrtka:" or "Osiguravatelj:"
        QString personCaption;    // "Serviser:" or "Kontakt osoba:"
        QString nextDateCaption;  // "Datum sljedećeg servisa:" ...
        bool nextDateOptional;    // with a check box
        int nextDateDays;         // default: today + days
        QString typeCaption;      // "Tip osiguranja:"; empty: no type
    };

    PeriodicRecordDialog(TDataModule1 &data, PeriodicKind kind, const Captions &captions, QWidget *parent);

    bool prepareFields() override;
    // The kind's own fields: added to the form, filled, read back.
    virtual void addOwnFields(QFormLayout *) {}
    virtual void resetOwnFields() {}
    virtual void loadOwnFields(const PeriodicRecord &) {}
    virtual void storeOwnFields(PeriodicRecord &) const {}

    // The layout of the form after the constructor; a subclass adds its own
    // fields from its constructor through addOwnFields().
    void finishLayout();
    QLineEdit *m_km = nullptr;

private:
    void confirm();
    PeriodicRecord recordFromFields() const;

    PeriodicKind m_kind;
    Captions m_captions;
    PeriodicRecordRepository m_repository;
    int m_preselected = -1;
    PeriodicRecord m_loaded;

    VehicleChoiceBox *m_vehicle = nullptr;
    QDateEdit *m_date = nullptr;
    QCheckBox *m_timeOn = nullptr;
    QTimeEdit *m_time = nullptr;
    QLineEdit *m_opis2 = nullptr;
    QPlainTextEdit *m_opis = nullptr;
    QLineEdit *m_djelatnik = nullptr;
    QLineEdit *m_iznos = nullptr;
    QLineEdit *m_pdv = nullptr;
    QLineEdit *m_racun = nullptr;
    QComboBox *m_firma = nullptr;
    QLineEdit *m_serviser = nullptr;
    QComboBox *m_type = nullptr;
    QCheckBox *m_nextOn = nullptr;
    QDateEdit *m_nextDate = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    QFormLayout *m_form = nullptr;
};

} // namespace kalvor
