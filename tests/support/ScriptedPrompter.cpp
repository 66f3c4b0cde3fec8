/*
 * Stands in for the user's dialogs: each method records what was asked into lists the tests read,
 * then takes the next answer from its own queue. An empty queue gives a refusal: false, an empty
 * name, no value, or the last offered choice. clear() empties only the records; queued answers
 * stay in place for later calls.
 */
#include "support/ScriptedPrompter.h"

#include <QPrinter>

namespace kalvor::test {

void ScriptedPrompter::message(const QString &text, Kind kind)
{
    messages << text;
    kinds << kind;
}

bool ScriptedPrompter::question(const QString &text)
{
    questions << text;
    // With no answer queued the question is taken as declined.
    return answers.isEmpty() ? false : answers.dequeue();
}

// Answered by the text of the next scripted choice; the last answer (as
// closing the box) when none is left or the text is not offered.
int ScriptedPrompter::choose(const QString &text, const QStringList &offeredAnswers)
{
    questions << text;
    offered << offeredAnswers;
    // The scripted choice is dequeued even when it is not offered. With offered {"Da", "Ne",
    // "Odustani"}, choice "Ne" gives 1; no choice or "X" gives 2; an empty offered list gives -1.
    const int index = choices.isEmpty() ? -1 : int(offeredAnswers.indexOf(choices.dequeue()));
    return index >= 0 ? index : int(offeredAnswers.size()) - 1;
}

QString ScriptedPrompter::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    // The first filter of the ";;" list is passed as the selected one: "PDF (*.pdf);;Sve (*)"
    // gives "PDF (*.pdf)".
    return openFileName(caption, folder, filter, filter.section(QStringLiteral(";;"), 0, 0));
}

QString ScriptedPrompter::openFileName(const QString &caption, const QString &, const QString &filter,
                                       const QString &selectedFilter)
{
    dialogs << caption;
    fileFilters << filter;
    selectedFilters << selectedFilter;
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedPrompter::saveFileName(const QString &caption, const QString &, const QString &)
{
    dialogs << caption;
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

std::optional<QColor> ScriptedPrompter::color(const QColor &)
{
    dialogs << QStringLiteral("colour");
    if (colors.isEmpty())
        return std::nullopt;
    return colors.dequeue();
}

bool ScriptedPrompter::login(const QString &databaseName, QString &user, QString &password)
{
    dialogs << QStringLiteral("login:") + databaseName;
    if (logins.isEmpty())
        return false;
    // `user` and `password` are changed only when the dequeued login accepts; a refusal leaves
    // them as the caller set them.
    const Login l = logins.dequeue();
    if (l.accept) {
        user = l.user;
        password = l.password;
    }
    return l.accept;
}

bool ScriptedPrompter::printerSetup(QPrinter &printer)
{
    dialogs << QStringLiteral("printer");
    // The orientation is recorded before anything changes the printer; an empty or missing name
    // means the setup was cancelled and the printer is left untouched.
    printerOrientations << printer.pageLayout().orientation();
    const QString name = printers.isEmpty() ? QString() : printers.dequeue();
    if (name.isEmpty())
        return false;
    printer.setPrinterName(name);
    return true;
}

std::optional<FirstStartAnswer> ScriptedPrompter::firstStart(const FirstStartAnswer &proposal)
{
    dialogs << QStringLiteral("first start");
    firstStartProposals << proposal;
    return firstStarts.isEmpty() ? std::nullopt : firstStarts.dequeue();
}

void ScriptedPrompter::clear()
{
    messages.clear();
    kinds.clear();
    questions.clear();
    offered.clear();
    dialogs.clear();
    fileFilters.clear();
    selectedFilters.clear();
    printerOrientations.clear();
    firstStartProposals.clear();
}

} // namespace kalvor::test
