/*
 * Checks NumberWords, AmountInWords and AmountInWordsForCurrency against fixed Croatian texts
 * whose number words are run together without spaces. The amount rows split each value into whole
 * units and hundredths, where the hundredths are the rounded cents the amount shows. The words
 * come either from an AmountWordForms passed in or from Settings::current(). The euro rows cover
 * masculine gender and forms that follow the last digits. cleanup resets the settings after each
 * test, so settings changed in wordsComeFromCurrentSettings do not reach the default-word checks
 * of the other tests.
 */
#include "core/AmountWords.h"
#include "core/Settings.h"

#include <QTest>

using namespace kalvor;

// Amounts in Croatian words as cash vouchers print them.
class TestAmountWords : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void numberWords_data();
    void numberWords();
    void amountInWords_data();
    void amountInWords();
    void euroWords_data();
    void euroWords();
    void otherWords_data();
    void otherWords();
    void wordsComeFromCurrentSettings();
};

void TestAmountWords::cleanup()
{
    Settings::current().resetToDefaults();
}

void TestAmountWords::numberWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");

    // Blank text, zero and unreadable text all give no words.
    QTest::newRow("empty") << "  " << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("not a number") << "abc" << "";
    QTest::newRow("unit") << "7" << "sedam";
    QTest::newRow("teen") << "19" << "devetnaest";
    QTest::newRow("round ten") << "20" << "dvadeset";
    QTest::newRow("hundred and ten") << "110" << "stodeset";
    // Only the whole part is spoken: the fraction is dropped and the sign is ignored.
    QTest::newRow("fraction dropped") << "12,7" << "dvanaest";
    QTest::newRow("sign ignored") << "-15" << "petnaest";
    QTest::newRow("below a million")
        << "999999" << "devetstodevedesetdevettisućedevetstodevedesetdevet";
    // A single million is "milijun" with no "jedan" before it, and the units follow in feminine
    // form.
    QTest::newRow("a million and one") << "1000001" << "milijunjedna";
    QTest::newRow("a million and a thousand") << "1001000" << "jednamilijunatisuću";
    // 2147483648 is one more than the largest 32-bit signed int. It is spoken as 2147 millions and
    // the rest, because no word beyond million is used.
    QTest::newRow("past 32 bits") << "2147483648"
        << "dvijetisućastočetrdesetsedammilijunačetiristoosamdesettritisućešestočetrdesetosam";
    // Five billion is said as five thousand millions, and a trillion as a million millions.
    QTest::newRow("five billion") << "5000000000" << "pettisućamilijuna";
    QTest::newRow("a trillion") << "1000000000000" << "milijunmilijuna";
    // 1e20 is beyond the largest unsigned 64-bit value, about 1.8e19, and gives no words.
    QTest::newRow("past 64 bits") << "1e20" << "";
}

void TestAmountWords::numberWords()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QCOMPARE(NumberWords(text), words);
}

void TestAmountWords::amountInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // The kuna forms are feminine, "jedna" and "dvije", and use one currency word for every count.
    QTest::newRow("1") << 1.0 << "jedna kuna";
    QTest::newRow("0,01") << 0.01 << "jedna lipa";
    QTest::newRow("0,50") << 0.5 << "pedeset lipa";
    QTest::newRow("12,50") << 12.5 << "dvanaest kuna i pedeset lipa";
    QTest::newRow("21") << 21.0 << "dvadesetjedna kuna";
    QTest::newRow("101") << 101.0 << "stojedna kuna";
    QTest::newRow("1000") << 1000.0 << "tisuću kuna";
    QTest::newRow("1001") << 1001.0 << "tisućujedna kuna";
    QTest::newRow("2000") << 2000.0 << "dvijetisuća kuna";
    QTest::newRow("5000") << 5000.0 << "pettisuća kuna";
    QTest::newRow("21000") << 21000.0 << "dvadesetjednatisuća kuna";
    QTest::newRow("100000") << 100000.0 << "stotisuće kuna";
    QTest::newRow("123456") << 123456.0 << "stodvadesettritisućečetiristopedesetšest kuna";
    QTest::newRow("1000000") << 1000000.0 << "milijun kuna";
    QTest::newRow("2500000") << 2500000.0 << "dvijemilijunapetstotisuće kuna";
    QTest::newRow("1234,56") << 1234.56 << "tisućudvjestotridesetčetiri kuna i pedesetšest lipa";
    QTest::newRow("0") << 0.0 << "";
    QTest::newRow("negative") << -12.5 << "dvanaest kuna i pedeset lipa";
    QTest::newRow("hundredths round to a hundred") << 0.999 << "sto lipa";
    QTest::newRow("units and a hundred hundredths") << 3.999 << "tri kuna i sto lipa";
    // An amount that rounds to no cents gives no words at all.
    QTest::newRow("below a cent") << 0.004 << "";
    // The cents are those the amount shows: 2,675 shows 2,68.
    QTest::newRow("half a cent up") << 2.675 << "dvije kuna i šezdesetosam lipa";
    // 0.125 is an exact binary half, and it rounds up to 13 hundredths.
    QTest::newRow("exact binary half up") << 0.125 << "trinaest lipa";
    QTest::newRow("past 32 bits") << 3000000000.25
        << "tritisućamilijuna kuna i dvadesetpet lipa";
}

