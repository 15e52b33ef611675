/*
 * Turns SIGTERM and SIGINT into a Qt signal by way of a pipe. The constructor makes the pipe, then
 * its notifier, then sets the handler; the destructor undoes these in the reverse order. The pipe
 * is global because a C handler is given no object to work on.
 */
#include "app/core/TerminationSignals.h"

#include <QDebug>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int g_terminationPipe[2] = {-1, -1};
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT};

void onTerminationSignal(int signalNumber)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const char number = char(signalNumber);
    // A full pipe already holds a request; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(g_terminationPipe[1], &number, 1);
    errno = savedErrno;
}

void setDisposition(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kTerminationSignals)
        ::sigaction(signalNumber, &action, nullptr);
}
#endif

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (g_terminationPipe[0] >= 0) {
        qWarning() << "TerminationSignals: already installed.";
        return;
    }
    // Non-blocking at both ends: the handler must not wait on a full pipe, and readPipe must come
    // back once the pipe is empty.
    if (::pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "TerminationSignals: no pipe:" << qt_error_string(errno);
        g_terminationPipe[0] = g_terminationPipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    setDisposition(onTerminationSignal);
    m_installed = true;
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_UNIX
    if (!m_installed)
        return;
    // The default action returns before the pipe closes, so a later signal finds no handler that
    // writes to a closed descriptor.
    setDisposition(SIG_DFL);
    delete m_notifier;
    ::close(g_terminationPipe[0]);
    ::close(g_terminationPipe[1]);
    g_terminationPipe[0] = g_terminationPipe[1] = -1;
#endif
}

void TerminationSignals::readPipe()
{
#ifdef Q_OS_UNIX
    char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(g_terminationPipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(int(numbers[i]));
    }
#endif
}
