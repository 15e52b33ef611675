#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <memory>

class QFileInfo;
class QThread;

// What the send list knows of the stored sendings in one folder, kept in memory: for every
// "*.json" file its size and times and the send list's reading of it (the "sendeDaten" record
// with the file's creation time, name and path added, or why it could not be read). The
// project rows of a sending, which can be large, are not kept. A file is read again only when
// its size or modification time changed.
//
// The folder is scanned on a thread of its own (`refresh`, then `ready`), so searching
// hundreds of sendings never waits for their files; a single file can also be read at once on
// the calling thread (`read`), for the pages of the list.
class SendeTabelleIndex : public QObject
{
    Q_OBJECT

public:
    enum Problem { None, CannotOpen, InvalidJson, MissingSendeDaten };

    struct Entry
    {
        QString fileName;
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QDateTime created;     // birth time, else status change, else modification time
        Problem problem = CannotOpen;
        QJsonObject document;  // {"sendeDaten": {...}} when readable, else empty
        QString searchName;    // trimmed "nameDirektSendung", else trimmed "nameSendung"
    };

    explicit SendeTabelleIndex(const QString &folder, QObject *parent = nullptr);
    ~SendeTabelleIndex() override;

    QString folder() const { return m_folder; }

    // Scans the folder on the index's thread; `ready` follows. Calls while a scan runs start
    // one more scan after it.
    void refresh();
    // True when the last scan finished and no scan is asked for or running.
    bool isReady() const;
    // The files of the last scan, in no particular order.
    QList<Entry> entries() const;

    // The file read on the calling thread, or its kept reading when the file did not change.
    Entry read(const QString &fileName);
    // True when the index keeps a reading of the file as it is now.
    bool isCurrent(const QString &fileName) const;

    // The file read as the send list reads it (size and times as given).
    static Entry readFile(const QString &folder, const QString &fileName);
    // The send list's warning for an entry that could not be read.
    static void logProblem(const Entry &entry);
    // The creation time of a file as the send list sorts by it.
    static QDateTime fileTime(const QFileInfo &info);

signals:
    void ready();

private:
    void run();
    void deliver(quint64 covered);

    QString m_folder;
    std::unique_ptr<QThread> m_thread;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stop = false;
    quint64 m_lastAsk = 0;     // guarded: the number of the last scan asked for
    quint64 m_lastStarted = 0; // guarded: the ask the running or last scan answers
    quint64 m_asks = 0;        // window thread: scans asked for
    quint64 m_answered = 0;    // window thread: asks answered by a delivered scan
    QHash<QString, Entry> m_entries;  // guarded by m_mutex; file name -> entry
};
