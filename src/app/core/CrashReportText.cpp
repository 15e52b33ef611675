/*
 * Collects system, font and log data into one plain-text report and shapes that text for a mailto:
 * link. buildCrashReportText() writes the system data and the font lines, then appends the crash
 * report file and the tail of the log, both read through DataFilePath::readWhole().
 * crashMailBody() shortens a finished report, and crashMailUrl() joins subject and body with the
 * address from supportMailAddress(). Nothing is cached between calls: fonts, files and the address
 * are looked up anew, so two reports of one session may differ.
 */
#include "app/core/CrashReportText.h"

#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/CrashHandler.h"
#include "app/core/DataFilePath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QSysInfo>
#include <QTextStream>
#include <QUrlQuery>

namespace {

// Counts the characters of introduction and report together, before any URL encoding; the note
// about a cut comes on top of it.
constexpr int kMailBodyLimit = 1800;
constexpr int kReportLogLines = 150;

const QString kMailIntro = QStringLiteral(
    "Bitte beschreiben Sie kurz, was Sie vor dem Absturz getan haben:\n\n\n\n"
    "--- Absturzbericht (automatisch erstellt) ---\n\n");

// Keeps an empty family name visible in the report, where otherwise only the label would stand.
QString orEmptyMark(const QString &s)
{
    return s.isEmpty() ? QStringLiteral("<leer>") : s;
}

// The cast gives null without an application object and also with a plain QCoreApplication; the
// family is then empty instead of being asked of QGuiApplication.
QString appFontFamily()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::font().family().trimmed()
               : QString();
}

QString systemFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().trimmed();
}

bool familyAvailable(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Compares names only: "Roboto" counts as a fallback, "inter" does not, and an empty UI family
// gives false.
bool fallbackActive()
{
    const QString ui = uiFontFamily().trimmed();
    return !ui.isEmpty() && ui.compare(QLatin1String("Inter"), Qt::CaseInsensitive) != 0;
}

bool systemAppFontActive()
{
    const QString app = appFontFamily();
    const QString system = systemFontFamily();
    // Both names must be non-empty, else two unknown families would count as a match.
    return !app.isEmpty() && !system.isEmpty() && app.compare(system, Qt::CaseInsensitive) == 0;
}

// QFontInfo names the family the font matching really chose, so for a family that is not installed
// the substitute appears here.
QString resolvedFamily(const QString &family)
{
    return orEmptyMark(QFontInfo(QFont(family)).family().trimmed());
}

} // namespace

QString fontCheckLine()
{
    // The five strings go into one arg() call, which replaces all markers in a single pass; a
    // family name containing "%1" is therefore left as it is.
    return QStringLiteral("Font-Check: Inter verfügbar=%1 | Inter-Fallback aktiv=%2 | UI-Zielfamilie=%3 | "
                          "QApplication-Familie=%4 | Windows-System-App-Font=%5")
        .arg(jaNein(familyAvailable(QStringLiteral("Inter"))), jaNein(fallbackActive()),
             orEmptyMark(uiFontFamily().trimmed()), orEmptyMark(appFontFamily()), jaNein(systemAppFontActive()));
}

QStringList fontDiagnosticsText()
{
    return {
        QStringLiteral("UI-Fontfamilie (AppTypography): %1").arg(orEmptyMark(uiFontFamily().trimmed())),
        QStringLiteral("QApplication::font().family(): %1").arg(orEmptyMark(appFontFamily())),
        QStringLiteral("System-GeneralFont: %1").arg(orEmptyMark(systemFontFamily())),
        QStringLiteral("Inter in QFontDatabase::families(): %1").arg(jaNein(familyAvailable(QStringLiteral("Inter")))),
        QStringLiteral("Roboto in QFontDatabase::families(): %1")
            .arg(jaNein(familyAvailable(QStringLiteral("Roboto")))),
        QStringLiteral("Inter aufgelöst zu: %1").arg(resolvedFamily(QStringLiteral("Inter"))),
        QStringLiteral("Roboto aufgelöst zu: %1").arg(resolvedFamily(QStringLiteral("Roboto"))),
        QStringLiteral("Fallback aktiv (UI-Font != Inter): %1").arg(jaNein(fallbackActive())),
        QStringLiteral("Windows-System-App-Font bewusst aktiv: %1").arg(jaNein(systemAppFontActive())),
        QStringLiteral("Windows-Hinweis: QApplication-Font darf systemnativ sein; Inter bleibt UI-Zielfont per "
                       "Stylesheet."),
    };
}

