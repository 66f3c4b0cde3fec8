/*
 * Builds, as text only, the SQL that the schema upgrade runs against a Firebird database, using
 * its RDB$ catalogue, generators, GEN_ID and SET TERM. Private helpers render single CREATE and
 * ALTER statements. The public functions join them with newlines into scripts in a fixed order:
 * generators, tables, keys and indexes, then triggers between a switch to the "^" terminator and
 * back to ";". Catalogue queries on RDB$RELATIONS, RDB$INDICES, RDB$PROCEDURES and their kin let a
 * step check what already exists before it runs. Nothing here touches a database; the caller runs
 * the returned strings.
 */
#include "core/SchemaUpgradeStatements.h"

#include <QStringList>

namespace kalvor::upgradesql {

namespace {

// Adds no terminator and no trailing newline: lines({"A;", "B;"}) gives "A;\nB;", so every part
// must already end with whatever its script needs.
QString lines(const QStringList &parts)
{
    return parts.join(QLatin1Char('\n'));
}

// A CREATE TABLE statement of a script, one column per line.
QString table(const QString &name, const QStringList &columns)
{
    // The column texts are pasted in as given and only the last one is followed by ");":
    // table("T", {"A INTEGER", "B DATE"}) yields "CREATE TABLE T (\n    A INTEGER,\n    B DATE);".
    return QStringLiteral("CREATE TABLE %1 (\n    %2);").arg(name, columns.join(QStringLiteral(",\n    ")));
}

QString generator(const QString &name)
{
    // Ends in ";", so it runs under the default terminator, and it must come before any trigger
    // whose GEN_ID names it.
    return QStringLiteral("CREATE GENERATOR %1;").arg(name);
}

QString primaryKey(const QString &tableName, const QString &column)
{
    return QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2);").arg(tableName, column);
}

QString index(const QString &name, const QString &tableName, const QString &column)
{
    // The column text is inserted as given, so a comma-separated list would make a composite
    // index; every call in this file passes one column.
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3);").arg(name, tableName, column);
}

// These two switch the script terminator. After the first, statements end with "^", so trigger
// bodies with inner ";" stay whole. The second is itself ended by "^" because that is the active
// terminator when it runs. Every trigger must sit between them.
const QString setTermCaret = QStringLiteral("SET TERM ^ ; ");
const QString setTermSemicolon = QStringLiteral("SET TERM ; ^ ");

// The trigger that fills a key from its generator when an insert leaves it
// NULL; written for the "^" terminator.
QString idTrigger(const QString &tableName, const QString &key, const QString &gen)
{
    // The %1 in the first line occurs twice and QString::arg fills both with the table name, as it
    // fills both %1 of the third line with the key; idTrigger("RELACIJE", "IDREL",
    // "GEN_RELACIJE_ID") yields trigger RELACIJE_BI, which sets NEW.IDREL =
    // GEN_ID(GEN_RELACIJE_ID,1) when it is NULL.
    return lines({
        QStringLiteral("CREATE TRIGGER %1_BI FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS").arg(tableName),
        QStringLiteral("BEGIN"),
        QStringLiteral("  IF (NEW.%1 IS NULL) THEN      NEW.%1 = GEN_ID(%2,1); END^ ").arg(key, gen),
    });
}

// Declared apart from createBlPromet but used only there; IDBP is NOT NULL because it carries the
// primary key and is the column that the BLPROMET_BI trigger fills.
const QStringList blPrometColumns = {
    "IDBP INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "DATUM DATE", "IZNOS NUMERIC(7,2)",
    "TIP SMALLINT DEFAULT 0 NOT NULL", "IDNALOG INTEGER", "IDRADNIK INTEGER", "OPIS VARCHAR(200)",
    "RADNIK VARCHAR(70)", "OZNAKA VARCHAR(20)", "NOZNAKA VARCHAR(12)", "PROMJENA TIMESTAMP",
    "VALUTA VARCHAR(5)", "AUT SMALLINT",
};

} // namespace

QString userTables()
{
    // Views have RDB$VIEW_BLR set and system tables a non-zero RDB$SYSTEM_FLAG, so the filter
    // leaves only ordinary user tables, in name order.
    return QStringLiteral("Select RDB$RELATION_NAME from RDB$RELATIONS  where RDB$VIEW_BLR is NULL and "
                          "RDB$SYSTEM_FLAG = 0 ORDER BY RDB$RELATION_NAME");
}

QString tableColumns(const QString &tableName)
{
    // The table name goes between single quotes exactly as passed, with no case change, so it must
    // match the stored relation name; the rows come in column position order.
    return QStringLiteral("Select R.RDB$FIELD_NAME from RDB$RELATION_FIELDS R, RDB$FIELDS F where "
                          "R.RDB$RELATION_NAME = '")
        + tableName + QStringLiteral("' ") + QStringLiteral("and R.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME ")
        + QStringLiteral("ORDER BY RDB$FIELD_POSITION");
}

