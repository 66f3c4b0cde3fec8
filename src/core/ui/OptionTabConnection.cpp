/*
 * Builds the "Pristup bazi" options tab and routes each of its buttons to one private slot. The
 * connection fields are handed to SettingBindings under the same keys that store() writes. Every
 * action reads the fields afresh through connection(), so it uses unsaved edits too, and passes
 * them to DatabaseMaintenance or db::DatabaseBackup. Backup and restore follow one sequence:
 * backupLogin(), then the file dialogs, then runWithProgress(). runWithProgress() shares
 * m_stopAsked with the "Prekini" button and keeps the other buttons disabled until the run ends.
 */
#include "core/ui/OptionTabConnection.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/ui/OptionWidgets.h"
#include "core/ui/SettingBindings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

using namespace optionwidgets;

namespace {
// One message for any failed connect, used both by "Provjeri" and by the clear-all when clearAll()
// reports failure.
const QString connectionFailed = QStringLiteral("Pogreška prilikom spajanja na poslužitelj i bazu podataka!");
}

OptionTabConnection::OptionTabConnection(SettingBindings &bindings, Settings &settings,
                                         DatabaseMaintenance &maintenance, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_maintenance(maintenance)
{
    m_database = lineEdit(this);
    m_chooseDatabase = new QPushButton(QStringLiteral("..."), this);
    m_user = lineEdit(this);
    m_password = lineEdit(this);
    m_prompt = checkBox(QStringLiteral("Upit prilikom spajanja"), this);
    m_local = checkBox(QStringLiteral("Lokalno"), this);
    m_server = lineEdit(this);
    m_remember = new QPushButton(QStringLiteral("Zapamti"), this);
    m_test = new QPushButton(QStringLiteral("Provjeri"), this);
    m_tables = new QListWidget(this);
    auto *serverGroup = group(QStringLiteral("Baze i korisnici na poslužitelju: "), this);
    m_list = new QPushButton(QStringLiteral("Dohvat"), serverGroup);
    m_serverDatabases = new QListWidget(serverGroup);
    m_serverUsers = new QListWidget(serverGroup);
    m_keepCurrencies = checkBox(QStringLiteral("osim valuta i država"), this);
    m_keepVehicles = checkBox(QStringLiteral("ne briši vozila i djelatnike"), this);
    m_keepPartners = checkBox(QStringLiteral("ne briši partnere"), this);
    m_keepRates = checkBox(QStringLiteral("ne briši tečaj"), this);
    m_clear = new QPushButton(QStringLiteral("Obriši podatke u bazi"), this);
    auto *backupGroup = group(QStringLiteral("Sigurnosna kopija: "), this);
    m_backup = new QPushButton(QStringLiteral("Izradi kopiju"), backupGroup);
    m_restore = new QPushButton(QStringLiteral("Vrati iz kopije"), backupGroup);
    m_stop = new QPushButton(QStringLiteral("Prekini"), backupGroup);
    m_progress = new QProgressBar(backupGroup);
    m_progressLine = new QLabel(backupGroup);
    m_backup->setObjectName(QStringLiteral("izradiKopiju"));
    m_restore->setObjectName(QStringLiteral("vratiIzKopije"));
    m_stop->setObjectName(QStringLiteral("prekiniKopiju"));
    m_progress->setObjectName(QStringLiteral("napredakKopije"));
    m_progressLine->setObjectName(QStringLiteral("redakKopije"));
    // "Prekini" has nothing to stop until runWithProgress() enables it for the length of a run.
    m_stop->setEnabled(false);
    // A range of 0..1 at value 0 shows an empty, idle bar. runWithProgress() switches to 0..0
    // (busy) while the engine works, then back to 0..1, full only on success.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progressLine->setWordWrap(true);

    // These keys must stay the same as the ones store() writes, or "Zapamti" would save values the
    // bindings never load. "USER2" holds the password.
    bindings.text(QStringLiteral("DB"), m_database);
    bindings.text(QStringLiteral("USER"), m_user);
    bindings.text(QStringLiteral("USER2"), m_password);
    bindings.flag(QStringLiteral("Prompt"), m_prompt);
    bindings.flag(QStringLiteral("Local"), m_local);
    bindings.text(QStringLiteral("Server"), m_server);
    m_password->setEchoMode(QLineEdit::Password);
    m_chooseDatabase->setObjectName(QStringLiteral("odaberiBazu"));
    m_remember->setObjectName(QStringLiteral("zapamti"));
    m_test->setObjectName(QStringLiteral("provjeri"));
    m_tables->setObjectName(QStringLiteral("tablice"));
    // The table list shows the result of the last successful "Provjeri" only. It stays hidden
    // until then, and remember() hides it again.
    m_tables->setVisible(false);
    m_list->setObjectName(QStringLiteral("dohvat"));
    m_serverDatabases->setObjectName(QStringLiteral("bazeNaPosluzitelju"));
    m_serverUsers->setObjectName(QStringLiteral("korisniciNaPosluzitelju"));
    m_keepCurrencies->setObjectName(QStringLiteral("osimValutaIDrzava"));
    m_keepVehicles->setObjectName(QStringLiteral("neBrisiVozilaIDjelatnike"));
    m_keepPartners->setObjectName(QStringLiteral("neBrisiPartnere"));
    m_keepRates->setObjectName(QStringLiteral("neBrisiTecaj"));
    // All four start ticked, so a clear-all keeps these groups unless the user unticks them.
    for (QCheckBox *box : {m_keepCurrencies, m_keepVehicles, m_keepPartners, m_keepRates})
        box->setChecked(true);
    m_clear->setObjectName(QStringLiteral("obrisiPodatke"));

    auto *databaseRow = new QHBoxLayout;
    databaseRow->addWidget(m_database);
    databaseRow->addWidget(m_chooseDatabase);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Baza:"), databaseRow);
    form->addRow(QStringLiteral("Korisnik:"), m_user);
    form->addRow(QStringLiteral("Lozinka:"), m_password);
    form->addRow(m_prompt);
    form->addRow(m_local);
    form->addRow(QStringLiteral("Poslužitelj:"), m_server);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remember);
    buttons->addWidget(m_test);
    buttons->addStretch();
    auto *serverLayout = new QGridLayout(serverGroup);
    serverLayout->addWidget(m_list, 0, 0);
    serverLayout->addWidget(m_serverDatabases, 1, 0);
    serverLayout->addWidget(m_serverUsers, 1, 1);
    auto *clearLayout = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_keepCurrencies, m_keepVehicles, m_keepPartners,
                                                      m_keepRates, m_clear})
        clearLayout->addWidget(w);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(buttons);
    left->addWidget(m_tables);
    left->addStretch();
    auto *backupLayout = new QGridLayout(backupGroup);
    backupLayout->addWidget(m_backup, 0, 0);
    backupLayout->addWidget(m_restore, 0, 1);
    backupLayout->addWidget(m_stop, 0, 2);
    backupLayout->addWidget(m_progress, 1, 0, 1, 3);
    backupLayout->addWidget(m_progressLine, 2, 0, 1, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(serverGroup);
    right->addLayout(clearLayout);
    right->addWidget(backupGroup);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // Enabling follows each change of the two boxes. A state reached without a change is applied
    // only when updateEnabling() is called.
    connect(m_prompt, &QCheckBox::toggled, this, &OptionTabConnection::updateEnabling);
    connect(m_local, &QCheckBox::toggled, this, &OptionTabConnection::updateEnabling);
    connect(m_chooseDatabase, &QPushButton::clicked, this, &OptionTabConnection::chooseDatabase);
    connect(m_remember, &QPushButton::clicked, this, &OptionTabConnection::remember);
    connect(m_test, &QPushButton::clicked, this, &OptionTabConnection::testConnection);
    connect(m_list, &QPushButton::clicked, this, &OptionTabConnection::listServer);
    connect(m_clear, &QPushButton::clicked, this, &OptionTabConnection::clearDatabase);
    connect(m_backup, &QPushButton::clicked, this, &OptionTabConnection::backupDatabase);
    connect(m_restore, &QPushButton::clicked, this, &OptionTabConnection::restoreDatabase);
    // The click only raises the flag. The progress callback in runWithProgress() reads it on its
    // next call, which can happen only because that callback pumps events.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_stopAsked = true; });
}