void TestAmountWords::amountInWords()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    AmountWordForms kuna;
    // Currency word, hundredths word and joining word are set by hand here to the kuna default.
    kuna.currency = "kuna";
    kuna.hundredths = "lipa";
    kuna.joining = "i";
    QCOMPARE(AmountInWords(amount, kuna), words);
    // The default settings write the same.
    QCOMPARE(AmountInWords(amount), words);
}

void TestAmountWords::euroWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // The euro forms are masculine. Ending in 1 takes "euro" and "cent". Ending in 2 to 4 takes
    // "eura" and "centa". Other endings take "eura" and "centi".
    QTest::newRow("1") << 1.0 << "jedan euro";
    QTest::newRow("2") << 2.0 << "dva eura";
    QTest::newRow("3") << 3.0 << "tri eura";
    QTest::newRow("4") << 4.0 << "četiri eura";
    QTest::newRow("5") << 5.0 << "pet eura";
    // 11 to 19 take the form for five or more, although they end in 1 to 4.
    QTest::newRow("11") << 11.0 << "jedanaest eura";
    QTest::newRow("12") << 12.0 << "dvanaest eura";
    QTest::newRow("14") << 14.0 << "četrnaest eura";
    QTest::newRow("19") << 19.0 << "devetnaest eura";
    QTest::newRow("21") << 21.0 << "dvadesetjedan euro";
    QTest::newRow("22") << 22.0 << "dvadesetdva eura";
    QTest::newRow("25") << 25.0 << "dvadesetpet eura";
    QTest::newRow("100") << 100.0 << "sto eura";
    QTest::newRow("101") << 101.0 << "stojedan euro";
    QTest::newRow("102") << 102.0 << "stodva eura";
    QTest::newRow("111") << 111.0 << "stojedanaest eura";
    QTest::newRow("112") << 112.0 << "stodvanaest eura";
    QTest::newRow("123") << 123.0 << "stodvadesettri eura";
    QTest::newRow("999") << 999.0 << "devetstodevedesetdevet eura";
    QTest::newRow("1000") << 1000.0 << "tisuću eura";
    QTest::newRow("1001") << 1001.0 << "tisućujedan euro";
    // The thousands stay feminine, "dvije" and "jedna" before "tisuća", while the units after them
    // are masculine.
    QTest::newRow("2001") << 2001.0 << "dvijetisućajedan euro";
    QTest::newRow("2002") << 2002.0 << "dvijetisućadva eura";
    QTest::newRow("21021") << 21021.0 << "dvadesetjednatisućadvadesetjedan euro";
    QTest::newRow("102000") << 102000.0 << "stodvijetisuće eura";
    QTest::newRow("1000000") << 1000000.0 << "milijun eura";
    QTest::newRow("1000001") << 1000001.0 << "milijunjedan euro";
    // Millions take the masculine "dva" and "dvadesetjedan", unlike thousands.
    QTest::newRow("2000000") << 2000000.0 << "dvamilijuna eura";
    QTest::newRow("2500002") << 2500002.0 << "dvamilijunapetstotisućedva eura";
    QTest::newRow("21000000") << 21000000.0 << "dvadesetjedanmilijuna eura";
    QTest::newRow("2000000000") << 2000000000.0 << "dvijetisućamilijuna eura";
    QTest::newRow("0,01") << 0.01 << "jedan cent";
    QTest::newRow("0,02") << 0.02 << "dva centa";
    QTest::newRow("0,05") << 0.05 << "pet centi";
    QTest::newRow("0,11") << 0.11 << "jedanaest centi";
    QTest::newRow("0,12") << 0.12 << "dvanaest centi";
    QTest::newRow("0,21") << 0.21 << "dvadesetjedan cent";
    QTest::newRow("0,34") << 0.34 << "tridesetčetiri centa";
    QTest::newRow("1,50") << 1.5 << "jedan euro i pedeset centi";
    QTest::newRow("1234,56") << 1234.56 << "tisućudvjestotridesetčetiri eura i pedesetšest centi";
    // The minus sign is not spoken, just as in the kuna rows.
    QTest::newRow("negative") << -2.02 << "dva eura i dva centa";
    QTest::newRow("half a cent up") << 2.675 << "dva eura i šezdesetosam centi";
    // 0.015 is half a cent and rounds up to two.
    QTest::newRow("half a cent to two") << 0.015 << "dva centa";
    QTest::newRow("hundredths round to a hundred") << 0.999 << "sto centi";
    QTest::newRow("below a cent") << 0.004 << "";
}

