#include "app/core/SettingsFile.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

// A change not yet written: a value set, or (without a value) a key removed with its subkeys.
struct SettingsChange
{
    QString key;  // the full key, groups included
    std::optional<QVariant> value;
};

namespace {

QString settingsTr(const char *text)
{
    return QCoreApplication::translate("SettingsFile", text);
}

// Whether the change touches the full key: the key itself or, for a removal, a key above it.
bool changeCovers(const SettingsChange &change, const QString &key)
{
    if (change.key == key)
        return true;
    return !change.value && (change.key.isEmpty() || key.startsWith(change.key + QLatin1Char('/')));
}

// The lines of an INI file that hold a key. QSettings writes every key on one line of its own,
// "key=value" (line breaks in values escaped), besides section heads and blank lines.
qsizetype keyLineCount(const QByteArray &bytes)
{
    qsizetype count = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.startsWith('[') && line.contains('='))
            ++count;
    }
    return count;
}

// What QSettings wrote is whole: a file cut short ends inside a line or lacks key lines.
bool isWholeIniFile(const QByteArray &bytes, qsizetype keys)
{
    if (bytes.isEmpty())
        return keys == 0;
    return bytes.endsWith('\n') && keyLineCount(bytes) == keys;
}

// Whether a new value differs from the stored one as the file would hold it: numbers, truth
// values and texts are stored as their text and read back as text. Anything else counts as
// different unless equal.
bool storedAlike(const QVariant &next, const QVariant &stored)
{
    if (next == stored)
        return true;
    switch (next.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
        return stored.typeId() == QMetaType::QString && next.toString() == stored.toString();
    default:
        return false;
    }
}

// Whether the changes alter what the file holds; a change that leaves it as it is writes nothing.
bool changesAlter(const QSettings &current, const std::vector<SettingsChange> &changes)
{
    const QStringList keys = current.allKeys();
    for (const SettingsChange &change : changes) {
        if (change.value) {
            if (!current.contains(change.key) || !storedAlike(*change.value, current.value(change.key)))
                return true;
        } else if (std::any_of(keys.cbegin(), keys.cend(),
                               [&change](const QString &key) { return changeCovers(change, key); })) {
            return true;
        }
    }
    return false;
}

QMutex g_reporterMutex;
SettingsFile::FailureReporter g_reporter;

// Logs the failure, keeps it for the next start and tells the reporter.
void reportSettingsFailure(const QString &text)
{
    qWarning().noquote() << "Einstellungen nicht gespeichert:" << text;
    // The text where it fits; on a disk too full even for that, an empty file still tells.
    const QString kept = SettingsFile::lastRunFailurePath();
    if (!FileWriting::write(kept, text.toUtf8()).isEmpty())
        FileWriting::write(kept, QByteArray());
    SettingsFile::FailureReporter reporter;
    {
        QMutexLocker lock(&g_reporterMutex);
        reporter = g_reporter;
    }
    if (reporter)
        reporter(text);
}

// Writes the file's values with the changes applied through a new file beside it (see the
// header); empty on success, else the failure text.
QString writeSettingsFile(const QString &target, const std::vector<SettingsChange> &changes)
{
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return FileWriting::failureText(target, FileWriting::reasonText(ENOENT));
    const bool existed = info.exists();
    QByteArray original;
    if (existed) {
        QFile file(target);
        if (!file.open(QIODevice::ReadOnly))
            return FileWriting::failureText(target, file.errorString());
        original = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return FileWriting::failureText(target, file.errorString());
    }
    const QDateTime modifiedBefore = existed ? info.lastModified() : QDateTime();

    const QString working = FileWriting::temporaryPathFor(target);
    const auto removeWorking = [&working] {
        QFile::remove(working);
        QFile::remove(working + QStringLiteral(".lock"));
    };
    QSettings::Status status = QSettings::NoError;
    qsizetype keys = 0;
    {
        // The values as they stand in the file now (QSettings reads it anew when it changed).
        const QSettings current(target, QSettings::IniFormat);
        if (!changesAlter(current, changes))
            return QString();
        QSettings next(working, QSettings::IniFormat);
        const QStringList currentKeys = current.allKeys();
        for (const QString &key : currentKeys)
            next.setValue(key, current.value(key));
        for (const SettingsChange &change : changes) {
            if (change.value)
                next.setValue(change.key, *change.value);
            else
                next.remove(change.key);
        }
        next.sync();
        status = next.status();
        keys = next.allKeys().size();
    }
    QByteArray written;
    if (status == QSettings::NoError) {
        QFile file(working);
        if (file.open(QIODevice::ReadOnly))
            written = file.readAll();
    }
    if (status != QSettings::NoError || !isWholeIniFile(written, keys)) {
        removeWorking();
        // QSettings does not tell why; the disk tells when asked for more than it took.
        const QString reason = FileWriting::refusalReason(target, written.size() + 4096);
        return FileWriting::failureText(
            target, reason.isEmpty() ? settingsTr("die Datei wurde nicht vollständig geschrieben") : reason);
    }
    if (existed && written == original) {
        removeWorking();
        return QString();
    }
    const QString committed = FileWriting::commitTemporary(working, target, written.size());
    if (!committed.isEmpty()) {
        removeWorking();
        return committed;
    }
    // Every QSettings of the program that read the old file notices the new one by its size and
    // time: the time moves on also when the new file was written within the old one's
    // millisecond.
    if (modifiedBefore.isValid() && QFileInfo(target).lastModified() <= modifiedBefore) {
        QFile file(target);
        if (file.open(QIODevice::ReadOnly))
            file.setFileTime(modifiedBefore.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return QString();
}

} // namespace

struct SettingsFile::Private
{
    QString path;
    bool directNative = false;  // a native store that is no file (the registry): QSettings writes it
    QStringList groups;
    std::vector<SettingsChange> changes;
    mutable std::unique_ptr<QSettings> reader;

    QString fullKey(const QString &key) const
    {
        QStringList parts = groups;
        if (!key.isEmpty())
            parts << key;
        return parts.join(QLatin1Char('/'));
    }

    QSettings &settings() const
    {
        if (!reader)
            reader = directNative ? std::make_unique<QSettings>() : std::make_unique<QSettings>(path, QSettings::IniFormat);
        return *reader;
    }

    // The unsaved change that decides the key, or null.
    const SettingsChange *changeFor(const QString &key) const
    {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            if (changeCovers(*it, key))
                return &*it;
        }
        return nullptr;
    }
};

