/*
 * Chooses which progress a printout reports to: one installed for the moment wins over the
 * program's own, and with neither, a silent one is used that never stops the work. ProgressStage
 * takes the current progress when it is built, begins it, and ends it when destroyed.
 */
#include "print/PrintProgress.h"

namespace kalvor {

namespace {

PrintProgress *g_installed = nullptr;
PrintProgress *g_program = nullptr;

// The progress of a program without windows: nothing to show, nobody to
// stop the work.
class SilentProgress : public PrintProgress
{
public:
    void begin(const QString &, int) override {}
    bool advance(int) override { return true; }
    void end() override {}
};

} // namespace

PrintProgress &PrintProgress::current()
{
    if (g_installed)
        return *g_installed;
    if (g_program)
        return *g_program;
    static SilentProgress silent;
    return silent;
}

void PrintProgress::setProgramProgress(PrintProgress *progress)
{
    g_program = progress;
}

void PrintProgress::install(PrintProgress *progress)
{
    g_installed = progress;
}

ProgressStage::ProgressStage(const QString &label, int steps)
    : m_progress(PrintProgress::current())
{
    m_progress.begin(label, steps);
}

ProgressStage::~ProgressStage()
{
    m_progress.end();
}

bool ProgressStage::advance(int done)
{
    // Once the progress says stop, it is not asked again, and every later call returns false.
    if (!m_stopped && !m_progress.advance(done))
        m_stopped = true;
    return !m_stopped;
}

} // namespace kalvor
