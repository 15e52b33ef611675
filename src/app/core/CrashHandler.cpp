/*
 * Writes a text report when the program dies from a fatal signal or an unhandled C++ exception.
 * installCrashHandlers() prepares paths and texts in g_state beforehand, because building them
 * needs Qt and memory allocation, which a signal handler must avoid. An exception goes through
 * onTerminate(), which starts a new report and then aborts; the abort raises SIGABRT, and
 * onFatalSignal() appends a second section to the same file. A signal without an exception only
 * appends. Both reports share the helpers for header, diagnostics, stack and log, which write
 * straight to a file descriptor.
 */
#include "app/core/CrashHandler.h"

#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/ProgramValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSysInfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <typeinfo>

namespace {

// Deeper stacks are cut here; the arrays in writeStack() have this size.
constexpr int kMaxFrames = 64;
constexpr int kLastLogLines = 80;

// Everything the handlers need, prepared outside of signal context.
struct CrashState
{
    char reportPath[4096] = {};
    char logPath[4096] = {};
    char systemLines[4096] = {};   // OS, Kernel, CPU, Version and Support lines
    char diagnostics[4096] = {};   // the runtime and font section
    // Must come from malloc(), since __cxa_demangle() may reallocate it; demangleLength goes with
    // it.
    char *demangleBuffer = nullptr;
    size_t demangleLength = 0;
    // Guards only the alternate stack; paths, texts and handlers are set again on each install.
    bool installed = false;
};
CrashState g_state;
std::atomic<bool> g_diagnosticsReady{false};

// Stack for the signal handlers, so that a report can still be written when the normal stack has
// overflowed. It has to hold the frame arrays and the 8 KiB log buffer.
alignas(16) char g_altStack[256 * 1024];

void copyTo(char *dest, size_t size, const QByteArray &text)
{
    // Cuts text that does not fit and keeps one byte for the terminator: a 4096-byte field takes
    // at most 4095 bytes. size must be at least 1.
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(dest, text.constData(), n);
    dest[n] = '\0';
}

// A tiny writer over a file descriptor; only async-signal-safe calls.
class FdWriter
{
public:
    explicit FdWriter(int fd) : m_fd(fd) {}

    FdWriter &str(const char *s)
    {
        if (s)
            raw(s, std::strlen(s));
        return *this;
    }

    FdWriter &raw(const char *s, size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(m_fd, s, n);
            // A short write goes on with the remainder, but an error drops the rest of this piece;
            // the report carries on with the next one.
            if (w <= 0)
                return *this;
            s += w;
            n -= size_t(w);
        }
        return *this;
    }