// A fresh snapshot of the fields on every call, edited or saved alike.
DatabaseMaintenance::Connection OptionTabConnection::connection() const
{
    return {m_database->text(), m_user->text(), m_password->text(), m_prompt->isChecked(), m_local->isChecked(),
            m_server->text()};
}

// Each ticked box becomes a true "keep" for its group of data in the clear-all.
DatabaseMaintenance::ClearChoice OptionTabConnection::clearChoice() const
{
    return {m_keepCurrencies->isChecked(), m_keepVehicles->isChecked(), m_keepPartners->isChecked(),
            m_keepRates->isChecked()};
}

// With "Upit" ticked, user and password come from the login dialog, so their fields are off. With
// "Lokalno" ticked, no server is used.
void OptionTabConnection::updateEnabling()
{
    m_user->setEnabled(!m_prompt->isChecked());
    m_password->setEnabled(!m_prompt->isChecked());
    m_server->setEnabled(!m_local->isChecked());
}

// Writes into the given Settings object only; remember() is what writes them out. The two flags
// are stored as 1 or 0.
void OptionTabConnection::store(Settings &settings) const
{
    const DatabaseMaintenance::Connection c = connection();
    settings.set(QStringLiteral("DB"), c.database);
    settings.set(QStringLiteral("USER"), c.user);
    settings.set(QStringLiteral("USER2"), c.password);
    settings.set(QStringLiteral("Prompt"), c.prompt ? 1 : 0);
    settings.set(QStringLiteral("Local"), c.local ? 1 : 0);
    settings.set(QStringLiteral("Server"), c.server);
}

