/*
 * Drives the TDKalk dialog offscreen over a test database and checks what it shows: the rates
 * offered for the accounting date, the stay list and its editing actions, calculation figures and
 * result rows, saving and loading of stay files, and the text it returns. Each test gets a fresh
 * data module, a TestDatabase over its connection, a ScriptedPrompter, Settings with DnevCorrect 0
 * and SlovaValuta "kuna", and the dialog set to 2024-06-01; cleanup tears them down in reverse
 * order. Stays go in as text built by WriteStayText from lengthStays descriptions and are read
 * back through stays(), the stayList model and named labels. The prompter supplies queued answers
 * and file names and records every message, question and dialog title. Dialogs for a single stay
 * are handled by withStayDialog.
 */
#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "reference/StayText.h"
#include "reference/ui/TDKalk.h"
#include "reference/ui/TDrzavaBoravak.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace kalvor;

namespace {

// A stay from "country|rate|currency|hours[:minutes]", as a length of stay.
Stay lengthStay(const QString &description)
{
    // Fields are split on '|': p[0] country, p[1] amount, p[2] currency, p[3] hours with optional
    // ":minutes".
    const QStringList p = description.split(QLatin1Char('|'));
    const QStringList time = p[3].split(QLatin1Char(':'));
    // For example, "3:15" gives 3 × 60 + 15 = 195 minutes, and "-5" gives -300. ParseAmount takes
    // decimal commas such as "35,5".
    const qint64 minutes = time[0].toLongLong() * 60 + (time.size() > 1 ? time[1].toLongLong() : 0);
    return Stay::ofLength(StayRate{p[0], ParseAmount(p[1]), p[2]}, MinutesToDays(minutes));
}

// The stays keep the order of the descriptions.
QVector<Stay> lengthStays(const QStringList &descriptions)
{
    QVector<Stay> stays;
    for (const QString &d : descriptions)
        stays.append(lengthStay(d));
    return stays;
}

// Countries are joined with spaces, so an order can be compared as one string such as "B A C".
QString countries(const QVector<Stay> &stays)
{
    QStringList names;
    for (const Stay &stay : stays)
        names << stay.country;
    return names.join(QLatin1Char(' '));
}

} // namespace

// The calculator screen "Obračun dnevnica za međunarodna putovanja" driven
// offscreen on a real database: the rates of the accounting date, editing the
// stay list, the calculation and its figures, files and the result.
class TestDKalk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ratesAtTheAccountingDate_data();
    void ratesAtTheAccountingDate();
    void stayListTexts();
    void moveChangeAndDelete();
    void deleteAll_data();
    void deleteAll();
    void calculateWithoutStays();
    void calculate_data();
    void calculate();
    void foreignAllowancesFirst_data();
    void foreignAllowancesFirst();
    void resultRows();
    void totalOfTheAccountingCurrency();
    void saveAndLoad();
    void saveWithoutStays();
    void loadRefusesOtherFiles_data();
    void loadRefusesOtherFiles();
    void saveNeverReplacesTheDatabase();
    void recordAndCancel();

private:
    // Looks the control up by object name anywhere under the dialog. A missing name stops the
    // whole run with qFatal instead of returning null.
    template<typename T> T *child(const char *name) const
    {
        T *w = m_kalk->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void country(const QString &name, double amount, const QString &currency);
    // Runs `trigger`, which opens the stay dialog, and lets `fill` work on the
    // dialog before "Dodaj"/"Promijeni"; a dialog that stays open is cancelled.
    void withStayDialog(const std::function<void()> &trigger, const std::function<void(TDrzavaBoravak *)> &fill);
    QStringList listRow(int row) const;
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    // Selecting a row is what enables or disables the move and delete actions.
    void selectStay(int row) { child<QTableView>("stayList")->selectRow(row); }

    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<TDKalk> m_kalk;
};

