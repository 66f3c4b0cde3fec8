/*
 * Checks the list behaviour shared by views set up with SetUpListView. It covers keeping the
 * current row across reloads by its key, a wheel turn stepping one row, and the copy action with
 * its stop button. It also covers RecordDialog's new and change modes and its stored position, and
 * how windows are fitted to the screen. init gives each test a new window, RowTableModel and view.
 * KALVOR_CONFIG_DIR points at one temporary folder for the whole run, so the positions tests read
 * and write a settings file there.
 */
#include "core/ui/ListViews.h"
#include "core/ui/RecordDialog.h"
#include "core/RecordListModel.h"
#include "core/ui/RowTableModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/ListUtil.h"
#include "core/Settings.h"
#include "core/ui/WindowPositions.h"
#include "support/ScriptedProgress.h"

#include <stdexcept>

using namespace kalvor;

namespace {

// Rows keyed by their one text: "a b c" gives the rows a, b and c.
QVector<RowTableModel::Row> rowsOf(const QString &keys)
{
    QVector<RowTableModel::Row> rows;
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.append({{key, key.toUpper()}, key});
    return rows;
}

// A record dialog that can be told whether its record is there.
class ProbeDialog : public RecordDialog
{
public:
    ProbeDialog(const WindowPositionKeys &keys)
        : RecordDialog(nullptr, keys)
    {
    }
    // run and prepare report whether the record is there from what prepareFields returns, so
    // setting this to false plays a record that is gone.
    bool recordThere = true;
    // Counts calls to prepareFields, so a test can check that run prepares the fields once.
    int prepared = 0;

protected:
    bool prepareFields() override
    {
        ++prepared;
        return recordThere;
    }
};

struct Person
{
    int id = -1;
    QString name;
};

class PersonList : public RecordListModel<Person>
{
public:
    PersonList()
        : RecordListModel({QStringLiteral("#"), QStringLiteral("Ime")})
    {
    }

protected:
    // Column 0 shows the row's place from 1, not the person's id. The test relies on this when it
    // reads 2 at row 1 while keyAt(1) is 3. Roles other than display give nothing.
    QVariant cell(const Person &person, int row, int column, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return column == 0 ? QVariant(row + 1) : QVariant(person.name);
    }
};

} // namespace

// The shared list behaviour: the current row across reloads, the wheel, the
// copy action and the record dialog's modes.
class TestListViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reloadKeepsRow_data();
    void reloadKeepsRow();
    void rowTableFollowsOnlyTheKey();
    void failedReloadStillPlacesRow();
    void recordListFollowsIdentifier();
    void wheelStepsRows_data();
    void wheelStepsRows();
    void copyTable();
    void stoppedCopyLeavesTheClipboard();
    void recordDialogModes();
    void recordDialogKeepsPosition();
    void windowsFitTheScreen();

private:
    QTemporaryDir m_config;
    RowTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    std::unique_ptr<QWidget> m_window;
};

void TestListViews::init()
{
    // Settings written by the tests land in the temporary folder and not in the user's own
    // settings.
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
    m_window = std::make_unique<QWidget>();
    // The model and view are children of m_window, so resetting m_window in the next init deletes
    // them.
    m_model = new RowTableModel({QStringLiteral("Ključ"), QStringLiteral("Naziv")}, m_window.get());
    m_view = new QTableView(m_window.get());
    SetUpListView(m_view, m_model, QStringLiteral("list"));
}

void TestListViews::reloadKeepsRow_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected"); // key of the current row, empty: none

    // b is at row 1 before, and at row 3 after x is put in front and c is moved, so the key is
    // followed to its new row.
    QTest::newRow("key moved") << "a b c d" << 1 << "x a c b d" << "b";
    // When b is gone, the row at the same place, row 1, becomes current, which is c.
    QTest::newRow("key gone: same position") << "a b c d" << 1 << "a c d" << "c";
    // d at row 3 is gone and the list has only two rows, so the last row, b, becomes current.
    QTest::newRow("key gone, list shorter: last") << "a b c d" << 3 << "a b" << "b";
    QTest::newRow("nothing current: first") << "a b" << -1 << "c a b" << "c";
    QTest::newRow("empty list: none") << "a b" << 1 << "" << "";
    QTest::newRow("from empty list: first") << "" << -1 << "a b" << "a";
}

