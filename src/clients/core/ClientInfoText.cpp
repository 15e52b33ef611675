/*
 * Turns one client record, plus the times of files in that client's folder, into the text of the
 * information panel. The panel builder works from top to bottom, leaves out parts whose fields are
 * empty, and asks the file search twice, once for analysis files and once for sendings. The search
 * reads the disk on each call and keeps nothing, so its answer follows the folder as it is at that
 * moment. A separate check tells real names from placeholder ones.
 */
#include "clients/core/ClientInfoText.h"

#include "clients/core/ClientFolders.h"
#include "clients/core/KlientStruct.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// The client window's translation context.
struct KlientText
{
    Q_DECLARE_TR_FUNCTIONS(Klient)
};

} // namespace

QString lastFileTimeText(const KlientStruct &klient, const QStringList &nameFilters, const QString &fallback)
{
    // Names made only of spaces pass this test; clientFolderPath() then refuses them with an empty
    // path, which ends in the same fallback.
    if (klient.vorname.isEmpty() && klient.nachname.isEmpty())
        return fallback;
    const QString folder = ClientFolders::clientFolderPath(klient.nachname, klient.vorname);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return fallback;
    // One pass for the newest file (by modification time, the first name among equal times),
    // without sorting the whole folder.
    QDirIterator it(folder, nameFilters, QDir::Files | QDir::Hidden);
    QFileInfo newest;
    qint64 newestTime = 0;
    // A flag of its own is needed because 0 is no usable "nothing yet" mark: a file dated before
    // 1970 has a negative time and would never be taken.
    bool found = false;
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        const qint64 time = file.lastModified().toMSecsSinceEpoch();
        // Directory order is not fixed, so the name settles equal times: with "b.json" and
        // "a.json" both at 500, "a.json" wins whichever comes first.
        if (!found || time > newestTime || (time == newestTime && file.fileName() < newest.fileName())) {
            newest = file;
            newestTime = time;
            found = true;
        }
    }
    if (!found)
        return fallback;
    // Not every file system records a creation time; the modification time stands in then.
    QDateTime time = newest.birthTime();
    if (!time.isValid())
        time = newest.lastModified();
    // " Uhr" stays outside the format because its "h" would be read there as the hour.
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" Uhr");
}

QString buildClientInfoText(const KlientStruct &klient)
{
    // A record with a number but no names still gets the full panel.
    if (klient.nummer < 1 && klient.vorname.isEmpty() && klient.nachname.isEmpty())
        return KlientText::tr("Wähle links einen Klienten aus.");

    const QString paragraph = QStringLiteral("<br><br>");
    // Both names go in with one arg() call: with two chained calls, a last name containing "%2"
    // would be filled with the first name.
    QString text = QStringLiteral("<b>%1</b>, <b>%2</b>").arg(klient.nachname.toHtmlEscaped(),
                                                              klient.vorname.toHtmlEscaped())
                   + paragraph;
    if (!klient.geburtsdatum.isEmpty())
        text += KlientText::tr("geb. %1").arg(klient.geburtsdatum.toHtmlEscaped()) + paragraph;
    if (!klient.postleitzahl.isEmpty() || !klient.wohnort.isEmpty())
        text += klient.postleitzahl.toHtmlEscaped() + QLatin1Char(' ') + klient.wohnort.toHtmlEscaped() + paragraph;

    const QString lastScan = lastFileTimeText(klient, {QStringLiteral("*QiVO_Analyse*"), QStringLiteral("*Qivo_Analyse*")},
                                              KlientText::tr("Keine Analyse-Dateien gefunden"));
    text += KlientText::tr("Letzter Scan: %1").arg(lastScan) + paragraph;
    const QString lastSending = lastFileTimeText(klient, {QStringLiteral("*QiVO_Send*"), QStringLiteral("*Sendung*")},
                                                 KlientText::tr("Keine Sendung-Dateien gefunden"));
    text += KlientText::tr("Letzte Sendung: %1").arg(lastSending) + paragraph;

    if (!klient.bemerkung1.isEmpty() || !klient.bemerkung2.isEmpty()) {
        text += KlientText::tr("Bemerkung: ");
        if (!klient.bemerkung1.isEmpty())
            text += klient.bemerkung1.toHtmlEscaped() + QStringLiteral("<br>");
        if (!klient.bemerkung2.isEmpty())
            text += klient.bemerkung2.toHtmlEscaped();
    }
    return text;
}

bool klientHasRealName(const KlientStruct &klient)
{
    // These comparisons are exact, case included, and "Scan" counts only as a first name, "Anonym"
    // only as a last name.
    if (klient.vorname == QLatin1String("Klient") || klient.nachname == QLatin1String("Klient")
        || klient.vorname == QLatin1String("Scan") || klient.nachname == QLatin1String("Anonym"))
        return false;
    return !klient.vorname.trimmed().isEmpty() && !klient.nachname.trimmed().isEmpty();
}