QString buildCrashReportText()
{
    QString text;
    QTextStream out(&text);
    out << "=== Qivo Absturzbericht ===\n";
    out << "Erstellt: " << QDateTime::currentDateTime().toString(Qt::ISODate) << "\n";
    out << "Version:  " << kQivoVersionMajor << "." << kQivoVersionMinor << "." << kQivoVersionPatch << "\n";
    out << "OS:       " << QSysInfo::prettyProductName() << "\n";
    out << "Kernel:   " << QSysInfo::kernelType() << " " << QSysInfo::kernelVersion() << "\n";
    out << "CPU:      " << QSysInfo::currentCpuArchitecture() << "\n\n";
    out << "Support:  " << fontCheckLine() << "\n\n";
    out << "--- Runtime-Diagnostik ---\n";
    out << "Qt-Version: " << qVersion() << "\n";
    // applicationFilePath() needs the application object; without one the label stands with an
    // empty value.
    out << "App-Pfad:   " << (QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString())
        << "\n";
    out << "App-Name:   " << QCoreApplication::applicationName() << "\n\n";
    out << "--- Font-Diagnostik ---\n";
    for (const QString &line : fontDiagnosticsText())
        out << line << "\n";
    out << "\n";

    // Both files of the settings folder pass the rule for data files: a FIFO or an oversized
    // file in their place is left out of the report.
    DataFilePath::ReadFailure failure;
    // readWhole() sets `failure` on success too, so one variable serves both reads.
    const QByteArray crash = DataFilePath::readWhole(AppPaths::crashReportPath(), DataFilePath::kSizeLimit, &failure);
    if (failure == DataFilePath::ReadFailure::None)
        out << "--- Crash-Log ---\n" << QString::fromUtf8(crash) << "\n\n";
    const QByteArray log = DataFilePath::readWhole(AppPaths::logFilePath(), DataFilePath::kSizeLimit, &failure);
    if (failure == DataFilePath::ReadFailure::None) {
        out << "--- Letzte Log-Eintraege ---\n";
        const QList<QByteArray> pieces = log.split('\n');
        // Starts at the last 150 pieces: 200 pieces begin at index 50, while 20 pieces would give
        // -130 and are raised to 0. A log ending in a newline has an empty last piece, which
        // counts as one of them.
        for (qsizetype i = std::max<qsizetype>(0, pieces.size() - kReportLogLines); i < pieces.size(); ++i)
            out << QString::fromUtf8(pieces.at(i)) << "\n";
    }
    out.flush();
    return text;
}

QString crashMailSubject()
{
    return QStringLiteral("Qivo Absturzbericht v%1.%2.%3")
        .arg(kQivoVersionMajor)
        .arg(kQivoVersionMinor)
        .arg(kQivoVersionPatch);
}

CrashMailBody crashMailBody(const QString &reportText)
{
    // The introduction has 115 characters, which leaves 1800 - 115 = 1685 for the report.
    const qsizetype room = kMailBodyLimit - kMailIntro.size();
    CrashMailBody result;
    QString report = reportText.left(room);
    // A report of exactly 1685 characters stays whole. One of 2000 loses 315 and gains the note of
    // 70, so the body has 115 + 1685 + 70 = 1870.
    if (reportText.size() > room) {
        report += QStringLiteral("\n\n[... Report gekuerzt – vollstaendiger Bericht in der Zwischenablage]");
        result.cut = true;
    }
    result.body = kMailIntro + report;
    return result;
}

QUrl crashMailUrl(const QString &subject, const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address literally, so a percent sign in it is not read as an escape.
    url.setPath(supportMailAddress(), QUrl::DecodedMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    query.addQueryItem(QStringLiteral("body"), body);
    url.setQuery(query);
    return url;
}

// Opens the settings file on each call, so a changed address counts at once. The default applies
// only when the key is absent; a key with an empty value gives an empty address.
QString supportMailAddress()
{
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Support/mailAddress"), QStringLiteral("support@qivo.example")).toString();
}
