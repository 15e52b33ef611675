#pragma once

#include <QByteArray>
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