// Settings are set before TDKalk is constructed. Rates are inserted as valid from 2024-01-01, so
// they are in force on the accounting date of 2024-06-01.
void TestDKalk::init()
{
    m_dm = std::make_unique<TDataModule1>();
    m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
    m_prompter = std::make_unique<test::ScriptedPrompter>();
    m_settings = std::make_unique<Settings>();
    m_settings->set(QStringLiteral("DnevCorrect"), 0);
    m_settings->set(QStringLiteral("SlovaValuta"), QStringLiteral("kuna"));
    m_kalk = std::make_unique<TDKalk>(*m_dm, *m_settings);
    m_kalk->setAccountingDate(QDate(2024, 6, 1));
}

// The dialog goes first because it was built on the settings and the data module. The test
// database goes before the data module whose connection it wraps.
void TestDKalk::cleanup()
{
    m_kalk.reset();
    m_settings.reset();
    m_prompter.reset();
    m_db.reset();
    m_dm.reset();
}

// The id comes from generator GEN_DRZAVE_ID, and OZNAKA is the first two letters of the name. An
// empty currency leaves the country without a rate; an amount of 0 still inserts one.
void TestDKalk::country(const QString &name, double amount, const QString &currency)
{
    const int id = m_db->scalar(QStringLiteral("SELECT GEN_ID(GEN_DRZAVE_ID,1) FROM RDB$DATABASE")).toInt();
    m_db->exec(QStringLiteral("INSERT INTO DRZAVE (DRZAVA,ID,OZNAKA) VALUES (:N,:I,:O)"),
               {{QStringLiteral("N"), name}, {QStringLiteral("I"), id}, {QStringLiteral("O"), name.left(2)}});
    if (currency.isEmpty())
        return;
    m_db->exec(QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) VALUES (:I,:D,:V,:A)"),
               {{QStringLiteral("I"), id}, {QStringLiteral("D"), QDate(2024, 1, 1)},
                {QStringLiteral("V"), currency}, {QStringLiteral("A"), amount}});
}

void TestDKalk::withStayDialog(const std::function<void()> &trigger,
                               const std::function<void(TDrzavaBoravak *)> &fill)
{
    bool opened = false;
    // The timer fires only once an event loop runs, which is expected while the dialog opened by
    // `trigger` is showing. If no TDrzavaBoravak is found, `opened` stays false and the check
    // after `trigger` fails.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = m_kalk->findChild<TDrzavaBoravak *>();
        if (!dialog)
            return;
        opened = true;
        fill(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("confirm"))->click();
        // A dialog still visible after confirm has refused the input; cancelling it keeps the test
        // from hanging.
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
    });
    trigger();
    QVERIFY(opened);
}

QStringList TestDKalk::listRow(int row) const
{
    // listRow returns each column's display text for one row, in column order.
    const QAbstractItemModel *model = child<QTableView>("stayList")->model();
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data().toString();
    return cells;
}

void TestDKalk::ratesAtTheAccountingDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("countries");

    QTest::newRow("rates in force") << QDate(2024, 6, 1)
                                    << QStringList{"Austrija", "Njemačka", "Srbija"};
    // 2023-12-31 comes before the 2024-01-01 rates, so no country is offered and confirming adds
    // nothing.
    QTest::newRow("no rate yet: no stay can be added") << QDate(2023, 12, 31) << QStringList{};
}

void TestDKalk::ratesAtTheAccountingDate()
{
    QFETCH(QDate, date);
    QFETCH(QStringList, countries);
    // Countries are inserted out of alphabetical order. Italija has a rate of 0 and Island has
    // none; neither is expected among those offered.
    VERIFY_DB(country(QStringLiteral("Srbija"), 20, QStringLiteral("USD")));
    VERIFY_DB(country(QStringLiteral("Njemačka"), 42, QStringLiteral("EUR")));
    VERIFY_DB(country(QStringLiteral("Austrija"), 35, QStringLiteral("EUR")));
    VERIFY_DB(country(QStringLiteral("Italija"), 0, QStringLiteral("EUR")));
    VERIFY_DB(country(QStringLiteral("Island"), 0, QString()));
    m_kalk->setAccountingDate(date);
    m_kalk->show();
    QStringList offered;
    withStayDialog([&] { child<QPushButton>("add")->click(); },
                   [&](TDrzavaBoravak *dialog) {
                       auto *list = dialog->findChild<QComboBox *>(QStringLiteral("country"));
                       for (int i = 0; i < list->count(); ++i)
                           offered << list->itemText(i);
                   });
    QCOMPARE(offered, countries);
    // Confirming the unchanged dialog adds one stay, for the first country offered.
    QCOMPARE(m_kalk->stays().size(), countries.isEmpty() ? 0 : 1);
    QCOMPARE(child<QTableView>("stayList")->model()->rowCount(), int(m_kalk->stays().size()));
    if (!countries.isEmpty()) {
        // The columns are ordinal, country, duration text ("(N/A)" where no entry or exit time was
        // given), rate with two decimals, and currency.
        QCOMPARE(listRow(0), (QStringList{"1", "Austrija", QStringLiteral("03:00 (3 sata) (N/A)"), "35,00", "EUR"}));
        QCOMPARE(text("listedHours"), QStringLiteral("03:00 (3)"));
    }
}

