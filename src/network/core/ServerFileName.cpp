#include "network/core/ServerFileName.h"

#include "app/core/SafeFileNames.h"

#include <QCoreApplication>

namespace {

constexpr int kShownLength = 60;

QString serverFileNameText(const char *text)
{
    return QCoreApplication::translate("ServerFileName", text);
}

// Marks that make a name show other than it is ("Rechnung\u202Efdp.pro" shows as
// "Rechnungorp.pdf").
bool turnsReadingDirection(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The code point at `i` (a surrogate pair read whole) and where the one before it starts.
char32_t codePointAt(const QString &name, qsizetype i)
{
    const QChar c = name.at(i);
    if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, name.at(i + 1));
    return c.unicode();
}

char32_t codePointBefore(const QString &name, qsizetype i)
{
    const QChar c = name.at(i - 1);
    if (c.isLowSurrogate() && i >= 2 && name.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(name.at(i - 2), c);
    return c.unicode();
}

bool isLetterOrMark(char32_t u)
{
    return QChar::isLetter(u) || QChar::isMark(u);
}

// Scripts whose letters never join or part by a joiner: there a joiner only makes a name that
// reads like another one.
bool isScriptWithoutJoiners(char32_t u)
{
    const QChar::Script script = QChar::script(u);
    return script == QChar::Script_Latin || script == QChar::Script_Greek || script == QChar::Script_Cyrillic
           || script == QChar::Script_Common || script == QChar::Script_Inherited;
}

bool isEmojiPart(char32_t u)
{
    const QChar::Category category = QChar::category(u);
    return category == QChar::Symbol_Other || category == QChar::Symbol_Modifier || u == 0xFE0F || u == 0x20E3;
}

// A joiner that is ordinary text where it stands: the zero-width non-joiner and joiner and the
// Mongolian vowel separator between letters of a script that uses them (Persian, Arabic,
// Indic scripts, Mongolian), and the joiner between the parts of an emoji.
bool isJoinerInItsPlace(const QString &name, qsizetype i)
{
    const char16_t u = name.at(i).unicode();
    if ((u != 0x200C && u != 0x200D && u != 0x180E) || i == 0 || i + 1 >= name.size())
        return false;
    const char32_t before = codePointBefore(name, i);
    const char32_t after = codePointAt(name, i + 1);
    if (isLetterOrMark(before) && isLetterOrMark(after))
        return !isScriptWithoutJoiners(before) || !isScriptWithoutJoiners(after);
    return u == 0x200D && isEmojiPart(before) && isEmojiPart(after);
}

bool hasKnownExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QStringView extension = QStringView(name).mid(dot + 1);
    return extension == u"pro" || extension == u"json" || extension.startsWith(u"archive");
}

} // namespace

QString ServerFileName::refusal(const QString &name)
{
    if (name.isEmpty())
        return serverFileNameText("kein Dateiname");
    if (name.size() > SafeFileNames::kPortableNameLength || name.toUtf8().size() > 255)
        return serverFileNameText("der Dateiname ist länger als %1 Zeichen").arg(SafeFileNames::kPortableNameLength);
    for (const QChar c : name) {
        if (turnsReadingDirection(c))
            return serverFileNameText("der Dateiname enthält Zeichen, die die Schreibrichtung umkehren");
    }
    // Invisible marks and other spaces make a name that reads like another one
    // ("Edelsteine\u200b.pro" beside "Edelsteine.pro").
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i).category() == QChar::Other_Format && !isJoinerInItsPlace(name, i))
            return serverFileNameText("der Dateiname enthält unsichtbare Formatzeichen (etwa ein Leerzeichen ohne Breite)");
    }
    for (const QChar c : name) {
        const QChar::Category category = c.category();
        if ((category == QChar::Separator_Space && c != QLatin1Char(' ')) || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return serverFileNameText("der Dateiname enthält ein anderes Leerzeichen als das gewöhnliche (etwa ein "
                                      "geschütztes Leerzeichen)");
    }
    if (!SafeFileNames::isPortableName(name) || name.startsWith(QLatin1Char('.')))
        return serverFileNameText("der Dateiname enthält unzulässige Zeichen (/ \\ < > : \" | ? * oder Steuerzeichen) "
                                  "oder beginnt mit einem Punkt");
    if (!hasKnownExtension(name))
        return serverFileNameText("die Dateiendung gehört zu keiner Dateiart, die abgeglichen wird (.pro, .json, Archiv)");
    return QString();
}

bool ServerFileName::isAcceptable(const QString &name)
{
    return refusal(name).isEmpty();
}

QString ServerFileName::shown(const QString &name)
{
    const QString whole = shownWhole(name);
    return whole.size() > kShownLength ? whole.left(kShownLength) + QChar(0x2026) : whole;
}

QString ServerFileName::shownWhole(const QString &name)
{
    QString text = name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool hidden = c.category() == QChar::Other_Control
                            || (c.category() == QChar::Other_Format && !isJoinerInItsPlace(name, i));
        if (hidden)
            text[i] = QLatin1Char('?');
    }
    return text;
}