void OptionTabConnection::chooseDatabase()
{
    const QString firebird = QStringLiteral("Firebird baza podataka (*.fdb)");
    // The dialog starts in the folder of the current database path, with the Firebird filter
    // preselected.
    const QString file = Prompter::current().openFileName(
        QStringLiteral("Odredite bazu"), QFileInfo(m_database->text()).path(),
        QStringLiteral("Interbase baza podataka (*.gdb);;") + firebird, firebird);
    // A cancelled dialog gives an empty name, which leaves the field as it was.
    if (!file.isEmpty())
        m_database->setText(file);
}

void OptionTabConnection::remember()
{
    // The values are stored in memory first, so a failed write is reported but does not undo them.
    store(m_settings);
    if (!m_settings.write(Settings::connectionKeys()))
        Prompter::current().message(QStringLiteral("Postavke se ne mogu zapisati."), Prompter::Kind::Error);
    // The table list belongs to the previous test and may no longer match the saved connection.
    m_tables->setVisible(false);
}

void OptionTabConnection::testConnection()
{
    Prompter &prompter = Prompter::current();
    try {
        // Only db::DbError is caught here; any other exception passes on with the table list as it
        // was.
        const QStringList tables = m_maintenance.testConnection(connection(), prompter);
        m_tables->clear();
        m_tables->addItems(tables);
        m_tables->setVisible(true);
        prompter.message(QStringLiteral("Postavke su u redu - spajanje je uspjelo!"));
    } catch (const db::DbError &e) {
        m_tables->clear();
        m_tables->setVisible(false);
        // A user name or password that cannot be sent says which of the two.
        prompter.message(e.isUnencodableText()
                             ? connectionFailed + QLatin1Char('\n')
                                   + e.userMessage({{QStringLiteral("USER"), QStringLiteral("Korisnik")},
                                                    {QStringLiteral("PASSWORD"), QStringLiteral("Lozinka")}})
                             : connectionFailed,
                         Prompter::Kind::Error);
    }
}

// Nothing is cleared until the login dialog is accepted, so a cancel leaves the last listing on
// screen.
void OptionTabConnection::listServer()
{
    Prompter &prompter = Prompter::current();
    db::ServiceLogin login = DatabaseMaintenance::serviceLogin(connection());
    if (!prompter.login(db::ServiceManager::serviceName(login.server), login.user, login.password))
        return;
    m_serverDatabases->clear();
    m_serverUsers->clear();
    // Separate try blocks, so a failure listing databases still lets the users be listed, with one
    // message for each failure.
    try {
        m_serverDatabases->addItems(m_maintenance.serverDatabases(login));
    } catch (const db::DbError &) {
        prompter.message(QStringLiteral("Problemi kod određivanja baza na poslužitelju"), Prompter::Kind::Error);
    }
    try {
        m_serverUsers->addItems(m_maintenance.serverUsers(login));
    } catch (const db::DbError &) {
        prompter.message(QStringLiteral("Problemi kod određivanja korisnika na poslužitelju"), Prompter::Kind::Error);
    }
}

void OptionTabConnection::clearDatabase()
{
    Prompter &prompter = Prompter::current();
    // A refused question leaves the database untouched.
    if (!prompter.question(QStringLiteral("Jeste li sigurni da želite obrisati sve podatke u bazi? "
                                          "Podaci će biti nepovratno izgubljeni!")))
        return;
    // A false result from clearAll() is reported as a connection failure.
    if (!m_maintenance.clearAll(connection(), clearChoice(), prompter))
        prompter.message(connectionFailed, Prompter::Kind::Error);
}

std::optional<db::ConnectParams> OptionTabConnection::backupLogin()
{
    db::ConnectParams params = DatabaseMaintenance::connectParams(connection());
    // Only in prompt mode does the login dialog fill user and password. A cancel yields nullopt,
    // and the caller then stops before any file dialog.
    if (connection().prompt && !Prompter::current().login(params.databaseName, params.user, params.password))
        return std::nullopt;
    return params;
}

