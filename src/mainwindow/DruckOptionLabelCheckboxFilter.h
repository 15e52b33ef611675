#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;

// Installed on the label of a print option: a release of the left mouse button on the label
// toggles the option's check box.
class DruckOptionLabelCheckboxFilter : public QObject
{
    Q_OBJECT

public:
    DruckOptionLabelCheckboxFilter(QAbstractButton *checkBox, QObject *parent = nullptr);
    ~DruckOptionLabelCheckboxFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAbstractButton> m_checkBox;
};
