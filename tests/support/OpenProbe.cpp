// The open functions of the C library, replaced for the test process. The file is compiled
// without the large-file redirections, so that open and open64 are two functions of their own.
#undef _FILE_OFFSET_BITS
#include "OpenProbe.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

enum class Watch {
    Opens,     // every open is refused and recorded
    Writes,    // opens for writing are refused, unrecorded
    NewFiles,  // a folder: creating a file in it is refused, unrecorded
    Changes,   // a folder: creating, removing and renaming its entries is refused, unrecorded
};

struct Watched
{
    dev_t device = 0;
    ino_t inode = 0;
    Watch kind = Watch::Opens;
};

constexpr int kMaxWatched = 64;
Watched g_watched[kMaxWatched];
std::atomic<int> g_count {0};
std::mutex g_mutex;
std::vector<std::string> g_attempts;

bool opensForWriting(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0;
}

bool isWatched(const struct stat &info, Watch kind, int count)
{
    for (int i = 0; i < count; ++i) {
        // A folder that refuses every change refuses new files too.
        const bool kindMatches = g_watched[i].kind == kind || (kind == Watch::NewFiles && g_watched[i].kind == Watch::Changes);
        if (kindMatches && g_watched[i].device == info.st_dev && g_watched[i].inode == info.st_ino)
            return true;
    }
    return false;
}

// The folder that holds the entry `path` names, relative to `dir`.
std::string folderOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return !slash ? std::string(".") : slash == path ? std::string("/") : std::string(path, slash);
}

// True when the entry `path`, relative to `dir`, lies in a folder that refuses changes.
bool changeRefused(int dir, const char *path)
{
    const int count = g_count.load(std::memory_order_acquire);
    if (count == 0 || !path)
        return false;
    // A path that ends in a slash names the entry before it.
    std::string entry(path);
    while (entry.size() > 1 && entry.back() == '/')
        entry.pop_back();
    struct stat info;
    return ::fstatat(dir, folderOf(entry.c_str()).c_str(), &info, 0) == 0 && isWatched(info, Watch::Changes, count);
}

// True when `path`, relative to `dir`, is a file that does not exist and `flags` would create
// it in a folder that refuses new files.
bool createsInRefusingFolder(int dir, const char *path, int flags, int count)
{
    if ((flags & O_CREAT) == 0 || errno != ENOENT)
        return false;
    struct stat info;
    return ::fstatat(dir, folderOf(path).c_str(), &info, 0) == 0 && isWatched(info, Watch::NewFiles, count);
}

// True when `path`, relative to `dir`, names a watched file (recorded), a file whose writes
// are refused and `flags` open it for writing, or a new file in a folder that refuses them.
bool refused(int dir, const char *path, int flags)
{
    const int count = g_count.load(std::memory_order_acquire);
    if (count == 0 || !path)
        return false;
    struct stat info;
    if (::fstatat(dir, path, &info, 0) != 0)
        return createsInRefusingFolder(dir, path, flags, count);
    // An unnamed file is made in the folder the path names.
    if ((flags & O_TMPFILE) == O_TMPFILE && isWatched(info, Watch::NewFiles, count))
        return true;
    for (int i = 0; i < count; ++i) {
        if (g_watched[i].device != info.st_dev || g_watched[i].inode != info.st_ino)
            continue;
        if (g_watched[i].kind == Watch::NewFiles || g_watched[i].kind == Watch::Changes)
            continue;
        if (g_watched[i].kind == Watch::Writes) {
            if (opensForWriting(flags))
                return true;
            continue;
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        g_attempts.emplace_back(path);
        // Who opened it: the crash report of the aborted process shows the caller.
        if (std::getenv("QIVO_OPEN_PROBE_ABORT"))
            std::abort();
        return true;
    }
    return false;
}

int fopenFlags(const char *mode)
{
    if (!mode)
        return O_RDONLY;
    const bool plus = std::strchr(mode, '+') != nullptr;
    if (mode[0] == 'r')
        return plus ? O_RDWR : O_RDONLY;
    return (plus ? O_RDWR : O_WRONLY) | O_CREAT | (mode[0] == 'w' ? O_TRUNC : 0);
}

bool needsMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

template <typename F>
F nextOnce(std::atomic<F> &slot, const char *name)
{
    F fn = slot.load();
    if (!fn) {
        fn = next<F>(name);
        slot.store(fn);
    }
    return fn;
}

using OpenFn = int (*)(const char *, int, ...);
using OpenAtFn = int (*)(int, const char *, int, ...);
using FopenFn = FILE *(*)(const char *, const char *);

int callOpen(const char *name, const char *path, int flags, mode_t mode)
{
    static std::atomic<OpenFn> open64Fn {nullptr}, openFn {nullptr};
    std::atomic<OpenFn> &slot = name[4] == '6' ? open64Fn : openFn;
    OpenFn fn = slot.load();
    if (!fn) {
        fn = next<OpenFn>(name);
        slot.store(fn);
    }
    return fn(path, flags, mode);
}

int callOpenAt(const char *name, int dir, const char *path, int flags, mode_t mode)
{
    static std::atomic<OpenAtFn> openat64Fn {nullptr}, openatFn {nullptr};
    std::atomic<OpenAtFn> &slot = name[6] == '6' ? openat64Fn : openatFn;
    OpenAtFn fn = slot.load();
    if (!fn) {
        fn = next<OpenAtFn>(name);
        slot.store(fn);
    }
    return fn(dir, path, flags, mode);
}

FILE *callFopen(const char *name, const char *path, const char *mode)
{
    static std::atomic<FopenFn> fopen64Fn {nullptr}, fopenFn {nullptr};
    std::atomic<FopenFn> &slot = name[5] == '6' ? fopen64Fn : fopenFn;
    FopenFn fn = slot.load();
    if (!fn) {
        fn = next<FopenFn>(name);
        slot.store(fn);
    }
    return fn(path, mode);
}

} // namespace

