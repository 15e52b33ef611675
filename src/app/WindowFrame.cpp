#include "app/WindowFrame.h"

#include <QCursor>
#include <QWidget>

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
