/*
 * Reads and writes a window's position, and optionally its size, in the `poz` group of the
 * per-user INI settings file. On restore, a frame whose top-left corner is on no screen is moved
 * onto the primary screen. Restore and store each open their own QSettings, so they share only the
 * file and the key names.
 */
#include "core/ui/WindowPlacement.h"

#include "core/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace kalvor {

QRect PlaceOnScreen(const QRect &frame)
{
    if (QGuiApplication::screenAt(frame.topLeft()))
        return frame;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    const QRect area = primary->availableGeometry();
    QRect placed = frame;
    // Each side shrinks on its own to the free area, and then the frame is centred. For example, a
    // 2500x900 frame on a 1920x1040 area becomes 1920x900 at offset (0, 70).
    placed.setSize(frame.size().boundedTo(area.size()));
    placed.moveTopLeft(area.topLeft() + QPoint((area.width() - placed.width()) / 2,
                                               (area.height() - placed.height()) / 2));
    return placed;
}

void RestoreWindowPlacement(QWidget *window, const WindowPlacementKeys &keys)
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("poz"));
    if (!store.contains(keys.left) || !store.contains(keys.top))
        return;
    QRect frame(store.value(keys.left).toInt(), store.value(keys.top).toInt(), window->width(), window->height());
    if (!keys.width.isEmpty() && store.contains(keys.width) && store.contains(keys.height)) {
        const int w = store.value(keys.width).toInt();
        const int h = store.value(keys.height).toInt();
        // A stored size of 100 or less on either side is ignored, and the window keeps its current
        // size.
        if (w > 100 && h > 100)
            frame.setSize(QSize(w, h));
    }
    frame = PlaceOnScreen(frame);
    window->resize(frame.size());
    window->move(frame.topLeft());
}

void StoreWindowPlacement(const QWidget *window, const WindowPlacementKeys &keys)
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("poz"));
    const QPoint at = window->pos();
    store.setValue(keys.left, at.x());
    store.setValue(keys.top, at.y());
    if (!keys.width.isEmpty()) {
        store.setValue(keys.width, window->width());
        store.setValue(keys.height, window->height());
    }
}

} // namespace kalvor
