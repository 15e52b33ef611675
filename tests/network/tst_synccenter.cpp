// The sync centre against the loopback server: its pages and tables, the refresh cycle of the
// file list, the states of the compared files, and the download, upload, remove and restore
// actions.
#include "../mainwindow/MessageLog.h"
#include "DialogAnswerer.h"
#include "HttpStub.h"
#include "NetworkFixture.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/GlobalValues.h"
#include "app/core/OutsideText.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/NetworkManagerUploadUniversal.h"
#include "network/SyncCenter.h"
#include "network/SyncTableModel.h"
#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "network/core/ReplyDeadline.h"
#include "network/core/ReplyLimit.h"
#include "network/core/ServerFileName.h"
#include "network/core/ServerProtocol.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

using HttpStubResponse = HttpStub::Response;
using NetworkFixture::entry;

namespace {

const char kOwn[] = "Qivo_KVY_Server/SyncFiles/u1/";
const char kCommunity[] = "Qivo_KVY_Server/CommunityDatabases/";

bool writeFile(const QString &path, const QByteArray &data, const QString &time = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush())
        return false;
    if (!time.isEmpty())
        file.setFileTime(SyncFile::parseTime(time), QFileDevice::FileModificationTime);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString databases()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

QByteArray own(const QString &name, const QString &time)
{
    return entry(name, time, QLatin1String(kOwn) + name);
}

// A cell of a sync table as its view reads it from the table's model.
struct Cell
{
    QModelIndex index;
    explicit operator bool() const { return index.isValid(); }
    QVariant data(int role) const { return index.data(role); }
    QString text() const { return data(Qt::DisplayRole).toString(); }
    QString toolTip() const { return data(Qt::ToolTipRole).toString(); }
    QBrush foreground() const { return data(Qt::ForegroundRole).value<QBrush>(); }
    int textAlignment() const { return data(Qt::TextAlignmentRole).toInt(); }
    Qt::CheckState checkState() const { return Qt::CheckState(data(Qt::CheckStateRole).toInt()); }
    Qt::ItemFlags flags() const { return index.flags(); }
    // As the user's click on the box sets it.
    void setCheckState(Qt::CheckState state) const
    {
        QVERIFY(const_cast<QAbstractItemModel *>(index.model())->setData(index, int(state), Qt::CheckStateRole));
    }
};

Cell cell(QTableView *table, int row, int column)
{
    return Cell{table->model()->index(row, column)};
}

// The rows of a table as "name|date|location|state|type" (as many cells as it has).
QStringList rows(QTableView *table)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < qMin(table->model()->columnCount(), 5); ++column)
            cells << (cell(table, row, column) ? cell(table, row, column).text() : QStringLiteral("-"));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

int rowOf(QTableView *table, const QString &name, const QString &location = QString())
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (cell(table, row, 0).text() == name && (location.isEmpty() || cell(table, row, 2).text() == location))
            return row;
    }
    return -1;
}

void tick(QTableView *table, const QString &name, const QString &location = QString())
{
    const int row = rowOf(table, name, location);
    QVERIFY2(row >= 0, qPrintable(name));
    cell(table, row, 0).setCheckState(Qt::Checked);
}

// The user presses the progress dialog's cancel button.
void pressCancel(QProgressDialog *dialog)
{
    QPushButton *button = dialog->findChild<QPushButton *>();
    QVERIFY(button);
    button->click();
}

} // namespace

class TestSyncCenter : public QObject
{
    Q_OBJECT

    HttpStub *stub = nullptr;
    QByteArray listBody;
    int listStatus = 200;
    bool holdCloudRequests = false;  // removals and restores get no answer
    QString trickleOrder;  // requests of this order are answered one byte after another
    QMap<QString, QByteArray> answers;  // file name → download content, or removal/restore answer
    // The server keeps what is uploaded (name → time) and lists it as the account's own files.
    bool storing = false;
    QMap<QString, QString> stored;
    SyncCenter *sc = nullptr;

    int listRequests() const { return stub->count(QStringLiteral("giveMeAllFilesOfThisUser")); }

    // Waits until no refresh is in flight, waiting or queued.
    void waitIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!sc->isRefreshInProgress() && !sc->isRefreshPending() && !sc->isRefreshQueued(), 120000);
    }

    void waitForCycles(int count)
    {
        waitIdle();
        QCOMPARE(listRequests(), count);
    }

    void refresh()
    {
        sc->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), true);
        waitIdle();
    }