QString indexCount(const QString &indexName)
{
    // Always yields one row: 0 means no index of that name exists and 1 that it does, since index
    // names are unique within a database.
    return QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME='%1'").arg(indexName);
}

QString procedureCount(const QString &procedure)
{
    // A count of 0 means no stored procedure has that name.
    return QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME='%1'").arg(procedure);
}

QString createNalogValuta()
{
    // Every column is NOT NULL, and the table gets neither a key nor an index here;
    // NALOGVALUTA_FAST1 from fastIndexes later indexes IDNALOG.
    return lines({
        QStringLiteral("CREATE TABLE NALOGVALUTA ("),
        QStringLiteral("    IDNALOG INTEGER NOT NULL, VALUTA  VARCHAR(5) NOT NULL, KURS    NUMERIC(16,7) NOT NULL)"),
    });
}

QString createBlPromet()
{
    // Order matters: the generator comes before the trigger that calls GEN_ID on it, the table
    // before its key and indexes, and the trigger inside the caret block. Its literal trigger
    // lines are the same text that idTrigger("BLPROMET", "IDBP", "GEN_BLPROMET_ID") produces.
    return lines({
        generator("GEN_BLPROMET_ID"),
        table("BLPROMET", blPrometColumns),
        QStringLiteral("ALTER TABLE BLPROMET ADD PRIMARY KEY (IDBP);"),
        QStringLiteral("CREATE INDEX BLPROMET_TIP1 ON BLPROMET (TIP);"),
        QStringLiteral("CREATE INDEX BLPROMET_IDNALOG1 ON BLPROMET (IDNALOG);"),
        QStringLiteral("CREATE INDEX BLPROMET_IDX1 ON BLPROMET (DATUM); "),
        setTermCaret,
        QStringLiteral("CREATE TRIGGER BLPROMET_BI FOR BLPROMET ACTIVE BEFORE INSERT POSITION 0 AS"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  IF (NEW.IDBP IS NULL) THEN      NEW.IDBP = GEN_ID(GEN_BLPROMET_ID,1); END^ "),
        setTermSemicolon,
    });
}

QString createBlPocStanje()
{
    // A generator and a table only; none of its columns is declared NOT NULL.
    return lines({
        generator("GEN_BLPOCSTANJE_ID"),
        table("BLPOCSTANJE", {"IDSTANJE INTEGER", "VALUTA VARCHAR(5)", "GODINA INTEGER", "IZNOS NUMERIC(7,2)",
                              "DATUM DATE"}),
    });
}

QString createAdPromet()
{
    // The table, then the primary key on IDAP, then four one-column indexes, each its own
    // statement.
    return lines({
        generator("GEN_ADPROMET_ID"),
        table("ADPROMET", {"IDAP INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "DATUM DATE",
                           "IZNOS NUMERIC(7,2)", "TIP SMALLINT DEFAULT 0 NOT NULL", "IDRADNIK INTEGER",
                           "OPIS VARCHAR(200)", "RADNIK VARCHAR(70)", "OZNAKA VARCHAR(20)", "VALUTA VARCHAR(5)",
                           "AD1 SMALLINT"}),
        primaryKey("ADPROMET", "IDAP"),
        index("ADPROMET_TIP1", "ADPROMET", "TIP"),
        index("ADPROMET_DATUM", "ADPROMET", "DATUM"),
        index("ADPROMET_RADNIK", "ADPROMET", "IDRADNIK"),
        index("ADPROMET_VALUTA", "ADPROMET", "VALUTA"),
    });
}

QString createOmd()
{
    // OMD gets an index on IDNALOG but no key, so several rows may share an order; DATA is a text
    // BLOB (sub-type 1).
    return lines({
        table("OMD", {"IDNALOG INTEGER NOT NULL", "DATA BLOB SUB_TYPE 1 SEGMENT SIZE 2048"}),
        QStringLiteral("CREATE INDEX OMD_NALOG ON OMD (IDNALOG);"),
    });
}

QString createVehicleRecords()
{
    // All three generators come first and all three triggers share one caret block at the end, so
    // the terminator switches only once; each table is followed directly by its key and indexes.
    return lines({
        generator("GEN_VEVID_ID"),
        generator("GEN_VZADUZENJA_ID"),
        generator("GEN_VPOTROSNJA_ID"),
        table("VEVID", {"IDEV INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "DATUM DATE", "DOD TIMESTAMP",
                        "DDO TIMESTAMP", "TIP SMALLINT", "STANJEKM NUMERIC(7,2)", "IZNOS NUMERIC(7,2)",
                        "RACUN VARCHAR(20)", "PDV NUMERIC(7,2)", "SATI NUMERIC(7,2)", "FIRMA VARCHAR(50)",
                        "SERVISER VARCHAR(70)", "DJELATNIK VARCHAR(70)", "OPIS VARCHAR(220)", "OPIS2 VARCHAR(80)",
                        "STANJEKM2 NUMERIC(7,2)", "VOZILO VARCHAR(50)", "REGOZNAKA VARCHAR(20)", "VOZILOID INTEGER",
                        "PODTIP SMALLINT", "UNIO VARCHAR(40)", "RBR INTEGER", "ALERT SMALLINT",
                        "FINDATUM TIMESTAMP"}),
        primaryKey("VEVID", "IDEV"),
        index("VEVID_TIP1", "VEVID", "TIP"),
        index("VEVID_IDX1", "VEVID", "DATUM"),
        index("VEVID_IDX2", "VEVID", "VOZILOID"),
        table("VZADUZENJA", {"IDZ INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "DATUM TIMESTAMP",
                             "VOZILOID INTEGER", "OPIS VARCHAR(200)", "RAZDUZENO TIMESTAMP", "RAZOPIS VARCHAR(200)",
                             "PONOVNO SMALLINT", "ZDJELATNIK VARCHAR(40)", "RDJELATNIK VARCHAR(40)"}),
        primaryKey("VZADUZENJA", "IDZ"),
        index("VZADUZENJA_IDX1", "VZADUZENJA", "VOZILOID"),
        index("VZADUZENJA_IDX2", "VZADUZENJA", "DATUM"),
        table("VPOTROSNJA", {"IDVP INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "DATUM TIMESTAMP",
                             "VOZILOID INTEGER", "OPIS VARCHAR(80)", "TIP SMALLINT", "KOLICINA NUMERIC(7,3)",
                             "UNIO VARCHAR(40)"}),
        primaryKey("VPOTROSNJA", "IDVP"),
        index("VPOTROSNJA_IDX1", "VPOTROSNJA", "VOZILOID"),
        index("VPOTROSNJA_IDX2", "VPOTROSNJA", "DATUM"),
        index("VPOTROSNJA_IDX3", "VPOTROSNJA", "TIP"),
        setTermCaret,
        idTrigger("VEVID", "IDEV", "GEN_VEVID_ID"),
        idTrigger("VZADUZENJA", "IDZ", "GEN_VZADUZENJA_ID"),
        idTrigger("VPOTROSNJA", "IDVP", "GEN_VPOTROSNJA_ID"),
        setTermSemicolon,
    });
}

QString createRelacije()
{
    // RDIONICA has no key and no generator; it refers to RELACIJE only through its IDREL column
    // and the RDIONICA_REL index.
    return lines({
        generator("GEN_RELACIJE_ID"),
        table("RELACIJE", {"IDREL INTEGER NOT NULL", "OPIS VARCHAR(240)", "TIP SMALLINT"}),
        table("RDIONICA", {"IDREL INTEGER", "DIONICA VARCHAR(60)", "RKM NUMERIC(7,2)", "RVRI TIMESTAMP"}),
        primaryKey("RELACIJE", "IDREL"),
        index("RDIONICA_REL", "RDIONICA", "IDREL"),
        index("RELACIJE_TIP", "RELACIJE", "TIP"),
        setTermCaret,
        idTrigger("RELACIJE", "IDREL", "GEN_RELACIJE_ID"),
        setTermSemicolon,
    });
}

QString createRSati()
{
    // A plain table with two indexes, and no generator, key or trigger.
    return lines({
        table("RSATI", {"IDNALOG INTEGER", "IDVOZAC INTEGER", "IDVOZAC2 INTEGER", "IDDIONICA INTEGER",
                        "UKVOZNJA TIMESTAMP", "UKVOZEF TIMESTAMP", "UKNOC TIMESTAMP", "VOZEF TIMESTAMP",
                        "NOCEF TIMESTAMP", "VOZEF2 TIMESTAMP", "NOCEF2 TIMESTAMP", "DIONICA VARCHAR(60)",
                        "DATUM DATE"}),
        index("RSATI_IDX1", "RSATI", "IDNALOG"),
        index("RSATI_IDX2", "RSATI", "IDVOZAC"),
    });
}

QString createAPromet()
{
    // None of the four tables gets a key or a trigger; each gets one index on the column it is
    // looked up by.
    return lines({
        generator("GEN_APROMET_ID"),
        table("APROMET", {"IDNALOG INTEGER", "IDAP INTEGER", "IDLINIJA INTEGER", "DATUM TIMESTAMP",
                          "SMJER VARCHAR(200)", "VOZAC1 VARCHAR(80)", "VOZAC2 VARCHAR(80)", "PRIMIO1 VARCHAR(80)",
                          "PRIMIO2 VARCHAR(80)", "PREDAO1 VARCHAR(80)", "PREDAO2 VARCHAR(80)", "UK1 INTEGER",
                          "UK2 INTEGER", "UK3 INTEGER", "UK4 INTEGER"}),
        table("APZADUZ", {"IDAPR INTEGER", "TIP SMALLINT", "N_OD INTEGER", "N_DO INTEGER", "S_OD VARCHAR(40)",
                          "S_DO VARCHAR(40)"}),
        table("APBROJ", {"IDAPR INTEGER", "RBR INTEGER", "BR1 INTEGER", "BR2 INTEGER", "MJESTO VARCHAR(60)",
                         "SMJER SMALLINT"}),
        index("APROMET_IDX1", "APROMET", "IDNALOG"),
        index("APZADUZ_IDX1", "APZADUZ", "IDAPR"),
        index("APBROJ_IDX1", "APBROJ", "IDAPR"),
        table("RSTANICE", {"IDREL INTEGER", "MJESTO VARCHAR(60)", "SMJER SMALLINT"}),
        index("RSTANICE_IDX1", "RSTANICE", "IDREL"),
    });
}

QString createDOdluka()
{
    // The caret block sits in the middle. After setTermSemicolon the terminator is ";" again, and
    // the two RELODLUKE index statements that follow depend on that.
    return lines({
        generator("GEN_DODLUKA_ID"),
        table("DODLUKA", {"IDODLUKA INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "OZNAKA VARCHAR(50)",
                          "OPIS VARCHAR(400)", "VRIJEDIOD TIMESTAMP", "VRIJEDIDO TIMESTAMP", "IZNOS NUMERIC(10,4)",
                          "VALUTA VARCHAR(5)", "AKTIV SMALLINT", "DEL SMALLINT"}),
        table("RELODLUKE", {"IDODLUKA INTEGER", "IDRELACIJA INTEGER"}),
        primaryKey("DODLUKA", "IDODLUKA"),
        setTermCaret,
        idTrigger("DODLUKA", "IDODLUKA", "GEN_DODLUKA_ID"),
        setTermSemicolon,
        index("RO_IDX1", "RELODLUKE", "IDODLUKA"),
        index("RO_IDX2", "RELODLUKE", "IDRELACIJA"),
    });
}

QString createDjNalog()
{
    // Built like createDOdluka: the key and trigger for IDN come first, and the two plain indexes
    // follow once the terminator is back to ";".
    return lines({
        generator("GEN_DJNALOG_ID"),
        table("DJNALOG", {"IDN INTEGER NOT NULL", "DATVRI TIMESTAMP DEFAULT 'NOW'", "OZNAKA VARCHAR(20)",
                          "IDPLIST INTEGER", "IDDJ INTEGER", "NOZNAKA INTEGER", "O2 VARCHAR(40)",
                          "NAPOMENA VARCHAR(300)"}),
        primaryKey("DJNALOG", "IDN"),
        setTermCaret,
        idTrigger("DJNALOG", "IDN", "GEN_DJNALOG_ID"),
        setTermSemicolon,
        index("DJN_IDX1", "DJNALOG", "IDPLIST"),
        index("DJN_IDX2", "DJNALOG", "IDDJ"),
    });
}

QString alterTable(const QString &tableName, const QString &additions)
{
    // No terminator is added: alterTable("NALOZI", "ADD X INTEGER") gives "ALTER TABLE NALOZI
    // \nADD X INTEGER", so the additions must complete the statement themselves, for instance as
    // several comma-separated ADD clauses.
    return QStringLiteral("ALTER TABLE ") + tableName + QStringLiteral(" \n") + additions;
}

QString createObracun()
{
    // IDNALOG is NOT NULL but no key is declared on it; fastIndexes later adds OBRACUN_FAST1 on
    // that column.
    return table("OBRACUN", {"IDNALOG INTEGER NOT NULL", "VALUTAKM VARCHAR(5)", "CIJENAKM NUMERIC(7,3)",
                             "VALUTAALL VARCHAR(5)", "CIJENAALL NUMERIC(7,3)", "POSTOTAK NUMERIC(7,3)",
                             "FIXVALUTA VARCHAR(5)", "FIXVAL NUMERIC(7,3)", "NACINOBRACUNA SMALLINT",
                             "FIKSALL NUMERIC(7,3)", "FIXALLVALUTA VARCHAR(5)", "SAMOVOZAC SMALLINT",
                             "DNEVNICAVOZAC SMALLINT", "DNEVNICAOSTALI SMALLINT"});
}

QString createBinTables()
{
    // Each generator comes before the table whose trigger uses it. VOZILOBIN and DJELBIN are keyed
    // on IDBIN and filled by triggers, while VOZAKT and DJEAKT get only indexes; DJEAKT receives a
    // key later from addDjeAktKey. DAT holds binary BLOB data (sub-type 0).
    return lines({
        generator("GEN_VOZILOBIN_ID"),
        table("VOZAKT", {"IDVOZ INTEGER NOT NULL", "D1 TIMESTAMP", "D2 TIMESTAMP", "OPIS VARCHAR(40)"}),
        table("DJEAKT", {"IDDJ INTEGER NOT NULL", "D1 TIMESTAMP", "D2 TIMESTAMP", "OPIS VARCHAR(40)"}),
        table("VOZILOBIN", {"IDVOZ INTEGER NOT NULL", "IDBIN INTEGER NOT NULL", "OPIS VARCHAR(40)",
                            "DAT BLOB SUB_TYPE 0 SEGMENT SIZE 1024"}),
        primaryKey("VOZILOBIN", "IDBIN"),
        generator("GEN_DJELBIN_ID"),
        table("DJELBIN", {"IDDJ INTEGER NOT NULL", "IDBIN INTEGER NOT NULL", "OPIS VARCHAR(40)",
                          "DAT BLOB SUB_TYPE 0 SEGMENT SIZE 1024"}),
        primaryKey("DJELBIN", "IDBIN"),
        index("VOZAKT_IDV", "VOZAKT", "IDVOZ"),
        index("DJEAKT_IDD", "DJEAKT", "IDDJ"),
        index("VOZILOBIN_IDX1", "VOZILOBIN", "IDVOZ"),
        index("DJELBIN_IDX1", "DJELBIN", "IDDJ"),
        setTermCaret,
        idTrigger("VOZILOBIN", "IDBIN", "GEN_VOZILOBIN_ID"),
        idTrigger("DJELBIN", "IDBIN", "GEN_DJELBIN_ID"),
        setTermSemicolon,
    });
}

QString addDjeAktKey()
{
    // The column IDS must exist before ADD PRIMARY KEY names it, hence two ALTER statements in
    // this order. The trigger that fills IDS from GEN_DJEAKT_ID comes last, in its own caret
    // block.
    return lines({
        generator("GEN_DJEAKT_ID"),
        QStringLiteral("ALTER TABLE DJEAKT ADD UTIP SMALLINT, ADD NAPOMENA VARCHAR(300), ADD IDS INTEGER NOT NULL;"),
        QStringLiteral("ALTER TABLE DJEAKT ADD PRIMARY KEY (IDS);"),
        setTermCaret,
        idTrigger("DJEAKT", "IDS", "GEN_DJEAKT_ID"),
        setTermSemicolon,
    });
}

QString addDjeAktRaskid()
{
    // Adds both columns in one ALTER statement.
    return QStringLiteral("ALTER TABLE DJEAKT ADD RASKID TIMESTAMP, ADD OZNAKA VARCHAR(40);");
}

namespace {

// Lines shared by the versions of KMDJELATNIK and KMDJELATNIK2.
const QString kmDeclarations = QStringLiteral(
    "AS DECLARE VARIABLE POMNALOG INTEGER; DECLARE VARIABLE NUM INTEGER; DECLARE VARIABLE PKM1 NUMERIC(10,2);");
// Loops once per distinct order in which the worker :iddj appears in VOZACI, putting its IDNALOG
// into POMNALOG; both KMDJELATNIK bodies use it.
const QString kmOrderLoop =
    QStringLiteral("  for select distinct IDNALOG from vozaci where vozacid=:iddj into :pomnalog do ");

// KMDJELATNIK2 from its second line on; `positiveOnly` gives the body that
// counts only readings above 0 and takes 0 for an order without them.
QStringList kmDjelatnik2Tail(bool positiveOnly)
{
    // For each order, NUM counts its drivers and PKM1 is the spread of its section readings. The
    // spread is taken for every order when D1 is NULL, and otherwise only when the order's date
    // lies in D1..D2. A lone driver's spread goes to SAMOKM, a shared one to PARKM. Example with
    // positiveOnly: readings 0, 1200 and 1500 give 1500 - 1200 = 300, while the other body gives
    // 1500 - 0 = 1500.
    QStringList body = {
        QStringLiteral("(IMEPREZIME VARCHAR(70),SAMOKM NUMERIC(10,2), PARKM NUMERIC(10,2),UKKM NUMERIC(10,2))"),
        kmDeclarations,
        QStringLiteral("DECLARE VARIABLE PD DATE;"),
        QStringLiteral("begin     SAMOKM=0;      PARKM=0;       UKKM=0; "),
        kmOrderLoop,
        QStringLiteral("  begin      select count(*) from vozaci where idnalog=:pomnalog into :num;   "),
        QStringLiteral("    pkm1=0;    "),
        QStringLiteral(" if (d1 is null) then     begin   "),
        positiveOnly
            ? QStringLiteral("        select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog "
                             "and stanjekm>0 into :pkm1;")
            : QStringLiteral("        select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog "
                             "into :pkm1;"),
        QStringLiteral("    end  "),
        QStringLiteral("    if (d1 is not null) then      begin "),
        QStringLiteral("       select datum from nalozi where idnalog=:pomnalog into :pd;  "),
        QStringLiteral("        if ((pd>=D1) and (pd<=D2)) then  "),
        QStringLiteral("        begin  "),
        positiveOnly
            ? QStringLiteral("           select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog "
                             "and stanjekm>0 into :pkm1; ")
            : QStringLiteral("           select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog  "
                             "into :pkm1; "),
        QStringLiteral("        end "),
        QStringLiteral("    end"),
    };
    // When no section has a reading above 0, MAX-MIN is NULL, and adding NULL to SAMOKM or PARKM
    // would make that sum NULL; so PKM1 is reset to 0.
    if (positiveOnly)
        body << QStringLiteral("    if (pkm1 is null) then pkm1=0;");
    // SUSPEND runs once after the loop, so a call returns a single row with the totals and the
    // worker's name; UKKM is the sum of the two totals.
    body << QStringLiteral("    if (num=1) then samokm=samokm+pkm1; else parkm=parkm+pkm1; ")
         << QStringLiteral("  end   ")
         << QStringLiteral("  ukkm=samokm+parkm; ")
         << QStringLiteral("  select imeprezime from djelatnici where iddj=:iddj into :imeprezime;")
         << QStringLiteral("  suspend;  end");
    return body;
}

} // namespace

QString createKmDjelatnik()
{
    // Uses the same order loop and reading spread as KMDJELATNIK2 without the zero filter, but
    // returns only SAMOKM and PARKM, with no name or total.
    return lines({
        QStringLiteral("CREATE PROCEDURE KMDJELATNIK (IDDJ INTEGER,D1 DATE,D2 DATE) RETURNS (SAMOKM NUMERIC(10,2),"
                       "PARKM NUMERIC(10,2))"),
        kmDeclarations,
        QStringLiteral("declare variable pd date; "),
        QStringLiteral("begin      SAMOKM=0;      PARKM=0;   "),
        kmOrderLoop,
        QStringLiteral("  begin      select count(*) from vozaci where idnalog=:pomnalog into :num;  "),
        QStringLiteral("    pkm1=0; "),
        QStringLiteral("  if (d1 is null) then     begin    "),
        QStringLiteral("        select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog into :pkm1; "),
        QStringLiteral("  end    if (d1 is not null) then      begin"),
        QStringLiteral("       select datum from nalozi where idnalog=:pomnalog into :pd;    "),
        QStringLiteral("         if ((pd>=D1) and (pd<=D2)) then            begin "),
        QStringLiteral("         select max(stanjekm)-min(stanjekm) from dionice where idnalog=:pomnalog  "
                       "into :pkm1;  "),
        QStringLiteral("        end                end "),
        QStringLiteral("    if (num=1) then samokm=samokm+pkm1; else parkm=parkm+pkm1;     end     suspend;end "),
    });
}

QString createKmDjelatnik2()
{
    // The first line ends in "RETURNS " and the tail's first line supplies the output list, so the
    // two must be joined in this order.
    return lines(QStringList{QStringLiteral("CREATE PROCEDURE KMDJELATNIK2 (IDDJ INTEGER,D1 DATE,D2 DATE) RETURNS ")}
                 + kmDjelatnik2Tail(false));
}

QString createKmDjelatnici()
{
    // Calls KMDJELATNIK2 for each distinct driver id in VOZACI and suspends one row per driver, so
    // KMDJELATNIK2 must exist before this script runs; POMNALOG holds the driver id here.
    return lines({
        QStringLiteral("CREATE PROCEDURE KMDJELATNICI (    D1 DATE,    D2 DATE)  RETURNS ("),
        QStringLiteral("    IMEPREZIME VARCHAR(70),     SAMOKM NUMERIC(10,2),     PARKM NUMERIC(10,2),      "
                       "UKKM NUMERIC(10,2))"),
        QStringLiteral("AS   DECLARE VARIABLE POMNALOG INTEGER;  "),
        QStringLiteral("begin "),
        QStringLiteral("  for select distinct vozacid from vozaci into :pomnalog do   begin   "),
        QStringLiteral("    select imeprezime,samokm,parkm,ukkm from kmdjelatnik2(:pomnalog,:d1,:d2) into "
                       ":imeprezime,:samokm,:parkm,:ukkm;"),
        QStringLiteral("    suspend;   end    end "),
    });
}

QString createGetKm2()
{
    // Unlike the other scripts, this one carries its own SET TERM lines. KM is the highest minus
    // the lowest reading above 0 of the order: readings 0, 800 and 950 give 150.
    return lines({
        QStringLiteral("SET TERM ^ ; "),
        QStringLiteral(" CREATE PROCEDURE GETKM2 (ID INTEGER) RETURNS (KM NUMERIC(10,2))"),
        QStringLiteral("AS DECLARE VARIABLE POM1 NUMERIC(10,2); DECLARE VARIABLE POM2 NUMERIC(10,2); "),
        QStringLiteral("begin   pom1=0;     pom2=0;  "),
        QStringLiteral(" SELECT MIN(STANJEKM) FROM DIONICE WHERE DIONICE.IDNALOG=:ID AND STANJEKM>0 into pom1; "),
        QStringLiteral(" SELECT MAX(STANJEKM) FROM DIONICE WHERE DIONICE.IDNALOG=:ID AND STANJEKM>0 into pom2; "),
        QStringLiteral("  km=pom2-pom1;   suspend; end   ^   SET TERM ; ^  "),
        QStringLiteral("GRANT SELECT ON DIONICE TO PROCEDURE GETKM;"),
        QStringLiteral("GRANT EXECUTE ON PROCEDURE GETKM TO SYSDBA;"),
    });
}

QString alterKmDjelatnik2()
{
    // Uses the same header as createKmDjelatnik2 with ALTER instead of CREATE, so inputs and
    // outputs keep their names and types and only the body changes to the positive-reading
    // version.
    return lines(QStringList{QStringLiteral("ALTER PROCEDURE KMDJELATNIK2 (IDDJ INTEGER,D1 DATE,D2 DATE) RETURNS ")}
                 + kmDjelatnik2Tail(true));
}

QStringList fastIndexes()
{
    // No entry ends in ";" or uses SET TERM, unlike the scripts above.
    return {
        // An order's fixed rates and its settlement, read and replaced by
        // IDNALOG at every load and save.
        QStringLiteral("CREATE INDEX NALOGVALUTA_FAST1 ON NALOGVALUTA (IDNALOG)"),
        QStringLiteral("CREATE INDEX OBRACUN_FAST1 ON OBRACUN (IDNALOG)"),
        // The label of a new order must be unused.
        QStringLiteral("CREATE INDEX NALOZI_FAST1 ON NALOZI (OZNAKA)"),
        // A vehicle's orders before a day (the register's earlier reading).
        QStringLiteral("CREATE INDEX NALOZI_FAST2 ON NALOZI (VOZILOID, DATUM)"),
        // The day lists by entry and by change.
        QStringLiteral("CREATE INDEX NALOZI_FAST3 ON NALOZI (DATVRIUNOSA)"),
        QStringLiteral("CREATE INDEX NALOZI_FAST4 ON NALOZI (DATVRIPROMJENE)"),
        // An order's sections from a reading up (the highest reading of a
        // vehicle without reading every section it ever had).
        QStringLiteral("CREATE INDEX DIONICE_FAST1 ON DIONICE (IDNALOG, STANJEKM)"),
        // A currency's rates by date.
        QStringLiteral("CREATE INDEX TECAJ_FAST1 ON TECAJ (VALUTA, DATUM)"),
        // A currency's cash entries by date (the balances).
        QStringLiteral("CREATE INDEX BLPROMET_FAST1 ON BLPROMET (VALUTA, DATUM)"),
    };
}

QStringList vehicleIndexes()
{
    // NALOZI_FAST5 covers the same columns as NALOZI_FAST2 but descending, so a vehicle's orders
    // can be scanned from the newest date.
    return {
        // A vehicle's orders from the latest date down (its latest day, the
        // start of the search for its highest reading).
        QStringLiteral("CREATE DESCENDING INDEX NALOZI_FAST5 ON NALOZI (VOZILOID, DATUM)"),
        // An order's receipts of one kind (the fuel of a vehicle's orders).
        QStringLiteral("CREATE INDEX RACUNI_FAST1 ON RACUNI (IDNALOG, BENZIN)"),
    };
}

QStringList editorIndexes()
{
    // A one-entry list, so the group and the index that stands for it are the same.
    return {
        // A country's allowance rates by date: the rates valid at a day
        // (SVEDNEVNICE), read for the reference rate at every opening of an
        // order, find each country's latest rate without reading them all.
        QStringLiteral("CREATE INDEX DNEVNICE_FAST11 ON DNEVNICE (IDDRZAVA, VRIJEDIOD)"),
    };
}

QString createClosedCashPeriods()
{
    // VALUTA is the primary key, so a currency has at most one row, and closing it again must
    // update that row rather than insert a new one.
    return QStringLiteral("CREATE TABLE BLZAKLJUCENJE (VALUTA VARCHAR(5) NOT NULL PRIMARY KEY, DATUM DATE NOT NULL, "
                          "KORISNIK VARCHAR(70), VRIJEME TIMESTAMP)");
}

QString procedureParameters(const QString &procedure)
{
    // RDB$PARAMETER_TYPE is 0 for inputs and 1 for outputs, which puts inputs first; for
    // KMDJELATNIK2 this gives IDDJ, D1, D2, then IMEPREZIME, SAMOKM, PARKM, UKKM.
    return QStringLiteral("SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME='%1' "
                          "ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER")
        .arg(procedure);
}

// DANA takes 7, 56, 448 and 3584 while it is below 4000, so the bounded search looks back at most
// 3584 days before the unbounded query runs. A NULL DAT returns no rows. A SELECT INTO that finds
// nothing leaves VALUTA as it was, so ROW_COUNT = 0 is what ends the outer loop after the last
// code.
QString alterTecajSve()
{
    // The currencies one after another along TECAJ_FAST1 (the code followed
    // by the character 1 is where the index has the next code: every rate of
    // the code is below it and every later code from it on, so that no rate
    // of the code is read); for each, the
    // latest date up to the day, looked for first in the last week, then in
    // ever wider windows and at last without a bound, so that the usual case
    // reads a handful of rates. The rows are those of the first body: one
    // per currency with a rate dated up to the day, in code order, with the
    // highest rate of that date.
    return lines({
        QStringLiteral("ALTER PROCEDURE TECAJSVE (DAT DATE)"),
        QStringLiteral("RETURNS (VALUTA VARCHAR(5), DATUM DATE, KURS DOUBLE PRECISION)"),
        QStringLiteral("AS"),
        QStringLiteral("DECLARE VARIABLE DANA INTEGER;"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  IF (DAT IS NULL) THEN EXIT;"),
        QStringLiteral("  VALUTA = NULL;"),
        QStringLiteral("  SELECT FIRST 1 T.VALUTA FROM TECAJ T WHERE T.VALUTA IS NOT NULL ORDER BY T.VALUTA"),
        QStringLiteral("    INTO :VALUTA;"),
        QStringLiteral("  WHILE (VALUTA IS NOT NULL) DO"),
        QStringLiteral("  BEGIN"),
        QStringLiteral("    DATUM = NULL;"),
        QStringLiteral("    DANA = 7;"),
        QStringLiteral("    WHILE (DATUM IS NULL AND DANA < 4000) DO"),
        QStringLiteral("    BEGIN"),
        QStringLiteral("      SELECT MAX(T.DATUM) FROM TECAJ T"),
        QStringLiteral("        WHERE T.VALUTA = :VALUTA AND T.DATUM <= :DAT AND T.DATUM > :DAT - :DANA"),
        QStringLiteral("        INTO :DATUM;"),
        QStringLiteral("      DANA = DANA * 8;"),
        QStringLiteral("    END"),
        QStringLiteral("    IF (DATUM IS NULL) THEN"),
        QStringLiteral("      SELECT MAX(T.DATUM) FROM TECAJ T WHERE T.VALUTA = :VALUTA AND T.DATUM <= :DAT"),
        QStringLiteral("        INTO :DATUM;"),
        QStringLiteral("    IF (DATUM IS NOT NULL) THEN"),
        QStringLiteral("    BEGIN"),
        QStringLiteral("      KURS = NULL;"),
        QStringLiteral("      SELECT MAX(T.KURS) FROM TECAJ T WHERE T.VALUTA = :VALUTA AND T.DATUM = :DATUM"),
        QStringLiteral("        INTO :KURS;"),
        QStringLiteral("      SUSPEND;"),
        QStringLiteral("    END"),
        QStringLiteral("    SELECT FIRST 1 T.VALUTA FROM TECAJ T WHERE T.VALUTA >= :VALUTA || ASCII_CHAR(1) "
                       "ORDER BY T.VALUTA"),
        QStringLiteral("      INTO :VALUTA;"),
        QStringLiteral("    IF (ROW_COUNT = 0) THEN VALUTA = NULL;"),
        QStringLiteral("  END"),
        QStringLiteral("END"),
    });
}

QString createSchemaVersion()
{
    // One INTEGER column and no key; the statements below keep a single row in it.
    return QStringLiteral("CREATE TABLE VERZIJABAZE (VERZIJA INTEGER NOT NULL)");
}

QString readSchemaVersion()
{
    // MAX yields one row even on an empty table, holding NULL, so a table with no recorded version
    // reads as NULL rather than as no row; with several rows it reads the highest.
    return QStringLiteral("SELECT MAX(VERZIJA) FROM VERZIJABAZE");
}

QString clearSchemaVersion()
{
    // Deletes every row; run before recordSchemaVersion so that the table is left with only the
    // version just recorded.
    return QStringLiteral("DELETE FROM VERZIJABAZE");
}

QString recordSchemaVersion()
{
    // The named parameter :V must be bound to the version number before the insert runs.
    return QStringLiteral("INSERT INTO VERZIJABAZE (VERZIJA) VALUES (:V)");
}

} // namespace kalvor::upgradesql
