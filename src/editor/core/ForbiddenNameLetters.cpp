/*
 * Searches a text for each character of one fixed list until one is found, so an empty text
 * passes.
 */
#include "editor/core/ForbiddenNameLetters.h"

QString forbiddenNameLetters()
{
    return QStringLiteral("<>:\"/\\|?*#&%$\u00a7{}");
}

bool containsForbiddenNameLetter(const QString &text)
{
    const QString letters = forbiddenNameLetters();
    for (const QChar letter : letters) {
        if (text.contains(letter))
            return true;
    }
    return false;
}
