/*
 * Defines a small partner record, a repository over the PARTNERI table whose removal check depends
 * on the name's prefix, and a one-column list model, then tests RecordListActions over them. Each
 * test gets a fresh data module, test database, scripted prompter, table view, model and actions,
 * built in init and torn down in cleanup. The editor callback set in init records the mode it was
 * called with and saves the name in typed by insert or update, or cancels when typed is empty. The
 * tests drive add, change and delete through direct calls, a button, menu actions, keys and
 * double-click. They check the names shown, the current row, the saved signal and the questions
 * and messages the prompter received.
 */
#include "core/RecordListModel.h"
#include "core/RecordRepository.h"
#include "core/TDataModule1.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace kalvor;

namespace {

// A partner as a small record of a list-and-record screen.
struct Partner
{
    int id = -1;
    QString naziv;

    // Reads the row by column name, so the column order of SELECT * does not matter.
    static Partner fromQuery(const db::Query &q)
    {
        return {q.value(QStringLiteral("IDPARTNER")).toInt(), q.value(QStringLiteral("NAZIV")).toString()};
    }
};

// A repository in the shared shape: partners named "used…" are deleted only
// after a second question, those named "kept…" never.
class PartnerRepository : public RecordRepository<Partner>
{
public:
    explicit PartnerRepository(TDataModule1 &data)
        : RecordRepository(data, {QStringLiteral("PARTNERI"), QStringLiteral("IDPARTNER"),
                                  QStringLiteral("GEN_PARTNERI_ID")})
    {
    }
    // Ordering by NAZIV keeps rows alphabetical; the tests rely on this for row positions, e.g. C
    // landing between B and D.
    QVector<Partner> list() { return readList(QStringLiteral("SELECT * FROM PARTNERI ORDER BY NAZIV")); }
    RemovalCheck removalCheck(int id) override
    {
        // An id that no longer loads yields an empty Partner, whose empty name matches neither
        // prefix, so the removal is free.
        const QString name = load(id).value_or(Partner()).naziv;
        if (name.startsWith(QLatin1String("used")))
            return RemovalCheck::confirm(QStringLiteral("Partner ima račune! Obrisati?"));
        if (name.startsWith(QLatin1String("kept")))
            return RemovalCheck::refused(QStringLiteral("Partner se ne briše."));
        return RemovalCheck::free();
    }

protected:
    QString insertStatement() const override
    {
        return QStringLiteral("INSERT INTO PARTNERI (IDPARTNER,NAZIV) VALUES (:ID,:NA)");
    }
    QString updateStatement() const override { return QStringLiteral("UPDATE PARTNERI SET NAZIV=:NA WHERE IDPARTNER=:ID"); }
    // Both statements use the same :ID and :NA placeholders, so this one binding serves insert and
    // update alike.
    void bindFields(db::Query &q, const Partner &p) const override
    {
        q.bind(QStringLiteral("ID"), p.id);
        q.bind(QStringLiteral("NA"), p.naziv);
    }
};

class PartnerModel : public RecordListModel<Partner>
{
public:
    PartnerModel()
        : RecordListModel({QStringLiteral("Naziv")})
    {
    }

protected:
    QVariant cell(const Partner &p, int, int, int role) const override
    {
        // Only the display role carries the name; every other role gets an empty QVariant.
        return role == Qt::DisplayRole ? QVariant(p.naziv) : QVariant();
    }
};

} // namespace

// The shared add / change / delete of a list screen over a repository: the
// record saved becomes current, the delete asks the screen's question and
// the repository's safeguard, an empty list does nothing.
class TestRecordListActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void repositoryRoundTrip();
    void addAndChangeMakeTheRecordCurrent();
    void deleteAsksTheSafeguard_data();
    void deleteAsksTheSafeguard();
    void emptyListDoesNothing();
    void keysAndDoubleClickOnlyWhenAsked();

private:
    QStringList shown() const;
    void reload() { model->setRows(repository->list()); }

    std::unique_ptr<TDataModule1> data;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::ScriptedPrompter> prompter;
    std::unique_ptr<PartnerRepository> repository;
    std::unique_ptr<QTableView> view;
    // The model and actions are parented to the view and go away when cleanup resets it.
    PartnerModel *model = nullptr;
    RecordListActions *actions = nullptr;
    // What the editor does: the name it saves, or cancels with an empty one.
    QString typed;
    // The argument of each editor call, in order: -1 for add, the record's id for change.
    QList<int> modes;
};

