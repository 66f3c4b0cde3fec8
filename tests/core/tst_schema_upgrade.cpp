/*
 * Tests the schema upgrade that runs after a connect. Each test builds a TestDatabase with either
 * the base schema or the default schema, and may drop, alter or re-create objects to imitate an
 * earlier or newer database. It then runs UpgradeSchema, usually through the helper upgrade(),
 * which records every statement sent. Expected texts are built from the same upgradesql functions
 * the upgrade sends, and the outcome is judged by the writing statements and by a SchemaCatalogue
 * compared with a freshly created one. A few tests go through TDataModule1::OpenDatabase with
 * Settings pointing at the test file, to check prompts, a stopped upgrade and read-only opening.
 */
#include "core/DatabaseCreator.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "support/ScriptedPrompter.h"
#include "core/SchemaUpgrade.h"
#include "core/SchemaUpgradeStatements.h"
#include "core/db/Query.h"
#include "core/db/Script.h"
#include "support/SchemaCatalogue.h"
#include "support/ScriptedProgress.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QtTest>

using namespace kalvor;
using kalvor::test::SchemaCatalogue;
using kalvor::test::TestDatabase;

namespace {

// Runs the upgrade as the program does after a connect, recording every
// statement sent to the database.
QStringList upgrade(db::Database &database)
{
    // Statements are appended in the order the database reports them, so list positions give the
    // order in which they were sent.
    QStringList sent;
    // The sink captures the local list by reference, so it is removed on both the normal and the
    // throwing path; a sink left installed would write into a list that no longer exists once this
    // function returns.
    database.setStatementSink([&sent](const QString &sql) { sent << sql; });
    db::Transaction write(database);
    try {
        // readUserTables runs after the sink is installed, so its table query is the first
        // recorded statement; statementTexts relies on this.
        UpgradeSchema(write, readUserTables(write));
    } catch (...) {
        database.setStatementSink({});
        // The exception is passed on unchanged, so tests can expect db::DbError from upgrade()
        // itself.
        throw;
    }
    database.setStatementSink({});
    return sent;
}

// Keeps every statement that does not start with "select" in any case after trimming, so "Select
// RDB$…" and "SELECT COUNT(*)…" both drop out while UPDATE, GRANT, CREATE and ALTER stay. An empty
// input gives an empty list, which is how tests show that a run only read.
QStringList changesOnly(const QStringList &sent)
{
    QStringList changes;
    for (const QString &sql : sent)
        if (!sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            changes << sql;
    return changes;
}

// Runs a multi-statement script in its own write transaction. The commit is reached only if
// execute returns, so a failing script leaves nothing committed through this guard.
void runScript(TestDatabase &t, const QString &script)
{
    db::Transaction write(t.database());
    db::TransactionGuard guard(write);
    db::Script(write).execute(script);
    guard.commit();
}

// QCOMPARE in a helper returns only from the helper on failure: the test is marked failed but the
// calling test goes on, so later checks in the caller may report as well. Tables, columns,
// indexes, generators, triggers and procedures are compared in that order, and the first mismatch
// stops the rest.
void compareCatalogues(const SchemaCatalogue &actual, const SchemaCatalogue &expected)
{
    QCOMPARE(actual.tables, expected.tables);
    QCOMPARE(actual.columns, expected.columns);
    QCOMPARE(actual.indexes, expected.indexes);
    QCOMPARE(actual.generators, expected.generators);
    QCOMPARE(actual.triggers, expected.triggers);
    QCOMPARE(actual.procedures, expected.procedures);
}

// Builds a separate database with the default TestDatabase schema and returns its catalogue. It is
// the end state an upgraded database must reach; because it uses its own Database object, the
// database under test is not touched.
SchemaCatalogue fullCatalogue()
{
    db::Database database;
    TestDatabase full(database);
    return SchemaCatalogue::read(database);
}

// Counts catalogue rows with exactly this index name, so the result is 1 when the index exists and
// 0 when it does not.
int indexCount(TestDatabase &t, const QString &name)
{
    return t.scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N", {{"N", name}}).toInt();
}

// Each text begins with the index name followed by a space, which withoutFastIndexes takes with
// section(' ', 0, 0). The whole text has the form of SchemaCatalogue index entries, which
// fastIndexesOnEarlierDatabase checks against a newly created database.
const QStringList fastIndexTexts = {
    "BLPROMET_FAST1 ON BLPROMET (VALUTA,DATUM)", "DIONICE_FAST1 ON DIONICE (IDNALOG,STANJEKM)",
    "NALOGVALUTA_FAST1 ON NALOGVALUTA (IDNALOG)", "NALOZI_FAST1 ON NALOZI (OZNAKA)",
    "NALOZI_FAST2 ON NALOZI (VOZILOID,DATUM)",     "NALOZI_FAST3 ON NALOZI (DATVRIUNOSA)",
    "NALOZI_FAST4 ON NALOZI (DATVRIPROMJENE)",     "OBRACUN_FAST1 ON OBRACUN (IDNALOG)",
    "TECAJ_FAST1 ON TECAJ (VALUTA,DATUM)",
};

// Kept apart from fastIndexTexts so that withoutFastIndexes leaves these indexes in place;
// vehicleIndexStep drops them on its own. The trailing DESC is part of the catalogue text being
// matched.
const QStringList vehicleIndexTexts = {
    "NALOZI_FAST5 ON NALOZI (VOZILOID,DATUM) DESC",
    "RACUNI_FAST1 ON RACUNI (IDNALOG,BENZIN)",
};

// Tests look for "ASCII_CHAR(1)" in this source to tell the body set by alterTecajSve from the
// body in the base script.
QString tecajSveSource(TestDatabase &t)
{
    return t.scalar("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'TECAJSVE'")
        .toString();
}

// A database as the upgrade left it before the speed indexes: every fast
// index dropped (but `keep`) and the delivered body of TECAJSVE.
void withoutFastIndexes(TestDatabase &t, const QStringList &keep = {})
{
    // Indexes named in keep are left, so a test can see whether one existing index makes the whole
    // step skip.
    for (const QString &text : fastIndexTexts) {
        // For example, "NALOZI_FAST2 ON NALOZI (VOZILOID,DATUM)" gives "NALOZI_FAST2".
        const QString name = text.section(' ', 0, 0);
        if (!keep.contains(name))
            t.exec("DROP INDEX " + name);
    }
    // The older body of TECAJSVE is taken from the base script itself, from its CREATE PROCEDURE
    // up to the first "END^" after it.
    const QString base = baseSchemaScript();
    const qsizetype from = base.indexOf("CREATE PROCEDURE TECAJSVE");
    const qsizetype to = base.indexOf("END^", from);
    // In a void helper a failed QVERIFY only returns from the helper, so the ALTER below is not
    // attempted with negative offsets.
    QVERIFY(from >= 0 && to > from);
    // As DDL: the parameters of the body are no statement parameters.
    db::Transaction write(t.database());
    db::TransactionGuard guard(write);
    // Drops the six characters of "CREATE" and keeps up to and including "END" but not the "^"
    // terminator. With from = 100 and to = 400, mid(106, 297) covers positions 106 to 402, and the
    // prefix turns it into "ALTER PROCEDURE TECAJSVE … END".
    db::executeImmediate(write, "ALTER" + base.mid(from + 6, to + 3 - from - 6));
    // Only the procedure body changes here; the indexes above were dropped through t.exec outside
    // this transaction.
    guard.commit();
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name, which QtTest runs once per row.
class tst_SchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void baseDatabaseGetsEveryStep();
    void upgradeTableColumns_data();
    void upgradeTableColumns();
    void columnPositions_data();
    void columnPositions();
    void upToDateDatabaseOnlyReads();
    void statementTexts();
    void blPrometDirectionFromType();
    void sentinelIndexStandsForItsGroup();
    void vevidStandsForEquipmentTables();
    void obracunWithoutFlagsGetsThem();
    void failureStopsAndNextRunResumes();
    void baseIdsFilledByTriggers();
    void kilometreProcedures();
    void ratesValidAtDate();
    void allowanceRatesValidAtDate();
    void creatorRefusesExistingFile();
    void fastIndexesOnEarlierDatabase();
    void fastIndexSentinelStandsForItsGroup();
    void failedFastIndexStepResumes();
    void vehicleIndexStep();
    void editorIndexesOnEarlierDatabase();
    void closedCashPeriodsOnEarlierDatabase();
    void versionReachedIsRecorded();
    void newerDatabaseIsLeftAsItIs();
    void newerDatabaseOpensForReadingOnly();
    void stoppedUpgradeKeepsWholeStepsAndResumes();
};

void tst_SchemaUpgrade::baseDatabaseGetsEveryStep()
{
    db::Database database;
    // The base schema has none of the upgrade's tables, so every step takes its creating branch.
    TestDatabase t(database, TestDatabase::Schema::Base);
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));

