// ".kvcalc" files as they come: missing, not ordinary files, too large,
// binary, cut short, in a foreign encoding; and stay texts of many stays
// read in linear time.

#include "reference/StayText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kalvor;

// Registers StayFileStatus with Qt's meta-type system so it can be a column type in the data rows
// below and be fetched and compared with QFETCH and QCOMPARE.
Q_DECLARE_METATYPE(kalvor::StayFileStatus)

namespace {

// One complete stay block ending in CRLF, as the files carry it. Its currency EUR and duration
// 1,25 are what readsOrRefuses checks on the first stay read. The single byte in the country is
// what the encoding rows replace.
const QByteArray kStay = "<PDNSTAVKA><DRZAVA>Njema\xe8ka</DRZAVA><DNEVNICA>42</DNEVNICA><VALUTA>EUR</VALUTA>"
                         "<OD>0</OD><DO>1,25</DO><TRAJANJE>1,25</TRAJANJE></PDNSTAVKA>\r\n";

} // namespace

class TestStayFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOrRefuses_data();
    void readsOrRefuses();
    void manyStaysReadInLinearTime();
    void cutOutBlocksJoinAsBefore_data();
    void cutOutBlocksJoinAsBefore();
};

void TestStayFile::readsOrRefuses_data()
{
    // `content` is written to the file; "SPARSE:n" makes a file of n bytes
    // without writing them, the other markers name what the path is.
    QTest::addColumn<QByteArray>("content");
    // `status` is what ReadStayFile must return, `stays` how many stays ReadStayText finds in the
    // text it gave back, and `message` is compared with StayFileMessage only when it is not empty.
    QTest::addColumn<StayFileStatus>("status");
    QTest::addColumn<int>("stays");
    QTest::addColumn<QString>("message");

    // The placeholder PATH is passed to StayFileMessage as the path, so the expected text can be
    // written out literally.
    const QString unreadable = QStringLiteral("Datoteku nije moguće pročitati: PATH");
    QTest::newRow("two stays") << kStay + kStay << StayFileStatus::Read << 2 << QString();
    QTest::newRow("missing") << QByteArray("MISSING") << StayFileStatus::Missing << 0
                             << QStringLiteral("Datoteka ne postoji: PATH");
    QTest::newRow("a folder") << QByteArray("FOLDER") << StayFileStatus::NotAFile << 0 << unreadable;
    // The content starts with '/', so readsOrRefuses uses it as the path itself. A device with no
    // end must be refused as NotAFile rather than read.
    QTest::newRow("a device that never ends") << QByteArray("/dev/zero") << StayFileStatus::NotAFile << 0
                                              << unreadable;
    // A FIFO with no writer is refused as NotAFile; nothing ever opens it for writing.
    QTest::newRow("a named pipe nobody writes") << QByteArray("FIFO") << StayFileStatus::NotAFile << 0 << unreadable;
    // 209715200 bytes is 200 × 1048576.
    QTest::newRow("200 MB") << QByteArray("SPARSE:209715200") << StayFileStatus::TooLarge << 0
                            << QStringLiteral("Datoteka je prevelika za datoteku s podacima o putovanju "
                                              "(najviše 10 MB): PATH");
    // 10485761 is 10 × 1048576 + 1, one byte past the 10 MB that the message names.
    QTest::newRow("one byte past the limit") << QByteArray("SPARSE:10485761") << StayFileStatus::TooLarge << 0
                                             << QString();
    // A whole stay comes before the NUL byte, but the file is still NotText and yields no stays.
    QTest::newRow("binary: a stay and a NUL byte") << kStay + QByteArray(1, '\0') << StayFileStatus::NotText << 0
                                                   << QStringLiteral("Datoteka nije tekstualna datoteka s podacima "
                                                                     "o putovanju: PATH");
    QTest::newRow("binary: a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << StayFileStatus::NotText
                                       << 0 << QString();
    // An empty file is read, not refused; it simply holds no stays.
    QTest::newRow("empty") << QByteArray() << StayFileStatus::Read << 0 << QString();
    // kStay.left(40) stops before the second block's closing tag, so only the first block counts.
    QTest::newRow("cut inside the second stay") << kStay + kStay.left(40) << StayFileStatus::Read << 1 << QString();
    // Dropping the last 5 bytes ("KA>" and CRLF) leaves "</PDNSTAV", so no block is complete.
    QTest::newRow("cut inside the closing tag") << kStay.left(kStay.size() - 5) << StayFileStatus::Read << 0
                                                << QString();
    // Windows-1250 leaves a few bytes undefined: read as a replacement
    // character, never a lost stay.
    QTest::newRow("undefined Windows-1250 bytes") << QByteArray(kStay).replace("\xe8", "\x98\x81")
                                                  << StayFileStatus::Read << 1 << QString();
    // A byte order mark followed by UTF-8 bytes for the country still reads as one stay.
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xef\xbb\xbf") + QByteArray(kStay).replace("\xe8", "\xc4\x8d")
                                                  << StayFileStatus::Read << 1 << QString();
}

// Each marker in `content` picks the path to read. The test then checks the status, that a refused
// read clears the out-parameter, the stay count and the first stay's fields, and finally the
// message.
void TestStayFile::readsOrRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(StayFileStatus, status);
    QFETCH(int, stays);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("put.kvcalc"));
    // Left empty on purpose: the path names a file that is never created.
    if (content == "MISSING") {
    } else if (content == "FOLDER") {
        path = dir.path();
    } else if (content.startsWith('/')) {
        path = QString::fromLatin1(content);
    } else if (content == "FIFO") {
        // Mode 0600 makes a named pipe that no process opens for writing.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // mid(7) skips the seven characters of "SPARSE:". Writing kStay and then resizing gives a
        // file of exactly n bytes.
        if (content.startsWith("SPARSE:")) {
            file.write(kStay);
            QVERIFY(file.resize(content.mid(7).toLongLong())); // no disk used
        } else {
            QCOMPARE(file.write(content), content.size());
        }
    }
    // The text starts out non-empty, so the check below shows that a refused read clears it rather
    // than leaving old content.
    QString text = QStringLiteral("left over");
    QCOMPARE(ReadStayFile(path, &text), status);
    if (status != StayFileStatus::Read)
        QVERIFY(text.isEmpty());
    // ReadStayText also runs on refused reads; on their empty text it must give zero stays.
    const QVector<Stay> read = ReadStayText(text);
    QCOMPARE(read.size(), stays);
    if (stays > 0) {
        QCOMPARE(read.first().currency, QStringLiteral("EUR"));
        // The file's "1,25" uses a decimal comma and is read as 1.25.
        QCOMPARE(read.first().duration, 1.25);
    }
    if (!message.isEmpty())
        QCOMPARE(StayFileMessage(status, QStringLiteral("PATH")), message);
}

