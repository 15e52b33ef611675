#include "mainwindow/FirstInputWatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

FirstInputWatch::FirstInputWatch(QWidget *window, std::function<bool(bool)> waitNow)
    : QObject(window)
    , m_window(window)
    , m_waitNow(std::move(waitNow))
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstInputWatch::~FirstInputWatch()
{
    stopWatching();
}

namespace {

// Input that begins something: the watch holds it and all input after it.
bool beginsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Input that belongs to what began before: held once something is.
bool continuesInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonRelease || type == QEvent::MouseMove || type == QEvent::KeyRelease;
}

// The window a widget belongs to; for a menu, that of the widget that opened it.
const QWidget *ownerWindow(const QWidget *widget)
{
    const QWidget *window = widget->window();
    while (const auto *menu = qobject_cast<const QMenu *>(window)) {
        const QWidget *opener = menu->parentWidget();
        if (!opener)
            break;
        window = opener->window();
    }
    return window;
}

// The place on the screen of a place in the target: the window may have moved since the input
// came (it is maximised as it is shown), and a click means what lay under it in the window.
QPointF onScreen(QObject *target, const QPointF &position)
{
    if (target->isWindowType())
        return static_cast<QWindow *>(target)->mapToGlobal(position);
    return static_cast<QWidget *>(target)->mapToGlobal(position);
}

} // namespace

bool FirstInputWatch::isForWindow(QObject *watched) const
{
    // The window system's input reaches the window's native window first; input made for a
    // widget of it (by the program itself, or by a test) reaches the widget alone.
    if (watched->isWindowType())
        return watched == m_window->windowHandle();
    return watched->isWidgetType() && ownerWindow(static_cast<QWidget *>(watched)) == m_window;
}

bool FirstInputWatch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_watching || !m_window || !(beginsInput(type) || (m_holding && continuesInput(type)))
        || !isForWindow(watched) || (!m_holding && m_waitNow && !m_waitNow(watched->isWindowType())))
        return QObject::eventFilter(watched, event);
    m_holding = true;
    if (type == QEvent::ShortcutOverride) {
        // Taken as the window's own for now, so that no shortcut acts on it; the key itself, when
        // handed over, is offered to the shortcuts again.
        event->accept();
        return true;
    }
    m_held.push_back({QPointer<QObject>(watched), keep(event)});
    noteOpen(watched, event);
    return true;
}

void FirstInputWatch::noteOpen(QObject *target, QEvent *event)
{
    // A press whose release went elsewhere (a box of the start came up while the button or the
    // key was down, and took it) is given its release after it, where it was pressed: the click
    // or the key is answered whole.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int key = -int(mouse->button());
        if (event->type() == QEvent::MouseButtonRelease) {
            m_open.remove(key);
            return;
        }
        m_open.insert(key, {QPointer<QObject>(target),
                            [position = mouse->position(), button = mouse->button(),
                             modifiers = mouse->modifiers()](QObject *to) {
                                QMouseEvent made(QEvent::MouseButtonRelease, position, position, onScreen(to, position),
                                                 button, QGuiApplication::mouseButtons() & ~button, modifiers);
                                QCoreApplication::sendEvent(to, &made);
                            }});
        return;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->isAutoRepeat() || keyEvent->key() == 0)
            return;
        if (event->type() == QEvent::KeyRelease) {
            m_open.remove(keyEvent->key());
            return;
        }
        m_open.insert(keyEvent->key(), {QPointer<QObject>(target),
                                        [key = keyEvent->key(), modifiers = static_cast<const QInputEvent *>(keyEvent)->modifiers(),
                                         text = keyEvent->text()](QObject *to) {
                                            QKeyEvent made(QEvent::KeyRelease, key, modifiers, text);
                                            QCoreApplication::sendEvent(to, &made);
                                        }});
        return;
    }
    default:
        return;
    }
}

std::function<void(QObject *)> FirstInputWatch::keep(QEvent *event)
{
    // A mouse or wheel event shares its point with the device, which the next one changes: it is
    // kept by its values and made anew.
    if (auto *mouse = dynamic_cast<QMouseEvent *>(event)) {
        return [type = mouse->type(), position = mouse->position(), scene = mouse->scenePosition(),
                button = mouse->button(), buttons = mouse->buttons(), modifiers = mouse->modifiers(),
                timestamp = mouse->timestamp(), device = QPointer<const QPointingDevice>(mouse->pointingDevice())](QObject *target) {
            QMouseEvent made(type, position, scene, onScreen(target, position), button, buttons, modifiers,
                             device ? device.data() : QPointingDevice::primaryPointingDevice());
            made.setTimestamp(timestamp);
            QCoreApplication::sendEvent(target, &made);
        };
    }
    if (auto *wheel = dynamic_cast<QWheelEvent *>(event)) {
        return [position = wheel->position(), pixels = wheel->pixelDelta(), angle = wheel->angleDelta(),
                buttons = wheel->buttons(), modifiers = wheel->modifiers(), phase = wheel->phase(),
                inverted = wheel->inverted(), source = wheel->source(), timestamp = wheel->timestamp(),
                device = QPointer<const QPointingDevice>(wheel->pointingDevice())](QObject *target) {
            QWheelEvent made(position, onScreen(target, position), pixels, angle, buttons, modifiers, phase, inverted,
                             source, device ? device.data() : QPointingDevice::primaryPointingDevice());
            made.setTimestamp(timestamp);
            QCoreApplication::sendEvent(target, &made);
        };
    }
    if (auto *key = dynamic_cast<QKeyEvent *>(event)) {
        // Made anew, as the program's own: input handed over late is not taken for the keyboard's
        // state now (a Shift long released would count as held), and a key press is offered to
        // the shortcuts before it reaches its widget.
        return [type = key->type(), code = key->key(), modifiers = static_cast<QInputEvent *>(key)->modifiers(),
                scanCode = key->nativeScanCode(), virtualKey = key->nativeVirtualKey(),
                nativeModifiers = key->nativeModifiers(), text = key->text(), autoRepeat = key->isAutoRepeat(),
                count = key->count(), timestamp = key->timestamp()](QObject *target) {
            QKeyEvent made(type, code, modifiers, scanCode, virtualKey, nativeModifiers, text, autoRepeat, count);
            made.setTimestamp(timestamp);
            QCoreApplication::sendEvent(target, &made);
        };
    }
    return [kept = std::shared_ptr<QEvent>(event->clone())](QObject *target) {
        QCoreApplication::sendEvent(target, kept.get());
    };
}

void FirstInputWatch::release()
{
    stopWatching();
    const QPointer<FirstInputWatch> self(this);
    for (Held &open : m_open)
        m_held.push_back(std::move(open));
    m_open.clear();
    while (self && !m_held.empty()) {
        Held next = std::move(m_held.front());
        m_held.erase(m_held.begin());
        if (next.target)
            next.handOver(next.target);
    }
    if (self)
        m_holding = false;
}

void FirstInputWatch::drop()
{
    stopWatching();
    if (!m_held.empty())
        qDebug() << "The window closes:" << m_held.size() << "held input event(s) are dropped.";
    m_held.clear();
    m_open.clear();
    m_holding = false;
}

void FirstInputWatch::stopWatching()
{
    m_watching = false;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}
