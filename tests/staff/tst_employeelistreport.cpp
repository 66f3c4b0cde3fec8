// The printed list of employees on recorded pages: heading, columns, two
// lines per employee in list order, pages numbered "Str. n od m".

#include "print/JobTitles.h"
#include "print/PrintDocument.h"
#include "staff/EmployeeListReport.h"

#include <QTest>

using namespace kalvor;

namespace {

// Fills every printed field. The address repeats the name so each employee's address can be found
// on the page, and tip defaults to 0, which prints no letter.
EmployeeRecord employee(int mbr, const QString &name, int tip = 0)
{
    EmployeeRecord e;
    e.mbr = mbr;
    e.imePrezime = name;
    e.adresa = QStringLiteral("Adresa ") + name;
    e.radnoMjesto = QStringLiteral("vozač");
    e.zvanje = QStringLiteral("KV vozač");
    e.osobna = QStringLiteral("1122334");
    e.tip = tip;
    e.tips = QStringLiteral("opis");
    return e;
}

// A fixed time makes the 'na dan 13.12.2026' line and the print time 08:30 exact.
const QDateTime kNow(QDate(2026, 12, 13), QTime(8, 30));

} // namespace

class TestEmployeeListReport : public QObject
{
    Q_OBJECT

private slots:
    void onePage();
    void typeLetter_data();
    void typeLetter();
    void pagesCountedFirst();
    void identifiersNeverCut();
};

