#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWaitCondition>

#include <memory>

class QThread;

// Loads thumbnails of remedy-database entries on a thread of its own, so that a window listing
// thousands of entries decodes only the pictures of the rows it shows and never waits for a
// file. Each database is opened once, read-only, and kept open until reset() or until the
// loader goes. The newest request is served first: after a quick scroll the rows on screen
// come before those scrolled past.
class EntryThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    explicit EntryThumbnailLoader(const QSize &size, QObject *parent = nullptr);
    ~EntryThumbnailLoader() override;

    // Asks for the picture of row `id` of the database at `path`; `key` comes back with it.
    void request(int key, const QString &path, int id);
    // Drops every request not yet answered and closes the databases.
    void reset();

signals:
    // The picture of a request made since the last reset(); null when there is none.
    void loaded(int key, const QImage &image);

private:
    struct Request
    {
        int key = 0;
        QString path;
        int id = 0;
    };

    void run();
    void deliver(quint64 generation, int key, const QImage &image);

    const QSize m_size;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QList<Request> m_pending;
    quint64 m_generation = 0;  // written on the owner's thread only, under the mutex
    bool m_closeRequested = false;
    bool m_stop = false;
    std::unique_ptr<QThread> m_thread;
};
