/*
 * Provides a frameless, always-on-top tool window whose colours swap once a second while it is
 * visible. showEvent resets the tick count and starts the timer, and hideEvent stops it, so
 * blinking follows visibility. Each timeout increments m_ticks and repaints by its parity. A
 * double-click hides the window, which stops the timer through hideEvent, and then emits
 * statusRequested.
 */
#include "vehicles/ui/TAlertForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace kalvor {

TAlertForm::TAlertForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TAlertForm"));
    setWindowTitle(QStringLiteral("Signaliziraj"));
    // Without auto-fill, the Window colour set in paintState would not paint this widget's
    // background.
    setAutoFillBackground(true);
    m_symbol = new QLabel(QStringLiteral("⚠"), this);
    m_symbol->setObjectName(QStringLiteral("symbol"));
    QFont big = m_symbol->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    m_symbol->setFont(big);
    m_text = new QLabel(QStringLiteral("Istek nekih periodika"), this);
    m_text->setObjectName(QStringLiteral("text"));
    QFont bold = m_text->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_text->setFont(bold);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_symbol);
    layout->addWidget(m_text);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TAlertForm::tick);
    // Starts in the odd colours; the first tick after showing is also odd, so the first visible
    // change comes at the second tick.
    paintState(true);
}

void TAlertForm::showAtTopRight()
{
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // QRect::right() is left + width - 1, hence the +1. For example, on a 1920-wide screen at
        // x 0, right is 1919 and a 300-wide window goes to x 1620, ending exactly at the edge.
        move(area.right() - frameGeometry().width() + 1, area.top());
    }
    show();
    raise();
    activateWindow();
}

bool TAlertForm::isBlinking() const
{
    return m_timer->isActive();
}

void TAlertForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restarting the count makes the first tick after each showing odd. A window hidden in the
    // even state keeps those colours until that tick.
    m_ticks = 0;
    m_timer->start();
}

void TAlertForm::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

void TAlertForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Hiding first stops the timer before any handler of statusRequested runs.
    hide();
    emit statusRequested();
}

void TAlertForm::tick()
{
    ++m_ticks;
    // Ticks 1, 3, 5 give the yellow panel; ticks 2, 4 give the red panel.
    paintState(m_ticks % 2 == 1);
}

void TAlertForm::paintState(bool odd)
{
    QPalette panel = palette();
    panel.setColor(QPalette::Window, odd ? QColor(Qt::yellow) : QColor(Qt::red));
    setPalette(panel);
    QPalette symbol = m_symbol->palette();
    symbol.setColor(QPalette::WindowText, odd ? QColor(Qt::red) : QColor(Qt::black));
    m_symbol->setPalette(symbol);
    QPalette text = m_text->palette();
    text.setColor(QPalette::WindowText, odd ? QColor(Qt::red) : QColor(Qt::yellow));
    m_text->setPalette(text);
}

} // namespace kalvor