void TestEmployeeListReport::onePage()
{
    const EmployeeListReport report({employee(17, QStringLiteral("Šimić Ana"), 3), employee(0, QStringLiteral("Babić Ivo"))},
                                    QStringLiteral("Prijevoz d.o.o., Zagreb"), kNow);
    PrintDocument doc;
    // layOut() records pages into doc and returns how many it made.
    QCOMPARE(report.layOut(doc), 1);
    QCOMPARE(doc.orientation(), Orientation::Portrait);
    QCOMPARE(doc.title(), kJobEmployeeList);
    const RecordedPage &page = doc.page(0);
    const QStringList texts = page.texts();
    for (const char *text : {"Prijevoz d.o.o., Zagreb", "Popis aktivnih djelatnika", "na dan 13.12.2026", "MBR",
                             "Radno mjesto/zvanje", "Osobna isk.", "Ime i prezime/adresa", "Tip",
                             "Ukupno djelatnika: 2", "Datum i vrijeme ispisa: 13.12.2026 08:30", "Str. 1 od 1"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    // The employees in list order; the job above the title, the name above
    // the address; a staff number of 0 prints nothing.
    QVERIFY(texts.indexOf(QStringLiteral("Šimić Ana")) < texts.indexOf(QStringLiteral("Babić Ivo")));
    // A second line sits at the same x as the first line, at the first line's y plus its box
    // height.
    const PagePrimitive *name = page.findText(QStringLiteral("Šimić Ana"));
    const PagePrimitive *address = page.findText(QStringLiteral("Adresa Šimić Ana"));
    QCOMPARE(address->at.x(), name->at.x());
    QCOMPARE(address->at.y(), name->at.y() + name->box.height());
    QVERIFY(name->font.bold);
    const PagePrimitive *job = page.findText(QStringLiteral("vozač"));
    const PagePrimitive *title = page.findText(QStringLiteral("KV vozač"));
    QCOMPARE(title->at.y(), job->at.y() + job->box.height());
    QVERIFY(texts.contains(QStringLiteral("17")));
    // Only the tip-3 employee prints a type letter, C; the other has tip 0 and prints none. Staff
    // number 0 yields no '0' text.
    QVERIFY(!texts.contains(QStringLiteral("0")));
    QCOMPARE(texts.count(QStringLiteral("C")), 1);
    // Nothing outside the 10 mm margins of portrait A4.
    for (const PagePrimitive &item : page.items)
        QVERIFY(QRect(QPoint(1000, 1000), QPoint(20000, 28700)).contains(item.bounds()));
}

void TestEmployeeListReport::typeLetter_data()
{
    QTest::addColumn<QVariant>("tip");
    QTest::addColumn<QString>("letter");
    // Types 0, NULL and 9 give no letter. 1 gives A and 8 gives H; in onePage, 3 gives C.
    QTest::newRow("none") << QVariant(0) << QString();
    QTest::newRow("NULL") << QVariant() << QString();
    QTest::newRow("A") << QVariant(1) << QStringLiteral("A");
    QTest::newRow("H") << QVariant(8) << QStringLiteral("H");
    QTest::newRow("outside the list") << QVariant(9) << QString();
}

void TestEmployeeListReport::typeLetter()
{
    QFETCH(QVariant, tip);
    QFETCH(QString, letter);
    EmployeeRecord e;
    // For the NULL row, tip keeps the value a default EmployeeRecord has.
    if (tip.isValid())
        e.tip = tip.toInt();
    QCOMPARE(EmployeeListReport::typeLetter(e), letter);
}

void TestEmployeeListReport::pagesCountedFirst()
{
    QVector<EmployeeRecord> rows;
    // 150 employees need at least three pages. Names are padded to three digits, as in 'Djelatnik
    // 007'. Addresses start with 'Adresa ', so counting texts that begin with 'Djelatnik ' counts
    // names only.
    for (int i = 1; i <= 150; ++i)
        rows << employee(i, QStringLiteral("Djelatnik %1").arg(i, 3, 10, QChar(u'0')));
    const EmployeeListReport report(rows, {}, kNow);
    PrintDocument doc;
    const int pages = report.layOut(doc);
    QVERIFY(pages >= 3);
    QCOMPARE(doc.pageCount(), pages);
    int listed = 0;
    for (int i = 0; i < pages; ++i) {
        const QStringList texts = doc.page(i).texts();
        // Each page shows its number out of the total, so the page count must be known before the
        // first page is laid out.
        QVERIFY(texts.contains(QStringLiteral("Str. %1 od %2").arg(i + 1).arg(pages)));
        // The column headings on every page, the title only on the first.
        QVERIFY(texts.contains(QStringLiteral("Ime i prezime/adresa")));
        QCOMPARE(texts.contains(QStringLiteral("Popis aktivnih djelatnika")), i == 0);
        listed += int(std::count_if(texts.cbegin(), texts.cend(),
                                    [](const QString &t) { return t.startsWith(QStringLiteral("Djelatnik ")); }));
    }
    QCOMPARE(listed, 150);
    // The employee count is printed on the last page.
    QVERIFY(doc.page(pages - 1).texts().contains(QStringLiteral("Ukupno djelatnika: 150")));
}

void TestEmployeeListReport::identifiersNeverCut()
{
    // A 20-character identity number and a six-digit staff number print
    // whole on their line; the long texts beside them wrap instead.
    EmployeeRecord wide = employee(999999, QStringLiteral("Kovačević-Horvatinčić Ana-Marija"), 8);
    wide.osobna = QStringLiteral("HR-12345678901234567");
    wide.adresa = QStringLiteral("Ulica kneza Branimira Trpimirovića 123, 10000 Zagreb, Hrvatska, kat 4, stan 12");
    wide.radnoMjesto = QStringLiteral("vozač međunarodnog prijevoza teških tereta");
    const EmployeeRecord next = employee(18, QStringLiteral("Babić Ivo"));
    const EmployeeListReport report({wide, next}, {}, kNow);
    PrintDocument doc;
    QCOMPARE(report.layOut(doc), 1);
    const RecordedPage &page = doc.page(0);

    const PagePrimitive *mbr = page.findText(QStringLiteral("999999"));
    const PagePrimitive *osobna = page.findText(wide.osobna);
    const PagePrimitive *job = page.findText(wide.radnoMjesto);
    const PagePrimitive *name = page.findText(wide.imePrezime);
    const PagePrimitive *address = page.findText(wide.adresa);
    QVERIFY(mbr && osobna && job && name && address);
    QCOMPARE(mbr->kind, PagePrimitive::Kind::Text);
    QCOMPARE(osobna->kind, PagePrimitive::Kind::Text);
    // Side by side without running into one another: MBR, job, identity
    // number, name and address.
    QVERIFY(mbr->bounds().right() < job->bounds().left());
    QVERIFY(job->bounds().right() < osobna->bounds().left());
    QVERIFY(osobna->bounds().right() < name->bounds().left());
    // 'H' is the type letter of tip 8, printed in the rightmost column.
    QVERIFY(name->bounds().right() < page.findText(QStringLiteral("H"))->bounds().left());
    // The address wraps below the name; the next employee starts below it.
    QCOMPARE(address->kind, PagePrimitive::Kind::TextBox);
    // QRect's bottom() is the last row inside the rectangle, so bottom + 1 puts the address box
    // directly under the name.
    QCOMPARE(address->box.top(), name->bounds().bottom() + 1);
    QVERIFY(page.findText(QStringLiteral("Babić Ivo"))->at.y() > address->box.bottom());
    for (const PagePrimitive &item : page.items)
        QVERIFY(QRect(QPoint(1000, 1000), QPoint(20000, 28700)).contains(item.bounds()));
}

QTEST_MAIN(TestEmployeeListReport)
#include "tst_employeelistreport.moc"