void TestListViews::reloadKeepsRow()
{
    QFETCH(QString, before);
    QFETCH(int, current);
    QFETCH(QString, after);
    QFETCH(QString, expected);

    m_model->setRows(rowsOf(before));
    SetCurrentRow(m_view, current);
    // Checks that SetCurrentRow took, so the reload starts from a known row; -1 means no current
    // row.
    QCOMPARE(CurrentRow(m_view), current);
    ReloadKeepingRow(m_view, [&] { m_model->setRows(rowsOf(after)); });
    QCOMPARE(CurrentKey(m_view).toString(), expected);
    if (!expected.isEmpty())
        QCOMPARE(m_view->selectionModel()->selectedRows().value(0).row(), CurrentRow(m_view));
    else
        QCOMPARE(CurrentRow(m_view), -1);
}

void TestListViews::rowTableFollowsOnlyTheKey()
{
    m_model->setRows(rowsOf("a b c"));
    SetCurrentRow(m_view, 1);
    // When setRows is given the view, it follows only the key: b moves from row 1 to row 1 of "c
    // b".
    m_model->setRows(rowsOf("c b"), m_view);
    QCOMPARE(CurrentKey(m_view).toString(), QStringLiteral("b"));
    m_model->setRows(rowsOf("c d"), m_view);
    // Once b is gone there is no current row; unlike ReloadKeepingRow, this does not fall back to
    // the same place.
    QCOMPARE(CurrentRow(m_view), -1);
}

void TestListViews::failedReloadStillPlacesRow()
{
    m_model->setRows(rowsOf("a b c"));
    SetCurrentRow(m_view, 2);
    // The exception must still reach the caller after the row is placed.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ReloadKeepingRow(m_view, [this] {
        m_model->setRows(rowsOf("c b"));
        throw std::runtime_error("refused");
    }));
    // c was current at row 2, and the rows were replaced before the throw, so c is found at its
    // new row 0.
    QCOMPARE(CurrentKey(m_view).toString(), QStringLiteral("c"));
    QVERIFY(SelectKey(m_view, QStringLiteral("b")));
    QCOMPARE(CurrentRow(m_view), 1);
    // A key that is not in the list gives false and leaves the current row where it was.
    QVERIFY(!SelectKey(m_view, QStringLiteral("z")));
    QCOMPARE(CurrentRow(m_view), 1);
}

void TestListViews::recordListFollowsIdentifier()
{
    PersonList people;
    QTableView view;
    SetUpListView(&view, &people, QStringLiteral("people"));
    people.setRows({{7, QStringLiteral("Ana")}, {3, QStringLiteral("Ivo")}});
    QCOMPARE(people.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ime"));
    QCOMPARE(people.index(1, 0).data().toInt(), 2);
    QCOMPARE(people.keyAt(1), 3);
    // Past the last row, keyAt gives -1, and rowOfKey gives -1 for an id that is not there.
    QCOMPARE(people.keyAt(2), -1);
    QCOMPARE(people.rowOfKey(9), -1);
    QVERIFY(SelectKey(&view, 3));
    ReloadKeepingRow(&view, [&] { people.setRows({{3, QStringLiteral("Ivo")}, {1, QStringLiteral("Eva")}}); });
    QCOMPARE(CurrentKey(&view).toInt(), 3);
    // Ivo, id 3, moves from row 1 to row 0 and stays current through the reload.
    QCOMPARE(CurrentRow(&view), 0);
}

void TestListViews::wheelStepsRows_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("turn"); // angleDelta().y(): negative towards the user
    QTest::addColumn<int>("expected");

    // The user side is negative, and a turn of any size moves one row, as the next rows show.
    QTest::newRow("towards the user: next") << 1 << -120 << 2;
    QTest::newRow("away: previous") << 1 << 120 << 0;
    QTest::newRow("a big turn is still one row") << 1 << -480 << 2;
    QTest::newRow("past the last row") << 3 << -120 << 3;
    QTest::newRow("before the first row") << 0 << 120 << 0;
    // With no current row, a turn makes the first row current.
    QTest::newRow("nothing current: first") << -1 << -120 << 0;
    QTest::newRow("sideways turn moves nothing") << 1 << 0 << 1;
}

