#include "RateImportCommand.h"

#include "CommandConnection.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "reference/BankRateImport.h"
#include "reference/BankRateList.h"

using namespace kalvor;

namespace {

int usageError(QTextStream &err)
{
    err << "Uporaba: kalvor --import-rates DATOTEKA [--db BAZA] [--user K] [--password L] [--replace]\n";
    err.flush();
    return 2;
}

int failure(QTextStream &err, const QString &message)
{
    err << message << '\n';
    err.flush();
    return 1;
}

} // namespace

int rateImportCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString path;
    QString database;
    QString user;
    QString password;
    bool replace = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--replace" && !replace) {
            replace = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usageError(err);
        const QString value = args.at(++i);
        if (arg == u"--import-rates" && path.isEmpty())
            path = value;
        else if (arg == u"--db" && database.isEmpty())
            database = value;
        else if (arg == u"--user" && user.isEmpty())
            user = value;
        else if (arg == u"--password" && password.isEmpty())
            password = value;
        else
            return usageError(err);
    }
    if (path.isEmpty() || path.startsWith(QLatin1String("--")))
        return usageError(err);

    Settings &settings = Settings::current();
    settings.load();
    const std::optional<db::ConnectParams> connection = CommandConnectParams(settings, database, user, password, err);
    if (!connection)
        return 1;
    const db::ConnectParams params = *connection;

    // The list is read whole before the database is touched.
    BankRateList list;
    if (!list.read(path))
        return failure(err, list.error());

    db::Database db;
    db::Transaction write(db);
    db::Transaction read(db);
    try {
        db.open(params);
        BankRateImport import(read, write);
        BankRateImport::Plan plan = import.plan(list, settings.text(QStringLiteral("DefValuta")));
        if (!plan.error.isEmpty())
            return failure(err, plan.error);
        for (BankRateImport::Planned &rate : plan.rates)
            rate.replace = replace;
        const BankRateImport::Result result = import.apply(plan);
        out << BankRateImport::summary(result, path) << '\n';
        out.flush();
        db.close();
    } catch (const db::DbError &e) {
        return failure(err, databaseFailureMessage() + u'\n'
                                + QStringLiteral("Uvoz tečajne liste nije proveden, u bazi se ništa nije promijenilo.\n")
                                + e.message());
    }
    return 0;
}
