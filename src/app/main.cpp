// Kalvor: start-up of the program and its command-line modes.

#include "core/DatabaseCreator.h"
#include "core/Formats.h"
#include "core/LocalTimeZone.h"
#include "core/Prompter.h"
#include "core/SchemaUpgrade.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "core/TDataModule1.h"
#include "core/Version.h"
#include "core/db/ConnectWaiting.h"
#include "core/ui/ConnectWaitingWindow.h"
#include "core/ui/GuardedApplication.h"
#include "core/ui/QtPrompter.h"
#include "core/ui/QtTranslations.h"
#include "core/ui/TSplash.h"
#include "core/ui/WindowPositions.h"
#include "main/ui/TMainForm.h"
#include "print/PrintProgress.h"
#include "print/ui/ListTablePrinter.h"
#include "print/ui/ProgressWindow.h"
#include "orders/model/OrderStayText.h"
#include "reference/MultiCountryCalculator.h"
#include "reference/StayText.h"
#include "BackupCommands.h"
#include "CashBalanceCommand.h"
#include "CommandConnection.h"
#include "CommandLine.h"
#include "CashJournalCommand.h"
#include "DemoCompany.h"
#include "EmployeeCardCommand.h"
#include "FuelCommands.h"
#include "PrintCommand.h"
#include "RateImportCommand.h"
#include "RegisterCommand.h"
#include "PrintOrderCommand.h"
#include "SettlementCommand.h"
#include "StatusCheckCommand.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <exception>
#include <memory>

using namespace kalvor;