    const QStringList changes = changesOnly(sent);
    // OBRACUN goes through the create branch of its step.
    QVERIFY(changes.contains(upgradesql::createObracun().chopped(1)));
    // The step's altering branch must not run on a table it has just created.
    QVERIFY(!changes.join('\n').contains("ALTER TABLE OBRACUN"));
    // Every group of tables was created.
    const SchemaCatalogue catalogue = SchemaCatalogue::read(database);
    for (const char *table : {"NALOGVALUTA", "BLPROMET", "BLPOCSTANJE", "ADPROMET", "OMD", "VEVID", "VZADUZENJA",
                              "VPOTROSNJA", "RELACIJE", "RDIONICA", "RSATI", "APROMET", "APZADUZ", "APBROJ",
                              "RSTANICE", "DODLUKA", "RELODLUKE", "DJNALOG", "OBRACUN", "VOZAKT", "DJEAKT",
                              "VOZILOBIN", "DJELBIN"})
        QVERIFY2(catalogue.tables.contains(table), table);

    // Beyond the named tables, the whole catalogue must equal that of a freshly created database.
    compareCatalogues(catalogue, fullCatalogue());
}

void tst_SchemaUpgrade::upgradeTableColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // Each row is named after its table, so a failure report names the table whose column list
    // differs.
    const auto row = [](const char *table, const char *columns) { QTest::newRow(table) << table << columns; };
    // The expected string is what SchemaCatalogue::columnsOf returns: columns in position order,
    // each with its type, default and NOT NULL, joined by ", ". Any change in type, default,
    // nullability or order fails the row.
    row("NALOGVALUTA", "IDNALOG INTEGER NOT NULL, VALUTA VARCHAR(5) NOT NULL, KURS NUMERIC(16,7) NOT NULL");
    row("BLPROMET", "IDBP INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', DATUM DATE, IZNOS NUMERIC(7,2), "
                    "TIP SMALLINT DEFAULT 0 NOT NULL, IDNALOG INTEGER, IDRADNIK INTEGER, OPIS VARCHAR(200), "
                    "RADNIK VARCHAR(70), OZNAKA VARCHAR(20), NOZNAKA VARCHAR(12), PROMJENA TIMESTAMP, "
                    "VALUTA VARCHAR(5), AUT SMALLINT, TIP2 SMALLINT, OBROJ INTEGER");
    row("BLPOCSTANJE", "IDSTANJE INTEGER, VALUTA VARCHAR(5), GODINA INTEGER, IZNOS NUMERIC(7,2), DATUM DATE");
    row("ADPROMET", "IDAP INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', DATUM DATE, IZNOS NUMERIC(7,2), "
                    "TIP SMALLINT DEFAULT 0 NOT NULL, IDRADNIK INTEGER, OPIS VARCHAR(200), RADNIK VARCHAR(70), "
                    "OZNAKA VARCHAR(20), VALUTA VARCHAR(5), AD1 SMALLINT");
    row("OMD", "IDNALOG INTEGER NOT NULL, DATA BLOB SUB_TYPE 1 SEGMENT SIZE 2048");
    row("OBRACUN", "IDNALOG INTEGER NOT NULL, VALUTAKM VARCHAR(5), CIJENAKM NUMERIC(7,3), VALUTAALL VARCHAR(5), "
                   "CIJENAALL NUMERIC(7,3), POSTOTAK NUMERIC(7,3), FIXVALUTA VARCHAR(5), FIXVAL NUMERIC(7,3), "
                   "NACINOBRACUNA SMALLINT, FIKSALL NUMERIC(7,3), FIXALLVALUTA VARCHAR(5), SAMOVOZAC SMALLINT, "
                   "DNEVNICAVOZAC SMALLINT, DNEVNICAOSTALI SMALLINT");
    row("VEVID", "IDEV INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', DATUM DATE, DOD TIMESTAMP, DDO TIMESTAMP, "
                 "TIP SMALLINT, STANJEKM NUMERIC(7,2), IZNOS NUMERIC(7,2), RACUN VARCHAR(20), PDV NUMERIC(7,2), "
                 "SATI NUMERIC(7,2), FIRMA VARCHAR(50), SERVISER VARCHAR(70), DJELATNIK VARCHAR(70), "
                 "OPIS VARCHAR(220), OPIS2 VARCHAR(80), STANJEKM2 NUMERIC(7,2), VOZILO VARCHAR(50), "
                 "REGOZNAKA VARCHAR(20), VOZILOID INTEGER, PODTIP SMALLINT, UNIO VARCHAR(40), RBR INTEGER, "
                 "ALERT SMALLINT, FINDATUM TIMESTAMP");
    row("VZADUZENJA", "IDZ INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', DATUM TIMESTAMP, VOZILOID INTEGER, "
                      "OPIS VARCHAR(200), RAZDUZENO TIMESTAMP, RAZOPIS VARCHAR(200), PONOVNO SMALLINT, "
                      "ZDJELATNIK VARCHAR(40), RDJELATNIK VARCHAR(40)");
    row("VPOTROSNJA", "IDVP INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', DATUM TIMESTAMP, VOZILOID INTEGER, "
                      "OPIS VARCHAR(80), TIP SMALLINT, KOLICINA NUMERIC(7,3), UNIO VARCHAR(40)");
    row("RELACIJE", "IDREL INTEGER NOT NULL, OPIS VARCHAR(240), TIP SMALLINT");
    row("RDIONICA", "IDREL INTEGER, DIONICA VARCHAR(60), RKM NUMERIC(7,2), RVRI TIMESTAMP");
    row("RSATI", "IDNALOG INTEGER, IDVOZAC INTEGER, IDVOZAC2 INTEGER, IDDIONICA INTEGER, UKVOZNJA TIMESTAMP, "
                 "UKVOZEF TIMESTAMP, UKNOC TIMESTAMP, VOZEF TIMESTAMP, NOCEF TIMESTAMP, VOZEF2 TIMESTAMP, "
                 "NOCEF2 TIMESTAMP, DIONICA VARCHAR(60), DATUM DATE");
    row("APROMET", "IDNALOG INTEGER, IDAP INTEGER, IDLINIJA INTEGER, DATUM TIMESTAMP, SMJER VARCHAR(200), "
                   "VOZAC1 VARCHAR(80), VOZAC2 VARCHAR(80), PRIMIO1 VARCHAR(80), PRIMIO2 VARCHAR(80), "
                   "PREDAO1 VARCHAR(80), PREDAO2 VARCHAR(80), UK1 INTEGER, UK2 INTEGER, UK3 INTEGER, UK4 INTEGER");
    row("APZADUZ", "IDAPR INTEGER, TIP SMALLINT, N_OD INTEGER, N_DO INTEGER, S_OD VARCHAR(40), S_DO VARCHAR(40)");
    row("APBROJ", "IDAPR INTEGER, RBR INTEGER, BR1 INTEGER, BR2 INTEGER, MJESTO VARCHAR(60), SMJER SMALLINT");
    row("RSTANICE", "IDREL INTEGER, MJESTO VARCHAR(60), SMJER SMALLINT");
    row("DODLUKA", "IDODLUKA INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', OZNAKA VARCHAR(50), "
                   "OPIS VARCHAR(400), VRIJEDIOD TIMESTAMP, VRIJEDIDO TIMESTAMP, IZNOS NUMERIC(10,4), "
                   "VALUTA VARCHAR(5), AKTIV SMALLINT, DEL SMALLINT");
    row("RELODLUKE", "IDODLUKA INTEGER, IDRELACIJA INTEGER");
    row("DJNALOG", "IDN INTEGER NOT NULL, DATVRI TIMESTAMP DEFAULT 'NOW', OZNAKA VARCHAR(20), IDPLIST INTEGER, "
                   "IDDJ INTEGER, NOZNAKA INTEGER, O2 VARCHAR(40), NAPOMENA VARCHAR(300)");
    row("VOZAKT", "IDVOZ INTEGER NOT NULL, D1 TIMESTAMP, D2 TIMESTAMP, OPIS VARCHAR(40)");
    row("DJEAKT", "IDDJ INTEGER NOT NULL, D1 TIMESTAMP, D2 TIMESTAMP, OPIS VARCHAR(40), UTIP SMALLINT, "
                  "NAPOMENA VARCHAR(300), IDS INTEGER NOT NULL, RASKID TIMESTAMP, OZNAKA VARCHAR(40)");
    row("VOZILOBIN", "IDVOZ INTEGER NOT NULL, IDBIN INTEGER NOT NULL, OPIS VARCHAR(40), "
                     "DAT BLOB SUB_TYPE 0 SEGMENT SIZE 1024");
    row("DJELBIN", "IDDJ INTEGER NOT NULL, IDBIN INTEGER NOT NULL, OPIS VARCHAR(40), "
                   "DAT BLOB SUB_TYPE 0 SEGMENT SIZE 1024");
    // Base tables with their upgrade columns.
    row("VOZILO", "IDVOZ INTEGER NOT NULL, MARKAITIP VARCHAR(40), OZNAKA VARCHAR(20), MASA DOUBLE PRECISION, "
                  "NOSIVOST DOUBLE PRECISION, UKUPNAMASA DOUBLE PRECISION, VRSTA SMALLINT, "
                  "NAPOMENA BLOB SUB_TYPE 1 SEGMENT SIZE 1024, GARBR VARCHAR(10), BRSASIJE VARCHAR(30), "
                  "BRSJED INTEGER, GODPRO INTEGER, GODPREG INTEGER, AKTIVNOALL SMALLINT");
    row("DJELATNICI", "IDDJ INTEGER NOT NULL, IMEPREZIME VARCHAR(70), ZVANJE VARCHAR(100), RADNOMJESTO VARCHAR(100), "
                      "VOZAC SMALLINT, ADRESA VARCHAR(100), KONTAKT VARCHAR(100), OSOBNA VARCHAR(20), "
                      "NAPOMENA BLOB SUB_TYPE 1 SEGMENT SIZE 1024, AKTIVNOALL SMALLINT, MBR INTEGER, TIP INTEGER, "
                      "TIPS VARCHAR(30), GRAD VARCHAR(70), ZAP INTEGER, ZAP2 INTEGER");
    row("VOZACI", "IDNALOG INTEGER, VOZACID INTEGER, VOZACIME VARCHAR(100), SUV SMALLINT, NAL SMALLINT");
    row("VALUTE", "OZNAKA VARCHAR(5) NOT NULL, NAZIV VARCHAR(20)");
}

