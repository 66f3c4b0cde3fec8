/*
 * Builds the printing tab: the constructor creates and binds every widget and lays them out, and
 * the register printer combo needs extra care because printers are listed only later. Loading the
 * setting stores the printer name and calls selectRegisterPrinter, which does nothing until
 * fillPrinters has filled both combos and set m_printersFilled; fillPrinters then calls it again,
 * so loading and filling may happen in either order. Saving writes the combo's text only while
 * some printer is selected. "Postavke pisača" builds a QPrinter for the chosen base printer and
 * hands it to m_setup.
 */
#include "core/ui/OptionTabPrinting.h"

#include "core/InstalledPrinters.h"
#include "core/Settings.h"
#include "core/ui/ColorSwatch.h"
#include "core/ui/OptionWidgets.h"
#include "core/ui/SettingBindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

using namespace optionwidgets;

// The default setup runs the page setup dialog modally on a stack object and ignores its result.
OptionTabPrinting::OptionTabPrinting(SettingBindings &bindings, QWidget *parent)
    : QWidget(parent)
    , m_setup([this](QPrinter &printer) { QPageSetupDialog(&printer, this).exec(); })
{
    auto *margins = group(QStringLiteral("Margine naloga:"), this);
    // Order is left, right, top, bottom, matching marginKeys and marginCaptions by index.
    QLineEdit *marginEdits[4] = {lineEdit(margins), lineEdit(margins), lineEdit(margins), lineEdit(margins)};
    auto *printNew = checkBox(QStringLiteral("Ispiši kompletni nalog kod registriranja novog"), this);
    auto *noExtraSheet = checkBox(
        QStringLiteral("Ne ispisuj dodatni list s podacima o računima kod naloga vozila"), this);
    auto *reduced = checkBox(QStringLiteral("Reducirani nalog djelatnika"), this);
    auto *vehicleKind = checkBox(
        QStringLiteral("Na nalogu djelatnika ispiši samo vrstu vozila, a ne podatke o vozilu"), this);
    auto *currencyMark = checkBox(
        QStringLiteral("Ispiši oznaku obračunske valuta uvijek (ne samo kad je prisutna i druga)"), this);
    auto *staffTitle = lineEdit(this);
    // Kept and saved, never shown.
    QCheckBox *hidden[4] = {checkBox(QStringLiteral("NeVremenaNalog"), this), checkBox(QStringLiteral("v2Vremena"), this),
                            checkBox(QStringLiteral("v2Parcijalni"), this),
                            checkBox(QStringLiteral("PrintAllDjelatnici"), this)};
    auto *printerGroup = group(QStringLiteral("Ispis na pisač: "), this);
    m_printer = new QComboBox(printerGroup);
    m_printerSetup = new QPushButton(QStringLiteral("Postavke pisača"), printerGroup);
    auto *reg = group(QStringLiteral("Evidencija naloga - knjiga naloga - ispis:"), this);
    auto *logo = checkBox(QStringLiteral("Ispiši logotip tvrtke"), reg);
    // Same order as regMarginKeys and regCaptions: left, right, top, bottom.
    QLineEdit *regMargins[4] = {lineEdit(reg), lineEdit(reg), lineEdit(reg), lineEdit(reg)};
    m_registerPrinter = new QComboBox(reg);
    auto *showBefore = checkBox(QStringLiteral("Prikaži prije ispisa"), reg);
    auto *rowLines = checkBox(QStringLiteral("Ispiši linije redaka"), reg);
    auto *columnLines = checkBox(QStringLiteral("Ispiši linije stupaca"), reg);
    auto *titleEachPage = checkBox(QStringLiteral("Naslov na svakoj stranici"), reg);
    auto *multiColor = checkBox(QStringLiteral("Različite boje redaka"), reg);
    auto *even = new ColorSwatch(reg);
    auto *odd = new ColorSwatch(reg);
    auto *logoEachPage = checkBox(QStringLiteral("Logotip na svakoj stranici"), reg);
    auto *dateTime = checkBox(QStringLiteral("Ispiši datum i vrijeme ispisa"), reg);
    auto *pageNumbers = checkBox(QStringLiteral("Ispiši oznake stranica"), reg);

    // One index i ties together marginKeys, regMarginKeys, hidden and both caption lists, so all
    // of them must keep exactly four entries in matching order.
    const QStringList marginKeys{QStringLiteral("LMargina"), QStringLiteral("RMargina"), QStringLiteral("UMargina"),
                                 QStringLiteral("BMargina")};
    const QStringList regMarginKeys{QStringLiteral("EVPrintL"), QStringLiteral("EVPrintR"),
                                    QStringLiteral("EVPrintT"), QStringLiteral("EVPrintB")};
    for (int i = 0; i < 4; ++i) {
        // Order margins are bound as text while register margins are bound as integers.
        bindings.text(marginKeys[i], marginEdits[i]);
        bindings.integer(regMarginKeys[i], regMargins[i]);
        // Each hidden box's caption doubles as its key; it is hidden right after binding, but
        // still added to the left column later.
        bindings.flag(hidden[i]->text(), hidden[i]);
        hidden[i]->setVisible(false);
    }
    bindings.flag(QStringLiteral("PrintNewNalog"), printNew);
    bindings.flag(QStringLiteral("NalogVozilaDodatak"), noExtraSheet);
    bindings.flag(QStringLiteral("ReduciraniNalogDjelatnika"), reduced);
    bindings.flag(QStringLiteral("DjNalogVrstaVozila"), vehicleKind);
    bindings.flag(QStringLiteral("KnIspis"), currencyMark);
    bindings.text(QStringLiteral("DjNalogNaziv"), staffTitle);
    bindings.flag(QStringLiteral("EPNLogoPrint"), logo);
    bindings.flag(QStringLiteral("EVShowBefore"), showBefore);
    bindings.flag(QStringLiteral("EVERLinije"), rowLines);
    bindings.flag(QStringLiteral("EVECLinije"), columnLines);
    bindings.flag(QStringLiteral("EVENaslov"), titleEachPage);
    bindings.flag(QStringLiteral("EVEMultiColor"), multiColor);
    bindings.color(QStringLiteral("EVE0Boja"), even);
    bindings.color(QStringLiteral("EVE1Boja"), odd);
    bindings.flag(QStringLiteral("EVLogoSvaka"), logoEachPage);
    bindings.flag(QStringLiteral("EVDatumVrijeme"), dateTime);
    bindings.flag(QStringLiteral("EVPageNum"), pageNumbers);
    // The combo's object name is the same as its setting key.
    m_registerPrinter->setObjectName(QStringLiteral("EVPisac"));
    // A custom binding: the first lambda runs on load, the second on save. Example: stored "A"
    // with printers "A","B" listed → index 0 is selected and "A" is saved back; stored "X" with no
    // such printer → index -1, so the save lambda skips and "X" stays.
    bindings.custom(
        [this](const Settings &s) {
            m_registerPrinterName = s.text(QStringLiteral("EVPisac"));
            selectRegisterPrinter();
        },
        [this](Settings &s) {
            // No printer chosen (the list not filled, or the printer gone):
            // the stored name stays.
            if (m_registerPrinter->currentIndex() >= 0)
                s.set(QStringLiteral("EVPisac"), m_registerPrinter->currentText());
        });
    m_printer->setObjectName(QStringLiteral("osnovniPisac"));
    m_printerSetup->setObjectName(QStringLiteral("postavkePisaca"));

    auto *marginForm = new QFormLayout(margins);
    const QStringList marginCaptions{QStringLiteral("Lijeva:"), QStringLiteral("Desna:"), QStringLiteral("Gornja:"),
                                     QStringLiteral("Donja:")};
    for (int i = 0; i < 4; ++i)
        marginForm->addRow(marginCaptions[i], marginEdits[i]);
    auto *printerForm = new QFormLayout(printerGroup);
    printerForm->addRow(QStringLiteral("Osnovni pisač:"), m_printer);
    printerForm->addRow(m_printerSetup);
    auto *regLayout = new QGridLayout(reg);
    const QStringList regCaptions{QStringLiteral("Lijevo :"), QStringLiteral("Desno :"), QStringLiteral("Gore :"),
                                  QStringLiteral("Dolje :")};
    // The logo box spans both columns of row 0; below it the margins, printer and colour form fill
    // column 0 and the check boxes column 1.
    regLayout->addWidget(logo, 0, 0, 1, 2);
    auto *regForm = new QFormLayout;
    for (int i = 0; i < 4; ++i)
        regForm->addRow(regCaptions[i], regMargins[i]);
    regForm->addRow(QStringLiteral("Ispisuj na:"), m_registerPrinter);
    regForm->addRow(QStringLiteral("Parni:"), even);
    regForm->addRow(QStringLiteral("Neparni:"), odd);
    regLayout->addLayout(regForm, 1, 0);
    auto *regBoxes = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{showBefore, rowLines, columnLines, titleEachPage, multiColor,
                                                      logoEachPage, dateTime, pageNumbers})
        regBoxes->addWidget(w);
    regLayout->addLayout(regBoxes, 1, 1);
    auto *staffForm = new QFormLayout;
    staffForm->addRow(QStringLiteral("Naslov naloga djelatnika:"), staffTitle);
    auto *left = new QVBoxLayout;
    left->addWidget(margins);
    for (QWidget *w : std::initializer_list<QWidget *>{printNew, noExtraSheet, reduced, vehicleKind, currencyMark})
        left->addWidget(w);
    left->addLayout(staffForm);
    for (QCheckBox *h : hidden)
        left->addWidget(h);
    left->addWidget(printerGroup);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // The register group is aligned to the top so it does not stretch to the height of the left
    // column.
    layout->addWidget(reg, 0, Qt::AlignTop);

    // Only the order margins get the whole-number rewrite here; the register margins have none.
    for (int i = 0; i < 4; ++i)
        rewriteAsWholeNumberOnLeave(marginEdits[i], 0);
    connect(m_printerSetup, &QPushButton::clicked, this, &OptionTabPrinting::openPrinterSetup);
}

