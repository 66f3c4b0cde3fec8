/*
 * Provides an edit dialog, built on RecordDialog, for one lubricant entry. prepareFields refills
 * the vehicle list and resets to defaults: the preselected vehicle, the first kind, and today with
 * no time. For an existing entry, whose id is mode(), it then loads the entry through loadRecord
 * and overwrites those defaults. entry() reads the fields back; confirm saves through
 * LubricantEntries on IBTransaction1 and stores the returned id with setSavedId before accepting.
 * The quantity is reformatted by the event filter whenever it loses focus.
 */
#include "vehicles/ui/TMazivaForm.h"

#include "core/Amounts.h"
#include "core/DatabaseErrors.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "vehicles/ui/RecordTimeFields.h"
#include "vehicles/ui/VehicleChoiceBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kalvor {

TMazivaForm::TMazivaForm(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TMazivaForm"));
    setWindowTitle(QStringLiteral("Evidencija maziva za vozilo"));
    m_vehicle = new VehicleChoiceBox(false, this);
    m_vehicle->setObjectName(QStringLiteral("vehicle"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems(lubricantKinds());
    m_date = RecordDateEdit(this, "date");
    m_timeBox = new QCheckBox(QStringLiteral("Vrijeme:"), this);
    m_timeBox->setObjectName(QStringLiteral("timeBox"));
    m_time = RecordTimeEdit(this, "time");
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(80);
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("quantity"));
    // Lets eventFilter see the quantity edit's focus-out and reformat the text there.
    m_quantity->installEventFilter(this);
    m_issuedBy = new QLineEdit(this);
    m_issuedBy->setObjectName(QStringLiteral("issuedBy"));
    // The caption is set on each showing in prepareFields from confirmCaption().
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(m_timeBox);
    timeRow->addWidget(m_time);
    timeRow->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Vozilo:"), m_vehicle);
    form->addRow(QStringLiteral("Mazivo:"), m_kind);
    form->addRow(QStringLiteral("Datum punjenja:"), m_date);
    form->addRow(QString(), timeRow);
    form->addRow(QStringLiteral("Opis:"), m_description);
    form->addRow(QStringLiteral("Količina:"), m_quantity);
    form->addRow(QStringLiteral("Zadužio:"), m_issuedBy);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Ticking "Vrijeme:" enables the time edit; unticking disables it.
    connect(m_timeBox, &QCheckBox::toggled, m_time, &QWidget::setEnabled);
    connect(m_confirm, &QPushButton::clicked, this, &TMazivaForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TMazivaForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_quantity && event->type() == QEvent::FocusOut)
        m_quantity->setText(FormatAmount(m_quantity->text()));
    // The event is always passed on, so focus still leaves the edit normally after reformatting.
    return RecordDialog::eventFilter(watched, event);
}

bool TMazivaForm::prepareFields()
{
    m_confirm->setText(confirmCaption());
    try {
        m_vehicle->fill(m_data);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
        return false;
    }
    // This is the new-entry default; an existing entry replaces it below.
    m_vehicle->selectVehicle(m_preselected);
    m_kind->setCurrentIndex(0);
    // Midnight unticks the box and shows the current time in the time edit.
    ShowRecordTime(QDateTime(QDate::currentDate(), QTime(0, 0)), m_date, m_timeBox, m_time);
    m_description->clear();
    m_quantity->clear();
    if (!isNew()) {
        const std::optional<LubricantEntry> loaded =
            loadRecord([&] { return LubricantEntries(m_data.IBTransaction1).load(mode()); });
        if (!loaded)
            return false;
        m_vehicle->selectVehicle(loaded->vehicleId);
        ShowRecordTime(loaded->filled, m_date, m_timeBox, m_time);
        m_description->setText(loaded->description);
        m_kind->setCurrentIndex(loaded->kind);
        m_quantity->setText(FormatAmount(loaded->quantity));
    }
    // setChecked emits toggled only on a change, so an unchanged box would leave the time edit's
    // enabled state unsynced without this line.
    m_time->setEnabled(m_timeBox->isChecked());
    return true;
}

LubricantEntry TMazivaForm::entry() const
{
    LubricantEntry e;
    // A new entry carries id -1; otherwise the id is the mode the dialog runs with.
    e.id = isNew() ? -1 : mode();
    e.vehicleId = m_vehicle->currentVehicleId();
    e.filled = RecordTimeOf(m_date, m_timeBox, m_time);
    e.description = m_description->text();
    e.kind = m_kind->currentIndex();
    e.quantity = ParseAmount(m_quantity->text());
    return e;
}

void TMazivaForm::confirm()
{
    try {
        // The saved id is stored before accept(), so a caller can read savedId() once run returns
        // Accepted.
        setSavedId(LubricantEntries(m_data.IBTransaction1).save(entry()));
    } catch (const db::DbError &e) {
        // On a database error, the dialog stays open with the message shown.
        ShowDatabaseMessage(e);
        return;
    }
    accept();
}

} // namespace kalvor
