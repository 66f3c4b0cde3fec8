#pragma once

#include "core/db/ConnectWaiting.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace kalvor {

// The window of a connect that waits for another program: shown, as the
// splash is, on top of everything once a connect has waited for
// ConnectWaiting::noticeDelayMs(), with the reason and the button
// "Zaustavi program", which ends the program at once (the connect cannot
// be broken off, and nothing of the program's work is unsaved before its
// first connect or during a reconnect). It closes when the connect ends.
class ConnectWaitingWindow : public QWidget, public db::ConnectWaiting
{
    Q_OBJECT
public:
    // `afterConnect` runs after every connect (the program puts its
    // termination handlers back in place there); `stop` ends the program.
    explicit ConnectWaitingWindow(std::function<void()> afterConnect = {}, std::function<void()> stop = {});

    void poll() override;
    void waiting(const QString &databaseName) override;
    void connectEnded(bool waited) override;

    QString text() const;

private:
    QLabel *m_text;
    std::function<void()> m_afterConnect;
    std::function<void()> m_stop;
};

} // namespace kalvor
