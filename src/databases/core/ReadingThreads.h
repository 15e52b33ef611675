#pragma once

#include "databases/core/DatenbankForm.h"

#include <QList>

#include <functional>

class QThreadPool;

// The threads that read remedy databases for the merges, build the global-search index and
// seed the analysis's long number series.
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

// Asks the system to back a large block that is about to be written in full with large
// pages, so it is mapped in a few steps instead of one page fault per 4 KiB. Blocks under a
// few MiB and systems without such pages are left as they are.
void adviseLargeBlock(void *data, qsizetype bytes);

// Frees a merged list on a reading thread, after the reading work queued before it, so the
// caller does not wait for the records to be freed. The records must hold no pictures (as no
// merge gives them). With one thread the list is freed at once.
void releaseLater(QList<DatenbankForm> &&records);

} // namespace ReadingThreads