    FdWriter &num(long long v, int width = 0)
    {
        char buf[32];
        int i = sizeof buf;
        const bool neg = v < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // counterpart does not fit the signed type.
        unsigned long long u = neg ? 0ULL - (unsigned long long)v : (unsigned long long)v;
        do {
            // Digits come out lowest first, so the buffer is filled from its end.
            buf[--i] = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (neg)
            buf[--i] = '-';
        // Pads on the left: num(7, 2) writes " 7", which lines up frame numbers below 10 with the
        // others.
        for (int pad = width - int(sizeof buf - i); pad > 0; --pad)
            raw(" ", 1);
        return raw(buf + i, sizeof buf - i);
    }

    FdWriter &num2(int v) // two digits with a leading zero
    {
        char buf[2] = {char('0' + (v / 10) % 10), char('0' + v % 10)};
        return raw(buf, 2);
    }

    FdWriter &hex(unsigned long long v)
    {
        char buf[20];
        int i = sizeof buf;
        do {
            // Takes four bits at a time from the low end: 31 gives "f", then "1", written as 0x1f.
            // Zero still gives one digit.
            buf[--i] = "0123456789abcdef"[v & 0xf];
            v >>= 4;
        } while (v);
        raw("0x", 2);
        return raw(buf + i, sizeof buf - i);
    }

private:
    int m_fd;
};

void writeTimestamp(FdWriter &w)
{
    const time_t t = ::time(nullptr);
    struct tm tm;
    ::localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become 2024-03. The time is local
    // and carries no zone.
    w.num(tm.tm_year + 1900).str("-").num2(tm.tm_mon + 1).str("-").num2(tm.tm_mday).str("T");
    w.num2(tm.tm_hour).str(":").num2(tm.tm_min).str(":").num2(tm.tm_sec);
}

void writeHeaderLines(FdWriter &w, const char *signalLine)
{
    w.str("Zeitpunkt : ");
    writeTimestamp(w);
    w.str("\n");
    w.str("Signal    : ").str(signalLine).str("\n");
    w.str(g_state.systemLines);
}

void writeStack(FdWriter &w, bool countLine)
{
    void *frames[kMaxFrames];
    // The frames include the reporting functions themselves, as the trace is taken from here.
    const int n = ::backtrace(frames, kMaxFrames);
    if (countLine)
        w.str("Captured frames: ").num(n).str("\n");
    for (int i = 0; i < n; ++i) {
        Dl_info info;
        const auto address = reinterpret_cast<unsigned long long>(frames[i]);
        // dladdr() can find the library yet no symbol; such a frame is written as a bare address.
        if (::dladdr(frames[i], &info) && info.dli_sname) {
            const char *name = info.dli_sname;
            int status = -1;
            if (g_state.demangleBuffer) {
                char *demangled = abi::__cxa_demangle(info.dli_sname, g_state.demangleBuffer,
                                                      &g_state.demangleLength, &status);
                if (status == 0 && demangled) {
                    // The buffer may have moved while growing, so the returned pointer replaces
                    // the old one for the next frame. If demangling fails, the raw symbol name is
                    // written.
                    g_state.demangleBuffer = demangled;
                    name = demangled;
                }
            }
            // The address in brackets is where the symbol starts, not the frame's own address,
            // which only the branch without a name writes.
            w.str("  ").num(i, 2).str(": ").str(name).str("  (")
                .hex(reinterpret_cast<unsigned long long>(info.dli_saddr)).str(")\n");
        } else {
            w.str("  ").num(i, 2).str(": ").hex(address).str("\n");
        }
    }
    // Addresses are where each library happened to be loaded in this run: with the library's own
    // load address a frame without a name is found again later, in the library's debug symbols.
    w.str("Module der Rahmen:\n");
    const void *listed[kMaxFrames];
    int listedCount = 0;
    for (int i = 0; i < n; ++i) {
        Dl_info info;
        if (!::dladdr(frames[i], &info) || !info.dli_fbase)
            continue;
        bool seen = false;
        // Lists each library once, by load address. At most one entry is added per frame, so
        // listed cannot overflow.
        for (int k = 0; k < listedCount && !seen; ++k)
            seen = listed[k] == info.dli_fbase;
        if (seen)
            continue;
        listed[listedCount++] = info.dli_fbase;
        w.str("  ").hex(reinterpret_cast<unsigned long long>(info.dli_fbase)).str("  ")
            .str(info.dli_fname ? info.dli_fname : "?").str("\n");
    }
}

// The last 80 pieces of the log, split at every line end, each followed by a line end.
void writeLastLogLines(FdWriter &w)
{
    w.str("\n=== LETZTE APP-LOG-ZEILEN ===\n");
    const int fd = ::open(g_state.logPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    off_t start = 0;
    // If lseek() fails, size is -1, pos becomes 0 and both loops are skipped.
    off_t pos = size > 0 ? size : 0;
    int count = 0;
    char buf[8192];
    bool found = false;
    // Reads blocks backwards from the end, so a large log is not read whole just to find its last
    // lines.
    while (pos > 0 && !found) {
        const size_t chunk = size_t(std::min<off_t>(pos, off_t(sizeof buf)));
        pos -= off_t(chunk);
        if (::pread(fd, buf, chunk, pos) != ssize_t(chunk))
            break;
        for (ssize_t i = ssize_t(chunk) - 1; i >= 0; --i) {
            // A line end that closes the file counts as the first, so such a log yields 79 full
            // lines and an empty last piece.
            if (buf[i] == '\n' && ++count == kLastLogLines) {
                // The first byte after the line end: with the block at 8192 and the line end at
                // index 10, copying starts at 8203. With fewer than 80 line ends start stays 0 and
                // the whole log is copied.
                start = pos + i + 1;
                found = true;
                break;
            }
        }
    }
    off_t at = start;
    while (at < size) {
        const ssize_t r = ::pread(fd, buf, sizeof buf, at);
        // Also ends the copy when the log has become shorter than the size measured above.
        if (r <= 0)
            break;
        w.raw(buf, size_t(r));
        at += r;
    }
    w.str("\n");
    ::close(fd);
}

// Runs as the terminate handler, outside signal context, so Qt types and allocation may be used
// here. Without a current exception, as after a direct std::terminate(), type stays null and the
// report has no exception section.
void onTerminate()
{
    const char *type = nullptr;
    QByteArray typeName;
    QByteArray what;
    if (std::type_info *t = abi::__cxa_current_exception_type()) {
        int status = -1;
        char *d = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
        typeName = (status == 0 && d) ? QByteArray(d) : QByteArray(t->name());
        std::free(d);
        type = typeName.constData();
        try {
            // Rethrowing is the way to reach what(), as the type information alone does not give
            // the object. An exception not derived from std::exception leaves the message empty.
            if (std::exception_ptr e = std::current_exception())
                std::rethrow_exception(e);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
    }
    writeCrashReport("Unhandled C++ Exception", type, type ? what.constData() : nullptr);
    // Raises SIGABRT, so onFatalSignal() adds its section after the report just written.
    std::abort();
}

} // namespace

QString jaNein(bool value)
{
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

// Returns string literals, so a handler can call it without allocating.
const char *crashSignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGILL: return "SIGILL (Illegal Instruction)";
    case SIGFPE: return "SIGFPE (Floating Point Exception)";
    case SIGSEGV: return "SIGSEGV (Segmentation Fault)";
    case SIGABRT: return "SIGABRT (Abort)";
    case SIGBUS: return "SIGBUS (Bus Error)";
    default: return "UNKNOWN";
    }
}

QString crashReportFilePath()
{
    // The stored path is empty until installCrashHandlers() or another caller sets it; the
    // standard path serves until then.
    const QString &stored = ProgramValues::crashReportPath();
    return stored.isEmpty() ? AppPaths::crashReportPath() : stored;
}

QString crashSupportLine()
{
    const QString ui = uiFontFamily().trimmed();
    const QString app = qApp ? QGuiApplication::font().family().trimmed() : QString();
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().trimmed();
    // An unknown family on either side counts as "nein", so two empty names are not taken for a
    // match.
    const bool systemFontActive = !app.isEmpty() && !system.isEmpty()
                                  && app.compare(system, Qt::CaseInsensitive) == 0;
    return QStringLiteral("UI-Zielfamilie=%1 | QApplication-Familie=%2 | Windows-System-App-Font=%3")
        .arg(ui.isEmpty() ? QStringLiteral("<leer>") : ui, app.isEmpty() ? QStringLiteral("<leer>") : app,
             jaNein(systemFontActive));
}

// Takes a snapshot: the handlers write these texts as they were at the last call, so it must be
// called again after the application font or UI family changes for a report to show the new one.
void refreshCrashDiagnostics()
{
    const QString systemLines =
        QStringLiteral("OS        : %1\nKernel    : %2 %3\nCPU       : %4\nVersion   : %5.%6.%7\n"
                       "Support   : %8\n")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                 QSysInfo::currentCpuArchitecture(), QString::number(kQivoVersionMajor),
                 QString::number(kQivoVersionMinor), QString::number(kQivoVersionPatch), crashSupportLine());
    copyTo(g_state.systemLines, sizeof g_state.systemLines, systemLines.toUtf8());

