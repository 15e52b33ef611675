// Hostile outside text: a data folder in which every text files, remedy databases and the
// server can hold carries markup (pictures outside the data folder, a FIFO, /dev/zero and
// sixteen nested tables), walked through every window of the window tour, the program's
// choosers and the windows and pictures the tour does not come to. No file outside the data
// folder may be opened, every label, tool tip, box, chart legend and text view that shows such
// a text shows it as the text it is, and no window freezes. The checks look at every widget
// of every window visited, not at a list of names.
// QIVO_SWEEP_PICTURES=<folder> saves a picture of every window checked; QIVO_SWEEP_TIMES=1 logs
// how long each step took, and how much of it the checks took.
#include "DialogAnswerer.h"
#include "HostileHome.h"
#include "HttpStub.h"
#include "OpenProbe.h"
#include "TestMain.h"
#include "WindowTour.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include "app/AppTheme.h"
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "capture/ExternDevicesVorschau.h"
#include "clients/core/KlientStruct.h"
#include "documents/PrintCharts.h"
#include "editor/Editor.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/DbLayerEntryPickDialog.h"
#include "imageanalysis/DbLayerSelectDialog.h"
#include "imageanalysis/TemporalCurveDialog.h"
#include "imageanalysis/core/DbLayerEntry.h"
#include "imageanalysis/core/DbLayerPoolEntry.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "imageanalysis/core/TemporalSession.h"
#include "legacy/ManualSend.h"
#include "mainwindow/Camera.h"
#include "network/NetworkManagerDownloadDatabases.h"
#include "network/NetworkManagerDownloadUniversal.h"
#include "network/NetworkManagerUploadDatabases.h"
#include "network/NetworkManagerUploadUniversal.h"
#include "network/SendungAnServer.h"
#include "network/SyncCenter.h"
#include "network/core/ServerSettings.h"
#include "network/core/SyncFile.h"
#include "sending/Senden.h"
#include "sending/core/SendungFiles.h"

#include <QAbstractAxis>
#include <QAbstractItemView>
#include <QAbstractSeries>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using HostileHome::holdsMarkerWord;
using HostileHome::showsMarkerAsText;

// Whether Qt lays a text of that format out as markup.
bool laidOutAsMarkup(const QString &text, Qt::TextFormat format)
{
    return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

QString describe(const QObject *object)
{
    QString name = object->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(object->metaObject()->className());
    return name;
}

// Fails the test from another thread when a step takes longer than a frozen window would let
// it: the GUI thread cannot report a hang itself.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::minutes limit) : m_limit(limit)
    {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_stop) {
                const auto step = m_steps;
                if (m_wake.wait_for(lock, m_limit, [&] { return m_stop || m_steps != step; }))
                    continue;
                std::fprintf(stderr, "FAIL!  : Fenster eingefroren (über %d Minuten): %s\n", int(m_limit.count()),
                             m_step.constData());
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void step(const QString &name)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_step = name.toUtf8();
            ++m_steps;
        }
        m_wake.notify_all();
    }

private:
    std::chrono::minutes m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QByteArray m_step;
    quint64 m_steps = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// Answers every prompt as cancelled and notes each box that would lay a marked text out as
// markup.
class CheckingPrompts : public PromptHandler
{
public:
    CheckingPrompts(QStringList *failures, const QString *step) : m_failures(failures), m_step(step)
    {
        m_previous = Prompt::setHandler(this);
    }
    ~CheckingPrompts() override { Prompt::setHandler(m_previous); }

    PromptMessageAnswer message(const PromptMessage &request) override
    {
        for (const QString &text : {request.text, request.informativeText}) {
            if (showsMarkerAsText(text) && laidOutAsMarkup(text, request.textFormat))
                *m_failures << QStringLiteral("%1 | Meldung als Markup | %2 | %3").arg(*m_step, request.title, text.left(60));
        }
        m_texts << request.title + QLatin1Char('|') + request.text;
        PromptMessageAnswer answer;
        answer.standardButton = QMessageBox::Ok;
        // Nothing is kept or deleted on the way: changes are discarded, questions denied.
        for (const QMessageBox::StandardButton button : {QMessageBox::Discard, QMessageBox::No, QMessageBox::Cancel,
                                                         QMessageBox::Ok}) {
            if (request.buttons.testFlag(button)) {
                answer.standardButton = button;
                break;
            }
        }
        return answer;
    }
    PromptFileAnswer file(const PromptFile &) override
    {
        PromptFileAnswer answer;
        if (!m_files.isEmpty())
            answer.paths << m_files.takeFirst();
        return answer;
    }
    // The next file prompt is answered with this path.
    void answerFile(const QString &path) { m_files << path; }
    PromptInputAnswer input(const PromptInput &) override { return {}; }

