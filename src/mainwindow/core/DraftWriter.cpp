/*
 * Runs one background thread that works off a queue of draft writes, removals and copy jobs in the
 * order they came. The public calls only append a job under m_mutex and return its number; run
 * takes jobs out, carryOut does the file work without the lock, and the outcome goes into a second
 * queue. deliver empties that queue, logging and emitting each outcome, either through a queued
 * call or straight from waitFor. Both queues and the running state share m_mutex, and m_changed
 * wakes those who wait on them.
 */
#include "mainwindow/core/DraftWriter.h"

#include <QDebug>
#include <QThread>

#include <algorithm>

DraftWriter::DraftWriter(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<DraftWriter::Outcome>();
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("DraftWriter"));
    m_thread->start();
}

DraftWriter::~DraftWriter()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    // The thread takes every queued job before it ends: closing loses no draft. What failed
    // is still logged.
    m_thread->wait();
    // The outcomes left here are only logged, not emitted, because the queued calls to deliver no
    // longer arrive once this object is gone.
    for (const Outcome &outcome : m_outcomes)
        log(outcome);
}

quint64 DraftWriter::write(const QString &draftKey, std::function<QJsonObject()> document,
                           std::function<QList<QImage>()> pictures)
{
    return queue(Job{draftKey, 0, std::move(document), std::move(pictures), {}});
}

quint64 DraftWriter::remove(const QString &draftKey)
{
    return queue(Job{draftKey, 0, {}, {}, {}});
}

quint64 DraftWriter::writeCopies(const QString &draftKey, std::function<QJsonObject()> document,
                                 const QStringList &paths)
{
    return queue(Job{draftKey, 0, std::move(document), {}, paths});
}

quint64 DraftWriter::queue(Job job)
{
    const QMutexLocker lock(&m_mutex);
    // Numbered under the same lock as the append, so the numbers rise in exactly the order the
    // thread takes the jobs.
    job.generation = ++m_lastGeneration;
    const quint64 generation = job.generation;
    m_jobs.push_back(std::move(job));
    m_changed.wakeAll();
    return generation;
}

bool DraftWriter::pendingLocked(const QString &draftKey) const
{
    if (draftKey.isEmpty())
        return m_running || !m_jobs.empty();
    if (m_running && m_runningKey == draftKey)
        return true;
    return std::any_of(m_jobs.cbegin(), m_jobs.cend(), [&](const Job &job) { return job.draftKey == draftKey; });
}

bool DraftWriter::isPending(const QString &draftKey) const
{
    const QMutexLocker lock(&m_mutex);
    return pendingLocked(draftKey);
}

void DraftWriter::waitFor(const QString &draftKey)
{
    {
        QMutexLocker lock(&m_mutex);
        // The loop rechecks because m_changed is also woken for other drafts. The lock ends before
        // deliver, which takes the same non-recursive mutex. written is emitted on the calling
        // thread, for outcomes of other drafts too.
        while (pendingLocked(draftKey))
            m_changed.wait(&m_mutex);
    }
    deliver();
}

void DraftWriter::run()
{
    for (;;) {
        Job job;
        bool superseded = false;
        {
            QMutexLocker lock(&m_mutex);
            // Stopping alone doesn't end the loop: the thread returns only when the queue is empty
            // too, so jobs queued before the destructor still run.
            while (m_jobs.empty() && !m_stopping)
                m_changed.wait(&m_mutex);
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // With A, B, A waiting, the first A is skipped because a later A exists, then B and
            // the second A are carried out. A removal counts like a write here, so each can
            // supersede the other; copy jobs neither get skipped nor cause a skip.
            superseded = job.isDraft() && std::any_of(m_jobs.cbegin(), m_jobs.cend(), [&](const Job &later) {
                return later.isDraft() && later.draftKey == job.draftKey;
            });
            m_running = true;
            m_runningKey = job.draftKey;
        }
        Outcome outcome;
        if (superseded) {
            outcome.draftKey = job.draftKey;
            outcome.generation = job.generation;
            outcome.removal = !job.document;
            outcome.superseded = true;
        } else {
            outcome = carryOut(job);
        }
        // What the document was built from is let go here; rows shared with the caller's thread
        // are kept there until the outcome arrives (see `written`).
        job = Job();
        {
            const QMutexLocker lock(&m_mutex);
            // The outcome is stored before the running mark goes, under one lock, so a woken
            // waitFor finds it when it calls deliver.
            m_outcomes.push_back(std::move(outcome));
            m_running = false;
            m_runningKey.clear();
            m_changed.wakeAll();
        }
        QMetaObject::invokeMethod(this, &DraftWriter::deliver, Qt::QueuedConnection);
    }
}

