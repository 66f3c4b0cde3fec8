/*
 * Builds the import sub-tab and runs its two actions: loading a rate file and deleting every rate
 * of one day. An import runs in a fixed order: read the file, plan it against the import date,
 * show a summary for confirmation, then apply it. Each early return of the import emits
 * refreshRequested, and only a finished import emits imported. Between clicks the page keeps no
 * state beyond its two date fields.
 */
#include "reference/ui/AllowanceImportPage.h"

#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "reference/AllowanceRateFile.h"
#include "reference/AllowanceRateImport.h"
#include "reference/AllowanceRates.h"
#include "reference/ui/ViewSetup.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

// Every widget gets this page as parent, so the page deletes them. m_data is a reference, so dm
// must outlive the page.
AllowanceImportPage::AllowanceImportPage(TDataModule1 &dm, QWidget *parent)
    : QWidget(parent)
    , m_data(dm)
    , m_importDate(new QDateEdit(this))
    , m_import(new QPushButton(QStringLiteral("Učitaj datoteku"), this))
    , m_deleteDate(new QDateEdit(this))
    , m_delete(new QPushButton(QStringLiteral("Obriši sve unose"), this))
{
    auto *text = new QLabel(
        QStringLiteral("Ova funkcija učitava vrijednosti dnevnica za države iz tekstualne datoteke "
                       "(primjer: dnevnice2024.kvr; u svakom retku država, TAB, iznos, TAB, valuta). "
                       "Takve datoteke objavljuju se na adresi https://dnevnice.kalvor.example. "
                       "Sve vrijednosti dodaju se kao važeće od datuma upisanog u polje ispod."),
        this);
    text->setObjectName(QStringLiteral("importExplanation"));
    text->setWordWrap(true);
    m_importDate->setObjectName(QStringLiteral("importDate"));
    setUpDateEdit(m_importDate);
    m_import->setObjectName(QStringLiteral("importFile"));
    m_deleteDate->setObjectName(QStringLiteral("deleteDate"));
    setUpDateEdit(m_deleteDate);
    m_delete->setObjectName(QStringLiteral("deleteDay"));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    auto *importRow = new QHBoxLayout;
    importRow->addWidget(new QLabel(QStringLiteral("Vrijedi od:"), this));
    importRow->addWidget(m_importDate);
    importRow->addWidget(m_import);
    importRow->addStretch();
    auto *deleteRow = new QHBoxLayout;
    deleteRow->addWidget(new QLabel(QStringLiteral("Vrijedi od:"), this));
    deleteRow->addWidget(m_deleteDate);
    deleteRow->addWidget(m_delete);
    deleteRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(importRow);
    layout->addWidget(line);
    layout->addLayout(deleteRow);
    layout->addStretch();

    connect(m_import, &QPushButton::clicked, this, [this] { guarded([this] { importFile(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteDay(); }); });
}

// Both dates move together. AllowancesPage calls this with today's date when its tab is shown.
void AllowanceImportPage::setDates(const QDate &date)
{
    m_importDate->setDate(date);
    m_deleteDate->setDate(date);
}

void AllowanceImportPage::importFile()
{
    const QString path = Prompter::current().openFileName(
        QStringLiteral("Odredite datoteku s podacima o dnevnicama"), QString(),
        QStringLiteral("Sve datoteke (*.*);;Tekstualne datoteke (*.txt);;Kalvor dnevnice (*dnevnice*.kvr)"),
        QStringLiteral("Kalvor dnevnice (*dnevnice*.kvr)"));
    // An empty path is treated as no choice: nothing is read and only a refresh is asked for.
    if (path.isEmpty()) {
        emit refreshRequested();
        return;
    }
    AllowanceRateFile file;
    const AllowanceRateFile::Status status = file.read(path);
    if (status != AllowanceRateFile::Status::Read) {
        // Nothing is imported from a file that does not read as text.
        Prompter::current().message(AllowanceRateFile::failureMessage(status, path), Prompter::Kind::Warning);
        emit refreshRequested();
        return;
    }
    AllowanceRateImport import(m_data);
    // The plan is built from the file and the import date through m_data. Its summary leads both
    // the warning and the question, so nothing is written before the user has seen it.
    const AllowanceRateImport::Plan plan = import.plan(file, m_importDate->date());
    const QString summary = AllowanceRateImport::summary(plan, path);
    if (plan.rates.isEmpty()) {
        Prompter::current().message(summary + QStringLiteral("\n\nU datoteci nema dnevnica za uvoz."),
                                    Prompter::Kind::Warning);
        emit refreshRequested();
        return;
    }
    if (!Prompter::current().question(summary + QStringLiteral("\n\nŽelite li uvesti dnevnice?"))) {
        emit refreshRequested();
        return;
    }
    AllowanceRateImport::Result result;
    // A db::DbError from apply is shown with its user message and ends the import; result is then
    // never read.
    try {
        result = import.apply(plan);
    } catch (const db::DbError &e) {
        Prompter::current().message(QStringLiteral("Uvoz dnevnica nije proveden, u bazi se ništa nije promijenilo.\n")
                                        + e.userMessage(),
                                    Prompter::Kind::Error);
        emit refreshRequested();
        return;
    }
    // A stopped import counts as nothing imported, so refreshRequested is emitted instead of
    // imported.
    if (result.stopped) {
        Prompter::current().message(AllowanceRateImport::stoppedMessage(), Prompter::Kind::Information);
        emit refreshRequested();
        return;
    }
    QString done = QStringLiteral("Uvezeno dnevnica: %1.").arg(result.ratesImported);
    for (const SkippedRateLine &line : std::as_const(result.skipped))
        done += QStringLiteral("\nRedak %1 nije uvezen: %2.").arg(line.line).arg(line.reason);
    Prompter::current().message(done, Prompter::Kind::Information);
    // AllowancesPage answers this signal by refilling its currency and country lists and then
    // passing a refresh on.
    emit imported();
}

// Asks first; a declined question returns without emitting any signal. removeDay runs inside its
// own guarded call, and refreshRequested is emitted once that call returns.
void AllowanceImportPage::deleteDay()
{
    const QDate date = m_deleteDate->date();
    if (!Prompter::current().question(
            QStringLiteral("Jeste li sigurni da želite obrisati sve unose u evidenciju dnevnica za datum ")
            + formatShortDate(date) + QStringLiteral("?")))
        return;
    guarded([&] { AllowanceRates(m_data).removeDay(date); });
    emit refreshRequested();
}

} // namespace kalvor
