/*
 * The dialog for one employee record. prepareFields fills the fields either with new-employee
 * defaults or from the repository record for mode(). recordFromFields turns the fields back into
 * an EmployeeRecord, and confirm checks the name and then saves through the repository's insert or
 * update. Through eventFilter, two fields react when focus leaves them: the job can tick Vozač,
 * and the staff number is rewritten into its display form. The RecordDialog base's watchChanges,
 * markChanged and clearChanges track what was edited after the fields were filled.
 */
#include "staff/ui/TDjelatnikForm.h"

#include "core/Prompter.h"
#include "core/ui/RecordDialog.h"
#include "staff/EmployeeRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The item of a drop-down at a stored position; -1 (none) outside the items.
int itemAt(const QComboBox *box, int position)
{
    // With four items, a stored 5 gives -1, so the drop-down shows no item instead of a wrong one.
    // A stored -1 also stays -1.
    return position >= 0 && position < box->count() ? position : -1;
}

} // namespace

TDjelatnikForm::TDjelatnikForm(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_repository(data)
{
    createControls();
    layOut();
    connectSignals();
}

void TDjelatnikForm::createControls()
{
    setObjectName(QStringLiteral("TDjelatnikForm"));
    setWindowTitle(QStringLiteral("Podaci o djelatniku"));
    m_imePrezime = RecordLineEdit(this, "imePrezime", 70);
    m_zvanje = RecordLineEdit(this, "zvanje", 70);
    m_radnoMjesto = RecordLineEdit(this, "radnoMjesto", 70);
    m_vozac = new QCheckBox(QStringLiteral("Vozač"), this);
    m_vozac->setObjectName(QStringLiteral("vozac"));
    m_aktivan = new QCheckBox(QStringLiteral("Aktivan"), this);
    m_aktivan->setObjectName(QStringLiteral("aktivan"));
    m_napomena = new QPlainTextEdit(this);
    m_napomena->setObjectName(QStringLiteral("napomena"));
    m_osobna = RecordLineEdit(this, "osobna", 20);
    m_adresa = RecordLineEdit(this, "adresa", 100);
    m_kontakt = RecordLineEdit(this, "kontakt", 100);
    m_mbr = RecordLineEdit(this, "mbr");
    m_tip = new QComboBox(this);
    m_tip->setObjectName(QStringLiteral("tip"));
    m_tip->addItems(employeeTypeItems());
    m_tips = RecordLineEdit(this, "tips", 30);
    m_zap = new QComboBox(this);
    m_zap->setObjectName(QStringLiteral("zap"));
    m_zap->addItems(employmentItems());
    // No employment is chosen at first; prepareFields sets it again for each record.
    m_zap->setCurrentIndex(-1);
    m_confirm = new QPushButton(QStringLiteral("Dodaj"), this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    // The default button, so Enter in the dialog presses it.
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
}

void TDjelatnikForm::layOut()
{
    auto *type = new QHBoxLayout;
    type->addWidget(m_tip);
    type->addWidget(m_tips, 1);

    auto *flags = new QHBoxLayout;
    flags->addWidget(m_vozac);
    flags->addWidget(m_aktivan);
    flags->addStretch();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Prezime i ime:"), m_imePrezime);
    form->addRow(QStringLiteral("Matični broj:"), m_mbr);
    form->addRow(QStringLiteral("Zvanje:"), m_zvanje);
    form->addRow(QStringLiteral("Radno mjesto:"), m_radnoMjesto);
    form->addRow(QString(), flags);
    form->addRow(QStringLiteral("Broj osobne iskaznice:"), m_osobna);
    form->addRow(QStringLiteral("Adresa:"), m_adresa);
    form->addRow(QStringLiteral("Kontakt:"), m_kontakt);
    form->addRow(QStringLiteral("Tip:"), type);
    form->addRow(QStringLiteral("Zaposlenje:"), m_zap);
    form->addRow(QStringLiteral("Napomena:"), m_napomena);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
}

void TDjelatnikForm::connectSignals()
{
    // Every field that feeds recordFromFields is watched, so editing any of them counts as a
    // change.
    watchChanges({m_imePrezime, m_zvanje, m_radnoMjesto, m_osobna, m_adresa, m_kontakt, m_mbr, m_tips, m_napomena,
                  m_tip, m_zap, m_vozac, m_aktivan});
    // Only these two fields get the event filter; eventFilter reacts to their loss of focus.
    m_radnoMjesto->installEventFilter(this);
    m_mbr->installEventFilter(this);
    connect(m_confirm, &QPushButton::clicked, this, &TDjelatnikForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDjelatnikForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_radnoMjesto)
            leaveJob();
        else if (watched == m_mbr)
            leaveStaffNumber();
    }
    // The event is always passed on, so focus still leaves the field normally.
    return QDialog::eventFilter(watched, event);
}

void TDjelatnikForm::leaveJob()
{
    // This only ever ticks Vozač, never clears it. markChanged records the edit explicitly because
    // the box was set by code.
    if (IsDriverJob(m_radnoMjesto->text()) && !m_vozac->isChecked()) {
        m_vozac->setChecked(true);
        markChanged(m_vozac);
    }
}

void TDjelatnikForm::leaveStaffNumber()
{
    // Converting to a number and back rewrites what was typed into the same form the list and
    // prepareFields show.
    m_mbr->setText(StaffNumberText(StaffNumberFromText(m_mbr->text())));
}

bool TDjelatnikForm::prepareFields()
{
    if (isNew()) {
        for (QLineEdit *edit : {m_imePrezime, m_zvanje, m_radnoMjesto, m_osobna, m_adresa, m_kontakt, m_mbr, m_tips})
            edit->clear();
        m_napomena->clear();
        m_tip->setCurrentIndex(0);
        // A new employee starts without an employment rather than with the
        // one of the employee entered before.
        m_zap->setCurrentIndex(-1);
        // A new employee starts as a driver and as active.
        m_vozac->setChecked(true);
        m_aktivan->setChecked(true);
        m_confirm->setText(confirmCaption());
    } else {
        // If loadRecord gives no record, nothing is filled and false is returned.
        const std::optional<EmployeeRecord> employee = loadRecord([this] { return m_repository.load(mode()); });
        if (!employee)
            return false;
        m_imePrezime->setText(employee->imePrezime);
        m_zvanje->setText(employee->zvanje);
        m_radnoMjesto->setText(employee->radnoMjesto);
        m_vozac->setChecked(employee->isDriver());
        m_aktivan->setChecked(employee->isActive());
        m_napomena->setPlainText(employee->napomena);
        m_osobna->setText(employee->osobna);
        m_adresa->setText(employee->adresa);
        m_kontakt->setText(employee->kontakt);
        m_mbr->setText(StaffNumberText(employee->mbr));
        // tip falls back to item 0 and zap to no item. Both go through itemAt, so a stored value
        // outside the items shows as no item.
        m_tip->setCurrentIndex(itemAt(m_tip, employee->tip.value_or(0)));
        m_tips->setText(employee->tips);
        m_zap->setCurrentIndex(itemAt(m_zap, employee->zap.value_or(-1)));
        m_confirm->setText(confirmCaption());
    }
    // Done after all fields are set, so filling them does not count as the user's changes.
    clearChanges();
    m_imePrezime->setFocus();
    return true;
}

EmployeeRecord TDjelatnikForm::recordFromFields() const
{
    EmployeeRecord e;
    // mode() is taken as the id; saveRecord chooses between insert and update.
    e.id = mode();
    e.imePrezime = m_imePrezime->text();
    e.zvanje = m_zvanje->text();
    e.radnoMjesto = m_radnoMjesto->text();
    e.vozac = m_vozac->isChecked() ? 1 : 0;
    e.aktivno = m_aktivan->isChecked() ? 1 : 0;
    e.napomena = m_napomena->toPlainText();
    e.osobna = m_osobna->text();
    e.adresa = m_adresa->text();
    e.kontakt = m_kontakt->text();
    e.mbr = StaffNumberFromText(m_mbr->text());
    // The indices are stored as they are, so a drop-down with no item chosen stores -1.
    e.tip = m_tip->currentIndex();
    e.tips = m_tips->text();
    e.zap = m_zap->currentIndex();
    return e;
}

void TDjelatnikForm::confirm()
{
    // A name of only spaces is refused like an empty one, and the cursor goes back to it.
    if (m_imePrezime->text().trimmed().isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijeli ime i prezime djelatnika!"),
                                    Prompter::Kind::Warning);
        m_imePrezime->setFocus();
        return;
    }
    // A character the database cannot hold is named with the field that
    // holds it.
    static const QHash<QString, QString> captions{
        {QStringLiteral("IMEPREZIME"), QStringLiteral("Prezime i ime")},
        {QStringLiteral("ZVANJE"), QStringLiteral("Zvanje")},
        {QStringLiteral("RADNOMJESTO"), QStringLiteral("Radno mjesto")},
        {QStringLiteral("OSOBNA"), QStringLiteral("Broj osobne iskaznice")},
        {QStringLiteral("ADRESA"), QStringLiteral("Adresa")},
        {QStringLiteral("KONTAKT"), QStringLiteral("Kontakt")},
        {QStringLiteral("TIPS"), QStringLiteral("Tip")},
        {QStringLiteral("NAPOMENA"), QStringLiteral("Napomena")}};
    // saveRecord gets both the insert and the update call together with the captions. The dialog
    // closes as accepted only when saveRecord returns true.
    if (saveRecord([this] { return m_repository.insert(recordFromFields()); },
                   [this] { return m_repository.update(recordFromFields()); }, captions))
        accept();
}

} // namespace kalvor
