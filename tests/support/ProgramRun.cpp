/*
 * Starts the program with a copy of the system environment, changed for the settings folder and
 * the screen mode, waits for it up to the timeout, and returns its exit code and both output
 * streams as text.
 */
#include "support/ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace kalvor::test {

ProgramRun RunProgram(const QString &program, const QStringList &args, const QString &configFolder, Screen screen,
                      int timeoutMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALVOR_CONFIG_DIR"), configFolder);
    if (screen == Screen::Offscreen) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // All three variables are removed so that neither an X11 nor a Wayland display nor a
        // chosen platform reaches the program.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProgramRun run;
    if (!process.waitForFinished(timeoutMs)) {
        // Waiting after kill lets the killed process finish; rc stays -1 and no output is read.
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("no end within %1 ms").arg(timeoutMs);
        return run;
    }
    // A crash, not a normal exit, maps to -1.
    run.rc = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace kalvor::test