// Shows the list text for a stay given by entry and exit times and for one given by length, and
// the total of listed hours.
void TestDKalk::stayListTexts()
{
    const StayRate serbia{QStringLiteral("Srbija"), 20, QStringLiteral("USD")};
    const Stay entered = Stay::fromEntryExit(serbia, QDateTime(QDate(2024, 5, 6), QTime(6, 30)),
                                             QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
    m_kalk->setStayText(WriteStayText({entered, lengthStay(QStringLiteral("Austrija|1234,5|EUR|24:20"))}));
    QCOMPARE(listRow(0), (QStringList{"1", "Srbija", QStringLiteral("26 sati i 30 min. (06.05.2024 06:30-07.05.2024 09:00)"),
                                      "20,00", "USD"}));
    QCOMPARE(listRow(1), (QStringList{"2", "Austrija", QStringLiteral("1 dan 00:20 (24 sata i 20 min.) (N/A)"),
                                      "1234,50", "EUR"}));
    // The total is 26:30 + 24:20 = 50:50, and 50 + 50/60 = 50.8333333333333 hours.
    QCOMPARE(text("listedHours"), QStringLiteral("50:50 (50,8333333333333)"));
}

void TestDKalk::moveChangeAndDelete()
{
    VERIFY_DB(country(QStringLiteral("Austrija"), 35, QStringLiteral("EUR")));
    m_kalk->show();
    // Only Austrija has a rate; A, B and C are not among the rates.
    m_kalk->setStayText(WriteStayText(lengthStays({"A|1|EUR|1", "B|1|EUR|2", "C|1|EUR|3"})));
    auto *up = child<QAction>("moveUp");
    auto *down = child<QAction>("moveDown");
    auto *remove = child<QAction>("deleteStay");
    QVERIFY(!remove->isEnabled()); // nothing selected yet
    QCOMPARE(up->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    QCOMPARE(down->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Down));
    QCOMPARE(remove->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // On the first row, up is disabled and down enabled. On the last row, the reverse.
    selectStay(0);
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    down->trigger();
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("B A C"));
    // The ordinals follow the new order: A, now second, shows "2".
    QCOMPARE(listRow(1).mid(0, 2), (QStringList{"2", "A"}));
    selectStay(2);
    QVERIFY(up->isEnabled());
    QVERIFY(!down->isEnabled());
    up->trigger();
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("B C A"));
    QCOMPARE(child<QTableView>("stayList")->currentIndex().row(), 1); // the moved stay stays selected
    // The shortcuts work in the list.
    m_kalk->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_kalk.get()));
    child<QTableView>("stayList")->setFocus();
    // C is selected at row 1, so Ctrl+Down moves it to row 2, giving "B A C"; Ctrl+Up then moves
    // it back.
    QTest::keyClick(child<QTableView>("stayList"), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("B A C"));
    QTest::keyClick(child<QTableView>("stayList"), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("B C A"));

    // "Promijeni podatke": C is not among the rates, so the first country is offered.
    withStayDialog([&] { child<QAction>("changeStay")->trigger(); },
                   [](TDrzavaBoravak *dialog) {
                       // Ten hours give 600 minutes. The listed total becomes B 2 + Austrija 10 +
                       // A 1 = 13 hours.
                       dialog->findChild<QLineEdit *>(QStringLiteral("hours"))->setText(QStringLiteral("10"));
                   });
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("B Austrija A"));
    QCOMPARE(DaysToMinutes(m_kalk->stays().at(1).duration), 600);
    QCOMPARE(text("listedHours"), QStringLiteral("13:00 (13)"));

    // A double click opens the same dialog.
    const QModelIndex first = child<QTableView>("stayList")->model()->index(0, 1);
    withStayDialog([&] { emit child<QTableView>("stayList")->doubleClicked(first); },
                   [](TDrzavaBoravak *dialog) {
                       // Setting 75 in the minutes field makes the first stay's duration 75
                       // minutes.
                       dialog->findChild<QLineEdit *>(QStringLiteral("minutes"))->setText(QStringLiteral("75"));
                   });
    QCOMPARE(DaysToMinutes(m_kalk->stays().at(0).duration), 75);

    // Both changed stays are now Austrija at the same rate, one line; deleting
    // a stay clears the result.
    child<QPushButton>("calculate")->click();
    QCOMPARE(child<QTreeWidget>("result")->topLevelItemCount(), 2);
    selectStay(1);
    remove->trigger();
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("Austrija A"));
    // Deleting a stay empties the result tree and the allowance count.
    QCOMPARE(child<QTreeWidget>("result")->topLevelItemCount(), 0);
    QCOMPARE(text("allowanceCount"), QString());
    // Ordinals are renumbered after the delete.
    QCOMPARE(listRow(1).first(), QStringLiteral("2"));
}