// Reads the installed printers on each call and clears both combos first, so a second call
// replaces the lists rather than appending to them.
void OptionTabPrinting::fillPrinters()
{
    const InstalledPrinters installed = InstalledPrinters::current();
    const QStringList &printers = installed.names;
    m_printer->clear();
    m_printer->addItems(printers);
    // If the fallback name is not among the listed names, indexOf gives -1 and the base printer
    // combo is left with nothing selected.
    m_printer->setCurrentIndex(printers.indexOf(installed.fallback()));
    m_registerPrinter->clear();
    m_registerPrinter->addItems(printers);
    // The flag has to be set before the call below, which returns at once while it is false.
    m_printersFilled = true;
    selectRegisterPrinter();
}

// Chooses the register printer from m_registerPrinterName once the lists are filled. Example:
// empty name with three printers → index 0; empty name with none → -1; name "B" at position 2 → 2;
// a name not listed → -1, clearing the selection so the save lambda keeps the stored name.
void OptionTabPrinting::selectRegisterPrinter()
{
    if (!m_printersFilled)
        return;
    const int index = m_registerPrinterName.isEmpty() ? (m_registerPrinter->count() > 0 ? 0 : -1)
                                                      : m_registerPrinter->findText(m_registerPrinterName);
    m_registerPrinter->setCurrentIndex(index);
}

// A fresh QPrinter is made on each click; it is given the base printer's name only when one is
// selected, otherwise it is passed on as constructed.
void OptionTabPrinting::openPrinterSetup()
{
    QPrinter printer;
    if (m_printer->currentIndex() >= 0)
        selectPrinter(printer, m_printer->currentText());
    m_setup(printer);
}

} // namespace kalvor
