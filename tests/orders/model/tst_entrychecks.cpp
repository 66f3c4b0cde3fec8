/*
 * Runs CheckNumericField over a table of typed texts, each with its own sign rule, upper limit and
 * number of decimals for a field captioned "Cijena:", and compares the refusal it returns with the
 * expected text, where an empty expectation means the text is accepted. CheckTextField is then
 * called once with characters it accepts and once with one it refuses.
 */
#include "orders/model/EntryChecks.h"

#include <QTest>

using namespace kalvor;

// The refusals of the order's numeric and text entry fields.
class TestEntryChecks : public QObject
{
    Q_OBJECT

private slots:
    void numericField_data();
    void numericField();
    void textOutsideTheCodePage();
};

void TestEntryChecks::numericField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowNegative");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("refusal");

    const QString number = QStringLiteral("Polje \"Cijena:\" mora sadržavati broj!");
    const QString negative = QStringLiteral("Polje \"Cijena:\" ne može biti negativno!");
    // An empty text reads as 0 and is accepted. Full stops group the thousands and a comma
    // separates the decimals, so 9.999,999 stays under a limit of 10000.
    QTest::newRow("empty reads as 0") << "" << false << 10000.0 << 3 << "";
    QTest::newRow("zeros") << "0,000" << false << 10000.0 << 3 << "";
    QTest::newRow("grouped") << "9.999,999" << false << 10000.0 << 3 << "";
    // In these rows a limit of 0.0 refuses nothing as too large. A single full stop with no comma
    // is read as a decimal point.
    QTest::newRow("full stop decimal") << "12.5" << false << 0.0 << 2 << "";
    QTest::newRow("word") << "dvanaest" << false << 0.0 << 2 << number;
    QTest::newRow("digits and letters") << "12 kn" << false << 0.0 << 2 << number;
    QTest::newRow("two decimal points") << "1.2.3" << false << 0.0 << 2 << number;
    QTest::newRow("sign inside") << "1-2" << true << 0.0 << 2 << number;
    QTest::newRow("negative forbidden") << "-1" << false << 0.0 << 2 << negative;
    QTest::newRow("negative allowed") << "-1" << true << 0.0 << 2 << "";
    // The limit itself is refused, and rounding to the field's decimals comes first: 9999,9996 at
    // 3 decimals becomes 10000,000, which meets the limit.
    QTest::newRow("at the bound") << "10000" << false << 10000.0 << 3 << "Vrijednost u polju \"Cijena:\" je prevelika!";
    QTest::newRow("rounds up to the bound") << "9999,9996" << false << 10000.0 << 3 << "Vrijednost u polju \"Cijena:\" je prevelika!";
    // The limit is compared with the size of the value, so 100000 refuses -100000 even though
    // negatives are allowed.
    QTest::newRow("negative beyond the bound") << "-100000" << true << 100000.0 << 2 << "Vrijednost u polju \"Cijena:\" je prevelika!";
}

void TestEntryChecks::numericField()
{
    QFETCH(QString, text);
    QFETCH(bool, allowNegative);
    QFETCH(double, limit);
    QFETCH(int, decimals);
    QFETCH(QString, refusal);
    const auto result = CheckNumericField(text, NumericField{QStringLiteral("Cijena:"), allowNegative, limit, decimals});
    // value_or turns an accepted text into an empty string, which is what the accepting rows
    // expect.
    QCOMPARE(result.value_or(QString()), refusal);
}

void TestEntryChecks::textOutsideTheCodePage()
{
    // Letters with carons, đ, ž and the en dash pass. The ₤ character is refused, and the refusal
    // opens with the caption followed by that character in quotes.
    QVERIFY(!CheckTextField(QStringLiteral("Čakovec – Šibenik đ ž"), QStringLiteral("Opis:")));
    const auto refusal = CheckTextField(QStringLiteral("Putarina ₤"), QStringLiteral("Opis:"));
    QVERIFY(refusal);
    QVERIFY2(refusal->startsWith(QStringLiteral("Opis: Znak \"₤\"")), qPrintable(*refusal));
}

QTEST_APPLESS_MAIN(TestEntryChecks)
#include "tst_entrychecks.moc"
