#pragma once

#include "core/Prompter.h"

#include <QPageLayout>
#include <QQueue>
#include <QStringList>

namespace kalvor::test {

// A prompter for tests: records every text it is shown and answers questions
// and dialogs from queues the test fills. An unexpected question answers No,
// an unexpected dialog is cancelled; both are recorded too.
class ScriptedPrompter : public Prompter
{
public:
    ScriptedPrompter() { Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(nullptr); }

    void message(const QString &text, Kind kind) override;
    bool question(const QString &text) override;
    int choose(const QString &text, const QStringList &answers) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter,
                         const QString &selectedFilter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    std::optional<QColor> color(const QColor &initial) override;
    bool login(const QString &databaseName, QString &user, QString &password) override;
    bool printerSetup(QPrinter &printer) override;
    std::optional<FirstStartAnswer> firstStart(const FirstStartAnswer &proposal) override;

    struct Login { bool accept; QString user; QString password; };

    QStringList messages;          // message texts in order
    QList<Kind> kinds;             // their kinds
    QStringList questions;         // question texts in order
    QStringList dialogs;           // captions of file dialogs, "colour", "login:<db>", "printer", "first start"
    QStringList fileFilters;       // filters of the open-file dialogs, in order
    QStringList selectedFilters;   // the filter each open-file dialog opened with
    QQueue<bool> answers;          // answers to questions, in order
    QList<QStringList> offered;    // the answers offered by each choose(), in order
    QQueue<QString> choices;       // the answers given to choose(), by text
    QQueue<QString> fileNames;     // results of file dialogs
    QQueue<QColor> colors;         // results of colour dialogs
    QQueue<Login> logins;          // results of login dialogs
    // Printer dialogs: the printer (queue) chosen in each, in order; an empty
    // name cancels. The paper orientation each dialog was shown with.
    QQueue<QString> printers;
    QList<QPageLayout::Orientation> printerOrientations;
    // First-start dialogs: the answer given to each, in order; nothing (or an
    // empty queue) leaves it for later. The proposal each was shown with.
    QQueue<std::optional<FirstStartAnswer>> firstStarts;
    QList<FirstStartAnswer> firstStartProposals;

    void clear();
};

} // namespace kalvor::test
