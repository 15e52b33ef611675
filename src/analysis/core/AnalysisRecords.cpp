#include "analysis/core/AnalysisRecords.h"

#include "app/core/AppPaths.h"
#include "clients/core/ClientFolders.h"
#include "databases/core/DatenbankFormJson.h"
#include "databases/core/EntryPictures.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>

namespace AnalysisRecords {

namespace {

const QString kStars = QString(59, QLatin1Char('*'));

QString trCamera(const char *text)
{
    return QCoreApplication::translate("Camera", text);
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString analysisFileName(const QDateTime &time, const QString &nachname, const QString &vorname)
{
    return time.toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss")) + QStringLiteral("___") + nachname
           + QLatin1Char('_') + vorname + QStringLiteral("___QiVO_Analyse.json");
}

QString analysesListEntry(const QDateTime &time, const QString &nachname, const QString &vorname)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + nachname + QLatin1Char(' ')
           + vorname;
}

QJsonObject buildAnalysisDocument(const QList<DatenbankForm> &rows, const QDateTime &time,
                                  const QImage &analysisImage, const QString &nachname, const QString &vorname,
                                  const QString &focusText, const QPixmap &focusPicture)
{
    QJsonObject destination;
    for (int i = 0; i < rows.size(); ++i)
        destination.insert(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0')), writeDatenbankFormJson(rows.at(i)));

    QJsonObject target;
    if (!analysisImage.isNull())
        target.insert(QStringLiteral("picture"), pixmapToBase64(QPixmap::fromImage(analysisImage), kJsonPictureLimit));
    target.insert(QStringLiteral("text"), vorname + QLatin1Char('_') + nachname);

    QJsonObject focus;
    focus.insert(QStringLiteral("text"), QStringLiteral("Fokus:\n") + focusText);
    if (!focusPicture.isNull())
        focus.insert(QStringLiteral("picture"), pixmapToBase64(focusPicture, kJsonPictureLimit));

    QJsonObject entry;
    entry.insert(QStringLiteral("datum"), time.toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("destination"), destination);
    entry.insert(QStringLiteral("target"), QJsonObject{{QStringLiteral("zeile0"), target}});
    entry.insert(QStringLiteral("focus"), QJsonObject{{QStringLiteral("zeile0"), focus}});
    return QJsonObject{{QStringLiteral("00001"), entry}};
}

SaveResult saveAnalysisFile(const QJsonObject &document, const QDateTime &time, const QString &nachname,
                            const QString &vorname)
{
    SaveResult result;
    const QString fileName = analysisFileName(time, nachname, vorname);
    // The client's folder check covers the file name too: the names are in both.
    const QString clientPath = ClientFolders::clientFilePath(nachname, vorname, fileName, &result.refusal);
    if (clientPath.isEmpty())
        return result;

    const QString testsFolder = AppPaths::ensureFolder(AppPaths::Folder::Tests);
    const QString clientFolder = ClientFolders::createClientFolder(nachname, vorname);
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);

    const QString testsPath = QDir(AppPaths::folder(AppPaths::Folder::Tests)).filePath(fileName);
    if (testsFolder.isEmpty() || !writeAtomically(testsPath, bytes)) {
        qWarning() << "Couldn't open save file.12";
        return result;
    }
    result.testsPath = testsPath;
    if (clientFolder.isEmpty() || !writeAtomically(clientPath, bytes)) {
        qWarning() << "Couldn't open save file.13";
        return result;
    }
    result.clientPath = clientPath;
    return result;
}

QString dayLogBlock(const QDateTime &time, const QList<DayLogDatabase> &databases, const QString &focusText,
                    const QString &resultLines)
{
    QString block = QLocale(QLocale::English).toString(time, QStringLiteral("dd-MMMM-yyyy  hh:mm:ss"));
    block += QStringLiteral("\n\n") + trCamera("Database(s):") + QLatin1Char('\n');
    for (const DayLogDatabase &database : databases) {
        block += QStringLiteral("    ") + database.path;
        if (database.pickedEntries >= 0)
            block += trCamera(" (%1 Einträge)").arg(database.pickedEntries);
        block += QLatin1Char('\n');
    }
    block += QLatin1Char('\n') + trCamera("Question: ") + QLatin1Char('\n');
    block += QStringLiteral("    ") + focusText + QLatin1Char('\n');
    block += QLatin1Char('\n') + trCamera("Results: ") + QLatin1Char('\n');
    block += resultLines;
    return block;
}

QString dayLogPath(const QDate &date)
{
    return QDir(AppPaths::folder(AppPaths::Folder::Sessions))
        .filePath(QStringLiteral("Sessions_from_") + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"));
}

bool appendDayLog(const QDateTime &time, const QString &block)
{
    if (AppPaths::ensureFolder(AppPaths::Folder::Sessions).isEmpty())
        return false;
    const QString path = dayLogPath(time.date());
    QByteArray content;
    if (QFile::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        content = old.readAll();
    }
    content += block.toUtf8();
    content += (QLatin1Char('\n') + kStars + QStringLiteral("\n\n\n")).toUtf8();
    if (!writeAtomically(path, content)) {
        qWarning() << "Day log could not be written:" << path;
        return false;
    }
    return true;
}

} // namespace AnalysisRecords
