/*
 * Ends the edit on Return or Enter by moving the focus away, and emits focusLost whenever the
 * focus goes. Both ways of leaving thus reach the listener through focusOutEvent.
 */
#include "mainwindow/CustomTextEdit.h"

#include <QAbstractItemView>
#include <QKeyEvent>

CustomTextEdit::CustomTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

CustomTextEdit::~CustomTextEdit() = default;

void CustomTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // The keyboard goes on in the table the cell belongs to.
        QWidget *table = parentWidget();
        while (table && !qobject_cast<QAbstractItemView *>(table))
            table = table->parentWidget();
        if (table && table->isVisible())
            table->setFocus(Qt::OtherFocusReason);
        else
            clearFocus();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CustomTextEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class finishes its own handling first, so listeners find the editor already
    // settled.
    QTextEdit::focusOutEvent(event);
    emit focusLost();
}