// Checks the default schema only; baseDatabaseGetsEveryStep ties it to the upgraded base schema by
// comparing whole catalogues.
void tst_SchemaUpgrade::upgradeTableColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    db::Database database;
    TestDatabase t(database);
    QCOMPARE(SchemaCatalogue::read(database).columnsOf(table), columns);
}

// Positions are counted from 1, as the list positions they stand for.
void tst_SchemaUpgrade::columnPositions_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("column");
    QTest::newRow("NALOZI 3") << "NALOZI" << 3 << "DATUM";
    QTest::newRow("NALOZI 16") << "NALOZI" << 16 << "DATUMOBRADE";
    QTest::newRow("NALOZI 32") << "NALOZI" << 32 << "DATVRIPROMJENE";
    QTest::newRow("NALOZI 33") << "NALOZI" << 33 << "TKINGSTART";
    QTest::newRow("RACUNI 3") << "RACUNI" << 3 << "DATRAC";
    QTest::newRow("RACUNI 11") << "RACUNI" << 11 << "BENZINKM";
    QTest::newRow("RACUNI 15") << "RACUNI" << 15 << "VRSTAGORIVA";
    QTest::newRow("RACUNI 16") << "RACUNI" << 16 << "POM";
    QTest::newRow("VOZILO 8") << "VOZILO" << 8 << "NAPOMENA";
}

void tst_SchemaUpgrade::columnPositions()
{
    QFETCH(QString, table);
    QFETCH(int, position);
    QFETCH(QString, column);
    db::Database database;
    TestDatabase t(database);
    // The lists sort by column position over "SELECT *".
    db::Transaction read(database);
    read.start();
    // Opens the table without a filter and checks the column's place in the result.
    db::Query q(read, QStringLiteral("SELECT * FROM %1").arg(table));
    q.open();
    // columnName is indexed from 0, hence position - 1; "NALOZI 3" checks index 2 for DATUM.
    QCOMPARE(q.columnName(position - 1), column);
}

void tst_SchemaUpgrade::upToDateDatabaseOnlyReads()
{
    db::Database database;
    TestDatabase t(database);
    const SchemaCatalogue before = SchemaCatalogue::read(database);
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    // On an up-to-date database every step finds its sentinel, so only reads are sent.
    QCOMPARE(changesOnly(sent), QStringList());
    // One table list, the recorded version, the column lists of the steps,
    // five index and two procedure counts.
    QCOMPARE(sent.size(), 1 + 1 + 12 + 5 + 2);
    // The database is also compared with its own state before the run, so nothing was changed
    // without a statement.
    compareCatalogues(SchemaCatalogue::read(database), before);
}

void tst_SchemaUpgrade::statementTexts()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));

    // The exact text, including the double space, is the table list sent by readUserTables before
    // any step.
    QCOMPARE(sent.first(), QStringLiteral("Select RDB$RELATION_NAME from RDB$RELATIONS  where RDB$VIEW_BLR is NULL "
                                          "and RDB$SYSTEM_FLAG = 0 ORDER BY RDB$RELATION_NAME"));
    // Taken at index 1, so NALOGVALUTA's creation comes straight after the table list with no
    // other statement between.
    QCOMPARE(sent.at(1), QStringLiteral("CREATE TABLE NALOGVALUTA (\n    IDNALOG INTEGER NOT NULL, VALUTA  "
                                        "VARCHAR(5) NOT NULL, KURS    NUMERIC(16,7) NOT NULL)"));
    const QStringList expected = {
        "CREATE TRIGGER BLPROMET_BI FOR BLPROMET ACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
        "  IF (NEW.IDBP IS NULL) THEN      NEW.IDBP = GEN_ID(GEN_BLPROMET_ID,1); END",
        "Select R.RDB$FIELD_NAME from RDB$RELATION_FIELDS R, RDB$FIELDS F where R.RDB$RELATION_NAME = 'NALOZI' "
        "and R.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME ORDER BY RDB$FIELD_POSITION",
        "ALTER TABLE NALOZI \n    ADD TKINGSTART NUMERIC(10,2), ADD TKINGEND NUMERIC(10,2)",
        "ALTER TABLE BLPROMET \n    ADD TIP2 SMALLINT",
        "UPDATE BLPROMET SET TIP2=TIP WHERE (TIP<>1) AND (TIP<>0)",
        "ALTER TABLE VOZILO \n    ADD GARBR VARCHAR(10),ADD BRSASIJE VARCHAR(30),\n    ADD BRSJED INTEGER, "
        "ADD GODPRO INTEGER, ADD GODPREG INTEGER, ADD AKTIVNOALL SMALLINT",
        "ALTER TABLE VOZILO \n    ADD NAPOMENA BLOB SUB_TYPE 1 SEGMENT SIZE 1024",
        "ALTER TABLE VOZILO ALTER COLUMN NAPOMENA POSITION 8",
        "ALTER TABLE DJEAKT ADD UTIP SMALLINT, ADD NAPOMENA VARCHAR(300), ADD IDS INTEGER NOT NULL",
        "CREATE INDEX VOZACI_IDX3 ON VOZACI (VOZACIME)",
        "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME='GETKM2'",
        "CREATE PROCEDURE GETKM2 (ID INTEGER) RETURNS (KM NUMERIC(10,2))\n"
        "AS DECLARE VARIABLE POM1 NUMERIC(10,2); DECLARE VARIABLE POM2 NUMERIC(10,2); \n"
        "begin   pom1=0;     pom2=0;  \n"
        " SELECT MIN(STANJEKM) FROM DIONICE WHERE DIONICE.IDNALOG=:ID AND STANJEKM>0 into pom1; \n"
        " SELECT MAX(STANJEKM) FROM DIONICE WHERE DIONICE.IDNALOG=:ID AND STANJEKM>0 into pom2; \n"
        "  km=pom2-pom1;   suspend; end",
        "GRANT SELECT ON DIONICE TO PROCEDURE GETKM",
        "GRANT EXECUTE ON PROCEDURE GETKM TO SYSDBA",
    };
    // Checks that the expected statements form a subsequence of what was sent: each must appear at
    // or after the place following the previous match, and other statements may lie between. If
    // the trigger is found at 5, the search for the NALOZI column query starts at 6.
    qsizetype from = 0;
    for (const QString &statement : expected) {
        const qsizetype at = sent.indexOf(statement, from);
        // A statement that is missing, or sent only before the previous match, fails here with its
        // text in the message.
        QVERIFY2(at >= 0, qPrintable("not sent in order: " + statement));
        from = at + 1;
    }
    // The speed steps come last: the indexes and the body of TECAJSVE, then
    // the indexes of the vehicles' statements and those of the editor.
    // The version reached is recorded at the very end.
    QStringList fastStep = upgradesql::fastIndexes();
    fastStep << upgradesql::alterTecajSve() << upgradesql::vehicleIndexes() << upgradesql::editorIndexes()
             << upgradesql::createClosedCashPeriods() << upgradesql::createSchemaVersion() << upgradesql::clearSchemaVersion()
             << upgradesql::recordSchemaVersion();
    const QStringList changes = changesOnly(sent);
    QCOMPARE(changes.mid(changes.size() - fastStep.size()), fastStep);
    // Before it, the final body of KMDJELATNIK2.
    const QString last = changes.at(changes.size() - fastStep.size() - 1);
    QVERIFY(last.startsWith("ALTER PROCEDURE KMDJELATNIK2 (IDDJ INTEGER,D1 DATE,D2 DATE) RETURNS \n"
                            "(IMEPREZIME VARCHAR(70),SAMOKM NUMERIC(10,2), PARKM NUMERIC(10,2),UKKM NUMERIC(10,2))\n"));
    QVERIFY(last.contains("\n           select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog "
                          "and stanjekm>0 into :pkm1; \n        end \n    end\n    if (pkm1 is null) then pkm1=0;\n"
                          "    if (num=1) then samokm=samokm+pkm1; else parkm=parkm+pkm1; \n"));
    QVERIFY(last.endsWith("\n  suspend;  end"));
}

