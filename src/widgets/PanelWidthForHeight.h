#pragma once

#include <QObject>

class QWidget;

// Keeps a panel of word-wrapped texts wide enough that its lines fit the height its parent
// has: on a low window or at larger type the texts wrap into more lines than that height holds,
// and the panel takes more of the parent's width instead. Where the texts fit, the panel keeps
// the width its layout gives it.
class PanelWidthForHeight : public QObject
{
    Q_OBJECT

public:
    // The guard belongs to the panel; it follows the parent's size and the panel's type.
    static void keep(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PanelWidthForHeight(QWidget *panel);
    void fit();

    QWidget *m_panel;
    int m_ownMinimum;
    bool m_fitting = false;
};
