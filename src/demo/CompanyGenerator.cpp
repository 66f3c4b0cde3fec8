/*
 * Builds a generated company's database and the settings that go with it. generate() creates the
 * file, turns forced writes off for a local file, opens it and hands it to fill(), then restores
 * forced writes after closing. fill() draws every part from a child of one seeded source and
 * writes the parts in a fixed order: reference data and fleet in one committed transaction, then
 * each travel order through the order store's save, then entry-time corrections, vehicle records
 * and the cash desk in a second transaction. makeDemoCompany() joins this to the application's
 * settings through companySettings() and companySettingKeys().
 */
#include "demo/CompanyGenerator.h"

#include "demo/CashDesk.h"
#include "demo/CompanyCatalogue.h"
#include "demo/CompanyRandom.h"
#include "demo/Fleet.h"
#include "demo/OrderFactory.h"
#include "demo/ReferenceData.h"
#include "demo/VehicleRecords.h"
#include "demo/WriteMode.h"
#include "core/AmountWords.h"
#include "core/DatabaseCreator.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Script.h"
#include "core/db/Transaction.h"
#include "orders/settlement/CashPostings.h"
#include "orders/store/TravelOrderStore.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace kalvor::companygen {

namespace {

// The parts of the company draw from sources of their own.
enum Part : std::uint32_t { PartReference = 1, PartFleet, PartOrders, PartRecords, PartCash };

// A name counts as local when it has no colon, starts with one, or has a slash before its first
// colon: "/data/a.fdb" is local, "server:/data/a.fdb" is not, "/data/x:y.fdb" is local again.
bool isLocalFile(const QString &name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    return colon <= 0 || (slash >= 0 && slash < colon);
}

} // namespace

// One line per group of report fields; the two durations are printed with one decimal.
QStringList GenerationReport::lines() const
{
    return {
        QStringLiteral("vozila %1, djelatnici %2, partneri %3").arg(vehicles).arg(employees).arg(partners),
        QStringLiteral("valute %1, tečajevi %2, države %3, dnevnice %4")
            .arg(currencies).arg(rates).arg(countries).arg(allowanceRates),
        QStringLiteral("nalozi %1 (dionice %2, računi %3, akontacije %4, stavke blagajne %5, više država %6)")
            .arg(orders).arg(sections).arg(receipts).arg(advances).arg(orderCashEntries).arg(multiCountryTexts),
        QStringLiteral("blagajna %1 stavki, početna stanja %2").arg(cashEntries).arg(openingBalances),
        QStringLiteral("evidencije vozila %1, zaduženja %2, maziva %3, gorivo izvan naloga %4")
            .arg(vehicleRecords).arg(equipment).arg(lubricants).arg(ownFuel),
        QStringLiteral("trajanje %1 s (nalozi %2 s)").arg(seconds, 0, 'f', 1).arg(orderSeconds, 0, 'f', 1),
    };
}

CompanyGenerator::CompanyGenerator(const CompanyProfile &profile, std::uint32_t seed)
    : m_profile(profile), m_seed(seed)
{
}

// Only the keys below are set; a kuna company sets none of the amount-in-words or allowance-order
// keys.
Settings CompanyGenerator::companySettings(const CompanyProfile &profile)
{
    Settings s;
    if (profile.euro) {
        s.set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        // A euro company has no alternative currency, so the key is stored empty rather than left
        // over from another setup.
        s.set(QStringLiteral("AltValuta"), QString());
        // AmountWordForms writes its own keys for the euro word forms.
        AmountWordForms::euro().storeIn(s);
        // Allowances as Croatian practice counts them: the foreign ones
        // first, the home ones last.
        s.set(QStringLiteral("DomacaDrzava"), QStringLiteral("Hrvatska"));
        s.set(QStringLiteral("PrvoInozemne"), 1);
    } else {
        s.set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
        s.set(QStringLiteral("AltValuta"), QStringLiteral("EUR"));
    }
    s.set(QStringLiteral("AutomatskaOznaka"), 0);
    s.set(QStringLiteral("MjObracun"), CompanyCatalogue::companyTown());
    s.set(QStringLiteral("Tvrtka"), CompanyCatalogue::companyName());
    s.set(QStringLiteral("TAdresa"), CompanyCatalogue::companyAddress());
    s.set(QStringLiteral("TSjediste"), CompanyCatalogue::companyTown());
    // The title is the company name, a fixed description and the company town joined in that
    // order.
    s.set(QStringLiteral("Naslov"), CompanyCatalogue::companyName() + QStringLiteral(" - cestovni prijevoz tereta - ")
                                        + CompanyCatalogue::companyTown());
    return s;
}

