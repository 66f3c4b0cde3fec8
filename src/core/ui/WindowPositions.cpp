/*
 * Keeps windows reachable on the screens present now. PlacedOnScreen looks for a screen that shows
 * enough of a frame's top strip, then clamps the frame into that screen's free area; when no
 * screen qualifies, it centres the frame on the primary screen instead. FitOnScreen applies this
 * to a widget after adding its window frame. KeepWindowsOnScreen installs an application-wide
 * event filter that calls FitOnScreen each time a top-level window, dialog or tool window is
 * shown. RestoreWindowPosition and StoreWindowPosition read and write the `poz` group of the user
 * settings file, and restore finishes with FitOnScreen.
 */
#include "core/ui/WindowPositions.h"

#include "core/Settings.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyle>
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
    QScreen *target = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect visible = strip.intersected(screen->availableGeometry());
        // A screen qualifies when its free area holds at least 100 pixels of the strip's width and
        // 10 of its height, or the whole width or height of a smaller frame. Screens are tried in
        // list order and the first match wins.
        if (visible.width() >= qMin(100, frame.width()) && visible.height() >= qMin(10, frame.height())) {
            target = screen;
            break;
        }
    }
    const bool offScreen = !target;
    if (offScreen)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return frame;
    const QRect area = target->availableGeometry();
    // The size is bounded before clamping, so in the qBound calls below the upper limit is never
    // below the lower one.
    QRect placed(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (offScreen) {
        placed.moveTopLeft(area.topLeft() + QPoint((area.width() - placed.width()) / 2,
                                                   (area.height() - placed.height()) / 2));
    } else {
        // right()+1 is one past the last column of the area. On an area spanning columns 0 to
        // 1919, an 800-wide frame can start at column 1120 at most.
        placed.moveLeft(qBound(area.left(), placed.left(), area.right() + 1 - placed.width()));
        placed.moveTop(qBound(area.top(), placed.top(), area.bottom() + 1 - placed.height()));
    }
    return placed;
}

void FitOnScreen(QWidget &window)
{
    if (window.isMaximized() || window.isFullScreen())
        return;
    // The window's position is that of its frame; the frame (title bar and
    // borders) is known once the window manager has framed the window, and
    // until then its title bar is reckoned at the style's height.
    QSize frame = window.frameGeometry().size() - window.size();
    if (frame.isNull())
        frame = QSize(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    // pos() is the top-left of the frame, so the outer rectangle adds the frame's size to the
    // client size; the resize below takes it off again.
    const QRect outer(window.pos(), window.size() + frame);
    const QRect placed = PlacedOnScreen(outer);
    // When nothing would change, the function returns early and the widget gets no resize or move.
    if (placed == outer)
        return;
    window.resize(placed.size() - frame);
    window.move(placed.topLeft());
}

namespace {

class ScreenFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                FitOnScreen(*widget);
        }
        // Returning false lets every event reach its target unchanged.
        return false;
    }
};

} // namespace

void KeepWindowsOnScreen()
{
    static QPointer<ScreenFit> fit;
    // The filter's parent is the application, and the QPointer clears when the filter is
    // destroyed. A later call under a new application therefore installs a fresh filter, while
    // repeated calls under the same application do nothing.
    if (fit || !qApp)
        return;
    fit = new ScreenFit(qApp);
    qApp->installEventFilter(fit);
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
    window.resize(frame.size());
    window.move(frame.topLeft());
    FitOnScreen(window);
}

void StoreWindowPosition(const QWidget &window, const WindowPositionKeys &keys)
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("poz"));
    // For a maximised window, normalGeometry() keeps the size and place it returns to. Otherwise
    // pos() is stored, which is the frame position that move() takes back on restore.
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
