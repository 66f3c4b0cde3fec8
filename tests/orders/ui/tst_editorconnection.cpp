// The order editor when the connection to the database goes away while an
// order is being changed (a server stopped or restarted, an administrator
// ending the connection): "Snimi promjene" says so, the editor stays open
// with everything typed, reconnecting is offered, and after it the same
// save goes through.

#include "orders/OrderEditorFixture.h"
#include "support/Typing.h"
#include "orders/ui/OrderTabPage.h"
#include "orders/ui/TNoviNalog.h"

#include "core/DatabaseErrors.h"
#include "core/db/Query.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

using namespace kalvor;

class TestEditorConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lostConnectionKeepsTheEditorAndReconnects();

private:
    template <typename T>
    T *w(const char *name)
    {
        T *widget = editor->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    void type(const char *name, const QString &text);
    // Ends the editor's connection from a second connection to the file.
    void endConnection();

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<TNoviNalog> editor;
};

void TestEditorConnection::init()
{
    f = test::makeOrderEditorFixture();
    if (f)
        editor = std::make_unique<TNoviNalog>(f->data, f->settings);
}

void TestEditorConnection::cleanup()
{
    editor.reset();
    f.reset();
}

void TestEditorConnection::type(const char *name, const QString &text)
{
    auto *edit = w<QLineEdit>(name);
    edit->setFocus();
    test::TypeKeys(edit, text);
    emit edit->editingFinished();
}

void TestEditorConnection::endConnection()
{
    const qint64 id = f->data.scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    db::Database admin;
    admin.open(f->db.params());
    db::Transaction t(admin);
    t.start();
    db::Query kill(t, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    kill.bind(QStringLiteral("ID"), id);
    kill.exec();
    t.commit();
}

void TestEditorConnection::lostConnectionKeepsTheEditorAndReconnects()
{
    // The program's connection comes from the settings, so that it can be
    // opened again.
    f->settings.set(QStringLiteral("DB"), f->db.path());
    f->settings.set(QStringLiteral("Local"), 1);
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    QVERIFY(editor->prepareNew());
    type("edOznaka", QStringLiteral("11/2026"));
    editor->showTab(EditorTab::Sections);
    w<QDateEdit>("deDionicaDatum")->setDate(QDate(2026, 3, 1));
    type("edStanjeBrojila", QStringLiteral("1000"));
    type("edRelacijaDionice", QStringLiteral("Zagreb"));
    w<QCheckBox>("chkPolazak")->setChecked(true);
    w<QTimeEdit>("tePolazak")->setTime(QTime(8, 0));
    w<QCheckBox>("chkDolazak")->setChecked(true);
    w<QTimeEdit>("teDolazak")->setTime(QTime(12, 0));
    emit w<QTimeEdit>("teDolazak")->editingFinished();
    w<QPushButton>("btnDodajDionicu")->click();
    QVERIFY2(editor->saveOrder(), qPrintable(f->prompter.messages.join('|')));
    const int id = editor->editing().order().id;

    QVERIFY(editor->prepareExisting(id));
    editor->show();
    type("edRelacija", QStringLiteral("Rijeka - Trst"));
    VERIFY_DB(endConnection());
    f->prompter.clear();
    f->prompter.answers.enqueue(true); // connect again
    w<QPushButton>("btnSnimi")->click();

    // Said once: in the save's own message or in the question (which names
    // the cause itself).
    const QString lost = db::DbError::causeMessage(db::DbError::Cause::ConnectionLost, QString());
    QVERIFY(reconnectQuestion().startsWith(lost));
    QVERIFY(f->prompter.messages.size() <= 1);
    for (const QString &message : f->prompter.messages)
        QVERIFY2(message.contains(lost), qPrintable(message));
    QCOMPARE(f->prompter.questions, QStringList{reconnectQuestion()});
    QVERIFY(editor->isVisible());
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QStringLiteral("Rijeka - Trst"));
    QVERIFY(f->data.DB.isOpen() && !f->data.DB.isConnectionLost());

    // Connected again: the same save goes through.
    f->prompter.clear();
    w<QPushButton>("btnSnimi")->click();
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));
    QCOMPARE(f->db.scalar(QStringLiteral("SELECT RELACIJA FROM NALOZI WHERE IDNALOG = :ID"), {{"ID", id}}).toString(),
             QStringLiteral("Rijeka - Trst"));
}

QTEST_MAIN(TestEditorConnection)
#include "tst_editorconnection.moc"