// The list makeDemoCompany() copies; a key that companySettings() sets but this list lacks never
// reaches the application's settings.
const QStringList &CompanyGenerator::companySettingKeys()
{
    static const QStringList keys{
        QStringLiteral("DefValuta"),    QStringLiteral("AltValuta"),    QStringLiteral("MjObracun"),
        QStringLiteral("Tvrtka"),       QStringLiteral("TAdresa"),      QStringLiteral("TSjediste"),
        QStringLiteral("Naslov"),       QStringLiteral("SlovaValuta"),  QStringLiteral("SlovaValuta2"),
        QStringLiteral("SlovaValuta5"), QStringLiteral("SlovaStoti"),   QStringLiteral("SlovaStoti2"),
        QStringLiteral("SlovaStoti5"),  QStringLiteral("SlovaVeznik"),  QStringLiteral("SlovaMuskiRod"),
        QStringLiteral("DomacaDrzava"), QStringLiteral("PrvoInozemne")};
    return keys;
}

// Only a missing file is generated, always with kDemoSeed, so two first starts on the same date
// give the same company; an existing file is kept as it is, but the settings below are written
// every time.
void CompanyGenerator::makeDemoCompany(Settings &settings, const QString &path, const QDate &today)
{
    const CompanyProfile profile = CompanyProfile::demo(today);
    // The absolute path is what later goes into the DB setting, so it does not depend on the
    // working directory.
    const QString database = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo::exists(database)) {
        // The parent folders are made first, since creating the database needs its folder to
        // exist.
        QDir().mkpath(QFileInfo(database).absolutePath());
        // The user and password come from the current settings; only the database name is
        // replaced.
        db::ConnectParams params = connectParamsFromSettings(settings);
        params.databaseName = database;
        CompanyGenerator(profile, kDemoSeed).generate(params);
    }
    const Settings company = companySettings(profile);
    // Each company key overwrites whatever value the settings already held.
    for (const QString &key : companySettingKeys())
        settings.set(key, company.value(key));
    settings.set(QStringLiteral("DB"), database);
    settings.set(QStringLiteral("Local"), 1);
}

// Without a progress callback the lines are dropped.
void CompanyGenerator::note(const QString &line) const
{
    if (m_progress)
        m_progress(line);
}

GenerationReport CompanyGenerator::generate(const db::ConnectParams &params)
{
    QElapsedTimer clock;
    clock.start();
    // Called before the try, so a refusal to create over an existing file throws without the catch
    // below deleting that file.
    createKalvorDatabase(params);
    note(QStringLiteral("baza stvorena"));
    GenerationReport report;
    db::Database database;
    try {
        // Local files are filled without a flush at every commit.
        const bool local = isLocalFile(params.databaseName);
        // Forced writes are off only while filling; on success they are turned back on after the
        // connection is closed.
        if (local)
            SetForcedWrites(params, false);
        database.open(params);
        fill(database, report);
        database.close();
        if (local)
            SetForcedWrites(params, true);
    } catch (...) {
        // The failure that stopped the filling is the one to report, not a
        // second one while letting go of the file.
        try {
            database.close();
        } catch (const db::DbError &) {
        }
        // Only a local name is a path QFile can reach, so a remote database is left where it is.
        if (isLocalFile(params.databaseName))
            QFile::remove(params.databaseName);
        throw;
    }
    // The duration includes creating the database, not only filling it.
    report.seconds = double(clock.nsecsElapsed()) / 1e9;
    return report;
}