void TestRecordListActions::init()
{
    data = std::make_unique<TDataModule1>();
    QString message;
    // A failure to open the test database is caught into message, and QFAIL in init fails the test
    // before it runs.
    if (!test::succeeds([&] { db = std::make_unique<test::TestDatabase>(data->DB); }, message))
        QFAIL(qPrintable(message));
    prompter = std::make_unique<test::ScriptedPrompter>();
    repository = std::make_unique<PartnerRepository>(*data);
    view = std::make_unique<QTableView>();
    model = new PartnerModel;
    model->setParent(view.get());
    SetUpListView(view.get(), model, QStringLiteral("partners"));
    actions = new RecordListActions(view.get());
    // The mode doubles as the partner id, so a change updates the record being edited; the id
    // returned by insert or update is the one the actions make current.
    actions->setEditor([this](int mode) -> std::optional<int> {
        modes << mode;
        if (typed.isEmpty())
            return std::nullopt;
        Partner p{mode, typed};
        return mode == -1 ? repository->insert(p) : repository->update(p);
    });
    actions->setReload([this] { ReloadKeepingRow(view.get(), [this] { reload(); }); });
    actions->setRemoval(QStringLiteral("Jeste li sigurno da želite obrisati označenog partnera?"), *repository);
    // The test object lives across all test functions, so these members must be emptied for each
    // one.
    modes.clear();
    typed.clear();
}

// The view goes first, taking the model and actions with it, then the objects they were given,
// ending with the data module the database was opened on.
void TestRecordListActions::cleanup()
{
    view.reset();
    repository.reset();
    prompter.reset();
    db.reset();
    data.reset();
}

QStringList TestRecordListActions::shown() const
{
    QStringList names;
    for (const Partner &p : model->rows())
        names << p.naziv;
    return names;
}

void TestRecordListActions::repositoryRoundTrip()
{
    const int id = repository->insert({-1, QStringLiteral("Čazma d.o.o.")});
    QVERIFY(id > 0);
    QCOMPARE(repository->load(id)->naziv, QString("Čazma d.o.o."));
    // An update returns the same id it was given.
    QCOMPARE(repository->update({id, QStringLiteral("Đakovo")}), id);
    QCOMPARE(repository->load(id)->naziv, QString("Đakovo"));
    repository->remove(id);
    QVERIFY(!repository->load(id));
    QVERIFY(repository->list().isEmpty());
}

void TestRecordListActions::addAndChangeMakeTheRecordCurrent()
{
    VERIFY_DB({
        repository->insert({-1, QStringLiteral("B")});
        repository->insert({-1, QStringLiteral("D")});
    });
    reload();
    SetCurrentRow(view.get(), 0);
    QSignalSpy saved(actions, &RecordListActions::saved);

    // Trace: rows are B, D with row 0 current; adding C calls the editor with -1, reloads to B, C,
    // D and makes row 1 current.
    typed = QStringLiteral("C");
    actions->add();
    QCOMPARE(modes, QList<int>{-1});
    QCOMPARE(shown(), (QStringList{"B", "C", "D"}));
    QCOMPARE(CurrentRow(view.get()), 1);
    const int c = actions->currentId();
    // The saved signal carries the id of the record just saved as its first argument.
    QCOMPARE(saved.last().first().toInt(), c);

    // Renamed, the record moves to the end and stays current.
    typed = QStringLiteral("E");
    // Change calls the editor with the current id; E sorts after D, so the record moves from row 1
    // to row 2.
    actions->change();
    QCOMPARE(modes.last(), c);
    QCOMPARE(shown(), (QStringList{"B", "D", "E"}));
    QCOMPARE(CurrentRow(view.get()), 2);

    // A cancelled dialog neither reloads nor moves.
    typed.clear();
    SetCurrentRow(view.get(), 0);
    // A is put into the database directly but never shown, because a cancelled add must not
    // reload; saved stays at the two earlier emissions.
    VERIFY_DB(repository->insert({-1, QStringLiteral("A")}));
    actions->add();
    QCOMPARE(shown(), (QStringList{"B", "D", "E"}));
    QCOMPARE(CurrentRow(view.get()), 0);
    QCOMPARE(saved.size(), 2);
}