void TestDKalk::deleteAll_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestDKalk::deleteAll()
{
    QFETCH(bool, yes);
    m_kalk->setStayText(WriteStayText(lengthStays({"A|1|EUR|1", "B|1|EUR|2"})));
    QVERIFY(child<QAction>("deleteAll")->isEnabled());
    // The queued answer is consumed by the confirmation question. The action is disabled once the
    // list is empty.
    m_prompter->answers << yes;
    child<QAction>("deleteAll")->trigger();
    QCOMPARE(m_prompter->questions,
             QStringList{QStringLiteral("Jeste li sigurni da želite obrisati sve stavke putovanja?")});
    QCOMPARE(m_kalk->stays().size(), yes ? 0 : 2);
    QCOMPARE(child<QTableView>("stayList")->model()->rowCount(), yes ? 0 : 2);
    QCOMPARE(child<QAction>("deleteAll")->isEnabled(), !yes);
}

void TestDKalk::calculateWithoutStays()
{
    // Without stays, calculating shows a message and leaves the result and figures empty.
    child<QPushButton>("calculate")->click();
    QCOMPARE(m_prompter->messages, QStringList{QStringLiteral("Niste unijeli nijednu stavku putovanja!")});
    QCOMPARE(child<QTreeWidget>("result")->topLevelItemCount(), 0);
    QCOMPARE(text("lineCount"), QString());
}

