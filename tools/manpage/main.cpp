// kalvor_manpage PROGRAM VERSION OUTPUT: the manual page kalvor.1, made from
// the program's own usage text (PROGRAM --help), so that the page and the
// command line never disagree.
//
// The usage text is read by its indentation: a line at two blanks that
// begins with the program's name starts a mode, lines at nine blanks
// continue its synopsis, lines at six blanks describe it; after the first
// empty line the text at two blanks is a closing note.

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <cstdlib>

namespace {

struct ModeText
{
    QStringList synopsis;
    QStringList description;
};

// Text for roff: backslashes and hyphens escaped, and no line may begin with
// a control character.
QString roff(const QString &text)
{
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\e"));
    out.replace(u'-', QStringLiteral("\\-"));
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

int indentOf(const QString &line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == u' ')
        ++n;
    return n;
}

int fail(const QString &message)
{
    QTextStream(stderr) << "kalvor_manpage: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("uporaba: kalvor_manpage PROGRAM INAČICA IZLAZ"));
    const QString program = args.at(1);
    const QString version = args.at(2);

    QProcess run;
    run.start(program, {QStringLiteral("--help")});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return fail(QStringLiteral("%1 --help nije uspio: %2").arg(program, QString::fromUtf8(run.readAllStandardError())));
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n');

    QList<ModeText> modes;
    QStringList note;
    bool inNote = false;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty()) {
            if (!modes.isEmpty())
                inNote = true;
            continue;
        }
        const int indent = indentOf(line);
        const QString text = line.trimmed();
        if (inNote) {
            note << text;
        } else if (indent == 2 && (text == QLatin1String("kalvor") || text.startsWith(QLatin1String("kalvor ")))) {
            modes.append(ModeText{{text}, {}});
        } else if (indent == 9 && !modes.isEmpty()) {
            modes.last().synopsis << text;
        } else if (indent == 6 && !modes.isEmpty()) {
            modes.last().description << text;
        } else if (indent != 0) {
            return fail(QStringLiteral("neočekivan redak u opisu uporabe: ") + line);
        }
    }
    if (modes.isEmpty())
        return fail(QStringLiteral("opis uporabe nema nijednog načina rada"));

    // The date of the build, or that of the sources when the build is to be
    // reproducible.
    QDateTime when = QDateTime::currentDateTimeUtc();
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok)
        when = QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);

    QString page;
    QTextStream out(&page);
    out << ".\\\" Made from the usage text of kalvor --help; do not edit.\n";
    out << ".TH KALVOR 1 \"" << when.toString(QStringLiteral("yyyy-MM-dd")) << "\" \"Kalvor " << roff(version)
        << "\" \"Korisničke naredbe\"\n";
    out << ".nh\n.ad l\n";
    out << ".SH IME\n";
    out << "kalvor \\- putni nalozi, dnevnice i blagajna prijevozničke tvrtke\n";
    out << ".SH SINOPSIS\n.nf\n";
    for (const ModeText &mode : modes) {
        out << roff(mode.synopsis.first()) << '\n';
        for (int i = 1; i < mode.synopsis.size(); ++i)
            out << "       " << roff(mode.synopsis.at(i)) << '\n';
    }
    out << ".fi\n";
    out << ".SH OPIS\n";
    out << "Kalvor vodi putne naloge vozila i djelatnika, obračun dnevnica, deviznu blagajnu, vozila, "
           "djelatnike i partnere te ispisuje dokumente naloga. Bez argumenata pokreće program s "
           "prozorima; ostali načini rada služe administratorima i skriptama, ne trebaju zaslon "
           "(osim ako ispis ne prikazuju) i završavaju kodom 0 kad uspiju, 1 kad ne uspiju, a 2 kad "
           "je naredbeni redak neispravan.\n";
    out << ".SH NAČINI RADA\n";
    for (const ModeText &mode : modes) {
        out << ".TP\n.B " << roff(mode.synopsis.join(u' ')) << '\n';
        out << roff(mode.description.join(u' ')) << '\n';
    }
    if (!note.isEmpty())
        out << ".PP\n" << roff(note.join(u' ')) << '\n';
    out << ".SH DATOTEKE\n";
    out << ".TP\n.I ~/.config/Kalvor/kalvor.ini\npostavke programa (ili u mapi koju imenuje KALVOR_CONFIG_DIR)\n";
    out << ".TP\n.I ~/.local/share/Kalvor/kalvbaza.fdb\nzadana baza instaliranog programa; nastaje pri prvom pokretanju\n";
    out << ".TP\n.I /usr/share/kalvor/docs/upute.pdf\nupute za rad (izbornik \"O programu\" \\(-> \"Uputstva\")\n";
    out << ".SH OKOLINA\n";
    out << ".TP\n.B KALVOR_CONFIG_DIR\nmapa postavki umjesto ~/.config/Kalvor\n";
    out.flush();

    QFile file(args.at(3));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page.toUtf8()) != page.toUtf8().size()
        || !file.flush())
        return fail(QStringLiteral("datoteku nije moguće zapisati: ") + args.at(3));
    return EXIT_SUCCESS;
}
