#pragma once

#include "core/Settings.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace kalvor::bench {

class BenchContext;

// The program's settings for the benchmarks of screens: the company's
// settings with the context's database, written to a configuration folder
// of their own (KALVOR_CONFIG_DIR) for as long as the object lives, so that
// nobody's own settings are touched.
class ProgramSettings
{
public:
    explicit ProgramSettings(BenchContext &c);
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings &) = delete;
    ProgramSettings &operator=(const ProgramSettings &) = delete;

    Settings &settings() { return m_settings; }
    // Writes the settings again after a change; throws when it cannot.
    void write();

private:
    QTemporaryDir m_config;
    QByteArray m_previous;
    Settings m_settings;
};

} // namespace kalvor::bench
