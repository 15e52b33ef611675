/*
 * Defines the C library's open, write, close and link functions anew, so that calls from the
 * process and its libraries land here first, go on to the real function and are judged by path and
 * call stack. An open that creates, truncates or appends is a finding at once. An open of an
 * existing file is only remembered by descriptor and becomes a finding at the first write, unless
 * close() drops it before. Unnamed temporary files are judged when a link names them. The shared
 * lists sit behind one mutex, and nothing is judged before start() or after stop().
 */
#include "WriteWatch.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

// What the hooks share across threads. Every list is read and changed under the mutex, which is
// not recursive: a function that holds it must not call watched(), record() or forget().
struct State
{
    std::mutex mutex;
    // Absolute paths, set by start(); below() compares them as text with the absolute path of a
    // call.
    std::vector<std::string> folders;
    std::vector<std::string> excluded;
    // At most one entry for each pair of path and kind of write, see record().
    QList<WriteWatch::Finding> findings;
    QStringList routine;
    // Descriptors of files opened for writing in place by the program, not yet written.
    std::vector<std::pair<int, std::pair<std::string, std::string>>> inPlace;
};

// Built on first use, so a hook that runs while other static objects are still being set up finds
// it ready.
State &state()
{
    static State s;
    return s;
}

// Tested by the hooks without the mutex, so calls cost little while nothing is watched. It starts
// as false at load time, before any constructor runs.
std::atomic<bool> g_watching {false};
// Set while this thread reads its own call stack. Files opened or written by that work come back
// through the hooks and pass unjudged instead of recursing.
thread_local bool t_inside = false;

// Looks up the definition that follows this one in the search order, the C library's as a rule. A
// plain call by name would end in the hook again. Each hook keeps the result in a static, so the
// lookup happens once.
template<typename Function>
Function next(const char *symbol)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

// Makes a path absolute the way the kernel would take it: against the working directory for
// AT_FDCWD, else against the folder behind the descriptor. For example "a.txt" with a descriptor
// of /tmp/x gives "/tmp/x/a.txt". Links and ".." are not resolved. An empty result means the path
// could not be found out, and watched() turns it down.
std::string absolute(int folder, const char *path)
{
    if (!path)
        return {};
    if (path[0] == '/')
        return path;
    char base[4096] = {};
    if (folder == AT_FDCWD) {
        if (!::getcwd(base, sizeof base - 1))
            return {};
    } else {
        // The kernel shows an open descriptor as a link to its path.
        const std::string link = "/proc/self/fd/" + std::to_string(folder);
        const ssize_t n = ::readlink(link.c_str(), base, sizeof base - 1);
        if (n <= 0)
            return {};
        // readlink() writes no end mark. It was given one byte less than the buffer holds, so this
        // index stays in range.
        base[n] = 0;
    }
    return std::string(base) + "/" + path;
}