void TestDKalk::calculate_data()
{
    QTest::addColumn<QStringList>("stays");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("counts");      // "country=count" per line
    QTest::addColumn<QStringList>("figures"); // lines, stays, duration, allowances
    QTest::addColumn<QStringList>("totals");  // kn, EUR, USD

    const QStringList threeCountries{"Austrija|35|EUR|24", "Njemačka|42|EUR|16", "Srbija|20|USD|9"};
    // 24 h and 16 h give 1 allowance each and 9 h gives 0,5, for 2,5 in total. The EUR total is 35
    // + 42 = 77,00, and the USD total is 20 × 0,5 = 10,00.
    QTest::newRow("24 h + 16 h + 9 h")
        << threeCountries << true << false << "Austrija=1 Njemačka=1 Srbija=0,5"
        << QStringList{"3", "3", QStringLiteral("2 dana 01:00 (49 sati)"), "2,5"}
        << QStringList{"0,00", "77,00", "10,00"};
    // With DnevCorrect on and the journey's count fixed at 2, Srbija's 0,5 is dropped: the count
    // becomes 2 and the USD total 0,00.
    QTest::newRow("corrected to the journey's 2")
        << threeCountries << true << true << "Austrija=1 Njemačka=1 Srbija=0"
        << QStringList{"3", "3", QStringLiteral("2 dana 01:00 (49 sati)"), "2"}
        << QStringList{"0,00", "77,00", "0,00"};
    // Grouped, the stays give two lines over 17 h; 0,5 allowance of 35 EUR gives 17,50.
    QTest::newRow("grouped: there and back in one line")
        << QStringList{"Austrija|35|EUR|6", "Njemačka|42|EUR|7", "Austrija|35|EUR|4"} << true << false
        << "Austrija=0,5 Njemačka=0" << QStringList{"2", "3", QStringLiteral("17:00 (17 sati)"), "0,5"}
        << QStringList{"0,00", "17,50", "0,00"};
    // Ungrouped, Austrija's 6 h carry into Njemačka's 7 h. The count there is 1, for 42,00 EUR.
    QTest::newRow("not grouped: the hours carry on")
        << QStringList{"Austrija|35|EUR|6", "Njemačka|42|EUR|7", "Austrija|35|EUR|4"} << false << false
        << "Austrija=0 Njemačka=1 Austrija=0" << QStringList{"3", "3", QStringLiteral("17:00 (17 sati)"), "1"}
        << QStringList{"0,00", "42,00", "0,00"};
    // Durations of -5 h and 10 h total 5 h, which earns no allowance.
    QTest::newRow("a negative duration counts negative")
        << QStringList{"Austrija|35|EUR|-5", "Njemačka|42|EUR|10"} << true << false << "Austrija=0 Njemačka=0"
        << QStringList{"2", "2", QStringLiteral("05:00 (5 sati)"), "0"} << QStringList{"0,00", "0,00", "0,00"};
    // Only the Kn and KUNA lines reach the kn total, 100 + 10 = 110,00. The HUF line and the
    // lower-case "eur" line reach none of the three totals. The total time is 24 + 12 + 24 + 24 =
    // 84 h.
    QTest::newRow("kn: the currency word in any case, or Kn")
        << QStringList{"Hrvatska|100|Kn|24", "Slovenija|10|KUNA|12", "Mađarska|5|HUF|24", "Italija|3|eur|24"}
        << true << false << "Hrvatska=1 Slovenija=1 Mađarska=1 Italija=1"
        << QStringList{"4", "4", QStringLiteral("3 dana 12:00 (84 sata)"), "4"}
        << QStringList{"110,00", "0,00", "0,00"};
}

void TestDKalk::calculate()
{
    QFETCH(QStringList, stays);
    QFETCH(bool, grouping);
    QFETCH(bool, correct);
    QFETCH(QString, counts);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, totals);
    m_settings->set(QStringLiteral("DnevCorrect"), correct ? 1 : 0);
    // The journey's allowance count is fixed at 2, whatever the duration passed in.
    m_kalk->setJourneyAllowances([](double) { return 2.0; });
    m_kalk->setStayText(WriteStayText(lengthStays(stays)));
    child<QCheckBox>("grouping")->setChecked(grouping);
    child<QPushButton>("calculate")->click();
    QVERIFY(m_prompter->messages.isEmpty());
    const QTreeWidget *result = child<QTreeWidget>("result");
    QStringList shown;
    for (int i = 0; i < result->topLevelItemCount(); ++i)
        shown << result->topLevelItem(i)->text(1) + QLatin1Char('=') + result->topLevelItem(i)->text(6);
    QCOMPARE(shown.join(QLatin1Char(' ')), counts);
    QCOMPARE((QStringList{text("lineCount"), text("stayCount"), text("totalDuration"), text("allowanceCount")}),
             figures);
    QCOMPARE((QStringList{text("totalKn"), text("totalEur"), text("totalUsd")}), totals);
}

void TestDKalk::foreignAllowancesFirst_data()
{
    QTest::addColumn<bool>("foreignFirst");
    QTest::addColumn<QString>("counts");
    QTest::newRow("off: the 6 h at home carried abroad") << false << "Hrvatska=0 Austrija=2";
    QTest::newRow("on: the home line last, the 7 h abroad carried home") << true << "Austrija=1 Hrvatska=1";
}

