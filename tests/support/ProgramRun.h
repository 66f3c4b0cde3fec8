#pragma once

#include <QString>
#include <QStringList>

namespace kalvor::test {

// What a run of the real program gave: its exit code (-1 when it crashed or
// did not finish in time) and its two output streams.
struct ProgramRun
{
    int rc = -1;
    QString out;
    QString err;
};

// How the program sees the screen: the offscreen platform, or no display at
// all (as on a machine without one, where modes that only write files must
// still work).
enum class Screen { Offscreen, None };

// Runs the program with the settings store in `configFolder`, so that a
// user's own settings stay untouched; a run that takes longer than the
// timeout is killed.
ProgramRun RunProgram(const QString &program, const QStringList &args, const QString &configFolder,
                      Screen screen = Screen::Offscreen, int timeoutMs = 120000);

} // namespace kalvor::test
