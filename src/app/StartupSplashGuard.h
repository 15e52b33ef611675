#pragma once

#include <QObject>

class QWidget;

// Until the splash has closed, the first dialog or box shown closes it for good, so that no
// box ever lies under the splash, which stays on top of every other window.
class StartupSplashGuard : public QObject
{
public:
    explicit StartupSplashGuard(QWidget *splash);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_splash = nullptr;
};
