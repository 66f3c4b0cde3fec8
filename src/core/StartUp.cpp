/*
 * Gets the settings ready before the first connect. The default database path is decided first and
 * set as the default of `DB` before load(), so a store without `DB` reads that path. The
 * first-start question runs only when a demo maker is given. The default file is created only in
 * local mode, only when `DB` names that very file, and only when it is missing.
 */
#include "core/StartUp.h"

#include "core/DatabaseCreator.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"

#include <QDir>
#include <QFileInfo>

namespace kalvor {

QString prepareSettingsAndDefaultDatabase(Settings &settings, const DefaultDatabasePlaces &places,
                                          Prompter &prompter, const DemoCompanyMaker &firstStartDemo)
{
    const QString defaultPath = decideDefaultDatabase(places, prompter);
    settings.setDefault(QStringLiteral("DB"), defaultPath);
    settings.load();
    if (firstStartDemo)
        AskFirstStart(settings, defaultPath, prompter, firstStartDemo);

    // Comparing absolute paths lets a relative `DB` such as "data/kalvor.fdb" match the same file
    // given in full.
    const bool opensDefault = settings.flag(QStringLiteral("Local"))
        && QFileInfo(settings.text(QStringLiteral("DB"))).absoluteFilePath()
            == QFileInfo(defaultPath).absoluteFilePath();
    if (opensDefault && !QFileInfo::exists(defaultPath)) {
        // The folder may not exist on a first start, so it is created before the database file.
        QDir().mkpath(QFileInfo(defaultPath).absolutePath());
        try {
            createKalvorDatabase(connectParamsFromSettings(settings));
        } catch (const db::DbError &) {
            // The connect that follows reports the database as unusable.
            QFile::remove(defaultPath);
        }
    }
    return defaultPath;
}

} // namespace kalvor
