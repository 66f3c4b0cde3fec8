/*
 * Builds the record dialog shared by services, insurance and registrations. The constructor
 * creates and wires every widget, finishLayout() arranges them in the form, prepareFields() resets
 * them and, for a change, fills them from the repository, and confirm() turns the fields back into
 * a record and saves it. The record read last is kept in m_loaded, so recordFromFields() starts
 * from it and keeps any value the form does not show. A kind's own fields join each of these
 * stages through the virtual addOwnFields, resetOwnFields, loadOwnFields and storeOwnFields hooks.
 */
#include "vehicles/ui/PeriodicRecordDialog.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/RecordDialog.h"
#include "vehicles/ui/PeriodicWidgets.h"
#include "vehicles/ui/VehicleChoiceBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Leaving an amount field shows it with two decimals and thousands
// separators; leaving a reading shows it with two decimals.
void reformatOnLeaving(QLineEdit *edit, bool amount)
{
    // The edit itself is the connection's context object, so the reformatting stops when the edit
    // is destroyed; it runs on Return or when focus leaves the field.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, amount] {
        edit->setText(amount ? FormatAmount(edit->text()) : FormatAmountZero(edit->text()));
    });
}

} // namespace

// m_type is created only when the kind has a type caption, so it stays null otherwise and every
// later use checks it first.
PeriodicRecordDialog::PeriodicRecordDialog(TDataModule1 &data, PeriodicKind kind, const Captions &captions,
                                           QWidget *parent)
    : RecordDialog(parent)
    , m_kind(kind)
    , m_captions(captions)
    , m_repository(data)
{
    setWindowTitle(captions.title);
    m_vehicle = new VehicleChoiceBox(this);
    m_vehicle->setObjectName(QStringLiteral("vozilo"));
    m_date = PeriodicDateField(this, "datum");
    m_timeOn = new QCheckBox(QStringLiteral("Vrijeme:"), this);
    m_timeOn->setObjectName(QStringLiteral("vrijemeOn"));
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("vrijeme"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_km = RecordLineEdit(this, "stanjeKm");
    m_opis2 = RecordLineEdit(this, "opis2", 80);
    m_opis = new QPlainTextEdit(this);
    m_opis->setObjectName(QStringLiteral("opis"));
    m_djelatnik = RecordLineEdit(this, "djelatnik", 70);
    m_iznos = RecordLineEdit(this, "iznos");
    m_pdv = RecordLineEdit(this, "pdv");
    m_racun = RecordLineEdit(this, "racun", 20);
    m_firma = new QComboBox(this);
    m_firma->setObjectName(QStringLiteral("firma"));
    // The company box is editable but inserts nothing, so a typed name is only its edit text and
    // the list keeps the companies read from the database; typing stops at 50 characters.
    m_firma->setEditable(true);
    m_firma->setInsertPolicy(QComboBox::NoInsert);
    m_firma->lineEdit()->setMaxLength(50);
    m_serviser = RecordLineEdit(this, "serviser", 70);
    if (!captions.typeCaption.isEmpty()) {
        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("tip"));
        m_type->addItems(periodicTypeItems(kind));
    }
    m_nextOn = new QCheckBox(captions.nextDateCaption, this);
    m_nextOn->setObjectName(QStringLiteral("sljedeciDatumOn"));
    // A mandatory next date hides its box, and prepareFields() keeps it ticked, so the date is
    // always saved; the form then shows the plain caption as the row label instead.
    m_nextOn->setVisible(captions.nextDateOptional);
    m_nextDate = PeriodicDateField(this, "sljedeciDatum");
    m_confirm = new QPushButton(QStringLiteral("Dodaj"), this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));

    // The service kind's km field keeps its text as typed when left; the other kinds show it with
    // two decimals.
    if (kind != PeriodicKind::Service)
        reformatOnLeaving(m_km, false);
    reformatOnLeaving(m_iznos, true);
    reformatOnLeaving(m_pdv, true);
    // The time and next date pickers are enabled only while their boxes are ticked.
    connect(m_timeOn, &QCheckBox::toggled, m_time, &QWidget::setEnabled);
    connect(m_nextOn, &QCheckBox::toggled, m_nextDate, &QWidget::setEnabled);
    connect(m_confirm, &QPushButton::clicked, this, &PeriodicRecordDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PeriodicRecordDialog::finishLayout()
{
    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("Vozilo:"), m_vehicle);
    auto *when = new QHBoxLayout;
    when->addWidget(m_date);
    when->addSpacing(12);
    when->addWidget(m_timeOn);
    when->addWidget(m_time);
    when->addStretch();
    // The date and the optional time share one row.
    m_form->addRow(m_captions.dateCaption, when);
    m_form->addRow(QStringLiteral("Stanje km:"), m_km);
    if (m_type)
        m_form->addRow(m_captions.typeCaption, m_type);
    // A kind's own fields come after the type row and before the descriptions.
    addOwnFields(m_form);
    m_form->addRow(QStringLiteral("Kratki opis:"), m_opis2);
    m_form->addRow(QStringLiteral("Detalji:"), m_opis);
    m_form->addRow(m_captions.companyCaption, m_firma);
    m_form->addRow(m_captions.personCaption, m_serviser);
    m_form->addRow(QStringLiteral("Djelatnik:"), m_djelatnik);
    m_form->addRow(QStringLiteral("Ukupni iznos:"), m_iznos);
    m_form->addRow(QStringLiteral("Ukupno PDV:"), m_pdv);
    m_form->addRow(QStringLiteral("Račun:"), m_racun);
    // An optional next date uses its check box as the row label; a mandatory one uses the caption
    // text.
    if (m_captions.nextDateOptional)
        m_form->addRow(m_nextOn, m_nextDate);
    else
        m_form->addRow(m_captions.nextDateCaption, m_nextDate);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(m_form);
    main->addLayout(buttons);
}

