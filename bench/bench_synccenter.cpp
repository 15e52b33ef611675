// Benchmark of the sync centre with a long list of the account's files, served by a loopback
// server on 127.0.0.1. Every figure is printed with the list size and its goal: the longest
// wait of the window (the largest gap between two ticks of a 20 ms timer) at most 100 ms for
//   (a) the refresh that fills the tables from the list,
//   (b) ticking "All" on the own-files page, and unticking it,
//   (c) sorting the own-files table by a header click,
//   (d) "Sync" with every own file ticked, until the first download is asked for (the run is
//       then cancelled).
//
//   bench_synccenter [--files N]   (default 10,000 own files and 10,000 community databases)
//
// The window works in a temporary home of its own, writing the program's log there; 2,000 of
// the own files also lie on this device (half in sync, half newer here).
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

void printWait(const char *what, const Measurement &m)
{
    std::printf("  %-52s %9.1f ms   longest wait %7.1f ms, goal 100 ms %s\n", what, m.totalMs, m.longestWaitMs,
                verdict(m.longestWaitMs <= 100));
    std::fflush(stdout);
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
    parser.addOption(filesOption);
    parser.process(app);
    const int files = std::max(10, parser.value(filesOption).toInt());
    // The program's log, as it runs: the sync centre writes its lines there.
    initLogFile();

    const QString time = QStringLiteral("2024-01-01 10:00:00");
    const QDateTime cloudTime = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QList<QByteArray> entries;
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("Eigene Datenbank %1.pro").arg(i, 5, 10, QLatin1Char('0'));
        entries << entry(name, time, QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/") + name);
    }
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("Gemeinschaft %1.pro").arg(i, 5, 10, QLatin1Char('0'));
        entries << entry(name, time, QStringLiteral("Qivo_KVY_Server/CommunityDatabases/") + name);
    }
    const QByteArray list = '[' + entries.join(',') + ']';

    const QString databases = AppPaths::folder(AppPaths::Folder::Databases);
    QDir().mkpath(databases);
    const int local = std::min(2000, files);
    for (int i = 0; i < local; ++i) {
        const QString name = QStringLiteral("Eigene Datenbank %1.pro").arg(i, 5, 10, QLatin1Char('0'));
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

    std::printf("Sync centre with %d own files (%d of them on this device) and %d community databases, a list of "
                "%.1f MB\n",
                files, local, files, list.size() / 1e6);
    std::fflush(stdout);

    SyncCenter sync;
    center = &sync;
    sync.resize(1400, 800);
    sync.show();
    Ui_SyncCenter *ui = sync.form();
    ui->toolButton_chooseFiles->click();
    QTableWidget *own = ui->tableWidget_filesForSyncing;

    for (int run = 1; run <= 2; ++run) {
        const Measurement refresh = measure([&] { sync.requestFileListRefresh(QStringLiteral("BENCH"), true); },
                                            [&] {
                                                return !sync.isRefreshPending() && !sync.isRefreshInProgress()
                                                       && own->rowCount() > 0;
                                            });
        char what[96];
        std::snprintf(what, sizeof what, "(a) refresh filling the tables, run %d", run);
        printWait(what, refresh);
    }
    std::printf("      own-files table %d rows, removal table %d rows, community table %d rows\n", own->rowCount(),
                ui->tableWidget_removeFilesFromServer->rowCount(), ui->tableWidget_communityDatabases->rowCount());

    printWait("(b) ticking All on the own-files page",
              measure([&] { ui->checkBox_selectAll_filesDownload->setChecked(true); }, [] { return true; }));
    printWait("(b) unticking All", measure([&] { ui->checkBox_selectAll_filesDownload->setChecked(false); }, [] {
                  return true;
              }));
    printWait("(c) sorting the own files by a header click",
              measure([&] { own->horizontalHeader()->sectionClicked(1); }, [] { return true; }));

    ui->checkBox_selectAll_filesDownload->setChecked(true);
    printWait("(d) Sync with every own file ticked, to the first request",
              measure([&] { ui->pushButton_downloadFiles->click(); }, [&] { return asked && !sync.isActionRunning(); }));

    QMetaObject::invokeMethod(stub, [stub] { delete stub; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