void tst_SchemaUpgrade::blPrometDirectionFromType()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    // A cash register of the generation before the direction code.
    VERIFY_DB(runScript(t, upgradesql::createBlPromet()));
    // One row for each TIP from 0 to 5, each with the same date, amount and IDNALOG.
    for (int type = 0; type <= 5; ++type)
        VERIFY_DB(t.exec("INSERT INTO BLPROMET (DATUM, IZNOS, TIP, IDNALOG) VALUES ('2009-03-01', 10, :T, -1)",
                         {{"T", type}}));
    VERIFY_DB(upgrade(database));
    QVector<QVariantList> rows;
    VERIFY_DB(rows = t.rows("SELECT TIP, TIP2, OBROJ FROM BLPROMET ORDER BY TIP"));
    QCOMPARE(rows.size(), 6);
    // Rows are ordered by TIP, so the index equals the type. TIP 2 to 5 keep the same value in
    // TIP2 through the UPDATE shown in statementTexts, while TIP 0 and 1 are expected to give 1
    // and 0.
    const int expected[] = {1, 0, 2, 3, 4, 5};
    for (int type = 0; type <= 5; ++type) {
        QCOMPARE(rows[type][0].toInt(), type);
        QCOMPARE(rows[type][1].toInt(), expected[type]);
        // The upgrade leaves OBROJ empty on existing rows.
        QVERIFY(rows[type][2].isNull());
    }
}

void tst_SchemaUpgrade::sentinelIndexStandsForItsGroup()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    // NALOZI_IDX1 stands for its group: with it present, the other indexes of that group are not
    // created.
    VERIFY_DB(t.exec("CREATE INDEX NALOZI_IDX1 ON NALOZI (VOZILOID)"));
    VERIFY_DB(upgrade(database));
    QCOMPARE(indexCount(t, "NALOZI_IDX1"), 1);
    QCOMPARE(indexCount(t, "NALOZI_IDX2"), 0);
    QCOMPARE(indexCount(t, "VOZACI_IDX2"), 0);
    // The next group has a sentinel of its own.
    QCOMPARE(indexCount(t, "UTOVARIVACI_IDX1"), 1);
    QCOMPARE(indexCount(t, "VOZACI_IDX3"), 1);
    // A second run still treats the group as done.
    VERIFY_DB(upgrade(database));
    QCOMPARE(indexCount(t, "NALOZI_IDX2"), 0);
}

void tst_SchemaUpgrade::vevidStandsForEquipmentTables()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    // An early VEVID, before the finishing date.
    VERIFY_DB(t.exec("CREATE TABLE VEVID (IDEV INTEGER NOT NULL, DATUM DATE, TIP SMALLINT)"));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    // The second run must add nothing more, which the exact column list below confirms.
    VERIFY_DB(upgrade(database));
    const SchemaCatalogue catalogue = SchemaCatalogue::read(database);
    // An existing VEVID makes the step skip the other tables and the generator, and only the later
    // column is added.
    QVERIFY(!catalogue.tables.contains("VZADUZENJA"));
    QVERIFY(!catalogue.tables.contains("VPOTROSNJA"));
    QVERIFY(!catalogue.generators.contains("GEN_VEVID_ID"));
    QCOMPARE(catalogue.columnNames("VEVID"), QStringList({"IDEV", "DATUM", "TIP", "FINDATUM"}));
    // Checked in the first run's statements; the column is added once.
    QVERIFY(sent.contains("ALTER TABLE VEVID \n    ADD FINDATUM TIMESTAMP"));
}

void tst_SchemaUpgrade::obracunWithoutFlagsGetsThem()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    // OBRACUN with the eleven columns before the three flags.
    VERIFY_DB(t.exec("CREATE TABLE OBRACUN (IDNALOG INTEGER NOT NULL, VALUTAKM VARCHAR(5), CIJENAKM NUMERIC(7,3), "
                     "VALUTAALL VARCHAR(5), CIJENAALL NUMERIC(7,3), POSTOTAK NUMERIC(7,3), FIXVALUTA VARCHAR(5), "
                     "FIXVAL NUMERIC(7,3), NACINOBRACUNA SMALLINT, FIKSALL NUMERIC(7,3), FIXALLVALUTA VARCHAR(5))"));
    // One row with a value, to show the ALTER keeps existing data.
    VERIFY_DB(t.exec("INSERT INTO OBRACUN (IDNALOG, NACINOBRACUNA) VALUES (5, 2)"));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    const QStringList changes = changesOnly(sent);
    QVERIFY(changes.contains("ALTER TABLE OBRACUN \n    ADD SAMOVOZAC SMALLINT, ADD DNEVNICAVOZAC SMALLINT, "
                             "ADD DNEVNICAOSTALI SMALLINT"));
    QVERIFY(!changes.join('\n').contains("CREATE TABLE OBRACUN"));
    // The first eleven columns are the ones created above, so mid(11) leaves only the added ones,
    // in the order of the ALTER.
    QCOMPARE(SchemaCatalogue::read(database).columnNames("OBRACUN").mid(11),
             QStringList({"SAMOVOZAC", "DNEVNICAVOZAC", "DNEVNICAOSTALI"}));
    QCOMPARE(t.scalar("SELECT NACINOBRACUNA FROM OBRACUN WHERE IDNALOG = 5").toInt(), 2);
}

void tst_SchemaUpgrade::failureStopsAndNextRunResumes()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    // RACUNI has POM but not VRSTAGORIVA: step 20 cannot add both.
    VERIFY_DB(t.exec("ALTER TABLE RACUNI ADD POM INTEGER"));
    // Step 20 fails on the existing POM, and the exception passes out of upgrade().
    QVERIFY_THROWS_EXCEPTION(db::DbError, upgrade(database));

    SchemaCatalogue c = SchemaCatalogue::read(database);
    // value(7) is the eighth column, the position the step moves NAPOMENA to.
    QCOMPARE(c.columnNames("VOZILO").value(7), QStringLiteral("NAPOMENA"));  // step 19
    QVERIFY(c.columnNames("DJELATNICI").contains("ADRESA"));                // step 18
    QVERIFY(c.tables.contains("DJELBIN"));
    // Steps 18 and 19 are committed while step 20 and all later ones left nothing, so each step
    // commits on its own.
    QVERIFY(!c.columnNames("RACUNI").contains("VRSTAGORIVA"));              // step 20
    QVERIFY(!c.columnNames("NALOZI").contains("GARKM1"));                   // step 21
    QVERIFY(!c.columnNames("DJELATNICI").contains("MBR"));                  // step 22
    QCOMPARE(indexCount(t, "NALOZI_IDX1"), 0);                              // step 26
    QVERIFY(!c.procedures.join('\n').contains("KMDJELATNIK"));              // step 28

    // Removing the conflicting column lets step 20 run, and the next upgrade resumes from that
    // step.
    VERIFY_DB(t.exec("ALTER TABLE RACUNI DROP POM"));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    const QStringList changes = changesOnly(sent);
    QVERIFY(!changes.isEmpty());
    // The first change of the resumed run is step 20's ALTER; the steps already committed send
    // only reads.
    QCOMPARE(changes.first(), QStringLiteral("ALTER TABLE RACUNI \n    ADD VRSTAGORIVA VARCHAR(60), ADD POM INTEGER"));
    compareCatalogues(SchemaCatalogue::read(database), fullCatalogue());
}

