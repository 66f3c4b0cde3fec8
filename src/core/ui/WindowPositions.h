#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace kalvor {

// The keys of one window's position in the user's window positions (`poz`):
// left and top, and width and height for a window whose size is kept too
// (empty names: the size is not kept).
struct WindowPositionKeys
{
    QString left;
    QString top;
    QString width;
    QString height;
};

// Puts the window where it was last closed, when a position is stored. A
// position that lies off every screen is moved onto the primary screen.
void RestoreWindowPosition(QWidget &window, const WindowPositionKeys &keys);
// Stores the window's position (and size) as it is now.
void StoreWindowPosition(const QWidget &window, const WindowPositionKeys &keys);

// A window rectangle that shows on some screen stays; one that lies off every
// screen (too little of its title bar visible to grab it) is moved onto the
// primary screen, keeping its size as far as the screen allows.
QRect PlacedOnScreen(const QRect &frame);

} // namespace kalvor