// Every field is reset before anything is loaded, so a new record starts clean. Returns false when
// the record cannot be loaded or the database fails.
bool PeriodicRecordDialog::prepareFields()
{
    m_confirm->setText(confirmCaption());
    try {
        // Vehicles and companies are read again on every showing, so entries added since the last
        // showing appear.
        m_vehicle->setVehicles(m_repository.vehicleChoices());
        m_firma->clear();
        m_firma->addItems(m_repository.companies(m_kind));
        // Reset.
        const QDate today = QDate::currentDate();
        m_vehicle->selectVehicle(m_preselected);
        m_date->setDate(today);
        // The default next date is today plus nextDateDays: with 30 days, the date 30 days after
        // today.
        m_nextDate->setDate(today.addDays(m_captions.nextDateDays));
        // Mandatory: box ticked and picker enabled. Optional: box unticked and picker disabled.
        m_nextOn->setChecked(!m_captions.nextDateOptional);
        m_nextDate->setEnabled(!m_captions.nextDateOptional);
        m_timeOn->setChecked(false);
        m_time->setEnabled(false);
        // The time is set to now even while disabled, so ticking the box starts from the current
        // time.
        m_time->setTime(QTime::currentTime());
        for (QLineEdit *edit : {m_km, m_opis2, m_djelatnik, m_iznos, m_pdv, m_racun, m_serviser})
            edit->clear();
        m_opis->clear();
        m_firma->setEditText(QString());
        if (m_type)
            m_type->setCurrentIndex(0);
        resetOwnFields();
        // m_loaded becomes an empty record of this kind, so a new record carries nothing over from
        // a record changed earlier.
        m_loaded = PeriodicRecord{};
        m_loaded.kind = m_kind;
        if (isNew())
            return true;

        // Any mode other than new is the IDEV of the record to load; no record means no dialog.
        const std::optional<PeriodicRecord> record = loadRecord([&] { return m_repository.load(mode()); });
        if (!record)
            return false;
        const PeriodicRecord &r = *record;
        m_loaded = r;
        m_vehicle->selectVehicle(r.voziloId);
        m_date->setDate(r.datum);
        const QTime time = r.dod.time();
        // A time counts as given only when it is valid and not midnight, because
        // recordFromFields() saves midnight for "no time". A record at exactly 00:00 therefore
        // reads back with the box unticked.
        m_timeOn->setChecked(time.isValid() && time != QTime(0, 0));
        m_time->setEnabled(m_timeOn->isChecked());
        if (m_timeOn->isChecked())
            m_time->setTime(time);
        // Without a stored next date the picker keeps today plus nextDateDays; the box is ticked
        // when the date is mandatory or present.
        if (r.ddo)
            m_nextDate->setDate(r.ddo->date());
        m_nextOn->setChecked(!m_captions.nextDateOptional || r.ddo.has_value());
        m_nextDate->setEnabled(m_nextOn->isChecked());
        m_km->setText(FormatAmountZero(r.stanjeKm));
        m_iznos->setText(FormatAmount(r.iznos));
        m_pdv->setText(FormatAmount(r.pdv));
        m_opis2->setText(r.opis2);
        m_opis->setPlainText(r.opis);
        m_djelatnik->setText(r.djelatnik);
        m_racun->setText(r.racun);
        m_firma->setEditText(r.firma);
        m_serviser->setText(r.serviser);
        // The stored subtype is used directly as the index of the type box.
        if (m_type)
            m_type->setCurrentIndex(r.podtip);
        loadOwnFields(r);
        return true;
    } catch (const db::DbError &e) {
        ShowDbError(e);
        return false;
    }
}

