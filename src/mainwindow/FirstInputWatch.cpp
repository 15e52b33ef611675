#include "mainwindow/FirstInputWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

FirstInputWatch::FirstInputWatch(QWidget *window, std::function<void()> before)
    : QObject(window)
    , m_window(window)
    , m_before(std::move(before))
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstInputWatch::~FirstInputWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

namespace {
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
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
} // namespace

bool FirstInputWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (m_before && m_window && isUserInput(event->type()) && watched->isWidgetType()
        && ownerWindow(static_cast<QWidget *>(watched)) == m_window) {
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> before = std::move(m_before);
        m_before = {};
        // The watch may be gone once it has run.
        before();
        return false;
    }
    return QObject::eventFilter(watched, event);
}
