/*
 * Watches for top-level dialogs being shown, closes the splash at the first and brings each to the
 * front, without ever consuming the event.
 */
#include "app/StartupSplashGuard.h"

#include <QDialog>
#include <QEvent>

StartupSplashGuard::StartupSplashGuard(QWidget *splash)
    : m_splash(splash)
{
}

bool StartupSplashGuard::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || event->type() != QEvent::Show)
        return false;
    // The show event comes before the dialog's window is mapped.
    if (m_splash && m_splash->isVisible())
        m_splash->close();
    // Later dialogs skip the splash but are still raised.
    m_splash = nullptr;
    dialog->raise();
    dialog->activateWindow();
    return false;
}
