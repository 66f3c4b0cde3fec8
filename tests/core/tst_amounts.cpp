/*
 * Table-driven checks of ParseAmount, FormatAmount, FormatAmountZero, RoundedToCents and
 * FormatRate. Each _data slot adds named rows, and QtTest runs the test slot of the same name once
 * per row, reading the columns with QFETCH. Besides the expected text, the test slots check round
 * trips. A shown amount must parse back to the same value as its zero-showing form. Formatting
 * text twice must change nothing. A value rounded once to cents must format to the text the
 * unrounded value gives.
 */
#include "core/Amounts.h"

#include <QTest>

using namespace kalvor;

// Amount texts: reading either separator, and showing amounts rounded to
// cents half away from zero on their decimal value.
class TestAmounts : public QObject
{
    Q_OBJECT

private slots:
    void parseAmount_data();
    void parseAmount();
    void formatText_data();
    void formatText();
    void formatNumber_data();
    void formatNumber();
    void formatRate_data();
    void formatRate();
};

void TestAmounts::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // The decimal separator is whichever of comma or full stop comes last. Each separator before
    // it is thousands grouping and is dropped.
    QTest::newRow("full stop thousands, comma decimal") << "1.234,50" << 1234.5;
    QTest::newRow("comma thousands, full stop decimal") << "1,234.50" << 1234.5;
    QTest::newRow("comma decimal") << "12,5" << 12.5;
    QTest::newRow("full stop decimal") << "12.5" << 12.5;
    QTest::newRow("negative") << "-3,25" << -3.25;
    QTest::newRow("plus sign") << "+3,25" << 3.25;
    QTest::newRow("surrounding blanks") << "  7,25 " << 7.25;
    QTest::newRow("whole number") << "1500" << 1500.0;
    // Text that cannot be read parses to 0.0, the same value as a typed zero.
    QTest::newRow("no digit") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("separator alone") << "," << 0.0;
    // Two full stops with no comma after them are not read as grouping, so the text is rejected.
    QTest::newRow("two decimal separators") << "1.2.3" << 0.0;
    QTest::newRow("every thousands separator goes") << "1.234.567,89" << 1234567.89;
    QTest::newRow("grouping after the decimal separator") << "1.2,3.4" << 0.0;
    QTest::newRow("letters after digits") << "12kn" << 0.0;
    QTest::newRow("blank inside") << "1 234,5" << 0.0;
    QTest::newRow("two signs") << "+-5" << 0.0;
    // A value beyond the range of a double gives 0.0 like any unreadable text.
    QTest::newRow("out of range") << "1e999" << 0.0;
}

void TestAmounts::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ParseAmount(text), value);
}

void TestAmounts::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");     // FormatAmount
    QTest::addColumn<QString>("amountZero"); // FormatAmountZero

    // FormatAmount shows nothing for zero, while FormatAmountZero shows 0,00. FormatAmountZero
    // also never groups thousands.
    QTest::newRow("zero") << "0" << "" << "0,00";
    QTest::newRow("not a number") << "abc" << "" << "0,00";
    QTest::newRow("thousands") << "1234,5" << "1.234,50" << "1234,50";
    QTest::newRow("other separators") << "1,234.5" << "1.234,50" << "1234,50";
    QTest::newRow("below one") << "0,5" << "0,50" << "0,50";
    QTest::newRow("negative") << "-1234,5" << "-1.234,50" << "-1234,50";
    QTest::newRow("over a million, no 7 digit rounding")
        << "1234567,891" << "1.234.567,89" << "1234567,89";
    QTest::newRow("over a billion") << "1234567890,12" << "1.234.567.890,12" << "1234567890,12";
    // Text is rounded on its written decimal digits: the third decimal of 2,675 is 5, so the cents
    // go up to 68.
    QTest::newRow("half up on the decimal value") << "2,675" << "2,68" << "2,68";
    QTest::newRow("half away from zero") << "-2,675" << "-2,68" << "-2,68";
    QTest::newRow("1,005") << "1,005" << "1,01" << "1,01";
    QTest::newRow("below half") << "2,6749" << "2,67" << "2,67";
    // Rounding 999,995 gives 1000,00, and the carry then adds a thousands group in FormatAmount.
    QTest::newRow("carry into thousands") << "999,995" << "1.000,00" << "1000,00";
    QTest::newRow("rounds to zero") << "0,004" << "" << "0,00";
    // A negative value that rounds to zero loses its sign: no "-0,00" is shown.
    QTest::newRow("rounds to negative zero") << "-0,004" << "" << "0,00";
}

