#include "print/ui/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace kalvor {

namespace {
// A stage shorter than this shows no window.
constexpr int kShowAfterMs = 400;
// The bar moves at most this often, so that it costs the work little.
constexpr int kRepaintMs = 50;
} // namespace

ProgressWindow::ProgressWindow() = default;

// A window still open belongs to the stage that ends it.
ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::begin(const QString &label, int steps)
{
    end();
    m_label = label;
    m_steps = qMax(1, steps);
    m_started.start();
}

bool ProgressWindow::advance(int done)
{
    if (!m_dialog) {
        // Only a program with windows can show one.
        if (m_started.elapsed() < kShowAfterMs || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return true;
        m_dialog = new QProgressDialog(m_label, QStringLiteral("Prekini"), 0, m_steps, QApplication::activeWindow());
        m_dialog->setObjectName(QStringLiteral("printProgress"));
        m_dialog->setWindowTitle(QStringLiteral("Ispis"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
        m_shown.start();
    } else if (m_shown.elapsed() < kRepaintMs) {
        return !m_dialog->wasCanceled();
    }
    m_shown.start();
    // A modal progress dialog handles the waiting events as it moves, the
    // click on "Prekini" among them.
    m_dialog->setValue(qBound(0, done, m_steps));
    return !m_dialog->wasCanceled();
}

void ProgressWindow::end()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    m_steps = 0;
}

} // namespace kalvor
