/*
 * Shows the cash journal of one currency in a dialog. The top bar and print options are copied
 * into the journal's choices, the journal reads the desk and builds its pages, and those pages are
 * drawn into a side PrintDocument that replaces the preview's pages only once complete. refresh
 * reads and draws, redraw only draws from what was read, computeNumbers fetches the automatic
 * journal numbers before reading, and print draws the whole journal again straight into a printer
 * job. The journal's state is captured before each rebuild so that a stopped drawing can put it
 * and the controls back.
 */
#include "cash/ui/TDnevnikBlagajna.h"

#include "cash/CashJournalDrawing.h"
#include "core/Amounts.h"
#include "core/DatabaseErrors.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/WorkProgress.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/WindowPositions.h"
#include "print/PrintDocument.h"
#include "print/ui/DirectPrint.h"
#include "print/ui/PreviewWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The keys under which the window position is restored on the first show and stored on every
// close.
const WindowPositionKeys kPosition{QStringLiteral("BlagDnevL"), QStringLiteral("BlagDnevT"),
                                   QStringLiteral("BlagDnevW"), QStringLiteral("BlagDnevH")};

// Gives a widget its object name and returns it, so a widget can be created, named and assigned in
// one expression.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit *dateField(QWidget *parent, const char *name)
{
    auto *edit = named(new QDateEdit(parent), name);
    edit->setDisplayFormat(kShortDateFormat);
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

TDnevnikBlagajna::TDnevnikBlagajna(TDataModule1 &data, const Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_settings(settings)
    , m_journal(data, settings)
    , m_document(std::make_unique<PrintDocument>())
    , m_setup([](QPrinter &printer) { return Prompter::current().printerSetup(printer); })
{
    build();
}

// Builds the window through the first constructor, then keeps the currency and period that
// showEvent applies on every show.
TDnevnikBlagajna::TDnevnikBlagajna(TDataModule1 &data, const Settings &settings, const QString &currency,
                                   const QDate &from, const QDate &to, QWidget *parent)
    : TDnevnikBlagajna(data, settings, parent)
{
    m_fixedCurrency = currency;
    m_fixedFrom = from;
    m_fixedTo = to;
}

TDnevnikBlagajna::~TDnevnikBlagajna() = default;

void TDnevnikBlagajna::build()
{
    setWindowTitle(QStringLiteral("Blagajnički dnevnik"));
    resize(1000, 760);

    // The top bar.
    m_day = named(new QCheckBox(QStringLiteral("dan"), this), "cbDan");
    m_from = dateField(this, "dtOd");
    m_to = dateField(this, "dtDo");
    m_currency = named(new QComboBox(this), "cbValuta");
    m_currency->setMinimumContentsLength(6);
    m_refresh = named(new QPushButton(QStringLiteral("Osvježi"), this), "btOsvjezi");
    m_carriedIn = named(new QLabel(this), "lbSaldo");
    m_earlier = named(new QLabel(this), "lbPromet");
    // The carried-in balance and the earlier turnover are shown smaller and grey beside the top
    // bar; only rebuild writes them, after a successful read.
    for (QLabel *label : {m_carriedIn, m_earlier}) {
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        label->setFont(small);
        label->setStyleSheet(QStringLiteral("color: grey"));
    }
    auto *top = new QHBoxLayout;
    top->addWidget(m_day);
    top->addSpacing(8);
    top->addWidget(new QLabel(QStringLiteral("Period:"), this));
    top->addWidget(m_from);
    top->addWidget(m_to);
    top->addSpacing(8);
    top->addWidget(new QLabel(QStringLiteral("Valuta:"), this));
    top->addWidget(m_currency);
    top->addWidget(m_refresh);
    top->addStretch(1);
    auto *figures = new QVBoxLayout;
    figures->addWidget(m_carriedIn);
    figures->addWidget(m_earlier);
    top->addLayout(figures);

    // The tab "Ispis na pisač".
    auto *tabs = named(new QTabWidget(this), "tabs");
    auto *printTab = named(new QWidget(tabs), "tabIspis");
    m_preview = named(new PreviewWidget(*m_document, printTab), "preview");
    m_print = named(new QPushButton(QStringLiteral("Ispiši"), printTab), "btIspisi");
    m_numbers = named(new QCheckBox(QStringLiteral("Oznake broja dnevnika"), printTab), "cbOznake");
    m_numbers->setChecked(true);
    m_showCurrency = named(new QCheckBox(QStringLiteral("Valuta"), printTab), "cbValutaIspis");
    m_colour = named(new QCheckBox(QStringLiteral("Boja"), printTab), "cbBoja");
    m_automatic = named(new QCheckBox(QStringLiteral("Automatski"), printTab), "cbAutomatski");
    m_current = named(new QLineEdit(printTab), "edAktualni");
    m_previous = named(new QLineEdit(printTab), "edPrethodni");
    auto *options = new QHBoxLayout;
    options->addWidget(m_print);
    options->addSpacing(12);
    options->addWidget(m_numbers);
    options->addWidget(m_showCurrency);
    options->addWidget(m_colour);
    options->addSpacing(12);
    options->addWidget(m_automatic);
    options->addWidget(new QLabel(QStringLiteral("Aktualni:"), printTab));
    options->addWidget(m_current);
    options->addWidget(new QLabel(QStringLiteral("Prethodni:"), printTab));
    options->addWidget(m_previous);
    options->addStretch(1);
    auto *printLayout = new QVBoxLayout(printTab);
    printLayout->addLayout(options);
    printLayout->addWidget(m_preview, 1);
    tabs->addTab(printTab, QStringLiteral("Ispis na pisač"));

    m_close = named(new QPushButton(QStringLiteral("Povratak"), this), "btPovratak");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);

    // Every change of the dates, the currency, the journal numbers or the numbering switch reads
    // the desk again; "Valuta" and "Boja" only redraw from what was already read.
    connect(m_refresh, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_from, &QDateEdit::editingFinished, this, [this] { refresh(); });
    connect(m_to, &QDateEdit::editingFinished, this, [this] { refresh(); });
    connect(m_currency, &QComboBox::activated, this, [this] { refresh(); });
    // The day switch first updates which fields are enabled, then reads again with the new choice.
    connect(m_day, &QCheckBox::clicked, this, [this] {
        applyDayState();
        refresh();
    });
    connect(m_numbers, &QCheckBox::clicked, this, [this] { refresh(); });
    connect(m_current, &QLineEdit::editingFinished, this, [this] { refresh(); });
    connect(m_previous, &QLineEdit::editingFinished, this, [this] { refresh(); });
    // Switching "Automatski" on computes the numbers, which ends in its own refresh; switching it
    // off reads again with the numbers as they stand in the fields.
    connect(m_automatic, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            computeNumbers();
        else
            refresh();
    });
    connect(m_showCurrency, &QCheckBox::clicked, this, [this] { redraw(); });
    connect(m_colour, &QCheckBox::clicked, this, [this] { redraw(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void TDnevnikBlagajna::showEvent(QShowEvent *event)
{
    // The position is restored only once, so a window moved by the user does not jump back on a
    // later show.
    if (!m_positionRestored) {
        m_positionRestored = true;
        RestoreWindowPosition(*this, kPosition);
    }
    QDialog::showEvent(event);
    fillCurrencies();
    // A fixed period is applied on every show; when only its start is valid both ends take it, so
    // a start of 1 March alone gives 1 March to 1 March. Otherwise the dates become yesterday and
    // today.
    if (m_fixedFrom.isValid()) {
        m_from->setDate(m_fixedFrom);
        m_to->setDate(m_fixedTo.isValid() ? m_fixedTo : m_fixedFrom);
    } else {
        const QDate today = QDate::currentDate();
        m_from->setDate(today.addDays(-1));
        m_to->setDate(today);
    }
    applyDayState();
    refresh();
}

// done is the common end of accept and reject, so the position is stored however the window
// closes.
void TDnevnikBlagajna::done(int result)
{
    StoreWindowPosition(*this, kPosition);
    QDialog::done(result);
}

void TDnevnikBlagajna::fillCurrencies()
{
    // The fixed currency wins over the current choice. A failed read is reported and leaves the
    // list empty; a code no longer listed falls back to the first one, and an empty list to no
    // selection.
    QString chosen = m_fixedCurrency.isEmpty() ? m_currency->currentText() : m_fixedCurrency;
    QStringList codes;
    try {
        codes = m_journal.currencies();
    } catch (const db::DbError &e) {
        ShowDatabaseError(e, m_data, m_settings, Prompter::current());
    }
    m_currency->clear();
    m_currency->addItems(codes);
    const int index = m_currency->findText(chosen);
    m_currency->setCurrentIndex(index >= 0 ? index : (codes.isEmpty() ? -1 : 0));
}

// Day mode disables the end date and enables "Automatski", which is available only for a single
// day.
void TDnevnikBlagajna::applyDayState()
{
    m_to->setEnabled(!m_day->isChecked());
    m_automatic->setEnabled(m_day->isChecked());
}

// Copies every control into the journal's choices; it runs before each read, draw and print so the
// journal works on what the window shows.
void TDnevnikBlagajna::takeChoices()
{
    CashJournalChoices &c = m_journal.choices();
    c.currency = m_currency->currentText();
    c.from = m_from->date();
    c.to = m_to->date();
    c.day = m_day->isChecked();
    c.numbers = m_numbers->isChecked();
    c.showCurrency = m_showCurrency->isChecked();
    c.colour = m_colour->isChecked();
    c.current = m_current->text();
    c.previous = m_previous->text();
}

void TDnevnikBlagajna::showChoices(const CashJournalChoices &c)
{
    // Signals are blocked so that putting old choices back does not start a refresh through the
    // connections; the blockers release at the end of the function.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_currency),     QSignalBlocker(m_from),
                                       QSignalBlocker(m_to),           QSignalBlocker(m_day),
                                       QSignalBlocker(m_numbers),      QSignalBlocker(m_showCurrency),
                                       QSignalBlocker(m_colour),       QSignalBlocker(m_current),
                                       QSignalBlocker(m_previous)};
    // A currency no longer in the list gives index -1, which leaves the combo box with no
    // selection.
    m_currency->setCurrentIndex(m_currency->findText(c.currency));
    m_from->setDate(c.from);
    m_to->setDate(c.to);
    m_day->setChecked(c.day);
    m_numbers->setChecked(c.numbers);
    m_showCurrency->setChecked(c.showCurrency);
    m_colour->setChecked(c.colour);
    m_current->setText(c.current);
    m_previous->setText(c.previous);
    // Called directly because setChecked does not emit clicked, so the day switch's handler does
    // not run.
    applyDayState();
}

bool TDnevnikBlagajna::rebuild(const CashJournal::State &before, bool read)
{
    // The choices are taken first so both the read and the drawing use them; on a failed read the
    // error is shown, the preview keeps its pages and false is returned.
    takeChoices();
    if (read) {
        try {
            m_journal.refresh();
        } catch (const db::DbError &e) {
            ShowDatabaseError(e, m_data, m_settings, Prompter::current());
            return false;
        }
    }
    // A stopped drawing puts the journal back as it was before; the controls are set back only
    // when that earlier state had been read.
    if (!draw()) {
        m_journal.restore(before);
        if (before.read)
            showChoices(before.choices);
        return false;
    }
    if (read) {
        const CashJournalFigures &f = m_journal.figures();
        m_carriedIn->setText(FormatAmountZero(f.carriedIn));
        // The earlier turnover is receipts minus payouts: 500 in and 120 out show 380.
        m_earlier->setText(FormatAmountZero(f.earlierReceipts - f.earlierPayouts));
    }
    return true;
}

bool TDnevnikBlagajna::refresh()
{
    // The state is captured before takeChoices, so a stopped drawing returns to the choices as
    // they were before this change.
    return rebuild(m_journal.state(), true);
}

void TDnevnikBlagajna::redraw()
{
    // With nothing read there are no entries to draw, so a full refresh runs instead.
    if (!m_journal.hasRead()) {
        refresh();
        return;
    }
    rebuild(m_journal.state(), false);
}

void TDnevnikBlagajna::computeNumbers()
{
    // The state is captured before the choices are taken and before the numbers are written into
    // the fields, so a stop later returns to the state before "Automatski". A failed read of the
    // numbers leaves the fields unchanged and reads nothing.
    const CashJournal::State before = m_journal.state();
    takeChoices();
    try {
        const JournalNumbers numbers = m_journal.automaticNumbers();
        m_current->setText(numbers.current);
        m_previous->setText(numbers.previous);
    } catch (const db::DbError &e) {
        ShowDatabaseError(e, m_data, m_settings, Prompter::current());
        return;
    }
    // rebuild with the earlier state rather than refresh, which would capture the state after this
    // function's takeChoices.
    rebuild(before, true);
}

bool TDnevnikBlagajna::draw()
{
    const qsizetype entries = m_journal.entries().size();
    // One progress step per page, rounded up and at least one: with k rows per page, 2k+1 entries
    // give 3 steps and no entries give 1.
    const int pages = int(qMax<qsizetype>(1, (entries + kJournalRowsPerPage - 1) / kJournalRowsPerPage));
    ProgressStage progress(QStringLiteral("Priprema blagajničkog dnevnika…"), pages);
    PrintDocument aside;
    aside.beginDoc(Orientation::Portrait, kJobCashJournal);
    const QRect sheet = wholeSheet(Orientation::Portrait);
    int done = 0;
    // The journal calls this once per page; once the user stops or the progress refuses to
    // advance, the remaining pages are skipped. done == 0 marks the first page.
    m_journal.buildPages([&](const CashJournalDocument &texts, const CashJournalPage &page) {
        if (progress.stopped() || !progress.advance(done))
            return;
        DrawCashJournalPage(aside, sheet, texts, page, done == 0);
        ++done;
    });
    aside.endDoc();
    // The preview takes the new pages only when the drawing was not stopped and takePages accepts
    // them; otherwise it keeps its old pages and false is returned.
    return !progress.stopped() && m_document->takePages(aside);
}

bool TDnevnikBlagajna::print()
{
    // While the preview's document is busy nothing is printed; an unread journal is read first,
    // and a failed or stopped read prints nothing.
    if (m_document->isBusy())
        return false;
    if (!m_journal.hasRead() && !refresh())
        return false;
    // The current choices are taken again so the print follows what the fields show now.
    takeChoices();
    const CashJournalDocument journal = m_journal.document();
    DirectPrint job(*m_document);
    job.setPrinterSetup(m_setup);
    // The job starts through m_setup; a cancelled setup returns false with nothing printed, and
    // the result of end is the result of the print.
    if (!job.begin(Orientation::Portrait, kJobCashJournal))
        return false;
    DrawCashJournal(job.document(), wholeSheet(Orientation::Portrait), journal);
    return job.end();
}

} // namespace kalvor