// The slash check keeps siblings apart: "/tmp/ab/f" is not below "/tmp/a", though the text begins
// the same. The folder itself does not count as below.
bool below(const std::string &path, const std::string &folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// True for a path below at least one watched folder and below no excluded one, so an exclusion
// wins whatever the order of the lists. Takes the mutex, so it must be called without it.
bool watched(const std::string &path)
{
    if (!g_watching || path.empty())
        return false;
    std::lock_guard<std::mutex> lock(state().mutex);
    bool inside = false;
    for (const std::string &folder : state().folders)
        inside = inside || below(path, folder);
    for (const std::string &folder : state().excluded)
        inside = inside && !below(path, folder);
    return inside;
}

// The routine's temporary files: ".<name>.<12 hex digits>.tmp" (FileWriting::temporaryPathFor).
bool routineTemporary(const std::string &path)
{
    // The name needs the leading dot, at least one character and exactly twelve lower-case hex
    // digits: ".a.txt.0123456789ab.tmp" matches, ".a.txt.tmp" does not. Only the file name is
    // looked at, not its folder.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{12}\\.tmp$"));
    return pattern.match(QFileInfo(QString::fromStdString(path)).fileName()).hasMatch();
}

// Goes by the file name of the loaded library. dladdr() may leave that name null, which counts as
// not the program's.
bool isProgramObject(const char *object)
{
    return object && (std::strstr(object, "libqivo_core") || std::strstr(object, "libqivo_ui"));
}

// Who called: empty when the call is none of the program's to judge (SQLite's, the test's, a
// lock file's, a library's on its own); else the demangled name of the program's nearest
// function, or "FileWriting" when the routine is on the stack.
std::string programCaller()
{
    // Callers beyond 128 frames are not seen, so a routine further out than that would not be
    // recognised.
    void *frames[128];
    const int count = ::backtrace(frames, 128);
    // The load address of the binary that holds this watch. Frames with the same base belong to
    // the watch or to the test compiled with it.
    static const void *self = [] {
        Dl_info info {};
        return ::dladdr(reinterpret_cast<void *>(&absolute), &info) ? info.dli_fbase : nullptr;
    }();
    // The first frames are this watch's own; the first one outside the test executable is the
    // caller of the hooked function. In a sanitized build the runtime's stand-in for
    // backtrace() comes before them.
    int first = 0;
    Dl_info info {};
    while (first < count && ::dladdr(frames[first], &info) && info.dli_fbase != self)
        ++first;
    while (first < count && ::dladdr(frames[first], &info) && info.dli_fbase == self)
        ++first;
    if (first >= count || (info.dli_fname && std::strstr(info.dli_fname, "libsqlite3")))
        return {};
    // The walk goes on after the nearest program function is found, because FileWriting may stand
    // further out and then decides the result. So only a look at all the frames can tell that the
    // routine was not involved.
    std::string nearest;
    for (int i = first; i < count; ++i) {
        if (!::dladdr(frames[i], &info))
            continue;
        // Compares the mangled name, in which 11 is the length of "FileWriting"; the prefix has 16
        // characters. A name nested in FileWriting begins this way.
        if (info.dli_sname && std::strncmp(info.dli_sname, "_ZN11FileWriting", 16) == 0)
            return "FileWriting";
        // QLockFile's files hold who holds a lock (QSettings takes one), not data.
        if (info.dli_sname && std::strncmp(info.dli_sname, "_ZN9QLockFile", 13) == 0)
            return {};
        // From here on only the two name checks above still matter. In particular the test's
        // frames, which lie outside the program's, no longer clear the call.
        if (!nearest.empty())
            continue;
        if (info.dli_fbase == self)
            return {};  // the test's own code
        if (isProgramObject(info.dli_fname)) {
            int status = 0;
            // Demangling allocates the text with malloc, hence the free() below. If it fails the
            // mangled name is kept, and "?" stands for a frame without a symbol.
            char *name = info.dli_sname ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status) : nullptr;
            nearest = name ? name : (info.dli_sname ? info.dli_sname : "?");
            std::free(name);
        }
    }
    return nearest;
}

// Keeps the first finding for a path and kind, so a file truncated ten times appears once, with
// the function that did it first. Takes the mutex itself.
void record(const std::string &path, const char *how, const std::string &function)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const WriteWatch::Finding &finding : std::as_const(state().findings)) {
        if (finding.path == QString::fromStdString(path) && finding.how == QLatin1String(how))
            return;
    }
    state().findings.append({QString::fromStdString(path), QString::fromLatin1(how), QString::fromStdString(function)});
}

// Judges an open; returns after it with its descriptor.
void judgeOpen(int folder, const char *rawPath, int flags, bool existedBefore, int fd)
{
    // A failed open changed nothing that has to be judged.
    if (fd < 0 || t_inside)
        return;
    // A read-only open still counts when it may create or empty the file.
    if ((flags & O_ACCMODE) == O_RDONLY && !(flags & (O_CREAT | O_TRUNC)))
        return;
#ifdef O_TMPFILE
    // O_TMPFILE consists of several bits, one of them shared with O_DIRECTORY, so the whole value
    // has to match.
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return;  // unnamed: judged when it gets a name
#endif
    const std::string path = absolute(folder, rawPath);
    if (!watched(path) || routineTemporary(path))
        return;
    // The mutex must be free here: files closed while the stack is read pass through forget(),
    // which locks it whatever t_inside says.
    t_inside = true;
    const std::string caller = programCaller();
    t_inside = false;
    if (caller.empty() || caller == "FileWriting")
        return;
    // The order decides the word: a new file opened with O_CREAT | O_TRUNC is "truncated", not
    // "created". What is left over is an existing file opened for writing without either flag, and
    // opening alone does not change it.
    if (flags & O_TRUNC)
        record(path, "truncated", caller);
    else if (flags & O_APPEND)
        record(path, "appended", caller);
    else if ((flags & O_CREAT) && !existedBefore)
        record(path, "created", caller);
    else {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().inPlace.push_back({fd, {path, caller}});
    }
}