void tst_SchemaUpgrade::baseIdsFilledByTriggers()
{
    db::Database database;
    TestDatabase t(database);
    // Two rounds of the same inserts, none giving a key, so the keys must come from triggers.
    for (int i = 0; i < 2; ++i) {
        VERIFY_DB(t.exec("INSERT INTO AKONTACIJA (IDNALOG,IDDJELATNIK,DJELATNIKIME,DATUM,IZNOS,VALUTA) "
                         "VALUES (1,2,'Ivić Ana','2009-01-02',100.5,'EUR')"));
        VERIFY_DB(t.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,IDPARTNER) "
                         "VALUES (-3,'2009-01-02',20,'EUR',0,-1)"));
        VERIFY_DB(t.exec("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM) VALUES (1,'2009-01-02',1000)"));
        VERIFY_DB(t.exec("INSERT INTO BLPROMET (DATUM,IZNOS,IDNALOG) VALUES ('2009-01-02',5,-1)"));
    }
    // Each key column must read "1,2", the first two values drawn for that table.
    for (const char *key : {"SELECT LIST(IDAKONTACIJA) FROM AKONTACIJA", "SELECT LIST(IDRAC) FROM RACUNI",
                            "SELECT LIST(IDDIONICA) FROM DIONICE", "SELECT LIST(IDBP) FROM BLPROMET"})
        QCOMPARE(t.scalar(key).toString(), QStringLiteral("1,2"));
    // Row 2 keeps the name with its non-ASCII letter.
    QCOMPARE(t.scalar("SELECT DJELATNIKIME FROM AKONTACIJA WHERE IDAKONTACIJA = 2").toString(),
             QStringLiteral("Ivić Ana"));
    // Currencies are inserted positionally into their two columns.
    VERIFY_DB(t.exec("INSERT INTO VALUTE VALUES (:A,:A)", {{"A", "EUR"}}));
    QCOMPARE(t.scalar("SELECT NAZIV FROM VALUTE WHERE OZNAKA = 'EUR'").toString(), QStringLiteral("EUR"));
    // Generators drawn by the screens exist.
    db::Transaction write(database);
    write.start();
    for (const char *gen : {"GEN_NALOZI_ID", "GEN_VOZILO_ID", "GEN_DJELATNICI_ID", "GEN_DRZAVE_ID",
                            "GEN_PARTNERI_ID", "GEN_ADPROMET_ID", "GEN_BLPOCSTANJE_ID"})
        VERIFY_DB(QCOMPARE(db::generatorValue(write, gen, 1), qint64(1)));
    // The transaction only drew generator values and is rolled back, not committed.
    write.rollback();
}

void tst_SchemaUpgrade::kilometreProcedures()
{
    db::Database database;
    TestDatabase t(database);
    // Order 1: sole driver 7, readings 0, 100, 350. Order 2: drivers 7 and 8,
    // all readings 0. Order 3: driver 8, no sections.
    const char *setup[] = {
        "INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (7, 'Horvat Ivan', 1)",
        "INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (8, 'Kovač Šime', 1)",
        "INSERT INTO NALOZI (IDNALOG, DATUM) VALUES (1, '2009-05-10')",
        "INSERT INTO NALOZI (IDNALOG, DATUM) VALUES (2, '2009-06-10')",
        "INSERT INTO NALOZI (IDNALOG, DATUM) VALUES (3, '2009-06-12')",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (1, 7, 'Horvat Ivan', 0)",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (2, 7, 'Horvat Ivan', 0)",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (2, 8, 'Kovač Šime', 1)",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (3, 8, 'Kovač Šime', 0)",
        "INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (1, 100)",
        "INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (1, 0)",
        "INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (1, 350)",
        "INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (2, 0)",
        "INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (2, 0)",
    };
    for (const char *sql : setup)
        VERIFY_DB(t.exec(sql));

    // Returns the only row, or a one-element list "rows: N" when the count differs, so the compare
    // that follows reports the count instead of indexing past the end.
    const auto one = [&](const QString &sql) {
        const QVector<QVariantList> rows = t.rows(sql);
        return rows.size() == 1 ? rows.first() : QVariantList{QStringLiteral("rows: %1").arg(rows.size())};
    };
    QVariantList r;
    // GETKM counts every reading, zeros included; no sections: NULL.
    VERIFY_DB(r = one("SELECT KM FROM GETKM(1)"));
    QCOMPARE(r.value(0).toDouble(), 350.0);
    VERIFY_DB(r = one("SELECT KM FROM GETKM(2)"));
    QCOMPARE(r.value(0).toDouble(), 0.0);
    VERIFY_DB(r = one("SELECT KM FROM GETKM(3)"));
    QVERIFY(r.value(0).isNull());
    // GETKM is also usable as a subquery per row of NALOZI.
    VERIFY_DB(r = one("SELECT (SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK FROM NALOZI WHERE IDNALOG = 1"));
    QCOMPARE(r.value(0).toDouble(), 350.0);
    // GETKM2 counts readings above 0 only.
    VERIFY_DB(r = one("SELECT KM FROM GETKM2(1)"));
    // With readings above 0 only, order 1 gives 350 - 100 = 250. Order 2 has only zeros, so
    // nothing is left and the result is NULL.
    QCOMPARE(r.value(0).toDouble(), 250.0);
    VERIFY_DB(r = one("SELECT KM FROM GETKM2(2)"));
    QVERIFY(r.value(0).isNull());

    // KMDJELATNIK2: order 1 alone, order 2 shared but without readings (adds 0).
    VERIFY_DB(r = one("SELECT IMEPREZIME, SAMOKM, PARKM, UKKM FROM KMDJELATNIK2(7, NULL, NULL)"));
    QCOMPARE(r.value(0).toString(), QStringLiteral("Horvat Ivan"));
    QCOMPARE(r.value(1).toDouble(), 250.0);
    QCOMPARE(r.value(2).toDouble(), 0.0);
    QCOMPARE(r.value(3).toDouble(), 250.0);
    // A period that leaves out order 1.
    VERIFY_DB(r = one("SELECT SAMOKM, PARKM, UKKM FROM KMDJELATNIK2(7, '2009-06-01', '2009-06-30')"));
    QCOMPARE(r, QVariantList({0.0, 0.0, 0.0}));
    // Driver 8: order 3 without sections adds 0 as well.
    VERIFY_DB(r = one("SELECT IMEPREZIME, SAMOKM, PARKM, UKKM FROM KMDJELATNIK2(8, NULL, NULL)"));
    // Driver 8 has shared order 2 and order 3 without DIONICE rows, so all sums are 0.
    QCOMPARE(r, QVariantList({QStringLiteral("Kovač Šime"), 0.0, 0.0, 0.0}));

    QVector<QVariantList> all;
    // With NULL dates, KMDJELATNICI gives one row per driver; both drivers appear, including the
    // one with 0.
    VERIFY_DB(all = t.rows("SELECT IMEPREZIME, UKKM FROM KMDJELATNICI(NULL, NULL) ORDER BY IMEPREZIME"));
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0], QVariantList({QStringLiteral("Horvat Ivan"), 250.0}));
    QCOMPARE(all[1], QVariantList({QStringLiteral("Kovač Šime"), 0.0}));
}