    const bool haveApp = QCoreApplication::instance() != nullptr;
    const QString appFamily = qApp ? QGuiApplication::font().family().trimmed() : QString();
    const QString diagnostics =
        QStringLiteral("\n=== RUNTIME-DIAGNOSTIK ===\nQt-Version : %1\nApp-Pfad   : %2\nApp-Name   : %3\n"
                       "\n=== FONT-DIAGNOSTIK ===\nUI-Fontfamilie (AppTypography): %4\n"
                       "QApplication::font().family(): %5\n"
                       "Hinweis: Erweiterte Font-Diagnostik wird erst beim nächsten Start erstellt.\n")
            .arg(QString::fromLatin1(qVersion()),
                 haveApp ? QCoreApplication::applicationFilePath() : QString(),
                 QCoreApplication::applicationName(), uiFontFamily().trimmed(),
                 qApp ? appFamily : QStringLiteral("<leer>"));
    copyTo(g_state.diagnostics, sizeof g_state.diagnostics, diagnostics.toUtf8());
    g_diagnosticsReady.store(true);
}

void installCrashHandlers()
{
    const QString settings = AppPaths::folder(AppPaths::Folder::Settings);
    // Opening the report creates the file but not its folder, so the folder must exist before a
    // crash.
    QDir().mkpath(settings);
    ProgramValues::crashReportPath() = AppPaths::crashReportPath();
    ProgramValues::logFilePath() = AppPaths::logFilePath();
    copyTo(g_state.reportPath, sizeof g_state.reportPath, QFile::encodeName(ProgramValues::crashReportPath()));
    copyTo(g_state.logPath, sizeof g_state.logPath, QFile::encodeName(ProgramValues::logFilePath()));

    if (!g_state.demangleBuffer) {
        g_state.demangleLength = 4096;
        g_state.demangleBuffer = static_cast<char *>(std::malloc(g_state.demangleLength));
    }
    // The first backtrace() loads the unwinder; do that now rather than inside a handler.
    void *warmUp[2];
    ::backtrace(warmUp, 2);
    ::tzset();
    // Fills the texts before the handlers are registered below, so an early crash already finds
    // them.
    refreshCrashDiagnostics();

    if (!g_state.installed) {
        // An alternate stack belongs to the thread that sets it, here the one calling this
        // function.
        stack_t ss = {};
        ss.ss_sp = g_altStack;
        ss.ss_size = sizeof g_altStack;
        ::sigaltstack(&ss, nullptr);
        g_state.installed = true;
    }
    struct sigaction sa = {};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    // SA_ONSTACK moves the handler to the alternate stack; without it g_altStack would go unused.
    sa.sa_flags = SA_ONSTACK;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        ::sigaction(sig, &sa, nullptr);
    std::set_terminate(onTerminate);
}

