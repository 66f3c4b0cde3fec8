#pragma once

#include "print/PrintProgress.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;

namespace kalvor {

// The progress window of long printouts: a bar and "Prekini", shown only
// once a stage has lasted a moment, so that short printouts show nothing.
// While it is shown the window keeps answering, and "Prekini" stops the
// stage at its next step.
class ProgressWindow : public PrintProgress
{
public:
    ProgressWindow();
    ~ProgressWindow() override;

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
