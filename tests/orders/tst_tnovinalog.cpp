// The order editor's window driven offscreen: its tabs and bottom bar for
// each mode, the label echoed in the title, and a refused save that lands
// on its tab and field and keeps the editor open.

#include "orders/OrderEditorFixture.h"
#include "orders/ui/OrderTabPage.h"
#include "orders/ui/TNoviNalog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace kalvor;

// Drives TNoviNalog over a fixture made by makeOrderEditorFixture; init builds a fresh editor for
// each slot.
class TestTNoviNalog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabsInOrder();
    void frameOfEachMode();
    void labelEchoedInTitle();
    void refusedSaveLandsOnItsField();

private:
    // Both helpers look widgets up by object name; findChild gives null when no child has that
    // name.
    QPushButton *button(const char *name) { return editor->findChild<QPushButton *>(name); }
    QString title() { return editor->findChild<QLabel *>("lblOznakaNaloga")->text(); }

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<TNoviNalog> editor;
};

void TestTNoviNalog::init()
{
    f = test::makeOrderEditorFixture();
    // The editor is built only when a fixture was made, and it is given the fixture's data and
    // settings.
    if (f)
        editor = std::make_unique<TNoviNalog>(f->data, f->settings);
}

void TestTNoviNalog::cleanup()
{
    // The editor is dropped before the fixture it was built on.
    editor.reset();
    f.reset();
}

void TestTNoviNalog::tabsInOrder()
{
    QVERIFY(editor->prepareNew());
    // Eleven captions, in the order the tabs must appear.
    const QStringList captions{"Osnovni podaci I", "Osnovni podaci II", "Tečaj",
                               "Akontacije", "Dionice", "Računi",
                               "Detalji - obračun dnevnica", "Obračun", "Troškovi naloga",
                               "Blagajna", "Ispis naloga"};
    QTabWidget *tabs = editor->tabs();
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabText(i), captions.at(i));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Putni nalog"));
    QCOMPARE(tabs->currentIndex(), 0);
    // The multi-country tab only with `DnevniceDetails` or a stay text.
    QVERIFY(!tabs->isTabVisible(int(EditorTab::AllowanceDetails)));
}

void TestTNoviNalog::frameOfEachMode()
{
    // With AutomatskaOznaka at 0, the test sets the label itself before the save.
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    QVERIFY(editor->prepareNew());
    QCOMPARE(button("btnSnimi")->text(), QStringLiteral("Registriraj"));
    QVERIFY(button("btnNoviPremaOvom")->isHidden());
    QVERIFY(button("btnObnovi")->isHidden());
    editor->editing().setLabel(QStringLiteral("3/2026"));
    // A section row dated today at 1000 and Zagreb is added before saving.
    editor->editing().order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    QVERIFY(editor->saveOrder());
    // The id from the save is used to reopen the same order in edit mode and in copy mode.
    const int id = editor->editing().order().id;

    QVERIFY(editor->prepareExisting(id));
    QCOMPARE(button("btnSnimi")->text(), QStringLiteral("Snimi promjene"));
    QVERIFY(!button("btnNoviPremaOvom")->isHidden());
    QVERIFY(!button("btnObnovi")->isHidden());
    QVERIFY(!editor->findChild<QLabel *>("lblDatumUnosa")->text().isEmpty());
    QCOMPARE(title(), QStringLiteral("3/2026"));

    // A copy returns to the new-order frame and its title shows N/A instead of 3/2026.
    QVERIFY(editor->prepareCopy(id));
    QCOMPARE(button("btnSnimi")->text(), QStringLiteral("Registriraj"));
    QCOMPARE(title(), QStringLiteral("N/A"));
}

void TestTNoviNalog::labelEchoedInTitle()
{
    QVERIFY(editor->prepareNew());
    auto *label = editor->findChild<QLineEdit *>("edOznaka");
    QCOMPARE(label->text(), title());
    label->clear();
    // keyClicks sends one key event per character, so the title and the order's label follow typed
    // input, not only setText.
    QTest::keyClicks(label, QStringLiteral("PN-5"));
    QCOMPARE(title(), QStringLiteral("PN-5"));
    QCOMPARE(editor->editing().order().label, QStringLiteral("PN-5"));
}

void TestTNoviNalog::refusedSaveLandsOnItsField()
{
    // The window is shown so that the isVisible check after the refused save can hold.
    editor->show();
    QVERIFY(editor->prepareNew());
    editor->findChild<QAbstractButton *>("btnXVozac1")->click();
    QVERIFY(editor->editing().order().drivers[0].isEmpty());
    // Moving to Rates first makes the jump back to BasicI after the refusal observable.
    editor->showTab(EditorTab::Rates);
    button("btnSnimi")->click();
    QCOMPARE(f->prompter.messages.last(), QStringLiteral("Niste definirali vozača! Ne možete snimiti nalog."));
    QCOMPARE(editor->tabs()->currentIndex(), int(EditorTab::BasicI));
    QCOMPARE(editor->focusWidget(), editor->findChild<QComboBox *>("cbVozac1"));
    QVERIFY(editor->isVisible());
    // No row reaches NALOZI, so the refusal wrote nothing.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

QTEST_MAIN(TestTNoviNalog)
#include "tst_tnovinalog.moc"
