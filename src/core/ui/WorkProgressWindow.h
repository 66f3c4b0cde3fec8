#pragma once

#include "core/WorkProgress.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;

namespace kalvor {

// The progress window of long work: a bar under the stage's text and
// "Prekini", shown only once a stage has lasted a moment, so that short work
// shows nothing. The window carries the title of the window the work was
// started from. While it is shown the program keeps answering, and "Prekini"
// stops the stage at its next step.
class WorkProgressWindow : public WorkProgress
{
public:
    WorkProgressWindow();
    ~WorkProgressWindow() override;

    void begin(const QString &label, int steps) override;
    bool advance(int done) override;
    void end() override;

private:
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    QElapsedTimer m_shown;
    QString m_label;
    int m_steps = 0;
};

} // namespace kalvor
