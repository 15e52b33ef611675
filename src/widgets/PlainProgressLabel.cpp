/*
 * Swaps in a plain-text QLabel, which the dialog then owns; null is ignored.
 */
#include "widgets/PlainProgressLabel.h"

#include <QLabel>
#include <QProgressDialog>

void usePlainProgressLabel(QProgressDialog *dialog)
{
    if (!dialog)
        return;
    auto *label = new QLabel(dialog);
    label->setTextFormat(Qt::PlainText);
    dialog->setLabel(label);
}
