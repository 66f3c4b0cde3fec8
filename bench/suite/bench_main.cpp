// kalvor_bench: the benchmarks on the generated M and L companies. Prints one
// markdown table (and writes it to bench/results.md with --write-results):
// median and spread over repeated runs in milliseconds, isql-fb's time for the
// same statements on the same file where an operation is a statement, the
// peak resident memory of each benchmark, and the goals met or missed.
//
//   kalvor_bench [--data DIR] [--sizes M,L] [--runs N] [--memory-orders N] [--write-results]
//                [--only open,save,editor,compute,transactions,cash,staff,journal,vehicles,main-window,documents,statements,memory]   (only those groups)
//   kalvor_bench --generate-only [--data DIR] [--sizes M,L]   (makes the missing databases)
//   kalvor_bench --printing-only [--runs N]   (the printout benchmark alone, no database)

#include "core/LocalTimeZone.h"
#include "core/db/DbError.h"
#include "core/ui/QtPrompter.h"
#include "print/ui/ProgressWindow.h"
#include "suite/BenchContext.h"
#include "suite/BenchDatabases.h"
#include "suite/CashBenchmarks.h"
#include "suite/CashJournalBenchmarks.h"
#include "suite/StaffBenchmarks.h"
#include "suite/ComputeBenchmarks.h"
#include "suite/DocumentBenchmarks.h"
#include "suite/EditorBenchmarks.h"
#include "suite/ExportBenchmarks.h"
#include "suite/MachineInfo.h"
#include "suite/MainWindowBenchmarks.h"
#include "suite/MemoryBenchmarks.h"
#include "suite/OrderBenchmarks.h"
#include "suite/PrintBenchmarks.h"
#include "suite/ProcessMemory.h"
#include "suite/ProposedIndexes.h"
#include "suite/StatementBenchmarks.h"
#include "suite/TransactionBenchmarks.h"
#include "suite/VehicleBenchmarks.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <exception>

using namespace kalvor;
using namespace kalvor::bench;

