#pragma once

#include <QAbstractNativeEventFilter>

// Watches the X11 window system for a change of a property of one of the program's windows: a
// window manager reports the frame it draws around a window that way (some time after the
// window was shown or left the maximised state, and after the window's last move or resize).
// The window is then fitted into its screen again when its frame is no longer the one it was
// fitted with (`refitWindowWhenFrameChanged`), once Qt has taken the new frame in. Nothing on
// other window systems.
class FrameReportFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
