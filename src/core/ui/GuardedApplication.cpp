/*
 * Wraps each event delivery in a try block, so an exception thrown by a handler is reported and
 * the event counts as unhandled. A database error goes to ShowDatabaseError with the connection
 * and settings set through setDatabase, or the program's own when none were set; any other
 * standard exception rolls back IBTransaction1 and shows its text.
 */
#include "core/ui/GuardedApplication.h"

#include "core/DatabaseErrors.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"

#include <exception>

namespace kalvor {

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

// Neither pointer is owned; a null one makes notify fall back to the program's own instance.
void GuardedApplication::setDatabase(TDataModule1 *data, const Settings *settings)
{
    m_data = data;
    m_settings = settings;
}

QString GuardedApplication::unexpectedErrorMessage(const QString &what)
{
    return QStringLiteral("Radnja nije dovršena zbog pogreške:\n%1").arg(what);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // Without an exception the base class's result is returned unchanged.
        return QApplication::notify(receiver, event);
    } catch (const db::DbError &e) {
        ShowDatabaseError(e, m_data ? *m_data : TDataModule1::instance(),
                          m_settings ? *m_settings : Settings::current(), Prompter::current());
    } catch (const std::exception &e) {
        // What the action wrote is undone, as for a database error.
        (m_data ? *m_data : TDataModule1::instance()).IBTransaction1.rollback();
        // The exception text is taken as UTF-8 and shown inside the unexpected-error message.
        Prompter::current().message(unexpectedErrorMessage(QString::fromUtf8(e.what())), Prompter::Kind::Error);
    }
    // Reached only after a caught exception: false tells Qt the event was not handled.
    return false;
}

} // namespace kalvor
