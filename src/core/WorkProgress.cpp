/*
 * Picks the progress work reports to, an installed one before the program's own and a silent one
 * when neither is set, and ties one stage of it to a scope. ProgressStage begins the stage when
 * made, ends it when destroyed, and remembers a stop so later calls no longer ask.
 */
#include "core/WorkProgress.h"

namespace kalvor {

namespace {

WorkProgress *g_installedProgress = nullptr;
WorkProgress *g_programProgress = nullptr;

// The progress of a program without windows: nothing to show, nobody to
// stop the work.
class SilentProgress : public WorkProgress
{
public:
    void begin(const QString &, int) override {}
    bool advance(int) override { return true; }
    void end() override {}
};

} // namespace

WorkProgress &WorkProgress::current()
{
    if (g_installedProgress)
        return *g_installedProgress;
    if (g_programProgress)
        return *g_programProgress;
    // Made on first use and kept for the process; it never stops work.
    static SilentProgress silent;
    return silent;
}

void WorkProgress::setProgramProgress(WorkProgress *progress)
{
    g_programProgress = progress;
}

void WorkProgress::install(WorkProgress *progress)
{
    g_installedProgress = progress;
}

ProgressStage::ProgressStage(const QString &label, int steps)
    : m_progress(WorkProgress::current())
{
    m_progress.begin(label, steps);
}

ProgressStage::~ProgressStage()
{
    m_progress.end();
}

bool ProgressStage::advance(int done)
{
    // Once stopped, the progress is not asked again and every later call returns false.
    if (!m_stopped && !m_progress.advance(done))
        m_stopped = true;
    return !m_stopped;
}

} // namespace kalvor
