// Every data file the program reads is read by the one rule for data files: a FIFO in its place
// is never opened, a file far past its limit is never read into memory, and no window waits on
// either. The program starts on a data folder whose files are all hostile and the window tour,
// with the places that read a client's files, walks it.
// QIVO_SWEEP_LIST=1 lists the planted files and the memory each place of the walk took.
#include "DialogAnswerer.h"
#include "HostileDataFolder.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "analysis/TestWiederholung.h"
#include "analysis/core/AnalysisRecords.h"
#include "app/core/AppPaths.h"
#include "capture/BildanalyseCaptureDialog.h"
#include "capture/SingleDevice.h"
#include "documents/Print_Setup.h"
#include "imageanalysis/HarmonizeDialogControls.h"
#include "widgets/ChooseCustomBackground.h"
#include "clients/Klient.h"
#include "documents/TextBlock.h"
#include "mainwindow/Camera.h"
#include "mainwindow/TreeItemRoles.h"
#include "mainwindow/CameraForm.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/resource.h>
#include <thread>

using HostileDataFolder::Planted;

namespace {

// Ends the process when the window does not come back from a step within the bound: a reader
// that waits on a FIFO or reads for ever freezes the window, and a frozen window cannot fail
// its test any other way. The bound only guards against a hang.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::minutes bound) : m_bound(bound)
    {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            while (!m_stop) {
                const auto deadline = m_petted + m_bound;
                if (m_wake.wait_until(lock, deadline, [this] { return m_stop; }))
                    return;
                if (std::chrono::steady_clock::now() >= m_petted + m_bound) {
                    std::fprintf(stderr, "FAIL! Das Fenster hängt seit %d Minuten in: %s\n", int(m_bound.count()),
                                 m_step.constData());
                    std::fflush(stdout);
                    std::fflush(stderr);
                    std::_Exit(3);
                }
            }
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void pet(const QString &step)
    {
        std::lock_guard lock(m_mutex);
        m_step = step.toUtf8();
        m_petted = std::chrono::steady_clock::now();
    }

private:
    std::chrono::minutes m_bound;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_petted = std::chrono::steady_clock::now();
    QByteArray m_step = "Start";
    bool m_stop = false;
    std::thread m_thread;
};

// While it lives, the process may take at most `bytes` more address space: a reader that takes
// oversized files into memory fails its allocation instead of driving the machine out of memory.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(qint64 bytes);
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &m_previous); }

private:
    rlimit m_previous {};
};

qint64 statusBytes(const char *field);

AddressSpaceCap::AddressSpaceCap(qint64 bytes)
{
    getrlimit(RLIMIT_AS, &m_previous);
    rlimit cap = m_previous;
    cap.rlim_cur = rlim_t(statusBytes("VmSize:") + bytes);
    if (m_previous.rlim_cur == RLIM_INFINITY || cap.rlim_cur < m_previous.rlim_cur)
        setrlimit(RLIMIT_AS, &cap);
}

// The process's resident memory and its peak since the last reset, in bytes (Linux).
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
// With AddressSanitizer the resident memory says little: every block carries guard zones and
// shadow, and freed blocks are held back, which doubles what a place takes. There the largest
// single block since the last reset stands for it: a file read into memory is one block of at
// least its size.
// The runtime's hooks (its header allocator_interface.h is not installed with GCC 12).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *));

std::atomic<size_t> g_largestBlock {0};

void noteBlock(const volatile void *, size_t size)
{
    size_t largest = g_largestBlock.load(std::memory_order_relaxed);
    while (size > largest && !g_largestBlock.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
}

void noteFree(const volatile void *) {}

// Watches the largest block allocated between two places of the walk.
class PeakMemory
{
public:
    PeakMemory()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(noteBlock, noteFree) != 0;
        Q_UNUSED(installed)
        reset();
    }
    qint64 growth() const { return qint64(g_largestBlock.load()); }
    void reset() { g_largestBlock.store(0); }
};
#else
// Watches the peak memory between two places of the walk.
class PeakMemory
{
public:
    PeakMemory() { reset(); }
    bool canReset() const { return m_canReset; }
    // The peak since the last reset above the memory in use then.
    qint64 growth() const { return statusBytes("VmHWM:") - m_base; }
    void reset()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        m_canReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        m_base = m_canReset ? statusBytes("VmRSS:") : statusBytes("VmHWM:");
    }