void tst_SchemaUpgrade::ratesValidAtDate()
{
    db::Database database;
    TestDatabase t(database);
    const char *rates[] = {
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-01-01', 'EUR', 7.3)",
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-02-01', 'EUR', 7.4)",
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-02-01', 'EUR', 7.4)",
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-03-01', 'EUR', 7.5)",
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-01-15', 'USD', 5.6543210)",
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-02-15', 'CHF', 4.9)",
        // Two rates of one day: the higher holds.
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-02-01', 'EUR', 7.35)",
        // A rate many years old still holds; one of a later year not yet.
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('1994-06-30', 'GBP', 11.25)",
        "INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2010-01-04', 'JPY', 0.06)",
    };
    for (const char *sql : rates)
        VERIFY_DB(t.exec(sql));
    // Each row is turned into the text of its first column, "=", and its last column with seven
    // decimals. Sorting makes the comparison independent of the procedure's row order, and rows
    // with a NULL KURS are left out.
    const auto at = [&](const char *date) {
        QStringList result;
        for (const QVariantList &r : t.rows("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL",
                                            {{"DAT", QDate::fromString(date, Qt::ISODate)}}))
            result << r.value(0).toString() + '=' + QString::number(r.value(r.size() - 1).toDouble(), 'f', 7);
        result.sort();
        return result;
    };
    QStringList r;
    // The GBP rate begins the next day, so no currency has a rate yet.
    VERIFY_DB(r = at("1994-06-29"));
    QCOMPARE(r, QStringList());
    VERIFY_DB(r = at("2008-12-31"));
    QCOMPARE(r, QStringList({"GBP=11.2500000"}));
    // On 2009-02-01 EUR has 7.4 twice and 7.35; the higher, 7.4, holds. USD holds from 2009-01-15,
    // CHF starts only on 2009-02-15, and JPY starts in 2010.
    VERIFY_DB(r = at("2009-02-01"));
    QCOMPARE(r, QStringList({"EUR=7.4000000", "GBP=11.2500000", "USD=5.6543210"}));
    VERIFY_DB(r = at("2009-02-28"));
    QCOMPARE(r, QStringList({"CHF=4.9000000", "EUR=7.4000000", "GBP=11.2500000", "USD=5.6543210"}));
    // A new rate holds from its own date, so EUR moves to 7.5 on 2009-03-01.
    VERIFY_DB(r = at("2009-03-01"));
    QCOMPARE(r, QStringList({"CHF=4.9000000", "EUR=7.5000000", "GBP=11.2500000", "USD=5.6543210"}));

    QVariant kurs;
    VERIFY_DB(kurs = t.scalar("SELECT KURS FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL AND VALUTA=:VAL",
                              {{"DAT", QDate(2009, 1, 31)}, {"VAL", "EUR"}}));
    // On 2009-01-31 EUR still has only its 2009-01-01 rate.
    QCOMPARE(kurs.toDouble(), 7.3);
    VERIFY_DB(kurs = t.scalar("SELECT KURS FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL AND VALUTA=:VAL",
                              {{"DAT", QDate(2009, 1, 31)}, {"VAL", "CHF"}}));
    // CHF has no rate yet, so the filter leaves no row and the scalar is NULL.
    QVERIFY(kurs.isNull());
}

void tst_SchemaUpgrade::allowanceRatesValidAtDate()
{
    db::Database database;
    TestDatabase t(database);
    const char *setup[] = {
        "INSERT INTO DRZAVE (ID, DRZAVA, OZNAKA) VALUES (1, 'Njemačka', 'DE')",
        "INSERT INTO DRZAVE (ID, DRZAVA, OZNAKA) VALUES (2, 'Austrija', 'AT')",
        "INSERT INTO DRZAVE (ID, DRZAVA, OZNAKA) VALUES (3, 'Italija', 'IT')",
        "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (1, '2009-01-01', 'EUR', 60)",
        "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (1, '2009-06-01', 'EUR', 70)",
        "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (2, '2009-01-01', 'EUR', 50)",
        "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (2, '2009-05-01', 'EUR', 0)",
        "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (3, '2009-07-01', 'EUR', 55)",
    };
    for (const char *sql : setup)
        VERIFY_DB(t.exec(sql));
    // Reads each row's country, amount and currency; QString::number drops trailing zeros, so 70.0
    // becomes "70".
    const auto at = [&](const char *sql, const char *date) {
        QStringList result;
        db::Transaction read(database);
        read.start();
        db::Query q(read, sql);
        q.bind("DAT", QDate::fromString(date, Qt::ISODate));
        q.open();
        while (q.next())
            result << q.value("DRZAVA").toString() + ' ' + QString::number(q.value("IZNOS").toDouble()) + ' '
                          + q.value("VALUTA").toString();
        return result;
    };
    QStringList r;
    // On 2009-06-01 the first country's second rate of 70 takes over, and the second country's
    // rate of 0 from 2009-05-01 holds. The third country starts only on 2009-07-01 and gives no
    // row.
    VERIFY_DB(r = at("SELECT * FROM SVEDNEVNICE(:DAT) ORDER BY DRZAVA", "2009-06-01"));
    QCOMPARE(r, QStringList({"Austrija 0 EUR", "Njemačka 70 EUR"}));
    // The filter on IZNOS removes the second country's rate of 0.
    VERIFY_DB(r = at("SELECT * FROM SVEDNEVNICE(:DAT) WHERE IZNOS<>0 AND VALUTA IS NOT NULL", "2009-05-31"));
    QCOMPARE(r, QStringList({"Njemačka 60 EUR"}));
    // Before 2009-05-01 the second country still has its rate of 50.
    VERIFY_DB(r = at("SELECT * FROM SVEDNEVNICE(:DAT) WHERE IZNOS<>0 AND VALUTA IS NOT NULL", "2009-04-30"));
    QCOMPARE(r, QStringList({"Austrija 50 EUR", "Njemačka 60 EUR"}));

    QVariant amount;
    // A rate holds from its own start date, 2009-07-01.
    VERIFY_DB(amount = t.scalar("SELECT IZNOS FROM SVEDNEVNICE(:DAT) WHERE DRZAVA=:DRZ",
                                {{"DAT", QDate(2009, 7, 1)}, {"DRZ", QStringLiteral("Italija")}}));
    QCOMPARE(amount.toDouble(), 55.0);
}

void tst_SchemaUpgrade::creatorRefusesExistingFile()
{
    db::Database database;
    TestDatabase t(database);
    // Closed so the creator meets the file as it lies on disk.
    t.close();
    const qint64 size = QFileInfo(t.path()).size();
    try {
        // Creating over an existing file must throw; reaching the next line means the file was
        // accepted.
        createKalvorDatabase(t.params());
        QFAIL("an existing database file was accepted");
    } catch (const db::DbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("već postoji")), qPrintable(e.message()));
    }
    // The unchanged size shows the existing file was not written to.
    QCOMPARE(QFileInfo(t.path()).size(), size);
    VERIFY_DB(t.open());
}


void tst_SchemaUpgrade::fastIndexesOnEarlierDatabase()
{
    db::Database database;
    TestDatabase t(database);
    const SchemaCatalogue created = SchemaCatalogue::read(database);
    // A newly created database already has every fast and vehicle index, in catalogue form.
    for (const QString &text : fastIndexTexts + vehicleIndexTexts)
        QVERIFY2(created.indexes.contains(text), qPrintable(text));
    QVERIFY(tecajSveSource(t).contains("T.VALUTA >= :VALUTA || ASCII_CHAR(1)"));

    // Turns the database into one upgraded before the fast step, with the older TECAJSVE body.
    VERIFY_DB(withoutFastIndexes(t));
    QVERIFY(!tecajSveSource(t).contains("ASCII_CHAR(1)"));
    // A rate row, so the new body is also checked with data after the upgrade.
    VERIFY_DB(t.exec("INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2009-01-01', 'EUR', 7.3)"));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    QStringList expected = upgradesql::fastIndexes();
    expected << upgradesql::alterTecajSve();
    // Exactly the fast step runs, since the later steps' indexes and tables are still present.
    QCOMPARE(changesOnly(sent), expected);
    compareCatalogues(SchemaCatalogue::read(database), created);
    QVERIFY(tecajSveSource(t).contains("T.VALUTA >= :VALUTA || ASCII_CHAR(1)"));
    // The rate from 2009-01-01 holds on 2009-02-01 under the new body.
    QCOMPARE(t.scalar("SELECT KURS FROM TECAJSVE('2009-02-01')").toDouble(), 7.3);

    // Once run, the step finds its sentinel and sends nothing.
    VERIFY_DB(sent = upgrade(database));
    QCOMPARE(changesOnly(sent), QStringList());
}

