/*
 * Shows the db::ConnectWaiting notices as a top-level, application-modal window. waiting() sets
 * the text, centres and shows the window and runs one event pass; poll() keeps it responsive while
 * the connect runs on its own thread; connectEnded() hides it if it was shown and runs the
 * afterConnect hook. The stop button calls the given stop function or, without one, ends the
 * process with _exit(1).
 */
#include "core/ui/ConnectWaitingWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <unistd.h>

namespace kalvor {

ConnectWaitingWindow::ConnectWaitingWindow(std::function<void()> afterConnect, std::function<void()> stop)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_afterConnect(std::move(afterConnect))
    , m_stop(std::move(stop))
{
    setObjectName(QStringLiteral("ConnectWaitingWindow"));
    setWindowTitle(QStringLiteral("Kalvor"));
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblCekanje"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);
    layout->addWidget(m_text);
    auto *button = new QPushButton(QStringLiteral("Zaustavi program"), this);
    button->setObjectName(QStringLiteral("btnZaustavi"));
    layout->addWidget(button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, [this] {
        // _exit skips atexit handlers and static destructors, so the process ends at once even
        // while the connect is still waiting.
        if (m_stop)
            m_stop();
        else
            ::_exit(1);
    });
}

QString ConnectWaitingWindow::text() const
{
    return m_text->text();
}

void ConnectWaitingWindow::poll()
{
    // Only a window that is shown needs the events: the connect runs on a
    // thread of its own meanwhile.
    if (isVisible())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void ConnectWaitingWindow::waiting(const QString &databaseName)
{
    m_text->setText(db::connectWaitingMessage(databaseName));
    adjustSize();
    // The window is centred on the primary screen; without a screen it keeps the position Qt gives
    // it.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    // One event pass lets the window paint before control goes back to the waiting connect.
    QApplication::processEvents();
}

void ConnectWaitingWindow::connectEnded(bool waited)
{
    // connectEnded runs for every connect, but only one that waited has shown the window;
    // afterConnect runs in both cases.
    if (waited)
        hide();
    if (m_afterConnect)
        m_afterConnect();
}

} // namespace kalvor
