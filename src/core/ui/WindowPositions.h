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

// The place of a window on the screens: a rectangle whose title bar shows on
// a screen stays on that screen, one that lies off every screen (too little
// of its title bar visible to grab it) goes to the middle of the primary
// screen. Either way it fits the screen's free area: a larger size shrinks
// to it, and a window reaching past an edge moves in.
QRect PlacedOnScreen(const QRect &frame);

// Makes the window fit the screen it opens on (as PlacedOnScreen places it),
// counting its frame. A maximised or full-screen window is left alone.
void FitOnScreen(QWidget &window);

// From now on every window of the program fits the screen it opens on, each
// time it is shown: a size given in the code or stored for a larger screen
// shrinks to the screen.
void KeepWindowsOnScreen();

} // namespace kalvor
