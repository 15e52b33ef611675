/*
 * Decides from a file's name what it must contain, then tests the content for that. Databases are
 * handed on to DownloadedDatabase, JSON is read and parsed here, and other kinds pass without
 * being opened. Both checks answer alike, with an empty string for a whole file and a reason
 * otherwise, so a caller needn't know the kind.
 */
#include "network/core/DownloadedFile.h"

#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "network/core/DownloadedDatabase.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QFileInfo>

namespace {

std::function<void()> g_downloadCheckObserver;

} // namespace

void DownloadedFile::setCheckObserver(std::function<void()> observer)
{
    g_downloadCheckObserver = std::move(observer);
}

DownloadedFile::Kind DownloadedFile::kindOf(const QString &fileName)
{
    QString name = fileName;
    // An archive ("….archive", "….archive_local_3") takes the kind of the name before it.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // For "Kurs_pro.archive_local_1" the part after the last dot starts with "archive", so
    // "Kurs_pro" remains and its "_pro" makes it a database. A plain "Kurs_pro" has no such part
    // and stays Other. The word "archive" is matched in lower case only, the extensions in either
    // case.
    const bool archive = dot > 0 && QStringView(name).mid(dot + 1).startsWith(u"archive");
    if (archive)
        name.truncate(dot);
    const auto endsIn = [&name, archive](QLatin1String extension) {
        // An archive name has the dot of its original turned into "_".
        return name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive)
               || (archive && name.endsWith(QLatin1Char('_') + extension, Qt::CaseInsensitive));
    };
    if (endsIn(QLatin1String("pro")))
        return Kind::Database;
    if (endsIn(QLatin1String("json")))
        return Kind::Json;
    return Kind::Other;
}

QString DownloadedFile::problem(const QString &path, const QString &fileName)
{
    if (g_downloadCheckObserver)
        g_downloadCheckObserver();
    switch (kindOf(fileName)) {
    case Kind::Database:
        return DownloadedDatabase::problem(path);
    case Kind::Json: {
        // As the program's readers take a record: whole, up to their size limit.
        DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
        QString error;
        const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure, &error);
        // Asked before the general failure so that the message can give the file's real size
        // beside the limit.
        if (failure == DataFilePath::ReadFailure::TooLarge)
            return FileWriting::tooLargeToReadText(QFileInfo(path).size(), DataFilePath::kRecordSizeLimit);
        if (failure != DataFilePath::ReadFailure::None)
            return QCoreApplication::translate("DownloadedFile", "die empfangene Datei lässt sich nicht lesen (%1)")
                .arg(error);
        QJsonParseError parse;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
        // A body cut off in the middle of an object or array ends up here, because its closing
        // bracket is missing.
        if (parse.error != QJsonParseError::NoError)
            return QCoreApplication::translate("DownloadedFile", "unvollständig oder beschädigt: %1")
                .arg(FileWriting::jsonErrorText(parse, bytes));
        // Being free of parse errors isn't enough: the top level must be an object or an array. An
        // empty one passes.
        if (!document.isObject() && !document.isArray())
            return QCoreApplication::translate("DownloadedFile", "die Datei enthält kein JSON-Dokument");
        return QString();
    }
    case Kind::Other:
        break;
    }
    return QString();
}
