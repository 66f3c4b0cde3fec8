/*
 * Points KALVOR_CONFIG_DIR at a temporary folder for the object's lifetime and stores the
 * context's database, user and password in its settings, writing them immediately. The destructor
 * puts back the variable's earlier value.
 */
#include "suite/ProgramSettings.h"

#include "suite/BenchContext.h"

#include <QFile>
#include <stdexcept>

namespace kalvor::bench {

ProgramSettings::ProgramSettings(BenchContext &c)
    : m_previous(qgetenv("KALVOR_CONFIG_DIR"))
    , m_settings(c.settings())
{
    // Set before `write()` is called below, so the first write already sees the temporary folder.
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
    m_settings.set(QStringLiteral("DB"), c.params().databaseName);
    m_settings.set(QStringLiteral("Local"), 1);
    m_settings.set(QStringLiteral("USER"), c.params().user);
    m_settings.set(QStringLiteral("USER2"), c.params().password);
    write();
}

ProgramSettings::~ProgramSettings()
{
    qputenv("KALVOR_CONFIG_DIR", m_previous);
}

void ProgramSettings::write()
{
    // A failed write throws, so the constructor fails rather than leaving unwritten settings
    // behind.
    if (!m_settings.write())
        throw std::runtime_error("settings folder not writable");
}

} // namespace kalvor::bench
