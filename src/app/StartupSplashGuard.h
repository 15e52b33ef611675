#pragma once

#include <QObject>

class QWidget;

// While the main window is being built, dialogs shown meanwhile push the splash aside; when
// the last of them hides, the splash comes back.
class StartupSplashGuard : public QObject
{
public:
    explicit StartupSplashGuard(QWidget *splash);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_splash = nullptr;
    int m_openDialogCount = 0;
};
