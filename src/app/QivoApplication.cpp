#include "app/QivoApplication.h"

#include "app/ComboBoxNames.h"
#include "app/FixedSizeGrowth.h"
#include "app/KeyboardFocus.h"
#include "app/WheelOverControls.h"
#include "app/WindowFrame.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QVariant>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <QTimer>
#include <QWidget>

QivoApplication::QivoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installNativeEventFilter(&m_frameReports);
    KeyboardFocus::install(this);
    ComboBoxNames::install();
}

namespace {

// Set on a window that left the maximised or full-screen state until its next resize: the size
// the window system then gives it back is fitted into the screen.
const char *const kFitOnResize = "qivoFitOnResize";

} // namespace

bool QivoApplication::notify(QObject *receiver, QEvent *event)
{
    // Decide before delivery: the receiver may be gone once the event has been handled.
    const QEvent::Type type = event ? event->type() : QEvent::None;
    if (type == QEvent::Wheel && receiver && receiver->isWidgetType()) {
        auto *turned = static_cast<QWidget *>(receiver);
        if (QAbstractScrollArea *area = scrollAreaTakingWheel(turned)) {
            // The box passes the turn to the area it lies in, without taking the focus.
            const auto *wheel = static_cast<QWheelEvent *>(event);
            QWidget *viewport = area->viewport();
            QWheelEvent passed(turned->mapTo(viewport, wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                               wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source(), wheel->pointingDevice());
            const bool handled = QApplication::notify(viewport, &passed);
            event->setAccepted(passed.isAccepted());
            return handled;
        }
    }
    // Moves, resizes and state changes count for windows only: the children's come with every
    // layout pass and need nothing here.
    const bool geometryEvent = type == QEvent::WindowStateChange || type == QEvent::Resize || type == QEvent::Move;
    const bool windowEvent = receiver && receiver->isWidgetType()
                             && (type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::WinIdChange
                                 || (geometryEvent && static_cast<QWidget *>(receiver)->isWindow()));
    if (!windowEvent)
        return QApplication::notify(receiver, event);
    const Qt::WindowStates oldState =
        type == QEvent::WindowStateChange ? static_cast<QWindowStateChangeEvent *>(event)->oldState() : Qt::WindowNoState;

    const QPointer<QWidget> widget(static_cast<QWidget *>(receiver));
    const bool result = QApplication::notify(receiver, event);
    if (!widget)
        return result;
    QWidget *target = widget;
    switch (type) {
    case QEvent::Resize:
        if (target->property(kFitOnResize).toBool()) {
            target->setProperty(kFitOnResize, QVariant());
            fitWindowIntoScreen(target);
        }
        // The window manager moves and resizes a window when it frames it anew.
        refitWindowWhenFrameChanged(target);
        return result;
    case QEvent::Move:
        refitWindowWhenFrameChanged(target);
        return result;
    case QEvent::WindowStateChange:
        // A window back from maximised gets the size the window system kept for it, which may
        // be larger than the screen.
        if (target->isVisible() && (oldState & (Qt::WindowMaximized | Qt::WindowFullScreen))
            && !(target->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            target->setProperty(kFitOnResize, true);
            QTimer::singleShot(0, target, [target] { fitWindowIntoScreen(target); });
        }
        return result;
    default:
        break;
    }
    applyLightWindowFrame(target);
    if (type == QEvent::Show && target->isWindow())
        // A window shown at a larger font size grows its controls held at a size in pixels.
        FixedSizeGrowth::apply(target);
    if (type == QEvent::Show) {
        // Before a window appears it gets a size and place inside its screen; once shown, its
        // own frame is known and it is fitted again.
        fitWindowIntoScreen(target);
        QTimer::singleShot(0, target, [target] {
            applyLightWindowFrame(target);
            fitWindowIntoScreen(target);
        });
    }
    return result;
}