// derive() advances the root source, so each part's seed depends on the order of these derive
// calls as well as on its salt; reordering them changes every part after the change.
void CompanyGenerator::fill(db::Database &database, GenerationReport &report)
{
    CompanyRandom root(m_seed);
    // One Transaction object serves every guarded block and every order save below.
    db::Transaction write(database);

    note(QStringLiteral("tečajna lista, države i dnevnice, vozila, djelatnici, partneri"));
    ReferenceData reference(m_profile, root.derive(PartReference));
    Fleet fleet(m_profile, root.derive(PartFleet));
    {
        // Reference data and fleet are committed together before any order is built.
        db::TransactionGuard guard(write);
        reference.write(write);
        // Fleet::write() assigns the database ids of vehicles, employees and partners, so it must
        // run before the OrderFactory is built from the fleet.
        fleet.write(write);
        guard.commit();
    }
    report.currencies = int(reference.currencyCodes().size());
    report.rates = reference.rateRows();
    report.countries = int(reference.countries().size());
    report.allowanceRates = reference.allowanceRows();
    report.vehicles = int(fleet.vehicles().size());
    report.employees = int(fleet.employees().size());
    report.partners = int(fleet.partners().size());

    // The orders, each saved as the editor saves it.
    const Settings settings = companySettings(m_profile);
    OrderFactory factory(m_profile, reference, fleet, root.derive(PartOrders));
    TravelOrderStore store(write, settings);
    QElapsedTimer orderClock;
    orderClock.start();
    // Orders are built and saved strictly by index, one save after the other.
    for (int k = 0; k < factory.count(); ++k) {
        TravelOrder order = factory.build(k);
        // "Stavke prema unesenom", as the clerk settled the order on its
        // accounting date.
        if (order.returnDefined)
            RebuildAutomaticEntries(order, write, settings, QDateTime(order.accountingDate, QTime(10, 0), Qt::UTC));
        const SaveOutcome outcome = store.save(order);
        // A refused order throws runtime_error, which generate() catches to delete the file.
        if (!outcome.saved) {
            const QString why = outcome.problem ? outcome.problem->message : QString();
            throw std::runtime_error(QStringLiteral("nalog %1 nije snimljen: %2 %3")
                                         .arg(order.label, why, store.lastError()).toStdString());
        }
        ++report.orders;
        report.sections += int(order.sections.size());
        report.receipts += int(order.receipts.size());
        report.advances += int(order.advances.size());
        report.orderCashEntries += int(order.cash.size());
        report.multiCountryTexts += order.multiCountryText.isEmpty() ? 0 : 1;
        // Progress every thousandth order; the small company with 30 orders reports none here.
        if ((k + 1) % 1000 == 0)
            note(QStringLiteral("nalozi %1/%2, %3 s").arg(k + 1).arg(factory.count())
                     .arg(double(orderClock.nsecsElapsed()) / 1e9, 0, 'f', 0));
    }
    report.orderSeconds = double(orderClock.nsecsElapsed()) / 1e9;
    note(QStringLiteral("nalozi snimljeni"));

    note(QStringLiteral("evidencije vozila, blagajna"));
    {
        db::TransactionGuard guard(write);
        // The entry time of an order is the server's clock at its save; the
        // company entered its orders on their order dates, in office hours.
        db::Query(write, QStringLiteral(
                             "UPDATE NALOZI SET DATVRIUNOSA=DATEADD(MINUTE, 420 + MOD(IDNALOG * 37, 540), "
                             "CAST(DATUM AS TIMESTAMP))")).exec();
        // Only the cash entries of orders (IDNALOG>0) are restamped, over 08:00 to 14:59: for IDBP
        // 10, 10 × 13 = 130 and 480 + 130 = 610 minutes, 10:10; the desk's own entries are written
        // after this.
        db::Query(write, QStringLiteral(
                             "UPDATE BLPROMET SET DATVRI=DATEADD(MINUTE, 480 + MOD(IDBP * 13, 420), "
                             "CAST(DATUM AS TIMESTAMP)) WHERE IDNALOG>0")).exec();
        // VehicleRecords reads the order factory, so it can only be built after every order
        // exists.
        VehicleRecords records(m_profile, fleet, factory, root.derive(PartRecords));
        const VehicleRecords::Counts counts = records.write(write);
        report.vehicleRecords = counts.records;
        report.equipment = counts.equipment;
        report.lubricants = counts.lubricants;
        report.ownFuel = counts.ownFuel;
        CashDesk desk(m_profile, reference, root.derive(PartCash));
        report.cashEntries = desk.writeEntries(write);
        report.openingBalances = desk.writeOpeningBalances(write);
        guard.commit();
    }
    // Reading the rows the entry times changed clears their old versions
    // now, rather than in whatever reads them first.
    {
        db::TransactionGuard guard(write);
        // The counts themselves are discarded; only the full read matters.
        db::Query(write, QStringLiteral("SELECT COUNT(*) FROM NALOZI")).scalar();
        db::Query(write, QStringLiteral("SELECT COUNT(*) FROM BLPROMET")).scalar();
        guard.commit();
    }
}

} // namespace kalvor::companygen
