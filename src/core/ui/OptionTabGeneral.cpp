/*
 * Builds the "Općenito" options tab: the main window title and its two colours, the company data,
 * the logo path, and the Croatian word forms used for amounts written in words. The fields are
 * handed to SettingBindings under their setting keys. The buttons work only on what the fields
 * hold, unsaved edits included. "Isprobaj prikaz" writes a trial amount in words from the current
 * forms, and "Euro i cent" fills the forms and redoes a trial already shown.
 */
#include "core/ui/OptionTabGeneral.h"

#include "core/AmountWords.h"
#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/ui/ColorSwatch.h"
#include "core/ui/OptionWidgets.h"
#include "core/ui/SettingBindings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

using namespace optionwidgets;

OptionTabGeneral::OptionTabGeneral(SettingBindings &bindings, QWidget *parent) : QWidget(parent)
{
    m_title = lineEdit(this);
    m_back = new ColorSwatch(this);
    m_font = new ColorSwatch(this);
    m_company = lineEdit(this);
    m_address = lineEdit(this);
    m_seat = lineEdit(this);
    m_mbr = lineEdit(this);
    m_head = lineEdit(this);
    m_place = lineEdit(this);
    m_logo = lineEdit(this);
    m_chooseLogo = new QPushButton(QStringLiteral("..."), this);
    // The word fields and the trial sit in one group, so the grid below lays them out by rows:
    // currency, hundredths, joining word.
    auto *words = group(QStringLiteral("Prikaz iznosa slovima:"), this);
    m_currencyWord = lineEdit(words);
    m_currencyWord2 = lineEdit(words);
    m_currencyWord5 = lineEdit(words);
    m_hundredthsWord = lineEdit(words);
    m_hundredthsWord2 = lineEdit(words);
    m_hundredthsWord5 = lineEdit(words);
    m_joiningWord = lineEdit(words);
    m_masculine = checkBox(QStringLiteral("Valuta muškog roda (npr. euro, cent)"), words);
    m_euroWords = new QPushButton(QStringLiteral("Euro i cent"), words);
    m_trialAmount = lineEdit(words);
    m_try = new QPushButton(QStringLiteral("Isprobaj prikaz"), words);
    m_trialWords = new QLabel(words);

    // Each field is handed to the bindings under its key. The three forms of a word use the
    // suffixes "", "2" and "5", matching the columns of the grid.
    bindings.text(QStringLiteral("Naslov"), m_title);
    bindings.color(QStringLiteral("BackTitleColor"), m_back);
    bindings.color(QStringLiteral("FontTitleColor"), m_font);
    bindings.text(QStringLiteral("Tvrtka"), m_company);
    bindings.text(QStringLiteral("TAdresa"), m_address);
    bindings.text(QStringLiteral("TSjediste"), m_seat);
    bindings.text(QStringLiteral("TMBR"), m_mbr);
    bindings.text(QStringLiteral("THead"), m_head);
    bindings.text(QStringLiteral("MjObracun"), m_place);
    bindings.text(QStringLiteral("LogoPrint"), m_logo);
    bindings.text(QStringLiteral("SlovaValuta"), m_currencyWord);
    bindings.text(QStringLiteral("SlovaValuta2"), m_currencyWord2);
    bindings.text(QStringLiteral("SlovaValuta5"), m_currencyWord5);
    bindings.text(QStringLiteral("SlovaStoti"), m_hundredthsWord);
    bindings.text(QStringLiteral("SlovaStoti2"), m_hundredthsWord2);
    bindings.text(QStringLiteral("SlovaStoti5"), m_hundredthsWord5);
    bindings.text(QStringLiteral("SlovaVeznik"), m_joiningWord);
    bindings.flag(QStringLiteral("SlovaMuskiRod"), m_masculine);
    m_euroWords->setObjectName(QStringLiteral("euroICent"));
    m_chooseLogo->setObjectName(QStringLiteral("odaberiLogotip"));
    m_trialAmount->setObjectName(QStringLiteral("probniIznos"));
    m_try->setObjectName(QStringLiteral("isprobajPrikaz"));
    m_trialWords->setObjectName(QStringLiteral("iznosSlovima"));
    m_trialWords->setWordWrap(true);

    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(m_logo);
    logoRow->addWidget(m_chooseLogo);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Naslov (gl.prozor):"), m_title);
    form->addRow(QStringLiteral("Boja pozadine naslova"), m_back);
    form->addRow(QStringLiteral("Boja teksta naslova"), m_font);
    form->addRow(QStringLiteral("Naziv tvrtke:"), m_company);
    form->addRow(QStringLiteral("Adresa:"), m_address);
    form->addRow(QStringLiteral("Sjedište:"), m_seat);
    form->addRow(QStringLiteral("MBR:"), m_mbr);
    form->addRow(QStringLiteral("Zaglavlje:"), m_head);
    form->addRow(QStringLiteral("Mjesto obračuna:"), m_place);
    form->addRow(QStringLiteral("Logotip:"), logoRow);
    auto *trialRow = new QHBoxLayout;
    trialRow->addWidget(m_trialAmount);
    trialRow->addWidget(m_try);
    // The word after 1 (21, 101 …), its form after 2 to 4 and after 5 and
    // more, side by side.
    auto *wordsGrid = new QGridLayout(words);
    // Row 0 labels only columns 2 and 3. Column 1, the form after 1, has no heading.
    wordsGrid->addWidget(new QLabel(QStringLiteral("iza 2 do 4:"), words), 0, 2);
    wordsGrid->addWidget(new QLabel(QStringLiteral("iza 5 i više:"), words), 0, 3);
    wordsGrid->addWidget(new QLabel(QStringLiteral("Valuta:"), words), 1, 0);
    wordsGrid->addWidget(m_currencyWord, 1, 1);
    wordsGrid->addWidget(m_currencyWord2, 1, 2);
    wordsGrid->addWidget(m_currencyWord5, 1, 3);
    wordsGrid->addWidget(new QLabel(QStringLiteral("Stoti dio:"), words), 2, 0);
    wordsGrid->addWidget(m_hundredthsWord, 2, 1);
    wordsGrid->addWidget(m_hundredthsWord2, 2, 2);
    wordsGrid->addWidget(m_hundredthsWord5, 2, 3);
    wordsGrid->addWidget(new QLabel(QStringLiteral("Veznik:"), words), 3, 0);
    wordsGrid->addWidget(m_joiningWord, 3, 1);
    // The gender box spans columns 0 to 2, leaving column 3 for the button that fills in euro and
    // cent.
    wordsGrid->addWidget(m_masculine, 4, 0, 1, 3);
    wordsGrid->addWidget(m_euroWords, 4, 3);
    wordsGrid->addLayout(trialRow, 5, 0, 1, 4);
    wordsGrid->addWidget(m_trialWords, 6, 0, 1, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(words);
    layout->addStretch();

    connect(m_chooseLogo, &QPushButton::clicked, this, &OptionTabGeneral::chooseLogo);
    reformatAmountOnLeave(m_trialAmount);
    connect(m_try, &QPushButton::clicked, this, &OptionTabGeneral::tryAmountInWords);
    connect(m_euroWords, &QPushButton::clicked, this, &OptionTabGeneral::fillEuroWords);
}

void OptionTabGeneral::chooseLogo()
{
    // The dialog starts in the folder of the current logo path. A cancel returns an empty name,
    // which keeps the field.
    const QString file = Prompter::current().openFileName(
        QStringLiteral("Logotip"), QFileInfo(m_logo->text()).path(),
        QStringLiteral("Slike (*.bmp *.png *.jpg *.jpeg)"));
    if (!file.isEmpty())
        m_logo->setText(file);
}

// The words as they stand in the fields, saved or not.
void OptionTabGeneral::tryAmountInWords()
{
    // The forms come straight from the fields, so a trial can be run before anything is saved.
    AmountWordForms w;
    w.currency = m_currencyWord->text();
    w.currency2 = m_currencyWord2->text();
    w.currency5 = m_currencyWord5->text();
    w.hundredths = m_hundredthsWord->text();
    w.hundredths2 = m_hundredthsWord2->text();
    w.hundredths5 = m_hundredthsWord5->text();
    w.joining = m_joiningWord->text();
    w.masculine = m_masculine->isChecked();
    // The typed trial amount goes through ParseAmount() before it is written in words.
    m_trialWords->setText(AmountInWords(ParseAmount(m_trialAmount->text()), w));
}

// Euro and cent with their forms, masculine; the joining word stays. A trial
// already shown is written again in the new words.
void OptionTabGeneral::fillEuroWords()
{
    // The joining word is not in this list and keeps whatever the user typed.
    const AmountWordForms euro = AmountWordForms::euro();
    m_currencyWord->setText(euro.currency);
    m_currencyWord2->setText(euro.currency2);
    m_currencyWord5->setText(euro.currency5);
    m_hundredthsWord->setText(euro.hundredths);
    m_hundredthsWord2->setText(euro.hundredths2);
    m_hundredthsWord5->setText(euro.hundredths5);
    m_masculine->setChecked(euro.masculine);
    // An empty label means no trial has been shown yet, so none is started here; otherwise it is
    // redone in the new forms.
    if (!m_trialWords->text().isEmpty())
        tryAmountInWords();
}

} // namespace kalvor
