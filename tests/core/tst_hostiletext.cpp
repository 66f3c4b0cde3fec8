// Texts as users type or paste them, through the database layer: quotes and
// statement fragments stored as written and found again, texts at and past
// their column's length, and characters that Windows-1250 cannot hold.

#include "core/db/DbError.h"
#include "core/db/Win1250.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;
using kalvor::test::TestDatabase;

class TestHostileText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedAsWrittenAndFound_data();
    void storedAsWrittenAndFound();
    void textsAtAndPastTheirLength_data();
    void textsAtAndPastTheirLength();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();

private:
    // Stores a vehicle whose make is `make`; its id.
    int vehicle(const QString &make);

    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<TestDatabase> m_db;
    int m_next = 1;
};

void TestHostileText::init()
{
    m_database = std::make_unique<db::Database>();
    m_db = std::make_unique<TestDatabase>(*m_database);
}

void TestHostileText::cleanup()
{
    m_db.reset();
    m_database.reset();
}

int TestHostileText::vehicle(const QString &make)
{
    const int id = m_next++;
    m_db->exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ, MARKAITIP, OZNAKA) VALUES (:ID, :M, 'ZG')"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("M"), make}});
    return id;
}

// The make column holds 40 characters. Each text is stored, read back as it
// was, and found by equality and by CONTAINING (which knows no wildcards: a
// "%" or "_" is that character), among neighbours that a wildcard or a
// broken quote would match too.
void TestHostileText::storedAsWrittenAndFound_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
    QTest::newRow("two apostrophes") << QStringLiteral("O''Brien'");
    QTest::newRow("statement after a quote") << QStringLiteral("'; DROP TABLE NALOZI; --");
    QTest::newRow("statement after a double quote") << QStringLiteral("\"); DELETE FROM VOZILO; --");
    QTest::newRow("comment") << QStringLiteral("/* x */ -- y");
    QTest::newRow("percent") << QStringLiteral("%");
    QTest::newRow("underscore") << QStringLiteral("_");
    QTest::newRow("percent and underscore") << QStringLiteral("50%_popust");
    QTest::newRow("backslash") << QStringLiteral("C:\\temp\\");
    QTest::newRow("escaped quote") << QStringLiteral("\\'");
    QTest::newRow("a parameter's name") << QStringLiteral(":M :ID ?");
    QTest::newRow("terminator") << QStringLiteral("SET TERM ^ ; ^");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\r\nc");
    QTest::newRow("blanks around") << QStringLiteral("  Iveco  ");
    QTest::newRow("Croatian letters and the euro sign") << QStringLiteral("ČĆŽŠĐ čćžšđ €");
    QTest::newRow("no-break space") << QStringLiteral("MAN\u00a0TGX");
    QTest::newRow("NUL character") << QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b");
}

void TestHostileText::storedAsWrittenAndFound()
{
    QFETCH(QString, text);
    vehicle(QStringLiteral("Scania R450"));
    vehicle(QStringLiteral("x"));
    const int id = vehicle(text);
    vehicle(QStringLiteral("Volvo FH"));

    QCOMPARE(m_db->scalar(QStringLiteral("SELECT MARKAITIP FROM VOZILO WHERE IDVOZ=:ID"), {{QStringLiteral("ID"), id}})
                 .toString(),
             text);
    const auto found = [this, &text](const QString &condition) {
        QList<int> ids;
        for (const QVariantList &row : m_db->rows(QStringLiteral("SELECT IDVOZ FROM VOZILO WHERE ") + condition
                                                      + QStringLiteral(" ORDER BY IDVOZ"),
                                                  {{QStringLiteral("M"), text}}))
            ids << row.value(0).toInt();
        return ids;
    };
    QCOMPARE(found(QStringLiteral("MARKAITIP=:M")), QList<int>{id});
    QCOMPARE(found(QStringLiteral("MARKAITIP CONTAINING :M")), QList<int>{id});
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt(), 0); // the table is still there
}

// A text at its length is stored whole; one past it is refused before it
// reaches the database, naming the field as the screen captions it, in
// insert, update and comparison alike; blanks at the end do not count, as
// the engine drops them.
void TestHostileText::textsAtAndPastTheirLength_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // null: refused
    QTest::addColumn<int>("length");     // of a refused text

    const QString insert = QStringLiteral("INSERT INTO VOZILO (IDVOZ, MARKAITIP) VALUES (99, :M)");
    const QString update = QStringLiteral("UPDATE VOZILO SET MARKAITIP=:M WHERE IDVOZ=1");
    const QString forty(40, u'a');
    QTest::newRow("40 characters") << insert << forty << forty << 0;
    QTest::newRow("41 characters") << insert << forty + u'b' << QString() << 41;
    QTest::newRow("40 Croatian letters") << insert << QString(40, u'č') << QString(40, u'č') << 0;
    QTest::newRow("41 Croatian letters") << insert << QString(41, u'Ž') << QString() << 41;
    QTest::newRow("40 and blanks") << insert << forty + QStringLiteral("    ") << forty << 0;
    QTest::newRow("41 and blanks") << insert << forty + QStringLiteral("b  ") << QString() << 41;
    QTest::newRow("70 000 characters") << insert << QString(70000, u'x') << QString() << 70000;
    QTest::newRow("a pasted megabyte") << insert << QString(1 << 20, u'x') << QString() << (1 << 20);
    QTest::newRow("update: 40") << update << forty << forty << 0;
    QTest::newRow("update: 41") << update << forty + u'b' << QString() << 41;
    QTest::newRow("letters with combining marks count once")
        << insert << QString(40, u'c').replace(u'c', QStringLiteral("c\u030c")) << QString(40, u'č') << 0;
}