    QStringList texts() const { return m_texts; }

private:
    QStringList *m_failures;
    const QString *m_step;
    QStringList m_texts;
    QStringList m_files;
    PromptHandler *m_previous = nullptr;
};

class Sweep
{
public:
    explicit Sweep(Watchdog *watchdog) : m_watchdog(watchdog) { m_clock.start(); }

    QStringList failures;

    void step(const QString &name)
    {
        if (qEnvironmentVariableIsSet("QIVO_SWEEP_TIMES")) {
            qInfo().noquote() << "Schritt" << m_clock.restart() << "ms, davon Prüfung" << m_checking << "ms:" << m_step;
            m_checking = 0;
        }
        m_step = QStringLiteral("auf dem Weg zu ") + name;
        collectOpenings();
        m_step = name;
        m_watchdog->step(name);
    }
    const QString *currentStep() const { return &m_step; }

    // Every file outside the data folder that was opened since the last look.
    void collectOpenings()
    {
        for (const QString &path : OpenProbe::takeAttempts())
            failures << QStringLiteral("%1 | Datei außerhalb geöffnet | %2").arg(m_step, path);
    }

    void checkWindow(const QString &name, QWidget *window)
    {
        step(name);
        if (!window)
            return;
        const int seenBefore = m_seen;
        QElapsedTimer checking;
        checking.start();
        if (const QString folder = qEnvironmentVariable("QIVO_SWEEP_PICTURES"); !folder.isEmpty()) {
            QString file = name;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß]+")), QStringLiteral("_"));
            window->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder).arg(++m_pictures, 2, 10, QLatin1Char('0')).arg(file));
        }
        // Raising tool tips makes and drops tip windows: only widgets still alive are looked at.
        QList<QPointer<QWidget>> widgets{window};
        for (QWidget *child : window->findChildren<QWidget *>())
            widgets << child;
        for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
            if (!widget)
                continue;
            checkToolTip(widget);
            if (!widget)
                continue;
            if (auto *label = qobject_cast<QLabel *>(widget.data()))
                checkLabel(label);
            else if (auto *edit = qobject_cast<QTextEdit *>(widget.data()))
                checkDocumentText(edit, edit->toPlainText());
            else if (auto *chart = qobject_cast<QChartView *>(widget.data()))
                checkChart(chart);
            else if (auto *graphics = qobject_cast<QGraphicsView *>(widget.data()))
                checkScene(graphics);
            // The tips of its actions: a menu's entries, a tool button's own actions.
            for (QAction *action : widget->actions())
                checkToolTipText(widget, action->toolTip(), QStringLiteral("Aktions-Tooltip"));
            if (auto *tabs = qobject_cast<QTabBar *>(widget.data())) {
                for (int i = 0; i < tabs->count(); ++i)
                    checkToolTipText(tabs, tabs->tabToolTip(i), QStringLiteral("Reiter-Tooltip"));
            }
            if (auto *view = qobject_cast<QAbstractItemView *>(widget.data()); view && !qobject_cast<QHeaderView *>(view))
                checkItemView(view);
        }
        dropToolTip();
        collectOpenings();
        if (m_seen > seenBefore)
            m_marked << name;
        m_checking += checking.elapsed();
    }

    // The windows visited that showed marked texts.
    QStringList marked() const { return m_marked; }

