#include "imageanalysis/SpinBoxLineEditSelectionFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

void deselectLineEditLater(QLineEdit *lineEdit)
{
    if (!lineEdit)
        return;
    QTimer::singleShot(0, lineEdit, [lineEdit] { lineEdit->deselect(); });
}

SpinBoxLineEditSelectionFilter::SpinBoxLineEditSelectionFilter(QLineEdit *lineEdit, QObject *parent)
    : QObject(parent)
    , lineEdit(lineEdit)
{
}

bool SpinBoxLineEditSelectionFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    // The line edit is looked at only when the deselect runs: while it is being destroyed it
    // still sends events here, and it is no line edit any more by then.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
        scheduleDeselect();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            scheduleDeselect();
        break;
    }
    default:
        break;
    }
    return false;
}

void SpinBoxLineEditSelectionFilter::scheduleDeselect()
{
    // The member is read when the call runs: a line edit gone by then is left alone, and a
    // filter gone by then takes its call with it.
    QTimer::singleShot(0, this, [this] {
        if (lineEdit)
            lineEdit->deselect();
    });
}
