/*
 * Builds the file key from a client's number and names, and carries a client's JSON file over to a
 * new key when the number changes. copyClipboardForNewNumber forms the old and new key by the same
 * rule, copies the file, then has sameFileContent hash both sides before it reports success.
 * Callers must tell two kinds of false apart in sameFileContent: an empty error text means the
 * contents differ, a filled one means the comparison itself failed. The old file stays where it
 * is.
 */
#include "clients/core/ClientClipboardFiles.h"

#include "app/core/FileWriting.h"
#include "app/core/DataFilePath.h"
#include "clients/core/ClientDatabaseRecords.h"
#include "clients/core/ClientDatabaseText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ClientDatabaseMigration {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

// Blanks are turned into underscores before the other characters, and the runs this leaves are
// collapsed afterwards: "Dr. Özil" becomes "Dr._Özil", then "Dr___zil", then "Dr_zil".
QString sanitizeClipboardKeyPart(const QString &name)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_\\-]"));
    static const QRegularExpression outerUnderscores(QStringLiteral("^_+|_+$"));
    QString part = name.simplified();
    part.replace(QLatin1Char(' '), QLatin1Char('_'));
    part.replace(unsafe, QStringLiteral("_"));
    // One replace pass only halves a run, so "____" would still leave "__"; the loop repeats until
    // no pair is left.
    while (part.contains(QLatin1String("__")))
        part.replace(QLatin1String("__"), QLatin1String("_"));
    part.remove(outerUnderscores);
    return part.isEmpty() ? QStringLiteral("client") : part;
}

QString clipboardFileKey(qint64 number, const QString &nachname, const QString &vorname)
{
    return QString::number(number) + QLatin1Char('_') + sanitizeClipboardKeyPart(nachname) + QLatin1Char('_')
           + sanitizeClipboardKeyPart(vorname);
}

bool copyClipboardForNewNumber(const QString &folder, const ClientNumberCorrection &correction, QString *error)
{
    if (error)
        error->clear();
    // A correction can also be recorded without a new number; the key is then unchanged and no
    // file has to follow.
    if (folder.isEmpty() || !correction.reassigned)
        return true;
    const QString oldKey = clipboardFileKey(correction.oldNumber, correction.nachname, correction.vorname);
    const QString newKey = clipboardFileKey(correction.newNumber, correction.nachname, correction.vorname);
    if (oldKey == newKey)
        return true;
    const QDir dir(folder);
    const QString oldFile = dir.filePath(oldKey + QStringLiteral(".json"));
    if (!QFileInfo::exists(oldFile))
        return true;
    if (!QDir().mkpath(folder)) {
        setError(error, ClientDatabaseText::tr("The clipboard folder could not be created: %1")
                            .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    const QString newFile = dir.filePath(newKey + QStringLiteral(".json"));
    // An existing target is never overwritten. Equal content counts as done, which lets a repeated
    // run succeed; different content stops the copy, because it may belong to someone else.
    if (QFileInfo::exists(newFile)) {
        QString compareError;
        if (sameFileContent(oldFile, newFile, &compareError))
            return true;
        if (compareError.isEmpty())
            setError(error, ClientDatabaseText::tr("A different clipboard already exists for the new client number: %1")
                                .arg(QDir::toNativeSeparators(newFile)));
        else
            setError(error, ClientDatabaseText::tr("Existing clipboards could not be compared: %1").arg(compareError));
        return false;
    }
    if (!FileWriting::copy(oldFile, newFile, FileWriting::Existing::Keep).isEmpty()) {
        setError(error, ClientDatabaseText::tr("The automatic clipboard could not be copied:\n%1\nto\n%2")
                            .arg(QDir::toNativeSeparators(oldFile), QDir::toNativeSeparators(newFile)));
        return false;
    }
    QString verifyError;
    // A copy that fails the check is removed again; left in place, it would be met as a differing
    // file by the next attempt and block it.
    if (!sameFileContent(oldFile, newFile, &verifyError)) {
        QFile::remove(newFile);
        setError(error,
                 ClientDatabaseText::tr("The copied automatic clipboard could not be verified: %1").arg(verifyError));
        return false;
    }
    return true;
}

bool sameFileContent(const QString &first, const QString &second, QString *error)
{
    if (error)
        error->clear();
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (!a.exists() || !b.exists()) {
        setError(error, ClientDatabaseText::tr("At least one comparison file is missing."));
        return false;
    }
    // Different sizes already prove different contents, so neither file is read and the error text
    // stays empty.
    if (a.size() != b.size())
        return false;
    const QByteArray digestA = fileSha256(first, error);
    if (digestA.isEmpty())
        return false;
    const QByteArray digestB = fileSha256(second, error);
    if (digestB.isEmpty())
        return false;
    return digestA == digestB;
}

QByteArray fileSha256(const QString &path, QString *error)
{
    if (error)
        error->clear();
    if (!QFileInfo(path).isFile()) {
        setError(error, DataFilePath::notRegularText(path));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, FileWriting::readFailureText(path, file.errorString()));
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        const QByteArray block = file.read(131072);
        // An empty block before the end is either a read error or a file that has no more to give.
        // Only the error may discard the digest; otherwise the data hashed so far is the whole
        // content.
        if (block.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                setError(error, FileWriting::readFailureText(path, file.errorString()));
                return {};
            }
            break;
        }
        hash.addData(block);
    }
    return hash.result();
}

} // namespace ClientDatabaseMigration

QString draftClientStorageKey(int nummer, const QString &nachname, const QString &vorname)
{
    return ClientDatabaseMigration::clipboardFileKey(nummer, nachname, vorname);
}
