#include "core/ui/WindowPositions.h"

#include "core/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace kalvor {

namespace {

// The strip at the top of a window that must lie on a screen for the user to
// reach it.
QRect titleStrip(const QRect &frame)
{
    return QRect(frame.left(), frame.top(), frame.width(), qMin(frame.height(), 30));
}

} // namespace

QRect PlacedOnScreen(const QRect &frame)
{
    const QRect strip = titleStrip(frame);
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect visible = strip.intersected(screen->availableGeometry());
        if (visible.width() >= qMin(100, frame.width()) && visible.height() >= qMin(10, frame.height()))
            return frame;
    }
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    const QRect area = primary->availableGeometry();
    QRect placed(frame.topLeft(), frame.size().boundedTo(area.size()));
    placed.moveTopLeft(area.topLeft() + QPoint(qMax(0, (area.width() - placed.width()) / 2),
                                               qMax(0, (area.height() - placed.height()) / 2)));
    return placed;
}

void RestoreWindowPosition(QWidget &window, const WindowPositionKeys &keys)
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("poz"));
    if (!store.contains(keys.left) || !store.contains(keys.top))
        return;
    QRect frame(store.value(keys.left).toInt(), store.value(keys.top).toInt(), window.width(), window.height());
    if (!keys.width.isEmpty() && store.contains(keys.width) && store.contains(keys.height)) {
        const int w = store.value(keys.width).toInt();
        const int h = store.value(keys.height).toInt();
        if (w > 100 && h > 100)
            frame.setSize(QSize(w, h));
    }
    frame = PlacedOnScreen(frame);
    window.resize(frame.size());
    window.move(frame.topLeft());
}

void StoreWindowPosition(const QWidget &window, const WindowPositionKeys &keys)
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("poz"));
    const QRect g = window.isMaximized() ? window.normalGeometry() : window.geometry();
    const QPoint topLeft = window.isMaximized() ? g.topLeft() : window.pos();
    store.setValue(keys.left, topLeft.x());
    store.setValue(keys.top, topLeft.y());
    if (!keys.width.isEmpty()) {
        store.setValue(keys.width, g.width());
        store.setValue(keys.height, g.height());
    }
}

} // namespace kalvor