private:
    qint64 m_base = 0;
    bool m_canReset = false;
};
#endif

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void closeTopLevelsBut(Camera *camera)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != camera && window->isVisible() && !window->inherits("QMenu"))
            window->close();
    }
    settle();
}

QList<QTreeWidgetItem *> leaves(QTreeWidgetItem *item)
{
    if (!item)
        return {};
    if (item->childCount() == 0)
        return {item};
    QList<QTreeWidgetItem *> found;
    for (int i = 0; i < item->childCount(); ++i)
        found += leaves(item->child(i));
    return found;
}

} // namespace

class TestDataFileSweep : public QObject
{
    Q_OBJECT

    Watchdog *m_watchdog = nullptr;
    PeakMemory *m_memory = nullptr;
    QStringList m_allocations;
    QStringList m_places;

    // The walk reached a place: what was allocated on the way there is charged to it.
    void reached(const QString &place)
    {
        m_places << place;
        m_watchdog->pet(place);
        const qint64 growth = m_memory->growth();
        if (qEnvironmentVariableIsSet("QIVO_SWEEP_LIST"))
            qInfo().noquote() << "Ort:" << place << growth / 1024 << "KiB";
        // A read of an oversized file holds at least its size; the walk itself stays far below.
        if (growth > HostileDataFolder::kSmallestOversizedBytes / 2)
            m_allocations << QStringLiteral("%1 (+%2 MiB)").arg(place).arg(growth / (1024 * 1024));
        m_memory->reset();
    }