#define QIVO_PROBE_MODE(flags)                                                                     \
    mode_t mode = 0;                                                                               \
    if (needsMode(flags)) {                                                                        \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        mode = mode_t(va_arg(args, int));                                                          \
        va_end(args);                                                                              \
    }

extern "C" {

int open(const char *path, int flags, ...)
{
    QIVO_PROBE_MODE(flags)
    if (refused(AT_FDCWD, path, flags)) {
        errno = EACCES;
        return -1;
    }
    return callOpen("open", path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    QIVO_PROBE_MODE(flags)
    if (refused(AT_FDCWD, path, flags)) {
        errno = EACCES;
        return -1;
    }
    return callOpen("open64", path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...)
{
    QIVO_PROBE_MODE(flags)
    if (refused(dir, path, flags)) {
        errno = EACCES;
        return -1;
    }
    return callOpenAt("openat", dir, path, flags, mode);
}

int openat64(int dir, const char *path, int flags, ...)
{
    QIVO_PROBE_MODE(flags)
    if (refused(dir, path, flags)) {
        errno = EACCES;
        return -1;
    }
    return callOpenAt("openat64", dir, path, flags, mode);
}

// The checked forms the compiler calls under _FORTIFY_SOURCE.
int __open_2(const char *path, int flags)
{
    if (refused(AT_FDCWD, path, flags)) {
        errno = EACCES;
        return -1;
    }
    return callOpen("open", path, flags, 0);
}

int __open64_2(const char *path, int flags)
{
    if (refused(AT_FDCWD, path, flags)) {
        errno = EACCES;
        return -1;
    }
    return callOpen("open64", path, flags, 0);
}

FILE *fopen(const char *path, const char *mode)
{
    if (refused(AT_FDCWD, path, fopenFlags(mode))) {
        errno = EACCES;
        return nullptr;
    }
    return callFopen("fopen", path, mode);
}

FILE *fopen64(const char *path, const char *mode)
{
    if (refused(AT_FDCWD, path, fopenFlags(mode))) {
        errno = EACCES;
        return nullptr;
    }
    return callFopen("fopen64", path, mode);
}

// The removal and rename functions, declared by the C library as throwing nothing.
#define QIVO_PROBE_REFUSE(condition)                                                              \
    if (condition) {                                                                               \
        errno = EACCES;                                                                            \
        return -1;                                                                                 \
    }

int unlink(const char *path) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(AT_FDCWD, path))
    static std::atomic<int (*)(const char *)> fn {nullptr};
    return nextOnce(fn, "unlink")(path);
}

int unlinkat(int dir, const char *path, int flags) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(dir, path))
    static std::atomic<int (*)(int, const char *, int)> fn {nullptr};
    return nextOnce(fn, "unlinkat")(dir, path, flags);
}

int rmdir(const char *path) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(AT_FDCWD, path))
    static std::atomic<int (*)(const char *)> fn {nullptr};
    return nextOnce(fn, "rmdir")(path);
}

int remove(const char *path) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(AT_FDCWD, path))
    static std::atomic<int (*)(const char *)> fn {nullptr};
    return nextOnce(fn, "remove")(path);
}

int rename(const char *from, const char *to) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(AT_FDCWD, from) || changeRefused(AT_FDCWD, to))
    static std::atomic<int (*)(const char *, const char *)> fn {nullptr};
    return nextOnce(fn, "rename")(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(fromDir, from) || changeRefused(toDir, to))
    static std::atomic<int (*)(int, const char *, int, const char *)> fn {nullptr};
    return nextOnce(fn, "renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    QIVO_PROBE_REFUSE(changeRefused(fromDir, from) || changeRefused(toDir, to))
    static std::atomic<int (*)(int, const char *, int, const char *, unsigned int)> fn {nullptr};
    return nextOnce(fn, "renameat2")(fromDir, from, toDir, to, flags);
}

} // extern "C"

namespace {

bool addWatched(const QString &path, Watch kind)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const int count = g_count.load();
    struct stat info;
    if (count >= kMaxWatched || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    g_watched[count] = Watched {info.st_dev, info.st_ino, kind};
    g_count.store(count + 1, std::memory_order_release);
    return true;
}

} // namespace

bool OpenProbe::watch(const QString &path)
{
    return addWatched(path, Watch::Opens);
}

bool OpenProbe::refuseWrites(const QString &path)
{
    return addWatched(path, Watch::Writes);
}

bool OpenProbe::refuseNewFilesIn(const QString &folder)
{
    return addWatched(folder, Watch::NewFiles);
}

bool OpenProbe::refuseChangesIn(const QString &folder)
{
    return addWatched(folder, Watch::Changes);
}

void OpenProbe::reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_count.store(0);
    g_attempts.clear();
}

QStringList OpenProbe::takeAttempts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QStringList names;
    for (const std::string &name : g_attempts)
        names << QFile::decodeName(QByteArray::fromStdString(name));
    g_attempts.clear();
    return names;
}
