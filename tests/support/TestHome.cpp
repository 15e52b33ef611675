/*
 * Gives a test process a temporary home and points HOME, the XDG folders and TMPDIR into it.
 * setUp() must run before code that reads these paths; the path functions and reset() all build on
 * the g_root it sets. A child process adopts its parent's home through QIVO_TEST_HOME.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

QString g_root;
// Owns the homes made by this process and removes them when it exits normally. An adopted home is
// not in here, so a child does not delete its parent's.
std::vector<std::unique_ptr<QTemporaryDir>> g_dirs;

QString makeHome()
{
    // Homes live in the system's temporary folder as it was before the first home moved TMPDIR.
    static const QString base = QDir::tempPath();
    auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/qivo-test-XXXXXX"));
    dir->setAutoRemove(true);
    const QString path = dir->path();
    g_dirs.push_back(std::move(dir));
    for (const char *sub : {"Documents", ".config", ".local/share", ".cache", ".local/state", "tmp", "runtime"})
        QDir().mkpath(path + QLatin1Char('/') + QLatin1String(sub));
    // The XDG rules demand a runtime folder that only its owner can access.
    QFile::setPermissions(path + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void pointEnvironmentAt(const QString &home)
{
    const QByteArray h = QFile::encodeName(home);
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_STATE_HOME", h + "/.local/state");
    qputenv("XDG_RUNTIME_DIR", h + "/runtime");
    qputenv("TMPDIR", h + "/tmp");
    qunsetenv("XDG_DOCUMENTS_DIR");
    qputenv("QIVO_TEST_HOME", h);
}

void removeContent(const QString &folder)
{
    QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A link to a folder is removed as a link; following it could empty a folder outside the
        // home.
        if (info.isDir() && !info.isSymLink())
            QDir(info.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(info.absoluteFilePath());
    }
}

} // namespace

void TestHome::setUp()
{
    const QByteArray inherited = qgetenv("QIVO_TEST_HOME");
    if (!inherited.isEmpty()) {
        // A child process: its parent set the whole environment, maybe with changes of its own.
        g_root = QFile::decodeName(inherited);
        return;
    }
    g_root = makeHome();
    pointEnvironmentAt(g_root);
}

QString TestHome::root()
{
    return g_root;
}

QString TestHome::documents()
{
    return g_root + QStringLiteral("/Documents");
}

QString TestHome::dataFolder()
{
    return documents() + QStringLiteral("/Qivo");
}

// .config and tmp are emptied but kept, since the environment still names them. The cache, state
// and .local/share folders keep their content between tests.
void TestHome::reset()
{
    QDir(dataFolder()).removeRecursively();
    removeContent(g_root + QStringLiteral("/.config"));
    removeContent(g_root + QStringLiteral("/tmp"));
}

// Neither g_root nor the environment changes; the caller has to use the returned path itself.
QString TestHome::createSeparateHome()
{
    return makeHome();
}
