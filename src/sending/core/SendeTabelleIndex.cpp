/*
 * Keeps readings of a folder's JSON files in a table that a scanning thread and the callers share
 * under one mutex. A refresh raises an ask number and wakes the thread, which scans without
 * holding the lock, swaps in the new table and posts the number it answered back to the object's
 * own thread. The ready signal goes out once the newest ask is answered. The ask and answer
 * counters of the window thread need no lock because the scanning thread does not touch them.
 */
#include "sending/core/SendeTabelleIndex.h"

#include "app/core/DataFilePath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>

namespace {

// Both size and time must match before a kept reading is used again.
bool unchanged(const SendeTabelleIndex::Entry &known, const QFileInfo &info)
{
    return known.size == info.size() && known.modified == info.lastModified();
}

} // namespace

SendeTabelleIndex::SendeTabelleIndex(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    // Started in the constructor body, when the members that run uses are initialised. The thread
    // sleeps until the first refresh, as both guarded ask numbers are still 0.
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("SendeTabelleIndex"));
    m_thread->start(QThread::LowPriority);
}

SendeTabelleIndex::~SendeTabelleIndex()
{
    {
        // The flag is set under the mutex so that run cannot miss it between its check and its
        // wait. The thread uses members of this object, so it must have ended before they go.
        QMutexLocker lock(&m_mutex);
        m_stop = true;
    }
    m_wake.wakeAll();
    m_thread->wait();
}

QDateTime SendeTabelleIndex::fileTime(const QFileInfo &info)
{
    // Not every file system records a birth time; an invalid time leads on to the next choice.
    QDateTime time = info.birthTime();
    if (!time.isValid())
        time = info.metadataChangeTime();
    if (!time.isValid())
        time = info.lastModified();
    return time;
}

SendeTabelleIndex::Entry SendeTabelleIndex::readFile(const QString &folder, const QString &fileName)
{
    Entry entry;
    entry.fileName = fileName;
    entry.path = folder + QLatin1Char('/') + fileName;
    // Size and times are taken before the content, so a write that comes in between shows up as a
    // change at the next comparison.
    const QFileInfo info(entry.path);
    entry.size = info.size();
    entry.modified = info.lastModified();
    entry.created = fileTime(info);
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(entry.path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        entry.problem = CannotOpen;
        return entry;
    }
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
    // This also catches valid JSON whose top level is an array.
    if (!parsed.isObject()) {
        entry.problem = InvalidJson;
        return entry;
    }
    const QJsonObject whole = parsed.object();
    if (!whole.contains(QStringLiteral("sendeDaten"))) {
        entry.problem = MissingSendeDaten;
        return entry;
    }
    entry.problem = None;
    QJsonObject daten = whole.value(QStringLiteral("sendeDaten")).toObject();
    entry.searchName = daten.value(QStringLiteral("nameDirektSendung")).toString().trimmed();
    if (entry.searchName.isEmpty())
        entry.searchName = daten.value(QStringLiteral("nameSendung")).toString().trimmed();
    // These three keys replace stored ones of the same name.
    daten.insert(QStringLiteral("fileInfo_birthTime"), entry.created.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    daten.insert(QStringLiteral("fileName"), info.fileName());
    daten.insert(QStringLiteral("path"), entry.path);
    // A "sendeDaten" that is no object stays as it is: the list skips it with its own warning.
    entry.document.insert(QStringLiteral("sendeDaten"),
                          whole.value(QStringLiteral("sendeDaten")).isObject()
                              ? QJsonValue(daten)
                              : whole.value(QStringLiteral("sendeDaten")));
    return entry;
}

void SendeTabelleIndex::logProblem(const Entry &entry)
{
    switch (entry.problem) {
    case None:
        break;
    case CannotOpen:
        qWarning() << "Couldn't open save file.";
        break;
    case InvalidJson:
        qWarning() << "Invalid JSON file:" << entry.path;
        break;
    case MissingSendeDaten:
        qWarning() << "Missing 'sendeDaten' key in:" << entry.path;
        break;
    }
}

void SendeTabelleIndex::refresh()
{
    // Counting here makes isReady false at once, before the thread has even woken.
    ++m_asks;
    {
        QMutexLocker lock(&m_mutex);
        m_lastAsk = m_asks;
    }
    m_wake.wakeOne();
}

bool SendeTabelleIndex::isReady() const
{
    return m_asks > 0 && m_answered == m_asks;
}

QList<SendeTabelleIndex::Entry> SendeTabelleIndex::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.values();
}

SendeTabelleIndex::Entry SendeTabelleIndex::read(const QString &fileName)
{
    const QFileInfo info(m_folder + QLatin1Char('/') + fileName);
    {
        QMutexLocker lock(&m_mutex);
        const auto known = m_entries.constFind(fileName);
        if (known != m_entries.constEnd() && info.exists() && unchanged(*known, info))
            return *known;
    }
    Entry entry = readFile(m_folder, fileName);
    // A failed open is not stored here, so it does not push out an earlier reading.
    if (entry.problem != CannotOpen) {
        QMutexLocker lock(&m_mutex);
        m_entries.insert(fileName, entry);
    }
    return entry;
}

bool SendeTabelleIndex::isCurrent(const QString &fileName) const
{
    const QFileInfo info(m_folder + QLatin1Char('/') + fileName);
    QMutexLocker lock(&m_mutex);
    const auto known = m_entries.constFind(fileName);
    // This compares size and time only: an unchanged file with invalid JSON is current too.
    return known != m_entries.constEnd() && info.exists() && unchanged(*known, info);
}

void SendeTabelleIndex::run()
{
    for (;;) {
        QHash<QString, Entry> known;
        quint64 answers = 0;
        {
            QMutexLocker lock(&m_mutex);
            // The loop covers spurious wake-ups. Asks made during a scan have already moved
            // m_lastAsk on, so the thread does not wait: if asks 2 and 3 arrive during scan 1, one
            // more scan answers both.
            while (!m_stop && m_lastStarted == m_lastAsk)
                m_wake.wait(&m_mutex);
            if (m_stop)
                return;
            // One scan answers every ask made before it began.
            answers = m_lastStarted = m_lastAsk;
            known = m_entries;
        }
        QHash<QString, Entry> scanned;
        const QFileInfoList files =
            QDir(m_folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::NoSort);
        for (const QFileInfo &info : files) {
            {
                // Checked before each file, so that the destructor does not have to wait for the
                // whole folder.
                QMutexLocker lock(&m_mutex);
                if (m_stop)
                    return;
            }
            const auto previous = known.constFind(info.fileName());
            if (previous != known.constEnd() && unchanged(*previous, info)) {
                scanned.insert(info.fileName(), *previous);
                continue;
            }
            scanned.insert(info.fileName(), readFile(m_folder, info.fileName()));
        }
        {
            QMutexLocker lock(&m_mutex);
            // The table is replaced as a whole, which drops files that are gone from the folder.
            m_entries = scanned;
        }
        // Posted after the table is in place, so a receiver of ready finds the new entries.
        QMetaObject::invokeMethod(this, [this, answers] { deliver(answers); }, Qt::QueuedConnection);
    }
}

void SendeTabelleIndex::deliver(quint64 answers)
{
    m_answered = qMax(m_answered, answers);
    // An answer to ask 1 while ask 3 is open stays silent; the answer to 3 emits.
    if (isReady())
        emit ready();
}