SettingsFile::SettingsFile(const QString &path)
    : d(std::make_unique<Private>())
{
    d->path = path;
}

SettingsFile::SettingsFile(std::unique_ptr<Private> d)
    : d(std::move(d))
{
}

SettingsFile SettingsFile::nativeStore()
{
    auto d = std::make_unique<Private>();
    const QSettings native;
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // The registry and property lists are no INI files; Qt writes them itself.
    d->directNative = true;
#endif
    d->path = native.fileName();
    return SettingsFile(std::move(d));
}

SettingsFile::SettingsFile(SettingsFile &&other) noexcept = default;

SettingsFile::~SettingsFile()
{
    if (d)
        save();
}

QVariant SettingsFile::value(const QString &key, const QVariant &defaultValue) const
{
    const QString full = d->fullKey(key);
    if (const SettingsChange *change = d->changeFor(full))
        return change->value ? *change->value : defaultValue;
    return d->settings().value(full, defaultValue);
}

bool SettingsFile::contains(const QString &key) const
{
    const QString full = d->fullKey(key);
    if (const SettingsChange *change = d->changeFor(full))
        return change->value.has_value();
    return d->settings().contains(full);
}

void SettingsFile::setValue(const QString &key, const QVariant &value)
{
    d->changes.push_back({d->fullKey(key), value});
}

void SettingsFile::remove(const QString &key)
{
    d->changes.push_back({d->fullKey(key), std::nullopt});
}

void SettingsFile::beginGroup(const QString &prefix)
{
    d->groups << prefix;
}

void SettingsFile::endGroup()
{
    if (!d->groups.isEmpty())
        d->groups.removeLast();
}

QString SettingsFile::save()
{
    if (!d || d->changes.empty())
        return QString();
    const std::vector<SettingsChange> changes = std::move(d->changes);
    d->changes.clear();
    QString failure;
    if (d->directNative) {
        QSettings &native = d->settings();
        for (const SettingsChange &change : changes) {
            if (change.value)
                native.setValue(change.key, *change.value);
            else
                native.remove(change.key);
        }
        native.sync();
        if (native.status() != QSettings::NoError)
            failure = FileWriting::failureText(d->path, settingsTr("die Einstellungen ließen sich nicht schreiben"));
    } else {
        failure = writeSettingsFile(d->path, changes);
        // Reads from here on see the file as it is now.
        if (d->reader)
            d->reader->sync();
    }
    if (!failure.isEmpty())
        reportSettingsFailure(failure);
    return failure;
}

QString SettingsFile::fileName() const
{
    return d->path;
}

void SettingsFile::setFailureReporter(FailureReporter reporter)
{
    QMutexLocker lock(&g_reporterMutex);
    g_reporter = std::move(reporter);
}

QString SettingsFile::lastRunFailurePath()
{
    return AppPaths::folder(AppPaths::Folder::Settings) + QStringLiteral("/settings_not_saved.txt");
}

bool SettingsFile::lastRunFailure(QString *text)
{
    // Read at start-up: a FIFO or a device in its place is never opened.
    DataFilePath::ReadFailure failure;
    const QByteArray bytes =
        DataFilePath::readWhole(lastRunFailurePath(), DataFilePath::kSettingsFileSizeLimit, &failure);
    if (failure == DataFilePath::ReadFailure::NotRegular || failure == DataFilePath::ReadFailure::Unreadable)
        return false;
    // Only the program writes it, one failure text; more is not shown.
    if (text)
        *text = QString::fromUtf8(bytes.left(4096)).trimmed();
    return true;
}

void SettingsFile::forgetLastRunFailure(const QString &shown)
{
    // A newer failure kept since then stays for its own showing.
    QString kept;
    if (lastRunFailure(&kept) && kept == shown.trimmed())
        QFile::remove(lastRunFailurePath());
}