// 3 h at home, 31 h in Austria, 3 h at home, corrected to the journey's 2.
void TestDKalk::foreignAllowancesFirst()
{
    QFETCH(bool, foreignFirst);
    QFETCH(QString, counts);
    m_settings->set(QStringLiteral("DnevCorrect"), 1);
    // DomacaDrzava names the home country and PrvoInozemne turns on the foreign-first order. Both
    // stays at home join into one line.
    m_settings->set(QStringLiteral("DomacaDrzava"), QStringLiteral("Hrvatska"));
    m_settings->set(QStringLiteral("PrvoInozemne"), foreignFirst ? 1 : 0);
    m_kalk->setJourneyAllowances([](double) { return 2.0; });
    m_kalk->setStayText(WriteStayText(
        lengthStays({"Hrvatska|30|EUR|3", "Austrija|90|EUR|31", "Hrvatska|30|EUR|3"})));
    child<QPushButton>("calculate")->click();
    const QTreeWidget *result = child<QTreeWidget>("result");
    QStringList shown;
    for (int i = 0; i < result->topLevelItemCount(); ++i)
        shown << result->topLevelItem(i)->text(1) + QLatin1Char('=') + result->topLevelItem(i)->text(6);
    QCOMPARE(shown.join(QLatin1Char(' ')), counts);
    QCOMPARE(text("allowanceCount"), QStringLiteral("2"));
    // The stays keep their order of entry.
    QCOMPARE(countries(m_kalk->stays()), QStringLiteral("Hrvatska Austrija Hrvatska"));
}

// The first total is the accounting currency's, captioned with its code; a
// euro company has no second euro total.
void TestDKalk::totalOfTheAccountingCurrency()
{
    // Before DefValuta is set, the caption shows kn.
    QCOMPARE(text("totalKnCaption"), QStringLiteral("Ukupni iznos (kn):"));
    m_settings->set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
    m_settings->set(QStringLiteral("SlovaValuta"), QStringLiteral("euro"));
    m_kalk->setJourneyAllowances([](double) { return 2.0; });
    m_kalk->setStayText(WriteStayText(lengthStays({"Austrija|35|EUR|24", "Srbija|20|USD|12", "Hrvatska|10|eur|24"})));
    child<QPushButton>("calculate")->click();
    QCOMPARE(text("totalKnCaption"), QStringLiteral("Ukupni iznos (EUR):"));
    // 35 (Austrija, EUR) + 10 (Hrvatska, "eur") = 45,00; each of these 24 h stays gives one
    // allowance.
    QCOMPARE(text("totalKn"), QStringLiteral("45,00"));
    QVERIFY(child<QLabel>("totalEur")->isHidden());
    QVERIFY(!child<QLabel>("totalUsd")->isHidden());
    // Srbija's 12 h give one allowance of 20 USD.
    QCOMPARE(text("totalUsd"), QStringLiteral("20,00"));
}

