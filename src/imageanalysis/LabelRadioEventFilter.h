#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QEvent;

// Installed on the label shown beside a radio button: a left click on the label checks the
// radio button, and the click goes no further.
class LabelRadioEventFilter : public QObject
{
    Q_OBJECT

public:
    LabelRadioEventFilter(QAbstractButton *radioButton, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QAbstractButton> radioButton;
};
