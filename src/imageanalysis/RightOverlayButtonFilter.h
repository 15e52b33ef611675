#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// Keeps a small button laid over the right end of its host (a check box with a settings
// button): on every resize and show of the host the button moves to the host's right edge,
// centred vertically. No event is consumed.
class RightOverlayButtonFilter : public QObject
{
    Q_OBJECT

public:
    RightOverlayButtonFilter(QWidget *host, QWidget *button, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> host;
    QPointer<QWidget> button;
};
