/*
 * Edits one equipment issue tied to a vehicle: it records the issue date, an optional time, the
 * description and who issued it, and, when the "razduženo?" box is ticked, the same four facts for
 * the return. Each showing runs prepareFields(), which refills the vehicle list, sets defaults and
 * then overwrites them from the stored issue when the mode is not new. enableFields() follows the
 * three check boxes and keeps each time edit and the return fields usable only when their box
 * allows it. On confirm, issue() reads the fields back and the repository saves them in
 * IBTransaction1.
 */
#include "vehicles/ui/TZaduzenjaForm.h"

#include "core/DatabaseErrors.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/RecordDialog.h"
#include "vehicles/ui/RecordTimeFields.h"
#include "vehicles/ui/VehicleChoiceBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Puts a check box and its time edit in one zero-margin widget, so a form row with an empty label
// can hold both; the stretch keeps them at the left.
QWidget *timeRow(QWidget *parent, QCheckBox *box, QTimeEdit *time)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(time);
    row->addStretch();
    return w;
}

} // namespace

TZaduzenjaForm::TZaduzenjaForm(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TZaduzenjaForm"));
    setWindowTitle(QStringLiteral("Zaduženje opreme uz vozilo"));
    m_vehicle = new VehicleChoiceBox(false, this);
    m_vehicle->setObjectName(QStringLiteral("vehicle"));
    m_issueDate = RecordDateEdit(this, "issueDate");
    m_issueTimeBox = new QCheckBox(QStringLiteral("Vrijeme:"), this);
    m_issueTimeBox->setObjectName(QStringLiteral("issueTimeBox"));
    m_issueTime = RecordTimeEdit(this, "issueTime");
    m_description = RecordLineEdit(this, "description", 200);
    m_issuedBy = RecordLineEdit(this, "issuedBy", 40);
    // The return fields live in this box, but the "razduženo?" box is parented to the dialog and
    // laid out above it, so it is not among the widgets that enableFields() turns off.
    auto *returnBox = new QGroupBox(this);
    m_returned = new QCheckBox(QStringLiteral("razduženo?"), this);
    m_returned->setObjectName(QStringLiteral("returned"));
    m_returnDate = RecordDateEdit(returnBox, "returnDate");
    m_returnTimeBox = new QCheckBox(QStringLiteral("Vrijeme:"), returnBox);
    m_returnTimeBox->setObjectName(QStringLiteral("returnTimeBox"));
    m_returnTime = RecordTimeEdit(returnBox, "returnTime");
    m_returnNote = RecordLineEdit(returnBox, "returnNote", 200);
    m_returnedBy = RecordLineEdit(returnBox, "returnedBy", 40);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Vozilo:"), m_vehicle);
    form->addRow(QStringLiteral("Datum zaduženja:"), m_issueDate);
    form->addRow(QString(), timeRow(this, m_issueTimeBox, m_issueTime));
    form->addRow(QStringLiteral("Opis:"), m_description);
    form->addRow(QStringLiteral("Zadužio:"), m_issuedBy);
    auto *returnForm = new QFormLayout(returnBox);
    returnForm->addRow(QStringLiteral("Datum razduženja:"), m_returnDate);
    returnForm->addRow(QString(), timeRow(returnBox, m_returnTimeBox, m_returnTime));
    returnForm->addRow(QStringLiteral("Opis:"), m_returnNote);
    returnForm->addRow(QStringLiteral("Razdužio:"), m_returnedBy);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_returned);
    layout->addWidget(returnBox);
    layout->addLayout(buttons);

    // Any of the three boxes changing re-evaluates every dependent field, because the return time
    // depends on two of them.
    for (QCheckBox *box : {m_returned, m_issueTimeBox, m_returnTimeBox})
        connect(box, &QCheckBox::toggled, this, &TZaduzenjaForm::enableFields);
    connect(m_confirm, &QPushButton::clicked, this, &TZaduzenjaForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the starting enabled state, since no toggled signal has fired yet.
    enableFields();
}

