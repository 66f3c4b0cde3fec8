// Start-up: where the default database lives, how the connection is built
// from the settings, and the main window's showing step against real
// databases.

#include "core/DatabaseCreator.h"
#include "core/DefaultDatabase.h"
#include "core/FirstStart.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "core/TDataModule1.h"
#include "core/CurrencyList.h"
#include "core/ui/FirstStartDialog.h"
#include "core/ui/TOptionForm.h"
#include "demo/CompanyCatalogue.h"
#include "demo/CompanyGenerator.h"
#include "reference/ui/TObradaValuta.h"
#include "main/ui/TMainForm.h"
#include "support/FbServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// Each test starts with no stored settings files and an empty DB path in the shared
// Settings::current(). Several tests that write through that shared object put back the values
// later tests depend on before they end.
class TestStartUp : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration folder for the whole run; it is removed together with the test
    // object.
    QTemporaryDir m_config;

    // Creates the parent folders and a one-byte file, enough for the path to exist and not be
    // empty.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Every test after this one runs with KALVOR_CONFIG_DIR set to this folder.
        qputenv("KALVOR_CONFIG_DIR", m_config.path().toLocal8Bit());
    }

    void init()
    {
        // Both settings files are removed and the shared settings are reloaded, so each test
        // begins with nothing stored and no database path.
        QFile::remove(machineSettingsFile());
        QFile::remove(userSettingsFile());
        Settings::current().setDefault(QStringLiteral("DB"), QString());
        Settings::current().load();
    }

    void defaultLocation_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("copyExists");
        QTest::addColumn<QString>("expected"); // "program" or "copy"
        QTest::addColumn<bool>("copyFailure");
        QTest::addColumn<bool>("userFolderBlocked");
        // A writable program folder keeps the database delivered in it, unless a user copy already
        // exists, in which case the copy is preferred.
        QTest::newRow("fixed disk, no copy") << true << true << false << "program" << false << false;
        QTest::newRow("fixed disk, copy present") << true << true << true << "copy" << false << false;
        // A read-only program folder leads to the user copy in each case: when the copy exists,
        // when it can be made, and when there is nothing to copy.
        QTest::newRow("read-only folder, first start") << false << true << false << "copy" << false << false;
        QTest::newRow("read-only folder, copy present") << false << true << true << "copy" << false << false;
        QTest::newRow("read-only folder, nothing to copy") << false << false << false << "copy" << false << false;
        // A file in the place of the user folder makes the copy fail. The choice then falls back
        // to the program folder's database, and one message names both paths.
        QTest::newRow("read-only folder, copy fails") << false << true << false << "program" << true << true;
    }
    void defaultLocation()
    {
        QFETCH(bool, writable);
        QFETCH(bool, sourceExists);
        QFETCH(bool, copyExists);
        QFETCH(QString, expected);
        QFETCH(bool, copyFailure);
        QFETCH(bool, userFolderBlocked);
        QTemporaryDir dir;
        // The places are built by hand, so writability comes from the row and not from the
        // temporary folder's real permissions.
        DefaultDatabasePlaces places;
        places.programFolder = dir.filePath(QStringLiteral("program"));
        places.userCopy = dir.filePath(QStringLiteral("user/data/kalvbaza.fdb"));
        places.programFolderWritable = writable;
        // The delivered database is expected at Baza/kalvbaza.fdb under the program folder.
        const QString source = programFolderDatabase(places.programFolder);
        QCOMPARE(source, places.programFolder + QStringLiteral("/Baza/kalvbaza.fdb"));
        if (sourceExists)
            touch(source);
        if (userFolderBlocked)
            touch(dir.filePath(QStringLiteral("user"))); // a file where the folder should be
        if (copyExists) {
            touch(places.userCopy);
            // The existing copy is made read-only for its owner, so the check below can see that
            // the attribute is cleared when the copy is chosen.
            QFile::setPermissions(places.userCopy, QFileDevice::ReadOwner);
        }
        test::ScriptedPrompter prompter;
        const QString chosen = decideDefaultDatabase(places, prompter);
        QCOMPARE(chosen, expected == QLatin1String("program") ? source : places.userCopy);
        if (copyFailure) {
            QCOMPARE(prompter.messages,
                     QStringList{QStringLiteral("Greška prilikom kopiranja baze na lokalni disk! Kontaktirajte autora."
                                                "\n\n")
                                 + source + QLatin1Char('\n') + places.userCopy});
        } else {
            QVERIFY(prompter.messages.isEmpty());
        }
        if (chosen == places.userCopy && QFileInfo::exists(places.userCopy))
            QVERIFY(QFileInfo(places.userCopy).isWritable()); // read-only attribute cleared
        if (!sourceExists)
            QVERIFY(!QFileInfo::exists(places.userCopy)); // made at start, not here
    }

    void connectionFromSettings_data()
    {
        QTest::addColumn<int>("local");
        QTest::addColumn<int>("prompt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withLogin");
        // A local setting uses the path alone, while a server setting joins host and path with a
        // colon. Prompt mode turns off the stored login so that the user is asked.
        QTest::newRow("local") << 1 << 0 << "/data/k.fdb" << true;
        QTest::newRow("server") << 0 << 0 << "db.local:/data/k.fdb" << true;
        QTest::newRow("server, prompt") << 0 << 1 << "db.local:/data/k.fdb" << false;
    }
    void connectionFromSettings()
    {
        QFETCH(int, local);
        QFETCH(int, prompt);
        QFETCH(QString, name);
        QFETCH(bool, withLogin);
        Settings s;
        s.set(QStringLiteral("DB"), QStringLiteral("/data/k.fdb"));
        s.set(QStringLiteral("Server"), QStringLiteral("db.local"));
        s.set(QStringLiteral("Local"), local);
        s.set(QStringLiteral("Prompt"), prompt);
        // The user and password are expected to be the same whatever the other settings hold.
        const db::ConnectParams p = connectParamsFromSettings(s);
        QCOMPARE(p.databaseName, name);
        QCOMPARE(p.withLogin, withLogin);
        QCOMPARE(p.user, QStringLiteral("SYSDBA"));
        QCOMPARE(p.password, QStringLiteral("korimatno"));
    }

    void missingDefaultDatabaseIsCreatedButAnExplicitPathIsNot()
    {
        QTemporaryDir dir;
        DefaultDatabasePlaces places;
        places.programFolder = dir.path();
        places.userCopy = dir.filePath(QStringLiteral("user/kalvbaza.fdb"));
        test::ScriptedPrompter prompter;

        // An explicit path in the settings: nothing is created anywhere.
        const QString named = dir.filePath(QStringLiteral("named.fdb"));
        {
            // A separate Settings object stores the path and is then discarded, so the object used
            // below has to read the path from the stored file.
            Settings s;
            s.set(QStringLiteral("DB"), named);
            QVERIFY(s.write({QStringLiteral("DB")}));
        }
        Settings settings;
        // With a stored explicit path the call keeps that path and creates neither the named file
        // nor the default database.
        prepareSettingsAndDefaultDatabase(settings, places, prompter);
        QCOMPARE(settings.text(QStringLiteral("DB")), named);
        QVERIFY(!QFileInfo::exists(named));
        QVERIFY(!QFileInfo::exists(programFolderDatabase(dir.path())));

        // No stored path: the default database is created with the full schema.
        QFile::remove(machineSettingsFile());
        // With no stored path the default database is made in the program folder and recorded in
        // the settings; it opens with BLPROMET present, which is how the test checks for the full
        // schema.
        const QString path = prepareSettingsAndDefaultDatabase(settings, places, prompter);
        QCOMPARE(path, programFolderDatabase(dir.path()));
        QCOMPARE(settings.text(QStringLiteral("DB")), path);
        QVERIFY(QFileInfo::exists(path));
        TDataModule1 data;
        QVERIFY(data.OpenDatabase(settings, prompter));
        QVERIFY(data.tableNames().contains(QStringLiteral("BLPROMET")));
        QVERIFY(prompter.messages.isEmpty());
    }

    void installedProgramWithoutDeliveredDatabaseCreatesTheUsersCopy()
    {
        QTemporaryDir dir;
        DefaultDatabasePlaces places;
        places.programFolder = dir.filePath(QStringLiteral("program"));
        places.userCopy = dir.filePath(QStringLiteral("user/data/kalvbaza.fdb"));
        places.programFolderWritable = false;
        test::ScriptedPrompter prompter;
        Settings settings;
        // With a read-only program folder and no delivered database, the user copy is created
        // directly with the schema, nothing is placed in the program folder, and no message
        // appears.
        const QString path = prepareSettingsAndDefaultDatabase(settings, places, prompter);
        QCOMPARE(path, places.userCopy);
        QVERIFY(QFileInfo::exists(places.userCopy));
        QVERIFY(!QFileInfo::exists(programFolderDatabase(places.programFolder)));
        TDataModule1 data;
        QVERIFY(data.OpenDatabase(settings, prompter));
        QVERIFY(data.tableNames().contains(QStringLiteral("NALOZI")));
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.join(u'|')));
        data.DB.close();
    }

    // The first start: asked only while no settings are stored; an answer is
    // stored at once, a postponed or invalid one stores nothing.
    void firstStart_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("words");
        const int notFirst = int(FirstStartResult::NotFirstStart), later = int(FirstStartResult::Postponed),
                  own = int(FirstStartResult::OwnCompany);
        // Anything stored counts as not the first start: no dialog is shown, and the currency
        // words keep their default.
        QTest::newRow("settings stored") << true << true << "Tvrtka d.o.o." << "EUR" << notFirst << "kuna";
        QTest::newRow("left for later") << false << false << "" << "EUR" << later << "kuna";
        // The currency is read without regard to case and stored in upper case. EUR sets the euro
        // words and the masculine flag, while HRK keeps kuna.
        QTest::newRow("company in euro") << false << true << "Prijevoz Ćorić d.o.o." << "eur" << own << "euro";
        QTest::newRow("company in kuna") << false << true << "Prijevoz Ćorić d.o.o." << "HRK" << own << "kuna";
        // A blank company name or an empty currency is treated like postponing, and nothing is
        // stored.
        QTest::newRow("no company name") << false << true << "  " << "EUR" << later << "kuna";
        QTest::newRow("no currency") << false << true << "Tvrtka d.o.o." << "" << later << "kuna";
    }
    void firstStart()
    {
        QFETCH(bool, stored);
        QFETCH(bool, answered);
        QFETCH(QString, company);
        QFETCH(QString, currency);
        QFETCH(int, result);
        QFETCH(QString, words);
        QTemporaryDir dir;
        if (stored) {
            Settings s;
            // Storing a single key is enough for the settings to count as stored.
            QVERIFY(s.write({QStringLiteral("Naslov")}));
        }
        test::ScriptedPrompter prompter;
        FirstStartAnswer answer;
        answer.company = company;
        answer.place = QStringLiteral("Karlovac");
        answer.currency = currency;
        if (answered)
            prompter.firstStarts.enqueue(answer);
        bool demoMade = false;
        Settings settings;
        // The demo callback sets demoMade when it is called. None of these answers chooses the
        // demo, so the flag must stay false.
        const auto got = AskFirstStart(settings, dir.filePath(QStringLiteral("kalvbaza.fdb")), prompter,
                                       [&](Settings &, const QString &) { return demoMade = true; });
        QCOMPARE(int(got), result);
        QVERIFY(!demoMade);
        QCOMPARE(prompter.dialogs.count(QStringLiteral("first start")), stored ? 0 : 1);
        // The machine settings file exists afterwards only when settings were stored beforehand or
        // an own company was answered.
        QCOMPARE(QFileInfo::exists(machineSettingsFile()), stored || result == int(FirstStartResult::OwnCompany));
        Settings reread;
        reread.load();
        QCOMPARE(reread.text(QStringLiteral("SlovaValuta")), words);
        if (result == int(FirstStartResult::OwnCompany)) {
            QCOMPARE(reread.text(QStringLiteral("Tvrtka")), company);
            QCOMPARE(reread.text(QStringLiteral("MjObracun")), QStringLiteral("Karlovac"));
            QCOMPARE(reread.text(QStringLiteral("DefValuta")), currency.toUpper());
            QCOMPARE(reread.flag(QStringLiteral("SlovaMuskiRod")), currency.toUpper() == QLatin1String("EUR"));
        } else {
            // When no answer is stored, the company name reads back as the default.
            QCOMPARE(reread.text(QStringLiteral("Tvrtka")), QStringLiteral("Prijevozničko poduzeće"));
        }
    }

    // The demo company chosen at the first start lives beside the default
    // database, which stays as it was; the program opens the demo.
    void firstStartDemoCompany()
    {
        QTemporaryDir dir;
        DefaultDatabasePlaces places;
        places.programFolder = dir.path();
        places.userCopy = dir.filePath(QStringLiteral("user/kalvbaza.fdb"));
        test::ScriptedPrompter prompter;
        FirstStartAnswer demo;
        demo.choice = FirstStartAnswer::Choice::DemoCompany;
        prompter.firstStarts.enqueue(demo);
        Settings settings;
        // The callback builds the demo company at the path it is given, with a fixed day for its
        // data, and reports success.
        const QString path = prepareSettingsAndDefaultDatabase(
            settings, places, prompter, [](Settings &s, const QString &at) {
                companygen::CompanyGenerator::makeDemoCompany(s, at, QDate(2026, 3, 15));
                return true;
            });
        // The default database itself is not created. The demo file sits in the same folder under
        // its own name, and the stored DB points to it.
        QVERIFY(!QFileInfo::exists(path));
        const QString demoPath = QFileInfo(path).absoluteDir().filePath(QStringLiteral("kalvor_demo.fdb"));
        QCOMPARE(settings.text(QStringLiteral("DB")), demoPath);
        Settings reread;
        reread.load();
        QCOMPARE(reread.text(QStringLiteral("DB")), demoPath);
        QCOMPARE(reread.text(QStringLiteral("Tvrtka")), companygen::CompanyCatalogue::companyName());
        QCOMPARE(reread.text(QStringLiteral("DefValuta")), QStringLiteral("EUR"));
        QCOMPARE(reread.text(QStringLiteral("DomacaDrzava")), QStringLiteral("Hrvatska"));
        TDataModule1 data;
        QVERIFY(data.OpenDatabase(reread, prompter));
        // The demo database opens from the re-read settings and already holds orders.
        QVERIFY(data.scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt() > 0);
        data.DB.close();
        // The next start asks nothing.
        prompter.firstStarts.enqueue(demo);
        Settings again;
        // A second demo answer is queued and this callback would fail, but because settings are
        // now stored no dialog is shown: the count of first-start dialogs stays at 1 and the demo
        // path is kept.
        prepareSettingsAndDefaultDatabase(again, places, prompter, [](Settings &, const QString &) { return false; });
        QCOMPARE(prompter.dialogs.count(QStringLiteral("first start")), 1);
        QCOMPARE(again.text(QStringLiteral("DB")), demoPath);
    }

    // The dialog keeps a company without a name open with the reason, and
    // gives the answer it was filled with; "Demo tvrtka" answers the demo.
    void firstStartDialog()
    {
        test::ScriptedPrompter prompter;
        // The dialog starts with EUR chosen. OK with an empty name records the message and leaves
        // the dialog shown.
        FirstStartDialog dialog({});
        dialog.show();
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("uRedu"));
        QVERIFY(ok);
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("valutaObracuna"))->currentText(), QStringLiteral("EUR"));
        ok->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Upišite naziv tvrtke.")});
        // The name is set directly and the place is typed key by key; both reach the answer.
        dialog.findChild<QLineEdit *>(QStringLiteral("nazivTvrtke"))->setText(QStringLiteral("Ćorić d.o.o."));
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("mjesto")), QStringLiteral("Sisak"));
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.answer().company, QStringLiteral("Ćorić d.o.o."));
        QCOMPARE(dialog.answer().place, QStringLiteral("Sisak"));
        QCOMPARE(dialog.answer().choice, FirstStartAnswer::Choice::OwnCompany);

        FirstStartDialog second({});
        second.show();
        // The demo button accepts the dialog by itself, without a company name.
        second.findChild<QPushButton *>(QStringLiteral("demoTvrtka"))->click();
        QCOMPARE(second.result(), int(QDialog::Accepted));
        QCOMPARE(second.answer().choice, FirstStartAnswer::Choice::DemoCompany);
    }

    // An installed program (<prefix>/bin beside <prefix>/share/kalvor) is a
    // read-only install even where its folder can be written, and finds its
    // manual among the installed files; a program in a build folder keeps
    // both beside itself. "Uputstva" says so when the manual is missing.
    void installedProgramAndItsManual()
    {
        QTemporaryDir dir;
        const QString bin = dir.filePath(QStringLiteral("usr/bin"));
        const QString installedManual = dir.filePath(QStringLiteral("usr/share/kalvor/docs/upute.pdf"));
        QVERIFY(QDir().mkpath(bin));
        touch(installedManual);
        // The installed layout is treated as read-only even though the bin folder can be written,
        // so the user copy is chosen for it.
        QVERIFY(isInstalledProgram(bin));
        QVERIFY(QFileInfo(bin).isWritable());
        const DefaultDatabasePlaces installed = DefaultDatabasePlaces::forProgramFolder(bin);
        QVERIFY(!installed.programFolderWritable);
        test::ScriptedPrompter prompter;
        QCOMPARE(decideDefaultDatabase(installed, prompter), installed.userCopy);
        // The manual is found under the installed share folder.
        QCOMPARE(manualFile(bin), installedManual);

        const QString build = dir.filePath(QStringLiteral("build"));
        QVERIFY(QDir().mkpath(build));
        QVERIFY(!isInstalledProgram(build));
        QVERIFY(DefaultDatabasePlaces::forProgramFolder(build).programFolderWritable);
        // In a build folder the manual's path is given beside the program whether or not the file
        // exists.
        QCOMPARE(manualFile(build), build + QStringLiteral("/docs/upute.pdf")); // not there yet
        touch(build + QStringLiteral("/docs/upute.pdf"));
        QCOMPARE(manualFile(build), build + QStringLiteral("/docs/upute.pdf"));

        // A bin folder without the installed files is a plain folder.
        QVERIFY(!isInstalledProgram(dir.filePath(QStringLiteral("opt/bin"))));

        TDataModule1 data;
        TMainForm form(data, Settings::current());
        const QString missing = dir.filePath(QStringLiteral("nowhere/upute.pdf"));
        // Opening a missing manual records exactly one message, which names the path.
        form.openManualFile(missing);
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Datoteka s uputstvima nije pronađena:\n") + missing
                             + QStringLiteral("\n\nObratite se administratoru.")});
    }

    void mainWindowPanelsAndMenu()
    {
        TDataModule1 data;
        TMainForm form(data, Settings::current());
        // Panel 0 holds the program name. Panel 2 holds a clock: the time, three spaces, then the
        // date ending in a full stop. Panel 3 only has to be non-empty.
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Kalvor"));
        QVERIFY(!form.statusPanelText(3).isEmpty());
        static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d   \\d\\d\\.\\d\\d\\.\\d{4}\\.$"));
        QVERIFY2(clock.match(form.statusPanelText(2)).hasMatch(), qPrintable(form.statusPanelText(2)));
        QCOMPARE(form.windowTitle(), QStringLiteral("Kalvor"));
        auto *exit = form.findChild<QAction *>(QStringLiteral("actionIzlazak"));
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("Izlazak"));
        QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+X")));
        QVERIFY(form.findChild<QAction *>(QStringLiteral("actionAutor")));
        QVERIFY(form.findChild<QAction *>(QStringLiteral("actionOpcije")));
        // Menu texts are compared word for word, as the user sees them.
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("actionValute"))->text(), QStringLiteral("Valute, tečaj/kurs"));
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("actionDrzave"))->text(), QStringLiteral("Države, dnevnice"));
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("actionDjelatnici"))->text(), QStringLiteral("Djelatnici"));
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("actionVozila"))->text(), QStringLiteral("Vozila"));
    }

    void failedConnectShowsTheMessageOnceAndTheWindowStays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("server that does not answer") << "noserver";
    }
    // Each kind of failure is expected to give exactly one message, while the window stays shown
    // with no open database and a recorded error.
    void failedConnectShowsTheMessageOnceAndTheWindowStays()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("k.fdb"));
        if (kind == QLatin1String("garbage"))
            touch(path);
        // The failing settings go into the shared settings and are written, so the window reads
        // them the way a real start would.
        Settings &settings = Settings::current();
        settings.set(QStringLiteral("DB"), path);
        // Nothing listens on this loopback port: the connect is refused.
        const bool noServer = kind == QLatin1String("noserver");
        settings.set(QStringLiteral("Local"), noServer ? 0 : 1);
        settings.set(QStringLiteral("Server"), noServer ? QStringLiteral("127.0.0.1/3059") : QString());
        QVERIFY(settings.write());
        test::ScriptedPrompter prompter;
        TDataModule1 data;
        TMainForm form(data, settings);
        form.show();
        // The showing step is awaited through the event loop rather than assumed to be done when
        // show() returns.
        QTRY_COMPARE(form.showCount(), 1);
        // A file that is no database is named as such, with what to do.
        const QString expected = kind == QLatin1String("garbage")
            ? db::DbError::causeMessage(db::DbError::Cause::FileDamaged, path)
            : QStringLiteral("Greška - baza nije dobro konfigurirana!\nRad nije moguć. Kontaktirajte autora!");
        QCOMPARE(prompter.messages, QStringList{expected});
        QVERIFY(form.isVisible());
        QVERIFY(!data.DB.isOpen());
        QVERIFY(!data.lastError().isEmpty());
        QVERIFY(!QFileInfo::exists(path) || kind == QLatin1String("garbage")); // never created silently
        // Local is set back to 1 and written, so later tests do not start against the unreachable
        // server.
        settings.set(QStringLiteral("Local"), 1);
        QVERIFY(settings.write());
    }

    void promptModeAsksAtEveryConnect()
    {
        // A scratch test database is made and then closed, so only the window's connect opens it.
        db::Database scratch;
        test::TestDatabase database(scratch);
        database.close();
        Settings &settings = Settings::current();
        settings.set(QStringLiteral("DB"), database.path());
        settings.set(QStringLiteral("Prompt"), 1);
        QVERIFY(settings.write());
        test::ScriptedPrompter prompter;
        // There is one scripted login for each connect: the first showing step and the one after
        // the settings screen each use one.
        prompter.logins.enqueue({true, QStringLiteral("SYSDBA"), QStringLiteral("x")});
        prompter.logins.enqueue({true, QStringLiteral("SYSDBA"), QStringLiteral("x")});
        TDataModule1 data;
        TMainForm form(data, settings);
        QVERIFY(form.runShowStep());
        QVERIFY(form.runShowStep()); // after the settings screen closes
        QCOMPARE(prompter.dialogs,
                 QStringList(2, QStringLiteral("login:") + database.path()));
        QVERIFY(prompter.messages.isEmpty());
        // A cancelled login leaves the program without a database, with the message.
        QVERIFY(!form.runShowStep());
        QCOMPARE(prompter.messages.size(), 1);
        // Prompt is set back to 0 and written for the tests that follow.
        settings.set(QStringLiteral("Prompt"), 0);
        QVERIFY(settings.write());
    }

    void closingTheSettingsScreenReconnectsAndReloads()
    {
        db::Database scratch;
        test::TestDatabase database(scratch);
        // EUR exists before the window connects. USD is inserted only later, through a separate
        // short-lived connection.
        VERIFY_DB(database.exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR', 'Euro')")));
        database.close();
        Settings &settings = Settings::current();
        settings.set(QStringLiteral("DB"), database.path());
        QVERIFY(settings.write());
        test::ScriptedPrompter prompter;
        TDataModule1 data;
        TMainForm form(data, settings);
        QVERIFY(form.runShowStep());
        TOptionForm *options = form.optionForm();
        // "Postavi za obračunsku valutu" on the currency screen chooses it in
        // the settings screen's list.
        auto *accounting = options->findChild<QComboBox *>(QStringLiteral("DefValuta"));
        QVERIFY(accounting);
        VERIFY_DB(database.open(); database.exec(QStringLiteral("INSERT INTO VALUTE VALUES ('USD', 'Dolar')")); database.close());
        // The currency screen's signal is emitted directly. The settings screen's list then shows
        // USD, compared by its code through ItemCode.
        emit form.findChild<TObradaValuta *>()->accountingCurrencyChosen(QStringLiteral("USD"));
        QCOMPARE(ItemCode(accounting->currentText()), QStringLiteral("USD"));
        auto *title = options->findChild<QLineEdit *>(QStringLiteral("Naslov"));
        QVERIFY(title);

        // "Otkaži": the edit is dropped, the database is opened again.
        QTimer::singleShot(0, options, [&] {
            QCOMPARE(options->findChild<QTabWidget *>(QStringLiteral("tabs"))->currentIndex(), 0);
            title->setText(QStringLiteral("Neželjeni naslov"));
            options->findChild<QPushButton *>(QStringLiteral("otkazi"))->click();
        });
        // The zero-delay timer runs while the settings screen is open inside openOptions(). It
        // checks that the screen opens on its first tab, edits the title and cancels.
        form.openOptions();
        // Each time the settings screen closes the showing step runs again, so the count rises to
        // 2 and the database is open again.
        QCOMPARE(form.showCount(), 2);
        QVERIFY(data.DB.isOpen());
        QVERIFY(title->text() != QStringLiteral("Neželjeni naslov"));

        // "Snimi promjene": the new title is stored and shown.
        QTimer::singleShot(0, options, [&] {
            title->setText(QStringLiteral("Prijevoz Đurđevac"));
            options->findChild<QPushButton *>(QStringLiteral("snimiPromjene"))->click();
        });
        form.openOptions();
        QCOMPARE(form.showCount(), 3);
        // After saving, the new title appears in the main window's title panel.
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("titlePanel"))->text(), QStringLiteral("Prijevoz Đurđevac"));
        QVERIFY(prompter.messages.isEmpty());
        // The shared settings are reset and written, so the next tests do not inherit this
        // database path or title.
        settings.resetToDefaults();
        QVERIFY(settings.write());
    }

    void detailSwitchFollowsTheSettingAndIsStoredAtExit()
    {
        db::Database scratch;
        test::TestDatabase database(scratch);
        database.close();
        Settings &settings = Settings::current();
        settings.set(QStringLiteral("DB"), database.path());
        // The stored detail switch is off, so the checkable action starts unchecked.
        settings.set(QStringLiteral("PrikaziDetalje"), 0);
        QVERIFY(settings.write());
        test::ScriptedPrompter prompter;
        TDataModule1 data;
        TMainForm form(data, settings);
        QVERIFY(form.runShowStep());
        auto *details = form.findChild<QAction *>(QStringLiteral("actionPodaciONalogu"));
        QVERIFY(details && details->isCheckable());
        QVERIFY(!details->isChecked());
        details->trigger();
        QVERIFY(form.detailsVisible());
        // Exiting writes the switch's new state, which a fresh Settings then reads back as set.
        form.exitProgram();
        Settings stored;
        stored.load();
        QVERIFY(stored.flag(QStringLiteral("PrikaziDetalje")));
    }

    void wrongPasswordOnTheServerGivesTheMessageOnce()
    {
        // This test needs a running server.
        KALVOR_REQUIRE_FB_SERVER();
        test::ServerDatabase server;
        try {
            // A base-only database is made on the server; any database error fails the test with
            // its message.
            createBaseDatabase(server.params());
        } catch (const db::DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
        const test::FbServer &fb = test::FbServer::instance();
        Settings &settings = Settings::current();
        settings.set(QStringLiteral("Local"), 0);
        settings.set(QStringLiteral("Server"), fb.host());
        settings.set(QStringLiteral("DB"), server.path());
        // USER and USER2 carry the login, and the password is made wrong for the first show.
        settings.set(QStringLiteral("USER"), fb.user());
        settings.set(QStringLiteral("USER2"), fb.password() + QStringLiteral("-wrong"));
        QVERIFY(settings.write());
        test::ScriptedPrompter prompter;
        TDataModule1 data;
        TMainForm form(data, settings);
        form.show();
        QTRY_COMPARE(form.showCount(), 1);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(form.isVisible());

        // With the right password the same base-only database is upgraded.
        settings.set(QStringLiteral("USER2"), fb.password());
        QVERIFY(settings.write());
        // With the right password the same window's showing step connects, the database gains
        // NALOZI, and no new message appears.
        QVERIFY(form.runShowStep());
        QVERIFY(data.tableNames().contains(QStringLiteral("NALOZI")));
        QCOMPARE(prompter.messages.size(), 1);
        data.DB.close();
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