void tst_SchemaUpgrade::fastIndexSentinelStandsForItsGroup()
{
    db::Database database;
    TestDatabase t(database);
    // Only NALOGVALUTA_FAST1 stays, and it is enough for the whole step to skip, so the procedure
    // body stays old as well.
    VERIFY_DB(withoutFastIndexes(t, {"NALOGVALUTA_FAST1"}));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    QCOMPARE(changesOnly(sent), QStringList());
    QCOMPARE(indexCount(t, "NALOGVALUTA_FAST1"), 1);
    QCOMPARE(indexCount(t, "OBRACUN_FAST1"), 0);
    QCOMPARE(indexCount(t, "TECAJ_FAST1"), 0);
    QVERIFY(!tecajSveSource(t).contains("ASCII_CHAR(1)"));
}

void tst_SchemaUpgrade::failedFastIndexStepResumes()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    // An index of that name on another table: the step cannot create it.
    VERIFY_DB(t.exec("CREATE INDEX OBRACUN_FAST1 ON NALOZI (IDNALOG)"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, upgrade(database));

    const SchemaCatalogue c = SchemaCatalogue::read(database);
    // The steps before the fast one are committed.
    QVERIFY(c.procedures.join('\n').contains("GETKM2"));   // the steps before stay
    QCOMPARE(indexCount(t, "UTOVARIVACI_IDX1"), 1);
    // No index of the failed step stays, nor its procedure body.
    QCOMPARE(indexCount(t, "NALOGVALUTA_FAST1"), 0);          // nothing of the step
    QCOMPARE(indexCount(t, "NALOZI_FAST1"), 0);
    QVERIFY(!tecajSveSource(t).contains("ASCII_CHAR(1)"));
    // The version table is written last, so a failed run leaves no version reached.
    QVERIFY(!c.tables.contains("VERZIJABAZE"));                // no version reached

    VERIFY_DB(t.exec("DROP INDEX OBRACUN_FAST1"));
    QStringList sent;
    // With the conflicting name gone, the rerun sends the fast step and every step after it, in
    // this order, and nothing else.
    VERIFY_DB(sent = upgrade(database));
    QStringList expected = upgradesql::fastIndexes();
    expected << upgradesql::alterTecajSve() << upgradesql::vehicleIndexes() << upgradesql::editorIndexes()
             << upgradesql::createClosedCashPeriods() << upgradesql::createSchemaVersion() << upgradesql::clearSchemaVersion()
             << upgradesql::recordSchemaVersion();
    QCOMPARE(changesOnly(sent), expected);
    compareCatalogues(SchemaCatalogue::read(database), fullCatalogue());
}

// The step of the vehicles' indexes: a database without them gets them
// (the step before is left alone), once; NALOZI_FAST5 stands for the group;
// a failure leaves the steps before committed and the next run resumes.
void tst_SchemaUpgrade::vehicleIndexStep()
{
    db::Database database;
    TestDatabase t(database);
    const SchemaCatalogue created = SchemaCatalogue::read(database);
    // Drops both vehicle indexes by the names taken from vehicleIndexTexts.
    const auto dropAll = [&] {
        for (const QString &text : vehicleIndexTexts)
            t.exec("DROP INDEX " + text.section(' ', 0, 0));
    };
    VERIFY_DB(dropAll());
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    // Only the vehicle step runs; the fast step before it still finds its sentinel.
    QCOMPARE(changesOnly(sent), upgradesql::vehicleIndexes());
    compareCatalogues(SchemaCatalogue::read(database), created);
    VERIFY_DB(sent = upgrade(database));
    QCOMPARE(changesOnly(sent), QStringList());

    // With NALOZI_FAST5 still present the group counts as done, so the dropped RACUNI_FAST1 is not
    // created again.
    VERIFY_DB(t.exec("DROP INDEX RACUNI_FAST1"));
    VERIFY_DB(sent = upgrade(database));
    QCOMPARE(changesOnly(sent), QStringList());
    QCOMPARE(indexCount(t, "RACUNI_FAST1"), 0);

    // An index of that name on another table: the step cannot create it.
    VERIFY_DB(t.exec("DROP INDEX NALOZI_FAST5"));
    VERIFY_DB(t.exec("CREATE INDEX RACUNI_FAST1 ON NALOZI (IDNALOG)"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, upgrade(database));
    // The failed step leaves no index, while TECAJ_FAST1 of the earlier step stays.
    QCOMPARE(indexCount(t, "NALOZI_FAST5"), 0);
    QCOMPARE(indexCount(t, "TECAJ_FAST1"), 1);
    VERIFY_DB(t.exec("DROP INDEX RACUNI_FAST1"));
    VERIFY_DB(sent = upgrade(database));
    // After the conflicting name is dropped, the rerun sends exactly the vehicle step.
    QCOMPARE(changesOnly(sent), upgradesql::vehicleIndexes());
    compareCatalogues(SchemaCatalogue::read(database), created);
}

void tst_SchemaUpgrade::editorIndexesOnEarlierDatabase()
{
    db::Database database;
    TestDatabase t(database);
    const SchemaCatalogue created = SchemaCatalogue::read(database);
    QVERIFY(created.indexes.contains("DNEVNICE_FAST11 ON DNEVNICE (IDDRZAVA,VRIJEDIOD)"));

    // A database upgraded before the editor's step, with allowance rates.
    VERIFY_DB(t.exec("DROP INDEX DNEVNICE_FAST11"));
    for (const char *sql : {"INSERT INTO DRZAVE (ID, DRZAVA, OZNAKA) VALUES (1, 'Njemačka', 'DE')",
                            "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (1, '2009-01-01', 'EUR', 60)",
                            "INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (1, '2009-06-01', 'EUR', 70)"})
        VERIFY_DB(t.exec(sql));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    // Only the editor's step runs, and its indexes leave the rates already entered readable.
    QCOMPARE(changesOnly(sent), upgradesql::editorIndexes());
    compareCatalogues(SchemaCatalogue::read(database), created);
    // On 2009-05-31 the rate of 2009-01-01 still holds, so 60.
    QCOMPARE(t.scalar("SELECT IZNOS FROM SVEDNEVNICE(:DAT) WHERE DRZAVA=:DRZ",
                      {{"DAT", QDate(2009, 5, 31)}, {"DRZ", QStringLiteral("Njemačka")}})
                 .toDouble(),
             60.0);

    // A second run finds the index and sends nothing.
    VERIFY_DB(sent = upgrade(database));
    QCOMPARE(changesOnly(sent), QStringList());
}

// Declared here because the test below uses it before its definition.
int recordedVersion(TestDatabase &t);

// A database of the version before the closed periods of the cash desk gets
// their table, once, and the version that has it.
void tst_SchemaUpgrade::closedCashPeriodsOnEarlierDatabase()
{
    db::Database database;
    TestDatabase t(database);
    const SchemaCatalogue created = SchemaCatalogue::read(database);
    // The created table has exactly these four columns.
    QCOMPARE(created.columnsOf("BLZAKLJUCENJE"),
             QStringLiteral("VALUTA VARCHAR(5) NOT NULL, DATUM DATE NOT NULL, KORISNIK VARCHAR(70), VRIJEME TIMESTAMP"));
    VERIFY_DB(t.exec("DROP TABLE BLZAKLJUCENJE"));
    // With the table gone and version 4 recorded, the database looks like one of the version
    // before this table.
    VERIFY_DB(t.exec("UPDATE VERZIJABAZE SET VERZIJA = 4"));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    // The version table exists already, so it is cleared and written but not created.
    QCOMPARE(changesOnly(sent), (QStringList{upgradesql::createClosedCashPeriods(), upgradesql::clearSchemaVersion(),
                                             upgradesql::recordSchemaVersion()}));
    compareCatalogues(SchemaCatalogue::read(database), created);
    QCOMPARE(recordedVersion(t), 5);
    // Once created, the table is not created again.
    VERIFY_DB(sent = upgrade(database));
    QCOMPARE(changesOnly(sent), QStringList());
}

int recordedVersion(TestDatabase &t)
{
    // The highest recorded version; versionReachedIsRecorded checks that the table holds a single
    // row.
    return t.scalar("SELECT MAX(VERZIJA) FROM VERZIJABAZE").toInt();
}

// "Prekini" while a database of an earlier generation is upgraded: the steps
// before it are committed whole, nothing of the later ones or the version is
// written, the program does not work on the database, and the next opening
// resumes and finishes the upgrade.
void tst_SchemaUpgrade::stoppedUpgradeKeepsWholeStepsAndResumes()
{
    // KALVOR_CONFIG_DIR points at a fresh temporary directory before Settings is built.
    QTemporaryDir config;
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(config.path()));
    db::Database scratch;
    TestDatabase t(scratch, TestDatabase::Schema::Base);
    // Closed so the data module opens the file itself through the path in Settings.
    t.close();
    Settings settings;
    settings.set("DB", t.path());
    settings.set("Local", 1);
    test::ScriptedPrompter prompter;
    TDataModule1 data;
    {
        // The progress object lives only in this block, so the second opening below runs without
        // it.
        test::ScriptedProgress progress;
        // The scripted progress stops the upgrade at 2; the checks below show one label, the one
        // value 2 reached, and one end.
        progress.stopAt = 2;
        // A stopped upgrade makes the opening fail.
        QVERIFY(!data.OpenDatabase(settings, prompter));
        QCOMPARE(progress.labels, QStringList{QStringLiteral("Nadogradnja baze podataka…")});
        QCOMPARE(progress.reached, QList<int>{2});
        QCOMPARE(progress.ended, 1);
    }
    // Exactly one warning, with the same text that lastError reports.
    QCOMPARE(prompter.messages, QStringList{upgradeStoppedMessage()});
    QCOMPARE(prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Warning});
    QCOMPARE(data.lastError(), upgradeStoppedMessage());
    // The module's connection is left closed after the stop.
    QVERIFY(!data.DB.isOpen());

    // Opened through the test's own connection to inspect what the stopped run committed.
    VERIFY_DB(t.open());
    const SchemaCatalogue c = SchemaCatalogue::read(scratch);
    QVERIFY(c.tables.contains("DJELBIN"));                     // the tables' step
    QVERIFY(c.columnNames("DJELATNICI").contains("ADRESA"));   // the columns' step
    // The steps reached before the stop are committed whole, the indexes' step left nothing, and
    // no version was recorded.
    QCOMPARE(indexCount(t, "NALOZI_IDX1"), 0);                 // the indexes' step
    QVERIFY(!c.tables.contains("VERZIJABAZE"));
    // Closed again so the next opening can use the file.
    t.close();

    prompter.clear();
    // The second opening resumes the upgrade and succeeds without a message.
    QVERIFY2(data.OpenDatabase(settings, prompter), qPrintable(data.lastError()));
    QVERIFY(prompter.messages.isEmpty());
    data.DB.close();
    VERIFY_DB(t.open());
    // The resumed database matches a fresh one and records kSchemaVersion.
    compareCatalogues(SchemaCatalogue::read(scratch), fullCatalogue());
    QCOMPARE(recordedVersion(t), kSchemaVersion);
}

