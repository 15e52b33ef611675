#include "app/FrameReportFilter.h"

#include "app/WindowFrame.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#if __has_include(<xcb/xproto.h>)
#include <xcb/xproto.h>
#define QIVO_HAS_XCB_TYPES 1
#endif

bool FrameReportFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result)
#ifdef QIVO_HAS_XCB_TYPES
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    // Properties change often (the user time at every click): the window is looked up by its
    // handle, not searched among all widgets.
    const xcb_window_t id = static_cast<const xcb_property_notify_event_t *>(message)->window;
    QWidget *window = QWidget::find(WId(id));
    if (!window || !window->isWindow())
        return false;
    // Qt reads the new frame when it handles the event, after this filter.
    QTimer::singleShot(0, window, [target = QPointer<QWidget>(window)] {
        if (target)
            refitWindowWhenFrameChanged(target);
    });
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}
