#pragma once

#include "core/WorkProgress.h"

#include <QList>
#include <QStringList>

namespace kalvor::test {

// The progress of long work for tests: records each stage and how far it
// went, and stops a stage at the step it is told, as a user pressing
// "Prekini" would. Installed while it exists.
class ScriptedProgress : public WorkProgress
{
public:
    ScriptedProgress() { WorkProgress::install(this); }
    ~ScriptedProgress() override { WorkProgress::install(nullptr); }

    void begin(const QString &label, int count) override
    {
        labels << label;
        steps << count;
        reached << -1;
    }
    bool advance(int done) override
    {
        reached.last() = done;
        return stopAt < 0 || done < stopAt;
    }
    void end() override { ++ended; }

    int stopAt = -1;      // the step at which every stage is stopped; -1 never
    QStringList labels;   // the stages in order
    QList<int> steps;    // the steps each stage announced
    QList<int> reached;   // the last step each stage reported
    int ended = 0;        // stages ended
};

} // namespace kalvor::test