// Checks the grouping tooltip, the result header and the cells of the top-level and child rows for
// three stays grouped into two lines.
void TestDKalk::resultRows()
{
    const StayRate austria{QStringLiteral("Austrija"), 35, QStringLiteral("EUR")};
    // Njemačka 30 h, Austrija 06:00–09:00 (3 h), then Austrija 4 h; grouping joins the two
    // Austrija stays into 7 h.
    m_kalk->setStayText(WriteStayText(
        {lengthStay(QStringLiteral("Njemačka|42|EUR|30")),
         Stay::fromEntryExit(austria, QDateTime(QDate(2024, 5, 6), QTime(6, 0)), QDateTime(QDate(2024, 5, 6), QTime(9, 0))),
         lengthStay(QStringLiteral("Austrija|35|EUR|4"))}));
    QCOMPARE(child<QCheckBox>("grouping")->toolTip(),
             QStringLiteral("Grupiraj prelaske kroz pojedinu državu (odlazak i povratak kao jedna stavka)"));
    QVERIFY(child<QCheckBox>("grouping")->isChecked());
    child<QPushButton>("calculate")->click();
    const QTreeWidget *result = child<QTreeWidget>("result");
    // The expected header text includes a trailing space.
    QCOMPARE(result->headerItem()->text(3), QStringLiteral("Iz prethodne "));
    auto cells = [](const QTreeWidgetItem *item, int columns) {
        QStringList list;
        for (int c = 0; c < columns; ++c)
            list << item->text(c);
        return list;
    };
    QCOMPARE(result->topLevelItemCount(), 2);
    // Columns: number, country, own hours, hours carried in, total, hours counted, allowances,
    // hours left over, amount. Of Njemačka's 30 h, 24 give one allowance and 6 are left.
    QCOMPARE(cells(result->topLevelItem(0), 9),
             (QStringList{"1", QStringLiteral("Njemačka"), "30 sati", "", "30 sati", "24 sata", "1", "6 sati", "42,00 EUR"}));
    // Austrija's 7 h plus the 6 carried give 13 h, which is one allowance of 35,00 EUR.
    QCOMPARE(cells(result->topLevelItem(1), 9),
             (QStringList{"2", "Austrija", "7 sati", "6 sati", "13 sati", "13 sati", "1", "", "35,00 EUR"}));
    QCOMPARE(result->topLevelItem(0)->childCount(), 1);
    // Each line has one child per stay, numbered line.stay with a leading space.
    QCOMPARE(cells(result->topLevelItem(0)->child(0), 3),
             (QStringList{" 1.1", QStringLiteral("Njemačka"), QStringLiteral("1 dan 06:00 (30 sati)")}));
    QCOMPARE(result->topLevelItem(1)->childCount(), 2);
    QCOMPARE(cells(result->topLevelItem(1)->child(1), 3),
             (QStringList{" 2.2", "Austrija", QStringLiteral("04:00 (4 sata)")}));
}

void TestDKalk::saveAndLoad()
{
    QTemporaryDir dir;
    const QVector<Stay> stays = lengthStays({QStringLiteral("Njemačka|42|EUR|30"), "Austrija|35,5|EUR|3:15"});
    m_kalk->setStayText(WriteStayText(stays));
    // The two save clicks consume the two queued names in turn. "put" gets the extension added;
    // "put.txt" is kept as given.
    m_prompter->fileNames << dir.filePath(QStringLiteral("put")) << dir.filePath(QStringLiteral("put.txt"));
    child<QPushButton>("save")->click();
    child<QPushButton>("save")->click();
    QCOMPARE(m_prompter->dialogs, QStringList(2, QStringLiteral("Odredite lokaciju i naziv datoteke za snimanje")));
    QFile file(dir.filePath(QStringLiteral("put.kvcalc"))); // the extension is added
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("put.txt"))));
    // Two stays give two CRLF line ends.
    QCOMPARE(bytes.count("\r\n"), 2);
    QVERIFY(bytes.endsWith("</PDNSTAVKA>\r\n"));
    // The country is written as one byte per character, and the amount "35,5" with a comma and no
    // trailing zero.
    QVERIFY(bytes.startsWith("<PDNSTAVKA><DRZAVA>Njema\xe8ka</DRZAVA><DNEVNICA>42</DNEVNICA>"));
    QVERIFY(bytes.contains("<DNEVNICA>35,5</DNEVNICA>"));

    // The stays are cleared first, so only the load can bring them back. clear() drops what the
    // prompter recorded so far.
    m_kalk->setStayText(QString());
    m_prompter->clear();
    m_prompter->fileNames << dir.filePath(QStringLiteral("put.kvcalc"));
    child<QPushButton>("load")->click();
    QCOMPARE(m_prompter->dialogs, QStringList{QStringLiteral("Odredite datoteku s podacima o putovanju")});
    QCOMPARE(m_prompter->fileFilters, QStringList{QStringLiteral(".kvcalc datoteke (*.kvcalc)")});
    QCOMPARE(WriteStayText(m_kalk->stays()), WriteStayText(stays));
    QCOMPARE(listRow(0).at(1), QStringLiteral("Njemačka"));

    // A file that does not exist, or a cancelled dialog, changes nothing.
    m_prompter->fileNames << dir.filePath(QStringLiteral("nema.kvcalc")) << QString();
    child<QPushButton>("load")->click();
    child<QPushButton>("load")->click();
    QCOMPARE(m_kalk->stays().size(), 2);
    QVERIFY(m_prompter->messages.isEmpty());
}

