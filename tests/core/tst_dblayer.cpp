// The database layer against a real embedded Firebird database: parameters,
// column types, Windows-1250 texts, generators, procedures, scripts,
// transactions and errors.

#include "core/db/Database.h"
#include "core/db/Query.h"
#include "core/db/Script.h"
#include "core/db/Transaction.h"
#include "core/db/Win1250.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor::db;

// One database file in the temporary folder and one transaction object serve every slot; init
// empties T before each slot, so the slots can reuse IDs such as 1 without colliding.
class TestDbLayer : public QObject
{
    Q_OBJECT

private:
    // Holds the database file for the whole run; it is checked in initTestCase before the file is
    // created inside it.
    QTemporaryDir m_dir;
    Database m_db;
    // Created only after m_db exists, because it is built on that connection, and reset in
    // cleanupTestCase before m_db is closed.
    std::unique_ptr<Transaction> m_tr;

    // Runs one statement in its own guarded unit and commits it, so schema changes and the
    // per-slot DELETE are kept whatever the slot then does.
    void ddl(const QString &sql)
    {
        TransactionGuard g(*m_tr);
        executeImmediate(*m_tr, sql);
        g.commit();
    }
    // Counts in a fresh committed unit; the slots call it after a failure to show that nothing of
    // the failed unit remained in the table.
    int count(const QString &table)
    {
        TransactionGuard g(*m_tr);
        Query q(*m_tr, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        const int n = q.scalar().toInt();
        g.commit();
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ConnectParams p;
        p.databaseName = m_dir.filePath(QStringLiteral("layer.fdb"));
        p.user = QStringLiteral("SYSDBA");
        p.password = QStringLiteral("x");
        // The user and password are passed, but createRefusesExistingFile shows that a second
        // create on this path must fail.
        m_db.create(p);
        m_tr = std::make_unique<Transaction>(m_db);
        // Covers every column kind that columnTypesRoundTrip and the NUMERIC rounding slots read
        // back; V is VARCHAR(20), which the over-long text slot depends on, and C is CHAR(5),
        // which pads.
        ddl(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, B BIGINT, "
                           "N2 NUMERIC(7,2), N3 NUMERIC(7,3), N7 NUMERIC(16,7), D18 DECIMAL(18,4), "
                           "F DOUBLE PRECISION, V VARCHAR(20), C CHAR(5), DT DATE, TM TIME, TS TIMESTAMP, "
                           "BL BLOB SUB_TYPE 1 SEGMENT SIZE 1024)"));
        ddl(QStringLiteral("CREATE GENERATOR GEN_T_ID"));
    }

    void init()
    {
        ddl(QStringLiteral("DELETE FROM T"));
    }

    // The path is the one m_db already created, so create must throw and not overwrite the file.
    void createRefusesExistingFile()
    {
        Database other;
        ConnectParams p;
        p.databaseName = m_dir.filePath(QStringLiteral("layer.fdb"));
        QVERIFY_THROWS_EXCEPTION(DbError, other.create(p));
    }