void TestAmountWords::euroWords()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountInWords(amount, AmountWordForms::euro()), words);
}

void TestAmountWords::otherWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("joining");
    QTest::addColumn<QString>("words");

    // With a currency code there is no hundredths word, so the cents part ends in a space after
    // the number.
    QTest::newRow("currency code") << 12.5 << "EUR" << "i" << "dvanaest EUR i pedeset ";
    QTest::newRow("currency, no hundredths") << 12.0 << "EUR" << "i" << "dvanaest EUR";
    // Without whole units the currency code is left out too.
    QTest::newRow("currency, only hundredths") << 0.5 << "EUR" << "i" << "pedeset ";
    // The joining word passed in is used as given in place of "i".
    QTest::newRow("other joining word") << 1.5 << "kuna" << "&" << "jedna kuna & pedeset ";
}

void TestAmountWords::otherWords()
{
    QFETCH(double, amount);
    QFETCH(QString, currency);
    QFETCH(QString, joining);
    QFETCH(QString, words);
    QCOMPARE(AmountInWordsForCurrency(amount, currency, joining), words);
}

// What "Isprobaj prikaz" relies on: the words are read when the text is made.
void TestAmountWords::wordsComeFromCurrentSettings()
{
    // The default settings give kuna, lipa and the joining word "i".
    QCOMPARE(AmountInWords(1.5), QString("jedna kuna i pedeset lipa"));
    // SlovaVeznik changes the joining word for AmountInWords, and for AmountInWordsForCurrency
    // when it gets no joining word.
    Settings::current().set("SlovaVeznik", "&");
    QCOMPARE(AmountInWords(1.5), QString("jedna kuna & pedeset lipa"));
    QCOMPARE(AmountInWordsForCurrency(12.5, "EUR"), QString("dvanaest EUR & pedeset "));
    // SlovaValuta and SlovaStoti replace the currency and hundredths words, which take effect at
    // the next call.
    Settings::current().set("SlovaValuta", "eura");
    Settings::current().set("SlovaStoti", "centi");
    QCOMPARE(AmountInWords(12.5), QString("dvanaest eura & pedeset centi"));

    // Every word and form of the settings, and the gender.
    AmountWordForms::euro().storeIn(Settings::current());
    QCOMPARE(AmountInWords(22.01), QString("dvadesetdva eura i jedan cent"));
    // An empty plural form setting falls back to the base word, so 5 gives "euro" and 2 cents
    // gives "cent".
    Settings::current().set("SlovaValuta5", "");
    Settings::current().set("SlovaStoti2", "");
    QCOMPARE(AmountInWords(5.02), QString("pet euro i dva cent"));
    // With SlovaMuskiRod 0 the numbers become feminine, "dvije" and "jedna", while the euro word
    // forms stay.
    Settings::current().set("SlovaMuskiRod", 0);
    QCOMPARE(AmountInWords(2.01), QString("dvije eura i jedna cent"));
    // A voucher in another currency keeps its feminine words and one form.
    Settings::current().set("SlovaMuskiRod", 1);
    QCOMPARE(AmountInWordsForCurrency(2.5, "USD"), QString("dvije USD i pedeset "));
}

QTEST_APPLESS_MAIN(TestAmountWords)
#include "tst_amountwords.moc"
