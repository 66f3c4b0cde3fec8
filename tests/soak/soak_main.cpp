// kalvor_soak: programs that write orders and cash entries against one
// database at the same time as others, or until they are killed.
//
//   kalvor_soak [--seconds N] [DATABASE]
//       The soak: a fresh database (on the test server unless DATABASE, a
//       local file that must not exist, is given), two worker programs
//       entering, changing and deleting orders and cash entries for N
//       seconds (SOAK_SECONDS, 600 by default), then the checks. Prints the
//       figures; exits with 0 when every check holds.
//   kalvor_soak --create DATABASE        a fresh database with the company
//   kalvor_soak --worker DATABASE SECONDS SEED
//   kalvor_soak --save-loop DATABASE RUN saves orders until killed
//   kalvor_soak --check DATABASE

#include "SoakWork.h"

#include "cash/CashRegister.h"
#include "core/DatabaseCreator.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "main/OrderDeletion.h"
#include "orders/store/TravelOrderStore.h"
#include "support/FbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <memory>

using namespace kalvor;

namespace {

// Flushes after every line: output goes to a pipe when a parent reads it, and for --save-loop
// every B and C line printed before a kill must already have been delivered.
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void complain(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// Creates the schema, then writes the company through one transaction on a fresh connection. It
// always returns 0: a failure arrives as an exception, which main reports with exit code 1.
int create(const QString &database)
{
    const db::ConnectParams params = soak::ParamsFor(database);
    createKalvorDatabase(params);
    db::Database d;
    d.open(params);
    db::Transaction write(d);
    soak::InsertCompany(write);
    d.close();
    return 0;
}

// With newest > 0 it returns at most that many of the highest ids, largest first; with 0 it
// returns every id in ascending order. For example, newest = 8 on ids 1..20 gives 20, 19, ..., 13.
// The guard commits the read, so the transaction ends after each call.
QVector<int> orderIds(db::Transaction &write, int newest = 0)
{
    db::TransactionGuard guard(write);
    db::Query q(write, newest > 0 ? QStringLiteral("SELECT FIRST %1 IDNALOG FROM NALOZI ORDER BY IDNALOG DESC").arg(newest)
                                  : QStringLiteral("SELECT IDNALOG FROM NALOZI ORDER BY IDNALOG"));
    QVector<int> ids;
    for (const QVariantList &r : q.fetchAll())
        ids << r.at(0).toInt();
    guard.commit();
    return ids;
}

// Saves orders one after the other until killed: a new order, two changes
// of the newest, then the deletion of the oldest (a new order while there
// are few). Says "B <what> <id> <generation>" before each and "C ..." once
// it is committed. Starts by saying what is stored: "ready id:generation ...".
int saveLoop(const QString &database, int run)
{
    // The database is checked before any work. A broken one is reported and ends the loop before
    // the ready line is printed.
    db::Database d;
    d.open(soak::ParamsFor(database));
    db::Transaction write(d);
    const Settings settings = soak::CompanySettings();
    TravelOrderStore store(write, settings);
    QStringList state;
    {
        const soak::Integrity now = soak::CheckIntegrity(write);
        if (!now.problems.isEmpty()) {
            say(QStringLiteral("broken: ") + now.problems.join(QStringLiteral("; ")));
            return 1;
        }
        // QMap iterates by key, so the ready line lists id:generation pairs in ascending id order.
        for (auto it = now.generations.cbegin(); it != now.generations.cend(); ++it)
            state << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    }
    say(QStringLiteral("ready ") + state.join(QLatin1Char(' ')));
    // The list is ascending and new ids are appended, so takeFirst is the oldest order known to
    // this loop and last() is the newest.
    QVector<int> ids = orderIds(write);
    for (int step = 0;; ++step) {
        // For example, run 3 at step 1042 gives 3042. Runs stay apart while each run numbers its
        // generations from run*1000, but within a run they repeat every 1000 steps.
        const int generation = run * 1000 + step % 1000;
        // The cycle is: step 0 new, steps 1 and 2 change the newest, step 3 deletes the oldest.
        // Kind 3 with five ids or fewer, and kinds 1 and 2 with none, fall through to a new order.
        const int kind = step % 4;
        if (kind == 3 && ids.size() > 5) {
            const int id = ids.takeFirst();
            // A deletion carries generation 0, since no generation is written.
            say(QStringLiteral("B delete %1 0").arg(id));
            const QString refusal = DeleteOrder(write, id);
            if (!refusal.isEmpty()) {
                complain(refusal);
                return 1;
            }
            say(QStringLiteral("C delete %1 0").arg(id));
        } else if ((kind == 1 || kind == 2) && !ids.isEmpty()) {
            TravelOrder order;
            // An order that fails to load ends the loop with 1, and nothing is printed.
            if (!store.load(ids.last(), order, soak::EmployeeLists()).found)
                return 1;
            soak::ChangeOrder(order, generation);
            say(QStringLiteral("B change %1 %2").arg(order.id).arg(generation));
            const SaveOutcome outcome = store.save(order);
            if (!outcome.saved) {
                complain(outcome.problem->message + QLatin1Char(' ') + store.lastError());
                return 1;
            }
            say(QStringLiteral("C change %1 %2").arg(order.id).arg(generation));
        } else {
            // The month cycles through 1..12 with the step, so orders spread over the year.
            TravelOrder order = soak::MakeOrder(generation, QDate(2026, 1 + step % 12, 10));
            say(QStringLiteral("B new 0 %1").arg(generation));
            const SaveOutcome outcome = store.save(order);
            if (!outcome.saved) {
                complain(outcome.problem->message + QLatin1Char(' ') + store.lastError());
                return 1;
            }
            // The save fills in order.id, and the C line reports that id.
            ids << order.id;
            say(QStringLiteral("C new %1 %2").arg(order.id).arg(generation));
        }
    }
}

// What a worker did.
struct Figures
{
    // Counts of one worker's work. The parent sums them across workers and fails the run when
    // unexpected is above zero.
    int entered = 0, changed = 0, deleted = 0;
    int cashAdded = 0, cashChanged = 0, cashDeleted = 0, renumbered = 0;
    int conflicts = 0, unexpected = 0;

    // The format is space-separated key=value pairs, which parse reads back.
    QString line() const
    {
        return QStringLiteral("entered=%1 changed=%2 deleted=%3 cash_added=%4 cash_changed=%5 cash_deleted=%6 "
                              "renumbered=%7 conflicts=%8 unexpected=%9")
            .arg(entered).arg(changed).arg(deleted).arg(cashAdded).arg(cashChanged).arg(cashDeleted)
            .arg(renumbered).arg(conflicts).arg(unexpected);
    }
    // Unknown keys are ignored and missing keys stay 0. For example, "entered=3 foo=1" gives
    // entered 3 and everything else 0.
    static Figures parse(const QString &line)
    {
        Figures f;
        for (const QString &pair : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            const int value = pair.section(QLatin1Char('='), 1).toInt();
            int *slot = key == u"entered" ? &f.entered : key == u"changed" ? &f.changed
                : key == u"deleted" ? &f.deleted : key == u"cash_added" ? &f.cashAdded
                : key == u"cash_changed" ? &f.cashChanged : key == u"cash_deleted" ? &f.cashDeleted
                : key == u"renumbered" ? &f.renumbered : key == u"conflicts" ? &f.conflicts
                : key == u"unexpected" ? &f.unexpected : nullptr;
            if (slot)
                *slot = value;
        }
        return f;
    }
    void add(const Figures &o)
    {
        entered += o.entered, changed += o.changed, deleted += o.deleted, cashAdded += o.cashAdded;
        cashChanged += o.cashChanged, cashDeleted += o.cashDeleted, renumbered += o.renumbered;
        conflicts += o.conflicts, unexpected += o.unexpected;
    }
};

// A save that another program's work stopped: its uncommitted rows (a lock
// conflict under "nowait", the database's message), its committed change
// of the order (the save refused until the order is opened again) or its
// deletion.
bool conflictOf(const SaveOutcome &outcome, const QString &lastError)
{
    // Only failed writes that carry a problem can be conflicts. Refusals before writing, such as
    // validation problems, are not.
    if (!outcome.writeFailed || !outcome.problem)
        return false;
    const QString &m = outcome.problem->message;
    // The first phrase is from the store's refusal of an order changed elsewhere, as
    // tst_concurrentsaves compares it; the others are tested against the database's error text in
    // lastError.
    return m.contains(QStringLiteral("u međuvremenu")) || lastError.contains(QStringLiteral("lock conflict"))
        || lastError.contains(QStringLiteral("concurrent update")) || lastError.contains(QStringLiteral("deadlock"));
}

int worker(const QString &database, int seconds, int seed)
{
    db::Database d;
    d.open(soak::ParamsFor(database));
    // The read transaction is used only by the cash register. Orders, ids and cash writes all go
    // through the write transaction.
    db::Transaction write(d), read(d);
    const Settings settings = soak::CompanySettings();
    TravelOrderStore store(write, settings);
    CashRegister cash(read, write);
    QRandomGenerator random{quint32(seed)};
    Figures f;
    // Seeds 1 and 2 start at 100000 and 200000, so the two workers write different generations as
    // long as each stays below 100000 steps.
    int generation = seed * 100000;
    QElapsedTimer clock;
    clock.start();
    const auto unexpected = [&f](const QString &what) {
        ++f.unexpected;
        complain(what);
    };
    while (clock.elapsed() < qint64(seconds) * 1000) {
        // The bands are: 0–29 new order, 30–54 change an order, 55–62 delete an order, 63–82 add a
        // cash entry, 83–95 delete or change a cash entry, 96–99 renumber.
        const int dice = random.bounded(100);
        // Days run from 1 to 28, so the date is valid in every month.
        const QDate day(2026, 1 + random.bounded(12), 1 + random.bounded(28));
        try {
            if (dice < 30) {
                TravelOrder order = soak::MakeOrder(++generation, day);
                const SaveOutcome outcome = store.save(order);
                if (outcome.saved)
                    ++f.entered;
                else if (conflictOf(outcome, store.lastError()))
                    ++f.conflicts;
                else
                    unexpected(QStringLiteral("novi nalog: ") + outcome.problem->message + QLatin1Char(' ') + store.lastError());
            } else if (dice < 55) {
                // Picking among the eight newest orders keeps both workers on the same few orders,
                // so their saves meet often.
                const QVector<int> ids = orderIds(write, 8);
                if (ids.isEmpty())
                    continue;
                TravelOrder order;
                if (!store.load(ids.at(random.bounded(int(ids.size()))), order, soak::EmployeeLists()).found)
                    continue; // deleted meanwhile
                soak::ChangeOrder(order, ++generation);
                // The clerk types for a moment: the other program may save
                // or delete the order meanwhile.
                QThread::msleep(random.bounded(30));
                const SaveOutcome outcome = store.save(order);
                if (outcome.saved)
                    ++f.changed;
                else if (conflictOf(outcome, store.lastError()))
                    ++f.conflicts;
                else
                    unexpected(QStringLiteral("promjena naloga %1: ").arg(order.id) + outcome.problem->message
                               + QLatin1Char(' ') + store.lastError());
            } else if (dice < 63) {
                const QVector<int> ids = orderIds(write, 8);
                // Deletion is skipped when fewer than four recent orders exist, so changes keep
                // finding orders to work on.
                if (ids.size() < 4)
                    continue;
                // A refused deletion counts as unexpected, never as a conflict.
                const QString refusal = DeleteOrder(write, ids.at(random.bounded(int(ids.size()))));
                if (refusal.isEmpty())
                    ++f.deleted;
                else
                    unexpected(QStringLiteral("brisanje naloga: ") + refusal);
            } else if (dice < 83) {
                IndependentEntry e;
                e.description = QStringLiteral("Polog %1").arg(seed);
                e.amount = 1 + random.bounded(500);
                e.currency = QStringLiteral("EUR");
                e.date = day;
                e.kind = random.bounded(3) == 0 ? CashTransfer : CashDeposit;
                const QString refusal = cash.addIndependent(e);
                if (refusal.isEmpty())
                    ++f.cashAdded;
                else
                    unexpected(QStringLiteral("nova stavka blagajne: ") + refusal);
            } else if (dice < 96) {
                QVector<int> ids;
                {
                    db::TransactionGuard guard(write);
                    // IDNALOG = -1 selects entries that belong to no order, the kind
                    // addIndependent writes.
                    db::Query q(write, QStringLiteral("SELECT FIRST 8 IDBP FROM BLPROMET WHERE IDNALOG=-1 ORDER BY IDBP DESC"));
                    for (const QVariantList &r : q.fetchAll())
                        ids << r.at(0).toInt();
                    guard.commit();
                }
                if (ids.isEmpty())
                    continue;
                const int id = ids.at(random.bounded(int(ids.size())));
                if (random.bounded(2) == 0) {
                    const QString refusal = cash.deleteEntry(id);
                    if (refusal.isEmpty())
                        ++f.cashDeleted;
                    else
                        unexpected(QStringLiteral("brisanje stavke blagajne: ") + refusal);
                } else {
                    IndependentEntry e;
                    e.description = QStringLiteral("Polog %1 promijenjen").arg(seed);
                    e.amount = 1 + random.bounded(500);
                    e.currency = QStringLiteral("EUR");
                    e.date = day;
                    e.kind = CashDeposit;
                    const QString refusal = cash.changeIndependent(id, e);
                    if (refusal.isEmpty())
                        ++f.cashChanged;
                    else if (refusal == CashRegister::entryGoneMessage())
                        ++f.conflicts; // the other program deleted it first
                    else
                        unexpected(QStringLiteral("promjena stavke blagajne: ") + refusal);
                }
            } else {
                // Renumbering is for 2026, the year every date in this loop falls in.
                const RenumberOutcome outcome = cash.renumber(
                    2026, random.bounded(2) == 0 ? VoucherKind::Receipts : VoucherKind::Payouts, {QStringLiteral("EUR")});
                if (outcome.refusal.isEmpty())
                    ++f.renumbered;
                else
                    unexpected(QStringLiteral("numeriranje: ") + outcome.refusal);
            }
        } catch (const db::DbError &e) {
            // The write transaction is rolled back before the next round, so a failed step leaves
            // nothing open on this connection.
            if (write.isActive())
                write.rollback();
            if (e.isLockConflict()) {
                ++f.conflicts;
                // The continue skips the stop checks at the end of the loop.
                continue;
            }
            unexpected(e.message());
            if (e.isConnectionLost())
                break;
        }
        // A save that lost its connection reports the database's message
        // like any failed write: nothing more can be done.
        if (!d.isOpen() || f.unexpected > 20)
            break;
    }
    if (d.isOpen())
        d.close();
    // The figures are the last stdout line. The parent parses only that line.
    say(f.line());
    return f.unexpected == 0 ? 0 : 1;
}

int check(const QString &database)
{
    db::Database d;
    d.open(soak::ParamsFor(database));
    db::Transaction write(d);
    // CheckIntegrity runs on its own connection after the workers have ended.
    const soak::Integrity found = soak::CheckIntegrity(write);
    d.close();
    say(QStringLiteral("orders=%1 cash_entries=%2 balances_checked=%3")
            .arg(found.orders).arg(found.cashEntries).arg(found.balancesChecked));
    for (const QString &p : found.problems)
        complain(p);
    return found.problems.isEmpty() ? 0 : 1;
}

int soakRun(const QString &localFile, int seconds)
{
    // The owner of the server database. It is left empty when a local file is used.
    std::unique_ptr<test::ServerDatabase> server;
    QString database = localFile;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (database.isEmpty()) {
        const test::FbServer &fb = test::FbServer::instance();
        const QString why = fb.unavailableReason();
        if (!why.isEmpty()) {
            complain(QStringLiteral("no Firebird server: ") + why);
            return 2;
        }
        // The login goes both into env, for the worker processes, and into this process's
        // environment, because create and check here build their parameters through ParamsFor.
        server = std::make_unique<test::ServerDatabase>(QStringLiteral("soak.fdb"));
        database = server->params().databaseName;
        env.insert(QStringLiteral("KALVOR_FB_USER"), fb.user());
        env.insert(QStringLiteral("KALVOR_FB_PASSWORD"), fb.password());
        qputenv("KALVOR_FB_USER", fb.user().toUtf8());
        qputenv("KALVOR_FB_PASSWORD", fb.password().toUtf8());
    } else if (QFile::exists(database)) {
        complain(database + QStringLiteral(" already exists"));
        return 2;
    }
    // Its exit code is ignored; a failure throws into main.
    create(database);
    say(QStringLiteral("soak: %1, two programs for %2 s").arg(database).arg(seconds));

    // The workers get seeds 1 and 2. stderr is forwarded, so their complaints appear at once,
    // while stdout is captured for the figures.
    QProcess workers[2];
    for (int i = 0; i < 2; ++i) {
        workers[i].setProcessEnvironment(env);
        workers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers[i].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--worker"), database, QString::number(seconds), QString::number(i + 1)});
    }
    Figures total;
    bool ok = true;
    for (QProcess &w : workers) {
        // Each worker gets its run time plus 120 seconds. The waits run one after the other, but
        // the second worker has usually already ended.
        const bool ended = w.waitForFinished((seconds + 120) * 1000);
        const QString out = QString::fromUtf8(w.readAllStandardOutput()).trimmed();
        // A worker fails if it runs past the wait, crashes, exits nonzero or prints nothing. It is
        // then killed.
        if (!ended || w.exitStatus() != QProcess::NormalExit || w.exitCode() != 0 || out.isEmpty()) {
            complain(QStringLiteral("a worker failed"));
            w.kill();
            ok = false;
        }
        if (out.isEmpty())
            continue;
        say(QStringLiteral("worker: ") + out);
        // Only the last output line is parsed. Other lines are echoed but do not affect the
        // totals.
        total.add(Figures::parse(out.section(QLatin1Char('\n'), -1)));
    }
    say(QStringLiteral("total: ") + total.line());
    const int checked = check(database);
    // The server database is dropped after the check. A local file is left for inspection.
    if (server) {
        db::Database d;
        d.open(soak::ParamsFor(database));
        d.drop();
    }
    // A run passes only when every worker ended cleanly, the check found nothing and no unexpected
    // result was counted.
    return ok && checked == 0 && total.unexpected == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Each mode needs its exact argument count. Anything else falls through to the soak or to the
    // usage line.
    QStringList args = app.arguments().mid(1);
    try {
        if (args.value(0) == u"--create" && args.size() == 2)
            return create(args.at(1));
        if (args.value(0) == u"--worker" && args.size() == 4)
            return worker(args.at(1), args.at(2).toInt(), args.at(3).toInt());
        if (args.value(0) == u"--save-loop" && args.size() == 3)
            return saveLoop(args.at(1), args.at(2).toInt());
        if (args.value(0) == u"--check" && args.size() == 2)
            return check(args.at(1));
        // SOAK_SECONDS is used when positive, otherwise 600. For example, "--seconds 30 x.fdb"
        // gives 30 seconds with x.fdb as the database.
        int seconds = qEnvironmentVariableIntValue("SOAK_SECONDS");
        if (seconds <= 0)
            seconds = 600;
        if (args.value(0) == u"--seconds" && args.size() >= 2) {
            seconds = args.at(1).toInt();
            args = args.mid(2);
        }
        // --seconds 0 or a non-number leaves seconds at 0, which reaches the usage line and exit
        // code 2.
        if (seconds > 0 && args.size() <= 1)
            return soakRun(args.value(0), seconds);
    } catch (const db::DbError &e) {
        complain(e.message());
        return 1;
    } catch (const std::exception &e) {
        complain(QString::fromUtf8(e.what()));
        return 1;
    }
    complain(QStringLiteral("usage: kalvor_soak [--seconds N] [DATABASE] | --create DATABASE | --worker DATABASE "
                            "SECONDS SEED | --save-loop DATABASE RUN | --check DATABASE"));
    return 2;
}
