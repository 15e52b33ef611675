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
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Format)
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
    QString text;
    text.reserve(qMin<qsizetype>(name.size(), kShownLength + 1));
    for (const QChar c : name) {
        if (text.size() == kShownLength) {
            text += QChar(0x2026);
            break;
        }
        text += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ? QLatin1Char('?') : c;
    }
    return text;
}