void TestAmounts::formatText()
{
    QFETCH(QString, text);
    QFETCH(QString, amount);
    QFETCH(QString, amountZero);
    QCOMPARE(FormatAmount(text), amount);
    QCOMPARE(FormatAmountZero(text), amountZero);
    // What a field shows reads back as the same figure.
    QCOMPARE(FormatAmount(FormatAmount(text)), amount);
    QCOMPARE(ParseAmount(amount), ParseAmount(amountZero));
}

void TestAmounts::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("amountZero");

    QTest::newRow("zero") << 0.0 << "" << "0,00";
    // Negative zero counts as zero, as it does in formatText.
    QTest::newRow("negative zero") << -0.0 << "" << "0,00";
    // Each of these lies just below the half as a double, so rounding the
    // double times 100 would give one cent less.
    QTest::newRow("2.675") << 2.675 << "2,68" << "2,68";
    QTest::newRow("-2.675") << -2.675 << "-2,68" << "-2,68";
    QTest::newRow("1.005") << 1.005 << "1,01" << "1,01";
    QTest::newRow("0.615") << 0.615 << "0,62" << "0,62";
    QTest::newRow("exact binary half") << 0.125 << "0,13" << "0,13";
    // As a double, 0.1 + 0.2 is 0.30000000000000004, and it still shows 0,30.
    QTest::newRow("computed amount") << 0.1 + 0.2 << "0,30" << "0,30";
    QTest::newRow("3,5 x 10,01") << 3.5 * 10.01 << "35,04" << "35,04";
    // The decimal difference is 3593,92. The double is not exact, but it must show these cents.
    QTest::newRow("difference of two amounts") << 9398.04 - 5804.12 << "3.593,92" << "3593,92";
    QTest::newRow("over a million") << 1234567.891 << "1.234.567,89" << "1234567,89";
    // Even with eleven whole digits, the third decimal 5 still rounds the cents up to 24.
    QTest::newRow("tens of billions") << 12345678901.235 << "12.345.678.901,24"
                                      << "12345678901,24";
    // Infinity is treated like zero: nothing is shown, or 0,00.
    QTest::newRow("not finite") << qInf() << "" << "0,00";
}

void TestAmounts::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, amount);
    QFETCH(QString, amountZero);
    QCOMPARE(FormatAmount(value), amount);
    QCOMPARE(FormatAmountZero(value), amountZero);
    // The one rounding to cents gives the figure the amount shows.
    QCOMPARE(RoundedToCents(value), ParseAmount(amountZero));
    // Formatting an already rounded value gives the same text, so rounding twice never moves a
    // cent.
    QCOMPARE(FormatAmountZero(RoundedToCents(value)), amountZero);
}

void TestAmounts::formatRate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rate");

    QTest::newRow("zero") << "0" << "";
    QTest::newRow("not a number") << "abc" << "";
    // Rates always show seven decimals, padded with zeros, and group thousands like amounts.
    QTest::newRow("padded to seven") << "7,5" << "7,5000000";
    QTest::newRow("full stop decimal") << "7.53452" << "7,5345200";
    QTest::newRow("rounded at seven") << "1234,123456789" << "1.234,1234568";
    QTest::newRow("half at the seventh") << "0,00000005" << "0,0000001";
    // 0,00000004 rounds to zero at seven decimals and so shows nothing, like a zero rate.
    QTest::newRow("rounds to zero") << "0,00000004" << "";
    QTest::newRow("negative") << "-0,5" << "-0,5000000";
    // A double holds about fifteen significant digits. Nine whole digits leave six decimals,
    // 123457, and the seventh shows as 0.
    QTest::newRow("fifteen significant digits") << "123456789,123456789" << "123.456.789,1234570";
}

void TestAmounts::formatRate()
{
    QFETCH(QString, text);
    QFETCH(QString, rate);
    QCOMPARE(FormatRate(text), rate);
    // The text overload and the double overload of FormatRate must give the same rate.
    QCOMPARE(FormatRate(ParseAmount(text)), rate);
}

QTEST_APPLESS_MAIN(TestAmounts)
#include "tst_amounts.moc"