void TestListViews::wheelStepsRows()
{
    QFETCH(int, current);
    QFETCH(int, turn);
    QFETCH(int, expected);

    // Enough rows to scroll, so that a scroll would show.
    QStringList keys;
    for (int i = 0; i < 4; ++i)
        keys << QString::number(i);
    QString many = keys.join(QLatin1Char(' '));
    m_model->setRows(rowsOf(many));
    InstallWheelRowStep(m_view);
    // 60 pixels leave room for fewer than the four rows, so the scroll bar has a range.
    m_view->resize(200, 60);
    m_window->show();
    SetCurrentRow(m_view, current);
    // Taken after the current row is set, so a wheel turn that does not move the row can be
    // checked to scroll nothing either.
    const int scrolled = m_view->verticalScrollBar()->value();

    const QPointF at(10, 10);
    // Only angleDelta carries the turn, and pixelDelta is empty.
    QWheelEvent wheel(at, m_view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view->viewport(), &wheel);
    QCOMPARE(CurrentRow(m_view), expected);
    if (expected == current)
        QCOMPARE(m_view->verticalScrollBar()->value(), scrolled);
}

void TestListViews::copyTable()
{
    m_model->setRows(rowsOf("a b"));
    QAction *copy = InstallCopyTableAction(m_view);
    QCOMPARE(copy->text(), QStringLiteral("Kopiraj tablicu"));
    QCOMPARE(m_view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(m_view->actions().contains(copy));
    SetCurrentRow(m_view, 1);
    m_window->show();
    // The Ctrl+C shortcut of the action only fires in a shown window whose view has focus.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_view->setFocus();
    // Clearing first keeps a copy left over from an earlier test from passing for this one.
    QApplication::clipboard()->clear();
    QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), gridText(m_model));
    QCOMPARE(CurrentRow(m_view), 1);
}

// A long list is counted as it is copied; "Prekini" leaves the clipboard as
// it was.
void TestListViews::stoppedCopyLeavesTheClipboard()
{
    QVector<RowTableModel::Row> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({{QString::number(i), QStringLiteral("red %1").arg(i)}, QString::number(i)});
    m_model->setRows(rows);
    QApplication::clipboard()->setText(QStringLiteral("prije"));
    test::ScriptedProgress progress;
    // ScriptedProgress presses "Prekini" when the count reaches 128 of the 300 rows.
    progress.stopAt = 128;
    CopyGridToClipboard(m_view);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("prije"));
    QCOMPARE(progress.labels, QStringList{QStringLiteral("Kopiranje tablice…")});
    QCOMPARE(progress.steps, QList<int>{300});
    // One label, one total of 300 steps, and counting ends at 128, where the copy was stopped.
    QCOMPARE(progress.reached, QList<int>{128});

    progress.stopAt = -1;
    // With stopAt at -1, the same copy runs to the end and fills the clipboard.
    CopyGridToClipboard(m_view);
    QCOMPARE(QApplication::clipboard()->text(), gridText(m_model));
}

void TestListViews::recordDialogModes()
{
    ProbeDialog dialog({});
    // A new dialog is in NewRecord mode. Any other mode, such as 7 here, changes a record and is
    // not new.
    QCOMPARE(dialog.mode(), RecordDialog::NewRecord);
    QCOMPARE(dialog.confirmCaption(), QStringLiteral("Dodaj"));
    dialog.setMode(7);
    QVERIFY(!dialog.isNew());
    QCOMPARE(dialog.confirmCaption(), QStringLiteral("Promijeni"));

    // A record that is not there: the dialog never shows and is cancelled.
    dialog.recordThere = false;
    // run sets the mode to its argument before preparing the fields, so the mode is 42 even though
    // the dialog is cancelled.
    QCOMPARE(dialog.run(42), int(QDialog::Rejected));
    QCOMPARE(dialog.mode(), 42);
    QCOMPARE(dialog.prepared, 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.savedId(), -1);
}