DraftWriter::Outcome DraftWriter::carryOut(const Job &job) const
{
    Outcome outcome;
    outcome.draftKey = job.draftKey;
    outcome.generation = job.generation;
    outcome.removal = !job.document;
    if (!job.isDraft()) {
        const QJsonObject document = job.document();
        for (const QString &path : job.copyPaths) {
            Outcome::Copy &copy = outcome.copies.emplace_back();
            copy.path = path;
            // A failed copy keeps its step and error in its own entry, and the remaining paths are
            // still tried.
            copy.step = AblageFiles::writeDocument(path, document, &copy.error);
        }
        return outcome;
    }
    if (outcome.removal) {
        outcome.error = AblageFiles::removeDraftFiles(job.draftKey);
        if (!outcome.error.isEmpty())
            outcome.step = AblageFiles::WriteStep::Remove;
        return outcome;
    }
    outcome.step = AblageFiles::writeDraft(job.draftKey, job.document(), &outcome.error);
    if (outcome.step == AblageFiles::WriteStep::Done && job.pictures)
        outcome.pictures = job.pictures();
    return outcome;
}

void DraftWriter::log(const Outcome &outcome)
{
    if (outcome.superseded)
        return;
    for (const Outcome::Copy &copy : outcome.copies) {
        if (copy.step == AblageFiles::WriteStep::Open)
            qWarning() << "Couldn't open save file at" << copy.path << copy.error;
        else if (copy.step != AblageFiles::WriteStep::Done)
            qWarning() << "Failed to write to file at" << copy.path << copy.error;
    }
    if (!outcome.copies.isEmpty())
        return;
    if (outcome.removal) {
        if (outcome.step == AblageFiles::WriteStep::Done)
            qDebug().noquote() << "Entwurf leer, Dateien entfernt:" << outcome.draftKey;
        else
            qWarning().noquote() << "Entwurf leer, Dateien nicht entfernt:" << outcome.draftKey << outcome.error;
        return;
    }
    switch (outcome.step) {
    case AblageFiles::WriteStep::Folder:
        qWarning() << "Konnte Ordner fuer automatische Speicherungen nicht erstellen:" << outcome.error;
        break;
    case AblageFiles::WriteStep::Open:
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht oeffnen:" << outcome.error;
        break;
    case AblageFiles::WriteStep::Write:
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht schreiben:" << outcome.error;
        break;
    case AblageFiles::WriteStep::Commit:
        qWarning() << "Konnte Datei fuer automatische Speicherung nicht committen:" << outcome.error;
        break;
    case AblageFiles::WriteStep::Remove:
    case AblageFiles::WriteStep::Done:
        break;
    }
}

void DraftWriter::deliver()
{
    for (;;) {
        Outcome outcome;
        {
            const QMutexLocker lock(&m_mutex);
            if (m_outcomes.empty())
                return;
            outcome = std::move(m_outcomes.front());
            m_outcomes.pop_front();
        }
        // The lock is released by now, so a slot connected to written may queue another write or
        // call waitFor without blocking on itself.
        log(outcome);
        emit written(outcome);
    }
}
