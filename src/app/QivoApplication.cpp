#include "app/QivoApplication.h"

#include "app/WindowFrame.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

QivoApplication::QivoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool QivoApplication::notify(QObject *receiver, QEvent *event)
{
    // Decide before delivery: the receiver may be gone once the event has been handled.
    const QEvent::Type type = event ? event->type() : QEvent::None;
    const bool frameEvent = receiver && receiver->isWidgetType()
                            && (type == QEvent::Show || type == QEvent::WindowActivate
                                || type == QEvent::WinIdChange);
    if (!frameEvent)
        return QApplication::notify(receiver, event);

    const QPointer<QWidget> widget(static_cast<QWidget *>(receiver));
    const bool result = QApplication::notify(receiver, event);
    if (!widget)
        return result;
    applyLightWindowFrame(widget);
    if (type == QEvent::Show) {
        QWidget *target = widget;
        QTimer::singleShot(0, target, [target] { applyLightWindowFrame(target); });
    }
    return result;
}
