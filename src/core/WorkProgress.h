#pragma once

#include <QString>

namespace kalvor {

// The progress of long work (a printout, an export of a list, an import, the
// journal of a year, the upgrade of a database) with a way for the user to
// stop it. The logic announces each stage and its steps and asks after each
// step whether to go on; the program shows a progress window with "Prekini"
// once a stage lasts a moment; a test installs one of its own that records
// the stages and stops where told. Work that is stopped ends cleanly: what
// it was writing is rolled back or never replaces what was there.
class WorkProgress
{
public:
    virtual ~WorkProgress() = default;

    // A stage of `steps` steps begins.
    virtual void begin(const QString &label, int steps) = 0;
    // `done` steps of the stage are done; false when the user stops the work.
    virtual bool advance(int done) = 0;
    // The stage is over, finished or stopped.
    virtual void end() = 0;

    // The installed progress, else the program's own; a program that set
    // none (one without windows) shows nothing and is never stopped.
    static WorkProgress &current();
    // Installs a progress (not owned); nullptr restores the program's own.
    static void install(WorkProgress *progress);
    // The program's own progress (not owned): the program with windows sets
    // its progress window when it starts.
    static void setProgramProgress(WorkProgress *progress);
};

// One stage of the current progress, ended when it goes out of scope.
class ProgressStage
{
public:
    ProgressStage(const QString &label, int steps);
    ~ProgressStage();
    ProgressStage(const ProgressStage &) = delete;
    ProgressStage &operator=(const ProgressStage &) = delete;

    // False once the user has stopped the work (and from then on).
    bool advance(int done);
    bool stopped() const { return m_stopped; }

private:
    WorkProgress &m_progress;
    bool m_stopped = false;
};

// Thrown by work that the user stopped through its progress, so that the
// transaction or file it was writing is given up on the way out.
class WorkStopped
{
};

} // namespace kalvor
