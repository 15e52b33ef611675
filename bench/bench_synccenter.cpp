// Benchmark of the sync centre with a long list of the account's files, served by a loopback
// server on 127.0.0.1. Every figure is printed with the list size and its goal: the longest
// wait of the window (the largest gap between two ticks of a 20 ms timer) at most 100 ms for
//   (a) the refresh that fills the tables from the list,
//   (b) ticking "All" on the own-files page, and unticking it,
//   (c) sorting the own-files table by a header click, and a refresh of the table so sorted,
//       and one with every own file ticked (the ticks are kept),
//   (d) "Sync" with every own file ticked, until the first download is asked for (the run is
//       then cancelled);
// and the peak of the resident memory of each step, with the list as large as the program takes
// it (16 MiB) at most a few hundred MB (goal: 500 MB).
//
//   bench_synccenter [--files N] [--community M]   (default 10,000 own files and as many
//                                                    community databases)
//   bench_synccenter --cap                          (a list of 16 MiB, the largest taken: own
//                                                    files and community databases half each)
//
// The window works in a temporary home of its own, writing the program's log there; up to 2,000
// of the own files also lie on this device (half in sync, half newer here).
#include "BenchHome.h"
#include "SilentPrompts.h"
#include "HttpStub.h"
#include "WindowWait.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/LogFile.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/SyncCenter.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerSettings.h"
#include "ui_SyncCenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

const char *verdict(bool met)
{
    return met ? "(goal met)" : "(GOAL MISSED)";
}

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double memoryMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Starts the peak of the resident memory afresh from what is resident now.
void resetMemoryPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

constexpr double kMemoryGoalMB = 500;

void printWait(const char *what, const Measurement &m)
{
    const double peak = memoryMB("VmHWM");
    std::printf("  %-52s %9.1f ms   longest wait %7.1f ms, goal 100 ms %s   peak memory %6.0f MB %s\n", what,
                m.totalMs, m.longestWaitMs, verdict(m.longestWaitMs <= 100), peak,
                verdict(peak <= kMemoryGoalMB));
    std::fflush(stdout);
    resetMemoryPeak();
}

QByteArray entry(const QString &name, const QString &time, const QString &path)
{
    return QStringLiteral("{\"fileName\":\"%1\",\"lastModified\":\"%2\",\"type\":\"\",\"path\":\"%3\"}")
        .arg(name, time, path)
        .toUtf8();
}