    void translateNamedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("translated");
        QTest::addColumn<QStringList>("names");
        // Each row gives the SQL, the text expected with ? in place of each name, and the names in
        // order of appearance, upper-cased and listed again each time they repeat (":d" and ":D"
        // both give "D").
        QTest::newRow("plain") << "SELECT * FROM T WHERE ID=:ID" << "SELECT * FROM T WHERE ID=?"
                               << QStringList{"ID"};
        QTest::newRow("repeated") << "WHERE (A=:d) OR (B=:D) OR C=:X" << "WHERE (A=?) OR (B=?) OR C=?"
                                  << QStringList{"D", "D", "X"};
        // Colons inside single-quoted literals, double-quoted identifiers, line and block comments
        // and a literal with a doubled quote are not parameters and stay as written.
        QTest::newRow("quoted") << "SELECT ':A', \":B\" FROM T WHERE X=:C" << "SELECT ':A', \":B\" FROM T WHERE X=?"
                                << QStringList{"C"};
        QTest::newRow("comments") << "SELECT 1 -- :A\n/* :B */ FROM T WHERE Y=:C"
                                  << "SELECT 1 -- :A\n/* :B */ FROM T WHERE Y=?" << QStringList{"C"};
        QTest::newRow("doubled quote") << "WHERE S='it''s :A' AND T=:B" << "WHERE S='it''s :A' AND T=?"
                                       << QStringList{"B"};
    }
    void translateNamedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, translated);
        QFETCH(QStringList, names);
        QStringList got;
        QCOMPARE(Query::translate(sql, &got), translated);
        QCOMPARE(got, names);
    }

    void repeatedParameterGetsOneValue()
    {
        TransactionGuard g(*m_tr);
        Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID, I, B) VALUES (:ID, :ID, :ID)"));
        ins.bind(QStringLiteral("ID"), 7).exec();
        Query sel(*m_tr, QStringLiteral("SELECT I, B FROM T WHERE ID=:ID AND I=:id"));
        // The leading colon and the lower-case ":id" in the SQL are both taken as the same name
        // ID, so the one bind satisfies both conditions.
        sel.bind(QStringLiteral(":ID"), 7);
        sel.open();
        QVERIFY(sel.next());
        QCOMPARE(sel.value(0).toInt(), 7);
        QCOMPARE(sel.value(QStringLiteral("B")).toLongLong(), 7LL);
        QVERIFY(!sel.next());
        g.commit();
    }

    void unboundParameterIsAnError()
    {
        TransactionGuard g(*m_tr);
        Query q(*m_tr, QStringLiteral("SELECT * FROM T WHERE ID=:ID"));
        // The guard is never committed; leaving the slot with it lets it end the unit the failed
        // open was in.
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    }

    void columnTypesRoundTrip()
    {
        const QDate date(2009, 3, 7);
        const QTime time(23, 59, 58, 120);
        const QDateTime stamp(QDate(2026, 12, 10), QTime(8, 5, 0));
        // 70000 characters is well past the 1024-byte segment size, so the blob must be written
        // and read in many segments; the trailing Ž checks that the code page holds inside a blob
        // too.
        const QString blob = QString(70000, QLatin1Char('x')) + QStringLiteral("Ž");
        TransactionGuard g(*m_tr);
        Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID,S,I,B,N2,N3,N7,D18,F,V,C,DT,TM,TS,BL) VALUES "
                                        "(:ID,:S,:I,:B,:N2,:N3,:N7,:D18,:F,:V,:C,:DT,:TM,:TS,:BL)"));
        // -32768 and 2147483647 are the SMALLINT and INTEGER limits; 9007199254740993 is 2^53 + 1,
        // which a double cannot hold exactly, so it compares equal only if the BIGINT never passes
        // through a double.
        ins.bind("ID", 1).bind("S", -32768).bind("I", 2147483647).bind("B", Q_INT64_C(9007199254740993));
        // N2 has two decimal places, so 1234567.891 is read back as 1234567.89; N3, N7 and D18 get
        // values that fit their scale exactly.
        ins.bind("N2", 1234567.891).bind("N3", 0.18).bind("N7", 7.5345).bind("D18", 123456789012.3456);
        ins.bind("F", 0.1).bind("V", QStringLiteral("Put")).bind("C", QStringLiteral("AB"));
        ins.bind("DT", date).bind("TM", time).bind("TS", stamp).bind("BL", blob);
        QCOMPARE(ins.exec(), 1);
        Query sel(*m_tr, QStringLiteral("SELECT S,I,B,N2,N3,N7,D18,F,V,C,DT,TM,TS,BL FROM T WHERE ID=1"));
        sel.open();
        QVERIFY(sel.next());
        QCOMPARE(sel.value(0).toInt(), -32768);
        QCOMPARE(sel.value(1).toInt(), 2147483647);
        QCOMPARE(sel.value(2).toLongLong(), Q_INT64_C(9007199254740993));
        QCOMPARE(sel.value(3).toDouble(), 1234567.89);
        QCOMPARE(sel.value(4).toDouble(), 0.18);
        QCOMPARE(sel.value(5).toDouble(), 7.5345);
        QCOMPARE(sel.value(6).toDouble(), 123456789012.3456);
        QCOMPARE(sel.value(7).toDouble(), 0.1);
        QCOMPARE(sel.value(8).toString(), QStringLiteral("Put"));
        // CHAR(5) pads "AB" with three spaces on the way back; V, a VARCHAR, returns its text
        // unpadded.
        QCOMPARE(sel.value(9).toString(), QStringLiteral("AB   "));
        QCOMPARE(sel.value(10).toDate(), date);
        // The 120 ms of the time must survive the round trip.
        QCOMPARE(sel.value(11).toTime(), time);
        QCOMPARE(sel.value(12).toDateTime(), stamp);
        QCOMPARE(sel.value(13).toString(), blob);
        g.commit();
    }

    void numericRoundsHalfAwayOnDecimalValue_data()
    {
        QTest::addColumn<double>("written");
        QTest::addColumn<double>("stored");
        // 2.675 as a double is slightly below 2.675, so rounding the binary value would give 2.67;
        // the stored 2.68 shows the rounding is done on the decimal value, half away from zero.
        QTest::newRow("2,675") << 2.675 << 2.68;
        QTest::newRow("1,005") << 1.005 << 1.01;
        QTest::newRow("-2,675") << -2.675 << -2.68;
        // 0.004 rounds down to 0.00 and 0.005 up to 0.01; the negative row rounds away from zero
        // to -2.68.
        QTest::newRow("0,004") << 0.004 << 0.0;
        QTest::newRow("0,005") << 0.005 << 0.01;
        // The carry runs through every digit: 99999.995 becomes 100000.00.
        QTest::newRow("99999,995") << 99999.995 << 100000.0;
    }
    void numericRoundsHalfAwayOnDecimalValue()
    {
        QFETCH(double, written);
        QFETCH(double, stored);
        TransactionGuard g(*m_tr);
        Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID, N2) VALUES (1, :N)"));
        ins.bind("N", written).exec();
        Query sel(*m_tr, QStringLiteral("SELECT N2 FROM T WHERE ID=1"));
        QCOMPARE(sel.scalar().toDouble(), stored);
        g.commit();
    }

    void nullsBothWays()
    {
        TransactionGuard g(*m_tr);
        Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID, I, V, DT, BL, N2) VALUES (:ID, :I, :V, :DT, :BL, :N)"));
        // An empty QVariant is written as NULL whatever the column type: integer, text, date, blob
        // and NUMERIC alike.
        ins.bind("ID", 2).bind("I", QVariant()).bind("V", QVariant()).bind("DT", QVariant());
        ins.bind("BL", QVariant()).bind("N", QVariant());
        ins.exec();
        // A NULL-bound parameter in the condition makes ":P IS NULL" true, so the row must still
        // be found.
        Query sel(*m_tr, QStringLiteral("SELECT I, V, DT, BL, N2 FROM T WHERE ID=2 AND (:P IS NULL)"));
        sel.bind("P", QVariant());
        sel.open();
        QVERIFY(sel.next());
        for (int i = 0; i < 5; ++i)
            QVERIFY2(sel.isNull(i), qPrintable(sel.columnName(i)));
        g.commit();
    }

    void win1250RoundTripStoresCodePageBytes()
    {
        const QString text = QStringLiteral("ČĆŽŠĐčćžšđ€");
        TransactionGuard g(*m_tr);
        Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID, V) VALUES (3, :V)"));
        ins.bind("V", text).exec();
        Query back(*m_tr, QStringLiteral("SELECT V, OCTET_LENGTH(V) FROM T WHERE V=:V"));
        back.bind("V", text);
        back.open();
        QVERIFY(back.next());
        QCOMPARE(back.value(0).toString(), text);
        // Eleven letters, eleven bytes: every letter here, the euro sign included, is one byte in
        // the code page.
        QCOMPARE(back.value(1).toInt(), text.size()); // one byte a letter
        // The stored bytes themselves, compared as octets with the code page.
        Query bytes(*m_tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID=3 AND "
                                          "CAST(V AS VARCHAR(20) CHARACTER SET OCTETS) = x'C8C68E8AD0E8E69E9AF080'"));
        QCOMPARE(bytes.scalar().toInt(), 1);
        // Bytes the code page leaves undefined (0x81, 0x98), stored by
        // another program, read as U+FFFD with the letters around them kept.
        Query odd(*m_tr, QStringLiteral("SELECT CAST(x'C881418A98E6' AS VARCHAR(6) CHARACTER SET WIN1250) "
                                        "FROM RDB$DATABASE"));
        QCOMPARE(odd.scalar().toString(), QStringLiteral("Č\ufffdAŠ\ufffdć"));
        g.commit();
    }

    // The guard sits in its own block so that it ends before count runs, which then shows that
    // nothing was written.
    void characterOutsideWin1250IsRefusedAndNothingWritten()
    {
        {
            TransactionGuard g(*m_tr);
            Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID, V) VALUES (4, :V)"));
            // The first letter is Cyrillic and not in Windows-1250, so exec must throw and the
            // message must name both the code page and that letter.
            ins.bind("V", QStringLiteral("Жut"));
            try {
                ins.exec();
                QFAIL("the text was written");
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("Windows-1250")), qPrintable(e.message()));
                QVERIFY(e.message().contains(QStringLiteral("Ж")));
            }
        }
        QCOMPARE(count(QStringLiteral("T")), 0);
        QVERIFY(!canEncodeWin1250(QStringLiteral("→")));
        // Đ, đ and € are in the code page, so this text passes, while the arrow alone is refused.
        QVERIFY(canEncodeWin1250(QStringLiteral("Đurđa €")));
    }

    // A refused character names the column its text was meant for, in an
    // insert, a SET list, a condition and a text BLOB alike, and a screen's
    // caption for that column stands in for the column's name.
    void refusedCharacterNamesTheColumn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::newRow("insert") << "INSERT INTO T (ID, C, V) VALUES (7, 'a', :X)" << "V";
        QTest::newRow("insert, expression before") << "INSERT INTO T (ID,I,V) VALUES (COALESCE(:N, 1), 2,:x)" << "V";
        QTest::newRow("update") << "UPDATE T SET C='a', V = :X WHERE ID=1" << "V";
        QTest::newRow("condition with alias") << "DELETE FROM T A WHERE A.C=:X" << "C";
        QTest::newRow("blob") << "UPDATE T SET BL=:X WHERE ID=1" << "BL";
    }

    void refusedCharacterNamesTheColumn()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        TransactionGuard g(*m_tr);
        Query q(*m_tr, sql);
        q.bind("X", QStringLiteral("Mi→lo"));
        // Only the row with COALESCE(:N, 1) has a parameter N; it gets a value so that the failure
        // can only come from X.
        if (q.parameterNames().contains(QStringLiteral("N")))
            q.bind("N", 3);
        try {
            q.exec();
            QFAIL("the text was written");
        } catch (const DbError &e) {
            QVERIFY(e.isUnencodableText());
            // The column is found even with an expression before it in the values list, and for
            // "A.C" the alias is dropped, leaving C.
            QCOMPARE(e.field(), column);
            QCOMPARE(e.character(), QStringLiteral("→"));
            // With a caption given for the column, the message uses it without its trailing colon
            // ("Naziv:" becomes "Naziv") and prints the code point of the refused character.
            QCOMPARE(e.userMessage({{column, QStringLiteral("Naziv:")}}),
                     QStringLiteral("Polje \"Naziv\" sadrži znak \"→\" (U+2192) koji se ne može zapisati u bazu: "
                                    "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite."));
            // Without a caption the message uses the column's own name.
            QVERIFY(e.userMessage().startsWith(QStringLiteral("Polje \"%1\" sadrži znak").arg(column)));
        }
    }

    // Refused before the database sees it, naming the column, where the
    // engine would say only "string right truncation".
    void tooLongTextIsRefusedNamingTheColumn()
    {
        TransactionGuard g(*m_tr);
        Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID, V) VALUES (5, :V)"));
        // 21 characters against VARCHAR(20); the message gives both numbers, 21 and 20.
        ins.bind("V", QString(21, QLatin1Char('a')));
        try {
            ins.exec();
            QFAIL("an over-long text was accepted");
        } catch (const DbError &e) {
            QVERIFY(e.isTextTooLong());
            QCOMPARE(e.userMessage({{QStringLiteral("V"), QStringLiteral("Vrijednost:")}}),
                     QStringLiteral("Polje \"Vrijednost\" ima 21 znakova, a može ih imati najviše 20. Skratite tekst."));
        }
    }

    void generators()
    {
        TransactionGuard g(*m_tr);
        // A step of 1 advances the generator and returns the new value; a step of 0 returns the
        // current value without changing it.
        const qint64 first = generatorValue(*m_tr, QStringLiteral("GEN_T_ID"), 1);
        QCOMPARE(generatorValue(*m_tr, QStringLiteral("GEN_T_ID"), 1), first + 1);
        QCOMPARE(generatorValue(*m_tr, QStringLiteral("GEN_T_ID"), 0), first + 1);
        // A generator name containing ";" must throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, generatorValue(*m_tr, QStringLiteral("X;DROP"), 1));
        g.commit();
    }

    void scriptWithSetTermAndSelectableProcedure()
    {
        {
            TransactionGuard g(*m_tr);
            // Table, key, index and trigger in one transaction, as the schema
            // upgrade sends them.
            Script(*m_tr).execute(QStringLiteral(
                "CREATE GENERATOR GEN_P1_ID;\n"
                "CREATE TABLE P1 (A INTEGER NOT NULL);\n"
                "ALTER TABLE P1 ADD PRIMARY KEY (A);\n"
                "CREATE INDEX P1_IDX ON P1 (A);\n"
                "SET TERM ^ ;\n"
                "CREATE TRIGGER P1_BI FOR P1 ACTIVE BEFORE INSERT POSITION 0 AS\n"
                "BEGIN\n  IF (NEW.A IS NULL) THEN NEW.A = GEN_ID(GEN_P1_ID,1); END^\n"
                "CREATE PROCEDURE SQUARES (N INTEGER) RETURNS (I INTEGER, SQ INTEGER) AS\n"
                "BEGIN\n  I = 1;\n  WHILE (I <= N) DO\n  BEGIN\n    SQ = I * I;\n    SUSPEND;\n    I = I + 1;\n"
                "  END\nEND^\n"
                "SET TERM ; ^\n"));
            g.commit();
        }
        {
            TransactionGuard g(*m_tr);
            // The NULL key lets the trigger fill A from GEN_P1_ID; the count of 1 in P1 below
            // shows the insert went through.
            Query(*m_tr, QStringLiteral("INSERT INTO P1 (A) VALUES (NULL)")).exec();
            g.commit();
        }
        TransactionGuard g(*m_tr);
        Query q(*m_tr, QStringLiteral("SELECT I, SQ FROM SQUARES(:N)"));
        q.bind("N", 4);
        const auto rows = q.fetchAll();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.last().at(1).toInt(), 16);
        QCOMPARE(Query(*m_tr, QStringLiteral("SELECT COUNT(*) FROM P1")).scalar().toInt(), 1);
        g.commit();
    }

    void procedureWithoutSetTerm()
    {
        {
            TransactionGuard g(*m_tr);
            // With no SET TERM, the procedure body must be kept as one statement even though it
            // holds semicolons, and the CREATE GENERATOR after its closing "end" must still be
            // split off and run.
            Script(*m_tr).execute(QStringLiteral(
                "CREATE PROCEDURE TWICE (X INTEGER) RETURNS (Y INTEGER)\nAS DECLARE VARIABLE Z INTEGER;\n"
                "begin  z=x;  if (z is null) then begin y=0; end  y=z*2; suspend; end \n"
                "CREATE GENERATOR GEN_AFTER;"));
            g.commit();
        }
        TransactionGuard g(*m_tr);
        Query q(*m_tr, QStringLiteral("SELECT Y FROM TWICE(21)"));
        QCOMPARE(q.scalar().toInt(), 42);
        // The generator exists and is still at 0, so the statement after the procedure was run.
        QCOMPARE(generatorValue(*m_tr, QStringLiteral("GEN_AFTER"), 0), 0LL);
        g.commit();
    }

    void splitScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        // Whitespace around each statement is trimmed and a last statement with no terminator is
        // still kept, as "C" is.
        QTest::newRow("plain") << "A;  B ;\nC" << QStringList{"A", "B", "C"};
        QTest::newRow("quoted terminator") << "INSERT INTO X VALUES (';');B;" << QStringList{"INSERT INTO X VALUES (';')", "B"};
        // The SET TERM commands themselves are not returned, and the statement ends at ^ however
        // much space stands before it.
        QTest::newRow("set term")
            << "X; SET TERM ^ ; CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
               "  IF (NEW.ID IS NULL) THEN      NEW.ID = GEN_ID(G,1); END^ SET TERM ; ^ Y;"
            << QStringList{"X", "CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
                                "  IF (NEW.ID IS NULL) THEN      NEW.ID = GEN_ID(G,1); END",
                           "Y"};
        QTest::newRow("procedure then grants")
            << "SET TERM ^ ; \n CREATE PROCEDURE P (ID INTEGER) RETURNS (KM INTEGER)\nAS begin km=1; suspend; end   ^   "
               "SET TERM ; ^  \nGRANT SELECT ON D TO PROCEDURE P;\nGRANT EXECUTE ON PROCEDURE P TO SYSDBA;"
            << QStringList{"CREATE PROCEDURE P (ID INTEGER) RETURNS (KM INTEGER)\nAS begin km=1; suspend; end",
                           "GRANT SELECT ON D TO PROCEDURE P", "GRANT EXECUTE ON PROCEDURE P TO SYSDBA"};
        // A terminator inside a line or block comment does not end a statement, and the comments
        // are left out.
        QTest::newRow("comment") << "-- first;\nA; /* b; */ B;" << QStringList{"A", "B"};
    }
    void splitScripts()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(Script::split(script), statements);
    }

    void failedStatementRollsBackTheUnit()
    {
        try {
            // The guard lives inside the try, so it is destroyed during unwinding before the catch
            // runs; the unit is gone by then, taking the first insert of ID 10 with it.
            TransactionGuard g(*m_tr);
            Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
            ins.bind("ID", 10).exec();
            ins.bind("ID", 10).exec(); // primary key violation
            g.commit();
            QFAIL("a duplicate key was accepted");
        } catch (const DbError &e) {
            QVERIFY(e.isUniqueViolation());
            QVERIFY(!e.isLockConflict());
            QVERIFY(e.errorCode() != 0);
            // A failed statement carries a non-zero engine code and a negative SQL code.
            QVERIFY(e.sqlCode() < 0);
            QVERIFY2(e.message().contains(QStringLiteral("PRIMARY")) || e.message().contains(QStringLiteral("unique")),
                     qPrintable(e.message()));
        }
        QVERIFY(!m_tr->isActive());
        QCOMPARE(count(QStringLiteral("T")), 0);
    }

    // The failure a test forces: the nth statement from now on any
    // connection (a prepared one run again counts as one more), spent once,
    // never reaching the database; the unit of work it ends is rolled back.
    void forcedFailureHitsTheNthStatementOnce()
    {
        const qint64 start = Database::statementsSentByProgram();
        // Arms the failure for the third statement from now: the first exec is one,
        // executeImmediate is two, and the second run of the prepared insert is three.
        Database::failStatement(3);
        try {
            TransactionGuard g(*m_tr);
            Query ins(*m_tr, QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
            ins.bind("ID", 20).exec();
            executeImmediate(*m_tr, QStringLiteral("INSERT INTO T (ID) VALUES (21)"));
            // Two statements have gone through and the failure is still waiting.
            QVERIFY(Database::isFailureArmed());
            ins.bind("ID", 22).exec();
            g.commit();
            QFAIL("the forced failure did not come");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), Database::injectedFailureMessage());
            // The error reports the statement as it was written, with :ID, not the text with ?
            // sent to the engine.
            QCOMPARE(e.statement(), QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
        }
        QVERIFY(!Database::isFailureArmed());
        // The failed third statement is counted as sent by the program even though it never
        // reached the database.
        QCOMPARE(Database::statementsSentByProgram() - start, qint64(3));
        QVERIFY(!m_tr->isActive());
        QCOMPARE(count(QStringLiteral("T")), 0);
        // Spent: the same work goes through now.
        TransactionGuard g(*m_tr);
        Query(*m_tr, QStringLiteral("INSERT INTO T (ID) VALUES (23)")).exec();
        g.commit();
        QCOMPARE(count(QStringLiteral("T")), 1);
    }

    void nestedGuardLeavesTheOuterUnitOpen()
    {
        TransactionGuard outer(*m_tr);
        {
            // The inner guard's commit does not end the unit the outer guard opened; the
            // transaction stays active, so the rollback below takes the insert of 11 back and T is
            // empty again.
            TransactionGuard inner(*m_tr);
            Query(*m_tr, QStringLiteral("INSERT INTO T (ID) VALUES (11)")).exec();
            inner.commit();
        }
        QVERIFY(m_tr->isActive());
        m_tr->rollback();
        QCOMPARE(count(QStringLiteral("T")), 0);
    }

    void readTransactionSeesCommittedWorkOfAnotherAttachment()
    {
        // A second attachment to the same file, with its own transaction, stands in for another
        // user of the database.
        Database second;
        second.open(m_db.params());
        Transaction write2(second);
        Transaction read(m_db);
        read.start();
        Query list(read, QStringLiteral("SELECT COUNT(*) FROM T"));
        QCOMPARE(list.scalar().toInt(), 0);
        {
            TransactionGuard g(write2);
            Query(write2, QStringLiteral("INSERT INTO T (ID) VALUES (12)")).exec();
            g.commit();
        }
        QCOMPARE(list.scalar().toInt(), 1); // read_committed: the list opened again shows it
        read.commit();
    }

    void lockConflictFailsAtOnce()
    {
        // Row 13 is committed first, so both attachments see it.
        ddl(QStringLiteral("INSERT INTO T (ID, I) VALUES (13, 0)"));
        Database second;
        second.open(m_db.params());
        Transaction holder(second);
        holder.start();
        // The holder's update is left uncommitted, keeping the row locked for the update on m_tr
        // below.
        Query(holder, QStringLiteral("UPDATE T SET I=1 WHERE ID=13")).exec();
        TransactionGuard g(*m_tr);
        Query upd(*m_tr, QStringLiteral("UPDATE T SET I=2 WHERE ID=13"));
        try {
            // The update must throw a lock conflict at once instead of waiting for the holder; the
            // holder is rolled back afterwards so later slots find the row free.
            upd.exec();
            QFAIL("the locked row was written");
        } catch (const DbError &e) {
            QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
        }
        holder.rollback();
    }

    void closingTheConnectionEndsTransactionsAndStatements()
    {
        Transaction t(m_db);
        t.start();
        Query q(t, QStringLiteral("SELECT ID FROM T"));
        q.open();
        const ConnectParams params = m_db.params();
        // Closing the connection must end the transaction and close the query that were opened on
        // it.
        m_db.close();
        QVERIFY(!t.isActive());
        QVERIFY(!q.isOpen());
        // The same transaction and query objects are used again on the reopened connection; the
        // query is prepared again on it.
        m_db.open(params);
        t.start();
        q.open(); // prepared again on the new connection
        q.close();
        t.commit();
        // The connect parameters are checked in order: the character set NONE first, then the
        // user.
        QCOMPARE(m_db.connectParameters().first(), QStringLiteral("lc_ctype=NONE"));
        QCOMPARE(m_db.connectParameters().at(1), QStringLiteral("user_name=SYSDBA"));
    }

    void cleanupTestCase()
    {
        // The transaction goes before the connection it was built on is closed.
        m_tr.reset();
        m_db.close();
    }
};

QTEST_GUILESS_MAIN(TestDbLayer)
#include "tst_dblayer.moc"
