#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QEvent;

// Installed on the label shown beside a check box: a left click on the label toggles the
// check box, and the click goes no further.
class LabelCheckboxEventFilter : public QObject
{
    Q_OBJECT

public:
    LabelCheckboxEventFilter(QAbstractButton *checkBox, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QAbstractButton> checkBox;
};
