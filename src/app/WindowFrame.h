#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>

class QWidget;

// The light window frame (caption and border colours) of every top-level window. The window
// manager calls exist on Windows only; elsewhere the frame is the desktop's own and these
// functions check their arguments and do nothing.

void applyLightWindowFrame(QWidget *widget);

// Answers the title-bar hit test of the main window's menu area (Windows only); true when the
// native result was set.
bool handleNativeHitTest(QWidget *widget, const QByteArray &eventType, void *message, qintptr *result,
                         const QRect &area);

// Keeps a top-level window inside the available area of its screen (the screen less its task
// bars): a window larger than that area shrinks to it, its minimum size too, and a window that
// reaches over an edge moves inside. Ordinary windows and dialogs in the normal state are
// fitted; maximised, full-screen and minimised windows, pop-ups, tool tips and the splash are
// left to the window system. The frame the window manager draws around the window counts: its
// own once it is shown, else that of the window it belongs to; its top at least a usual title bar.
// The application calls it for every window it shows and for every window that returns to the
// normal state.
void fitWindowIntoScreen(QWidget *window);

// Fits the window into its screen again when the frame its window manager draws is no longer
// the one it had when it was last fitted: a window manager reports the frame some time after a
// window is shown, and a new one when the window leaves the maximised state, each time after
// the window has been fitted with the frame known then. Nothing for a window not fitted yet.
// The application calls it for every move and resize of a window.
void refitWindowWhenFrameChanged(QWidget *window);

// The least title bar a framed window is given room for: while no window shows the frame of its
// window manager yet (before the first window appears) and where the platform draws a thinner
// one.
inline constexpr int kAssumedTitleBarHeight = 30;

// The geometry (without frame) that a window of `geometry`, framed by `frame`, gets inside
// `available`: at most as large as the area less the frame, moved no further than needed.
QRect geometryInside(const QRect &geometry, const QMargins &frame, const QRect &available);
