// The progress window of long printouts: nothing for a short stage, a bar
// with "Prekini" once a stage lasts, and "Prekini" stops the stage.

#include "print/ui/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

using namespace kalvor;

namespace {

QProgressDialog *shownWindow()
{
    // Only visible top-level dialogs count. A hidden QProgressDialog left from an earlier stage is
    // not reported as shown.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void shortStageShowsNothing();
    void longStageCanBeStopped();
};

void TestProgressWindow::shortStageShowsNothing()
{
    ProgressWindow progress;
    progress.begin(QStringLiteral("Priprema stranica za ispis…"), 100);
    // The 100 steps follow each other with no pause, so the stage never lasts long enough for the
    // window. Each advance must still return true, meaning not stopped.
    for (int i = 0; i < 100; ++i)
        QVERIFY(progress.advance(i));
    QVERIFY(!shownWindow());
    progress.end();
}

void TestProgressWindow::longStageCanBeStopped()
{
    ProgressWindow progress;
    progress.begin(QStringLiteral("Priprema stranica za ispis…"), 1000);
    QVERIFY(progress.advance(0));
    // The pause makes the stage last, so the next advance shows the bar.
    QTest::qWait(500);
    QVERIFY(progress.advance(10));
    QProgressDialog *window = shownWindow();
    QVERIFY(window);
    QCOMPARE(window->labelText(), QStringLiteral("Priprema stranica za ispis…"));
    QCOMPARE(window->maximum(), 1000);
    // The first QPushButton found in the dialog is taken as its stop button.
    QPushButton *stop = window->findChild<QPushButton *>();
    QVERIFY(stop);
    QCOMPARE(stop->text(), QStringLiteral("Prekini"));
    QTest::mouseClick(stop, Qt::LeftButton);
    // After "Prekini", advance returns false, which tells the caller to stop the stage.
    QVERIFY(!progress.advance(11));
    progress.end();
    // QTRY_VERIFY polls while events are processed, since the dialog may disappear only after the
    // event loop runs.
    QTRY_VERIFY(!shownWindow());

    // The next stage starts afresh.
    progress.begin(QStringLiteral("Ispis na pisač \"Kalvor-PDF\"…"), 5);
    QVERIFY(progress.advance(1));
    progress.end();
}

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