private:
    void fail(const QObject *object, const QString &rule, const QString &text)
    {
        failures << QStringLiteral("%1 | %2 | %3 | %4").arg(m_step, rule, describe(object), text.left(60));
    }

    // Counts the marked texts a window shows, so that a window that shows none (the sweep did
    // not reach the hostile data) is told apart from a clean one.
    void seen(const QString &text)
    {
        if (holdsMarkerWord(text))
            ++m_seen;
    }

    void checkLabel(QLabel *label)
    {
        seen(label->text());
        if (showsMarkerAsText(label->text()) && laidOutAsMarkup(label->text(), label->textFormat()))
            fail(label, QStringLiteral("Beschriftung als Markup"), label->text());
    }

    void checkToolTipText(QObject *owner, const QString &tip, const QString &rule)
    {
        seen(tip);
        if (showsMarkerAsText(tip) && Qt::mightBeRichText(tip))
            fail(owner, rule + QStringLiteral(" als Markup"), tip);
    }

    // The widget's own tool tip, checked and raised.
    void checkToolTip(QWidget *widget)
    {
        const QString tip = widget->toolTip();
        if (!holdsMarkerWord(tip))
            return;
        checkToolTipText(widget, tip, QStringLiteral("Tooltip"));
        dropToolTip();
        if (widget->isVisible())
            QToolTip::showText(widget->mapToGlobal(widget->rect().center()), tip, widget);
        shownToolTip(widget);
    }

    // Hides the tool tip on show at once (Qt lets it fade), so that the next one read is new.
    static void dropToolTip()
    {
        QToolTip::hideText();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel"))
                window->hide();
    }

    // What the raised tool tip shows.
    void shownToolTip(QObject *owner)
    {
        if (!QToolTip::isVisible())
            return;
        checkToolTipText(owner, QToolTip::text(), QStringLiteral("gezeigter Tooltip"));
        QToolTip::hideText();
    }

    void checkDocumentText(QObject *owner, const QString &plain)
    {
        seen(plain);
        if (holdsMarkerWord(plain) && !showsMarkerAsText(plain))
            fail(owner, QStringLiteral("Textfeld als Markup"), plain);
    }

    void checkChart(QChartView *view)
    {
        QChart *chart = view->chart();
        if (!chart)
            return;
        QStringList texts{chart->title()};
        for (QAbstractSeries *series : chart->series()) {
            texts << series->name();
            if (auto *pie = qobject_cast<QPieSeries *>(series))
                for (QPieSlice *slice : pie->slices())
                    texts << slice->label();
        }
        for (QAbstractAxis *axis : chart->axes())
            texts << axis->titleText();
        for (QLegendMarker *marker : chart->legend()->markers())
            texts << marker->label();
        // Qt Charts lays every one of these texts out as markup.
        for (const QString &text : texts)
            seen(text);
        for (const QString &text : texts)
            if (showsMarkerAsText(text))
                fail(view, QStringLiteral("Diagrammtext als Markup"), text);
    }

    void checkScene(QGraphicsView *view)
    {
        if (!view->scene())
            return;
        for (QGraphicsItem *item : view->scene()->items()) {
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
                checkDocumentText(view, text->toPlainText());
            checkToolTipText(view, item->toolTip(), QStringLiteral("Szenen-Tooltip"));
        }
    }

    // The first items of the view: their tool tips, and the tips raised over them.
    void checkItemView(QAbstractItemView *view)
    {
        QAbstractItemModel *model = view->model();
        if (!model)
            return;
        QList<QModelIndex> indexes;
        const std::function<void(const QModelIndex &, int)> collect = [&](const QModelIndex &parent, int depth) {
            for (int row = 0; row < std::min(model->rowCount(parent), 6); ++row) {
                for (int column = 0; column < std::min(model->columnCount(parent), 12); ++column)
                    indexes << model->index(row, column, parent);
                if (depth < 3)
                    collect(model->index(row, 0, parent), depth + 1);
            }
        };
        collect(view->rootIndex(), 0);
        for (const QModelIndex &index : indexes) {
            seen(index.data(Qt::DisplayRole).toString());
            checkToolTipText(view, index.data(Qt::ToolTipRole).toString(), QStringLiteral("Eintrags-Tooltip"));
            if (!view->isVisible())
                continue;
            const QRect rect = view->visualRect(index);
            if (!rect.isValid() || !view->viewport()->rect().intersects(rect))
                continue;
            dropToolTip();
            QHelpEvent help(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
            QCoreApplication::sendEvent(view->viewport(), &help);
            shownToolTip(view);
        }
    }

    Watchdog *m_watchdog;
    QElapsedTimer m_clock;
    qint64 m_checking = 0;  // of the current step, spent in checkWindow
    int m_seen = 0;
    int m_pictures = 0;
    QStringList m_marked;
    QString m_step = QStringLiteral("Aufbau");
};

// Visits a modal dialog that `trigger` opens while its event loop runs, then rejects it.
// With `button`, the dialog is left through that button instead.
bool visitModal(Sweep &sweep, const QString &name, const std::function<void()> &trigger, const QString &button = QString())
{
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    bool shown = false;
    dialogs.answer([&](QDialog *dialog) {
        shown = true;
        QCoreApplication::processEvents();
        sweep.checkWindow(name, dialog);
        if (button.isEmpty() || !DialogAnswerer::clickButtonIn(dialog, button))
            dialog->reject();
    });
    sweep.step(name);
    trigger();
    dialogs.discardUnused();
    sweep.collectOpenings();
    return shown;
}

} // namespace

