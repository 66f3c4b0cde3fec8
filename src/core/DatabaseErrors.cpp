/*
 * Reports database failures through a Prompter and offers to reconnect when the connection is
 * gone. ShowDatabaseError rolls back first, then hands over to OfferReconnect or shows the error's
 * user message.
 */
#include "core/DatabaseErrors.h"

#include "core/Prompter.h"
#include "core/TDataModule1.h"

namespace kalvor {

QString reconnectQuestion()
{
    return db::DbError::causeMessage(db::DbError::Cause::ConnectionLost, QString())
        + QStringLiteral("\n\nŠto ste upisali ostaje u prozoru. Spojiti se ponovno na bazu podataka?");
}

bool OfferReconnect(TDataModule1 &data, const Settings &settings, Prompter &prompter)
{
    // A database that is open and still answering needs nothing asked.
    if (data.DB.isOpen() && !data.DB.isConnectionLost())
        return false;
    if (!prompter.question(reconnectQuestion()))
        return false;
    return data.OpenDatabase(settings, prompter);
}

void ShowDatabaseError(const db::DbError &e, TDataModule1 &data, const Settings &settings, Prompter &prompter)
{
    // The rollback comes before any question or message, on both paths.
    data.IBTransaction1.rollback();
    if (e.isConnectionLost() || data.DB.isConnectionLost()) {
        OfferReconnect(data, settings, prompter);
        return;
    }
    prompter.message(e.userMessage(), Prompter::Kind::Error);
}

void ShowDatabaseMessage(const db::DbError &e)
{
    Prompter::current().message(e.message(), Prompter::Kind::Error);
}

} // namespace kalvor
