#include "mainwindow/CustomTextEdit.h"

CustomTextEdit::CustomTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

CustomTextEdit::~CustomTextEdit() = default;

void CustomTextEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    emit focusLost();
}
