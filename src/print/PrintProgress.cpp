#include "print/PrintProgress.h"

#include "print/ui/ProgressWindow.h"

namespace kalvor {

namespace {
PrintProgress *g_installed = nullptr;
}

PrintProgress &PrintProgress::current()
{
    if (g_installed)
        return *g_installed;
    static ProgressWindow window;
    return window;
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
    if (!m_stopped && !m_progress.advance(done))
        m_stopped = true;
    return !m_stopped;
}

} // namespace kalvor
