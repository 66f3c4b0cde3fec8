#pragma once

#include <QApplication>

namespace kalvor {

class Settings;
class TDataModule1;

// The application object of the program. An exception that leaves an event
// handler (a button's action, a timer, a menu entry) ends the action, not
// the program: a database error is shown as ShowDatabaseError shows it
// (reconnecting offered when the connection is gone), any other error with
// its text, and the window the action came from stays open.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    // The connection and settings that a database error is reported with;
    // by default the program's own (TDataModule1::instance(), Settings::current()).
    void setDatabase(TDataModule1 *data, const Settings *settings);

    bool notify(QObject *receiver, QEvent *event) override;

    // The text shown for an error that is not the database's.
    static QString unexpectedErrorMessage(const QString &what);

private:
    TDataModule1 *m_data = nullptr;
    const Settings *m_settings = nullptr;
};

} // namespace kalvor