// A file that is no stay text leaves the stays entered as they are and
// says why.
void TestDKalk::loadRefusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << "Datoteka nije tekstualna datoteka s podacima o putovanju: PATH";
    QTest::newRow("a text without stays") << QByteArray("Austrija\t35\tEUR\r\n")
                                          << "Datoteka ne sadrži nijednu stavku putovanja: PATH";
    QTest::newRow("cut before the first stay ends") << QByteArray("<PDNSTAVKA><DRZAVA>Austrija</DRZAVA><DNEV")
                                                    << "Datoteka ne sadrži nijednu stavku putovanja: PATH";
    QTest::newRow("larger than any stay text") << QByteArray("SPARSE")
                                               << "Datoteka je prevelika za datoteku s podacima o putovanju "
                                                  "(najviše 10 MB): PATH";
}

void TestDKalk::loadRefusesOtherFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drugo.kvcalc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Resizing to kMaxStayFileSize + 1 makes the file one byte over the limit without writing
    // content.
    if (content == "SPARSE")
        QVERIFY(file.resize(kMaxStayFileSize + 1));
    else
        file.write(content);
    file.close();

    const QString entered = WriteStayText(lengthStays({"A|1|EUR|1", "B|2|USD|2"}));
    m_kalk->setStayText(entered);
    m_prompter->fileNames << path;
    child<QPushButton>("load")->click();
    // The expected message has PATH replaced by the real path.
    QCOMPARE(m_prompter->messages, QStringList{QString(message).replace(QStringLiteral("PATH"), path)});
    QCOMPARE(WriteStayText(m_kalk->stays()), entered);
}

// With no stays, saving refuses before any file dialog is opened.
void TestDKalk::saveWithoutStays()
{
    child<QPushButton>("save")->click();
    QCOMPARE(m_prompter->messages,
             QStringList{QStringLiteral("Snimanje nije moguće - nisu definirane stavke putovanja!")});
    QVERIFY(m_prompter->dialogs.isEmpty());
}

// Cancel returns Rejected and leaves the text as it was. A move followed by Record returns
// Accepted with the new order. Deleting all and recording gives an empty text.
void TestDKalk::recordAndCancel()
{
    const QString initial = WriteStayText(lengthStays({"A|1|EUR|1", "B|2|USD|2"}));
    m_kalk->setStayText(initial);
    m_kalk->show();
    child<QPushButton>("cancel")->click();
    QCOMPARE(m_kalk->result(), int(QDialog::Rejected));
    QCOMPARE(m_kalk->stayText(), initial);

    m_kalk->show();
    selectStay(1);
    child<QAction>("moveUp")->trigger();
    child<QPushButton>("record")->click();
    QCOMPARE(m_kalk->result(), int(QDialog::Accepted));
    QCOMPARE(m_kalk->stayText(), WriteStayText(lengthStays({"B|2|USD|2", "A|1|EUR|1"})));

    // No stays give an empty text.
    m_kalk->setStayText(initial);
    m_kalk->show();
    m_prompter->answers << true;
    child<QAction>("deleteAll")->trigger();
    child<QPushButton>("record")->click();
    QCOMPARE(m_kalk->stayText(), QString());
}

// The journey saved under the name of the database the program works on:
// refused with the reason, the database stays whole.
void TestDKalk::saveNeverReplacesTheDatabase()
{
    m_kalk->setStayText(WriteStayText(lengthStays({QStringLiteral("Njemačka|42|EUR|30")})));
    // The save dialog returns the path of the very database the program has open.
    m_prompter->fileNames << m_db->path();
    child<QPushButton>("save")->click();
    QCOMPARE(m_prompter->messages, QStringList{QStringLiteral(".kvcalc datoteku %1 nije moguće zapisati: to je baza "
                                                              "podataka s kojom program radi.")
                                                   .arg(m_db->path())});
    // RDB$DATABASE still answers with its single row, so the database file was not overwritten.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).toInt(), 1);
}

QTEST_MAIN(TestDKalk)
#include "tst_tdkalk.moc"
