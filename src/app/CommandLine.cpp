/*
 * Turns the program's arguments into one run mode plus its option values, and builds the usage
 * text from the same two tables. options() declares each option with its kind of value, and
 * modes() gives each mode its own option, the options it accepts or needs, and its application.
 * parse() first checks the shape of the arguments itself and strips the second values of two-value
 * options. It then hands the rest to QCommandLineParser and checks the mode, each option against
 * the mode's row, and each value against its kind. Every refusal is the fault followed by the
 * usage of the named mode, or the whole usage when no single mode is known.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QVector>
#include <algorithm>

namespace kalvor {

namespace {

// Decides how valueFault() checks an option's value; structureFault() lets only a non-Flag option
// consume a following argument.
enum class Kind {
    Flag,   // no value
    Text,   // any value that is not empty
    Number, // an id: a whole number from 1, digits only
    Choice, // one of the listed values
    Date,   // a day, YYYY-MM-DD or DD.MM.YYYY
};

// One declared option. Every name that a mode row uses must appear in options(), since
// usageParts() and parse() use the pointer from findOption() directly.
struct Option
{
    QString name;
    Kind kind;
    QString valueName = {};   // in the usage; a choice shows its choices
    QStringList choices = {}; // of a choice
    bool repeated = false;    // may be given more than once (each value kept)
    // An option that takes two values (--backup BAZA DATOTEKA): the name of
    // the second in the usage. The second value is the argument after the
    // first and never begins with "--".
    QString secondValueName = {};
};

// Every option of the program, the modes' own options first.
const QVector<Option> &options()
{
    // Built on the first call and never changed, so pointers into it from findOption() stay valid
    // for the whole run. This order is also the order in which options are added to the parser.
    static const QVector<Option> list = {
        {QStringLiteral("help"), Kind::Flag},
        {QStringLiteral("version"), Kind::Flag},
        {QStringLiteral("create-db"), Kind::Text, QStringLiteral("PUTANJA")},
        {QStringLiteral("upgrade-db"), Kind::Text, QStringLiteral("BAZA")},
        {QStringLiteral("stays"), Kind::Text, QStringLiteral("DATOTEKA")},
        {QStringLiteral("open-order"), Kind::Number, QStringLiteral("ID")},
        {QStringLiteral("print-order"), Kind::Number, QStringLiteral("ID")},
        {QStringLiteral("settlement"), Kind::Number, QStringLiteral("ID")},
        {QStringLiteral("print-employees"), Kind::Flag},
        {QStringLiteral("import-rates"), Kind::Text, QStringLiteral("DATOTEKA")},
        {QStringLiteral("cash-journal"), Kind::Flag},
        {QStringLiteral("employee-card"), Kind::Number, QStringLiteral("ID")},
        {QStringLiteral("register"), Kind::Flag},
        {QStringLiteral("status-check"), Kind::Choice, {},
         {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
        {QStringLiteral("fuel-consumption"), Kind::Number, QStringLiteral("ID_VOZILA")},
        {QStringLiteral("fuel-purchases"), Kind::Number, QStringLiteral("ID_VOZILA")},
        {QStringLiteral("fuel-summary"), Kind::Flag},
        {QStringLiteral("cash-balance"), Kind::Flag},
        {QStringLiteral("backup"), Kind::Text, QStringLiteral("BAZA"), {}, false, QStringLiteral("DATOTEKA")},
        {QStringLiteral("restore"), Kind::Text, QStringLiteral("DATOTEKA"), {}, false, QStringLiteral("BAZA")},

        {QStringLiteral("db"), Kind::Text, QStringLiteral("BAZA")},
        {QStringLiteral("user"), Kind::Text, QStringLiteral("K")},
        {QStringLiteral("password"), Kind::Text, QStringLiteral("L")},
        {QStringLiteral("set"), Kind::Text, QStringLiteral("KLJUČ=VRIJEDNOST"), {}, true},
        {QStringLiteral("pdf"), Kind::Text, QStringLiteral("DATOTEKA")},
        {QStringLiteral("from"), Kind::Date, QStringLiteral("DATUM")},
        {QStringLiteral("to"), Kind::Date, QStringLiteral("DATUM")},
        // The printouts that --print-order draws (PrintOrderCommand names each).
        {QStringLiteral("what"), Kind::Choice, {},
         {QStringLiteral("vehicle"), QStringLiteral("driver"), QStringLiteral("employees"), QStringLiteral("complete"),
          QStringLiteral("vouchers-advances"), QStringLiteral("vouchers-other"), QStringLiteral("vouchers-all")}},
        {QStringLiteral("colour"), Kind::Flag},
        {QStringLiteral("internal"), Kind::Choice, {}, {QStringLiteral("0"), QStringLiteral("1")}},
        {QStringLiteral("replace"), Kind::Flag},
        {QStringLiteral("demo"), Kind::Flag},
        // The cash journal's choices (--cash-journal).
        {QStringLiteral("currency"), Kind::Text, QStringLiteral("VALUTA")},
        {QStringLiteral("day"), Kind::Flag},
        {QStringLiteral("current"), Kind::Text, QStringLiteral("TEKST")},
        {QStringLiteral("previous"), Kind::Text, QStringLiteral("TEKST")},
        {QStringLiteral("no-numbers"), Kind::Flag},
        {QStringLiteral("show-currency"), Kind::Flag},
        {QStringLiteral("text"), Kind::Text, QStringLiteral("NAZIV=TEKST"), {}, true},
        {QStringLiteral("plate"), Kind::Text, QStringLiteral("OZNAKA")},
        {QStringLiteral("driver"), Kind::Text, QStringLiteral("IME")},
        {QStringLiteral("date"), Kind::Date, QStringLiteral("DATUM")},
        {QStringLiteral("all"), Kind::Flag},
        {QStringLiteral("type"), Kind::Choice, {}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("kind"), Kind::Text, QStringLiteral("TEKST")},
        {QStringLiteral("trailers"), Kind::Flag},
    };
    return list;
}

// Linear search by the name without its leading dashes, e.g. "db" for --db. It gives null for an
// undeclared name, which structureFault() reports as an unknown option.
const Option *findOption(const QString &name)
{
    for (const Option &option : options())
        if (option.name == name)
            return &option;
    return nullptr;
}

// An option a mode accepts, and whether the mode needs it.
struct Use
{
    QString option;
    bool required = false;
};

// One row of the mode table: its own option (whose value modeValue() returns), the other options
// it accepts, and the application it runs in.
struct Mode
{
    CommandMode mode;
    QString option; // empty for the program itself
    QVector<Use> uses;
    CommandApplication application;
    // Given this option the mode writes a file and needs no display.
    QString writesFileWith = {};
    // Shown under the mode's usage by usage(), split on spaces and wrapped at an indent of 6.
    QString summary = {};
};

// Shared rows for options that many modes accept but none of them needs.
const Use db{QStringLiteral("db")};
const Use user{QStringLiteral("user")};
const Use password{QStringLiteral("password")};
const Use set{QStringLiteral("set")};
const Use from{QStringLiteral("from")};
const Use to{QStringLiteral("to")};

// The modes in the order of the usage text.
const QVector<Mode> &modes()
{
    // The first row must stay the Program row, because modeRow() falls back to it and parse()
    // picks it when no mode option is given.
    static const QVector<Mode> table = {
        {CommandMode::Program, {}, {}, CommandApplication::MainWindow, {}, QStringLiteral("pokreće program")},
        {CommandMode::CreateDb, QStringLiteral("create-db"), {{QStringLiteral("demo")}, user, password},
         CommandApplication::Core, {},
         QStringLiteral("stvara novu bazu; s --demo u njoj je mala tvrtka u eurima s nalozima zadnjeg mjeseca")},
        {CommandMode::UpgradeDb, QStringLiteral("upgrade-db"), {user, password}, CommandApplication::Core, {},
         QStringLiteral("dovodi shemu baze na tekuću inačicu")},
        {CommandMode::Stays, QStringLiteral("stays"), {set}, CommandApplication::Core, {},
         QStringLiteral("obračun dnevnica iz datoteke .kvcalc (više država) kao na nalogu")},
        {CommandMode::OpenOrder, QStringLiteral("open-order"), {}, CommandApplication::MainWindow, {},
         QStringLiteral("pokreće program i otvara pohranjeni nalog u uređivaču")},
        {CommandMode::PrintOrder, QStringLiteral("print-order"),
         {{QStringLiteral("what"), true}, {QStringLiteral("pdf"), true}, db, user, password,
          {QStringLiteral("colour")}, {QStringLiteral("internal")}, set},
         CommandApplication::Gui, {}, QStringLiteral("ispis dokumenta naloga u PDF")},
        {CommandMode::Settlement, QStringLiteral("settlement"), {db, user, password, set}, CommandApplication::Core, {},
         QStringLiteral("obračun pohranjenog naloga")},
        {CommandMode::PrintEmployees, QStringLiteral("print-employees"),
         {{QStringLiteral("pdf")}, db, user, password, set}, CommandApplication::Widgets, QStringLiteral("pdf"),
         QStringLiteral("ispis popisa djelatnika; s --pdf zapisuje stranice u PDF datoteku, inače ih prikazuje")},
        {CommandMode::ImportRates, QStringLiteral("import-rates"), {db, user, password, {QStringLiteral("replace")}, set},
         CommandApplication::Core, {},
         QStringLiteral("upisuje tečajnu listu HNB (JSON); postojeći tečaj dana zamjenjuje samo s --replace")},
        {CommandMode::CashJournal, QStringLiteral("cash-journal"),
         {{QStringLiteral("currency"), true}, {QStringLiteral("from"), true}, {QStringLiteral("to")},
          {QStringLiteral("day")}, {QStringLiteral("current")}, {QStringLiteral("previous")},
          {QStringLiteral("no-numbers")}, {QStringLiteral("show-currency")}, {QStringLiteral("colour")},
          {QStringLiteral("text")}, set, {QStringLiteral("pdf"), true}, db, user, password},
         CommandApplication::Gui, {},
         QStringLiteral("blagajnički dnevnik valute u PDF, kako ga prozor crta nakon osvježavanja")},
        {CommandMode::EmployeeCard, QStringLiteral("employee-card"),
         {{QStringLiteral("from"), true}, {QStringLiteral("to"), true}, {QStringLiteral("pdf")}, db, user, password, set},
         CommandApplication::Gui, {},
         QStringLiteral("kartica djelatnika za razdoblje, retke odvojene tabulatorom; s --pdf ispis \"Kartica vozača\" u PDF")},
        {CommandMode::Register, QStringLiteral("register"),
         {{QStringLiteral("from"), true}, {QStringLiteral("to"), true}, {QStringLiteral("plate")},
          {QStringLiteral("driver")}, {QStringLiteral("pdf")}, db, user, password, set},
         CommandApplication::Gui, {},
         QStringLiteral("evidencija izdatih putnih naloga razdoblja (jedne godine), sve ili prema registarskoj "
                        "oznaci ili vozaču; s --pdf i njezin ispis u PDF")},
        {CommandMode::StatusCheck, QStringLiteral("status-check"),
         {{QStringLiteral("date")}, {QStringLiteral("all")}, db, user, password, set}, CommandApplication::Core, {},
         QStringLiteral("provjera statusa periodičkih stavki vozila (-1 sve, 0 servisi, 1 osiguranja, 2 registracije) "
                        "na dan --date (inače danas); --all i riješene/obavljene")},
        {CommandMode::FuelConsumption, QStringLiteral("fuel-consumption"), {from, to, db, user, password, set},
         CommandApplication::Core, {},
         QStringLiteral("potrošnja goriva vozila (l/100 km) kao na kartici \"Gorivo - potrošnja\"")},
        {CommandMode::FuelPurchases, QStringLiteral("fuel-purchases"),
         {{QStringLiteral("type")}, {QStringLiteral("kind")}, from, to, db, user, password, set},
         CommandApplication::Core, {}, QStringLiteral("računi goriva vozila kao na kartici \"Gorivo - kupnja\"")},
        {CommandMode::FuelSummary, QStringLiteral("fuel-summary"),
         {{QStringLiteral("trailers")}, from, to, db, user, password, set}, CommandApplication::Core, {},
         QStringLiteral("potrošnja goriva svih vozila kao na kartici \"Potrošnja goriva zbirno\"")},
        {CommandMode::CashBalance, QStringLiteral("cash-balance"),
         {{QStringLiteral("currency"), true}, {QStringLiteral("date"), true}, db, user, password},
         CommandApplication::Core, {},
         QStringLiteral("stanje blagajne valute na dan (kraj dana, promet godine, prije dana, početak godine); "
                        "DATUM je GGGG-MM-DD ili DD.MM.GGGG")},
        {CommandMode::Backup, QStringLiteral("backup"), {user, password}, CommandApplication::Core, {},
         QStringLiteral("sigurnosna kopija baze u datoteku; za bazu na poslužitelju (poslužitelj:putanja) "
                        "datoteka je putanja na poslužitelju")},
        {CommandMode::Restore, QStringLiteral("restore"), {{QStringLiteral("replace")}, user, password},
         CommandApplication::Core, {},
         QStringLiteral("vraća bazu iz sigurnosne kopije u novu datoteku; postojeću bazu zamjenjuje samo s --replace")},
        {CommandMode::Help, QStringLiteral("help"), {}, CommandApplication::None, {},
         QStringLiteral("ovaj opis")},
        {CommandMode::Version, QStringLiteral("version"), {}, CommandApplication::None, {},
         QStringLiteral("inačica programa")},
    };
    return table;
}

// A mode that is missing from the table yields the Program row rather than failing.
const Mode &modeRow(CommandMode mode)
{
    for (const Mode &row : modes())
        if (row.mode == mode)
            return row;
    return modes().first();
}

// The empty-name check keeps the Program row, whose option is empty, from matching an empty name
// such as the one read from "--=x".
const Mode *modeOfOption(const QString &name)
{
    for (const Mode &row : modes())
        if (!row.option.isEmpty() && row.option == name)
            return &row;
    return nullptr;
}

QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

// "--what vehicle|driver|…", "--pdf DATOTEKA", "--colour".
QString withValue(const Option &option)
{
    // A choice lists its values instead of a name: --internal prints as "--internal 0|1". --backup
    // adds its second name, giving "--backup BAZA DATOTEKA". A flag has an empty value and prints
    // as "--colour" alone.
    QString value = option.kind == Kind::Choice ? option.choices.join(u'|') : option.valueName;
    if (!option.secondValueName.isEmpty())
        value += u' ' + option.secondValueName;
    return value.isEmpty() ? dashed(option.name) : dashed(option.name) + u' ' + value;
}

// The parts of a mode's usage: the program, the mode with its value, then
// each option, those it may do without in brackets.
QStringList usageParts(const Mode &row)
{
    // The Program row has no option and no uses, so its usage is just the program name.
    QStringList parts{QStringLiteral("kalvor")};
    if (row.option.isEmpty())
        return parts;
    parts << withValue(*findOption(row.option));
    for (const Use &use : row.uses) {
        const Option &option = *findOption(use.option);
        // Optional options are bracketed, and a repeatable one gets a trailing ellipsis, e.g.
        // "[--set KLJUČ=VRIJEDNOST]...".
        QString part = use.required ? withValue(option) : u'[' + withValue(option) + u']';
        if (option.repeated)
            part += QStringLiteral("...");
        parts << part;
    }
    return parts;
}

// Words laid out in lines of at most `width` characters, each line after the
// first indented by `indent`; a word longer than a line gets a line of its own.
QString wrapped(const QStringList &words, qsizetype firstIndent, qsizetype indent, qsizetype width = 79)
{
    // The first line begins with firstIndent spaces, and they count towards its width because
    // lineStart starts at 0.
    QString text(firstIndent, u' ');
    qsizetype lineStart = 0;
    bool lineEmpty = true;
    for (const QString &word : words) {
        // The length is measured from lineStart, which after a break points at the indent, so
        // indentation counts too. A 75-character line and a 4-character word give 75 + 1 + 4 = 80
        // > 79, so the word starts the next line. A word on an empty line is never moved on, which
        // is how an overlong word keeps a line to itself.
        if (!lineEmpty && text.size() - lineStart + 1 + word.size() > width) {
            text += u'\n';
            lineStart = text.size();
            text += QString(indent, u' ');
            lineEmpty = true;
        }
        if (!lineEmpty)
            text += u' ';
        text += word;
        lineEmpty = false;
    }
    return text + u'\n';
}

// The one mode that the arguments name, so that a refusal can give its
// usage; none when they name none or several.
const Mode *modeNamedIn(const QStringList &arguments)
{
    const Mode *named = nullptr;
    for (const QString &argument : arguments) {
        // Only arguments that begin with "--" are looked at, and the name before any "=" is tried,
        // so "--backup=a" names Backup.
        const Mode *row = argument.startsWith(QLatin1String("--")) ? modeOfOption(argument.mid(2).section(u'=', 0, 0))
                                                                   : nullptr;
        // The same mode twice still counts as one, so a repeated mode option keeps its own usage.
        // Two different modes give none, and refusal() then shows the full usage.
        if (row && named && row != named)
            return nullptr;
        if (row)
            named = row;
    }
    return named;
}

QString refusal(const QString &fault, const Mode *row)
{
    // The usage line gets its own newline, while usage() already ends with one.
    return fault + u'\n' + (row && row->mode != CommandMode::Program ? CommandLine::usageLine(row->mode) + u'\n'
                                                                       : CommandLine::usage());
}

// A value as a refusal quotes it: on one line, a control character written
// as an escape, so that the usage still follows on the next line.
QString shown(const QString &value)
{
    QString text;
    for (const QChar c : value) {
        // Tab and newline get their usual escapes. Any other control character is written as two
        // hex digits, so a carriage return becomes \x0d.
        if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\t')
            text += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

// The faults that the parser cannot name in the user's language: an unknown
// option, a value missing or one given to a flag, and an argument that
// belongs to no option. Empty when there is none.
QString structureFault(const QStringList &arguments)
{
    // Walks the arguments the way parse() will read them, so that each position is either an
    // option or a value that an earlier option consumes.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A bare "--", or any argument not starting with "--" (a single-dash one too), is refused
        // here. Values never reach this check because the loop below steps over them.
        if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2)
            return QStringLiteral("Neočekivani argument: ") + shown(argument);
        const qsizetype assign = argument.indexOf(u'=');
        const QString written = assign < 0 ? argument : argument.left(assign);
        const Option *option = findOption(written.mid(2));
        if (!option)
            return QStringLiteral("Nepoznata opcija: ") + shown(written);
        // A flag takes no value at all, so "--colour=1" is refused rather than ignored.
        if (option->kind == Kind::Flag) {
            if (assign >= 0)
                return QStringLiteral("Opcija %1 ne prima vrijednost.").arg(written);
            continue;
        }
        // Counts the arguments to consume: one for the value unless it came after "=", plus one
        // for a second value. "--backup BAZA DATOTEKA" needs 1 + 1 = 2, "--backup=BAZA DATOTEKA"
        // needs 0 + 1 = 1, and "--db=x" needs none.
        const qsizetype following = (assign < 0 ? 1 : 0) + (option->secondValueName.isEmpty() ? 0 : 1);
        for (qsizetype k = 0; k < following; ++k) {
            // A following argument that starts with "--" is taken as the next option, never as
            // this one's value. This is why such a value has to be written after "=".
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                return QStringLiteral("Nedostaje vrijednost opcije %1.").arg(written);
            ++i;
        }
    }
    return {};
}

QString valueFault(const Option &option, const QString &value)
{
    // "--db=" passes the structure check with an empty value and is reported here as missing. For
    // a Text option this is the only check.
    if (value.isEmpty())
        return QStringLiteral("Nedostaje vrijednost opcije %1.").arg(dashed(option.name));
    bool ok = true;
    if (option.kind == Kind::Number) {
        // Every id the program gives is positive; a sign, blanks or a number
        // past the largest id are slips, not another id.
        const bool digits =
            std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // The digits test rules out "+5", "-3" and " 5". toInt() fails on a value too large for
        // int, and id > 0 rules out "0". "007" passes as 7.
        const int id = value.toInt(&ok);
        ok = ok && digits && id > 0;
    }
    else if (option.kind == Kind::Choice)
        ok = option.choices.contains(value);
    else if (option.kind == Kind::Date)
        ok = CommandLine::ParseCommandDate(value).isValid();
    // A choice must equal one of its listed values exactly, case included, and a date must pass
    // ParseCommandDate(). Flags never reach here, because parse() gives them an empty list of
    // values.
    return ok ? QString()
              : QStringLiteral("Neispravna vrijednost opcije %1: \"%2\"").arg(dashed(option.name), shown(value));
}

// The arguments without the second values of two-value options, which are
// put into `seconds` by option, in the order given.
QStringList withoutSecondValues(const QStringList &arguments, QHash<QString, QStringList> &seconds)
{
    QStringList rest;
    // Relies on structureFault() having passed: every non-flag option is followed by the arguments
    // it needs, so each ++i read stays inside the list.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        rest << argument;
        const qsizetype assign = argument.indexOf(u'=');
        const QString name = (assign < 0 ? argument : argument.left(assign)).mid(2);
        const Option *option = findOption(name);
        if (!option || option->kind == Kind::Flag)
            continue;
        // Without "=", the value is the next argument and stays in the list for the parser; with
        // "=", the value is already inside this argument.
        if (assign < 0)
            rest << arguments.at(++i);
        // The second value is always a separate argument. It is taken out so that
        // QCommandLineParser, which is told of one value per option, never sees it as a stray
        // argument.
        if (!option->secondValueName.isEmpty())
            seconds[name] << arguments.at(++i);
    }
    return rest;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &given)
{
    CommandLine line;
    // The structure check runs first so that these faults are worded in the user's language and,
    // when one mode is named, show only that mode's usage.
    if (const QString fault = structureFault(given); !fault.isEmpty()) {
        line.m_error = refusal(fault, modeNamedIn(given));
        return line;
    }
    QHash<QString, QStringList> seconds;
    // For "--backup BAZA DATOTEKA", seconds holds {"backup": ["DATOTEKA"]} and arguments keeps
    // "--backup BAZA".
    const QStringList arguments = withoutSecondValues(given, seconds);

    QCommandLineParser parser;
    // A single-dash word is read as one long option rather than as a cluster of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option &option : options()) {
        QCommandLineOption declared(option.name);
        // Choice options have no valueName, so the parser is given a placeholder name only to mark
        // them as taking a value.
        if (option.kind != Kind::Flag)
            declared.setValueName(option.valueName.isEmpty() ? QStringLiteral("X") : option.valueName);
        parser.addOption(declared);
    }
    // The parser takes the first element as the program name, hence the prepended "kalvor". Its
    // errors come in its own wording and get the full usage.
    if (!parser.parse(QStringList{QStringLiteral("kalvor")} + arguments)) {
        line.m_error = refusal(parser.errorText(), nullptr);
        return line;
    }

    // Exactly one mode.
    const QStringList found = parser.optionNames();
    const Mode *row = nullptr;
    QStringList modeOptions;
    for (const QString &name : found) {
        if (const Mode *m = modeOfOption(name)) {
            row = m;
            modeOptions << dashed(name);
        }
    }
    // Duplicates of the same mode option are dropped here and caught later as a repeated option.
    // "--settlement 1 --settlement 2" is one mode, while "--settlement 1 --backup a b" is two and
    // is refused.
    modeOptions.removeDuplicates();
    if (modeOptions.size() > 1) {
        line.m_error = refusal(QStringLiteral("Zadajte samo jedan način rada, ne: ") + modeOptions.join(QStringLiteral(", ")),
                               nullptr);
        return line;
    }
    // No mode option means starting the program itself.
    if (!row)
        row = &modes().first();
    line.m_mode = row->mode;

    // Only the options of the mode, each once unless it may be repeated,
    // each value of its kind.
    const auto uses = [row](const QString &name) {
        for (const Use &use : row->uses)
            if (use.option == name)
                return true;
        return name == row->option;
    };
    for (const QString &name : found) {
        const Option &option = *findOption(name);
        if (!uses(name)) {
            line.m_error = refusal(row->option.isEmpty()
                                       ? QStringLiteral("Opcija %1 ide samo uz način rada.").arg(dashed(name))
                                       : QStringLiteral("Opcija %1 ne ide uz %2.").arg(dashed(name), dashed(row->option)),
                                   row);
            return line;
        }
        // found holds each occurrence, so count() > 1 means the option was written more than once.
        // --set and --text may repeat and keep every value.
        if (!option.repeated && found.count(name) > 1) {
            line.m_error = refusal(QStringLiteral("Opcija %1 zadana je više puta.").arg(dashed(name)), row);
            return line;
        }
        // A flag stores an empty list, and isSet() still sees it because the key is inserted.
        QStringList values = option.kind == Kind::Flag ? QStringList{} : parser.values(name);
        // Second values go after the first, so values("backup") is [BAZA, DATOTEKA] and
        // modeSecondValue() reads index 1. Both values pass through valueFault().
        values += seconds.value(name);
        for (const QString &value : values) {
            if (const QString fault = valueFault(option, value); !fault.isEmpty()) {
                line.m_error = refusal(fault, row);
                return line;
            }
        }
        line.m_values.insert(name, values);
    }
    // Required options are checked only after every given option has passed, so a wrong option is
    // reported before a missing one.
    for (const Use &use : row->uses) {
        if (use.required && !line.isSet(use.option)) {
            line.m_error = refusal(QStringLiteral("Nedostaje opcija %1.").arg(dashed(use.option)), row);
            return line;
        }
    }
    // A window of dates that a mode takes as a whole (both days optional)
    // is given with both of its days or not at all.
    const auto optionalIn = [&row](const QString &option) {
        return std::any_of(row->uses.cbegin(), row->uses.cend(),
                           [&option](const Use &use) { return use.option == option && !use.required; });
    };
    // This applies only to modes that list both --from and --to as optional, such as the fuel
    // modes. In --cash-journal, --from is required and --to may be left out on its own.
    if (optionalIn(QStringLiteral("from")) && optionalIn(QStringLiteral("to"))
        && line.isSet(QStringLiteral("from")) != line.isSet(QStringLiteral("to"))) {
        line.m_error = refusal(QStringLiteral("Opcije --from i --to zadaju se zajedno."), row);
        return line;
    }
    // Both dates have already passed valueFault(), so date() yields valid days. Equal days are
    // allowed; only a --from later than --to is refused.
    if (line.isSet(QStringLiteral("from")) && line.isSet(QStringLiteral("to"))
        && line.date(QStringLiteral("from")) > line.date(QStringLiteral("to"))) {
        line.m_error = refusal(QStringLiteral("Razdoblje završava prije nego što počinje: --from %1 je iza --to %2.")
                                   .arg(shown(line.value(QStringLiteral("from"))), shown(line.value(QStringLiteral("to")))),
                               row);
        return line;
    }
    return line;
}

CommandApplication CommandLine::application() const
{
    return modeRow(m_mode).application;
}

bool CommandLine::needsScreen() const
{
    // MainWindow always needs a display, while the default branch gives None, Core and Gui modes
    // none.
    const Mode &row = modeRow(m_mode);
    switch (row.application) {
    case CommandApplication::MainWindow:
        return true;
    case CommandApplication::Widgets:
        // A Widgets mode shows its pages unless it was given the option that sends them to a file:
        // --print-employees with --pdf needs no display, and without --pdf it shows its pages.
        return row.writesFileWith.isEmpty() || !isSet(row.writesFileWith);
    default:
        return false;
    }
}

QString CommandLine::modeValue() const
{
    const Mode &row = modeRow(m_mode);
    // Program has no own option, so its value is empty.
    return row.option.isEmpty() ? QString() : value(row.option);
}

QString CommandLine::modeSecondValue() const
{
    const Mode &row = modeRow(m_mode);
    // value(1) gives an empty string when the mode option holds only one value.
    return row.option.isEmpty() ? QString() : values(row.option).value(1);
}

QDate CommandLine::ParseCommandDate(const QString &text)
{
    // Digits only where the forms have them: QDate alone would also take a
    // year with a sign ("-2025-05-01", a day before Christ).
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}|\\d{1,2}\\.\\d{1,2}\\.\\d{4}\\.?")));
    // The shape admits the ISO form and the dotted form with one- or two-digit day and month and
    // an optional trailing full stop, but not signs or blanks. A day that does not exist still
    // matches the shape and makes every QDate parse below return invalid.
    if (!shape.match(text).hasMatch())
        return {};
    // The forms are tried in turn. The trailing-stop form needs its own pattern because "d.M.yyyy"
    // does not accept the extra dot.
    QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d.M.yyyy."));
    return date;
}

int CommandLine::refuse(const QString &fault, CommandMode mode, QTextStream &err)
{
    // Unlike refusal(), this always gives the single mode's usage line, even for Program.
    err << fault << '\n' << usageLine(mode) << '\n';
    err.flush();
    // Exit code 2, as for a refusal from parse().
    return 2;
}

QString CommandLine::usageLine(CommandMode mode)
{
    return QStringLiteral("Uporaba: ") + usageParts(modeRow(mode)).join(u' ');
}

QString CommandLine::usage()
{
    QString text = QStringLiteral("Uporaba:\n");
    for (const Mode &row : modes()) {
        // A mode's usage starts at column 2 with continuation lines at 9, and its summary sits at
        // column 6 on lines of its own.
        text += wrapped(usageParts(row), 2, 9);
        text += wrapped(row.summary.split(u' '), 6, 6);
    }
    text += u'\n';
    // The closing note on --set and "=" values is wrapped at an indent of 2 after a blank line.
    text += wrapped(QStringLiteral("--set KLJUČ=VRIJEDNOST mijenja postavku samo za to pokretanje (ne sprema se); "
                                   "može se ponoviti. Vrijednost koja počinje s -- piše se iza znaka =, npr. --password=--tajna.")
                        .split(u' '),
                    2, 2);
    return text;
}

} // namespace kalvor