bool writeFile(const QString &path, const QDateTime &time)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.flush())
        return false;
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    useBenchHome(temporary.path());
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sync centre benchmark"));
    parser.addHelpOption();
    QCommandLineOption filesOption(QStringLiteral("files"), QStringLiteral("Own files in the list (default 10000)."),
                                   QStringLiteral("count"), QStringLiteral("10000"));
    QCommandLineOption communityOption(QStringLiteral("community"),
                                       QStringLiteral("Community databases in the list (default: as many as own files)."),
                                       QStringLiteral("count"));
    QCommandLineOption capOption(QStringLiteral("cap"),
                                 QStringLiteral("A list as large as the program takes (16 MiB), half own files, half "
                                                "community databases."));
    parser.addOption(filesOption);
    parser.addOption(communityOption);
    parser.addOption(capOption);
    parser.process(app);
    const bool cap = parser.isSet(capOption);
    int files = std::max(10, parser.value(filesOption).toInt());
    int community = parser.isSet(communityOption) ? std::max(0, parser.value(communityOption).toInt()) : files;
    // The program's log, as it runs: the sync centre writes its lines there.
    initLogFile();

    const QString time = QStringLiteral("2024-01-01 10:00:00");
    const QDateTime cloudTime = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QList<QByteArray> entries;
    // Long lists take short names, so that they stay below the limit of a list reply.
    const bool shortNames = qint64(files + community) * 140 > ReplyLimit::listLimit();
    const auto ownName = [shortNames](int i) {
        return (shortNames ? QStringLiteral("E%1.pro") : QStringLiteral("Eigene Datenbank %1.pro")).arg(i, 6, 10, QLatin1Char('0'));
    };
    const auto communityName = [shortNames](int i) {
        return (shortNames ? QStringLiteral("G%1.pro") : QStringLiteral("Gemeinschaft %1.pro")).arg(i, 6, 10, QLatin1Char('0'));
    };
    const QString ownFolder = shortNames ? QStringLiteral("Qivo_KVY_Server/SyncFiles/") : QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/");
    if (cap) {
        // Short entries (no time: every file is compared as in sync or cloud only), as many as
        // fit below the limit of a list reply.
        const qint64 limit = ReplyLimit::listLimit() - 64;
        qint64 size = 2;
        files = 0;
        community = 0;
        for (int i = 0;; ++i) {
            const bool own = i % 2 == 0;
            const QString name = QStringLiteral("%1.pro").arg(i);
            const QByteArray next = QStringLiteral("{\"fileName\":\"%1\",\"path\":\"%2%1\"}")
                                        .arg(name, own ? QStringLiteral("Qivo_KVY_Server/SyncFiles/")
                                                       : QStringLiteral("Qivo_KVY_Server/CommunityDatabases/"))
                                        .toUtf8();
            if (size + next.size() + 1 > limit)
                break;
            size += next.size() + 1;
            entries << next;
            (own ? files : community) += 1;
        }
    } else {
        for (int i = 0; i < files; ++i)
            entries << entry(ownName(i), time, ownFolder + ownName(i));
        for (int i = 0; i < community; ++i)
            entries << entry(communityName(i), time, QStringLiteral("Qivo_KVY_Server/CommunityDatabases/") + communityName(i));
    }
    const QByteArray list = '[' + entries.join(',') + ']';
    entries.clear();

    const QString databases = AppPaths::folder(AppPaths::Folder::Databases);
    QDir().mkpath(databases);
    const int local = std::min(2000, files);
    for (int i = 0; i < local; ++i) {
        const QString name = cap ? QStringLiteral("%1.pro").arg(2 * i) : ownName(i);
        if (!writeFile(databases + QLatin1Char('/') + name, i % 2 ? cloudTime.addSecs(60) : cloudTime)) {
            std::fprintf(stderr, "could not write the local files\n");
            return 1;
        }
    }

    // The server answers on a thread of its own: its work is no wait of the window.
    QThread serverThread;
    serverThread.start();
    auto *stub = new HttpStub;
    std::atomic<bool> asked{false};
    SyncCenter *center = nullptr;
    stub->setHandler([&list, &asked, &center](const HttpStub::Request &request) {
        const QString order = request.field(QStringLiteral("Order"));
        if (order == QLatin1String("giveMeAllFilesOfThisUser"))
            return HttpStub::Response{200, list};
        if (order == QLatin1String("download") && !asked.exchange(true)) {
            // The run is ended by its Cancel once its first download waits at the server.
            QMetaObject::invokeMethod(center, [center] {
                if (auto *worker = center->findChild<NetworkManagerDownloadUniversal *>()) {
                    if (auto *button = worker->dialog()->findChild<QPushButton *>())
                        button->click();
                }
            }, Qt::QueuedConnection);
        }
        return HttpStub::Response{200, {}, HttpStub::Response::Hold};
    });
    stub->moveToThread(&serverThread);
    bool listening = false;
    QMetaObject::invokeMethod(stub, [stub, &listening] { listening = stub->listen(); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "the loopback server did not start\n");
        return 1;
    }
    ServerSettings server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = stub->port();
    server.accountKey = QStringLiteral("BENCH");
    server.write();
    GlobalValues::transferMode() = QString::fromLatin1(GlobalValues::kTransferModeHttp);
    GlobalValues::syncDatabasesEnabled() = true;

    SilentPrompts prompts;
    Prompt::setHandler(&prompts);

    std::printf("Sync centre with %d own files (%d of them on this device) and %d community databases: %d entries, a "
                "list of %.1f MiB\n",
                files, local, community, files + community, list.size() / 1048576.0);
    std::printf("  resident memory before the sync centre: %.0f MB\n", memoryMB("VmRSS"));
    std::fflush(stdout);
    resetMemoryPeak();

    SyncCenter sync;
    center = &sync;
    sync.resize(1400, 800);
    sync.show();
    Ui_SyncCenter *ui = sync.form();
    ui->toolButton_chooseFiles->click();
    QTableView *own = ui->tableWidget_filesForSyncing;

    for (int run = 1; run <= 2; ++run) {
        const Measurement refresh = measure([&] { sync.requestFileListRefresh(QStringLiteral("BENCH"), true); },
                                            [&] {
                                                return !sync.isRefreshPending() && !sync.isRefreshInProgress()
                                                       && own->model()->rowCount() > 0;
                                            });
        char what[96];
        std::snprintf(what, sizeof what, "(a) refresh filling the tables, run %d", run);
        printWait(what, refresh);
    }
    std::printf("      own-files table %d rows, removal table %d rows, community table %d rows; resident %.0f MB\n",
                own->model()->rowCount(), ui->tableWidget_removeFilesFromServer->model()->rowCount(),
                ui->tableWidget_communityDatabases->model()->rowCount(), memoryMB("VmRSS"));

    printWait("(b) ticking All on the own-files page",
              measure([&] { ui->checkBox_selectAll_filesDownload->setChecked(true); }, [] { return true; }));
    printWait("(b) unticking All", measure([&] { ui->checkBox_selectAll_filesDownload->setChecked(false); }, [] {
                  return true;
              }));
    printWait("(c) sorting the own files by a header click",
              measure([&] { own->horizontalHeader()->sectionClicked(1); }, [&] { return !sync.isSortRunning(); }));
    printWait("(a) refresh filling the tables, sorted by a column",
              measure([&] { sync.requestFileListRefresh(QStringLiteral("BENCH"), true); },
                      [&] { return !sync.isRefreshPending() && !sync.isRefreshInProgress() && own->model()->rowCount() > 0; }));

    ui->checkBox_selectAll_filesDownload->setChecked(true);
    printWait("(a) refresh with every own file ticked, ticks kept",
              measure([&] { sync.requestFileListRefresh(QStringLiteral("BENCH"), true); },
                      [&] { return !sync.isRefreshPending() && !sync.isRefreshInProgress() && own->model()->rowCount() > 0; }));
    printWait("(d) Sync with every own file ticked, to the first request",
              measure([&] { ui->pushButton_downloadFiles->click(); }, [&] { return asked && !sync.isActionRunning(); }));

    QMetaObject::invokeMethod(stub, [stub] { delete stub; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
