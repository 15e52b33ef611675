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
    if (!dialog || !dialog->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        ++m_openDialogCount;
        if (m_splash && m_splash->isVisible())
            m_splash->hide();
        dialog->raise();
        dialog->activateWindow();
    } else if (event->type() == QEvent::Hide) {
        bool due = false;
        if (m_openDialogCount > 0) {
            due = m_openDialogCount == 1;
            --m_openDialogCount;
        } else {
            due = true;
        }
        if (due && m_splash && m_splash->isHidden()) {
            m_splash->show();
            m_splash->raise();
        }
    }
    return false;
}