    // The places of the client's files the tour does not open: each entry of the timeline with its
    // hand-over and letter, the filing page's saved data, the follow-up window's analyses, the
    // level editor and the text blocks.
    void clientPlaces(Camera *camera)
    {
        const KlientStruct client = HostileDataFolder::client();
        Klient *klient = camera->klientWindow();
        camera->form()->toolButton_Klient_Mainmenu->click();
        {
            // The client window shows the client with its picture and timeline.
            ScriptedPrompts prompts;
            prompts.setLenient(true);
            klient->useClient(client);
            settle();
        }
        reached(QStringLiteral("Klient gewählt"));
        auto *timeline = klient->findChild<QTableWidget *>(QStringLiteral("tableWidget_timeLineFiles"));
        QStringList entries;
        for (int row = 0; timeline && row < timeline->rowCount(); ++row) {
            if (const QTableWidgetItem *item = timeline->item(row, 0))
                entries << item->data(Qt::UserRole).toString();
        }
        for (const QString &path : std::as_const(entries)) {
            const QString name = QFileInfo(path).fileName();
            {
                ScriptedPrompts prompts;
                prompts.setLenient(true);
                DialogAnswerer dialogs;
                dialogs.setLenient(true);
                klient->handleTypesTimeLine(path);
                settle();
                klient->closePreviewPopups();
                closeTopLevelsBut(camera);
                dialogs.discardUnused();
            }
            reached(QStringLiteral("Zeitleiste – Vorschau ") + name);
            QPushButton button;
            button.setProperty("fileNameString", path);
            for (const char *choice : {"Übernahme in aktuelle Ablage von: Muster, Erika", "Übernahme in Sendebereich"}) {
                ScriptedPrompts prompts;
                prompts.setLenient(true);
                prompts.expectMessageChoosing(QStringLiteral("Was möchten Sie"), QString::fromUtf8(choice));
                DialogAnswerer dialogs;
                dialogs.setLenient(true);
                klient->on_directSendingClicked(&button);
                settle();
                closeTopLevelsBut(camera);
                dialogs.discardUnused();
                reached(QStringLiteral("Zeitleiste – ") + QString::fromUtf8(choice) + QStringLiteral(" ") + name);
            }
            {
                ScriptedPrompts prompts;
                prompts.setLenient(true);
                DialogAnswerer dialogs;
                dialogs.setLenient(true);
                klient->on_printClicked(&button);
                settle();
                closeTopLevelsBut(camera);
                dialogs.discardUnused();
            }
            reached(QStringLiteral("Zeitleiste – Brief ") + name);
        }

        // The filing page's saved data: each file of its tree.
        camera->form()->toolButton_Ablage->click();
        settle();
        camera->createTreeWidgetSavedData();
        QTRY_VERIFY_WITH_TIMEOUT(!camera->isSavedDataTreeListing(), 120000);
        QTreeWidget *saved = camera->form()->treeWidget_loadSavedData;
        // Folders fill when they are opened.
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < saved->topLevelItemCount(); ++i) {
                for (QTreeWidgetItem *leaf : leaves(saved->topLevelItem(i)))
                    saved->expandItem(leaf);
            }
            settle();
        }
        for (int i = 0; i < saved->topLevelItemCount(); ++i) {
            for (QTreeWidgetItem *leaf : leaves(saved->topLevelItem(i))) {
                ScriptedPrompts prompts;
                prompts.setLenient(true);
                camera->onItemClickedAblageLoadSavedData(leaf, 0);
                settle();
                reached(QStringLiteral("Ablage – gespeicherte Daten ") + leaf->text(0));
            }
        }

        // The follow-up window: each analysis of its list.
        {
            ScriptedPrompts prompts;
            prompts.setLenient(true);
            camera->form()->toolButton_Analyse->click();
            camera->form()->pushButton_Testwiederholung->click();
            settle();
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *followUp = qobject_cast<TestWiederholung *>(window);
                if (!followUp || !followUp->isVisible())
                    continue;
                // The window reads its list aside.
                QVERIFY(QTest::qWaitFor([followUp] { return followUp->isAnalysisListFilled(); }, 5 * 60 * 1000));
                auto *list = followUp->findChild<QListWidget *>(QStringLiteral("listWidget"));
                for (int i = 0; list && i < list->count(); ++i) {
                    followUp->itemClicked(list->item(i));
                    settle();
                    reached(QStringLiteral("Folgeanalyse – ") + list->item(i)->text());
                }
                followUp->close();
            }
            settle();
        }

        // The level editor, opened from the analysis configuration.
        {
            ScriptedPrompts prompts;
            prompts.setLenient(true);
            DialogAnswerer dialogs;
            dialogs.setLenient(true);
            dialogs.answer([](QDialog *dialog) { dialog->reject(); });
            QMetaObject::invokeMethod(camera, "on_pushButton_startEbenenEditor_clicked");
            dialogs.discardUnused();
            reached(QStringLiteral("Ebenen-Editor"));
        }

        // The text blocks: each block of the list.
        {
            ScriptedPrompts prompts;
            prompts.setLenient(true);
            TextBlock blocks;
            blocks.show();
            settle();
            auto *list = blocks.findChild<QListView *>(QStringLiteral("listView"));
            for (int i = 0; list && list->model() && i < list->model()->rowCount(); ++i) {
                blocks.on_listView_clicked(list->model()->index(i, 0));
                settle();
                reached(QStringLiteral("Textbausteine – ") + list->model()->index(i, 0).data().toString());
            }
        }
        closeTopLevelsBut(camera);
    }