bool OptionTabConnection::runWithProgress(const std::function<void(const db::DatabaseBackup::Progress &)> &work)
{
    // Cleared at each start, so a "Prekini" from an earlier run cannot stop this one.
    m_stopAsked = false;
    // processEvents() inside the callback lets clicks through. Disabling these two buttons keeps a
    // second backup or restore from starting inside the running one.
    for (QPushButton *button : {m_backup, m_restore})
        button->setEnabled(false);
    m_stop->setEnabled(true);
    m_progress->setRange(0, 0); // busy until the engine is done
    m_progressLine->clear();
    // The callback the work receives. An empty line keeps the last text shown; the result is
    // whether the work should go on, false once "Prekini" was clicked.
    const auto progress = [this](const QString &line) {
        if (!line.isEmpty())
            m_progressLine->setText(line);
        QApplication::processEvents();
        return !m_stopAsked;
    };
    bool done = true;
    try {
        work(progress);
    } catch (const db::DbError &e) {
        done = false;
        m_progressLine->setText(e.message());
        // A stop ends in a DbError whose message equals stoppedMessage(). It is shown as
        // information, any other error as an error.
        Prompter::current().message(e.message(), e.message() == db::DatabaseBackup::stoppedMessage()
                                                     ? Prompter::Kind::Information
                                                     : Prompter::Kind::Error);
    }
    // Back to a determinate bar: full (1 of 1) after success, empty after a failure or a stop.
    m_progress->setRange(0, 1);
    m_progress->setValue(done ? 1 : 0);
    m_stop->setEnabled(false);
    for (QPushButton *button : {m_backup, m_restore})
        button->setEnabled(true);
    return done;
}

void OptionTabConnection::backupDatabase()
{
    const std::optional<db::ConnectParams> params = backupLogin();
    if (!params)
        return;
    const QString file = Prompter::current().saveFileName(
        QStringLiteral("Sigurnosna kopija baze"), QFileInfo(db::DatabaseBackup::pathOf(params->databaseName)).path(),
        QStringLiteral("Sigurnosna kopija (*.fbk)"));
    if (file.isEmpty())
        return;
    // The lambda captures by reference, which is sound because runWithProgress() calls it before
    // returning.
    if (runWithProgress([&](const db::DatabaseBackup::Progress &progress) {
            db::DatabaseBackup(params->user, params->password).backup(params->databaseName, file, progress);
        })) {
        // The success line stays under the bar and is also shown as a message.
        m_progressLine->setText(QStringLiteral("Sigurnosna kopija je zapisana: %1").arg(file));
        Prompter::current().message(m_progressLine->text());
    }
}

void OptionTabConnection::restoreDatabase()
{
    const std::optional<db::ConnectParams> params = backupLogin();
    if (!params)
        return;
    Prompter &prompter = Prompter::current();
    // Both dialogs open in the folder of the current database.
    const QString folder = QFileInfo(db::DatabaseBackup::pathOf(params->databaseName)).path();
    const QString file = prompter.openFileName(QStringLiteral("Sigurnosna kopija baze"), folder,
                                               QStringLiteral("Sigurnosna kopija (*.fbk)"));
    if (file.isEmpty())
        return;
    QString target = prompter.saveFileName(QStringLiteral("Vraćena baza"), folder,
                                           QStringLiteral("Firebird baza podataka (*.fdb)"));
    if (target.isEmpty())
        return;
    // The new database on the same server as the one of the fields.
    const QString server = db::DatabaseBackup::serverOf(params->databaseName);
    // A target without a server gets the server of the fields' database. For example, server "srv"
    // and target "/d/b.fdb" give "srv:/d/b.fdb". A local database leaves the target as chosen.
    if (!server.isEmpty() && db::DatabaseBackup::serverOf(target).isEmpty())
        target = server + QLatin1Char(':') + target;
    // Replacing is asked for, and passed on, only for a target without a server that already
    // exists as a local file. Server targets always go with replace false.
    const bool replace = db::DatabaseBackup::serverOf(target).isEmpty() && QFileInfo::exists(target);
    if (replace && !prompter.question(QStringLiteral("Baza %1 već postoji. Zamijeniti je bazom iz sigurnosne kopije?")
                                          .arg(target)))
        return;
    if (runWithProgress([&](const db::DatabaseBackup::Progress &progress) {
            db::DatabaseBackup(params->user, params->password).restore(file, target, replace, progress);
        })) {
        m_progressLine->setText(QStringLiteral("Baza je vraćena: %1").arg(target));
        prompter.message(m_progressLine->text());
    }
}

} // namespace kalvor
