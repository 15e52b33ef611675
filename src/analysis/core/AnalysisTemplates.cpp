/*
 * Loads and saves the template stores as JSON and translates between ticked databases and their
 * stored members. databaseMember builds the value that readMember later turns back into a path
 * with row IDs, and matchingMember finds the member that belongs to a leaf of the tree. Before
 * saving, write checks the file already there, so that content which could not be read is not
 * replaced unnoticed. As the whole file is replaced, the object passed in must hold every template
 * that is to remain.
 */
#include "analysis/core/AnalysisTemplates.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace AnalysisTemplates {

QString filePath(Store store)
{
    switch (store) {
    case Store::Databases:
        return AppPaths::folder(AppPaths::Folder::Settings) + QStringLiteral("/Templates_Databases.json");
    case Store::FocusTexts:
        return AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/Templates_Fokustexte.json");
    case Store::SendTexts:
        return AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/Templates_Sendetexte.json");
    }
    return QString();
}

QJsonObject load(Store store)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(filePath(store), DataFilePath::kSettingsFileSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        switch (store) {
        case Store::Databases:
            qWarning("Couldn't open save file.17");
            break;
        case Store::FocusTexts:
            qWarning("Couldn't open save file.18");
            break;
        case Store::SendTexts:
            qWarning("Couldn't open save file.");
            break;
        }
        return QJsonObject();
    }
    // Malformed JSON gives a null document, whose object() is empty. The text stores therefore end
    // up with an empty object too, only without a warning.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (store == Store::Databases && !document.isObject()) {
        qWarning("Invalid JSON document");
        return QJsonObject();
    }
    return document.object();
}

namespace {

// Whether something is at the path (a file, a FIFO, a folder, a dangling link).
bool present(const QString &path)
{
    // exists() follows links and is false for one whose target is missing, so the link itself is
    // asked for as well.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

bool hasUnreadableFile(Store store)
{
    const QString path = filePath(store);
    // A missing file is no obstacle; otherwise the first save of a store would be refused.
    if (!present(path))
        return false;
    DataFilePath::ReadFailure failure;
    const QByteArray content = DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return true;
    // Blank content holds no templates that could be lost, so it does not count as unreadable.
    return !content.trimmed().isEmpty() && !QJsonDocument::fromJson(content).isObject();
}

bool isRefusedUnread(Store store)
{
    const QString path = filePath(store);
    if (!present(path))
        return false;
    DataFilePath::ReadFailure failure;
    // The bytes are dropped, as only the kind of failure matters here. Malformed JSON that can be
    // read gives false.
    DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure);
    return failure != DataFilePath::ReadFailure::None;
}

bool write(Store store, const QJsonObject &object, const QString &failureLog, QString *error)
{
    const QString path = filePath(store);
    // Send texts get the stricter test, which also stops at content that is not a JSON object. For
    // the other two stores only a failed read stops the write.
    if (store == Store::SendTexts ? hasUnreadableFile(store) : isRefusedUnread(store)) {
        qWarning().noquote() << failureLog << "(the file holds no readable templates and is kept:" << path << ")";
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ")
                     + QCoreApplication::translate("Camera", "the file holds no readable templates and is kept");
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An empty string means success; otherwise it is the reason, which goes to the log and to the
    // caller.
    const QString failure =
        FileWriting::write(path, QJsonDocument(object).toJson(QJsonDocument::Indented), QIODevice::Text);
    if (!failure.isEmpty()) {
        qWarning().noquote() << failureLog << failure;
        if (error)
            *error = failure;
    }
    return failure.isEmpty();
}

Member readMember(const QJsonValue &value)
{
    Member member;
    if (value.isString()) {
        member.path = value.toString();
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        member.path = object.value(QStringLiteral("path")).toString();
        const QJsonArray ids = object.value(QStringLiteral("rowIds")).toArray();
        for (const QJsonValue &id : ids) {
            // A value that is not a number is skipped by itself; the IDs around it still count.
            if (!id.isDouble())
                continue;
            const double number = id.toDouble();
            // Only whole numbers that fit an int pass: 7 is kept, 7.5 fails because its whole part
            // 7 differs from it, and -1 and 2147483648 are out of range. Repeated IDs merge in the
            // set.
            if (number >= 0 && number == double(qint64(number)) && number <= 2147483647.0)
                member.rowIds.insert(int(number));
        }
    }
    return member;
}

// A name the template lacks still yields a member, with an empty path, so the result lines up with
// memberNames index by index.
QList<Member> readMembers(const QJsonObject &templateObject, const QStringList &memberNames)
{
    QList<Member> members;
    members.reserve(memberNames.size());
    for (const QString &name : memberNames)
        members.append(readMember(templateObject.value(name)));
    return members;
}

QString canonicalOrAbsolute(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QJsonValue databaseMember(const QString &path, bool hasSubset, const QSet<int> &subset)
{
    if (!hasSubset)
        return path;
    const QString canonical = canonicalOrAbsolute(path);
    if (subset.isEmpty())
        return canonical;
    QList<int> ids(subset.cbegin(), subset.cend());
    // A QSet has no fixed order; sorting makes the same picks give the same array in the file.
    std::sort(ids.begin(), ids.end());
    QJsonArray array;
    for (int id : ids)
        array.append(id);
    QJsonObject object;
    object.insert(QStringLiteral("path"), canonical);
    object.insert(QStringLiteral("rowIds"), array);
    return object;
}

// The result points into `members` and is valid only while that list lives unchanged.
const Member *matchingMember(const QList<Member> &members, const QString &leafPath)
{
    // The leaf's canonical form needs the file system, so it is worked out at most once, and only
    // when a member with row IDs has to be compared.
    QString leafCanonical;
    bool leafCanonicalKnown = false;
    for (const Member &member : members) {
        // Members that could not be read have an empty path and must not match an empty leaf path.
        if (member.path.isEmpty())
            continue;
        if (member.path == leafPath)
            return &member;
        // Members without row IDs match by exact text only, since databaseMember stores their path
        // just as it was passed in.
        if (member.rowIds.isEmpty())
            continue;
        if (!leafCanonicalKnown) {
            leafCanonical = canonicalOrAbsolute(leafPath);
            leafCanonicalKnown = true;
        }
        if (!leafCanonical.isEmpty() && leafCanonical == canonicalOrAbsolute(member.path))
            return &member;
    }
    return nullptr;
}

} // namespace AnalysisTemplates