namespace {

// Returns the word after the first occurrence of `name`, or `fallback` when the flag is absent or
// is the last argument: {"--runs", "5"} gives "5", {"--runs"} alone gives the fallback.
QString option(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

// Runs the benchmarks of one generated company on its file, each adding its rows to `table`; the
// context carries the size, the path and the options to every group.
void benchDatabase(const QString &size, const QString &path, const BenchOptions &options, BenchTable &table)
{
    BenchContext c(size, path, options, table);
    // A non-empty --only list runs just the named groups, in the order of this list rather than
    // that of the command line, and skips the connect benchmark, the plans note and the rows
    // before the speed step.
    if (!options.only.isEmpty()) {
        // Chosen groups of the benchmarks on an open connection.
        const QList<QPair<QString, void (*)(BenchContext &)>> groups{
            {QStringLiteral("export"), benchListExport},
            {QStringLiteral("open"), benchOpenOrders},      {QStringLiteral("save"), benchSaveOrders},
            {QStringLiteral("editor"), benchEditor},        {QStringLiteral("compute"), benchComputations},
            {QStringLiteral("transactions"), benchTransactions}, {QStringLiteral("cash"), benchCashBalances},
            {QStringLiteral("staff"), benchEmployeeCard},
            {QStringLiteral("main-window"), benchMainWindow}, {QStringLiteral("documents"), benchOrderDocuments},
            {QStringLiteral("statements"), [](BenchContext &c) { benchStatements(c); }},
            {QStringLiteral("journal"), benchCashJournal},  {QStringLiteral("vehicles"), benchVehicles}};
        // One connection is opened for all chosen groups and closed before the memory benchmark,
        // which takes the size, path and options rather than the context.
        c.open();
        for (const auto &[name, run] : groups)
            if (options.only.contains(name))
                run(c);
        c.close();
        if (options.only.contains(QStringLiteral("memory")))
            benchMemory(size, path, options, table, size == QStringLiteral("M"));
        return;
    }
    // The connect benchmark runs before the context opens its own connection.
    benchConnect(c);
    c.open();
    benchOpenOrders(c);
    benchSaveOrders(c);
    benchEditor(c);
    benchComputations(c);
    benchTransactions(c);
    benchCashBalances(c);
    benchCashJournal(c);
    benchEmployeeCard(c);
    benchVehicles(c);
    // The rate list times are kept for the comparison with the copy before the speed step, which
    // runs last.
    const RateListTimes rates = benchStatements(c);
    benchMainWindow(c);
    benchOrderDocuments(c);
    benchListExport(c);
    c.close();
    // Memory, the plans note and the before-step rows all come after the context's connection is
    // closed.
    benchMemory(size, path, options, table, size == QStringLiteral("M"));
    c.notePlans();
    benchBeforeSpeedStep(size, path, options, table, rates);
}

// What the rows that are no statement of the program measure, and why.
QStringList explanations()
{
    // These four notes are printed under the table, before the notes the benchmarks themselves
    // added to it.
    return {
        QStringLiteral(
            "\"statement as written\": the statement of the screen or function as the program's description "
            "gives it, through our layer on the same file with the same values; \"× statement\" is the time of "
            "the row (the program's function, its faster statements) divided by it. Each function's rows are "
            "compared with the statement's for every set of values (\"same rows\"). The rows \"… before\" "
            "run on a copy of the file without the schema upgrade's speed step (its indexes dropped, the first "
            "body of TECAJSVE), so that they show what the step itself brings; the rate list's row compares the "
            "two bodies of TECAJSVE with the same values, the first on that copy."),
        QStringLiteral(
            "The indexes of a database the program creates have the statistics 0 (they are made on empty "
            "tables; Firebird computes statistics only when an index is made or restored, or on `SET STATISTICS "
            "INDEX`), and so have those of the generated companies; the faster statements are written so that the "
            "engine takes the good plan with such statistics too (`+0` on a joined column where it would start "
            "from the wrong table)."),
        QStringLiteral(
            "Every transaction the program starts is read-write: its start writes the database header, and with "
            "forced writes (the default) that waits for the disk; a read-only read-committed transaction does not. "
            "A save's time is mostly the pages its commit writes to the disk one by one."),
        QStringLiteral(
            "isql-fb reports whole milliseconds: where its median is below 5 ms both sides are compared by their "
            "means. The machine is shared; a spread that is wide says that others were working on it too. Peak "
            "RSS is the highest resident size while a benchmark ran; the engine keeps the memory it once took, so "
            "later rows carry what earlier ones needed."),
    };
}

} // namespace

int main(int argc, char **argv)
{
    // Local times as the program converts them (see main() of the program).
    ReadLocalTimeZoneOnce();
    // The printout benchmark measures texts with the fonts of the system and
    // the editor's and the main window's benchmarks drive their real widgets;
    // without a display they run offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before the application object is made, since Qt picks its
    // platform plugin when it is constructed.
    QApplication app(argc, argv);
    // The screens are measured with the program's own prompter and progress.
    static QtPrompter qtPrompter;
    // Static locals stay alive until the program exits, so the pointers handed over remain valid
    // for every benchmark.
    Prompter::setProgramPrompter(&qtPrompter);
    static ProgressWindow progressWindow;
    PrintProgress::setProgramProgress(&progressWindow);
    // The first argument is the program's own path.
    const QStringList args = app.arguments().mid(1);
    // With --memory the process only runs `memoryChild` with its arguments and exits with its
    // result, before any option is read or any benchmark runs.
    if (args.contains(QStringLiteral("--memory")))
        return memoryChild(args);

    BenchOptions options;
    options.dataDir = option(args, QStringLiteral("--data"), QStringLiteral(KALVOR_BENCH_DATA));
    // `toInt` gives 0 for a text that is no number, so "--runs x" means zero runs.
    options.runs = option(args, QStringLiteral("--runs"), QStringLiteral("30")).toInt();
    options.memoryOrders = option(args, QStringLiteral("--memory-orders"), QStringLiteral("1000")).toInt();
    options.sizes = option(args, QStringLiteral("--sizes"), QStringLiteral("M,L")).split(QLatin1Char(','));
    options.writeResults = args.contains(QStringLiteral("--write-results"));
    // Empty parts are dropped, so an absent --only gives an empty list, which `benchDatabase`
    // reads as every group.
    options.only = option(args, QStringLiteral("--only")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QTextStream out(stdout), err(stderr);

    BenchTable table;
    BenchDatabases databases(options.dataDir);
    QStringList generated;
    const bool printingOnly = args.contains(QStringLiteral("--printing-only"));
    // The printout benchmark runs first in both a full run and --printing-only; only
    // --generate-only skips it.
    if (!args.contains(QStringLiteral("--generate-only"))) {
        out << "Printout benchmark …\n";
        out.flush();
        try {
            benchPrinting(table, options.runs);
        } catch (const std::exception &e) {
            err << "Printout benchmark failed: " << e.what() << '\n';
            return 1;
        }
    }
    // With --printing-only no size is visited, so no database is made or opened.
    for (const QString &size : printingOnly ? QStringList() : options.sizes) {
        QString error;
        // An empty path means the database could not be found or made; `error` then says why and
        // the run stops with exit code 1.
        const QString path = databases.ensure(size, &error);
        if (path.isEmpty()) {
            err << "No " << size << " database: " << error << '\n';
            return 1;
        }
        // The generation note is collected for every size, so --generate-only can list them and
        // the report can name the databases.
        generated << QStringLiteral("- %1: %2").arg(size, databases.generationNote(size));
        if (args.contains(QStringLiteral("--generate-only")))
            continue;
        out << "Benchmarks on " << size << " …\n";
        out.flush();
        // The database error is caught first so that its engine message and statement, when
        // present, are printed under the failure.
        try {
            benchDatabase(size, path, options, table);
        } catch (const db::DbError &e) {
            err << "Benchmark on " << size << " failed: " << e.message() << '\n';
            if (!e.engineMessage().isEmpty())
                err << e.engineMessage() << '\n';
            if (!e.statement().isEmpty())
                err << e.statement() << '\n';
            return 1;
        } catch (const std::exception &e) {
            err << "Benchmark on " << size << " failed: " << e.what() << '\n';
            return 1;
        }
    }

    // Generating only prints the database notes and exits without the report or the results file.
    if (args.contains(QStringLiteral("--generate-only"))) {
        out << generated.join(QLatin1Char('\n')) << '\n';
        return 0;
    }
    QString report;
    QTextStream r(&report);
    r << "# Kalvor benchmarks\n\n";
    r << MachineInfo::current().markdown() << "\n\n";
    // The run's time is the local wall clock at the end of the benchmarks.
    r << "Run " << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) << ", " << options.runs
      << " runs per benchmark (spread: p10 – p90, or min – max below ten runs). Databases:\n";
    for (const QString &line : generated)
        r << line << '\n';
    r << '\n' << table.markdown() << '\n';
    r << "Notes:\n\n";
    for (const QString &n : explanations())
        r << "- " << n << '\n';
    for (const QString &n : table.notes())
        r << "- " << n << '\n';
    r.flush();
    out << report;
    if (options.writeResults) {
        QFile file(QStringLiteral(KALVOR_SOURCE_DIR "/bench/results.md"));
        // The report has already been printed when the file fails to open or to take the bytes;
        // the exit code is then still 1.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(report.toUtf8()) < 0) {
            err << "Cannot write " << file.fileName() << '\n';
            return 1;
        }
        out << "Written to " << file.fileName() << '\n';
    }
    return 0;
}
