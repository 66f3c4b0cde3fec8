// The program's own prompter with Qt's Croatian texts loaded as at start:
// the question box offers "Da" and "Ne", and the answer is the button pressed.

#include "core/ui/QtPrompter.h"
#include "core/ui/QtTranslations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kalvor;

class TestQtPrompter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questionBoxSpeaksCroatian_data();
    void questionBoxSpeaksCroatian();
};

void TestQtPrompter::initTestCase()
{
    // Every row relies on the translated texts, so a failed install stops the test case before any
    // box opens.
    QVERIFY2(installQtTranslations(*qApp), "Qt's Croatian translations (qtbase_hr) are not installed");
}

void TestQtPrompter::questionBoxSpeaksCroatian_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answer");
    // Each row gives the button text to press and what question() must then return.
    QTest::newRow("Da") << "Da" << true;
    QTest::newRow("Ne") << "Ne" << false;
}

void TestQtPrompter::questionBoxSpeaksCroatian()
{
    QFETCH(QString, press);
    QFETCH(bool, answer);

    QStringList buttons;
    QString shownText;
    // Reads the open box, then presses the button.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        // Mnemonic ampersands are removed, so a text shown as "&Da" compares equal to "Da".
        for (QAbstractButton *button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        for (QAbstractButton *button : box->buttons())
            if (button->text().remove(QLatin1Char('&')) == press)
                button->click();
        // If no button matched, rejecting closes the box so question() returns and the checks
        // below fail instead of the test waiting.
        if (box->isVisible())
            box->reject();
    });
    QtPrompter prompter;
    const bool result = prompter.question(QStringLiteral("Jeste li sigurni?"));
    QCOMPARE(shownText, QStringLiteral("Jeste li sigurni?"));
    // Sorting makes the check independent of the order in which the box lays out its buttons.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Da"), QStringLiteral("Ne")}));
    QCOMPARE(result, answer);
}

QTEST_MAIN(TestQtPrompter)
#include "tst_qtprompter.moc"
