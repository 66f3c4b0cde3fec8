#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kalvor {

// What one run of the program does: start the program (no mode option), or
// exactly one command-line mode.
enum class CommandMode {
    Program,
    Help,
    Version,
    CreateDb,
    UpgradeDb,
    Stays,
    OpenOrder,
    PrintOrder,
    Settlement,
    PrintEmployees,
    ImportRates,
    CashJournal,
    EmployeeCard,
    Register,
    StatusCheck,
    FuelConsumption,
    FuelPurchases,
    FuelSummary,
    CashBalance,
    Backup,
    Restore,
};

// The Qt application a mode runs in.
enum class CommandApplication {
    None,       // only writes a text
    Core,       // files and the database
    Gui,        // draws pages: fonts, no windows
    Widgets,    // may show a window (a preview)
    MainWindow, // the program: it builds its application itself
};

// The command line of the program. Every option is declared once; each mode
// is one row of a table that names the options it accepts (and which of
// them it needs) and the application it runs in. parse() refuses an unknown
// option, an option of another mode, a repeated option that takes one value,
// a missing or malformed value and more than one mode; the refusal names the
// fault and gives the usage of the mode (exit code 2).
//
// An option's value follows it as the next argument or after "=" (--db=x);
// an argument that begins with "--" is never taken as the value of the one
// before it, so a value that begins with "--" is written with "=".
class CommandLine
{
public:
    // The arguments without the program's name.
    static CommandLine parse(const QStringList &arguments);

    bool isValid() const { return m_error.isEmpty(); }
    // For a refused command line: the fault on the first line, then the
    // usage of the mode (of every mode when the mode is not known).
    QString error() const { return m_error; }

    CommandMode mode() const { return m_mode; }
    CommandApplication application() const;
    // False when the mode needs no display (it writes a file).
    bool needsScreen() const;

    bool isSet(const QString &option) const { return m_values.contains(option); }
    // The value of an option (empty when not given); values() gives each
    // value of a repeated option in the order given.
    QString value(const QString &option) const { return m_values.value(option).value(0); }
    QStringList values(const QString &option) const { return m_values.value(option); }
    // The value of the mode's own option: the id of --settlement, the path
    // of --create-db; id() as a number (checked by parse()).
    QString modeValue() const;
    int id() const { return modeValue().toInt(); }
    // The second value of a mode option that takes two (the file of
    // --backup DATABASE FILE).
    QString modeSecondValue() const;
    // The day of a date option (checked by parse()); invalid when not given.
    QDate date(const QString &option) const { return ParseCommandDate(value(option)); }

    // A day as the command line writes it: YYYY-MM-DD or DD.MM.YYYY (a
    // trailing full stop allowed); invalid otherwise.
    static QDate ParseCommandDate(const QString &text);

    // What every mode that connects reads.
    QString database() const { return value(QStringLiteral("db")); }
    QString user() const { return value(QStringLiteral("user")); }
    QString password() const { return value(QStringLiteral("password")); }
    QStringList overrides() const { return values(QStringLiteral("set")); }

    // "Uporaba: kalvor --settlement ID [--db BAZA] ..." on one line.
    static QString usageLine(CommandMode mode);
    // A command line that a mode refuses after parsing (options that do not
    // go together, a value the mode cannot take): writes the fault and the
    // mode's usage line to `err` and returns the exit code 2.
    static int refuse(const QString &fault, CommandMode mode, QTextStream &err);
    // The whole usage of every mode (kalvor --help).
    static QString usage();

private:
    CommandMode m_mode = CommandMode::Program;
    QHash<QString, QStringList> m_values;
    QString m_error;
};

} // namespace kalvor