void TestHostileText::textsAtAndPastTheirLength()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(int, length);

    m_db->exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ, MARKAITIP) VALUES (1, 'prije')"));
    try {
        m_db->exec(sql, {{QStringLiteral("M"), text}});
        QVERIFY2(!stored.isNull(), "a text too long was taken");
    } catch (const db::DbError &e) {
        QVERIFY2(stored.isNull(), qPrintable(e.message()));
        QVERIFY(e.isTextTooLong());
        QCOMPARE(e.maxLength(), 40);
        QCOMPARE(e.userMessage({{QStringLiteral("MARKAITIP"), QStringLiteral("Marka i tip:")}}),
                 QStringLiteral("Polje \"Marka i tip\" ima %1 znakova, a može ih imati najviše 40. Skratite tekst.")
                     .arg(length));
        QCOMPARE(e.userMessage(), QStringLiteral("Polje \"MARKAITIP\" ima %1 znakova, a može ih imati najviše 40. "
                                                 "Skratite tekst.")
                                      .arg(length));
        // Nothing written, nothing changed.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT LIST(MARKAITIP) FROM VOZILO")).toString(),
                 QStringLiteral("prije"));
        return;
    }
    QCOMPARE(m_db->scalar(sql.startsWith(QLatin1String("UPDATE"))
                              ? QStringLiteral("SELECT MARKAITIP FROM VOZILO WHERE IDVOZ=1")
                              : QStringLiteral("SELECT MARKAITIP FROM VOZILO WHERE IDVOZ=99"))
                 .toString(),
             stored);
    // Found by a comparison with what was typed.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM VOZILO WHERE MARKAITIP=:M"),
                          {{QStringLiteral("M"), text}})
                 .toInt(),
             1);
}

// Windows-1250 holds the letters of Central Europe; a character it lacks is
// refused naming the character and the field, and nothing is written.
void TestHostileText::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character"); // empty: stored

    QTest::newRow("emoji") << QStringLiteral("Kamion 🚚 1") << QStringLiteral("🚚");
    QTest::newRow("Cyrillic") << QStringLiteral("Иван Петров") << QStringLiteral("И");
    QTest::newRow("Chinese") << QStringLiteral("北京 Logistics") << QStringLiteral("北");
    QTest::newRow("Greek") << QStringLiteral("Ωmega") << QStringLiteral("Ω");
    QTest::newRow("a Latin letter of another code page") << QStringLiteral("Ødegaard") << QStringLiteral("Ø");
    QTest::newRow("replacement character") << QStringLiteral("a\ufffdb") << QStringLiteral("\ufffd");
    QTest::newRow("a lone surrogate") << QString(QChar(0xd83d)) << QString(QChar(0xd83d));
    QTest::newRow("c with a combining caron: one letter") << QStringLiteral("Ac\u030cimovic\u0301") << QString();
    QTest::newRow("German and Hungarian letters") << QStringLiteral("Müller Győr ß") << QString();
    QTest::newRow("typographic quotes and dash") << QStringLiteral("„Dobro“ – ‚da‘ …") << QString();
}

void TestHostileText::charactersOutsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, character);

    QCOMPARE(db::canEncodeWin1250(text), character.isEmpty());
    try {
        vehicle(text);
        QVERIFY2(character.isEmpty(), "a character outside the code page was taken");
    } catch (const db::DbError &e) {
        QVERIFY2(!character.isEmpty(), qPrintable(e.message()));
        QVERIFY(e.isUnencodableText());
        QCOMPARE(e.character(), character);
        QVERIFY2(e.userMessage({{QStringLiteral("MARKAITIP"), QStringLiteral("Marka i tip:")}})
                     .startsWith(QStringLiteral("Polje \"Marka i tip\" sadrži znak \"%1\"").arg(character)),
                 qPrintable(e.userMessage()));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM VOZILO")).toInt(), 0);
        return;
    }
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT MARKAITIP FROM VOZILO")).toString(),
             text.normalized(QString::NormalizationForm_C));
}

QTEST_GUILESS_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
