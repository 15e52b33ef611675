#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

// Watches the application for the first click, key or wheel turn meant for a window (its
// widgets and the menus it opens) and runs `before` once, before that input is delivered.
class FirstInputWatch : public QObject
{
public:
    FirstInputWatch(QWidget *window, std::function<void()> before);
    ~FirstInputWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_before;
};
