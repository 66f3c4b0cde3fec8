// The tab "Detalji - obračun dnevnica": the stays taken back from the
// calculator, the figures they give, and the duration check whose warning
// blinks while the journey and the stays differ and stops once "Ispravi
// od-do" has set the return.

#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/AllowanceDetailsTab.h"
#include "reference/StayText.h"
#include "reference/ui/TDKalk.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kalvor;

// Drives the allowance-details tab through an OrderEditing it shares with the tab. init opens a
// new order whose journey runs from 1 March 06:00 to 2 March 18:00, which is 36 hours. Each test
// then feeds stays to the editing as stay text and reads the tab's controls by object name. The
// tab has to follow the editing without being told, so the tests change only the order or its
// stays and then look at labels, the warning frame and the blink flag. cleanup destroys the tab,
// the editing and the fixture in that order, the reverse of their creation.
class TestAllowanceDetailsTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void durationCheckBlinksUntilCorrected();
    void calculatorResultTakenBack();

private:
    // Looks up a control of the tab by object name. A missing name ends the whole run with qFatal
    // instead of failing one check.
    template<typename T> T *child(const char *name) const
    {
        T *w = m_tab->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Uses isHidden rather than isVisible, so the answer depends only on the frame's own hide
    // state and not on whether its parents are on screen.
    bool warningShown() const { return !child<QFrame>("durationWarning")->isHidden(); }

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<OrderEditing> m_editing;
    std::unique_ptr<AllowanceDetailsTab> m_tab;
};

void TestAllowanceDetailsTab::init()
{
    f = test::makeOrderEditorFixture();
    m_editing = std::make_unique<OrderEditing>(f->data, f->settings);
    m_tab = std::make_unique<AllowanceDetailsTab>(*m_editing);
    // Shown before the order is opened, because the picture's isVisible checks later can only turn
    // true inside a shown tab.
    m_tab->show();
    QVERIFY(m_editing->open(OrderEditing::Mode::New));
    TravelOrder &o = m_editing->order();
    o.departureDate = QDate(2026, 3, 1);
    o.departureTime = QStringLiteral("06:00");
    o.returnDate = QDate(2026, 3, 2);
    o.returnTime = QStringLiteral("18:00");
    o.returnDefined = true;
    // With this flag off, the journey's length is taken from the dates set here, 36 hours.
    o.durationFromSections = false;
    // Reports the date change to the editing, because every later check compares stays with the
    // journey of these dates.
    m_editing->edited(OrderEditing::Part::Dates);
}

void TestAllowanceDetailsTab::cleanup()
{
    // The tab holds the editing, and the editing holds the fixture's data and settings, so they
    // are released in reverse order of creation.
    m_tab.reset();
    m_editing.reset();
    f.reset();
}

void TestAllowanceDetailsTab::durationCheckBlinksUntilCorrected()
{
    const StayRate austria{QStringLiteral("Austrija"), 35, QStringLiteral("EUR")};
    const StayRate germany{QStringLiteral("Njemačka"), 60, QStringLiteral("EUR")};

    // 36 hours of stays for a journey of 36 hours: no warning.
    m_editing->stays().takeText(WriteStayText({Stay::ofLength(austria, 0.5), Stay::ofLength(germany, 1.0)}));
    QVERIFY(!warningShown());
    QVERIFY(!m_tab->isBlinking());
    // Two stays give 2 here, but the single 1.5-day stay of the other test also gives 2, so this
    // count is not the number of stays.
    QCOMPARE(child<QLabel>("staysAllowanceCount")->text(), QStringLiteral("2"));

    // 40 hours of stays: the warning shows and its picture blinks.
    m_editing->stays().takeText(
        WriteStayText({Stay::ofLength(austria, 0.5), Stay::ofLength(germany, 40.0 / 24 - 0.5)}));
    // 0.5 day in Austria plus 40/24 - 0.5 day in Germany makes 40/24 days, which is 40 hours
    // against the journey's 36.
    QVERIFY(warningShown());
    QCOMPARE(child<QLabel>("durationWarningText")->text(), QStringLiteral("Pogrešno definirano trajanje putovanja"));
    QVERIFY(m_tab->isBlinking());
    QLabel *picture = child<QLabel>("durationWarningPicture");
    // The picture's state is read once and must then flip away and back, each flip within two
    // blink periods, which shows it keeps toggling and does not change only once.
    const bool before = picture->isVisible();
    QTRY_VERIFY_WITH_TIMEOUT(picture->isVisible() != before, 2 * AllowanceDetailsTab::kBlinkMilliseconds);
    QTRY_VERIFY_WITH_TIMEOUT(picture->isVisible() == before, 2 * AllowanceDetailsTab::kBlinkMilliseconds);

    // The journey following the sections is switched off by the correction.
    m_editing->order().durationFromSections = true;
    // The click sets the return so the journey matches the 40 hours of stays: 1 March 06:00 plus
    // 40 hours is 2 March 22:00, hence the same date and the new time.
    QTest::mouseClick(child<QPushButton>("correctDuration"), Qt::LeftButton);
    const TravelOrder &o = m_editing->order();
    QCOMPARE(o.returnDate, QDate(2026, 3, 2));
    QCOMPARE(o.returnTime, QStringLiteral("22:00"));
    QVERIFY(o.returnDefined);
    // The flag set to true just before the click must come back false.
    QVERIFY(!o.durationFromSections);
    QVERIFY(!warningShown());
    QVERIFY(!m_tab->isBlinking());
    // The correction has to complete without any message to the user.
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestAllowanceDetailsTab::calculatorResultTakenBack()
{
    // The calculator opens with the order's stays; what it records becomes
    // the order's text.
    const QString stays = WriteStayText({Stay::ofLength({QStringLiteral("Njemačka"), 60, QStringLiteral("EUR")}, 1.5)});
    // The stay text is written straight into the order, so the calculator's single stay can only
    // come from there.
    m_editing->order().multiCountryText = stays;
    bool opened = false;
    // With zero delay this runs once the calculator's modal loop is handling events, while the
    // click below has not yet returned. If no TDKalk is the active modal widget, it does nothing
    // and opened stays false.
    QTimer::singleShot(0, this, [&] {
        auto *calculator = qobject_cast<TDKalk *>(QApplication::activeModalWidget());
        if (!calculator)
            return;
        opened = true;
        QCOMPARE(calculator->stays().size(), 1);
        calculator->findChild<QPushButton *>(QStringLiteral("record"))->click();
        // The calculator is closed by hand only if recording left it open, so the blocked click
        // below can return.
        if (calculator->isVisible())
            calculator->reject();
    });
    QTest::mouseClick(child<QPushButton>("defineCrossings"), Qt::LeftButton);
    QVERIFY(opened);
    // After recording, the order's text must still hold the one stay, and the list of totals must
    // show it.
    QCOMPARE(ReadStayText(m_editing->order().multiCountryText).size(), 1);
    QCOMPARE(child<QListWidget>("stayTotals")->count(), 1);
    QCOMPARE(child<QLabel>("staysAllowanceCount")->text(), QStringLiteral("2"));
    QVERIFY(!warningShown()); // 36 hours both
}

// Creates the QApplication the widgets need and runs the slots, with init and cleanup around each
// one.
QTEST_MAIN(TestAllowanceDetailsTab)
#include "tst_allowancedetailstab.moc"
