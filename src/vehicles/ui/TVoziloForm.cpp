/*
 * The dialog for adding or changing one vehicle, built on RecordDialog. prepareFields fills the
 * widgets: with defaults for a new vehicle, or from m_repository.load(mode()) for an existing one.
 * recordFromFields reads them back into a VehicleRecord. confirm checks the two required texts,
 * then saves through saveRecord with an insert and an update callback and the column-to-caption
 * map. m_loaded keeps the last loaded record, so a stored kind that the drop-down cannot show
 * survives a save. watchChanges and clearChanges track edits made after loading.
 */
#include "vehicles/ui/TVoziloForm.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/ui/RecordDialog.h"
#include "vehicles/VehicleKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// A mass edit box with its unit label "(t)".
QWidget *withUnit(QLineEdit *edit)
{
    // The box takes the edit's parent, and adding the edit to the box's layout makes the box its
    // parent.
    auto *box = new QWidget(edit->parentWidget());
    auto *row = new QHBoxLayout(box);
    // Zero margins keep the mass edits aligned with the other rows of the form.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("(t)"), box));
    row->addStretch();
    return box;
}

// An integer field as the dialog shows it; NULL shows as an empty field.
QString numberText(const std::optional<int> &value)
{
    // Zero shows as "0"; only a missing value gives an empty field.
    return value ? QString::number(*value) : QString();
}

} // namespace

