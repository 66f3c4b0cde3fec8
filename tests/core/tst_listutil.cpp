/*
 * Checks the list helpers. NthPart picks one part of a text split by "||", and SplitToList splits
 * a text into a list. gridText and CopyGridToClipboard build the tab-separated copy of a list. The
 * copy tests build small QStandardItemModel lists through orders, show them in a QTableView, and
 * compare the clipboard text exactly.
 */
#include "core/ListUtil.h"
#include "core/ui/ListViews.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace kalvor;

// The list routines: choice-list parts, splitting texts, and the
// "Kopiraj tablicu" text of a list.
class TestListUtil : public QObject
{
    Q_OBJECT

private slots:
    void nthPart_data();
    void nthPart();
    void splitToList_data();
    void splitToList();
    void copyTwoColumnList();
    void copyFollowsTheShownList();
    void copyWritesDatesAsTheSystemDoes();
    void emptyListLeavesClipboard();

private:
    static QStandardItemModel *orders(QObject *parent, const QList<QStringList> &rows);
};

void TestListUtil::nthPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("part");

    // Parts are counted from 1, so part 1 of "Euro||EUR||3" is "Euro".
    QTest::newRow("first") << "Euro||EUR||3" << 1 << "Euro";
    QTest::newRow("middle") << "Euro||EUR||3" << 2 << "EUR";
    QTest::newRow("last") << "Euro||EUR||3" << 3 << "3";
    // A number past the last part gives the last part, not an empty text.
    QTest::newRow("past the last part") << "Euro||EUR||3" << 5 << "3";
    QTest::newRow("no separator") << "Euro" << 2 << "Euro";
    QTest::newRow("empty part") << "a||||c" << 2 << "";
    // Zero or a negative number gives an empty text.
    QTest::newRow("zero") << "a||b" << 0 << "";
    QTest::newRow("negative") << "a||b" << -1 << "";
    // Only two bars together split the text, so "a|b" stays one part.
    QTest::newRow("single bar is no separator") << "a|b||c" << 1 << "a|b";
}

void TestListUtil::nthPart()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, part);
    QCOMPARE(NthPart(text, n), part);
}

void TestListUtil::splitToList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("parts");

    // Only the last part loses its blanks. " a ; b ; c " keeps " a " and " b " as they are, but
    // its last part " c " becomes "c".
    QTest::newRow("only the last part trimmed")
        << " a ; b ; c " << ";" << QStringList{" a ", " b ", "c"};
    QTest::newRow("longer separator") << "a||b" << "||" << QStringList{"a", "b"};
    QTest::newRow("empty parts kept") << "a;;b;" << ";" << QStringList{"a", "", "b", ""};
    // A text with no separator is one part, which is also the last one, so it is trimmed.
    QTest::newRow("no separator in text") << " abc " << ";" << QStringList{"abc"};
    QTest::newRow("empty text") << "" << ";" << QStringList{""};
    // With an empty separator, the whole text is one part and is trimmed.
    QTest::newRow("empty separator") << " a;b " << "" << QStringList{"a;b"};
}

void TestListUtil::splitToList()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, parts);
    // The list starts with an entry so that the comparison shows SplitToList replaces what the
    // list held instead of adding to it.
    QStringList list{"left over"};
    SplitToList(text, separator, list);
    QCOMPARE(list, parts);
}

QStandardItemModel *TestListUtil::orders(QObject *parent, const QList<QStringList> &rows)
{
    // Two columns, "Oznaka" and "Datum", filled from the first two texts of each row. The model is
    // a child of parent, so it is deleted with the view.
    auto *model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({"Oznaka", "Datum"});
    for (const QStringList &row : rows)
        model->appendRow({new QStandardItem(row.at(0)), new QStandardItem(row.at(1))});
    return model;
}

void TestListUtil::copyTwoColumnList()
{
    QTableView view;
    view.setModel(orders(&view, {{"PN-12/2009", "07.03.2009."}}));
    CopyGridToClipboard(&view);
    // The header line starts with "##" and each row with its number from 1. Cells are split by
    // tabs, and every line ends with CR LF, the last one too.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("##\tOznaka\tDatum\r\n1\tPN-12/2009\t07.03.2009.\r\n"));
}

// Sorted rows come in the list's order, moved columns in their order on
// screen, hidden columns stay out, and the current row does not move.
void TestListUtil::copyFollowsTheShownList()
{
    QTableView view;
    auto *model = orders(&view, {{"PN-2", "02.01.2009."}, {"PN-3", "03.01.2009."},
                                 {"PN-1", "01.01.2009."}});
    // Adds an ID column in front holding 7, 8 and 9, so the test can show the copy numbers rows by
    // their place in the list and not by ID.
    model->insertColumn(0, {new QStandardItem("7"), new QStandardItem("8"), new QStandardItem("9")});
    model->setHorizontalHeaderItem(0, new QStandardItem("ID"));
    auto *sorted = new QSortFilterProxyModel(&view);
    sorted->setSourceModel(model);
    // Sorting by column 1, which is now Oznaka, shows PN-1, PN-2, PN-3.
    sorted->sort(1);
    view.setModel(sorted);
    view.setColumnHidden(0, true);
    // Moves Datum (logical column 2) to the first shown place, in front of Oznaka.
    view.horizontalHeader()->moveSection(2, 1);
    // Row 1 of the sorted list, Datum column, is current here. The copy must leave it there.
    view.setCurrentIndex(sorted->index(1, 2));

    CopyGridToClipboard(&view);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("##\tDatum\tOznaka\r\n"
                     "1\t01.01.2009.\tPN-1\r\n"
                     "2\t02.01.2009.\tPN-2\r\n"
                     "3\t03.01.2009.\tPN-3\r\n"));
    QCOMPARE(view.currentIndex(), sorted->index(1, 2));
}

void TestListUtil::copyWritesDatesAsTheSystemDoes()
{
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({"Datum"});
    // The cell holds a QDate, not text, so the copy itself must write it as 07.03.2009.
    model.setData(model.index(0, 0), QDate(2009, 3, 7));
    QCOMPARE(gridText(&model), QString("##\tDatum\r\n1\t07.03.2009.\r\n"));
}

void TestListUtil::emptyListLeavesClipboard()
{
    // The clipboard is filled first, so the test can see that a list with no rows writes nothing,
    // not even its header line.
    QGuiApplication::clipboard()->setText("before");
    QTableView view;
    view.setModel(orders(&view, {}));
    CopyGridToClipboard(&view);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
}

// QTEST_MAIN creates a QApplication, which QTableView and the clipboard need.
QTEST_MAIN(TestListUtil)
#include "tst_listutil.moc"
