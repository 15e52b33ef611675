/*
 * Turns outside text into a form Qt shows literally; tool tips change only when needed.
 */
#include "app/core/OutsideText.h"

#include <QTextDocument>

QString OutsideText::html(const QString &text)
{
    return text.toHtmlEscaped();
}

QString OutsideText::toolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}
