#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace kalvor {

// The stored position (and size) of a window in the per-user `poz` group:
// the keys of its left and top and, for a window whose size is kept too, of
// its width and height.
struct WindowPlacementKeys
{
    QString left;
    QString top;
    QString width = {};
    QString height = {};
};

// A stored frame moved onto the primary screen when its top-left corner lies
// off every screen (a screen unplugged since, a changed layout).
QRect PlaceOnScreen(const QRect &frame);

// Applies the stored values that are present; does nothing when the window
// has none stored.
void RestoreWindowPlacement(QWidget *window, const WindowPlacementKeys &keys);
// Writes the window's current position (and size).
void StoreWindowPlacement(const QWidget *window, const WindowPlacementKeys &keys);

} // namespace kalvor