void TZaduzenjaForm::enableFields()
{
    const bool returned = m_returned->isChecked();
    // Each return widget is disabled on its own, not the group box, so the return time can also
    // depend on its own time box.
    for (QWidget *w : std::initializer_list<QWidget *>{m_returnDate, m_returnTimeBox, m_returnNote, m_returnedBy})
        w->setEnabled(returned);
    // The return time needs both boxes; with "razduženo?" cleared it stays disabled even if its
    // time box was left ticked.
    m_returnTime->setEnabled(returned && m_returnTimeBox->isChecked());
    m_issueTime->setEnabled(m_issueTimeBox->isChecked());
}

bool TZaduzenjaForm::prepareFields()
{
    // A vehicle list that cannot be read shows the database's message and returns false before any
    // field is touched.
    m_confirm->setText(confirmCaption());
    try {
        m_vehicle->fill(m_data);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
        return false;
    }
    // Defaults for a new issue: the preselected vehicle, today's date and the current time with
    // the time boxes cleared, and a return date 14 days after today.
    m_vehicle->selectVehicle(m_preselected);
    const QDateTime now = QDateTime::currentDateTime();
    m_issueDate->setDate(now.date());
    m_issueTimeBox->setChecked(false);
    m_issueTime->setTime(now.time());
    m_returnDate->setDate(now.date().addDays(14));
    m_returnTimeBox->setChecked(false);
    m_returnTime->setTime(now.time());
    for (QLineEdit *edit : {m_description, m_issuedBy, m_returnNote, m_returnedBy})
        edit->clear();
    // An existing issue overwrites the defaults. When loadRecord yields nothing, false is returned
    // and the defaults stay in the fields. The stored vehicle replaces the preselected one.
    if (!isNew()) {
        const std::optional<EquipmentIssue> loaded =
            loadRecord([&] { return EquipmentIssues(m_data.IBTransaction1).load(mode()); });
        if (!loaded)
            return false;
        m_vehicle->selectVehicle(loaded->vehicleId);
        ShowRecordTime(loaded->issued, m_issueDate, m_issueTimeBox, m_issueTime);
        m_description->setText(loaded->description);
        m_issuedBy->setText(loaded->issuedBy);
        m_returnNote->setText(loaded->returnNote);
        m_returnedBy->setText(loaded->returnedBy);
        m_returned->setChecked(loaded->returned.has_value());
        // An issue with no return leaves the return date and time at their defaults, so ticking
        // the box later starts from today plus 14 days.
        if (loaded->returned)
            ShowRecordTime(*loaded->returned, m_returnDate, m_returnTimeBox, m_returnTime);
    }
    // Runs again because setChecked only emits toggled when the state changes, and a box that was
    // already right would leave the fields stale.
    enableFields();
    return true;
}

EquipmentIssue TZaduzenjaForm::issue() const
{
    EquipmentIssue e;
    // -1 marks a new record for the save; otherwise the mode is the issue's own id.
    e.id = isNew() ? -1 : mode();
    e.vehicleId = m_vehicle->currentVehicleId();
    e.issued = RecordTimeOf(m_issueDate, m_issueTimeBox, m_issueTime);
    e.description = m_description->text();
    e.issuedBy = m_issuedBy->text();
    // With the box cleared, returned stays without a value and the return texts are not read, so
    // typed but disabled return text is not saved.
    if (m_returned->isChecked()) {
        e.returned = RecordTimeOf(m_returnDate, m_returnTimeBox, m_returnTime);
        e.returnNote = m_returnNote->text();
        e.returnedBy = m_returnedBy->text();
    }
    return e;
}

void TZaduzenjaForm::confirm()
{
    try {
        // The id the save returns goes to setSavedId. If the database refuses the write, the
        // message is shown and the dialog stays open with what was typed; accept() runs only after
        // a successful save.
        setSavedId(EquipmentIssues(m_data.IBTransaction1).save(issue()));
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
        return;
    }
    accept();
}

} // namespace kalvor
