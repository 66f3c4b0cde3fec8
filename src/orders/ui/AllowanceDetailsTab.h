#pragma once

#include "orders/ui/OrderTabPage.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace kalvor {

// "Detalji - obračun dnevnica": the stays of the journey in several
// countries. "Definiranje prelazaka državnih granica" opens the calculator
// with the order's stays and takes its result back; the totals per currency,
// the durations and the allowance count are shown, and when the journey's
// duration differs from the stays' a warning blinks with "Ispravi od-do".
class AllowanceDetailsTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit AllowanceDetailsTab(OrderEditing &editing, QWidget *parent = nullptr);

    // The warning's blinking: the picture is shown and hidden every 800 ms.
    static constexpr int kBlinkMilliseconds = 800;
    bool isBlinking() const;

    // "Definiranje prelazaka državnih granica"
    void defineBorderCrossings();
    // "Ispravi od-do"
    void correctDuration();

private:
    void refresh();
    void setWarning(bool on);

    QPushButton *m_define;
    QListWidget *m_totals;
    QLabel *m_staysDuration;
    QLabel *m_allowanceCount;
    QLabel *m_journeyDuration;
    QLabel *m_sectionDays;
    QFrame *m_warning;
    QLabel *m_warningPicture;
    QLabel *m_warningText;
    QPushButton *m_correct;
    QTimer *m_blink;
};

} // namespace kalvor
