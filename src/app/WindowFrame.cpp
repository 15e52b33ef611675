#include "app/WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <dwmapi.h>
#include <windows.h>
#endif

void applyLightWindowFrame(QWidget *widget)
{
    if (!widget || !widget->isWindow())
        return;
    // Never create a native window for a window that has none yet and is hidden.
    if (widget->internalWinId() == 0 && !widget->isVisible())
        return;
#ifdef Q_OS_WIN
    const HWND hwnd = reinterpret_cast<HWND>(widget->winId());
    if (!hwnd)
        return;
    const struct
    {
        DWORD attribute;
        DWORD value;
    } calls[] = {{19, FALSE}, {20, FALSE}, {35, 0x00FFFFFF}, {36, 0x002F2924}, {34, 0x00DED7D0}};
    for (const auto &c : calls)
        DwmSetWindowAttribute(hwnd, c.attribute, &c.value, sizeof(DWORD));
#endif
}

bool handleNativeHitTest(QWidget *widget, const QByteArray &eventType, void *message, qintptr *result,
                         const QRect &area)
{
    if (!widget || !result || area.isEmpty())
        return false;
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    if (static_cast<MSG *>(message)->message != WM_NCHITTEST)
        return false;
    const QPoint local = widget->mapFromGlobal(QCursor::pos());
    if (!area.contains(local, false))
        return false;
    *result = HTCLIENT;
    return true;
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    return false;
#endif
}

QRect geometryInside(const QRect &geometry, const QMargins &frame, const QRect &available)
{
    const QRect room = available.marginsRemoved(frame);
    if (room.isEmpty() || geometry.isEmpty())
        return geometry;
    const QSize size = geometry.size().boundedTo(room.size());
    const int x = qBound(room.left(), geometry.x(), room.right() + 1 - size.width());
    const int y = qBound(room.top(), geometry.y(), room.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

namespace {

// The frame the window manager draws around the window: its own once it has one, else that of
// the window it belongs to or of the active window (the same window manager draws them alike).
// A window with a frame keeps room for at least a usual title bar above it, also where no
// window shows its frame yet or the platform draws a thinner one.
QMargins frameOf(const QWidget *window)
{
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QWidget *active = QApplication::activeWindow();
    QMargins frame;
    for (const QWidget *candidate : {window, parent, active}) {
        const QWindow *handle = candidate ? candidate->windowHandle() : nullptr;
        if (handle && candidate->isVisible()) {
            frame = handle->frameMargins();
            if (!frame.isNull())
                break;
        }
    }
    if (!(window->windowFlags() & Qt::FramelessWindowHint))
        frame.setTop(qMax(frame.top(), kAssumedTitleBarHeight));
    return frame;
}

// The frame the window manager has reported for the window itself; none before it has.
QMargins ownFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

// The window's own frame when it was last fitted, kept on the window.
const char *const kFittedFrame = "qivoFittedFrame";

bool isFittedKind(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
        return false;
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

QScreen *screenOf(const QWidget *window)
{
    if (QScreen *screen = window->screen())
        return screen;
    if (const QWidget *parent = window->parentWidget())
        if (QScreen *screen = parent->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

void fitWindowIntoScreen(QWidget *window)
{
    if (!isFittedKind(window))
        return;
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    window->setProperty(kFittedFrame, QVariant::fromValue(ownFrame(window)));
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QRect target = geometryInside(window->geometry(), frame, available);
    if (target == window->geometry())
        return;
    // A window whose content asks for more than the screen has keeps the screen's size; its
    // content gets less room instead of its title bar going out of reach.
    const QSize minimum = window->minimumSize();
    if (minimum.width() > target.width() || minimum.height() > target.height())
        window->setMinimumSize(minimum.boundedTo(target.size()));
    window->setGeometry(target);
}

void refitWindowWhenFrameChanged(QWidget *window)
{
    if (!isFittedKind(window) || !window->isVisible())
        return;
    const QVariant fitted = window->property(kFittedFrame);
    if (fitted.isValid() && fitted.value<QMargins>() != ownFrame(window))
        fitWindowIntoScreen(window);
}
