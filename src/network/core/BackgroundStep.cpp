#include "network/core/BackgroundStep.h"

#include <QThread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

BackgroundStep::BackgroundStep(QObject *parent)
    : QObject(parent)
{
}

BackgroundStep::~BackgroundStep()
{
    if (m_thread) {
        m_thread->disconnect(this);
        m_thread->wait();
    }
}

bool BackgroundStep::start(std::function<void()> work, std::function<void()> done)
{
    if (m_thread)
        return false;
    m_thread.reset(QThread::create(std::move(work)));
    connect(m_thread.get(), &QThread::finished, this, [this, done = std::move(done)] {
        const std::function<void()> then = done;
        // finished() is sent just before the thread ends.
        std::unique_ptr<QThread> ended = std::move(m_thread);
        ended->wait();
        ended.reset();
        if (then)
            then();
    });
    m_thread->start();
    return true;
}

void BackgroundStep::returnFreedMemory()
{
#if defined(__GLIBC__)
    // glibc keeps freed memory of each thread's arena; a list of a hundred thousand files leaves
    // hundreds of MB there.
    malloc_trim(0);
#endif
}
