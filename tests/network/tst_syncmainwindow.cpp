// The sync centre as the practitioner reaches it: from the welcome page's button, against the
// loopback server, down to a downloaded database in the analysis page's tree.
#include "../databases/ProFixture.h"
#include "HttpStub.h"
#include "MainWindowFixture.h"
#include "NetworkFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "mainwindow/Camera.h"
#include "network/SyncCenter.h"
#include "network/core/SyncComparison.h"
#include "mainwindow/CameraForm.h"
#include "ui_SyncCenter.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using HttpStubResponse = HttpStub::Response;

namespace {

// Scans column 0 for the name and returns the text in column 3 of the first matching row.
QString stateOf(QTableView *table, const QString &name)
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString() == name)
            return table->model()->index(row, 3).data().toString();
    }
    // A name that is not listed yields this marker instead of an empty string, so a failed
    // comparison tells a missing row from a row with another state.
    return QStringLiteral("<no row>");
}

// Icons cannot be compared directly, so both sides of a comparison are rendered at the same size
// and converted to one pixel format. QImage equality then depends on the picture alone.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels clearly darker than the light backgrounds (a tick box's border, text).
int darkPixels(const QImage &image)
{
    int count = 0;
    // qGray gives 0 for black up to 255 for white. A border pixel of grey 120 is counted, a
    // background pixel of grey 240 is not.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 180 ? 1 : 0;
    }
    return count;
}

} // namespace