class TestHostileText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { applyAppTypography(qApp, 1.0); }

    void init() { TestHome::reset(); }

    void everyWindowShowsOutsideTextAsText()
    {
        const HostileHome::Markers markers = HostileHome::makeMarkers();
        QVERIFY(!markers.text.isEmpty());
        OpenProbe::reset();
        for (const QString &path : HostileHome::forbiddenFiles(markers))
            QVERIFY2(OpenProbe::watch(path), qPrintable(path));

        // The vendor's server: a file list of marked names, and a marked reason phrase for every
        // other request.
        HttpStub stub;
        QVERIFY(stub.listen());
        bool listFails = false;
        stub.setHandler([&markers, &listFails](const HttpStub::Request &request) {
            if (!listFails && request.field(QStringLiteral("Order")) == QLatin1String("giveMeAllFilesOfThisUser"))
                return HttpStub::Response{200, serverList(markers)};
            // A reason phrase is shown shortened to a line: the marks stand at its start.
            const QString reason = QStringLiteral("<img src=\"%1\"> %2").arg(markers.picture, QLatin1String(HostileHome::kWord));
            return HttpStub::Response{500, {}, HttpStub::Response::Answer, {}, 0, reason.toUtf8()};
        });

        Watchdog watchdog(std::chrono::minutes(4));
        Sweep sweep(&watchdog);
        QStringList missed;
        WindowTour tour;
        tour.setHomePreparation([&markers, &stub] {
            HostileHome::fill(markers);
            ServerSettings server;
            server.host = QStringLiteral("127.0.0.1");
            server.port = stub.port();
            server.accountKey = QStringLiteral("KEY-7f3a");
            server.write();
            QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Camera/httpModus"), QString::fromLatin1(GlobalValues::kTransferModeHttp));
        });
        tour.setClientAdjustment([&markers](KlientStruct &client) { client = HostileHome::client(markers); });
        tour.setFinalSteps([&](Camera *camera) {
            choosers(sweep, camera, markers, &missed);
            offTheTour(sweep, camera, markers, &missed);
            listFails = true;
            failedListRefresh(sweep, camera, stub, &missed);
        });
        tour.run([&sweep](const QString &name, QWidget *window) { sweep.checkWindow(name, window); });
        sweep.step(QStringLiteral("Ende"));
        sweep.collectOpenings();
        OpenProbe::reset();

        missed << tour.missed();
        // The windows that must have shown the hostile data, or the sweep proves nothing there.
        for (const QString &window : {QStringLiteral("Folgeanalyse"), QStringLiteral("Hauptfenster – Klient"),
                                      QStringLiteral("Einträge wählen – markierter Name"), QStringLiteral("Einträge wählen – Markiert"),
                                      QStringLiteral("Analyse – Datenbankbaum"), QStringLiteral("Datenbankprüfung"),
                                      QStringLiteral("Datenbanken hinzufügen / entfernen"),
                                      QStringLiteral("Eintrag wählen (Datenbank-Ebene) – markierter Name"),
                                      QStringLiteral("Bildanalyse – markierte Vorlage"),
                                      QStringLiteral("Bildanalyse – Voreinstellung verwalten"), QStringLiteral("Harmonisierungen"),
                                      QStringLiteral("Bildanalyse – Datenbank-Ergebnisse"),
                                      QStringLiteral("Bildanalyse – Aufnahme mit gewählten Datenbanken"),
                                      QStringLiteral("Hauptfenster – Werkzeuge – 5 Externe Geräte"),
                                      QStringLiteral("Hauptfenster – Ablage"), QStringLiteral("Hauptfenster – Senden"),
                                      QStringLiteral("Willkommen – Klient ohne Nummer"),
                                      QStringLiteral("Sync Center – Entfernen fehlgeschlagen"),
                                      QStringLiteral("Geräteauswahl (Senden)"), QStringLiteral("Heilungsverlauf"),
                                      QStringLiteral("Zellentext"), QStringLiteral("Ablage beim Klienten speichern"),
                                      QStringLiteral("Datenbanksuche (Analyse)"), QStringLiteral("Dateien löschen (Klientenordner)"),
                                      QStringLiteral("Manuelles Senden")}) {
            const QStringList marked = sweep.marked();
            if (std::none_of(marked.cbegin(), marked.cend(), [&window](const QString &name) { return name.startsWith(window); }))
                missed << window + QStringLiteral(" (ohne markierte Daten)");
        }
        for (const QString &name : std::as_const(missed))
            qWarning().noquote() << "nicht geöffnet:" << name;
        sweep.failures.removeDuplicates();
        for (const QString &failure : std::as_const(sweep.failures))
            qWarning().noquote() << failure;
        QVERIFY2(sweep.failures.isEmpty(), qPrintable(QStringLiteral("%1 Stellen zeigen Markup").arg(sweep.failures.size())));
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
    }

