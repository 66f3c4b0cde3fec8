/*
 * Writes the cash journal of a currency as a PDF from the command line. The options fill a
 * `CashJournalChoices`, and each --text pair is checked against the journal's text names; both
 * happen before the settings are loaded or any connection is made. After `StartCommand` the texts
 * are set on the settings and the PDF path is checked, then the database is opened only for the
 * journal's refresh (with automatic numbers for a plain day) and closed. The pages are drawn
 * afterwards from what the journal holds, and the file name and page count are printed.
 */
#include "CashJournalCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "cash/CashJournal.h"
#include "cash/CashJournalDrawing.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "print/PageOutput.h"

using namespace kalvor;

int cashJournalCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    CashJournalChoices choices;
    choices.currency = line.value(QStringLiteral("currency"));
    choices.day = line.isSet(QStringLiteral("day"));
    choices.from = line.date(QStringLiteral("from"));
    // Without --day a --to date is required; the refusal's exit code is returned.
    if (!choices.day) {
        if (!line.isSet(QStringLiteral("to")))
            return CommandLine::refuse(QStringLiteral("Nedostaje opcija --to (ili --day)."), CommandMode::CashJournal,
                                       err);
        choices.to = line.date(QStringLiteral("to"));
    }
    // Numbering is on unless --no-numbers is given.
    choices.numbers = !line.isSet(QStringLiteral("no-numbers"));
    choices.showCurrency = line.isSet(QStringLiteral("show-currency"));
    choices.colour = line.isSet(QStringLiteral("colour"));
    choices.current = line.value(QStringLiteral("current"));
    choices.previous = line.value(QStringLiteral("previous"));
    // Automatic numbers apply only to a single day where neither --current nor --previous is
    // given, even as an empty value.
    const bool automatic = choices.day && !line.isSet(QStringLiteral("current")) && !line.isSet(QStringLiteral("previous"));
    const QString pdf = line.value(QStringLiteral("pdf"));

    // The journal texts by their names on the settings screen.
    QVector<Settings::JournalText> texts;
    const QStringList names = JournalTextNames();
    for (const QString &pair : line.values(QStringLiteral("text"))) {
        // The pair is split at its first '=', so the text may itself hold '=': "NAME=a=b" sets the
        // text "a=b".
        const qsizetype assign = pair.indexOf(u'=');
        if (assign < 0)
            return CommandLine::refuse(QStringLiteral("Opcija --text traži NAZIV=TEKST: ") + pair,
                                       CommandMode::CashJournal, err);
        const QString name = pair.left(assign);
        if (!names.contains(name))
            return CommandLine::refuse(QStringLiteral("Nepoznat tekst dnevnika: \"%1\" (mogući su: %2)")
                                           .arg(name, names.join(QStringLiteral(", "))),
                                       CommandMode::CashJournal, err);
        texts.append({name, pair.mid(assign + 1)});
    }

    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;
    // The texts are set only once `StartCommand` has loaded the settings.
    for (const Settings::JournalText &text : texts)
        settings.setJournalText(text.name, text.text);
    // A path that will be refused is refused before the work.
    if (const QString refusal = OutputFileRefusal(pdf, pdfOutputKind(), {params.databaseName}); !refusal.isEmpty()) {
        err << refusal << '\n';
        err.flush();
        return 1;
    }

    TDataModule1 data;
    CashJournal journal(data, settings);
    journal.choices() = choices;
    try {
        // The database is open only for the refresh; the pages below are drawn after it is closed.
        data.DB.open(params);
        if (automatic)
            journal.automaticNumbers();
        journal.refresh();
        data.DB.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, params.databaseName) << '\n';
        err.flush();
        return 1;
    }

    QString error;
    int pages = 0;
    // The save calls back into `buildPages`, which hands each page to the sink, and reports how
    // many pages were written.
    if (!SaveCashJournalPdf([&](const CashJournalPageSink &each) { journal.buildPages(each); }, pdf, &error,
                            {params.databaseName}, &pages)) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    // Success prints one line: the PDF path, a colon and the page count.
    out << pdf << ": " << pages << '\n';
    out.flush();
    return 0;
}