// Turns a remembered descriptor into a finding and drops it, so later writes through it find
// nothing. The hooks call this before the real write, so the attempt counts whatever its outcome.
void judgeWrite(int fd)
{
    if (!g_watching || t_inside)
        return;
    std::pair<std::string, std::string> written;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        auto &open = state().inPlace;
        for (auto it = open.begin(); it != open.end(); ++it) {
            if (it->first == fd) {
                // Copied out so that record() runs after the lock is released; it takes the same
                // mutex.
                written = it->second;
                open.erase(it);
                break;
            }
        }
    }
    if (!written.first.empty())
        record(written.first, "written in place", written.second);
}

// Descriptor numbers are used again after a close. A stale entry would blame the old path for a
// write to another file.
void forget(int fd)
{
    if (!g_watching)
        return;
    std::lock_guard<std::mutex> lock(state().mutex);
    auto &open = state().inPlace;
    for (auto it = open.begin(); it != open.end(); ++it) {
        if (it->first == fd) {
            open.erase(it);
            return;
        }
    }
}

// Follows symbolic links, so a link whose target is missing counts as not existing.
bool exists(int folder, const char *path)
{
    struct stat status {};
    return ::fstatat(folder, path, &status, 0) == 0;
}

// A file that appears from an unnamed one: linkat from "/proc/self/fd/N" or with AT_EMPTY_PATH.
void judgeLink(int toFolder, const char *to, const char *from, int flags)
{
    if (!g_watching || t_inside)
        return;
    // Either form gives a name to an open file that had none. An ordinary hard link between two
    // names is not judged.
    const bool unnamed = (from && std::strncmp(from, "/proc/self/fd/", 14) == 0) || (flags & AT_EMPTY_PATH);
    if (!unnamed)
        return;
    const std::string path = absolute(toFolder, to);
    if (!watched(path) || routineTemporary(path))
        return;
    t_inside = true;
    const std::string caller = programCaller();
    t_inside = false;
    // A name given by the routine is not a finding but goes to the list behind routineFiles(),
    // once for each link.
    if (caller == "FileWriting") {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().routine << QString::fromStdString(path);
    } else if (!caller.empty()) {
        record(path, "linked", caller);
    }
}

// The mode argument is only passed along with these flags, and reading it when it is absent is
// undefined. The 0 returned otherwise is ignored by the real function.
int openMode(int flags, va_list arguments)
{
    bool needsMode = flags & O_CREAT;
#ifdef O_TMPFILE
    needsMode = needsMode || (flags & O_TMPFILE) == O_TMPFILE;
#endif
    return needsMode ? va_arg(arguments, int) : 0;
}

} // namespace

// Relative folders are made absolute here against the working directory of this moment. The flag
// goes up last, when the lists are filled.
void WriteWatch::start(const QStringList &folders, const QStringList &excluded)
{
    // backtrace() loads its unwinder on its first call; that happens here, not inside a hook.
    void *warm[2];
    (void)::backtrace(warm, 2);
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().folders.clear();
        state().excluded.clear();
        for (const QString &folder : folders)
            state().folders.push_back(QFileInfo(folder).absoluteFilePath().toStdString());
        for (const QString &folder : excluded)
            state().excluded.push_back(QFileInfo(folder).absoluteFilePath().toStdString());
        state().findings.clear();
        state().routine.clear();
        state().inPlace.clear();
    }
    g_watching = true;
}

// Leaves the lists as they are, so findings() and routineFiles() can be read afterwards, until the
// next start().
void WriteWatch::stop()
{
    g_watching = false;
}

QStringList WriteWatch::routineFiles()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().routine;
}

// Returns a copy made under the lock, so the caller can go through it while other threads still
// write.
QList<WriteWatch::Finding> WriteWatch::findings()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().findings;
}