// The largest file that is read, full of the shortest stays: read in
// seconds, not in the hours that cutting each block out of a copy of the
// rest of the text took.
void TestStayFile::manyStaysReadInLinearTime()
{
    // This is the shortest block, 24 bytes. Integer division keeps the repeated text within
    // kMaxStayFileSize.
    const QByteArray stay = "<PDNSTAVKA>1</PDNSTAVKA>";
    const QString text = QString::fromLatin1(stay.repeated(kMaxStayFileSize / stay.size()));
    QElapsedTimer timer;
    timer.start();
    // Only ReadStayText is timed, not the building of the text.
    const QVector<Stay> stays = ReadStayText(text);
    QCOMPARE(stays.size(), kMaxStayFileSize / stay.size());
    // The limit is 20 seconds; on failure the elapsed milliseconds are printed.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// A block is cut out of the text before the next is looked for, so the
// text around it can join into a tag; reading keeps that.
void TestStayFile::cutOutBlocksJoinAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("countries");

    const QString a = QStringLiteral("<PDNSTAVKA><DRZAVA>A</DRZAVA></PDNSTAVKA>");
    QTest::newRow("stays one after another") << a + a << QStringList{"A", "A"};
    // Once `a` is cut out, "<PDN" and "STAVKA>" meet to form an opening tag, so B is found as
    // well.
    QTest::newRow("an opening tag joined around a block")
        << QStringLiteral("<PDN") + a + QStringLiteral("STAVKA><DRZAVA>B</DRZAVA></PDNSTAVKA>")
        << QStringList{"A", "B"};
    // The first cut leaves "<PDN" + a + "STAVKA…", and the second cut then joins "<PDNSTAVKA>",
    // which gives A, A, then C.
    QTest::newRow("joined around two blocks")
        << QStringLiteral("<PD") + a + QStringLiteral("N") + a + QStringLiteral("STAVKA><DRZAVA>C</DRZAVA></PDNSTAVKA>")
        << QStringList{"A", "A", "C"};
    // An empty block yields no stay, so only A is listed.
    QTest::newRow("an empty block between") << QStringLiteral("<PDNSTAVKA></PDNSTAVKA>") + a << QStringList{"A"};
    // The last block has no closing tag and is dropped.
    QTest::newRow("no closing tag for the last") << a + QStringLiteral("<PDNSTAVKA><DRZAVA>B</DRZAVA>")
                                                 << QStringList{"A"};
    // A stray closing tag before any opening one does not stop the following block from being
    // read.
    QTest::newRow("a closing tag first") << QStringLiteral("</PDNSTAVKA>") + a << QStringList{"A"};
    // The country text is kept byte for byte, quotes and semicolons included.
    QTest::newRow("SQL and quotes in a country taken verbatim")
        << QStringLiteral("<PDNSTAVKA><DRZAVA>O'Brien'; DROP TABLE NALOZI; --</DRZAVA></PDNSTAVKA>")
        << QStringList{"O'Brien'; DROP TABLE NALOZI; --"};
}

void TestStayFile::cutOutBlocksJoinAsBefore()
{
    QFETCH(QString, text);
    QFETCH(QStringList, countries);
    QStringList read;
    for (const Stay &stay : ReadStayText(text))
        read << stay.country;
    QCOMPARE(read, countries);
}

QTEST_GUILESS_MAIN(TestStayFile)
#include "tst_stayfile.moc"
