#pragma once

#include <QObject>

class QLabel;

// Keeps a label of one or a few unwrapped lines at least as wide as its whole text in the type
// in force: a form that holds it at a least width of its own for the normal type would cut it at
// a larger one. Installed on the label, it widens the label's least width (never below the
// form's) each time the label is polished or its font, style or language changes.
class LabelTextRoom : public QObject
{
    Q_OBJECT

public:
    // The guard belongs to the label.
    static void keepWhole(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LabelTextRoom(QLabel *label);
    void fit();

    QLabel *m_label;
    int m_ownMinimum;
};