// After the report, puts the default action back and raises the same signal again. The signal is
// blocked while its handler runs, so it takes effect on return and ends the process with the
// original signal as its cause.
void onFatalSignal(int signalNumber)
{
    writeSignalReport(crashSignalName(signalNumber));
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(signalNumber, &sa, nullptr);
    ::raise(signalNumber);
}

void writeRuntimeDiagnostics(int fd)
{
    // A second writer on the same descriptor keeps the order, as FdWriter holds nothing back in a
    // buffer.
    FdWriter(fd).str(g_state.diagnostics);
}

void writeSignalReport(const char *signalName)
{
    // Appending keeps the exception report that onTerminate() may have written just before;
    // truncating would lose the type and message.
    const int fd = ::open(g_state.reportPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    FdWriter w(fd);
    w.str("\n\n=== SIGNAL HANDLER REPORT ===\n");
    writeHeaderLines(w, signalName);
    writeRuntimeDiagnostics(fd);
    w.str("\n=== STACK TRACE ===\n");
    writeStack(w, true);
    writeLastLogLines(w);
    ::close(fd);
}

void writeCrashReport(const char *message, const char *exceptionType, const char *exceptionText)
{
    // Truncates, so this report replaces whatever earlier runs left in the file. A null message
    // becomes "Unhandled Exception", and a null exceptionType leaves out the exception section.
    const int fd = ::open(g_state.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    FdWriter w(fd);
    w.str("=== QIVO CRASH REPORT ===\n");
    writeHeaderLines(w, message ? message : "Unhandled Exception");
    writeRuntimeDiagnostics(fd);
    if (exceptionType) {
        w.str("\n=== EXCEPTION ===\n");
        w.str("Type      : ").str(exceptionType).str("\n");
        w.str("Message   : ").str(exceptionText ? exceptionText : "").str("\n");
    }
    w.str("\n=== STACK TRACE ===\n");
    writeStack(w, false);
    writeLastLogLines(w);
    ::close(fd);
}
