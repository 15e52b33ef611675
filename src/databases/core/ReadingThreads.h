#pragma once

#include "databases/core/DatenbankForm.h"

#include <QList>

#include <functional>

class QThreadPool;

// The threads that read remedy databases for the merges and build the global-search index.
// The calling thread hands work to them and waits; every result is put together in the order
// of the input, so the outcome is the same on any number of threads. Work on the threads uses
// SQLite directly (never a Qt SQL connection) and logs nothing itself.
namespace ReadingThreads {

// The number of threads the work is spread over: the number set, or one per core.
int count();
// 0 means one per core; 1 keeps all the work on the calling thread.
void setCount(int threads);

// The pool of the reading threads, sized to count().
QThreadPool *pool();

// Calls work(part) for every part in [0, parts) and returns when all calls have finished;
// with one thread or one part everything runs on the calling thread, in order.
void forEachPart(int parts, const std::function<void(int part)> &work);

// Frees a merged list on a reading thread, after the reading work queued before it, so the
// caller does not wait for the records to be freed. The records must hold no pictures (as no
// merge gives them). With one thread the list is freed at once.
void releaseLater(QList<DatenbankForm> &&records);

} // namespace ReadingThreads
