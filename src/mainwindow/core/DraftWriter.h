#pragma once

#include "mainwindow/core/AblageFiles.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <memory>

class QThread;

// Writes the filing area's client drafts on a thread of its own, one after the other in the
// order they were given, so that a draft given later always ends up in the file: a write still
// waiting when a newer one for the same draft arrives is skipped. Copies of a filing area (the
// automatic saves) are written on the same thread, in turn, and never skipped. The document is built on that
// thread from what the caller took beforehand. The outcome of every write comes back on the
// thread of this object through `written`, failures logged there; by then the writer holds
// nothing of the job any more.
//
// Destroyed, it finishes every write given to it first.
class DraftWriter : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        QString draftKey;
        quint64 generation = 0;
        bool removal = false;
        // A newer write of the same draft came before this one started: nothing was done.
        bool superseded = false;
        AblageFiles::WriteStep step = AblageFiles::WriteStep::Done;
        QString error;
        // What `pictures` of a successful write gave.
        QList<QImage> pictures;
        // For copies: per file its path, how far the write came and the reason it failed.
        struct Copy
        {
            QString path;
            AblageFiles::WriteStep step = AblageFiles::WriteStep::Done;
            QString error;
        };
        QList<Copy> copies;
    };

    explicit DraftWriter(QObject *parent = nullptr);
    ~DraftWriter() override;

    // Queues the draft of `draftKey`, built by `document` on the writer's thread; returns the
    // number of this write (growing with every write and removal). Once the draft is written,
    // `pictures` (when given) makes the pictures the caller's rows keep, on the same thread.
    quint64 write(const QString &draftKey, std::function<QJsonObject()> document,
                  std::function<QList<QImage>()> pictures = {});
    // Queues the removal of the draft files of `draftKey`.
    quint64 remove(const QString &draftKey);
    // Queues copies of a filing area of the client `draftKey`: the document `document` builds,
    // written to each of `paths`.
    quint64 writeCopies(const QString &draftKey, std::function<QJsonObject()> document, const QStringList &paths);

    // True while a write or removal of `draftKey` (of any draft when empty) waits or runs.
    bool isPending(const QString &draftKey = QString()) const;
    // Waits until nothing of `draftKey` (of any draft when empty) waits or runs, then hands out
    // the outcomes that have come in (`written`) before it returns.
    void waitFor(const QString &draftKey = QString());

signals:
    void written(const DraftWriter::Outcome &outcome);

private:
    struct Job
    {
        QString draftKey;
        quint64 generation = 0;
        std::function<QJsonObject()> document;  // empty for a removal
        std::function<QList<QImage>()> pictures;
        QStringList copyPaths;  // a job of copies when not empty

        bool isDraft() const { return copyPaths.isEmpty(); }
    };

    quint64 queue(Job job);
    void run();
    Outcome carryOut(const Job &job) const;
    bool pendingLocked(const QString &draftKey) const;
    void deliver();
    static void log(const Outcome &outcome);

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    std::deque<Job> m_jobs;
    QString m_runningKey;
    bool m_running = false;
    bool m_stopping = false;
    quint64 m_lastGeneration = 0;
    std::deque<Outcome> m_outcomes;
    std::unique_ptr<QThread> m_thread;
};
