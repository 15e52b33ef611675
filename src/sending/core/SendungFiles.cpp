/*
 * Builds the paths of a stored sending and of its copy for the client, and writes the JSON
 * document to a path. Both path functions check the sending name before they join it to a folder
 * and answer a refused name with an empty path. writeDocument() does not look at names, so the
 * caller has to test the path first.
 */
#include "sending/core/SendungFiles.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"
#include "clients/core/ClientFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace SendungFiles {

QString storedFolder()
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
}

QString storedSendingPath(const QString &name)
{
    if (!SafeFileNames::isPlainName(name))
        return {};
    return SafeFileNames::childPath(storedFolder(), name + QStringLiteral(".json"));
}

QString clientCopyFileName(const QString &name)
{
    return name + QStringLiteral("___QiVO_Send.json");
}

QString clientCopyPath(const QString &nachname, const QString &vorname, const QString &name, QString *error)
{
    if (!SafeFileNames::isPlainName(name)) {
        if (error)
            *error = QStringLiteral("refused sending name \"%1\"").arg(SafeFileNames::printable(name));
        return {};
    }
    return ClientFolders::clientFilePath(nachname, vorname, clientCopyFileName(name), error);
}

bool writeDocument(const QString &path, const QJsonObject &document, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath() also succeeds when the folder is already there, so later writes pass here too.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    // The limit is the one SendungJson passes when it reads a document back. An empty text from
    // writeWithin() means success.
    const QString failure = FileWriting::writeWithin(path, QJsonDocument(document).toJson(QJsonDocument::Indented),
                                                     DataFilePath::kRecordSizeLimit);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

} // namespace SendungFiles
