// The window "Blagajnički dnevnik" driven through its controls: what a show
// resets and what it keeps, the single day with "Automatski", a redraw
// without reading, printing straight to a printer as one job, a database
// error that leaves the preview, the progress of a long journal and its
// stop, and the window's kept position.

#include "cash/ui/TDnevnikBlagajna.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "print/PrintDocument.h"
#include "print/ui/PreviewWidget.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace kalvor;

// Each test gets a new data module, fixture, prompter and window from init. The Settings member
// lives across tests and is reset to its defaults in init.
class TestDnevnikBlagajna : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<TDataModule1> m_data;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<TDnevnikBlagajna> m_window;
    Settings m_settings;

    template<typename T> T *child(const char *name) const
    {
        T *w = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Each call stores an independent entry (IDNALOG -1) with description 'Polog'. The currency is
    // EUR unless given.
    void entry(const QDate &date, int kind, double amount, const QString &currency = QStringLiteral("EUR"))
    {
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG,OPIS) "
                                            "VALUES (:D,:T,:V,:I,-1,'Polog')"),
                             {{QStringLiteral("D"), date},
                              {QStringLiteral("T"), kind},
                              {QStringLiteral("V"), currency},
                              {QStringLiteral("I"), amount}}));
    }

    // Returns the texts of one page of the window's current document.
    QStringList pageTexts(int page = 0) const { return m_window->document().page(page).texts(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8());
    }

    void init()
    {
        m_data = std::make_unique<TDataModule1>();
        m_db = std::make_unique<test::TestDatabase>(m_data->DB);
        m_prompter = std::make_unique<test::ScriptedPrompter>();
        m_settings.resetToDefaults();
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')")));
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('USD','dolar')")));
        m_window = std::make_unique<TDnevnikBlagajna>(*m_data, m_settings);
    }

    void cleanup()
    {
        m_window.reset();
        m_prompter.reset();
        m_db.reset();
        m_data.reset();
    }

    void showResetsTheDatesAndDrawsTheJournal()
    {
        // The entries are dated relative to the current date because show sets the period from
        // yesterday to today.
        const QDate today = QDate::currentDate();
        entry(today.addDays(-3), 4, 100);
        entry(today, 5, 30);
        entry(today, 4, 7, QStringLiteral("USD"));
        m_window->show();
        QCOMPARE(child<QDateEdit>("dtOd")->date(), today.addDays(-1));
        QCOMPARE(child<QDateEdit>("dtDo")->date(), today);
        QVERIFY(child<QDateEdit>("dtDo")->isEnabled());
        QVERIFY(!child<QCheckBox>("cbAutomatski")->isEnabled());
        QVERIFY(child<QCheckBox>("cbOznake")->isChecked());
        QCOMPARE(child<QComboBox>("cbValuta")->count(), 2);
        child<QComboBox>("cbValuta")->setCurrentText(QStringLiteral("EUR"));
        QVERIFY(m_window->refresh());
        // In EUR, the 100 from three days ago lies before the period and is carried into lbSaldo.
        // The USD 7 is left out of every figure.
        QCOMPARE(child<QLabel>("lbSaldo")->text(), QStringLiteral("100,00"));
        QCOMPARE(child<QLabel>("lbPromet")->text(), QStringLiteral("100,00"));
        QCOMPARE(m_window->document().pageCount(), 1);
        QCOMPARE(m_window->preview()->thumbnailCount(), 1);
        QVERIFY(pageTexts().contains(QStringLiteral("30,00")));
        QVERIFY(pageTexts().contains(QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE")));

        // A second show keeps the currency and resets the dates.
        m_window->hide();
        child<QDateEdit>("dtOd")->setDate(QDate(2020, 1, 1));
        m_window->show();
        QCOMPARE(child<QDateEdit>("dtOd")->date(), today.addDays(-1));
        QCOMPARE(child<QComboBox>("cbValuta")->currentText(), QStringLiteral("EUR"));
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void openedOnAPeriodOfItsOwn()
    {
        entry(QDate(2026, 3, 4), 4, 10, QStringLiteral("USD"));
        // A window built with its own currency and period uses them instead of the defaults, so it
        // reads only the single USD entry of March 2026.
        TDnevnikBlagajna window(*m_data, m_settings, QStringLiteral("USD"), QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.show();
        QCOMPARE(window.journal().choices().currency, QStringLiteral("USD"));
        QCOMPARE(window.journal().choices().from, QDate(2026, 3, 1));
        QCOMPARE(window.journal().entries().size(), 1);
    }

    void dayWithAutomaticNumbers()
    {
        // Day 3 has two entries, and 10, 14 and 20 March have one each.
        for (int d : {3, 3, 10, 14, 20})
            entry(QDate(2026, 3, d), 4, 5);
        m_window->show();
        child<QCheckBox>("cbDan")->click();
        QVERIFY(!child<QDateEdit>("dtDo")->isEnabled());
        QVERIFY(child<QCheckBox>("cbAutomatski")->isEnabled());
        child<QDateEdit>("dtOd")->setDate(QDate(2026, 3, 15));
        child<QCheckBox>("cbAutomatski")->click();
        // For 15 March the earlier days with entries are 3, 10 and 14. That counts day 3 once, so
        // three journals come before and the current one is 4. The previous journal is 3, dated 14
        // March.
        QCOMPARE(child<QLineEdit>("edAktualni")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLineEdit>("edPrethodni")->text(), QStringLiteral("3"));
        QVERIFY(pageTexts().contains(QStringLiteral("Redni broj dnevnika - izvještaja: 4")));
        QVERIFY(pageTexts().contains(QStringLiteral(" 14.03.2026  Dnevnik br:3")));
        // The numbers are computed only at the click.
        child<QCheckBox>("cbAutomatski")->click();
        child<QDateEdit>("dtOd")->setDate(QDate(2026, 3, 20));
        QVERIFY(m_window->refresh());
        QCOMPARE(child<QLineEdit>("edAktualni")->text(), QStringLiteral("4"));
    }

    // "Boja" and "Valuta" draw again from the entries already read.
    void colourRedrawsWithoutReading()
    {
        entry(QDate::currentDate(), 4, 10);
        m_window->show();
        // This entry is added after show. Its 20,00 stays off the pages until btOsvjezi reads
        // again.
        entry(QDate::currentDate(), 4, 20);
        child<QCheckBox>("cbValutaIspis")->click();
        QVERIFY(pageTexts().contains(QStringLiteral("Redni broj dnevnika - izvještaja: ________     Valuta: EUR (euro)")));
        QVERIFY(!pageTexts().contains(QStringLiteral("20,00")));
        child<QCheckBox>("cbBoja")->click();
        QCOMPARE(m_window->document().page(0).findText(QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE"))->colour,
                 QColor(0, 0, 255));
        child<QPushButton>("btOsvjezi")->click();
        QVERIFY(pageTexts().contains(QStringLiteral("20,00")));
    }

    void printsStraightToThePrinter()
    {
        entry(QDate::currentDate(), 4, 10);
        m_window->show();
        const int previewPages = m_window->document().pageCount();
        const QString path = m_config.filePath(QStringLiteral("dnevnik.pdf"));
        int dialogs = 0;
        QString job;
        // The setup callback counts its calls and records the job name. The first call returns
        // false, so print() fails and no file is made. The second call sends the output to a PDF
        // at path.
        m_window->setPrinterSetup([&](QPrinter &printer) {
            ++dialogs;
            job = printer.docName();
            if (dialogs == 1)
                return false; // cancelled: nothing printed
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        QVERIFY(!m_window->print());
        QVERIFY(!QFile::exists(path));
        child<QPushButton>("btIspisi")->click();
        QCOMPARE(dialogs, 2);
        QCOMPARE(job, QStringLiteral("Kalvor - blagajnički dnevnik"));
        QVERIFY(QFile::exists(path));
        // After printing the document is not busy, and the preview keeps its page count.
        QVERIFY(!m_window->document().isBusy());
        QCOMPARE(m_window->document().pageCount(), previewPages);
        QProcess p;
        // The PDF text is read back with pdftotext. The case is skipped if the tool does not
        // finish within 30 seconds.
        p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            QSKIP("pdftotext did not run");
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE")));
    }

    void databaseErrorKeepsThePreview()
    {
        entry(QDate::currentDate(), 4, 10);
        m_window->show();
        const QStringList before = pageTexts();
        // With the connection closed, refresh fails with exactly one message, and the pages stay
        // as they were.
        m_data->DB.close();
        QVERIFY(!m_window->refresh());
        QCOMPARE(m_prompter->messages.size(), 1);
        QCOMPARE(pageTexts(), before);
    }

    // A journal is drawn with its progress, a step per page; stopped, it
    // leaves the window as it was: the preview, the choices, the figures
    // and what was read.
    void stoppedJournalLeavesTheWindow()
    {
        const QDate today = QDate::currentDate();
        entry(today, 4, 10);
        // Fifty entries 40 days back fill extra pages. With the period moved 60 days back the
        // journal spans 3 pages, against 1 page for today alone.
        for (int i = 0; i < 50; ++i)
            entry(today.addDays(-40), 4, 1 + i);
        m_window->show();
        const QStringList before = pageTexts();
        const QString carriedIn = child<QLabel>("lbSaldo")->text();
        QCOMPARE(m_window->document().pageCount(), 1);

        test::ScriptedProgress progress;
        // stopAt 1 stops the run at step 1 of 3. The preview, the dates, the choices, the entries
        // read and the carried-in balance all remain as before.
        progress.stopAt = 1;
        child<QDateEdit>("dtOd")->setDate(today.addDays(-60));
        QVERIFY(!m_window->refresh());
        QCOMPARE(progress.labels, QStringList{QStringLiteral("Priprema blagajničkog dnevnika…")});
        QCOMPARE(progress.steps, QList<int>{3});
        QCOMPARE(progress.reached, QList<int>{1});
        QCOMPARE(progress.ended, 1);
        QCOMPARE(m_window->document().pageCount(), 1);
        QCOMPARE(m_window->preview()->thumbnailCount(), 1);
        QCOMPARE(pageTexts(), before);
        QCOMPARE(child<QDateEdit>("dtOd")->date(), today.addDays(-1));
        QCOMPARE(m_window->journal().choices().from, today.addDays(-1));
        QCOMPARE(m_window->journal().entries().size(), 1);
        QCOMPARE(child<QLabel>("lbSaldo")->text(), carriedIn);

        // "Boja" stopped at once keeps its box and the black pages.
        progress.stopAt = 0;
        child<QCheckBox>("cbBoja")->click();
        QVERIFY(!child<QCheckBox>("cbBoja")->isChecked());
        QCOMPARE(pageTexts(), before);

        // Let through, the whole period is shown.
        progress.stopAt = -1;
        child<QDateEdit>("dtOd")->setDate(today.addDays(-60));
        QVERIFY(m_window->refresh());
        QCOMPARE(m_window->document().pageCount(), 3);
        QCOMPARE(m_window->preview()->thumbnailCount(), 3);
        QCOMPARE(progress.reached.last(), 2);
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void positionIsKept()
    {
        m_window->show();
        m_window->move(40, 50);
        m_window->resize(900, 700);
        // btPovratak writes the left, top, width and height under the poz group. The stored width
        // matches the window's actual width.
        child<QPushButton>("btPovratak")->click();
        QSettings store(userSettingsFile(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("poz"));
        for (const char *key : {"BlagDnevL", "BlagDnevT", "BlagDnevW", "BlagDnevH"})
            QVERIFY2(store.contains(QString::fromLatin1(key)), key);
        QCOMPARE(store.value(QStringLiteral("BlagDnevW")).toInt(), m_window->width());
    }
};

QTEST_MAIN(TestDnevnikBlagajna)
#include "tst_tdnevnikblagajna.moc"