private slots:
    void init()
    {
        TestHome::reset();
        GlobalValues::syncDatabasesEnabled() = true;
        listBody = "[]";
        listStatus = 200;
        storing = false;
        stored.clear();
        holdCloudRequests = false;
        trickleOrder.clear();
        answers.clear();
        stub = new HttpStub(this);
        stub->setHandler([this](const HttpStub::Request &r) {
            const QString order = r.field(QStringLiteral("Order"));
            if (!order.isEmpty() && order == trickleOrder) {
                const QByteArray token = order == QLatin1String("removeFiles")    ? "remove-success"
                                         : order == QLatin1String("restoreFiles") ? "restore-success"
                                                                                  : "[]";
                HttpStubResponse trickle{200, token + QByteArray(500, ' '), HttpStubResponse::Trickle};
                trickle.trickleIntervalMs = 20;
                return trickle;
            }
            if (storing && r.method == "POST") {
                const QList<HttpStub::FormPart> parts = HttpStub::formParts(r);
                stored.insert(QString::fromUtf8(parts.value(0).body), QString::fromLatin1(parts.value(9).body));
                return HttpStubResponse{200, "ok"};
            }
            if (storing && order == QLatin1String("giveMeAllFilesOfThisUser")) {
                QList<QByteArray> entries;
                for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
                    entries << own(it.key(), it.value());
                return HttpStubResponse{200, NetworkFixture::list(entries)};
            }
            if (order == QLatin1String("giveMeAllFilesOfThisUser"))
                return HttpStubResponse{listStatus, listBody};
            if (order == QLatin1String("download")) {
                // A database the test names no content for is a whole one.
                const QString name = r.field(QStringLiteral("fileName"));
                if (!answers.contains(name) && name.endsWith(QLatin1String(".pro")))
                    return HttpStubResponse{200, NetworkFixture::proBytes(name)};
                return HttpStubResponse{200, answers.value(name, "content")};
            }
            if (holdCloudRequests && (order == QLatin1String("removeFiles") || order == QLatin1String("restoreFiles")))
                return HttpStubResponse{200, {}, HttpStubResponse::Hold};
            if (order == QLatin1String("removeFiles"))
                return HttpStubResponse{200, answers.value(r.field(QStringLiteral("file2Remove")), "remove-success")};
            if (order == QLatin1String("restoreFiles"))
                return HttpStubResponse{200, answers.value(r.field(QStringLiteral("file2Restore")), "restore-success")};
            return HttpStubResponse{200, "ok"};
        });
        QVERIFY(stub->listen());
        NetworkFixture::useStub(*stub);
        sc = new SyncCenter;
        sc->setRefreshDebounceMs(10);
    }

    void cleanup()
    {
        delete sc;
        sc = nullptr;
        delete stub;
        stub = nullptr;
        Clock::reset();
        ServerProtocol::setTransferTimeoutMs(30000);
        ReplyLimit::setListLimit(qint64(16) << 20);
        ReplyLimit::setAnswerLimit(qint64(1) << 20);
        ReplyDeadline::setAnswerDeadlineMs(60000);
        SyncComparison::setReadObserver({});
    }

    void formAndConstruction()
    {
        {
            QDialog bare;
            Ui_SyncCenter form;
            form.setupUi(&bare);
            QCOMPARE(form.stackedWidget->currentIndex(), 0);
            for (QToolButton *button : {form.toolButton_chooseFiles, form.toolButton_choosefactoryDB, form.toolButton_chooseCommunityDB,
                                        form.toolButton_chooseArchive, form.toolButton_chooseRemove}) {
                QVERIFY(!button->isHidden());
                QVERIFY(!button->isChecked());
            }
        }
        Ui_SyncCenter *ui = sc->form();
        QCOMPARE(sc->objectName(), QStringLiteral("SyncCenter"));
        QCOMPARE(ui->stackedWidget->currentIndex(), 2);
        QVERIFY(ui->toolButton_chooseCommunityDB->isChecked());
        QVERIFY(ui->toolButton_choosefactoryDB->isHidden());
        QVERIFY(ui->toolButton_chooseArchive->isHidden());
        QVERIFY(ui->tableWidget_filesForSyncing->isColumnHidden(5));
        QVERIFY(ui->tableWidget_factoryDatabases->isColumnHidden(5));
        QVERIFY(ui->tableWidget_communityDatabases->isColumnHidden(5));
        QVERIFY(ui->tableWidget_removeFilesFromServer->isColumnHidden(3));
        // Sortable by a click on a column header, whose indicator shows the order.
        QVERIFY(ui->tableWidget_filesForSyncing->horizontalHeader()->isSortIndicatorShown());
        QVERIFY(ui->tableWidget_filesForSyncing->horizontalHeader()->sectionsClickable());
        QCOMPARE(ui->tableWidget_filesForSyncing->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Filename"));
        QCOMPARE(ui->tableWidget_removeFilesFromServer->model()->columnCount(), 5);
        QCOMPARE(ui->tableWidget_archivesInCloud->model()->columnCount(), 3);
        QCOMPARE(ui->label_syncRefreshStatus->text(), QStringLiteral("Noch nicht mit der Cloud abgeglichen."));
        QVERIFY(ui->progressBar_syncRefresh->isHidden());
        // Reached by Tab as every button.
        QCOMPARE(ui->pushButton_syncRefreshList->focusPolicy(), Qt::StrongFocus);

        ui->toolButton_chooseRemove->click();
        QCOMPARE(ui->stackedWidget->currentIndex(), 4);
        ui->toolButton_chooseFiles->click();
        QCOMPARE(ui->stackedWidget->currentIndex(), 0);

        sc->show();
        QVERIFY(!sc->close());
        QVERIFY(sc->isVisible());
        QVERIFY(stub->requests().isEmpty());  // the constructor asks the server nothing
    }

    // Rows land in the table their action names, with their colour, check box and cells.
    void rowsTablesAndSelectAll()
    {
        Ui_SyncCenter *ui = sc->form();
        QSignalSpy newFiles(sc, &SyncCenter::signal_newFilesAvailableInSyncCenter);
        QSignalSpy noFiles(sc, &SyncCenter::signal_noFilesAvailableInSyncCenter);
        auto file = [](const QString &name, const QString &action) {
            SyncFile f;
            f.fileName = name;
            f.action = action;
            f.lastModified = QStringLiteral("2024-01-02 03:04:05");
            f.location = QStringLiteral("L");
            f.comparison = QStringLiteral("C");
            f.typeLabel = QStringLiteral("T");
            f.path = QStringLiteral("/p/") + name;
            return f;
        };
        sc->addSingleItemToListWidget(file("arch", "archive"), "#0d0a0b");
        sc->addSingleItemToListWidget(file("rem", "remove"), "#0d0a0b");
        sc->tablesChanged_emitSignal();
        QCOMPARE(noFiles.count(), 1);  // archive and removal rows do not count

        sc->addSingleItemToListWidget(file("b-down", "download"), "#0d0a0b");
        sc->addSingleItemToListWidget(file("c-up", "upload"), "#0d0a0b");
        sc->addSingleItemToListWidget(file("a-Archive", "Archive"), "#0d0a0b");
        sc->addSingleItemToListWidget(file("d-synced", "download"), "#0d0a0b", true);
        sc->addSingleItemToListWidget(file("comm", "communityDatabase"), "#0d0a0b");
        sc->addSingleItemToListWidget(file("comm-green", "communityDatabase"), "#0d0a0b", true);
        QVERIFY(newFiles.count() > 0);

        QCOMPARE(rows(ui->tableWidget_archivesInCloud), QStringList{"arch|2024-01-02 03:04:05|L"});
        QVERIFY(!cell(ui->tableWidget_archivesInCloud, 0, 3));
        QCOMPARE(rows(ui->tableWidget_removeFilesFromServer), QStringList{"rem|2024-01-02 03:04:05|L|C|T"});
        QCOMPARE(rows(ui->tableWidget_filesForSyncing),
                 (QStringList{"b-down|2024-01-02 03:04:05|L|C|T", "c-up|2024-01-02 03:04:05|L|C|T",
                              "a-Archive|2024-01-02 03:04:05|L|C|T", "d-synced|2024-01-02 03:04:05|L|C|T"}));
        // Sorted by a column, the table stays sorted as rows are added, the cells of each row together.
        ui->tableWidget_filesForSyncing->sortByColumn(0, Qt::AscendingOrder);
        sc->addSingleItemToListWidget(file("bb-new", "download"), "#0d0a0b");
        QCOMPARE(rows(ui->tableWidget_filesForSyncing),
                 (QStringList{"a-Archive|2024-01-02 03:04:05|L|C|T", "b-down|2024-01-02 03:04:05|L|C|T",
                              "bb-new|2024-01-02 03:04:05|L|C|T", "c-up|2024-01-02 03:04:05|L|C|T",
                              "d-synced|2024-01-02 03:04:05|L|C|T"}));
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, 2, 0).data(Qt::UserRole).toString(), QStringLiteral("/p/bb-new"));
        QCOMPARE(ui->tableWidget_filesForSyncing->horizontalHeader()->sortIndicatorSection(), 0);
        const Cell synced = cell(ui->tableWidget_filesForSyncing, 4, 0);
        QCOMPARE(synced.foreground().color(), QColor("#4A9E4A"));
        QVERIFY(!(synced.flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!(synced.flags() & Qt::ItemIsEnabled));
        QVERIFY(!synced.data(Qt::CheckStateRole).isValid());
        QVERIFY(!(cell(ui->tableWidget_filesForSyncing, 4, 2).flags() & Qt::ItemIsEnabled));
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, 0, 0).foreground().color(), QColor("#0d0a0b"));
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, 0, 0).checkState(), Qt::Unchecked);
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, 0, 0).data(Qt::UserRole).toString(), QStringLiteral("/p/a-Archive"));
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, 0, 1).textAlignment(), int(Qt::AlignCenter));

        ui->checkBox_checkAllCommunityDatabases->setChecked(true);
        QCOMPARE(cell(ui->tableWidget_communityDatabases, 0, 0).checkState(), Qt::Checked);
        QVERIFY(!cell(ui->tableWidget_communityDatabases, 1, 0).data(Qt::CheckStateRole).isValid());
        ui->checkBox_checkAllCommunityDatabases->setChecked(false);
        QCOMPARE(cell(ui->tableWidget_communityDatabases, 0, 0).checkState(), Qt::Unchecked);
    }

    // The request for the list of the account's files and the cycle's display: the query, busy bar and button while fetching, the time after.
    void listRequestAndDisplay()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        Ui_SyncCenter *ui = sc->form();
        sc->requestFileListRefresh(QStringLiteral("K+ey&1"), false);
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        const HttpStub::Request &request = stub->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/qivo_sync_myFiles01.php"));
        QCOMPARE(request.queryFields(),
                 (QList<QPair<QString, QString>>{{"Order", "giveMeAllFilesOfThisUser"}, {"regKey", "K+ey&1"}}));
        QVERIFY(!ui->progressBar_syncRefresh->isHidden());
        QVERIFY(!ui->pushButton_syncRefreshList->isEnabled());
        QCOMPARE(ui->label_syncRefreshStatus->text(), QStringLiteral("Aktualisiere Cloud-Liste…"));

        ui->pushButton_syncRefreshList->click();  // disabled: nothing
        stub->releaseHeld({200, "[]"});
        QTRY_VERIFY_WITH_TIMEOUT(!sc->isRefreshInProgress(), 120000);
        QVERIFY(ui->progressBar_syncRefresh->isHidden());
        QVERIFY(ui->pushButton_syncRefreshList->isEnabled());
        QVERIFY(ui->label_syncRefreshStatus->text().startsWith(QStringLiteral("Zuletzt aktualisiert: ")));
        QCOMPARE(listRequests(), 1);
    }

    // Requests within the wait merge into one, forced if any was; within the cache age an
    // unforced request reuses the last reply; later a new request is sent.
    void burstsAndCache()
    {
        QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0));
        Clock::setSource([&now] { return now; });
        listBody = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00")});
        const QString key = QString::fromLatin1(NetworkFixture::kAccountKey);
        for (bool force : {false, false, true, false})
            sc->requestFileListRefresh(key, force);
        waitForCycles(1);
        QCOMPARE(sc->form()->tableWidget_filesForSyncing->model()->rowCount(), 1);
        const QString shownTime = sc->form()->label_syncRefreshStatus->text();

        qobject_cast<SyncTableModel *>(sc->form()->tableWidget_filesForSyncing->model())->replaceRows(SyncTableRows());
        now = now.addSecs(10);
        sc->requestFileListRefresh(key, false);
        QVERIFY(!sc->isRefreshPending());
        // From the cached reply, compared anew aside, without a request.
        waitForCycles(1);
        QCOMPARE(sc->form()->tableWidget_filesForSyncing->model()->rowCount(), 1);
        QCOMPARE(sc->form()->label_syncRefreshStatus->text(), shownTime);

        now = now.addSecs(20);
        sc->requestFileListRefresh(key, false);
        waitForCycles(2);

        sc->requestFileListRefresh(key, true);  // forced: past the cache
        waitForCycles(3);
    }

    // One request in flight; however many more are asked for meanwhile, one follows.
    void oneRequestInFlightOneFollowing()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        const QString key = QString::fromLatin1(NetworkFixture::kAccountKey);
        sc->requestFileListRefresh(key, true);
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        for (int i = 0; i < 3; ++i) {
            sc->requestFileListRefresh(key, true);
            QTRY_VERIFY_WITH_TIMEOUT(!sc->isRefreshPending(), 120000);
        }
        sc->beginFileListRefresh();
        QVERIFY(sc->isRefreshQueued());
        QCOMPARE(listRequests(), 1);
        stub->releaseHeld({200, "[]"});
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        QCOMPARE(listRequests(), 2);
        stub->releaseHeld({200, "[]"});
        waitForCycles(2);
    }

    // A failed list: the failure text without the key; a refusal; the tables stay.
    void failedLists()
    {
        QSignalSpy failed(sc, &SyncCenter::signal_downloadAllDatabasesOfUser_done);
        listBody = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00")});
        refresh();
        QCOMPARE(sc->form()->tableWidget_filesForSyncing->model()->rowCount(), 1);

        listBody = "download-failed";
        refresh();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.last().first().toString(), QStringLiteral("downloadFailed"));
        QCOMPARE(sc->form()->tableWidget_filesForSyncing->model()->rowCount(), 1);

        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{500, "x"}; });
        refresh();
        QCOMPARE(failed.count(), 2);
        const QString text = failed.last().first().toString();
        QVERIFY2(text.startsWith(QStringLiteral("Network-Error: ")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String(NetworkFixture::kAccountKey)), qPrintable(text));

        // A file named after the refusal text is listed, not refused.
        stub->setHandler([](const HttpStub::Request &) {
            return HttpStubResponse{200, NetworkFixture::list({own("download-failed.pro", "2024-01-01 10:00:00")})};
        });
        refresh();
        QCOMPARE(failed.count(), 2);
        QCOMPARE(rowOf(sc->form()->tableWidget_filesForSyncing, "download-failed.pro"), 0);
    }

    // A list request that fails (HTTP error, an answer that is no list, the refusal, no server,
    // a certificate refused) is shown as failed and stamps no time: the next request, even
    // within the cache age, asks the server again instead of taking the old list as fresh.
    void failedListShownAsFailed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("HTTP error") << QStringLiteral("http");
        QTest::newRow("not JSON") << QStringLiteral("html");
        QTest::newRow("refusal") << QStringLiteral("refusal");
        QTest::newRow("connection refused") << QStringLiteral("closed");
        QTest::newRow("certificate refused") << QStringLiteral("certificate");
    }
    void failedListShownAsFailed()
    {
        QFETCH(QString, kind);
        QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0));
        Clock::setSource([&now] { return now; });
        const QByteArray good = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00")});
        listBody = good;
        refresh();
        QLabel *status = sc->form()->label_syncRefreshStatus;
        QVERIFY(status->text().startsWith(QStringLiteral("Zuletzt aktualisiert: ")));

        HttpStub tls;
        std::optional<NetworkFixture::TrustedCertificate> trust;
        if (kind == QLatin1String("http")) {
            listStatus = 500;
        } else if (kind == QLatin1String("html")) {
            listBody = "<html><body>Wartungsarbeiten</body></html>";
        } else if (kind == QLatin1String("refusal")) {
            listBody = "download-failed";
        } else if (kind == QLatin1String("closed")) {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            ServerSettings server = ServerSettings::read();
            server.port = gone.serverPort();
            gone.close();
            server.write();
        } else {
            QVERIFY(tls.listenTls(NetworkFixture::certificate("other"), NetworkFixture::key("other")));
            NetworkFixture::useStub(tls, QStringLiteral("kalpe3"));
            trust.emplace(NetworkFixture::certificate());  // a different one
        }
        now = now.addSecs(1);
        refresh();
        QVERIFY2(status->text().startsWith(QStringLiteral("Aktualisierung fehlgeschlagen: ")), qPrintable(status->text()));
        QVERIFY(!sc->lastRefresh().isValid());
        QVERIFY(!sc->lastRefreshFailure().isEmpty());
        QCOMPARE(sc->form()->tableWidget_filesForSyncing->model()->rowCount(), 1);
        QVERIFY(tls.requests().isEmpty());

        trust.reset();
        NetworkFixture::useStub(*stub);
        listStatus = 200;
        listBody = good;
        const int before = listRequests();
        now = now.addSecs(1);
        sc->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), false);
        waitIdle();
        QCOMPARE(listRequests(), before + 1);
        QVERIFY(status->text().startsWith(QStringLiteral("Zuletzt aktualisiert: ")));
    }

    // A list request that gets no answer: the Cancel beside the busy bar ends it, and so does
    // the transfer time-out; either shows as failed and the list can be asked for again.
    void listRequestEndsByCancelOrTimeout_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("time-out") << false;
    }
    void listRequestEndsByCancelOrTimeout()
    {
        QFETCH(bool, cancel);
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        if (!cancel)
            ServerProtocol::setTransferTimeoutMs(300);
        Ui_SyncCenter *ui = sc->form();
        auto *button = sc->findChild<QPushButton *>(QStringLiteral("pushButton_syncRefreshCancel"));
        QVERIFY(button);
        QVERIFY(button->isHidden());
        sc->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), true);
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        QVERIFY(!button->isHidden());
        if (cancel)
            button->click();
        waitIdle();
        QVERIFY(button->isHidden());
        QVERIFY(ui->progressBar_syncRefresh->isHidden());
        QVERIFY(ui->pushButton_syncRefreshList->isEnabled());
        const QString expected = QStringLiteral("Aktualisierung fehlgeschlagen: ")
                                 + (cancel ? QStringLiteral("abgebrochen") : QStringLiteral("Zeitüberschreitung"));
        QVERIFY2(ui->label_syncRefreshStatus->text().startsWith(expected), qPrintable(ui->label_syncRefreshStatus->text()));
        QVERIFY(!sc->lastRefresh().isValid());
    }

    // Names the server may not give become no row: markup, quotes, a colon, a name of 243
    // characters of nested tables, one of no kind the sync knows. The others stay, and the
    // status line says how many were passed over.
    void serverNamesRefusedInTheList()
    {
        const QString nested = QStringLiteral("<table>").repeated(34) + QStringLiteral("x.pro");
        listBody = NetworkFixture::list({own("Gut.pro", "2024-01-01 10:00:00"), own(nested, "2024-01-01 10:00:00"),
                                         own("Liste <neu>.pro", "2024-01-01 10:00:00"),
                                         entry("notiz.txt", "2024-01-01 10:00:00", QLatin1String(kOwn) + "Ordner_pro/notiz.txt"),
                                         entry("Kraut \\\"bio\\\".pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "Kraut.pro"),
                                         entry("C:Kraut.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "Kraut2.pro"),
                                         entry("Neu.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "Neu.pro")});
        MessageLog log;
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QCOMPARE(rows(ui->tableWidget_filesForSyncing), QStringList{"Gut.pro|2024-01-01 10:00:00|Cloud|Cloud only|Database"});
        QCOMPARE(ui->tableWidget_removeFilesFromServer->model()->rowCount(), 1);
        QCOMPARE(rowOf(ui->tableWidget_removeFilesFromServer, "Gut.pro"), 0);
        QCOMPARE(rows(ui->tableWidget_communityDatabases), QStringList{"Neu.pro|2024-01-01 10:00:00|Cloud|Cloud only|Database"});
        QVERIFY2(ui->label_syncRefreshStatus->text().endsWith(QStringLiteral(" – 5 Dateien mit unzulässigem Namen übergangen")),
                 qPrintable(ui->label_syncRefreshStatus->text()));
        QCOMPARE(log.count(QStringLiteral("Refused file name from the server:")), 5);
        QCOMPARE(sc->lastRefreshFailure(), QString());
    }

    // The list reply is bounded: a length announced above the limit is refused at once (the
    // server here would send nothing more), a body without length that grows past it is
    // ended; either fails with its reason and the tables keep what they showed. A list at the
    // limit is read.
    void listReplyBounded_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("read");
        QTest::newRow("announced above the limit") << int(HttpStubResponse::Announce) << false;
        QTest::newRow("growing past the limit") << int(HttpStubResponse::Unframed) << false;
        QTest::newRow("at the limit") << int(HttpStubResponse::Answer) << true;
    }
    void listReplyBounded()
    {
        QFETCH(int, mode);
        QFETCH(bool, read);
        listBody = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00")});
        refresh();
        QList<QByteArray> many;
        for (int i = 0; i < 2000; ++i)
            many << own(QStringLiteral("Datei%1.pro").arg(i), QStringLiteral("2024-01-01 10:00:00"));
        const QByteArray large = NetworkFixture::list(many);
        ReplyLimit::setListLimit(read ? large.size() : large.size() / 4);
        stub->setHandler([&large, mode](const HttpStub::Request &) {
            HttpStubResponse response{200, large, HttpStubResponse::Mode(mode)};
            if (mode == HttpStubResponse::Announce) {
                response.body = large.left(1000);
                response.announced = qint64(2) << 30;
            }
            return response;
        });
        QSignalSpy failed(sc, &SyncCenter::signal_downloadAllDatabasesOfUser_done);
        refresh();
        Ui_SyncCenter *ui = sc->form();
        if (read) {
            QCOMPARE(ui->tableWidget_filesForSyncing->model()->rowCount(), 2000);
            QCOMPARE(failed.count(), 0);
            return;
        }
        const QString status = ui->label_syncRefreshStatus->text();
        QVERIFY2(status.startsWith(QStringLiteral("Aktualisierung fehlgeschlagen: die Antwort des Servers ist")), qPrintable(status));
        QVERIFY2(status.contains(QStringLiteral("größer als erlaubt")), qPrintable(status));
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("Network-Error: die Antwort des Servers")));
        QCOMPARE(rows(ui->tableWidget_filesForSyncing), QStringList{"A.pro|2024-01-01 10:00:00|Cloud|Cloud only|Database"});
    }

    // The list is read off the window's thread: the window turns meanwhile, and the Cancel
    // beside the busy bar ends the cycle; the list read for it is then dropped.
    void listReadOffTheWindowThread()
    {
        listBody = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00")});
        // The reading waits at its start until the test lets it go on (never on the window's
        // thread, which must not stop). The gate outlives the test; leaving, it lets every
        // reading go on.
        struct Gate
        {
            std::atomic<QThread *> readOn{nullptr};
            QSemaphore started;
            QSemaphore carryOn;
        };
        const auto gate = std::make_shared<Gate>();
        const auto open = qScopeGuard([gate] { gate->carryOn.release(100); });
        SyncComparison::setReadObserver([gate] {
            gate->readOn = QThread::currentThread();
            gate->started.release();
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                gate->carryOn.tryAcquire(1, 120000);
        });
        QSemaphore &started = gate->started;
        QSemaphore &carryOn = gate->carryOn;
        sc->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), true);
        QTRY_VERIFY_WITH_TIMEOUT(started.available() > 0, 120000);
        QVERIFY(gate->readOn != QCoreApplication::instance()->thread());
        QVERIFY(sc->isRefreshInProgress());
        auto *cancel = sc->findChild<QPushButton *>(QStringLiteral("pushButton_syncRefreshCancel"));
        QVERIFY(!cancel->isHidden());
        cancel->click();
        QVERIFY(!sc->isRefreshInProgress());
        QCOMPARE(sc->form()->label_syncRefreshStatus->text(), QStringLiteral("Aktualisierung fehlgeschlagen: abgebrochen"));
        carryOn.release();
        QTRY_VERIFY_WITH_TIMEOUT(sc->findChildren<BackgroundStep *>().isEmpty(), 120000);
        QCOMPARE(sc->form()->tableWidget_filesForSyncing->model()->rowCount(), 0);

        // Read to its end, the list shows.
        carryOn.release();
        refresh();
        QCOMPARE(rows(sc->form()->tableWidget_filesForSyncing), QStringList{"A.pro|2024-01-01 10:00:00|Cloud|Cloud only|Database"});
    }

    // The own files, compared with this device, in their tables with their states and colours.
    void comparedStatesInTables()
    {
        QVERIFY(writeFile(databases() + "/bericht.pro", "b", "2024-01-01 10:00:00"));
        QVERIFY(writeFile(databases() + "/Older.pro", "o", "2024-01-01 10:00:00"));
        QVERIFY(writeFile(databases() + "/Newer.pro", "n", "2024-01-01 10:00:02"));
        QVERIFY(writeFile(databases() + "/Mine.pro", "m", "2024-01-01 10:00:00"));
        QVERIFY(writeFile(databases() + "/Kraut.pro", "k", "2024-01-01 10:00:00"));
        listBody = NetworkFixture::list({own("Bericht.pro", "2024-01-01 10:00:00"), own("Older.pro", "2024-01-01 10:00:01"),
                                         own("Newer.pro", "2024-01-01 10:00:01"), own("Cloud.pro", "2024-01-01 10:00:00"),
                                         own("Kurs_pro.archive_local_1", "2024-01-01 10:00:00"),
                                         entry("Kraut.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "Kraut.pro"),
                                         entry("Neu.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "Neu.pro")});
        QSignalSpy newFiles(sc, &SyncCenter::signal_newFilesAvailableInSyncCenter);
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QStringList ownRows = rows(ui->tableWidget_filesForSyncing);
        ownRows.sort();
        QCOMPARE(ownRows, (QStringList{"Bericht.pro|2024-01-01 10:00:00|Cloud / Local|Synchron|Database",
                                       "Cloud.pro|2024-01-01 10:00:00|Cloud|Cloud only|Database",
                                       "Kraut.pro|2024-01-01 10:00:00|Local|Local only|Database",
                                       "Mine.pro|2024-01-01 10:00:00|Local|Local only|Database",
                                       "Newer.pro|2024-01-01 10:00:02|Cloud / Local|Newer version on this device|Database",
                                       "Older.pro|2024-01-01 10:00:01|Cloud / Local|Newer version in cloud|Database"}));
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, rowOf(ui->tableWidget_filesForSyncing, "Bericht.pro"), 0).foreground().color(),
                 QColor("#4A9E4A"));
        QCOMPARE(cell(ui->tableWidget_filesForSyncing, rowOf(ui->tableWidget_filesForSyncing, "Cloud.pro"), 0).checkState(),
                 Qt::Unchecked);
        QCOMPARE(rows(ui->tableWidget_archivesInCloud), QStringList{"Kurs_pro.archive_local_1|2024-01-01 10:00:00|Cloud"});
        QCOMPARE(ui->tableWidget_removeFilesFromServer->model()->rowCount(), 5 + 5);
        QCOMPARE(rows(ui->tableWidget_communityDatabases),
                 (QStringList{"Neu.pro|2024-01-01 10:00:00|Cloud|Cloud only|Database",
                              "Kraut.pro|2024-01-01 10:00:00|Cloud / Local|Synchron|Database"}));
        QVERIFY(newFiles.count() > 0);
        QVERIFY(!ui->toolButton_chooseFiles->icon().isNull());
        QVERIFY(!ui->toolButton_chooseCommunityDB->icon().isNull());
        QVERIFY(ui->toolButton_choosefactoryDB->icon().isNull());
        QVERIFY(ui->toolButton_chooseRemove->icon().isNull());

        // With database sync off every table empties and the main window hears "no files".
        GlobalValues::syncDatabasesEnabled() = false;
        QSignalSpy noFiles(sc, &SyncCenter::signal_noFilesAvailableInSyncCenter);
        refresh();
        QCOMPARE(ui->tableWidget_filesForSyncing->model()->rowCount() + ui->tableWidget_communityDatabases->model()->rowCount()
                     + ui->tableWidget_removeFilesFromServer->model()->rowCount(),
                 0);
        QVERIFY(noFiles.count() > 0);
    }

    // A click on a column header sorts the rows by that column's text (case and umlauts by their
    // code, as the table's own sort did), every click flipping the order; the ticks go with their
    // rows, also one set while the rows are being sorted, and the order holds across a refresh,
    // on the database pages as well.
    void headerClickSortsKeepingTicks()
    {
        listBody = NetworkFixture::list({own("b.pro", "2024-01-01 10:00:00"), own("Ä.pro", "2024-01-01 10:00:00"),
                                         own("a.pro", "2024-01-01 10:00:00"), own("B.pro", "2024-01-01 10:00:00"),
                                         own("ä.pro", "2024-01-01 10:00:00"), own("Z.pro", "2024-01-01 10:00:00"),
                                         entry("y.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "y.pro"),
                                         entry("ö.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "ö.pro"),
                                         entry("X.pro", "2024-01-01 10:00:00", QLatin1String(kCommunity) + "X.pro")});
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QTableView *ownTable = ui->tableWidget_filesForSyncing;
        QTableView *communityTable = ui->tableWidget_communityDatabases;
        const auto names = [](QTableView *table) {
            QStringList out;
            for (int row = 0; row < table->model()->rowCount(); ++row)
                out << cell(table, row, 0).text() + (cell(table, row, 0).checkState() == Qt::Checked ? "+" : "");
            return out;
        };
        const QStringList ascending{"B.pro", "Z.pro", "a.pro+", "b.pro+", "Ä.pro+", "ä.pro"};
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());

        tick(ownTable, "a.pro");
        tick(ownTable, "Ä.pro");
        emit ownTable->horizontalHeader()->sectionClicked(0);
        tick(ownTable, "b.pro");  // while the rows are being sorted
        QTRY_COMPARE_WITH_TIMEOUT(names(ownTable), ascending, 120000);
        QCOMPARE(ownTable->horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(ownTable->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(cell(ownTable, rowOf(ownTable, "ä.pro"), 0).data(Qt::UserRole).toString(), QLatin1String(kOwn) + "ä.pro");
        // The row the keyboard stands on stays the current one through a sort.
        ownTable->setCurrentIndex(ownTable->model()->index(rowOf(ownTable, "b.pro"), 0));
        emit ownTable->horizontalHeader()->sectionClicked(0);
        QTRY_COMPARE_WITH_TIMEOUT(names(ownTable), descending, 120000);
        QCOMPARE(ownTable->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(cell(ownTable, ownTable->currentIndex().row(), 0).text(), QStringLiteral("b.pro"));

        emit communityTable->horizontalHeader()->sectionClicked(0);
        QTRY_COMPARE_WITH_TIMEOUT(names(communityTable), (QStringList{"X.pro", "y.pro", "ö.pro"}), 120000);
        refresh();
        QCOMPARE(names(communityTable), (QStringList{"X.pro", "y.pro", "ö.pro"}));
        // The refresh keeps the rows in their order and their ticks.
        QCOMPARE(names(ownTable), descending);
    }

    // A refresh keeps the ticks of the rows still there in the same state: a forced one, the
    // cached one on coming back to the page, and the one after a transfer (a tick on another
    // page stays through it). A row that went, or whose state changed, has no tick; a Sync
    // afterwards transfers what stayed ticked.
    void ticksSurviveARefresh()
    {
        const QString time = QStringLiteral("2024-02-03 04:05:06");
        listBody = NetworkFixture::list({own("A.pro", time), own("B.pro", time), own("C.pro", time),
                                         own("Changed.pro", time),
                                         entry("N.pro", time, QLatin1String(kCommunity) + "N.pro"),
                                         entry("M.pro", time, QLatin1String(kCommunity) + "M.pro")});
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QTableView *ownTable = ui->tableWidget_filesForSyncing;
        QTableView *communityTable = ui->tableWidget_communityDatabases;
        const auto ticked = [](QTableView *table) {
            QStringList out;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (cell(table, row, 0).checkState() == Qt::Checked)
                    out << cell(table, row, 0).text();
            }
            out.sort();
            return out;
        };
        for (const char *name : {"A.pro", "B.pro", "Changed.pro"})
            tick(ownTable, name);
        tick(communityTable, "N.pro");

        // B.pro is gone from the cloud; Changed.pro is now also on this device, older.
        listBody = NetworkFixture::list({own("A.pro", time), own("C.pro", time), own("Changed.pro", time),
                                         entry("N.pro", time, QLatin1String(kCommunity) + "N.pro"),
                                         entry("M.pro", time, QLatin1String(kCommunity) + "M.pro")});
        QVERIFY(writeFile(databases() + "/Changed.pro", "alt", "2024-01-01 10:00:00"));
        refresh();
        QCOMPARE(rowOf(ownTable, "B.pro"), -1);
        QCOMPARE(ticked(ownTable), QStringList{"A.pro"});
        QCOMPARE(ticked(communityTable), QStringList{"N.pro"});

        // Back on the page within the cache age: the last list is shown again.
        sc->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), false);
        QTRY_VERIFY_WITH_TIMEOUT(!sc->isRefreshInProgress(), 120000);
        QCOMPARE(ticked(ownTable), QStringList{"A.pro"});
        QCOMPARE(ticked(communityTable), QStringList{"N.pro"});

        // The Sync transfers the row that kept its tick; the refresh after it keeps the tick
        // on the community page.
        stub->clear();
        ui->pushButton_downloadFiles->click();
        waitIdle();
        QStringList downloaded;
        for (const HttpStub::Request &r : stub->requests()) {
            if (r.field(QStringLiteral("Order")) == QLatin1String("download"))
                downloaded << r.field(QStringLiteral("fileName"));
        }
        QCOMPARE(downloaded, QStringList{"A.pro"});
        QVERIFY(stub->count(QStringLiteral("giveMeAllFilesOfThisUser")) > 0);
        QCOMPARE(ticked(ownTable), QStringList());
        QCOMPARE(ticked(communityTable), QStringList{"N.pro"});
    }

    // Space ticks the current row whichever of its columns is current: after a click on a
    // column's header the current cell stands in that column.
    void spaceTicksTheCurrentRowInAnyColumn_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("own files") << 0;
        QTest::newRow("community databases") << 2;
    }
    void spaceTicksTheCurrentRowInAnyColumn()
    {
        QFETCH(int, page);
        const QString time = QStringLiteral("2024-02-03 04:05:06");
        listBody = NetworkFixture::list({own("A.pro", time), own("B.pro", time),
                                         entry("N.pro", time, QLatin1String(kCommunity) + "N.pro"),
                                         entry("M.pro", time, QLatin1String(kCommunity) + "M.pro")});
        refresh();
        Ui_SyncCenter *ui = sc->form();
        ui->stackedWidget->setCurrentIndex(page);
        QTableView *table = page == 0 ? ui->tableWidget_filesForSyncing : ui->tableWidget_communityDatabases;
        sc->resize(1200, 800);
        sc->show();
        QVERIFY(QTest::qWaitForWindowExposed(sc));
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QHeaderView *header = table->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!sc->isSortRunning(), 120000);
        const QModelIndex current = table->currentIndex();
        QCOMPARE(current.column(), 2);
        const int row = current.row();
        QCOMPARE(cell(table, row, 0).checkState(), Qt::Unchecked);
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(cell(table, row, 0).checkState(), Qt::Checked);
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(cell(table, row, 0).checkState(), Qt::Unchecked);
        // In the tick's own column Space works as ever.
        table->setCurrentIndex(table->model()->index(row, 0));
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(cell(table, row, 0).checkState(), Qt::Checked);
    }

    // Community rows whose names no folder rule places (archives of databases): ticked and
    // downloaded, they are not asked for, and the run's message names them as not saved, with
    // the reason; the rows stay "Cloud only".
    void unplacedCommunityFilesToldNotSaved()
    {
        const QString time = QStringLiteral("2024-02-03 04:05:06");
        listBody = NetworkFixture::list({entry("Z.archive", time, QLatin1String(kCommunity) + "Z_pro/Z.archive"),
                                         entry("Zz_pro.archive_local_3", time,
                                               QLatin1String(kCommunity) + "Zz_pro.archive_local_3")});
        answers.insert("Z.archive", NetworkFixture::proBytes(QStringLiteral("z")));
        answers.insert("Zz_pro.archive_local_3", NetworkFixture::proBytes(QStringLiteral("zz")));
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QTableView *table = ui->tableWidget_communityDatabases;
        tick(table, "Z.archive");
        tick(table, "Zz_pro.archive_local_3");
        stub->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("2 von 2 Dateien konnten nicht heruntergeladen werden"));
        ui->pushButton_downloadCommunityDatabases->click();
        waitIdle();
        QCOMPARE(prompts.pending(), 0);
        const QString told = prompts.shownTexts().value(0);
        QVERIFY2(told.contains(QStringLiteral("nicht gespeichert: keine Ablageregel")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Z.archive")) && told.contains(QStringLiteral("Zz_pro.archive_local_3")),
                 qPrintable(told));
        QCOMPARE(stub->count(QStringLiteral("download")), 0);
        QCOMPARE(cell(table, rowOf(table, "Z.archive"), 3).text(), SyncComparison::cloudOnlyText());
    }

    // "Sync": the ticked downloads first, the uploads after the download run has ended.
    void syncDownloadsThenUploads()
    {
        QVERIFY(writeFile(databases() + "/Mine.pro", "mine", "2024-01-01 10:00:00"));
        listBody = NetworkFixture::list({own("Cloud.pro", "2024-02-03 04:05:06")});
        const QByteArray cloud = NetworkFixture::proBytes(QStringLiteral("from the cloud"));
        answers.insert("Cloud.pro", cloud);
        refresh();
        Ui_SyncCenter *ui = sc->form();
        tick(ui->tableWidget_filesForSyncing, "Cloud.pro");
        tick(ui->tableWidget_filesForSyncing, "Mine.pro");
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        stub->clear();
        ui->pushButton_downloadFiles->click();
        QCOMPARE(done.count(), 1);
        QCOMPARE(readFile(databases() + "/Cloud.pro"), cloud);
        QCOMPARE(SyncFile::formatTime(QFileInfo(databases() + "/Cloud.pro").lastModified()), QStringLiteral("2024-02-03 04:05:06"));
        const auto posted = [this] {
            for (const HttpStub::Request &r : stub->requests()) {
                if (r.method == "POST")
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(posted(), 120000);  // the upload
        QStringList order;
        for (const HttpStub::Request &r : stub->requests())
            order << (r.method == "POST" ? QStringLiteral("upload") : r.field(QStringLiteral("Order")));
        QCOMPARE(order.indexOf("download"), 0);
        QVERIFY(order.indexOf("upload") > 0);
        QCOMPARE(HttpStub::formParts(stub->requests().at(order.indexOf("upload"))).value(0).body, QByteArray("Mine.pro"));
        for (int row = 0; row < ui->tableWidget_filesForSyncing->model()->rowCount(); ++row)
            QVERIFY(cell(ui->tableWidget_filesForSyncing, row, 0).checkState() != Qt::Checked);
        waitIdle();
    }

    void syncWithNothingTicked()
    {
        listBody = NetworkFixture::list({own("Cloud.pro", "2024-02-03 04:05:06")});
        refresh();
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        stub->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es ist keine Datei angehakt"));
        sc->form()->pushButton_downloadFiles->click();
        QCOMPARE(done.count(), 1);
        QCOMPARE(stub->count(QStringLiteral("download")), 0);
    }

    // "Download" on a database page with nothing ticked says so; the empty run still ends as
    // ever (the main window is told).
    void databaseDownloadWithNothingTickedSaysSo()
    {
        listBody = NetworkFixture::list({entry("N.pro", "2024-02-03 04:05:06", QLatin1String(kCommunity) + "N.pro")});
        refresh();
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        stub->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es ist keine Datei angehakt"));
        sc->form()->pushButton_downloadCommunityDatabases->click();
        QCOMPARE(done.count(), 1);
        QCOMPARE(prompts.pending(), 0);
        QVERIFY2(prompts.shownTexts().value(0).contains(sc->form()->pushButton_downloadCommunityDatabases->text()),
                 qPrintable(prompts.shownTexts().value(0)));
        QCOMPARE(stub->count(QStringLiteral("download")), 0);
        waitIdle();
    }

    // A cancelled download run returns to the action, which ends and tells the main window.
    void cancelledDownloadReturns()
    {
        listBody = NetworkFixture::list({own("Cloud.pro", "2024-02-03 04:05:06")});
        refresh();
        stub->setHandler([](const HttpStub::Request &r) {
            return r.field(QStringLiteral("Order")) == QLatin1String("download") ? HttpStubResponse{200, {}, HttpStubResponse::Hold}
                                                                                  : HttpStubResponse{200, "[]"};
        });
        int downloadsWhileHeld = -1;
        connect(stub, &HttpStub::requestReceived, sc, [this, &downloadsWhileHeld] {
            if (stub->heldCount() != 1 || downloadsWhileHeld >= 0)
                return;
            // No action starts inside the running one: a second press is passed over.
            sc->form()->pushButton_downloadFiles->click();
            downloadsWhileHeld = stub->count(QStringLiteral("download"));
            if (auto *worker = sc->findChild<NetworkManagerDownloadUniversal *>())
                pressCancel(worker->dialog());
        });
        tick(sc->form()->tableWidget_filesForSyncing, "Cloud.pro");
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Der Download wurde abgebrochen: 1 von 1 Dateien"));
        sc->form()->pushButton_downloadFiles->click();
        QCOMPARE(done.count(), 1);
        QVERIFY(!sc->isActionRunning());
        QCOMPARE(downloadsWhileHeld, 1);
        QVERIFY(!QFileInfo::exists(databases() + "/Cloud.pro"));
    }

    // Failed files of a download run are named in one message at its end.
    void downloadFailuresReportedAtTheEnd()
    {
        listBody = NetworkFixture::list({own("Bad.pro", "2024-02-03 04:05:06"), own("Good.pro", "2024-02-03 04:05:06")});
        answers.insert("Bad.pro", "download-failed");
        refresh();
        tick(sc->form()->tableWidget_filesForSyncing, "Bad.pro");
        tick(sc->form()->tableWidget_filesForSyncing, "Good.pro");
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bad.pro"));
        sc->form()->pushButton_downloadFiles->click();
        QVERIFY(QFileInfo::exists(databases() + "/Good.pro"));
        QVERIFY(!prompts.shownTexts().first().contains(QStringLiteral("Good.pro")));
    }

    void communityDownload()
    {
        listBody = NetworkFixture::list({entry("Neu.pro", "2024-02-03 04:05:06", QLatin1String(kCommunity) + "Neu.pro")});
        const QByteArray community = NetworkFixture::proBytes(QStringLiteral("community db"));
        answers.insert("Neu.pro", community);
        refresh();
        Ui_SyncCenter *ui = sc->form();
        ui->checkBox_selectAll_filesDownload->setChecked(true);
        tick(ui->tableWidget_communityDatabases, "Neu.pro");
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        ui->pushButton_downloadCommunityDatabases->click();
        QCOMPARE(done.count(), 1);
        QCOMPARE(readFile(databases() + "/Neu.pro"), community);
        QStringList paths;
        for (const HttpStub::Request &r : stub->requests()) {
            if (r.field(QStringLiteral("Order")) == QLatin1String("download"))
                paths << r.field(QStringLiteral("path"));
        }
        QCOMPARE(paths, QStringList{QLatin1String(kCommunity) + "Neu.pro"});
        QVERIFY(!ui->checkBox_selectAll_filesDownload->isChecked());
        waitIdle();
    }

    // Removing three files in the cloud, the second refused: one failure message, no summary.
    void removeInCloudPartly()
    {
        listBody = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00"), own("B.pro", "2024-01-01 10:00:00"),
                                         own("C.pro", "2024-01-01 10:00:00")});
        answers.insert("B.pro", "remove-failed");
        refresh();
        QTableView *table = sc->form()->tableWidget_removeFilesFromServer;
        sc->form()->checkBox_selectAllFilesRemove->setChecked(true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Yes);
        prompts.expectMessage(QStringLiteral("Remove Failed"));
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        stub->clear();
        sc->form()->pushButton_removeFiles->click();
        QCOMPARE(stub->count(QStringLiteral("removeFiles")), 3);
        QList<QList<QPair<QString, QString>>> removals;
        for (const HttpStub::Request &r : stub->requests()) {
            if (r.field(QStringLiteral("Order")) == QLatin1String("removeFiles"))
                removals << r.queryFields();
        }
        const QString key = QLatin1String(NetworkFixture::kAccountKey);
        for (const char *name : {"A.pro", "B.pro", "C.pro"})
            QVERIFY(removals.removeOne({{"Order", "removeFiles"}, {"regKey", key}, {"file2Remove", name}}));
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(done.count(), 2);
        for (int row = 0; row < table->model()->rowCount(); ++row)
            QVERIFY(cell(table, row, 0).checkState() != Qt::Checked);
        waitIdle();
    }

    // Removing and restoring in the cloud against a server that answers nothing: the transfer
    // time-out ends each request as failed with its message, and the Cancel of the progress
    // dialog ends the wait at once and the run with it. The sync centre is free again.
    void cloudRequestsEndByTimeoutOrCancel_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("files");
        QTest::newRow("remove, time-out") << false << false << 2;
        QTest::newRow("remove, cancel") << false << true << 2;
        QTest::newRow("remove one file, cancel") << false << true << 1;
        QTest::newRow("restore, time-out") << true << false << 2;
        QTest::newRow("restore, cancel") << true << true << 2;
    }
    void cloudRequestsEndByTimeoutOrCancel()
    {
        QFETCH(bool, restore);
        QFETCH(bool, cancel);
        QFETCH(int, files);
        const QString order = restore ? QStringLiteral("restoreFiles") : QStringLiteral("removeFiles");
        QList<QByteArray> entries = restore ? QList<QByteArray>{own("Kurs_pro.archive_local_1", "2024-01-01 10:00:00"),
                                                                own("Alt_pro.archive_local_2", "2024-01-01 10:00:00")}
                                            : QList<QByteArray>{own("A.pro", "2024-01-01 10:00:00"),
                                                                own("B.pro", "2024-01-01 10:00:00")};
        listBody = NetworkFixture::list(entries.mid(0, files));
        refresh();
        holdCloudRequests = true;
        ScriptedPrompts prompts;
        prompts.expectMessage(restore ? QStringLiteral("Restore archived files") : QStringLiteral("You are about to delete files."),
                              QMessageBox::Yes);
        if (cancel) {
            // The user presses Cancel once the first request waits at the server.
            connect(stub, &HttpStub::requestReceived, sc, [this, order] {
                if (stub->requests().last().field(QStringLiteral("Order")) != order)
                    return;
                QMetaObject::invokeMethod(sc, [this] {
                    const QList<QProgressDialog *> dialogs = sc->findChildren<QProgressDialog *>();
                    QVERIFY(!dialogs.isEmpty());
                    // The Abort is there to be seen while the request waits.
                    QTRY_VERIFY_WITH_TIMEOUT(dialogs.last()->isVisible(), 120000);
                    pressCancel(dialogs.last());
                }, Qt::QueuedConnection);
            });
        } else {
            ServerProtocol::setTransferTimeoutMs(300);
            for (int i = 0; i < files; ++i)
                prompts.expectMessage(QStringLiteral("Network-Error: Zeitüberschreitung"));
        }
        stub->clear();
        if (restore) {
            sc->form()->checkBox_allItemsArchiveInCloud->setChecked(true);
            sc->form()->pushButton_downloadArchiveFromCloud->click();
        } else {
            sc->form()->checkBox_selectAllFilesRemove->setChecked(true);
            sc->form()->pushButton_removeFiles->click();
        }
        QVERIFY(!sc->isActionRunning());
        QCOMPARE(stub->count(order), cancel ? 1 : files);
        QCOMPARE(prompts.pending(), 0);
        holdCloudRequests = false;
        waitIdle();
    }

    // Only the success word counts for a removal or a restore in the cloud: any other answer
    // ("OK", a maintenance page) is told with the file and what the server said, as plain text
    // and shortened; a removal so answered gets no success summary, and the file stays listed.
    void cloudAnswersNotUnderstood_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        const QByteArray page = "<!DOCTYPE html>\n<html><head><title>Wartung</title><script>var x = 1;</script></head>"
                                "<body><h1>Wartungsarbeiten</h1></body></html>";
        QTest::newRow("removal answered OK") << false << QByteArray("OK") << "OK";
        QTest::newRow("removal answered by a page") << false << page << "Wartung Wartungsarbeiten";
        QTest::newRow("restore answered OK") << true << QByteArray("OK") << "OK";
        QTest::newRow("restore answered by a page") << true << page << "Wartung Wartungsarbeiten";
    }
    void cloudAnswersNotUnderstood()
    {
        QFETCH(bool, restore);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        const QString name = restore ? QStringLiteral("Kurs_pro.archive_local_1") : QStringLiteral("A.pro");
        listBody = NetworkFixture::list({own(name, "2024-01-01 10:00:00")});
        answers.insert(name, answer);
        refresh();
        ScriptedPrompts prompts;
        Ui_SyncCenter *ui = sc->form();
        QTableView *table = restore ? ui->tableWidget_archivesInCloud : ui->tableWidget_removeFilesFromServer;
        if (restore) {
            prompts.expectMessage(QStringLiteral("Restore archived files"), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("„Kurs_pro.archive_local_1“ wurde in der Cloud nicht wiederhergestellt."));
            ui->checkBox_allItemsArchiveInCloud->setChecked(true);
            ui->pushButton_downloadArchiveFromCloud->click();
        } else {
            prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("„A.pro“ wurde in der Cloud nicht entfernt."));
            ui->checkBox_selectAllFilesRemove->setChecked(true);
            ui->pushButton_removeFiles->click();
        }
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(prompts.shown().size(), 2);
        const QString told = prompts.shownTexts().at(1);
        QVERIFY2(told.endsWith(QStringLiteral("\n\n") + shown), qPrintable(told));
        waitIdle();
        QVERIFY(rowOf(table, name) >= 0);
    }

    // Requests whose answers trickle end by the deadline with a German reason, and the
    // sync centre is free again: the list (its Cancel ends it as before), a removal, a restore.
    void trickledCloudRequestsEnd_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("list") << "giveMeAllFilesOfThisUser" << false;
        QTest::newRow("list, cancelled") << "giveMeAllFilesOfThisUser" << true;
        QTest::newRow("removal") << "removeFiles" << false;
        QTest::newRow("restore") << "restoreFiles" << false;
    }
    void trickledCloudRequestsEnd()
    {
        QFETCH(QString, order);
        QFETCH(bool, cancel);
        const QString reason = QStringLiteral("Zeitüberschreitung: der Server hat nicht innerhalb von 0,3 s zu Ende geantwortet");
        const bool list = order == QLatin1String("giveMeAllFilesOfThisUser");
        listBody = NetworkFixture::list({own(list || order == QLatin1String("removeFiles") ? QStringLiteral("A.pro")
                                                                                          : QStringLiteral("Kurs_pro.archive_local_1"),
                                             "2024-01-01 10:00:00")});
        if (!list)
            refresh();
        if (!cancel)
            ReplyDeadline::setAnswerDeadlineMs(300);
        trickleOrder = order;
        Ui_SyncCenter *ui = sc->form();
        if (list) {
            sc->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), true);
            if (cancel) {
                QTRY_COMPARE_WITH_TIMEOUT(listRequests(), 1, 120000);
                sc->findChild<QPushButton *>(QStringLiteral("pushButton_syncRefreshCancel"))->click();
            }
            waitIdle();
            QCOMPARE(ui->label_syncRefreshStatus->text(),
                     QStringLiteral("Aktualisierung fehlgeschlagen: ") + (cancel ? QStringLiteral("abgebrochen") : reason));
            return;
        }
        ScriptedPrompts prompts;
        if (order == QLatin1String("removeFiles")) {
            prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("Network-Error: ") + reason);
            ui->checkBox_selectAllFilesRemove->setChecked(true);
            ui->pushButton_removeFiles->click();
        } else {
            prompts.expectMessage(QStringLiteral("Restore archived files"), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("Network-Error: ") + reason);
            ui->checkBox_allItemsArchiveInCloud->setChecked(true);
            ui->pushButton_downloadArchiveFromCloud->click();
        }
        QVERIFY(!sc->isActionRunning());
        QCOMPARE(prompts.pending(), 0);
        trickleOrder.clear();
        waitIdle();
    }

    // A file of this device whose name the server's list would refuse is not offered for
    // upload, where it would go up at every Sync and never come back: its row says why and has
    // no box, so "All" and "Sync" pass it over. The other files go up.
    void localNamesThatCannotComeBack()
    {
        const QStringList refused{QStringLiteral("Bach: Bl\u00fcten.pro"), QStringLiteral("Was ist das?.pro"),
                                  QString(151, QLatin1Char('l')) + QStringLiteral(".pro"),
                                  QStringLiteral("Edelsteine\u00a0.pro")};
        for (const QString &name : refused)
            QVERIFY(writeFile(databases() + "/" + name, "r", "2024-01-01 10:00:00"));
        QVERIFY(writeFile(databases() + "/Gut.pro", "g", "2024-01-01 10:00:00"));
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QTableView *table = ui->tableWidget_filesForSyncing;
        QCOMPARE(table->model()->rowCount(), refused.size() + 1);
        for (const QString &name : refused) {
            const int row = rowOf(table, name);
            QVERIFY2(row >= 0, qPrintable(name));
            QVERIFY(!(cell(table, row, 0).flags() & Qt::ItemIsUserCheckable));
            QVERIFY(!cell(table, row, 0).data(Qt::CheckStateRole).isValid());
            QCOMPARE(cell(table, row, 2).text(), QStringLiteral("Local"));
            QCOMPARE(cell(table, row, 3).text(), QStringLiteral("Nicht hochladbar: ") + ServerFileName::refusal(name));
            // The state, which may be longer than its cell, is the tool tip of every cell.
            QCOMPARE(cell(table, row, 0).toolTip(), OutsideText::toolTip(cell(table, row, 3).text()));
            QCOMPARE(cell(table, row, 3).toolTip(), OutsideText::toolTip(cell(table, row, 3).text()));
        }
        QVERIFY(cell(table, rowOf(table, "Gut.pro"), 0).toolTip().isEmpty());
        ui->checkBox_selectAll_filesDownload->setChecked(true);
        stub->clear();
        ui->pushButton_downloadFiles->click();
        QTRY_VERIFY_WITH_TIMEOUT(sc->findChildren<NetworkManagerUploadUniversal *>().isEmpty(), 120000);
        QStringList posted;
        for (const HttpStub::Request &r : stub->requests()) {
            if (r.method == "POST")
                posted << QString::fromUtf8(HttpStub::formParts(r).value(0).body);
        }
        QCOMPARE(posted, QStringList{"Gut.pro"});
        waitIdle();
    }

    // The answer to a removal is a token: one far larger is ended and reported, not counted.
    void removalAnswerBounded()
    {
        listBody = NetworkFixture::list({own("A.pro", "2024-01-01 10:00:00")});
        answers.insert("A.pro", "remove-success" + QByteArray(4096, ' '));
        refresh();
        ReplyLimit::setAnswerLimit(1024);
        sc->form()->checkBox_selectAllFilesRemove->setChecked(true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Yes);
        prompts.expectMessage(QStringLiteral("Network-Error: die Antwort des Servers ist mit"));
        sc->form()->pushButton_removeFiles->click();
        QCOMPARE(prompts.pending(), 0);
        waitIdle();
    }

    // On this device a failed deletion stops the removal there; those before it are gone.
    void removeLocalPartly()
    {
        QVERIFY(writeFile(databases() + "/A.pro", "a"));
        QVERIFY(writeFile(databases() + "/B.pro", "b"));
        refresh();
        QTableView *table = sc->form()->tableWidget_removeFilesFromServer;
        QCOMPARE(table->model()->rowCount(), 2);
        const QString first = cell(table, 0, 0).text();
        const QString second = cell(table, 1, 0).text();
        tick(table, first);
        tick(table, second);
        // A folder with an entry took its place before the removal runs: it cannot be removed
        // as a file, and the message says why.
        QVERIFY(QFile::remove(databases() + "/" + second));
        QVERIFY(QDir().mkpath(databases() + "/" + second + "/Inhalt"));
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Yes);
        prompts.expectMessage(QStringLiteral("Error while removing: \n\n") + databases() + "/" + second
                              + QStringLiteral("\n\nan ihrer Stelle steht ein Ordner"));
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        sc->form()->pushButton_removeFiles->click();
        QVERIFY(!QFileInfo::exists(databases() + "/" + first));
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(done.count(), 2);
        QVERIFY(QDir(databases() + "/" + second).removeRecursively());

        // Nothing ticked: no question and no signal; answered with Cancel: nothing deleted.
        QVERIFY(writeFile(databases() + "/C.pro", "c"));
        refresh();
        sc->form()->pushButton_removeFiles->click();
        tick(table, "C.pro");
        prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Cancel);
        sc->form()->pushButton_removeFiles->click();
        QVERIFY(QFileInfo::exists(databases() + "/C.pro"));
        QCOMPARE(done.count(), 2);
        QCOMPARE(cell(table, rowOf(table, "C.pro"), 0).checkState(), Qt::Unchecked);
    }

    // An archive in the cloud is restored by the server; the reply decides the message.
    void restoreInCloud()
    {
        listBody = NetworkFixture::list({own("Kurs_pro.archive_local_1", "2024-01-01 10:00:00"),
                                         own("Alt_pro.archive_local_2", "2024-01-01 10:00:00")});
        answers.insert("Alt_pro.archive_local_2", "restore-failed restore-success");
        refresh();
        sc->form()->checkBox_allItemsArchiveInCloud->setChecked(true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Restore archived files"), QMessageBox::Yes);
        prompts.expectMessage(QStringLiteral("Restore Success"));  // Kurs_pro.archive_local_1
        prompts.expectMessage(QStringLiteral("Restore Failed"));   // both words in the reply
        QSignalSpy done(sc, &SyncCenter::signalSyncCenter_downloadDone);
        sc->form()->pushButton_downloadArchiveFromCloud->click();
        QCOMPARE(stub->count(QStringLiteral("restoreFiles")), 2);
        for (const HttpStub::Request &r : stub->requests()) {
            if (r.field(QStringLiteral("Order")) == QLatin1String("restoreFiles"))
                QCOMPARE(r.queryFields(), (QList<QPair<QString, QString>>{
                                              {"Order", "restoreFiles"},
                                              {"regKey", QLatin1String(NetworkFixture::kAccountKey)},
                                              {"file2Restore", r.field(QStringLiteral("file2Restore"))}}));
        }
        QCOMPARE(done.count(), 2);
        QCOMPARE(prompts.pending(), 0);
        waitIdle();
    }

    // A local archive is copied beside itself; only its own name loses its dots.
    void restoreOnDiskUnderDottedFolder()
    {
        const QString folder = TestHome::root() + QStringLiteral("/first.last/Qivo/Databases");
        const QString archive = folder + QStringLiteral("/Kurs_pro.archive_local_2");
        QVERIFY(writeFile(archive, "archived"));
        SyncFile sync;
        sync.fileName = QStringLiteral("Kurs_pro.archive_local_2");
        sync.path = archive;
        sync.location = SyncComparison::localText();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Restore Success"));
        prompts.expectMessage(QStringLiteral("File exist!"));
        sc->restoreArchiveOnDisk(sync);
        QCOMPARE(readFile(folder + QStringLiteral("/Kurs_pro_archive_local_2_RESTORED.pro")), QByteArray("archived"));
        QCOMPARE(readFile(archive), QByteArray("archived"));
        sc->restoreArchiveOnDisk(sync);
        QVERIFY(prompts.shownTexts().last().contains(folder + QStringLiteral("/Kurs_pro_archive_local_2_RESTORED.pro")));

        // On a full disk nothing is restored, and the box says why.
        QVERIFY(QFile::remove(folder + QStringLiteral("/Kurs_pro_archive_local_2_RESTORED.pro")));
        prompts.expectMessage(QStringLiteral("Restore Failed\n\nDie Datei „") + folder
                              + QStringLiteral("/Kurs_pro_archive_local_2_RESTORED.pro“ konnte nicht gespeichert werden: die "
                                               "Datei ist zu groß"));
        {
            FileSizeLimit full(3);
            sc->restoreArchiveOnDisk(sync);
        }
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Kurs_pro_archive_local_2_RESTORED.pro")));
    }

    // Every local file has its row. Files whose names differ only in letter case or
    // composition are one file for the cloud: one of each goes up, the other's row says why it
    // does not and has no box. After the upload the state holds: the uploaded ones are in
    // sync, nothing goes up again.
    void everyLocalFileHasItsRow()
    {
        const QString nfc = QStringLiteral("Bl\u00fcten.pro");
        const QString nfd = QStringLiteral("Blu\u0308ten.pro");
        for (const QString &name : {nfc, nfd, QStringLiteral("Liste.pro"), QStringLiteral("liste.pro")})
            QVERIFY(writeFile(databases() + "/" + name, name.toUtf8(), "2024-01-01 10:00:00"));
        storing = true;
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QTableView *table = ui->tableWidget_filesForSyncing;
        const auto states = [table] {
            QStringList out;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const bool box = cell(table, row, 0).flags() & Qt::ItemIsUserCheckable;
                out << cell(table, row, 3).text().section(QChar(0x201E), 0, 0) + (box ? QStringLiteral("|box") : QString());
            }
            out.sort();
            return out;
        };
        const QString same = QStringLiteral("Nicht hochladbar: gleicher Name wie ");
        QCOMPARE(states(), (QStringList{"Local only|box", "Local only|box", same, same}));

        ui->checkBox_selectAll_filesDownload->setChecked(true);
        ui->pushButton_downloadFiles->click();
        QTRY_COMPARE_WITH_TIMEOUT(stored.size(), 2, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!sc->findChild<NetworkManagerUploadUniversal *>(), 120000);
        waitIdle();
        QStringList keys;
        for (const QString &name : stored.keys())
            keys << SyncComparison::matchKey(name);
        keys.sort();
        QCOMPARE(keys, (QStringList{SyncComparison::matchKey(nfc), QStringLiteral("liste.pro")}));

        refresh();
        QCOMPARE(states(), (QStringList{same, same, "Synchron", "Synchron"}));
        stub->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es ist keine Datei angehakt"));
        ui->checkBox_selectAll_filesDownload->setChecked(true);
        ui->pushButton_downloadFiles->click();
        waitIdle();
        for (const HttpStub::Request &r : stub->requests())
            QVERIFY2(r.method != "POST" && r.field(QStringLiteral("Order")) != QLatin1String("download"), r.raw.constData());
    }

    // A newer cloud file whose name differs from a local file's only in letter case or
    // composition replaces that file as one of the same name would: the local file is
    // archived and the cloud's file stands under its name; after the refresh it is in sync and
    // no second download follows.
    void downloadReplacesTheFileOfItsKey_data()
    {
        QTest::addColumn<QString>("localName");
        QTest::addColumn<QString>("cloudName");
        QTest::newRow("decomposed here, composed in the cloud") << QStringLiteral("Blu\u0308ten.pro") << QStringLiteral("Bl\u00fcten.pro");
        QTest::newRow("small here, capital in the cloud") << "liste.pro" << "Liste.pro";
    }
    void downloadReplacesTheFileOfItsKey()
    {
        QFETCH(QString, localName);
        QFETCH(QString, cloudName);
        QVERIFY(writeFile(databases() + "/" + localName, "alt", "2024-01-01 10:00:00"));
        listBody = NetworkFixture::list({own(cloudName, "2024-02-01 10:00:00")});
        const QByteArray fresh = NetworkFixture::proBytes(QStringLiteral("neu"));
        answers.insert(cloudName, fresh);
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QTableView *table = ui->tableWidget_filesForSyncing;
        QCOMPARE(rows(table), QStringList{cloudName + "|2024-02-01 10:00:00|Cloud / Local|Newer version in cloud|Database"});
        tick(table, cloudName);
        ui->pushButton_downloadFiles->click();
        waitIdle();
        QCOMPARE(readFile(databases() + "/" + cloudName), fresh);
        const QString archive = QString(localName).replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".archive_local_1");
        QStringList files = QDir(databases()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QStringList expected{cloudName, archive};
        expected.sort();
        QCOMPARE(files, expected);
        QCOMPARE(readFile(databases() + "/" + archive), QByteArray("alt"));

        refresh();
        QVERIFY(rows(table).contains(cloudName + "|2024-02-01 10:00:00|Cloud / Local|Synchron|Database"));
        stub->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Es ist keine Datei angehakt"));
        ui->checkBox_selectAll_filesDownload->setChecked(true);
        ui->pushButton_downloadFiles->click();
        waitIdle();
        QCOMPARE(stub->count(QStringLiteral("download")), 0);
    }

    // A server that cannot be reached (503 again and again, or gone) ends a run after a few
    // failures in a row: one message says so and how many files were not transferred; the
    // other files are not tried.
    void unreachableServerEndsTheRun_data()
    {
        QTest::addColumn<bool>("uploading");
        QTest::addColumn<bool>("gone");
        QTest::newRow("downloads, 503") << false << false;
        QTest::newRow("downloads, server gone") << false << true;
        QTest::newRow("uploads, 503") << true << false;
        QTest::newRow("uploads, server gone") << true << true;
    }
    void unreachableServerEndsTheRun()
    {
        QFETCH(bool, uploading);
        QFETCH(bool, gone);
        QList<QByteArray> entries;
        for (int i = 0; i < 20; ++i) {
            const QString name = QStringLiteral("Datei%1.pro").arg(i, 2, 10, QLatin1Char('0'));
            if (uploading)
                QVERIFY(writeFile(databases() + "/" + name, "x", "2024-01-01 10:00:00"));
            else
                entries << own(name, "2024-01-01 10:00:00");
        }
        listBody = NetworkFixture::list(entries);
        refresh();
        Ui_SyncCenter *ui = sc->form();
        QCOMPARE(ui->tableWidget_filesForSyncing->model()->rowCount(), 20);
        ui->checkBox_selectAll_filesDownload->setChecked(true);
        if (gone) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            ServerSettings server = ServerSettings::read();
            server.port = closed.serverPort();
            closed.close();
            server.write();
        } else {
            stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{503, "busy"}; });
        }
        stub->clear();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Der Server ist nicht erreichbar: "));
        ui->pushButton_downloadFiles->click();
        QTRY_COMPARE_WITH_TIMEOUT(prompts.shown().size(), 1, 120000);
        waitIdle();
        QCOMPARE(prompts.pending(), 0);
        const QString told = prompts.shownTexts().value(0);
        QVERIFY2(told.contains(uploading ? QStringLiteral("20 von 20 Dateien wurden nicht hochgeladen")
                                         : QStringLiteral("20 von 20 Dateien wurden nicht heruntergeladen")),
                 qPrintable(told));
        if (!gone) {
            int transfers = 0;
            for (const HttpStub::Request &r : stub->requests())
                transfers += r.method == "POST" || r.field(QStringLiteral("Order")) == QLatin1String("download");
            QCOMPARE(transfers, 3);
        }
    }

    // Many failed downloads are told in one message that fits the screen: the count and the
    // first few files, every file in its detail; its button stays in reach.
    void manyFailuresInOneMessageThatFits()
    {
        QList<QByteArray> entries;
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            names << QStringLiteral("Verlorene Datenbank Nummer %1.pro").arg(i, 2, 10, QLatin1Char('0'));
            entries << own(names.last(), "2024-01-01 10:00:00");
        }
        listBody = NetworkFixture::list(entries);
        refresh();
        stub->setHandler([this](const HttpStub::Request &r) {
            if (r.field(QStringLiteral("Order")) == QLatin1String("download"))
                return HttpStubResponse{404, "nicht da"};
            return HttpStubResponse{200, listBody};
        });
        sc->form()->checkBox_selectAll_filesDownload->setChecked(true);
        PromptHandler *scripted = Prompt::setHandler(nullptr);
        const auto restored = qScopeGuard([scripted] { Prompt::setHandler(scripted); });
        QString text;
        QString detail;
        QRect box;
        QRect screen;
        bool buttonInside = false;
        DialogAnswerer answerer;
        answerer.answer([&](QDialog *dialog) {
            auto *message = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(message);
            text = message->text();
            detail = message->detailedText();
            // With its detail shown.
            for (QAbstractButton *button : message->buttons()) {
                if (message->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
            }
            box = message->frameGeometry();
            screen = message->screen()->availableGeometry();
            QAbstractButton *ok = message->button(QMessageBox::Ok);
            buttonInside = ok && ok->isVisible()
                           && message->rect().contains(QRect(ok->mapTo(message, QPoint(0, 0)), ok->size()));
            dialog->accept();
        });
        sc->form()->pushButton_downloadFiles->click();
        waitIdle();
        QCOMPARE(answerer.pending(), 0);
        QVERIFY2(text.startsWith(QStringLiteral("40 von 40 Dateien konnten nicht heruntergeladen werden")), qPrintable(text));
        QVERIFY(text.contains(names.first()));
        QVERIFY(!text.contains(names.last()));
        for (const QString &name : names)
            QVERIFY2(detail.contains(name + QStringLiteral(": der Server meldet Fehler 404")), qPrintable(name));
        QVERIFY2(box.height() <= screen.height() && box.width() <= screen.width(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(box.width()).arg(box.height()).arg(screen.width()).arg(screen.height())));
        QVERIFY(buttonInside);
    }

    // A server error in the sync centre's window is told in German with its status code and
    // the server's reason phrase shortened (here 6,000 characters long), without the server's
    // address in the first line: the status line of a failed list, the box of a failed removal
    // and of a failed restore.
    void serverErrorsInGermanInTheWindow_data()
    {
        QTest::addColumn<QString>("where");
        for (const char *where : {"status line", "removal", "restore"})
            QTest::newRow(where) << QString::fromLatin1(where);
    }
    void serverErrorsInGermanInTheWindow()
    {
        QFETCH(QString, where);
        const QString name = where == QLatin1String("restore") ? QStringLiteral("Kurs_pro.archive_local_1") : QStringLiteral("A.pro");
        listBody = NetworkFixture::list({own(name, "2024-01-01 10:00:00")});
        refresh();
        stub->setHandler([](const HttpStub::Request &) { return NetworkFixture::unavailable(); });
        Ui_SyncCenter *ui = sc->form();
        QString told;
        ScriptedPrompts prompts;
        if (where == QLatin1String("status line")) {
            refresh();
            told = ui->label_syncRefreshStatus->text();
        } else if (where == QLatin1String("removal")) {
            prompts.expectMessage(QStringLiteral("You are about to delete files."), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("Network-Error: "));
            ui->checkBox_selectAllFilesRemove->setChecked(true);
            ui->pushButton_removeFiles->click();
            told = prompts.shownTexts().value(1);
        } else {
            prompts.expectMessage(QStringLiteral("Restore archived files"), QMessageBox::Yes);
            prompts.expectMessage(QStringLiteral("Network-Error: "));
            ui->checkBox_allItemsArchiveInCloud->setChecked(true);
            ui->pushButton_downloadArchiveFromCloud->click();
            told = prompts.shownTexts().value(1);
        }
        waitIdle();
        QCOMPARE(prompts.pending(), 0);
        NetworkFixture::verifyServerErrorText(told);
    }

    // The sync centre goes while its list is still being fetched: the late reply reaches nothing.
    void destroyedWhileFetching()
    {
        stub->setHandler([](const HttpStub::Request &) { return HttpStubResponse{200, {}, HttpStubResponse::Hold}; });
        QSignalSpy failed(sc, &SyncCenter::signal_downloadAllDatabasesOfUser_done);
        sc->requestFileListRefresh(QStringLiteral("k"), true);
        QTRY_COMPARE_WITH_TIMEOUT(stub->heldCount(), 1, 120000);
        delete sc;
        sc = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(failed.count(), 0);
    }
};

QIVO_TEST_MAIN(TestSyncCenter)
#include "tst_synccenter.moc"