private slots:
    void init() { TestHome::reset(); }

    // A picture picked in a file dialog is read by the rule for data files: a FIFO picked there
    // is refused unopened with a message, and the window goes on.
    void aPictureChosenByHandIsReadByTheRule_data()
    {
        QTest::addColumn<QString>("place");
        for (const char *place : {"Gerätebild", "Hintergrund", "Drucklogo", "Harmonisierungsfoto", "Bildanalyse-Aufnahme"})
            QTest::newRow(place) << QString::fromUtf8(place);
    }

    void aPictureChosenByHandIsReadByTheRule()
    {
        QFETCH(QString, place);
        FifoProbe probe(TestHome::root() + QStringLiteral("/Bild.png"));
        QVERIFY(probe.isValid());
        ScriptedPrompts prompts;
        prompts.expectFile(probe.path()).expectMessage(QStringLiteral("wird nicht gelesen: sie ist keine gewöhnliche Datei"));
        if (place == QLatin1String("Gerätebild")) {
            SingleDevice device;
            device.on_loadPicActionTriggered(device.pictureLabel);
        } else if (place == QLatin1String("Hintergrund")) {
            ChooseCustomBackground background;
            QVERIFY(QMetaObject::invokeMethod(&background, "on_pushButton_loadBackground_clicked"));
        } else if (place == QLatin1String("Drucklogo")) {
            Print_Setup setup;
            QVERIFY(QMetaObject::invokeMethod(&setup, "on_pushButton_insertLogo_clicked"));
            QVERIFY(setup.logoPicture().isNull());
        } else if (place == QLatin1String("Harmonisierungsfoto")) {
            QWidget dialog;
            QPixmap photo;
            bool changed = false;
            loadPhotoFromFile(&dialog, photo, [&changed] { changed = true; });
            QVERIFY(photo.isNull() && !changed);
        } else {
            BildanalyseCaptureDialog capture(nullptr, nullptr, 0);
            capture.onLoadPicture();
        }
        QVERIFY2(!probe.wasOpened(), "Der FIFO wurde geöffnet.");
        QCOMPARE(prompts.pending(), 0);
    }

    // The day's log is read whole and written anew with each analysis: one that is not read is
    // never replaced.
    void aDayLogNotReadIsNeverReplaced()
    {
        const QDateTime time(QDate(2025, 3, 14), QTime(9, 26, 53));
        const QString path = AnalysisRecords::dayLogPath(time.date());
        QDir().mkpath(QFileInfo(path).absolutePath());
        FifoProbe probe(path);
        QVERIFY(probe.isValid());
        QString error;
        QVERIFY(!AnalysisRecords::appendDayLog(time, QStringLiteral("Analyse"), &error));
        QVERIFY(error.contains(QFileInfo(path).fileName()));
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
        QVERIFY(!probe.wasOpened());
    }

    void noReaderTakesAHostileDataFile_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("FIFOs") << int(Planted::Form::Fifo);
        QTest::newRow("übergroße Dateien") << int(Planted::Form::Oversized);
    }

    void noReaderTakesAHostileDataFile()
    {
        QFETCH(int, form);
        QString error;
        QVERIFY2(HostileDataFolder::build(&error), qPrintable(error));
        const QList<HostileDataFolder::DataFile> files = HostileDataFolder::dataFiles(HostileDataFolder::allKinds());
        for (const HostileDataFolder::Kind kind : HostileDataFolder::allKinds()) {
            const bool present = std::any_of(files.begin(), files.end(),
                                             [kind](const HostileDataFolder::DataFile &f) { return f.kind == kind; });
            QVERIFY2(present, qPrintable(QStringLiteral("keine Datei der Art ") + HostileDataFolder::kindName(kind)));
        }

        if (qEnvironmentVariableIsSet("QIVO_SWEEP_LIST")) {
            for (const HostileDataFolder::DataFile &file : files)
                qInfo().noquote() << HostileDataFolder::kindName(file.kind) << file.path;
        }
        Planted planted(Planted::Form(form), files);
        QVERIFY2(planted.isValid(), qPrintable(planted.error()));
        Watchdog watchdog(std::chrono::minutes(3));
        PeakMemory memory;
        m_watchdog = &watchdog;
        m_memory = &memory;
        m_allocations.clear();
        m_places.clear();

        // Far more than the walk needs, far less than taking the oversized files would.
        AddressSpaceCap cap(8LL * 1024 * 1024 * 1024);
        WindowTour tour;
        tour.setFinalSteps([this](Camera *camera) { clientPlaces(camera); });
        tour.run([this](const QString &window, QWidget *) { reached(window); });
        reached(QStringLiteral("Ende"));
        m_watchdog = nullptr;
        m_memory = nullptr;

        QStringList replaced;
        const QStringList opened = planted.openedFifos(&replaced);
        if (!replaced.isEmpty())
            qInfo().noquote() << "ersetzt, verschoben oder entfernt:\n" + replaced.join(QLatin1Char('\n'));
        QVERIFY2(m_places.size() > 40, qPrintable(m_places.join(QLatin1Char('\n'))));
        // Every finding on a line of its own: a test message is cut after some lines.
        for (const QString &fifo : opened)
            qWarning().noquote() << "geöffneter FIFO:" << fifo;
        for (const QString &place : std::as_const(m_allocations))
            qWarning().noquote() << "übergroße Datei gelesen vor:" << place;
        QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("%1 FIFOs geöffnet").arg(opened.size())));
        QVERIFY2(m_allocations.isEmpty(),
                 qPrintable(QStringLiteral("übergroße Dateien gelesen vor %1 Orten").arg(m_allocations.size())));
    }
};

QIVO_TEST_MAIN(TestDataFileSweep)
#include "tst_datafilesweep.moc"
