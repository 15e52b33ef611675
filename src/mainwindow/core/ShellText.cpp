/*
 * The name checks pass on to the shared list of forbidden letters, while the UTF-8 repair is done
 * here and returns its input at the first sign that the text was not misread.
 */
#include "mainwindow/core/ShellText.h"

#include "editor/core/ForbiddenNameLetters.h"

#include <QStringDecoder>

namespace ShellText {

QString problematicLetters()
{
    return forbiddenNameLetters();
}

bool containsProblematicLetter(const QString &text)
{
    return containsForbiddenNameLetter(text);
}

QString problematicLettersWarning()
{
    return QStringLiteral("Der Text enth\u00e4lt Zeichen, die in Dateinamen auf verschiedenen Systemen zu Problemen "
                          "f\u00fchren k\u00f6nnten.\n\nBitte nutzen Sie folgende Zeichen nicht:\n\n")
           + problematicLetters();
}

QString fixMisdecodedUtf8(const QString &text)
{
    const QChar aTilde(0x00C3);
    // UTF-8 writes U+0080 to U+00FF as the byte C2 or C3 and one more, so a misread umlaut leaves
    // one of these two characters.
    if (!text.contains(aTilde) && !text.contains(QChar(0x00C2)))
        return text;
    // A character beyond Latin-1 cannot have come from a byte: the text was not misread.
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return text;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(text.toLatin1());
    if (decoder.hasError() || decoded.contains(aTilde))
        return text;
    return decoded;
}

} // namespace ShellText