TVoziloForm::TVoziloForm(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_repository(data)
{
    createControls();
    layOut();
    connectSignals();
}

void TVoziloForm::createControls()
{
    setObjectName(QStringLiteral("TVoziloForm"));
    setWindowTitle(QStringLiteral("Podaci o vozilu"));
    m_markaITip = RecordLineEdit(this, "markaITip", 40);
    m_oznaka = RecordLineEdit(this, "oznaka", 20);
    m_masa = RecordLineEdit(this, "masa", 12);
    m_nosivost = RecordLineEdit(this, "nosivost", 12);
    m_ukupnaMasa = RecordLineEdit(this, "ukupnaMasa", 12);
    m_vrsta = new QComboBox(this);
    m_vrsta->setObjectName(QStringLiteral("vrsta"));
    m_vrsta->addItems(vehicleKindItems());
    m_napomena = new QPlainTextEdit(this);
    m_napomena->setObjectName(QStringLiteral("napomena"));
    m_garBr = RecordLineEdit(this, "garBr", 10);
    m_brSasije = RecordLineEdit(this, "brSasije", 30);
    m_brSjed = RecordLineEdit(this, "brSjed");
    m_godPro = RecordLineEdit(this, "godPro");
    m_godPreg = RecordLineEdit(this, "godPreg");
    m_aktivan = new QCheckBox(QStringLiteral("Aktivan"), this);
    m_aktivan->setObjectName(QStringLiteral("aktivan"));
    m_confirm = new QPushButton(QStringLiteral("Dodaj"), this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    // As the default button, "Dodaj" (or the caption set later) is triggered by Enter.
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
}

void TVoziloForm::layOut()
{
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Marka i tip:"), m_markaITip);
    form->addRow(QStringLiteral("Oznaka:"), m_oznaka);
    form->addRow(QStringLiteral("Masa:"), withUnit(m_masa));
    form->addRow(QStringLiteral("Nosivost:"), withUnit(m_nosivost));
    form->addRow(QStringLiteral("Ukupna masa:"), withUnit(m_ukupnaMasa));
    form->addRow(QStringLiteral("Vrsta:"), m_vrsta);
    form->addRow(QStringLiteral("Garažni broj:"), m_garBr);
    form->addRow(QStringLiteral("Broj šasije:"), m_brSasije);
    form->addRow(QStringLiteral("Broj sjedala:"), m_brSjed);
    form->addRow(QStringLiteral("Godina proizvodnje:"), m_godPro);
    form->addRow(QStringLiteral("Godina prve registracije:"), m_godPreg);
    form->addRow(QString(), m_aktivan);
    form->addRow(QStringLiteral("Napomena:"), m_napomena);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
}

void TVoziloForm::connectSignals()
{
    // The combo box and the check box are watched along with the text fields.
    watchChanges({m_markaITip, m_oznaka, m_masa, m_nosivost, m_ukupnaMasa, m_garBr, m_brSasije, m_brSjed, m_godPro,
                  m_godPreg, m_napomena, m_vrsta, m_aktivan});
    connect(m_confirm, &QPushButton::clicked, this, &TVoziloForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TVoziloForm::prepareFields()
{
    // m_loaded is reset for a new vehicle so that a previous vehicle's kind cannot leak into the
    // fallback in recordFromFields.
    if (isNew()) {
        m_loaded = VehicleRecord();
        // The seats and the two years are not cleared here because they receive defaults below.
        for (QLineEdit *edit : {m_markaITip, m_oznaka, m_masa, m_nosivost, m_ukupnaMasa, m_garBr, m_brSasije})
            edit->clear();
        m_napomena->clear();
        m_vrsta->setCurrentIndex(VehicleKind::Lorry);
        m_aktivan->setChecked(true);
        m_brSjed->setText(QStringLiteral("2"));
        m_godPro->setText(QStringLiteral("2007"));
        m_godPreg->setText(QStringLiteral("2007"));
        m_confirm->setText(confirmCaption());
    } else {
        // When loading fails, the method returns false and the fields keep their previous
        // contents.
        const std::optional<VehicleRecord> vehicle = loadRecord([this] { return m_repository.load(mode()); });
        if (!vehicle)
            return false;
        m_loaded = *vehicle;
        m_markaITip->setText(m_loaded.markaITip);
        m_oznaka->setText(m_loaded.oznaka);
        m_masa->setText(FormatAmount(m_loaded.masa));
        m_nosivost->setText(FormatAmount(m_loaded.nosivost));
        m_ukupnaMasa->setText(FormatAmount(m_loaded.ukupnaMasa));
        const int kind = m_loaded.vrsta.value_or(-1);
        // A missing or out-of-range kind leaves no item selected. Example: a stored kind of 9 with
        // fewer items gives -1, and recordFromFields then writes 9 back.
        m_vrsta->setCurrentIndex(kind >= 0 && kind < m_vrsta->count() ? kind : -1);
        m_napomena->setPlainText(m_loaded.napomena);
        m_garBr->setText(m_loaded.garBr);
        m_brSasije->setText(m_loaded.brSasije);
        m_brSjed->setText(numberText(m_loaded.brSjed));
        m_godPro->setText(numberText(m_loaded.godPro));
        m_godPreg->setText(numberText(m_loaded.godPreg));
        // A vehicle without a stored flag counts as active everywhere, so the
        // box shows it ticked and saving keeps it active.
        m_aktivan->setChecked(m_loaded.isActive());
        m_confirm->setText(confirmCaption());
    }
    // Changes are cleared after filling, so the values loaded here do not count as edits.
    clearChanges();
    m_markaITip->setFocus();
    return true;
}

VehicleRecord TVoziloForm::recordFromFields() const
{
    VehicleRecord v;
    v.id = mode();
    v.markaITip = m_markaITip->text();
    v.oznaka = m_oznaka->text();
    v.masa = ParseAmount(m_masa->text());
    v.nosivost = ParseAmount(m_nosivost->text());
    v.ukupnaMasa = ParseAmount(m_ukupnaMasa->text());
    // A stored kind the drop-down has no item for stays as it is until the
    // user chooses one.
    v.vrsta = m_vrsta->currentIndex() >= 0 ? std::optional<int>(m_vrsta->currentIndex()) : m_loaded.vrsta;
    v.napomena = m_napomena->toPlainText();
    v.garBr = m_garBr->text();
    v.brSasije = m_brSasije->text();
    v.brSjed = VehicleRecord::seatsFromText(m_brSjed->text());
    v.godPro = VehicleRecord::yearFromText(m_godPro->text());
    v.godPreg = VehicleRecord::yearFromText(m_godPreg->text());
    // The flag is always stored as 1 or 0, never left empty.
    v.aktivno = m_aktivan->isChecked() ? 1 : 0;
    return v;
}

void TVoziloForm::confirm()
{
    // Text made only of spaces counts as missing. The make is checked before the plate, and focus
    // goes to the first missing field.
    if (m_markaITip->text().trimmed().isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijeli marku i tip vozila!"), Prompter::Kind::Warning);
        m_markaITip->setFocus();
        return;
    }
    if (m_oznaka->text().trimmed().isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijeli oznaku vozila!"), Prompter::Kind::Warning);
        m_oznaka->setFocus();
        return;
    }
    // A character the database cannot hold is named with the field that
    // holds it.
    static const QHash<QString, QString> captions{
        {QStringLiteral("MARKAITIP"), QStringLiteral("Marka i tip")},
        {QStringLiteral("OZNAKA"), QStringLiteral("Oznaka")},
        {QStringLiteral("NAPOMENA"), QStringLiteral("Napomena")},
        {QStringLiteral("GARBR"), QStringLiteral("Garažni broj")},
        {QStringLiteral("BRSASIJE"), QStringLiteral("Broj šasije")}};
    // The dialog closes only when saveRecord reports success; otherwise it stays open with the
    // entries as typed.
    if (saveRecord([this] { return m_repository.insert(recordFromFields()); },
                   [this] { return m_repository.update(recordFromFields()); }, captions))
        accept();
}

} // namespace kalvor
