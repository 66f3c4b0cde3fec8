#pragma once

#include <QString>

namespace kalvor {

// The progress of a long printout, laying out its pages and sending them to
// a printer, with a way for the user to stop it. The program shows a
// progress window with "Prekini" once the work lasts a moment; a test
// installs one of its own that records the stages and stops where told.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;

    // A stage of `steps` steps begins.
    virtual void begin(const QString &label, int steps) = 0;
    // `done` steps of the stage are done; false when the user stops the work.
    virtual bool advance(int done) = 0;
    // The stage is over, finished or stopped.
    virtual void end() = 0;

    // The installed progress, else the program's own; a program that set
    // none (one without windows) shows nothing and is never stopped.
    static PrintProgress &current();
    // Installs a progress (not owned); nullptr restores the program's own.
    static void install(PrintProgress *progress);
    // The program's own progress (not owned): the program with windows sets
    // its progress window when it starts.
    static void setProgramProgress(PrintProgress *progress);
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
    PrintProgress &m_progress;
    bool m_stopped = false;
};

} // namespace kalvor