extern "C" {

// Makes the hook for one name; #name is also the symbol looked up. Whether the file exists is
// asked before the real call, since afterwards a file just created could not be told from an old
// one. The real result is returned unchanged.
#define QIVO_OPEN_HOOK(name)                                                                       \
    int name(const char *path, int flags, ...)                                                     \
    {                                                                                              \
        static const auto real = next<int (*)(const char *, int, ...)>(#name);                    \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        const int mode = openMode(flags, arguments);                                               \
        va_end(arguments);                                                                         \
        const bool existed = g_watching && !t_inside && exists(AT_FDCWD, path);                    \
        const int fd = real(path, flags, mode);                                                    \
        if (g_watching)                                                                            \
            judgeOpen(AT_FDCWD, path, flags, existed, fd);                                         \
        return fd;                                                                                 \
    }

// The same with a folder descriptor, which both the existence check and the judging need to
// resolve a relative path.
#define QIVO_OPENAT_HOOK(name)                                                                     \
    int name(int folder, const char *path, int flags, ...)                                         \
    {                                                                                              \
        static const auto real = next<int (*)(int, const char *, int, ...)>(#name);               \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        const int mode = openMode(flags, arguments);                                               \
        va_end(arguments);                                                                         \
        const bool existed = g_watching && !t_inside && exists(folder, path);                      \
        const int fd = real(folder, path, flags, mode);                                            \
        if (g_watching)                                                                            \
            judgeOpen(folder, path, flags, existed, fd);                                           \
        return fd;                                                                                 \
    }

QIVO_OPEN_HOOK(open)
QIVO_OPEN_HOOK(open64)
QIVO_OPENAT_HOOK(openat)
QIVO_OPENAT_HOOK(openat64)

int creat(const char *path, mode_t mode)
{
    // Goes through the hook above, which does the judging; the flags are the ones creat() stands
    // for.
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char *path, mode_t mode)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

// Modes with "w", "a" or "+" are judged with fixed flags, so a finding reads "truncated" and comes
// at the open, also for "r+". Plain reading is left alone, and so is a stream that could not be
// opened.
#define QIVO_FOPEN_HOOK(name)                                                                      \
    FILE *name(const char *path, const char *mode)                                                 \
    {                                                                                              \
        static const auto real = next<FILE *(*)(const char *, const char *)>(#name);              \
        FILE *file = real(path, mode);                                                             \
        if (file && g_watching && mode && std::strpbrk(mode, "wa+"))                               \
            judgeOpen(AT_FDCWD, path, O_WRONLY | O_TRUNC, true, ::fileno(file));                   \
        return file;                                                                               \
    }

QIVO_FOPEN_HOOK(fopen)
QIVO_FOPEN_HOOK(fopen64)

ssize_t write(int fd, const void *bytes, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    // Writing no bytes leaves the file as it is and does not use up the remembered descriptor.
    if (g_watching && size > 0)
        judgeWrite(fd);
    return real(fd, bytes, size);
}

ssize_t writev(int fd, const struct iovec *vector, int count)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    if (g_watching)
        judgeWrite(fd);
    return real(fd, vector, count);
}

ssize_t pwrite(int fd, const void *bytes, size_t size, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (g_watching && size > 0)
        judgeWrite(fd);
    return real(fd, bytes, size, offset);
}

ssize_t pwrite64(int fd, const void *bytes, size_t size, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    if (g_watching && size > 0)
        judgeWrite(fd);
    return real(fd, bytes, size, offset);
}

// Changing the length alters an existing file just as writing does, so it counts as written in
// place.
int ftruncate(int fd, off_t length)
{
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    if (g_watching)
        judgeWrite(fd);
    return real(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    static const auto real = next<int (*)(int, off64_t)>("ftruncate64");
    if (g_watching)
        judgeWrite(fd);
    return real(fd, length);
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    // Must come before the real close: after it another thread could be given the same number, and
    // its new entry would be dropped.
    forget(fd);
    return real(fd);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    const int result = real(fromFolder, from, toFolder, to, flags);
    // Judged only after success, when the new name really exists.
    if (result == 0)
        judgeLink(toFolder, to, from, flags);
    return result;
}

int link(const char *from, const char *to) noexcept
{
    static const auto real = next<int (*)(const char *, const char *)>("link");
    const int result = real(from, to);
    if (result == 0)
        judgeLink(AT_FDCWD, to, from, 0);
    return result;
}

} // extern "C"