void TestListViews::recordDialogKeepsPosition()
{
    const WindowPositionKeys keys{QStringLiteral("ProbaL"), QStringLiteral("ProbaT"), {}, {}};
    {
        ProbeDialog dialog(keys);
        QVERIFY(dialog.prepare());
        dialog.show();
        dialog.move(140, 120);
        // Lets the move reach the dialog, so accept stores the moved position.
        QTest::qWait(1);
        dialog.accept();
    }
    // Positions are kept in the group "poz" under the keys given to the dialog.
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    QVERIFY(store.contains(QStringLiteral("poz/ProbaL")));
    const QPoint stored(store.value(QStringLiteral("poz/ProbaL")).toInt(),
                        store.value(QStringLiteral("poz/ProbaT")).toInt());

    ProbeDialog again(keys);
    QVERIFY(again.prepare());
    again.show();
    // The second dialog with the same keys opens where the first one was left.
    QCOMPARE(again.pos(), stored);
    again.reject();

    // Without keys nothing is stored.
    ProbeDialog plain({});
    plain.show();
    plain.accept();
    QSettings after(userSettingsFile(), QSettings::IniFormat);
    QCOMPARE(after.childGroups(), QStringList{QStringLiteral("poz")});
    after.beginGroup(QStringLiteral("poz"));
    // Only ProbaL and ProbaT are stored: the width and height keys were empty, and the dialog with
    // no keys added nothing.
    QCOMPARE(after.childKeys().size(), 2);
}

void TestListViews::windowsFitTheScreen()
{
    // The test screen is small (800 wide).
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // From here on, every window that is shown is fitted into the screen's free area.
    KeepWindowsOnScreen();

    // A window made for a larger screen, its buttons at the bottom right.
    QDialog preview;
    // 200 pixels wider and 160 higher than the free area, with the button at its bottom right.
    preview.resize(area.width() + 200, area.height() + 160);
    auto *print = new QPushButton(QStringLiteral("Ispiši"), &preview);
    auto *bar = new QHBoxLayout(&preview);
    bar->addStretch();
    bar->addWidget(print, 0, Qt::AlignBottom);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(area.contains(preview.geometry()));
    // The button must end up on screen, so a fitted window cannot cut off its bottom right corner.
    QVERIFY(area.contains(QRect(print->mapToGlobal(QPoint(0, 0)), print->size())));
    // Shown again, it stays as it is.
    const QRect fitted = preview.geometry();
    preview.hide();
    preview.show();
    // Showing the window again must not fit it again or move it.
    QCOMPARE(preview.geometry(), fitted);

    const auto restored = [](const QRect &stored) {
        {
            QSettings store(userSettingsFile(), QSettings::IniFormat);
            store.beginGroup(QStringLiteral("poz"));
            store.setValue(QStringLiteral("ProbaL"), stored.left());
            store.setValue(QStringLiteral("ProbaT"), stored.top());
            store.setValue(QStringLiteral("ProbaW"), stored.width());
            store.setValue(QStringLiteral("ProbaH"), stored.height());
        }
        QWidget window;
        window.resize(300, 200);
        RestoreWindowPosition(window, {QStringLiteral("ProbaL"), QStringLiteral("ProbaT"), QStringLiteral("ProbaW"),
                                       QStringLiteral("ProbaH")});
        return QRect(window.pos(), window.size());
    };
    // A stored place that fits is restored as it is; one stored on a larger
    // screen shrinks to this one and moves in; one reaching past the right
    // edge moves in whole.
    QCOMPARE(restored(QRect(100, 50, 500, 400)), QRect(100, 50, 500, 400));
    const QRect large = restored(QRect(100, 50, area.width() + 640, area.height() + 300));
    QCOMPARE(large.topLeft(), area.topLeft());
    QCOMPARE(large.width(), area.width());
    // The restored height may be up to 40 pixels less than the free area's, but never more than
    // it.
    QVERIFY(large.height() <= area.height() && large.height() > area.height() - 40);
    // The window keeps its width of 500 and is moved left, so its right edge meets the area's. For
    // example, with an area from 0 to 799, a stored left of 599 becomes 300.
    QCOMPARE(restored(QRect(area.right() - 200, 50, 500, 400)), QRect(area.right() + 1 - 500, 50, 500, 400));
}

QTEST_MAIN(TestListViews)
#include "tst_listviews.moc"
