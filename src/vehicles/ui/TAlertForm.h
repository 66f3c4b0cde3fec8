#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace kalvor {

// "Signaliziraj": a small borderless window with a large symbol and the text
// "Istek nekih periodika" that blinks every second while it is visible (odd
// ticks: the panel yellow, both texts red; even ticks: the panel red, the
// text yellow and the symbol black). A double-click hides it and asks for
// the status check of every kind.
class TAlertForm : public QWidget
{
    Q_OBJECT
public:
    explicit TAlertForm(QWidget *parent = nullptr);

    // Shows the window at the top right corner of the screen, in front.
    void showAtTopRight();
    int ticks() const { return m_ticks; }
    bool isBlinking() const;
    QLabel *symbol() const { return m_symbol; }
    QLabel *text() const { return m_text; }

signals:
    void statusRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void tick();
    void paintState(bool odd);

    QLabel *m_symbol = nullptr;
    QLabel *m_text = nullptr;
    QTimer *m_timer = nullptr;
    int m_ticks = 0;
};

} // namespace kalvor
