#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QLineEdit;

// Posts a deselect of the line edit for the next turn of the event loop; dropped when the
// line edit is gone by then.
void deselectLineEditLater(QLineEdit *lineEdit);

// Keeps the text inside a spin box unselected: after a click, a focus-in or an Up or Down key
// on the spin box or its line edit, the line edit's selection is cleared as soon as the event
// loop runs again. The event itself always goes on.
class SpinBoxLineEditSelectionFilter : public QObject
{
    Q_OBJECT

public:
    SpinBoxLineEditSelectionFilter(QLineEdit *lineEdit, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleDeselect();

    QPointer<QLineEdit> lineEdit;
};
