/*
 * Shows the outcome of a finished run in one warning box, with the short text in front and the
 * full list as its detail; an empty report returns before the box is built.
 */
#include "network/TransferSummary.h"

#include "app/Prompt.h"
#include "network/core/TransferReport.h"

#include <QCoreApplication>

void TransferSummary::show(const TransferReport &report, qsizetype total, QWidget *parent)
{
    if (report.isEmpty())
        return;
    PromptMessage message;
    message.parent = parent;
    message.icon = QMessageBox::Warning;
    message.title = QCoreApplication::translate("TransferSummary", "QiVO");
    // File names and the server's words: plain text.
    message.textFormat = Qt::PlainText;
    message.text = report.text(total);
    message.detailedText = report.details();
    Prompt::message(message);
}