// Runs the real main window with its embedded sync centre against a stub server in the same
// process. Each test first lays out the local databases, the stub's answers and the settings, and
// only then constructs the window. The first test follows one cloud-only file from listing to
// download, the second interrupts a running sync through the exit action.
class TestSyncMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the test functions, so the identity is registered before
    // any of them asks for paths or settings.
    void initTestCase() { registerApplicationIdentity(); }

    void syncCentreFromTheWelcomePage()
    {
        TestHome::reset();
        skipFirstDataSet();
        const QString databases = AppPaths::folder(AppPaths::Folder::Databases);

        // A real remedy database, served by the stub as a cloud-only file of the account.
        const QString source = TestHome::root() + QStringLiteral("/served/Wolke.pro");
        ProFixture::writeDatabase(source, QStringLiteral("Wolke"), {{"Eintrag 1", "Beschreibung", "Sendetext"}});
        // The same bytes are served by the stub and compared with the downloaded file at the end,
        // which makes that check byte for byte.
        const QByteArray served = ProFixture::fileBytes(source);
        QVERIFY(!served.isEmpty());
        ProFixture::writeDatabase(databases + QStringLiteral("/Lokal.pro"), QStringLiteral("Lokal"), {{"x", "y", "z"}});
        QFile local(databases + QStringLiteral("/Lokal.pro"));
        QVERIFY(local.open(QIODevice::ReadWrite));
        // Gives the local file the very time the server list reports for Lokal.pro, which the
        // "Synchron" state expected below relies on. Otherwise it would carry the moment it was
        // written. setFileTime needs an open file, hence the open before it.
        QVERIFY(local.setFileTime(SyncFile::parseTime(QStringLiteral("2024-01-01 10:00:00")), QFileDevice::FileModificationTime));
        local.close();

        HttpStub stub;
        QVERIFY(stub.listen());
        const QByteArray list = NetworkFixture::list(
            {NetworkFixture::entry("Wolke.pro", "2024-02-03 04:05:06", "Qivo_KVY_Server/SyncFiles/u1/Wolke.pro"),
             NetworkFixture::entry("Lokal.pro", "2024-01-01 10:00:00", "Qivo_KVY_Server/SyncFiles/u1/Lokal.pro")});
        // The handler captures list and served by reference, so it may only be called while this
        // function's locals are alive. Any request other than the listing and the download of
        // Wolke.pro gets a 404.
        stub.setHandler([&](const HttpStub::Request &r) {
            const QString order = r.field(QStringLiteral("Order"));
            if (order == QLatin1String("giveMeAllFilesOfThisUser"))
                return HttpStubResponse{200, list};
            if (order == QLatin1String("download") && r.field(QStringLiteral("fileName")) == QLatin1String("Wolke.pro"))
                return HttpStubResponse{200, served};
            return HttpStubResponse{404, "unknown"};
        });
        NetworkFixture::useStub(stub);
        // The temporary QSettings object stores the value when it is destroyed at the end of this
        // statement, so it is in the file before the main window is constructed.
        QSettings(AppPaths::settingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("Camera/httpModus"), QStringLiteral("kalpe8"));

        std::unique_ptr<Camera> camera = constructMainWindow();
        Ui::Camera *form = camera->form();
        SyncCenter *syncCenter = camera->syncCenterWidget();
        QVERIFY(syncCenter);
        QCOMPARE(syncCenter->parentWidget(), form->widget_container_syncCenter);
        QVERIFY(!syncCenter->isWindow());
        syncCenter->setRefreshDebounceMs(10);

        qobject_cast<QToolButton *>(formObject(camera.get(), QStringLiteral("toolButton_gotoSynccenter")))->click();
        QCOMPARE(form->stackedWidget_main->currentIndex(), 3);
        QCOMPARE(form->tabWidget_Werkzeuge->currentWidget(), form->tab_5);
        // The request count alone would hold as soon as the request arrives, before the answer is
        // in the table, so the end of the refresh is awaited too. The count must be exactly 1: a
        // second listing request would let the wait time out.
        QTRY_VERIFY_WITH_TIMEOUT(stub.count(QStringLiteral("giveMeAllFilesOfThisUser")) == 1 && !syncCenter->isRefreshInProgress(),
                                 120000);
        QCOMPARE(stub.requests().first().field(QStringLiteral("regKey")), QLatin1String(NetworkFixture::kAccountKey));

        // The states in German, and the tools page's sync button with its red mark.
        QTableView *own = syncCenter->form()->tableWidget_filesForSyncing;
        QCOMPARE(stateOf(own, QStringLiteral("Wolke.pro")), QStringLiteral("Nur in der Cloud"));
        QCOMPARE(stateOf(own, QStringLiteral("Lokal.pro")), QStringLiteral("Synchron"));
        QCOMPARE(syncCenter->form()->pushButton_downloadFiles->text(), QStringLiteral("Synchronisieren"));
        QCOMPARE(iconImage(form->toolButton_Synccenter->icon()),
                 iconImage(QIcon(QStringLiteral(":/icons/reload(1)_roterPunkt02.png"))));
        // Shows that the marked and the plain picture really differ at this size, so the match
        // above cannot be met by the plain icon.
        QVERIFY(iconImage(form->toolButton_Synccenter->icon()) != iconImage(QIcon(QStringLiteral(":/icons/reload(1).png"))));

        // Its tick box is drawn under the main window's style sheet.
        syncCenter->form()->toolButton_chooseFiles->click();
        // The window is shown and exposed before the row is measured and grabbed, because the cell
        // geometry and the painting depend on the finished layout.
        camera->resize(1600, 1000);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        int wolkeRow = -1;
        for (int row = 0; row < own->model()->rowCount(); ++row) {
            if (own->model()->index(row, 0).data().toString() == QLatin1String("Wolke.pro"))
                wolkeRow = row;
        }
        QVERIFY(wolkeRow >= 0);
        // visualRect answers in viewport coordinates, so the grab below is taken from the viewport
        // and not from the table itself.
        const QRect cell = own->visualRect(own->model()->index(wolkeRow, 0));
        // Only the leftmost 18 pixels of the cell are examined, where the tick box is expected.
        // The box is still unticked here, so its outline has to supply the dark pixels.
        QCOMPARE(darkPixels(own->viewport()->grab(QRect(cell.topLeft(), QSize(18, cell.height()))).toImage()) > 10, true);

        // Ticking the cloud-only database and syncing writes it into Databases/; the analysis
        // page's tree lists it.
        for (int row = 0; row < own->model()->rowCount(); ++row) {
            if (own->model()->index(row, 0).data().toString() == QLatin1String("Wolke.pro"))
                own->model()->setData(own->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        }
        // The checks that follow do not wait: they rely on click() returning only once the
        // download has finished.
        syncCenter->form()->pushButton_downloadFiles->click();
        QCOMPARE(ProFixture::fileBytes(databases + QStringLiteral("/Wolke.pro")), served);
        // The file must carry the server's time, not the time of the download, for the next
        // comparison to find it in sync.
        QCOMPARE(SyncFile::formatTime(QFileInfo(databases + QStringLiteral("/Wolke.pro")).lastModified()),
                 QStringLiteral("2024-02-03 04:05:06"));
        QVERIFY(!form->treeWidget->findItems(QStringLiteral("Wolke.pro"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

        // The refresh after the download finds the database in sync.
        QTRY_VERIFY_WITH_TIMEOUT(stateOf(own, QStringLiteral("Wolke.pro")) == QStringLiteral("Synchron")
                                     && !syncCenter->isRefreshInProgress() && !syncCenter->isRefreshQueued(),
                                 120000);
    }

    // Datei → Beenden while a Sync still downloads and uploads: the practitioner is asked, as
    // for unsaved work. "Weiter abgleichen" keeps the window and the run goes on to its end;
    // "Beenden" closes the window, nothing further is asked of the server and no report of
    // the abandoned run follows.
    void quitDuringASyncAsks_data()
    {
        // Both rows run the same setup and differ only in the button chosen in the question.
        QTest::addColumn<bool>("quit");
        QTest::newRow("keep syncing") << false;
        QTest::newRow("quit") << true;
    }
    void quitDuringASyncAsks()
    {
        QFETCH(bool, quit);
        TestHome::reset();
        skipFirstDataSet();
        const QString databases = AppPaths::folder(AppPaths::Folder::Databases);
        // This database is missing from the server's list, so it is the one file to upload.
        ProFixture::writeDatabase(databases + QStringLiteral("/Hier.pro"), QStringLiteral("Hier"), {{"x", "y", "z"}});
        const QString time = QStringLiteral("2024-02-03 04:05:06");
        QList<QByteArray> entries;
        for (const char *name : {"Eins.pro", "Zwei.pro", "Drei.pro"})
            entries << NetworkFixture::entry(QLatin1String(name), time, QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/") + QLatin1String(name));
        const QByteArray list = NetworkFixture::list(entries);
        HttpStub stub;
        QVERIFY(stub.listen());
        stub.setHandler([&](const HttpStub::Request &r) {
            const QString order = r.field(QStringLiteral("Order"));
            if (order == QLatin1String("giveMeAllFilesOfThisUser"))
                return HttpStubResponse{200, list};
            // The answer for Eins.pro is held back, which keeps the run in the middle of its first
            // transfer until releaseHeld() is called.
            if (order == QLatin1String("download") && r.field(QStringLiteral("fileName")) == QLatin1String("Eins.pro"))
                return HttpStubResponse{200, {}, HttpStubResponse::Hold};
            if (order == QLatin1String("download"))
                return HttpStubResponse{200, NetworkFixture::proBytes(r.field(QStringLiteral("fileName")))};
            return HttpStubResponse{200, "ok"};
        });
        NetworkFixture::useStub(stub);
        QSettings(AppPaths::settingsFilePath(), QSettings::IniFormat).setValue(QStringLiteral("Camera/httpModus"), QStringLiteral("kalpe8"));

        std::unique_ptr<Camera> camera = constructMainWindow();
        camera->setExitHoldInterval(0);
        camera->show();
        SyncCenter *syncCenter = camera->syncCenterWidget();
        QVERIFY(syncCenter);
        syncCenter->setRefreshDebounceMs(10);
        syncCenter->requestFileListRefresh(QString::fromLatin1(NetworkFixture::kAccountKey), true);
        QTableView *own = syncCenter->form()->tableWidget_filesForSyncing;
        // Four rows are the three files from the server plus the local Hier.pro.
        QTRY_VERIFY_WITH_TIMEOUT(own->model()->rowCount() == 4 && !syncCenter->isRefreshInProgress(), 120000);
        syncCenter->form()->checkBox_selectAll_filesDownload->setChecked(true);

        // The expected question and its answer are scripted before the sync starts, since the
        // click below does not return until the run is over.
        ScriptedPrompts prompts;
        // Three files to come, one to go up.
        prompts.expectMessageChoosing(QStringLiteral("Der Abgleich mit der Cloud läuft noch: 4 Dateien sind noch nicht übertragen"),
                                      quit ? QStringLiteral("Beenden") : QStringLiteral("Weiter abgleichen"));
        auto *exit = qobject_cast<QAction *>(formObject(camera.get(), QStringLiteral("actionExit")));
        QVERIFY(exit);
        bool asked = false;
        // The menu is chosen from the window's event loop while the first file is under way.
        connect(&stub, &HttpStub::requestReceived, camera.get(), [&] {
            // The signal comes for every request. The action is triggered once only, and not
            // before a download is actually being held.
            if (asked || stub.heldCount() != 1)
                return;
            asked = true;
            // A zero timer moves the exit out of the stub's signal and into the event loop, so the
            // stub can finish handling the request first.
            QTimer::singleShot(0, camera.get(), [&] {
                // The order matters: trigger() asks the question while Eins.pro is still
                // outstanding, which is why the text counts 4 files, 3 down and 1 up. Only
                // afterwards is the held answer released, for either choice.
                exit->trigger();
                stub.releaseHeld({200, NetworkFixture::proBytes(QStringLiteral("Eins.pro"))});
            });
        });
        syncCenter->form()->pushButton_downloadFiles->click();
        QVERIFY(asked);
        QCOMPARE(prompts.pending(), 0);
        const auto posts = [&stub] {
            // Counts uploads by their method. Listing and downloads do not add to it, as the
            // expected totals of 0 and 1 show.
            int count = 0;
            for (const HttpStub::Request &r : stub.requests())
                count += r.method == "POST";
            return count;
        };
        if (quit) {
            QVERIFY(!camera->isVisible());
            QVERIFY(!syncCenter->isActionRunning());
            // The one download is the held Eins.pro; Zwei.pro and Drei.pro were never requested.
            QCOMPARE(stub.count(QStringLiteral("download")), 1);
            QVERIFY(!QFileInfo::exists(databases + QStringLiteral("/Zwei.pro")));
            // Nothing went up, and nothing more is said.
            QCOMPARE(posts(), 0);
            // The single prompt shown is the question itself, so no report came after it.
            QCOMPARE(prompts.shown().size(), 1);
        } else {
            QVERIFY(camera->isVisible());
            for (const char *name : {"Eins.pro", "Zwei.pro", "Drei.pro"})
                QVERIFY2(QFileInfo::exists(databases + QLatin1Char('/') + QLatin1String(name)), name);
            // The downloads are checked at once, while the upload of Hier.pro is given time to
            // reach the stub.
            QTRY_COMPARE_WITH_TIMEOUT(posts(), 1, 120000);
        }
    }
};

QIVO_TEST_MAIN(TestSyncMainWindow)
#include "tst_syncmainwindow.moc"