void TestRecordListActions::deleteAsksTheSafeguard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");

    const QString first = QStringLiteral("Jeste li sigurno da želite obrisati označenog partnera?");
    const QString second = QStringLiteral("Partner ima račune! Obrisati?");
    // Answers are consumed one per question; a No to the first question ends the delete before the
    // safeguard is consulted.
    QTest::newRow("free") << "b" << QList<bool>{true} << QStringList{first} << QStringList{} << true;
    QTest::newRow("free, No") << "b" << QList<bool>{false} << QStringList{first} << QStringList{} << false;
    QTest::newRow("in use") << "used" << QList<bool>{true, true} << QStringList{first, second} << QStringList{}
                            << true;
    QTest::newRow("in use, second No") << "used" << QList<bool>{true, false} << QStringList{first, second}
                                       << QStringList{} << false;
    // A refused check shows its message after the first question and asks nothing further.
    QTest::newRow("refused") << "kept" << QList<bool>{true} << QStringList{first}
                             << QStringList{"Partner se ne briše."} << false;
}

void TestRecordListActions::deleteAsksTheSafeguard()
{
    QFETCH(QString, name);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);

    // Each name in the data sorts between a and z, so the record under test is always row 1.
    VERIFY_DB({
        repository->insert({-1, QStringLiteral("a")});
        repository->insert({-1, name});
        repository->insert({-1, QStringLiteral("z")});
    });
    reload();
    SetCurrentRow(view.get(), 1);
    for (bool answer : answers)
        prompter->answers.enqueue(answer);
    auto *remove = new QPushButton(view.get());
    // Only the delete button is connected; passing nullptr leaves add and change without buttons.
    actions->connectButtons(nullptr, nullptr, remove);
    remove->click();

    QCOMPARE(prompter->questions, questions);
    QCOMPARE(prompter->messages, messages);
    QCOMPARE(shown(), (deleted ? QStringList{"a", "z"} : QStringList{"a", name, "z"}));
    // After a delete the row at the same position is current.
    QCOMPARE(CurrentRow(view.get()), 1);
}

void TestRecordListActions::emptyListDoesNothing()
{
    reload();
    QAction *change = actions->addMenuAction(RecordListActions::Change, QStringLiteral("Promijeni"));
    QAction *remove = actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši"));
    QAction *add = actions->addMenuAction(RecordListActions::Add, QStringLiteral("Novi"));
    // The view's actions follow the order they were added, not the order of the enum values.
    QCOMPARE(view->actions(), (QList<QAction *>{change, remove, add}));
    QVERIFY(!change->isEnabled() && !remove->isEnabled() && add->isEnabled());
    // With no current row the id is -1, and change and remove return without calling the editor or
    // asking anything.
    QCOMPARE(actions->currentId(), -1);
    actions->change();
    actions->remove();
    QVERIFY(modes.isEmpty());
    QVERIFY(prompter->questions.isEmpty());

    typed = QStringLiteral("N");
    add->trigger();
    QCOMPARE(shown(), QStringList{"N"});
    // Once a row exists the change and delete actions become enabled.
    QVERIFY(change->isEnabled() && remove->isEnabled());
}

void TestRecordListActions::keysAndDoubleClickOnlyWhenAsked()
{
    VERIFY_DB(repository->insert({-1, QStringLiteral("a")}));
    reload();
    SetCurrentRow(view.get(), 0);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    const QPoint cell = view->visualRect(model->index(0, 0)).center();

    QTest::keyClick(view.get(), Qt::Key_Insert);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    // By default none of these keys or the double-click trigger anything.
    QVERIFY(modes.isEmpty());
    QVERIFY(prompter->questions.isEmpty());

    actions->setTriggers(RecordListActions::DoubleClickChanges | RecordListActions::InsertKeyAdds
                         | RecordListActions::EnterKeyChanges | RecordListActions::DeleteKeyDeletes);
    QTest::keyClick(view.get(), Qt::Key_Insert);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    const int a = actions->currentId();
    // typed is empty, so Insert calls the editor with -1 and cancels; the list keeps only a, and
    // Return and double-click then both call it with a's id.
    QCOMPARE(modes, (QList<int>{-1, a, a}));
    // Answering No stops at the first question, so only one question is recorded and a stays.
    prompter->answers.enqueue(false);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QCOMPARE(prompter->questions.size(), 1);
}

QTEST_MAIN(TestRecordListActions)
#include "tst_recordlistactions.moc"
