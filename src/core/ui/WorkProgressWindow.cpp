#include "core/ui/WorkProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace kalvor {

namespace {
// A stage shorter than this shows no window.
constexpr int kProgressShowAfterMs = 400;
// The bar moves at most this often, so that it costs the work little.
constexpr int kProgressRepaintMs = 50;
} // namespace

WorkProgressWindow::WorkProgressWindow() = default;

// A window still open belongs to the stage that ends it.
WorkProgressWindow::~WorkProgressWindow() = default;

void WorkProgressWindow::begin(const QString &label, int steps)
{
    end();
    m_label = label;
    m_steps = qMax(1, steps);
    m_started.start();
}

bool WorkProgressWindow::advance(int done)
{
    if (!m_dialog) {
        // Only a program with windows can show one.
        if (m_started.elapsed() < kProgressShowAfterMs || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return true;
        QWidget *owner = QApplication::activeWindow();
        m_dialog = new QProgressDialog(m_label, QStringLiteral("Prekini"), 0, m_steps, owner);
        m_dialog->setObjectName(QStringLiteral("workProgress"));
        m_dialog->setWindowTitle(owner && !owner->windowTitle().isEmpty() ? owner->windowTitle()
                                                                          : QStringLiteral("Kalvor"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
        m_shown.start();
    } else if (m_shown.elapsed() < kProgressRepaintMs) {
        return !m_dialog->wasCanceled();
    }
    m_shown.start();
    // A modal progress dialog handles the waiting events as it moves, the
    // click on "Prekini" among them.
    m_dialog->setValue(qBound(0, done, m_steps));
    return !m_dialog->wasCanceled();
}

void WorkProgressWindow::end()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    m_steps = 0;
}

} // namespace kalvor
