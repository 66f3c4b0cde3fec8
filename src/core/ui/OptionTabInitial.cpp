/*
 * Builds the tab of defaults for new orders in its constructor alone: it creates the widgets,
 * pairs each with a settings key through SettingBindings, lays them out and wires two behaviours.
 * Some keys have widgets that are bound and placed in the layout but then hidden, so their values
 * are still loaded and saved with the rest. The "?" button writes a fixed text back into the
 * hidden ticket VAT field.
 */
#include "core/ui/OptionTabInitial.h"

#include "core/ui/OptionWidgets.h"
#include "core/ui/SettingBindings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

using namespace optionwidgets;

namespace {
// The VAT share of travel tickets that "?" puts back into its field.
const QString ticketVatDefault = QStringLiteral("18,03279");
} // namespace

OptionTabInitial::OptionTabInitial(SettingBindings &bindings, QWidget *parent) : QWidget(parent)
{
    // The three lists are bound through bindings.lines, so each line of text is kept as a separate
    // entry under its key.
    auto *tasks = new QPlainTextEdit(this);
    auto *descriptions = new QPlainTextEdit(this);
    auto *beneficiaries = new QPlainTextEdit(this);
    // One suggestion a line: Tab goes on to the next field.
    for (QPlainTextEdit *list : {tasks, descriptions, beneficiaries})
        list->setTabChangesFocus(true);
    auto *fillKm = checkBox(QStringLiteral("Novi nalog - popuni polje za unos stanja km prema zadnjem"), this);
    auto *noReturn = checkBox(QStringLiteral("Novi nalog - inicijalno nije definiran povratak"), this);
    auto *duration = lineEdit(this);
    auto *activeOnly = checkBox(QStringLiteral("Novi nalog - samo aktivni djelatnici i vozila"), this);
    auto *orderDate = checkBox(QStringLiteral("Novi nalog - datum naloga = datum izrade"), this);
    auto *departure = checkBox(QStringLiteral("Novi nalog - datum odlaska na put = datum naloga +"), this);
    auto *departureDays = lineEdit(this);
    auto *daysLabel = new QLabel(QStringLiteral("dana"), this);
    auto *noSection = checkBox(QStringLiteral("Omogući izradu naloga bez ijedne definirane dionice"), this);
    // Kept and saved, never shown.
    auto *tickets = checkBox(QStringLiteral("NoviNalogZaduziKarte"), this);
    // For these hidden boxes the caption is the setting key itself, since the user never sees it.
    auto *initialSection = checkBox(QStringLiteral("InicijalnaDionica"), this);
    auto *initialSectionText = lineEdit(this);
    auto *ticketVat = lineEdit(this);
    auto *ticketVatReset = new QPushButton(QStringLiteral("?"), this);

    // Each call pairs one stored key with one widget; the call used (lines, flag, integer, text,
    // plainNumber) follows the kind of widget and value being kept.
    bindings.lines(QStringLiteral("ZadaceDefault"), tasks);
    bindings.lines(QStringLiteral("OpisRacunaDefault"), descriptions);
    bindings.lines(QStringLiteral("UKoristDefault"), beneficiaries);
    bindings.flag(QStringLiteral("PopuniKm"), fillKm);
    bindings.flag(QStringLiteral("PovratakOff"), noReturn);
    bindings.integer(QStringLiteral("TrajanjePuta"), duration);
    bindings.flag(QStringLiteral("NovoAktivni"), activeOnly);
    bindings.flag(QStringLiteral("DatumNalogaIzrada"), orderDate);
    bindings.flag(QStringLiteral("AutoDatumOdlazak"), departure);
    bindings.integer(QStringLiteral("AutoDeltaOdlazak"), departureDays);
    bindings.flag(QStringLiteral("DozvoliBezDionice"), noSection);
    bindings.flag(QStringLiteral("NoviNalogZaduziKarte"), tickets);
    bindings.flag(QStringLiteral("InicijalnaDionica"), initialSection);
    bindings.text(QStringLiteral("OpisInicijalna"), initialSectionText);
    bindings.plainNumber(QStringLiteral("PDVKarte"), ticketVat);
    // The hidden reset button gets an object name, as the printing tab gives its printer widgets.
    ticketVatReset->setObjectName(QStringLiteral("pdvKarteInicijalno"));
    // Hiding comes after binding and before layout; Qt layouts skip hidden widgets, so these still
    // take no space although they are added below.
    for (QWidget *w : std::initializer_list<QWidget *>{tickets, initialSection, initialSectionText, ticketVat,
                                                      ticketVatReset})
        w->setVisible(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Novi nalog - zadaća:"), tasks);
    form->addRow(QStringLiteral("Opis računa - izbor (po recima):"), descriptions);
    form->addRow(QStringLiteral("Račun - u korist (po recima):"), beneficiaries);
    form->addRow(QStringLiteral("Inicijalno trajanje puta (dana):"), duration);
    // The departure box, its day count and "dana" share one row so the caption reads on into the
    // number.
    auto *departureRow = new QHBoxLayout;
    departureRow->addWidget(departure);
    departureRow->addWidget(departureDays);
    departureRow->addWidget(daysLabel);
    departureRow->addStretch();
    auto *ticketRow = new QHBoxLayout;
    ticketRow->addWidget(ticketVat);
    ticketRow->addWidget(ticketVatReset);
    // The form rows come first, then the boxes in this order; the hidden widgets sit among them
    // without showing.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QWidget *w : std::initializer_list<QWidget *>{fillKm, noReturn, activeOnly, orderDate})
        layout->addWidget(w);
    layout->addLayout(departureRow);
    for (QWidget *w : std::initializer_list<QWidget *>{noSection, tickets, initialSection, initialSectionText})
        layout->addWidget(w);
    layout->addLayout(ticketRow);
    layout->addStretch();

    // Only the trip duration gets this leave handler; departureDays is bound as an integer but has
    // none.
    rewriteAsWholeNumberOnLeave(duration, 1);
    // The lambda holds the ticketVat pointer; that field is a child of this tab, which is also the
    // connection's context, so the field exists whenever the slot can run.
    connect(ticketVatReset, &QPushButton::clicked, this, [ticketVat] { ticketVat->setText(ticketVatDefault); });
}

} // namespace kalvor