// A database of any earlier generation gets the version the upgrade reached;
// a database that has it is not written again.
void tst_SchemaUpgrade::versionReachedIsRecorded()
{
    db::Database database;
    TestDatabase t(database, TestDatabase::Schema::Base);
    db::Transaction write(database);
    SchemaUpgradeResult result;
    // UpgradeSchema is called directly here to read its result, with no statement sink.
    VERIFY_DB(result = UpgradeSchema(write, readUserTables(write)));
    // The base schema has no version table, which gives a found version of 0.
    QCOMPARE(result.foundVersion, 0);
    QVERIFY(!result.newerThanProgram);
    QCOMPARE(recordedVersion(t), kSchemaVersion);
    // Only one row is written.
    QCOMPARE(t.scalar("SELECT COUNT(*) FROM VERZIJABAZE").toInt(), 1);

    // The version of a program before this one (no table at all) after an
    // earlier upgrade: recorded again.
    VERIFY_DB(t.exec("DROP TABLE VERZIJABAZE"));
    QStringList sent;
    VERIFY_DB(sent = upgrade(database));
    // The table is created, then cleared, then written.
    QCOMPARE(changesOnly(sent), (QStringList{upgradesql::createSchemaVersion(), upgradesql::clearSchemaVersion(),
                                             upgradesql::recordSchemaVersion()}));
    QCOMPARE(recordedVersion(t), kSchemaVersion);
    // The same transaction is reused; this run finds the version just recorded.
    VERIFY_DB(result = UpgradeSchema(write, readUserTables(write)));
    QCOMPARE(result.foundVersion, kSchemaVersion);
}

// A database a newer program has upgraded: nothing of it is changed, not
// even what this program's own steps would add.
void tst_SchemaUpgrade::newerDatabaseIsLeftAsItIs()
{
    db::Database database;
    TestDatabase t(database);
    // A version one above the program's, which makes the database count as newer.
    VERIFY_DB(t.exec("UPDATE VERZIJABAZE SET VERZIJA = :V", {{"V", kSchemaVersion + 1}}));
    // The editor's index that this program's step would add is removed, to show the step still
    // does not run.
    VERIFY_DB(t.exec("DROP INDEX DNEVNICE_FAST11"));
    db::Transaction write(database);
    SchemaUpgradeResult result;
    QStringList sent;
    // Installed directly rather than through upgrade(), since the result is needed as well.
    database.setStatementSink([&sent](const QString &sql) { sent << sql; });
    VERIFY_DB(result = UpgradeSchema(write, readUserTables(write)));
    database.setStatementSink({});
    QVERIFY(result.newerThanProgram);
    QCOMPARE(result.foundVersion, kSchemaVersion + 1);
    // Not one writing statement is sent to a newer database.
    QCOMPARE(changesOnly(sent), QStringList());
    QCOMPARE(indexCount(t, "DNEVNICE_FAST11"), 0);
    // The recorded version is left as it was.
    QCOMPARE(recordedVersion(t), kSchemaVersion + 1);
}

// The program opens such a database for reading only: it says so once, the
// lists read, and every write is refused with the reason.
void tst_SchemaUpgrade::newerDatabaseOpensForReadingOnly()
{
    QTemporaryDir config;
    // KALVOR_CONFIG_DIR points at a fresh temporary directory before Settings is built.
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(config.path()));
    db::Database scratch;
    TestDatabase t(scratch);
    VERIFY_DB(t.exec("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')"));
    // The version is set to 7, and the message below names that same number.
    VERIFY_DB(t.exec("UPDATE VERZIJABAZE SET VERZIJA = 7"));
    t.close();

    Settings settings;
    settings.set("DB", t.path());
    settings.set("Local", 1);
    test::ScriptedPrompter prompter;
    TDataModule1 data;
    QVERIFY2(data.OpenDatabase(settings, prompter), qPrintable(data.lastError()));
    // Exactly one message is shown.
    QCOMPARE(prompter.messages, QStringList{newerSchemaMessage(7)});
    QVERIFY(prompter.messages.first().contains("inačica sheme baze 7"));
    // The connection is open but read-only, and reads still work.
    QVERIFY(data.DB.isReadOnly());
    QCOMPARE(data.scalar("SELECT NAZIV FROM VALUTE WHERE OZNAKA = 'EUR'").toString(), QStringLiteral("euro"));
    for (const char *write : {"INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('USD', 'dolar')",
                              "UPDATE VALUTE SET NAZIV = 'Euro' WHERE OZNAKA = 'EUR'", "DELETE FROM VALUTE"}) {
        try {
            // Each write must throw; reaching QFAIL means the write was accepted.
            data.execute(write);
            QFAIL(write);
        } catch (const db::DbError &e) {
            // Every refusal has the ReadOnly cause and the standard message for it with an empty
            // detail.
            QCOMPARE(e.cause(), db::DbError::Cause::ReadOnly);
            QCOMPARE(e.message(), db::DbError::causeMessage(db::DbError::Cause::ReadOnly, QString()));
        }
    }
    // The single row inserted before the opening is still the only one, so no write reached the
    // table.
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM VALUTE").toInt(), 1);

    // Once a program of that version has brought it back in step, it is
    // written again.
    data.DB.close();
    // Sets the recorded version back to the program's own through the test's connection, closing
    // it again before the module opens the file.
    VERIFY_DB(t.open(); t.exec("UPDATE VERZIJABAZE SET VERZIJA = :V", {{"V", kSchemaVersion}}); t.close());
    prompter.messages.clear();
    QVERIFY(data.OpenDatabase(settings, prompter));
    QVERIFY(prompter.messages.isEmpty());
    // With the versions matching again, the module opens for writing and the insert goes through.
    QVERIFY(!data.DB.isReadOnly());
    data.execute("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('USD', 'dolar')");
    data.DB.close();
}

// Runs the tests without a GUI application; the moc include that follows is needed because the
// class with Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_SchemaUpgrade)
#include "tst_schema_upgrade.moc"
