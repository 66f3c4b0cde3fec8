#pragma once

#include "core/DatabaseMaintenance.h"
#include "core/db/DatabaseBackup.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kalvor {

class Settings;
class SettingBindings;

// Tab "Pristup bazi": the connection values with "Zapamti" and "Provjeri",
// the databases and users of the server ("Dohvat") and the clear-all of the
// database. The database work runs in DatabaseMaintenance, each time on a
// connection of its own. "Izradi kopiju" and "Vrati iz kopije" back the
// database up and restore a backup (db::DatabaseBackup) with a progress bar,
// the engine's last line and "Prekini".
//
// Rules: while "Upit prilikom spajanja" is ticked, user and password are
// disabled; while "Lokalno" is ticked, the server is disabled.
class OptionTabConnection : public QWidget
{
    Q_OBJECT

public:
    OptionTabConnection(SettingBindings &bindings, Settings &settings, DatabaseMaintenance &maintenance,
                        QWidget *parent = nullptr);

    // The connection values as the fields hold them.
    DatabaseMaintenance::Connection connection() const;
    DatabaseMaintenance::ClearChoice clearChoice() const;

    void updateEnabling();

private:
    void store(Settings &settings) const;
    void chooseDatabase();
    void remember();
    void testConnection();
    void listServer();
    void clearDatabase();
    void backupDatabase();
    void restoreDatabase();
    // Runs a backup or restore with the progress shown; false with the
    // message shown when it failed or was stopped.
    bool runWithProgress(const std::function<void(const db::DatabaseBackup::Progress &)> &work);
    // The database and login of the fields ("server:path" in server mode);
    // in the prompt mode the login dialog gives user and password.
    std::optional<db::ConnectParams> backupLogin();

    Settings &m_settings;
    DatabaseMaintenance &m_maintenance;
    QLineEdit *m_database, *m_user, *m_password, *m_server;
    QCheckBox *m_prompt, *m_local;
    QPushButton *m_chooseDatabase, *m_remember, *m_test, *m_list, *m_clear;
    QListWidget *m_tables, *m_serverDatabases, *m_serverUsers;
    QCheckBox *m_keepCurrencies, *m_keepVehicles, *m_keepPartners, *m_keepRates;
    QPushButton *m_backup, *m_restore, *m_stop;
    QProgressBar *m_progress;
    QLabel *m_progressLine;
    bool m_stopAsked = false;
};

} // namespace kalvor