namespace {

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// A command-line mode whose connect waits for another program says so on
// stderr, once, and how to stop it.
class CommandLineWaiting : public db::ConnectWaiting
{
public:
    void waiting(const QString &databaseName) override
    {
        err() << db::connectWaitingMessage(databaseName) << '\n'
              << "Program možete zaustaviti tipkama Ctrl+C." << '\n';
        err().flush();
    }
    void connectEnded(bool) override { reassertTerminationHandlers(); }
};

// A message on stderr and the exit code.
int fail(const QString &message, int rc)
{
    err() << message << '\n';
    err().flush();
    return rc;
}

// kalvor --stays FILE [--set KEY=VALUE]...: evaluates a stay text as a travel
// order does and prints the count, the total duration and the totals per
// currency.
int evaluateStays(const CommandLine &line)
{
    const QString path = line.modeValue();
    Settings &settings = Settings::current();
    if (!LoadCommandSettings(settings, line.overrides(), err()))
        return 2;

    QString text;
    if (const StayFileStatus status = ReadStayFile(path, &text); status != StayFileStatus::Read)
        return fail(StayFileMessage(status, path), 1);

    const StayCalculation result = EvaluateOrderStayText(text, settings);
    out() << "Broj dnevnica:\t" << FormatGeneralNumber(result.allowances) << '\n';
    out() << "Ukupno trajanje:\t" << FormatDuration(result.totalDays, true, false) << '\n';
    for (const CurrencyTotal &total : result.totals)
        out() << total.currency << '\t' << FormatGeneralNumber(total.amount) << '\n';
    out().flush();
    return 0;
}

int createDatabase(const CommandLine &line)
{
    const QString path = line.modeValue();
    int exitCode = 0;
    const std::optional<db::ConnectParams> params =
        StartCommand(Settings::current(), {}, path, line.user(), line.password(), err(), exitCode);
    if (!params)
        return exitCode;
    try {
        if (line.isSet(QStringLiteral("demo")))
            CreateDemoDatabase(*params);
        else
            createKalvorDatabase(*params);
    } catch (const db::DbError &e) {
        err() << "Baza nije stvorena: " << e.message() << '\n';
        return 1;
    } catch (const std::exception &e) {
        err() << "Baza nije stvorena: " << e.what() << '\n';
        return 1;
    }
    out() << "Baza je stvorena: " << path << '\n';
    return 0;
}

int upgradeDatabase(const CommandLine &line)
{
    const QString database = line.modeValue();
    int exitCode = 0;
    const std::optional<db::ConnectParams> params =
        StartCommand(Settings::current(), {}, database, line.user(), line.password(), err(), exitCode);
    if (!params)
        return exitCode;
    db::Database db;
    db::Transaction write(db);
    try {
        db.open(*params);
        const SchemaUpgradeResult upgrade = UpgradeSchema(write, readUserTables(write));
        db.close();
        if (upgrade.newerThanProgram)
            return fail(QStringLiteral("Shema baze nije promijenjena: ") + newerSchemaMessage(upgrade.foundVersion), 1);
        if (upgrade.stopped)
            return fail(upgradeStoppedMessage(), 1);
    } catch (const db::DbError &e) {
        err() << CommandDatabaseMessage(e, database) << '\n';
        return 1;
    }
    out() << "Shema baze je ažurna: " << database << '\n';
    return 0;
}

int runProgram(int argc, char **argv, int openOrderId = -1)
{
    applyNumberAndDateConventions();
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationDisplayName(kProductName);
    // The desktop finds the menu entry and icon of an installed program
    // (kalvor.desktop) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvor"));
    installQtTranslations(app);
    KeepWindowsOnScreen();

    TSplash *splash = new TSplash;
    splash->showCentered();
    QElapsedTimer shown;
    shown.start();

    // A termination request ends the program as "Izlazak" does, and the
    // process in any case within the grace time; the handlers are in place
    // before the engine's first connect and put back after each.
    static TMainForm *mainWindow = nullptr;
    quitOnTerminationSignals([] {
        if (mainWindow)
            mainWindow->close();
        QApplication::quit();
    });
    ConnectWaitingWindow waitingWindow([] { reassertTerminationHandlers(); });
    db::ConnectWaiting::install(&waitingWindow);

    TDataModule1 &data = TDataModule1::instance();
    Settings &settings = Settings::current();
    // Whatever ends the process from here on (the display going away ends it
    // with exit()), closing the connection and the engine's shutdown get the
    // grace time and no more.
    std::atexit([] { limitRemainingLifetime(terminationGraceMs(), 1); });
    prepareSettingsAndDefaultDatabase(settings, DefaultDatabasePlaces::current(), Prompter::current(),
                                      &MakeDemoCompanyAtFirstStart);
    // "Ispiši tablicu" of every list prints through the list printout.
    ListTablePrinter listPrinter;
    ListPrinter::install(&listPrinter);
    TMainForm mainForm(data, settings);
    mainWindow = &mainForm;

    while (shown.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    splash->hide();
    delete splash;

    mainForm.show();
    if (openOrderId >= 0) {
        // After the on-show step has connected to the database.
        QTimer::singleShot(0, &mainForm, [&mainForm, &data, openOrderId] {
            if (mainForm.showCount() == 0)
                mainForm.runShowStep();
            if (data.DB.isOpen())
                mainForm.OpenOrder(openOrderId);
        });
    }
    const int rc = QApplication::exec();
    limitRemainingLifetime(terminationGraceMs(), rc);
    mainWindow = nullptr;
    db::ConnectWaiting::install(nullptr);
    data.DB.close();
    return rc;
}

// The mode of the command line in the application its row asks for.
int runMode(const CommandLine &line, int &argc, char **argv)
{
    const CommandApplication kind = line.application();
    if ((kind == CommandApplication::Gui || kind == CommandApplication::Widgets) && !line.needsScreen()
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Drawing pages needs fonts, not a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QCoreApplication> app;
    switch (kind) {
    case CommandApplication::None:
    case CommandApplication::MainWindow:
        break;
    case CommandApplication::Core:
        app = std::make_unique<QCoreApplication>(argc, argv);
        break;
    case CommandApplication::Gui:
        app = std::make_unique<QGuiApplication>(argc, argv);
        break;
    case CommandApplication::Widgets:
        applyNumberAndDateConventions();
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(kProductName);
        installQtTranslations(*static_cast<QApplication *>(app.get()));
        KeepWindowsOnScreen();
        break;
    }

    switch (line.mode()) {
    case CommandMode::Program:
        return runProgram(argc, argv);
    case CommandMode::OpenOrder:
        return runProgram(argc, argv, line.id());
    case CommandMode::Help:
        out() << CommandLine::usage();
        out().flush();
        return 0;
    case CommandMode::Version:
        out() << kProductName << ' ' << kSplashVersion << '\n';
        out().flush();
        return 0;
    case CommandMode::CreateDb:
        return createDatabase(line);
    case CommandMode::UpgradeDb:
        return upgradeDatabase(line);
    case CommandMode::Stays:
        return evaluateStays(line);
    case CommandMode::PrintOrder:
        return printOrderCommand(line, out(), err());
    case CommandMode::Settlement:
        return settlementCommand(line, out(), err());
    case CommandMode::PrintEmployees:
        return printCommand(line, out(), err());
    case CommandMode::ImportRates:
        return rateImportCommand(line, out(), err());
    case CommandMode::CashJournal:
        return cashJournalCommand(line, out(), err());
    case CommandMode::EmployeeCard:
        return employeeCardCommand(line, out(), err());
    case CommandMode::Register:
        return registerCommand(line, out(), err());
    case CommandMode::StatusCheck:
        return statusCheckCommand(line, out(), err());
    case CommandMode::FuelConsumption:
        return fuelConsumptionCommand(line, out(), err());
    case CommandMode::FuelPurchases:
        return fuelPurchasesCommand(line, out(), err());
    case CommandMode::FuelSummary:
        return fuelSummaryCommand(line, out(), err());
    case CommandMode::CashBalance:
        return cashBalanceCommand(line, out(), err());
    case CommandMode::Backup:
        return backupCommand(line, out(), err());
    case CommandMode::Restore:
        return restoreCommand(line, out(), err());
    }
    return 2;
}

int dispatch(int argc, char **argv);

} // namespace

int main(int argc, char **argv)
{
    ReadLocalTimeZoneOnce();
    // Questions and messages in Qt's boxes, long printouts with their
    // progress window.
    static QtPrompter qtPrompter;
    Prompter::setProgramPrompter(&qtPrompter);
    static ProgressWindow progressWindow;
    PrintProgress::setProgramProgress(&progressWindow);
    const int rc = dispatch(argc, argv);
    // The engine's shutdown at the end of the process gets the grace time.
    limitRemainingLifetime(terminationGraceMs(), rc);
    return rc;
}

namespace {

int dispatch(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::parse(args);
    if (!line.isValid())
        return fail(line.error().chopped(1), 2);
    // The command-line modes end at once on a termination request and say
    // when their connect waits for another program; the program's windows
    // set up their own.
    static CommandLineWaiting commandLineWaiting;
    if (line.application() != CommandApplication::MainWindow) {
        endOnTerminationSignals();
        db::ConnectWaiting::install(&commandLineWaiting);
    }
    return runMode(line, argc, argv);
}

} // namespace