PeriodicRecord PeriodicRecordDialog::recordFromFields() const
{
    // Starting from m_loaded keeps the loaded record's values that have no field here.
    PeriodicRecord r = m_loaded;
    r.kind = m_kind;
    const RecordVehicleChoice vehicle = m_vehicle->currentVehicle();
    r.voziloId = vehicle.id;
    // With no vehicle chosen (id -1) the make and plate are saved empty.
    r.vozilo = vehicle.id == -1 ? QString() : vehicle.make;
    r.regOznaka = vehicle.id == -1 ? QString() : vehicle.plate;
    r.datum = m_date->date();
    // The time keeps hours and minutes only: 14:37:52 is saved as 14:37; an unticked box gives
    // midnight.
    r.dod = QDateTime(m_date->date(), m_timeOn->isChecked() ? QTime(m_time->time().hour(), m_time->time().minute())
                                                          : QTime(0, 0));
    // The next date is saved at midnight when ticked and removed otherwise.
    if (m_nextOn->isChecked())
        r.ddo = QDateTime(m_nextDate->date(), QTime(0, 0));
    else
        r.ddo.reset();
    r.stanjeKm = ParseAmount(m_km->text());
    r.iznos = ParseAmount(m_iznos->text());
    r.pdv = ParseAmount(m_pdv->text());
    r.racun = m_racun->text();
    // currentText() of the editable box gives a typed company even when it is not in the list.
    r.firma = m_firma->currentText();
    r.serviser = m_serviser->text();
    r.djelatnik = m_djelatnik->text();
    r.opis = m_opis->toPlainText();
    r.opis2 = m_opis2->text();
    // Kinds without a type always save subtype 0.
    r.podtip = m_type ? m_type->currentIndex() : 0;
    if (isNew())
        r.unio.clear();
    storeOwnFields(r);
    return r;
}

void PeriodicRecordDialog::confirm()
{
    PeriodicRecord record = recordFromFields();
    try {
        // The id the repository returns is stored before the dialog is accepted.
        setSavedId(m_repository.save(record));
    } catch (const db::DbError &e) {
        // A text the database cannot hold (the details have no length limit
        // while typed) is named by the field's caption.
        const QHash<QString, QString> captions{
            {QStringLiteral("OPIS"), QStringLiteral("Detalji:")},
            {QStringLiteral("OPIS2"), QStringLiteral("Kratki opis:")},
            {QStringLiteral("FIRMA"), m_captions.companyCaption},
            {QStringLiteral("SERVISER"), m_captions.personCaption},
            {QStringLiteral("DJELATNIK"), QStringLiteral("Djelatnik:")},
            {QStringLiteral("RACUN"), QStringLiteral("Račun:")},
        };
        // The dialog stays open with everything typed, so the user can shorten the named field and
        // confirm again.
        Prompter::current().message(e.userMessage(captions), Prompter::Kind::Error);
        return;
    }
    // Accepted only after a successful save.
    accept();
}

} // namespace kalvor
