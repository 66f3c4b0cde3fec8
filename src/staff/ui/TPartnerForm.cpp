/*
 * Builds the partner dialog's eight length-limited line edits and its two buttons, then fills them
 * in prepareFields() each time the dialog is shown. A new partner gets cleared fields; an existing
 * one gets the repository's load of mode(). confirm() checks the name, then hands
 * RecordDialog::saveRecord an insert and an update. Each of those builds a PartnerRecord from the
 * current field texts through recordFromFields(), and the dialog is accepted only when that save
 * succeeds.
 */
#include "staff/ui/TPartnerForm.h"

#include "core/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Creates a child line edit with an object name and a cap on how many characters can be typed, so
// the widget itself refuses input past maxLength.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TPartnerForm::TPartnerForm(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_repository(data)
{
    setObjectName(QStringLiteral("TPartnerForm"));
    setWindowTitle(QStringLiteral("Podaci o partneru"));
    m_naziv = lineEdit(this, "naziv", 60);
    m_adresa = lineEdit(this, "adresa", 120);
    m_kontakt = lineEdit(this, "kontakt", 120);
    m_ziro = lineEdit(this, "ziro", 100);
    m_devizni = lineEdit(this, "devizni", 100);
    m_drzava = lineEdit(this, "drzava", 40);
    m_sifra = lineEdit(this, "sifra", 20);
    m_mbr = lineEdit(this, "mbr", 20);
    m_confirm = new QPushButton(QStringLiteral("Dodaj"), this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Naziv:"), m_naziv);
    form->addRow(QStringLiteral("Adresa:"), m_adresa);
    form->addRow(QStringLiteral("Kontakt:"), m_kontakt);
    form->addRow(QStringLiteral("Žiro-račun:"), m_ziro);
    form->addRow(QStringLiteral("Devizni račun:"), m_devizni);
    form->addRow(QStringLiteral("Država:"), m_drzava);
    form->addRow(QStringLiteral("Šifra:"), m_sifra);
    form->addRow(QStringLiteral("MBR:"), m_mbr);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    // The minimum width follows the font: at least 70 average characters.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);

    // All eight edits are watched, so typing in any of them counts as a change; clearChanges() in
    // prepareFields() resets that once the fields are filled.
    watchChanges({m_naziv, m_adresa, m_kontakt, m_ziro, m_devizni, m_drzava, m_sifra, m_mbr});
    connect(m_confirm, &QPushButton::clicked, this, &TPartnerForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPartnerForm::prepareFields()
{
    // fields and values below are paired by position, so the two lists must keep the same order,
    // and a new field has to be added to both.
    const QList<QLineEdit *> fields{m_naziv, m_adresa, m_kontakt, m_ziro, m_devizni, m_drzava, m_sifra, m_mbr};
    if (isNew()) {
        for (QLineEdit *edit : fields)
            edit->clear();
    } else {
        const std::optional<PartnerRecord> p = loadRecord([this] { return m_repository.load(mode()); });
        // A failed load returns false before any field is touched, so the edits keep whatever the
        // previous showing left in them.
        if (!p)
            return false;
        const QStringList values{p->naziv, p->adresa, p->kontakt, p->ziro, p->devizni, p->drzava, p->sifra, p->mbr};
        for (int i = 0; i < fields.size(); ++i)
            fields.at(i)->setText(values.at(i));
    }
    m_confirm->setText(confirmCaption());
    // Called after filling so that text set by code is not taken for an edit.
    clearChanges();
    m_naziv->setFocus();
    return true;
}

PartnerRecord TPartnerForm::recordFromFields() const
{
    PartnerRecord p;
    // The id is carried over from mode(), so the record of a new partner holds -1.
    p.id = mode();
    p.naziv = m_naziv->text();
    p.adresa = m_adresa->text();
    p.kontakt = m_kontakt->text();
    p.ziro = m_ziro->text();
    p.devizni = m_devizni->text();
    p.drzava = m_drzava->text();
    p.sifra = m_sifra->text();
    p.mbr = m_mbr->text();
    return p;
}

void TPartnerForm::confirm()
{
    // trimmed() makes a name of only spaces count as missing; focus goes back to the name so it
    // can be typed at once.
    if (m_naziv->text().trimmed().isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijeli naziv partnera!"), Prompter::Kind::Warning);
        m_naziv->setFocus();
        return;
    }
    // A character the database cannot hold is named with the field that
    // holds it.
    static const QHash<QString, QString> captions{
        {QStringLiteral("NAZIV"), QStringLiteral("Naziv")},         {QStringLiteral("ADRESA"), QStringLiteral("Adresa")},
        {QStringLiteral("KONTAKT"), QStringLiteral("Kontakt")},     {QStringLiteral("ZIRO"), QStringLiteral("Žiro-račun")},
        {QStringLiteral("DEVIZNI"), QStringLiteral("Devizni račun")}, {QStringLiteral("DRZAVA"), QStringLiteral("Država")},
        {QStringLiteral("SIFRA"), QStringLiteral("Šifra")},         {QStringLiteral("MBR"), QStringLiteral("MBR")}};
    // Both lambdas rebuild the record from the fields at the moment they run; when saveRecord
    // returns false, accept() is skipped and the dialog stays open with its text.
    if (saveRecord([this] { return m_repository.insert(recordFromFields()); },
                   [this] { return m_repository.update(recordFromFields()); }, captions))
        accept();
}

} // namespace kalvor
