/*
 * Wraps the C library calls that give a file a new name, so a test can end the process right after
 * that step. Each wrapper runs the real function first and passes the destination to killWhenNamed
 * only on success. SIGKILL cannot be caught, so no destructor or exit handler runs.
 */
#include "KillAfterName.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Kills this process when the environment names a file ending in `path`'s end.
void killWhenNamed(const char *path)
{
    // Read once, at the first successful call; later changes to the environment have no effect.
    // The match is a plain suffix: "a.json" also matches "/tmp/data.json".
    static const QByteArray name = qgetenv(kKillAfterNameVariable);
    if (!name.isEmpty() && path && QByteArray(path).endsWith(name))
        ::kill(::getpid(), SIGKILL);
}

template<typename Function>
Function next(const char *symbol)
{
    // RTLD_NEXT skips this object's own definition; otherwise the wrapper would find and call
    // itself without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

} // namespace

extern "C" {

int rename(const char *from, const char *to) noexcept
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    const int result = real(from, to);
    if (result == 0)
        killWhenNamed(to);
    return result;
}

// The destination is compared as passed, without resolving toFolder.
int renameat(int fromFolder, const char *from, int toFolder, const char *to) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    const int result = real(fromFolder, from, toFolder, to);
    if (result == 0)
        killWhenNamed(to);
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        killWhenNamed(to);
    return result;
}

int link(const char *from, const char *to) noexcept
{
    static const auto real = next<int (*)(const char *, const char *)>("link");
    const int result = real(from, to);
    if (result == 0)
        killWhenNamed(to);
    // After a failure nothing runs in between, so the caller still sees the real call's errno.
    return result;
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        killWhenNamed(to);
    return result;
}

} // extern "C"
