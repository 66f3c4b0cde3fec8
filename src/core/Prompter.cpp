/*
 * Picks the prompter every call goes through: the installed one, else the program's own, else a
 * built-in windowless one. The base class also gives defaults for choose, the open dialog with a
 * chosen filter, printer setup and the first-start dialog.
 */
#include "core/Prompter.h"

#include <QTextStream>

namespace kalvor {

namespace {

Prompter *g_installed = nullptr;
Prompter *g_program = nullptr;

// The prompter of a program without windows: nobody to ask, so a message
// goes to stderr, a question is answered No and a dialog is cancelled.
class WindowlessPrompter : public Prompter
{
public:
    void message(const QString &text, Kind) override
    {
        QTextStream err(stderr);
        err << text << '\n';
    }
    bool question(const QString &) override { return false; }
    // The last index stands for closing the box.
    int choose(const QString &, const QStringList &answers) override { return int(answers.size()) - 1; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QColor> color(const QColor &) override { return std::nullopt; }
    bool login(const QString &, QString &, QString &) override { return false; }
};

} // namespace

Prompter &Prompter::current()
{
    if (g_installed)
        return *g_installed;
    if (g_program)
        return *g_program;
    // Made on first use, only when neither pointer is set.
    static WindowlessPrompter windowless;
    return windowless;
}

void Prompter::setProgramPrompter(Prompter *prompter)
{
    g_program = prompter;
}

QString Prompter::openFileName(const QString &caption, const QString &folder, const QString &filter,
                               const QString &)
{
    // The selected filter is dropped and the three-argument dialog is used.
    return openFileName(caption, folder, filter);
}

int Prompter::choose(const QString &text, const QStringList &answers)
{
    // Yes maps to index 0, No to the last answer.
    return question(text) ? 0 : int(answers.size()) - 1;
}

bool Prompter::printerSetup(QPrinter &)
{
    return false;
}

std::optional<FirstStartAnswer> Prompter::firstStart(const FirstStartAnswer &)
{
    return std::nullopt;
}

void Prompter::install(Prompter *prompter)
{
    g_installed = prompter;
}

} // namespace kalvor