private:
    // The server's list of the user's files, the factory and the community databases, each
    // named by the marker, and one file of the user's with a plain name (the sync centre
    // refuses the marked names, so only that one can be ticked for removal).
    static QByteArray serverList(const HostileHome::Markers &markers)
    {
        QList<QByteArray> entries;
        const QString stamp = QStringLiteral("2026-01-01 10:00:00");
        for (const auto &[name, path] : {std::pair{QStringLiteral("Eigene_Mittel.pro"), QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/")},
                                         std::pair{markers.name + QStringLiteral(".pro"), QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/")},
                                         std::pair{markers.name + QStringLiteral("___QiVO_Analyse.json"), QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/")},
                                         std::pair{markers.name + QStringLiteral(".pro"), QStringLiteral("Qivo_KVY_Server/CommunityDatabases/")},
                                         std::pair{markers.text + QStringLiteral(".pro"), QStringLiteral("Qivo_KVY_Server/FactoryDatabases/")}}) {
            const QJsonObject entry{{"fileName", name}, {"lastModified", stamp}, {"type", QString()}, {"path", path + name}};
            entries << QJsonDocument(entry).toJson(QJsonDocument::Compact);
        }
        return '[' + entries.join(',') + ']';
    }

    // The choosers and views the tour does not open, with the hostile home.
    static void choosers(Sweep &sweep, Camera *camera, const HostileHome::Markers &markers, QStringList *missed)
    {
        CheckingPrompts prompts(&sweep.failures, sweep.currentStep());
        entryChoosers(sweep, camera, markers, missed);
        databaseChecker(sweep, camera, markers, missed);
        databaseLayer(sweep, camera, markers, prompts, missed);
        const auto markedTexts = [&prompts] { return prompts.texts().filter(QLatin1String(HostileHome::kWord)).size(); };
        const qsizetype before = markedTexts();
        serverBoxes(sweep, camera->sendenWidget());
        transfers(sweep, markers);
        // Both server boxes came up: the code check's and the upload's (the sending window
        // reports it).
        if (markedTexts() - before < 2)
            *missed << QStringLiteral("Meldungen des Servers");
        sendingWithoutClientCopy(sweep, camera, markedTexts, missed);
    }

    // A sending started for the marked client, whose names cannot name a folder: it is stored
    // without a copy in the client's folder, and the box that says why quotes the names.
    static void sendingWithoutClientCopy(Sweep &sweep, Camera *camera, const std::function<qsizetype()> &markedTexts,
                                         QStringList *missed)
    {
        const QString name = QStringLiteral("Senden – ohne Kopie im Klientenordner");
        Senden *senden = camera->sendenWidget();
        if (!senden) {
            *missed << name;
            return;
        }
        sweep.step(name);
        Ui_Senden *form = senden->form();
        camera->form()->toolButton_Projektion->click();
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnica montana C30"), QString(), {});
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        form->toolButton_immediate->click();
        form->spinBox_sofortSendungStunden->setValue(2);
        const QString sending = QStringLiteral("Sofortsendung ohne Kopie");
        form->lineEdit_nameBroadcastDirekt->setText(sending);
        const qsizetype before = markedTexts();
        form->pushButton_startBroadcasting->click();
        if (markedTexts() == before || SendungFiles::storedSendingPath(sending).isEmpty()
            || !QFileInfo::exists(SendungFiles::storedSendingPath(sending)))
            *missed << name;
        sweep.collectOpenings();
    }

    // Windows and pictures the tour does not come to: the sending window's device chooser, a
    // healing course's curve, the level charts of results and prints (drawn into pictures, where
    // a marker laid out as markup would read the pictures it names), the text of a result cell,
    // the question where else to store a filing, the databases a search found, the client files
    // of a sending to delete, and the legacy window of manual sending.
    static void offTheTour(Sweep &sweep, Camera *camera, const HostileHome::Markers &markers, QStringList *missed)
    {
        CheckingPrompts prompts(&sweep.failures, sweep.currentStep());
        {
            ExternDevicesVorschau devices;
            devices.show();
            (void)QTest::qWaitForWindowExposed(&devices);
            sweep.checkWindow(QStringLiteral("Geräteauswahl (Senden)"), &devices);
        }
        {
            TemporalSession course;
            course.projectId = QStringLiteral("markiert");
            course.projectName = markers.text;
            course.healingCategory = markers.text;
            course.baselineTimestamp = QStringLiteral("2026-01-01 10:00:00");
            course.baselineValues = {30, 70};
            TemporalCurveDialog curve(course, {markers.text, markers.text}, camera);
            curve.show();
            (void)QTest::qWaitForWindowExposed(&curve);
            sweep.checkWindow(QStringLiteral("Heilungsverlauf"), &curve);
        }

        SingleEbeneStruct levels;
        levels.name = markers.text;
        levels.beschreibung = markers.text;
        levels.ebenen = {{markers.text, QStringLiteral("#c03030")}, {markers.text, QStringLiteral("#3060c0")}};
        const QList<int> shares{40, 60};
        sweep.step(QStringLiteral("Ebenen-Diagramme – Kreis"));
        (void)PrintCharts::levelPie(shares, levels);
        sweep.step(QStringLiteral("Ebenen-Diagramme – Kreis im Druck"));
        (void)PrintCharts::levelPieForPrint(shares, levels, QSizeF(240, 180), 150);
        sweep.step(QStringLiteral("Ebenen-Diagramme – Balken je Ebene"));
        (void)PrintCharts::levelChart(shares, levels);
        sweep.step(QStringLiteral("Ebenen-Diagramme – Anteilsbalken"));
        (void)PrintCharts::levelBar(shares, levels);
        sweep.step(QStringLiteral("Ebenen-Diagramme – Legende"));
        (void)camera->legendeErzeugenPixmap(levels);
        QTableWidget results(1, 9);
        auto *levelCell = new QTableWidgetItem;
        levelCell->setData(Qt::UserRole, QVariant::fromValue(shares));
        levelCell->setData(Qt::UserRole + 1, QVariant::fromValue(levels));
        results.setItem(0, 8, levelCell);
        if (!visitModal(sweep, QStringLiteral("Ebenen-Kreisdiagramm"),
                        [camera, &results] { camera->openEbenenPieChartFromTableCell(&results, 0); }))
            *missed << QStringLiteral("Ebenen-Kreisdiagramm");

        QTableWidget *table = camera->form()->tableWidgetResult;
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        table->setItem(row, 5, new QTableWidgetItem(markers.text));
        visitModal(sweep, QStringLiteral("Zellentext"), [camera, row] { camera->showTextInPopup(row, 5); });
        table->setRowCount(row);

        visitModal(sweep, QStringLiteral("Ablage beim Klienten speichern"),
                   [camera, &markers] { camera->saveJsonDocumentInClient(markers.text, QJsonDocument(QJsonObject())); });
        visitModal(sweep, QStringLiteral("Datenbanksuche (Analyse)"), [camera, &markers] {
            camera->showAnalysisDbSearchDialog(camera, {pathOf(HostileHome::markedDatabaseName(markers))}, QString());
        });
        // A copy of a sending named by the marker in a client's folder.
        const QString copy = AppPaths::ensureFolder(AppPaths::Folder::Clients) + QStringLiteral("/Anonym_Scan/") + markers.name
                             + QStringLiteral("___QiVO_Send.json");
        QFile copyFile(copy);
        if (Senden *senden = camera->sendenWidget(); senden && copyFile.open(QIODevice::WriteOnly)) {
            copyFile.close();
            visitModal(sweep, QStringLiteral("Dateien löschen (Klientenordner)"),
                       [senden, &markers] { senden->deleteFileInClientArea(markers.name); });
        }
        {
            ManualSend manual(camera);
            manual.show();
            (void)QTest::qWaitForWindowExposed(&manual);
            auto *files = manual.findChild<QListWidget *>(QStringLiteral("listWidget_Files"));
            const QList<QListWidgetItem *> plain =
                files ? files->findItems(HostileHome::plainDatabaseName() + QStringLiteral(".pro"), Qt::MatchExactly)
                      : QList<QListWidgetItem *>();
            if (!plain.isEmpty())
                manual.itemClicked(plain.first());
            sweep.checkWindow(QStringLiteral("Manuelles Senden"), &manual);
        }
        sweep.collectOpenings();
    }

    static QString pathOf(const QString &baseName)
    {
        return AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + baseName + QStringLiteral(".pro");
    }

    // Makes each item of the window's trees that names a marked database current in turn, and
    // checks the window each time (the entries of the database are then on show).
    static void walkDatabaseTrees(Sweep &sweep, const QString &name, QWidget *window)
    {
        for (QTreeWidget *tree : window->findChildren<QTreeWidget *>()) {
            QList<QTreeWidgetItem *> items;
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QString text = (*it)->text(0) + (*it)->data(0, Qt::UserRole).toString();
                if (holdsMarkerWord(text) || text.contains(HostileHome::plainDatabaseName()))
                    items << *it;
            }
            for (QTreeWidgetItem *item : std::as_const(items)) {
                tree->setCurrentItem(item);
                QCoreApplication::processEvents();
                sweep.checkWindow(name + QStringLiteral(" – ") + (holdsMarkerWord(item->text(0)) ? QStringLiteral("markierter Name")
                                                                                                   : item->text(0)),
                                  window);
            }
        }
    }

    // A dialog built by the test, shown without its own event loop.
    static void visitShown(Sweep &sweep, const QString &name, QDialog *dialog)
    {
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog);
        sweep.checkWindow(name, dialog);
        walkDatabaseTrees(sweep, name, dialog);
        dialog->close();
    }

    // The analysis tree's entry choice of each marked database.
    static void entryChoosers(Sweep &sweep, Camera *camera, const HostileHome::Markers &markers, QStringList *missed)
    {
        camera->form()->toolButton_Analyse->click();
        QCoreApplication::processEvents();
        sweep.checkWindow(QStringLiteral("Analyse – Datenbankbaum"), camera);
        for (const QString &name : {HostileHome::markedDatabaseName(markers), HostileHome::plainDatabaseName()}) {
            QTreeWidgetItem *item = nullptr;
            for (QTreeWidgetItemIterator it(camera->form()->treeWidget); *it; ++it)
                if ((*it)->text(0).startsWith(name))
                    item = *it;
            const QString window = QStringLiteral("Einträge wählen – ") + (name == markers.name ? QStringLiteral("markierter Name") : name);
            if (!item || !visitModal(sweep, window, [camera, item] { camera->openAnalysisEntryPickDialog(item); }))
                *missed << window;
        }
    }

    // The database checker of the database editor, with a damaged database named by the marker.
    // It comes only now: with it in the folder from the start, the tour's check would list it
    // in this window instead of coming to its result box.
    static void databaseChecker(Sweep &sweep, Camera *camera, const HostileHome::Markers &markers, QStringList *missed)
    {
        HostileHome::writeDamagedDatabase(markers);
        Editor *editor = camera->editorWidget();
        auto *check = editor ? editor->findChild<QPushButton *>(QStringLiteral("pushButton_checkDatabases")) : nullptr;
        if (!check) {
            *missed << QStringLiteral("Datenbankprüfung");
            return;
        }
        sweep.step(QStringLiteral("Datenbankprüfung"));
        check->click();
        QWidget *checker = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("DBChecker") && window->isVisible())
                checker = window;
        if (!checker) {
            *missed << QStringLiteral("Datenbankprüfung");
            return;
        }
        (void)QTest::qWaitForWindowExposed(checker);
        sweep.checkWindow(QStringLiteral("Datenbankprüfung"), checker);
        checker->close();
    }

    // The database layer of the image analysis: the template named by the marker, the choosers
    // of databases and entries, and results of marked entries on the picture and in the list,
    // and the capture dialog with the chosen databases.
    static void databaseLayer(Sweep &sweep, Camera *camera, const HostileHome::Markers &markers, CheckingPrompts &prompts,
                              QStringList *missed)
    {
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        if (!module) {
            *missed << QStringLiteral("Datenbank-Ebene");
            return;
        }
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        sweep.step(QStringLiteral("Bildanalyse – markierte Vorlage"));
        prompts.answerFile(radionikbilderFolder() + QLatin1Char('/') + markers.name + QStringLiteral(".glimora"));
        module->form()->pushButton_projectOpen->click();
        module->form()->pushButton_viewEdit->click();
        sweep.checkWindow(QStringLiteral("Bildanalyse – markierte Vorlage"), camera);

        // The analysis view with the preset named by the marker: its colour system and legend.
        module->form()->pushButton_viewAnalyse->click();
        QComboBox *presets = module->form()->comboBox_analysePreset;
        const int preset = presets->findText(QLatin1String(HostileHome::kWord), Qt::MatchContains);
        if (preset < 0) {
            *missed << QStringLiteral("Bildanalyse – markierte Voreinstellung");
        } else {
            presets->setCurrentIndex(preset);
            sweep.checkWindow(QStringLiteral("Bildanalyse – markierte Voreinstellung"), camera);
            // Its menu, whose entries name it.
            const QString name = QStringLiteral("Bildanalyse – Voreinstellung verwalten");
            sweep.step(name);
            bool shown = false;
            QTimer::singleShot(0, module, [&sweep, &name, &shown] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    shown = true;
                    sweep.checkWindow(name, menu);
                    menu->close();
                }
            });
            module->form()->pushButton_analysePresetManage->click();
            if (!shown)
                *missed << name;
        }

        const QList<DbLayerPoolEntry> pool{{pathOf(HostileHome::markedDatabaseName(markers)), markers.text, 3},
                                           {pathOf(HostileHome::plainDatabaseName()), HostileHome::plainDatabaseName(), 3}};
        {
            DbLayerSelectDialog dialog(pool, 3, camera);
            visitShown(sweep, QStringLiteral("Datenbanken hinzufügen / entfernen"), &dialog);
        }
        {
            DbLayerEntryPickDialog dialog(module);
            visitShown(sweep, QStringLiteral("Eintrag wählen (Datenbank-Ebene)"), &dialog);
            // The search through the databases' entries: the chooser of the databases found, and
            // the databases taken over into the tree.
            dialog.show();
            auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_dlgDbEntrySearch"));
            auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btn_dlgDbEntrySearch"));
            const QString name = QStringLiteral("Datenbanksuche (Datenbank-Ebene)");
            if (!search || !button
                || !visitModal(sweep, name, [search, button] {
                       search->setText(QStringLiteral("Eintrag"));
                       button->click();
                   },
                               QStringLiteral("Übernehmen")))
                *missed << name;
            sweep.checkWindow(name + QStringLiteral(" – Treffer"), &dialog);
            dialog.close();
        }

        module->setDatabasePool(pool);
        module->refreshDbLayerPoolList();
        module->setDisplayMode(2, true);
        QList<DbLayerEntry> results;
        QList<int> regions;
        for (int i = 0; i < std::min(3, module->regionCount()); ++i) {
            DbLayerEntry entry;
            entry.databasePath = pool.at(i % 2).path;
            entry.id = i + 2;
            entry.name = markers.text;
            entry.description = markers.text;
            entry.sendText = markers.text;
            results << entry;
            regions << i;
        }
        module->setDatabaseResults(results, regions);
        module->form()->pushButton_viewAnalyse->click();
        module->refreshDbLayerScene();
        sweep.checkWindow(QStringLiteral("Bildanalyse – Datenbank-Ergebnisse"), camera);
        if (module->form()->listWidget_dbLayerResults->count() != results.size())
            *missed << QStringLiteral("Bildanalyse – Datenbank-Ergebnisse");
        if (!visitModal(sweep, QStringLiteral("Bildanalyse – Aufnahme mit gewählten Datenbanken"),
                        [camera] { camera->onRequestOpenBildanalyseCaptureDialog(); }))
            *missed << QStringLiteral("Bildanalyse – Aufnahme mit gewählten Datenbanken");
        module->form()->pushButton_viewEdit->click();
    }

    // The sync centre after a refresh of the list that the server refused with a marked reason.
    static void failedListRefresh(Sweep &sweep, Camera *camera, HttpStub &stub, QStringList *missed)
    {
        CheckingPrompts prompts(&sweep.failures, sweep.currentStep());
        QWidget *sync = camera->syncCenterWidget();
        auto *refresh = sync ? sync->findChild<QPushButton *>(QStringLiteral("pushButton_syncRefreshList")) : nullptr;
        QTabWidget *tools = camera->form()->tabWidget_Werkzeuge;
        camera->form()->toolButton_Werkzeuge->click();
        for (int i = 0; sync && i < tools->count(); ++i)
            if (tools->widget(i)->isAncestorOf(sync))
                tools->setCurrentIndex(i);
        if (!refresh || !refresh->isVisible()) {
            *missed << QStringLiteral("Sync Center – Liste verweigert");
            return;
        }
        sweep.step(QStringLiteral("Sync Center – Liste verweigert"));
        const int before = int(stub.requests().size());
        QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), 120000);
        refresh->click();
        QTRY_VERIFY_WITH_TIMEOUT(stub.requests().size() > before && refresh->isEnabled(), 120000);
        sweep.checkWindow(QStringLiteral("Sync Center – Liste verweigert"), camera);
    }

    // The transfers of files named by the marker to and from the server, which refuses them
    // with a marked reason: their progress dialogs name the files.
    template <typename Worker>
    static void transfer(Sweep &sweep, const QString &name, const SyncFile &file)
    {
        sweep.step(name);
        Worker worker;
        QSignalSpy finished(&worker, &Worker::finished);
        worker.enqueueFiles({file});
        if (finished.isEmpty() && !finished.wait(120000))
            sweep.failures << name + QStringLiteral(" | nicht beendet");
        sweep.collectOpenings();
    }

    static void transfers(Sweep &sweep, const HostileHome::Markers &markers)
    {
        SyncFile cloud;
        cloud.fileName = markers.name + QStringLiteral(".pro");
        cloud.lastModified = QStringLiteral("2026-01-01 10:00:00");
        cloud.path = QStringLiteral("Qivo_KVY_Server/SyncFiles/u1/") + cloud.fileName;
        SyncFile local;
        local.fileName = cloud.fileName;
        local.lastModified = cloud.lastModified;
        local.path = pathOf(HostileHome::markedDatabaseName(markers));
        transfer<NetworkManagerDownloadDatabases>(sweep, QStringLiteral("Herunterladen (Datenbanken)"), cloud);
        transfer<NetworkManagerDownloadUniversal>(sweep, QStringLiteral("Herunterladen (Dateien)"), cloud);
        transfer<NetworkManagerUploadDatabases>(sweep, QStringLiteral("Hochladen (Datenbanken)"), local);
        transfer<NetworkManagerUploadUniversal>(sweep, QStringLiteral("Hochladen (Dateien)"), local);
        sweep.collectOpenings();
    }

    // The code check and the upload of a sending for the mobile app, answered by the server with
    // a marked reason phrase.
    static void serverBoxes(Sweep &sweep, Senden *senden)
    {
        sweep.step(QStringLiteral("Code-Prüfung (Mobil)"));
        {
            SendungAnServer check;
            check.checkIfNameExists(QStringLiteral("ABC123"));
        }
        sweep.step(QStringLiteral("Hochladen (Mobil)"));
        {
            // The sending window reports a failed upload, as it does for its own uploads.
            SendungAnServer upload;
            if (senden)
                QObject::connect(&upload, &SendungAnServer::signal_uploadFailed, senden, &Senden::showUploadFailed);
            upload.uploadSendung(QStringLiteral("ABC123"), QByteArray("verschluesselt"));
        }
        sweep.collectOpenings();
    }
};

QIVO_TEST_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
