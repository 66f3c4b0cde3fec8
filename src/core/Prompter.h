#pragma once

#include "core/FirstStart.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace kalvor {

// The one seam for every message box, question and standard dialog. Screens
// and logic classes call the current prompter; the program installs the Qt
// one when it starts, tests install a scripted one that records each text and answers as
// told.
class Prompter
{
public:
    enum class Kind { Information, Warning, Error };

    virtual ~Prompter() = default;

    virtual void message(const QString &text, Kind kind = Kind::Information) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString &text) = 0;
    // A question with answers of its own, one button each ("Da", "Da za
    // sve", "Ne" …): the index of the answer given; closing the box gives the
    // last answer. By default a Yes/No question: Yes is the first answer,
    // No the last.
    virtual int choose(const QString &text, const QStringList &answers);
    // File dialogs: empty result when cancelled.
    virtual QString openFileName(const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    // The same with one of the filters (";;"-separated in `filter`) chosen
    // when the dialog opens; by default the first filter is.
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter,
                                 const QString &selectedFilter);
    virtual QString saveFileName(const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    virtual std::optional<QColor> color(const QColor &initial) = 0;
    // The login dialog "Database Login": false when cancelled.
    virtual bool login(const QString &databaseName, QString &user, QString &password) = 0;
    // The printer setup dialog on `printer` (its paper and orientation as
    // the printout wants them): false when cancelled. A prompter without a
    // printer dialog cancels it.
    virtual bool printerSetup(QPrinter &printer);
    // The first-start dialog with the proposal filled in: the answer, or
    // nothing when the clerk leaves it for later. A prompter without that
    // dialog leaves it for later.
    virtual std::optional<FirstStartAnswer> firstStart(const FirstStartAnswer &proposal);

    // The installed prompter, else the program's own; a program that set
    // none (one without windows) gets one that writes messages to stderr,
    // answers No and cancels every dialog.
    static Prompter &current();
    // Installs a prompter (not owned); nullptr restores the program's own.
    static void install(Prompter *prompter);
    // The program's own prompter (not owned): the program with windows sets
    // the Qt one when it starts.
    static void setProgramPrompter(Prompter *prompter);
};

} // namespace kalvor
