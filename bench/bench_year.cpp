// Benchmark of a year of practice: the real program started on the data folder make_year_data
// writes (a tenth of a year and a whole one), driven through the ordinary steps of a day, each
// timed by the longest block of the window's thread (the largest gap between two ticks of a
// 20 ms timer) and by its whole time. The goals: no step blocks the window more than 100 ms
// at full size, and none grows to more than twice its figure at a tenth.
//
//   bench_year [--dir FOLDER] [--scales 0.1,1] [--runs N] [--steps ID,...]
//
// The data of each scale is made once into FOLDER/scale-<s> (default: year-data in the
// temporary folder) by the make_year_data program beside this one, and copied into a fresh
// home for every run. Each run is a process of its own that starts the program as a
// practitioner does (qivoMain) and works through the steps; the program's messages go to the
// log of the copied data folder, the benchmark's own to FOLDER/bench_year.log.
// The main window's header takes its buttons as complete types.
#include <QPushButton>

#include "BenchHome.h"

#include "app/Prompt.h"
#include "app/Startup.h"
#include "app/core/AppPaths.h"
#include "clients/Klient.h"
#include "clients/core/ClientTimeline.h"
#include "databases/DBChecker.h"
#include "databases/GlobaleSuche.h"
#include "editor/Editor.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "mainwindow/core/BackupStaging.h"
#include "widgets/DateTimeChooser.h"
#include "widgets/NewClientNameDialog.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCommandLineParser>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------------
// The session: one run of the program on a copied home

// Answers the program's prompts: a message with its default (or OK, Yes, the first custom
// button), a file or an input from what the running step queued, else as cancelled.
class BenchPrompts : public PromptHandler
{
public:
    // Paths for the file prompts to come, taken from the front, one per prompt. A step fills this
    // just before it is measured and clears it afterwards, so that a path left over cannot answer
    // a later step's prompt.
    QStringList files;
    QList<QVariant> inputs;
    // The prompts met since the running step began. measure() empties it before the step and puts
    // its content into the step's note, so a question nobody expected shows up in the results and
    // not just as a slow figure.
    QStringList shown;

    PromptMessageAnswer message(const PromptMessage &request) override
    {
        shown << request.title + QStringLiteral(": ") + request.text;
        PromptMessageAnswer answer;
        // Custom buttons take precedence over standard ones: the request's default index is used
        // if it is 0 or more, else index 0, the first button. The standard button then stays as
        // the answer type initialises it.
        if (!request.customButtons.isEmpty()) {
            answer.customButton = request.defaultCustomButton >= 0 ? request.defaultCustomButton : 0;
            return answer;
        }
        if (request.defaultButton != QMessageBox::NoButton)
            answer.standardButton = request.defaultButton;
        else if (request.buttons & QMessageBox::Ok)
            answer.standardButton = QMessageBox::Ok;
        else if (request.buttons & QMessageBox::Yes)
            answer.standardButton = QMessageBox::Yes;
        return answer;
    }
    PromptFileAnswer file(const PromptFile &request) override
    {
        shown << QStringLiteral("file: ") + request.caption;
        PromptFileAnswer answer;
        // An empty queue leaves the paths empty, which stands for a cancelled file dialog. A step
        // that needs a file must therefore queue it before its action runs.
        if (!files.isEmpty())
            answer.paths << files.takeFirst();
        return answer;
    }
    PromptInputAnswer input(const PromptInput &request) override
    {
        shown << QStringLiteral("input: ") + request.label;
        PromptInputAnswer answer;
        if (!inputs.isEmpty()) {
            answer.ok = true;
            answer.value = inputs.takeFirst();
        }
        return answer;
    }
};

// Counts the paint events a widget gets.
class PaintCount : public QObject
{
public:
    // A null widget is accepted: nothing is watched and the count stays 0, so a check that waits
    // for a paint does not come true.
    explicit PaintCount(QWidget *widget)
        : m_widget(widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }
    ~PaintCount() override
    {
        // The widget may be gone before its counter, as with a window that is deleted when it
        // closes; the QPointer is null then and there is no filter to remove.
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget. Returning true would swallow the paint, and
        // the measured window would stay blank.
        return false;
    }

private:
    QPointer<QWidget> m_widget;
};

// Reads one figure in KiB from the process status of Linux. For the key "VmRSS:" and the line
// "VmRSS:   123456 kB" the key is cut off, the rest trimmed to "123456 kB" and its first word
// returned as 123456. The result is -1 if the file cannot be opened or has no such line.
qint64 statusKiB(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Sets the peak resident size back to the resident size now (Linux).
void resetPeakMemory()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// Drives and measures the program from inside its own thread. Two timers do the work: m_ticker
// records the largest gap between its ticks, m_poll asks the current step's done check and ends
// the measurement. Both are ordinary timers, so they also fire in the loops of modal dialogs, and
// they stand still exactly when the thread is blocked. The start is measured first, set up by the
// constructor; then afterStart() runs the steps one after the other through measure().
class Session : public QObject
{
public:
    Session(const QJsonObject &summary, const QStringList &steps)
        : m_summary(summary)
        , m_only(steps)
    {
        // The handler is set before the program's windows ask anything of this session, so
        // questions during the start are answered too. afterStart() takes it away again, as
        // m_prompts belongs to this object.
        Prompt::setHandler(&m_prompts);
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(20);
        connect(&m_ticker, &QTimer::timeout, this, [this] {
            // The gap includes the timer's own interval: an idle window shows about 20 ms, and a
            // block of 100 ms shows as roughly 100 to 120 ms, depending on where in the interval
            // it began.
            const double gap = m_sinceTick.nsecsElapsed() / 1e6;
            m_sinceTick.restart();
            if (m_measuring)
                m_longest = std::max(m_longest, gap);
        });
        m_poll.setTimerType(Qt::PreciseTimer);
        m_poll.setInterval(2);
        connect(&m_poll, &QTimer::timeout, this, &Session::poll);
        m_sinceTick.start();
        m_ticker.start();
        m_poll.start();
        // The start: from the application object to a window that is built, painted and idle, what
        // the start asks asked.
        m_total.start();
        m_measuring = true;
        m_longest = 0;
        // The start is measured without measure(), as there is no action to call: the fields are
        // set by hand here and poll() finds the end through startDone().
        m_doneCheck = [this] { return startDone(); };
    }

private:
    void emitLine(const QString &id, const QString &label, double longest, double total, const QString &note = {})
    {
        // One tab-separated line for the parent, which reads standard output by position: STEP,
        // id, label, longest block, whole time, note. A figure of -1 means the step was not done.
        // The line on standard error is for the log. Flushing at once keeps the figures of
        // finished steps even if the session is killed later.
        std::printf("STEP\t%s\t%s\t%.1f\t%.1f\t%s\n", qPrintable(id), qPrintable(label), longest, total,
                    qPrintable(note));
        std::fflush(stdout);
        std::fprintf(stderr, "  %s: longest block %.1f ms, whole %.1f ms %s\n", qPrintable(id), longest, total,
                     qPrintable(note));
    }

    Camera *findCamera()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *camera = qobject_cast<Camera *>(w))
                return camera;
        }
        return nullptr;
    }

    // The done check of the start, run from poll() about every 2 ms. The window is made by the
    // program itself, so it is looked for among the top-level widgets until it exists, and its
    // paints are counted from then on.
    bool startDone()
    {
        if (m_total.elapsed() > 5 * 60 * 1000) {
            emitLine(QStringLiteral("start"), QStringLiteral("start to a usable window"), -1, -1,
                     QStringLiteral("not usable after 5 minutes"));
            // Without a usable window no step can run, so the process ends here. The parent sees
            // code 3 and logs it, and the line with -1 shows as a dash in the table.
            std::exit(3);
        }
        if (!m_camera) {
            m_camera = findCamera();
            if (!m_camera)
                return false;
            m_cameraPaints = std::make_unique<PaintCount>(m_camera);
        }
        // All three are needed: the window's own word that its start has settled, a paint seen
        // since it was found, and that it is visible.
        return m_camera->isStartSettled() && m_cameraPaints->count > 0 && m_camera->isVisible();
    }

    // While a step is measured: its end is seen here, also inside the event loops of the
    // dialogs it opens.
    void poll()
    {
        if (!m_measuring || !m_doneCheck || !m_doneCheck())
            return;
        // The gap still open is counted as well. If the thread was blocked right up to the end,
        // this timer can fire before the ticker does, and the block would otherwise be missing
        // from the figure.
        m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed() / 1e6);
        m_measuring = false;
        // The figures are taken before anything else happens, so closing dialogs and printing do
        // not count towards the step.
        m_result = {m_longest, m_total.nsecsElapsed() / 1e6};
        // The check usually refers to local variables of the step that set it; it is dropped once
        // it has come true so that it is not called again after they are gone.
        m_doneCheck = {};
        if (m_afterDone) {
            const auto after = std::move(m_afterDone);
            m_afterDone = {};
            // Run from the event loop and not from here, since the callback may start a
            // measurement of its own, which needs this timer to fire again. The backup list step
            // does so. The function is moved out first, which leaves the field free for that inner
            // measurement.
            QTimer::singleShot(0, this, after);
        }
        // True until the first measurement ends, which is the start. The steps are begun from the
        // event loop for the same reason as above: they run their own loops and wait for this
        // function to be called in them.
        if (m_startPending) {
            m_startPending = false;
            QTimer::singleShot(0, this, [this] { afterStart(); });
        }
    }

    // Runs `act` and measures until `done` holds. `after` (closing a dialog the step opened)
    // runs once the end is seen. The window is given a moment to settle before.
    bool measure(const QString &id, const QString &label, const std::function<void()> &act,
                 const std::function<bool()> &done, const std::function<void()> &after = {}, const QString &note = {})
    {
        // A step's "-aside" part (what goes on after it returned) comes with the step.
        const QString step = id.endsWith(QLatin1String("-aside")) ? id.chopped(6) : id;
        // For "full-backup-aside" the last 6 characters are cut, which gives "full-backup", so
        // --steps full-backup covers both parts. A step left out returns false before anything is
        // run, printed or waited for; callers that must prepare something in its place go by that
        // result.
        if (!m_only.isEmpty() && !m_only.contains(step))
            return false;
        settle();
        std::fprintf(stderr, "step %s\n", qPrintable(id));
        m_prompts.shown.clear();
        // Done checks read this flag to hold back until the action has returned. A step that ends
        // inside a modal dialog must leave it out of its check, as the action does not return
        // before the dialog closes.
        m_actReturned = false;
        m_afterDone = after;
        m_doneCheck = done;
        m_longest = 0;
        // Both clocks start directly before the action. Without the restart, the first gap would
        // include time from before the step.
        m_sinceTick.restart();
        m_total.restart();
        m_measuring = true;
        // The action may take long or run loops of its own; poll() can end the measurement inside
        // it, and the loop below is then not entered at all.
        act();
        m_actReturned = true;
        QElapsedTimer guard;
        guard.start();
        qint64 lastWord = 0;
        // Serves events until poll() clears the flag. The limits below are counted from the
        // action's return, so time spent inside a dialog that stays open is not covered by them;
        // the parent's limit of one hour is.
        while (m_measuring) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            if (guard.elapsed() - lastWord > 30000) {
                lastWord = guard.elapsed();
                QWidget *modal = QApplication::activeModalWidget();
                // After 30 seconds of waiting, and again after each further 30, the log names the
                // modal window in front and the prompts met so far, which are the usual causes of
                // a step that does not end.
                std::fprintf(stderr, "  still waiting for %s after %lld s; modal: %s; prompts: %s\n", qPrintable(id),
                             lastWord / 1000, modal ? modal->metaObject()->className() : "none",
                             qPrintable(m_prompts.shown.join(QStringLiteral(" | "))));
            }
            if (guard.elapsed() > 10 * 60 * 1000) {
                // Cleared by hand so that a late success of the check is not taken for a result.
                // The figure -1 is left out of the median by the parent.
                m_measuring = false;
                emitLine(id, label, -1, -1, QStringLiteral("not done after 10 minutes"));
                return false;
            }
        }
        // The note is copied only now, after the action, because some steps fill their note while
        // they run and pass it by reference. The prompts are put on one line by simplified(),
        // which turns tabs and line breaks into spaces that would break the parent's reading, and
        // cut to 200 characters.
        QString told = note;
        if (!m_prompts.shown.isEmpty())
            told += (told.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("prompts: ")
                    + m_prompts.shown.join(QStringLiteral(" | ")).simplified().left(200);
        emitLine(id, label, m_result.first, m_result.second, told);
        return true;
    }

    // Lets the window finish what a step left (deferred deletes, timers) before the next one.
    void settle(int milliseconds = 400)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() does not deliver deferred deletes posted at the loop level it runs in,
        // so they are asked for by type. Otherwise closed windows would pile up through the run
        // and still be found among the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void afterStart()
    {
        // Printed on each run that gets this far, also when --steps does not name the start, since
        // the start happens in any case.
        emitLine(QStringLiteral("start"), QStringLiteral("start to a usable window"), m_result.first, m_result.second);
        // Returns when the last step is over; the steps wait in event loops of their own, so the
        // window stays alive meanwhile.
        runSteps();
        Prompt::setHandler(nullptr);
        // The program ends as from the menu; what it asks on closing is answered.
        m_camera->close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

    Klient *klient() const { return m_camera->klientWindow(); }
    // The widgets are found by their object names in the program's forms. If a name changes there,
    // findChild() returns null and the steps that use it break, so the names here have to follow.
    QTableView *clientTable() const { return klient()->findChild<QTableView *>(QStringLiteral("tableView")); }
    QTableWidget *timeline() const
    {
        return klient()->findChild<QTableWidget *>(QStringLiteral("tableWidget_timeLineFiles"));
    }
    QLineEdit *clientFilter() const
    {
        return klient()->findChild<QLineEdit *>(QStringLiteral("lineEdit_searchClientTable"));
    }

    // The register row showing the client, or -1.
    int clientRow(const QString &nachname, const QString &vorname) const
    {
        QAbstractItemModel *model = clientTable()->model();
        // A model may hand out its rows in portions; they are fetched to the end first, or a
        // client further down would be reported as missing.
        while (model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 3 is compared with the nachname and column 2 with the vorname. The row counts
            // in the table's model as it is now, so it has to be looked up again after a filter or
            // an addition.
            if (model->index(row, 3).data().toString() == nachname && model->index(row, 2).data().toString() == vorname)
                return row;
        }
        return -1;
    }

    void clickRow(QTableView *table, int row)
    {
        const QModelIndex index = table->model()->index(row, 3);
        // The row must be on screen before the click: visualRect() gives the place within the
        // viewport, and the events are served in between so that the scrolled layout is in force
        // when it is read.
        table->scrollTo(index);
        QCoreApplication::processEvents();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }

    void typeFilter(const QString &text)
    {
        QLineEdit *field = clientFilter();
        field->setFocus();
        // Select all and Backspace empty the field with a single key, then the text goes in key by
        // key, so the filter is worked as often as when someone types. An empty text just clears
        // the filter.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    static QJsonObject client(const QJsonObject &summary, const char *key) { return summary.value(QLatin1String(key)).toObject(); }

    bool wanted(std::initializer_list<const char *> ids) const
    {
        // No --steps option means that all steps are wanted. With several ids one match is enough,
        // which is how a preparation shared by several steps is kept if any of them runs.
        if (m_only.isEmpty())
            return true;
        for (const char *id : ids) {
            if (m_only.contains(QLatin1String(id)))
                return true;
        }
        return false;
    }

    QString folderOf(const QJsonObject &c) const
    {
        // Has to match the program's own naming of client folders: "Ölmüller" and "Zoë" give
        // Ölmüller_Zoë below the clients folder. Timeline entries are counted and the stored photo
        // is looked for here.
        return AppPaths::folder(AppPaths::Folder::Clients) + QLatin1Char('/') + c.value(QStringLiteral("nachname")).toString()
               + QLatin1Char('_') + c.value(QStringLiteral("vorname")).toString();
    }

    // Selects the client's row and makes it active; measured as `id` when that is given.
    void activate(const QString &id, const QString &label, const QString &nachname, const QString &vorname)
    {
        const int row = clientRow(nachname, vorname);
        if (row < 0) {
            emitLine(id, label, -1, -1, QStringLiteral("client not in the register"));
            return;
        }
        clickRow(clientTable(), row);
        // What selecting the row sets off is finished first, so it does not count towards making
        // the client active.
        settle();
        auto *use = klient()->findChild<QPushButton *>(QStringLiteral("pushButton_useThisClient"));
        PaintCount painted(m_camera);
        // The program must name the client as current, and the main window must have painted since
        // the counter was made. The lambda refers to locals of this function, which is sound
        // because measure() returns before they go.
        const auto done = [&] {
            return m_actReturned && m_camera->currentKlient().nachname == nachname
                   && m_camera->currentKlient().vorname == vorname && painted.count > 0;
        };
        // An empty id means preparation only: the click is made and given time, and no line is
        // printed.
        if (id.isEmpty()) {
            use->click();
            settle();
            return;
        }
        measure(id, label, [&] { use->click(); }, done);
    }

    // The steps after the start, each measured by itself; the preparations of a step that is
    // left out are left out too, and what a later step needs (the client with most files
    // active) is done unmeasured when its own step is left out.
    void runSteps()
    {
        const QJsonObject heavy = client(m_summary, "heavyClient");
        const QJsonObject typical = client(m_summary, "typicalClient");
        const QString heavyNachname = heavy.value(QStringLiteral("nachname")).toString();
        const QString heavyVorname = heavy.value(QStringLiteral("vorname")).toString();
        const int heavyFiles = heavy.value(QStringLiteral("files")).toInt();
        Ui::Camera *form = m_camera->form();
        // Makes the client with most files the active one unless it is already, and never measures
        // it. Steps that depend on that client call it first, so they work in the same state
        // whichever steps were left out.
        const auto heavyActive = [&] {
            if (m_camera->currentKlient().nachname == heavyNachname && m_camera->currentKlient().vorname == heavyVorname)
                return;
            form->toolButton_Klient_Mainmenu->click();
            settle();
            activate(QString(), QString(), heavyNachname, heavyVorname);
        };

        // --- the register ---
        if (wanted({"register"})) {
            // Made before the click, so the paint that shows the register is counted. The check
            // does not ask for the action's return, only for page 5 of the stack and a paint of
            // the table.
            PaintCount painted(clientTable()->viewport());
            measure(QStringLiteral("register"), QStringLiteral("register opened"),
                    [&] { form->toolButton_Klient_Mainmenu->click(); },
                    [&] { return form->stackedWidget_main->currentIndex() == 5 && painted.count > 0; });
        }
        // Clicked again regardless of the step above, since the following steps need the register
        // open even if its opening was not measured.
        form->toolButton_Klient_Mainmenu->click();
        settle();
        if (wanted({"filter"})) {
            PaintCount painted(clientTable()->viewport());
            // The first 7 letters of the name must leave exactly one client in the register; if
            // the data held two that begin alike, the row count would stay at 2 and the step would
            // run into the 10 minute limit.
            measure(QStringLiteral("filter"), QStringLiteral("register filtered (typed)"),
                    [&] { typeFilter(heavyNachname.left(7)); },
                    [&] { return m_actReturned && clientTable()->model()->rowCount() == 1 && painted.count > 0; });
            // The filter is taken off again, as later steps look up rows of other clients.
            typeFilter(QString());
            settle();
        }
        const auto selectClient = [&](const QString &id, const QString &label, const QJsonObject &c) {
            // The expected number of timeline rows is read from the client's folder before the
            // click. The step is over when the table has that many rows and has painted, so a
            // timeline filled in portions is measured to its last row.
            const int entries = int(ClientTimeline::entryNames(folderOf(c)).size());
            const int row = clientRow(c.value(QStringLiteral("nachname")).toString(), c.value(QStringLiteral("vorname")).toString());
            if (row < 0) {
                emitLine(id, label, -1, -1, QStringLiteral("client not in the register"));
                return;
            }
            PaintCount painted(timeline()->viewport());
            measure(id, label, [&] { clickRow(clientTable(), row); },
                    [&] { return m_actReturned && timeline()->rowCount() == entries && painted.count > 0; }, {},
                    QStringLiteral("%1 timeline rows").arg(entries));
        };
        if (wanted({"select-heavy", "timeline"}))
            selectClient(QStringLiteral("select-heavy"), QStringLiteral("client with %1 files selected").arg(heavyFiles),
                         heavy);
        if (wanted({"timeline"})) {
            PaintCount painted(timeline()->viewport());
            measure(QStringLiteral("timeline"), QStringLiteral("its timeline scrolled to the end"),
                    [&] { timeline()->scrollToBottom(); },
                    [&] { return m_actReturned && painted.count > 0; });
        }
        if (wanted({"select-typical"}))
            selectClient(QStringLiteral("select-typical"),
                         QStringLiteral("client with %1 files selected").arg(typical.value(QStringLiteral("files")).toInt()),
                         typical);

        // --- adding a client and making clients active ---
        const QString newNachname = QStringLiteral("Ölmüller");
        const QString newVorname = QStringLiteral("Zoë");
        if (wanted({"add", "activate-new"})) {
            // The click opens a modal dialog and does not return until it is answered. The filling
            // is therefore queued before the click and runs in the dialog's own loop; the other
            // way round nobody would answer it.
            PaintCount painted(clientTable()->viewport());
            auto *add = klient()->findChild<QPushButton *>(QStringLiteral("pushButton_addClient"));
            measure(QStringLiteral("add"), QStringLiteral("client added"),
                    [&] {
                        QTimer::singleShot(0, this, [&] { fillNewClientDialog(newNachname, newVorname); });
                        add->click();
                    },
                    [&] { return m_actReturned && painted.count > 0; });
        }
        if (wanted({"activate-new"}))
            activate(QStringLiteral("activate-new"), QStringLiteral("the new, empty client made active"), newNachname,
                     newVorname);
        if (wanted({"activate-heavy"}))
            activate(QStringLiteral("activate-heavy"), QStringLiteral("client with %1 files made active").arg(heavyFiles),
                     heavyNachname, heavyVorname);

        // --- the follow-up window ---
        if (wanted({"followup"})) {
            // A QPointer, because the window may delete itself on closing, and settle() below
            // delivers such deletes.
            QPointer<QWidget> window;
            std::unique_ptr<PaintCount> painted;
            measure(QStringLiteral("followup"), QStringLiteral("follow-up window opened"),
                    [&] { form->toolButton_gotoFolgeAnalyse->click(); },
                    [&] {
                        // The window is known by its class name among the top-level widgets. The
                        // round that finds it just attaches the paint counter and answers false,
                        // so the step ends on a paint that comes after.
                        if (!window) {
                            for (QWidget *w : QApplication::topLevelWidgets()) {
                                if (w->inherits("TestWiederholung") && w->isVisible())
                                    window = w;
                            }
                            if (window)
                                painted = std::make_unique<PaintCount>(window);
                            return false;
                        }
                        return m_actReturned && painted->count > 0;
                    });
            // The counter goes before the window is closed, so its filter is taken off while the
            // window still exists.
            painted.reset();
            if (window)
                window->close();
            settle();
        }

        // --- the filing area and the send list ---
        if (wanted({"filing"})) {
            heavyActive();
            PaintCount painted(m_camera);
            // Page 4 of the stack is the filing area; the paint is counted on the main window as a
            // whole.
            measure(QStringLiteral("filing"), QStringLiteral("filing area opened"),
                    [&] { form->toolButton_Ablage->click(); },
                    [&] { return m_actReturned && form->stackedWidget_main->currentIndex() == 4 && painted.count > 0; });
        }

        // --- the filing area's saved data: the archives' kind chosen, then the analyses' again ---
        if (wanted({"saved-data"})) {
            heavyActive();
            form->toolButton_Ablage->click();
            form->tabWidgetAblage->setCurrentWidget(form->tab_9);
            QTreeWidget *tree = form->treeWidget_loadSavedData;
            // The root item's text ends with the folder that is listed, which tells the two kinds
            // apart; having children tells that the list is filled and not just begun.
            const auto listed = [tree](const char *folder) {
                QTreeWidgetItem *root = tree->topLevelItem(0);
                return root && root->text(0).endsWith(QLatin1String(folder)) && root->childCount() > 0;
            };
            // The archives are listed first so that choosing the analyses afterwards really
            // changes the list. This preparation waits up to 60 seconds and is not part of the
            // figure.
            form->toolButton_loadSavedClipboards->click();
            QElapsedTimer waited;
            waited.start();
            while (!listed("/Ablagen") && waited.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Made only after the archives are shown, so that their paints do not count for the
            // analyses.
            PaintCount painted(tree->viewport());
            measure(QStringLiteral("saved-data"), QStringLiteral("saved analyses listed again"),
                    [&] { form->toolButton_loadSavedAnalyzes->click(); },
                    [&] { return m_actReturned && listed("/Tests") && painted.count > 0; });
        }

        // --- the saved analyses filtered by name and searched through for a word ---
        if (wanted({"saved-filter", "saved-search"})) {
            heavyActive();
            form->toolButton_Ablage->click();
            form->tabWidgetAblage->setCurrentWidget(form->tab_9);
            QTreeWidget *tree = form->treeWidget_loadSavedData;
            QLineEdit *field = form->lineEdit_ablageSavedDataSearch;
            const QString hitsTitle = QStringLiteral("Treffer in der Suche:");
            const auto rootText = [tree] {
                QTreeWidgetItem *root = tree->topLevelItem(0);
                return root ? root->text(0) : QString();
            };
            // Typed key by key; a letter the test keyboard has no key for (an umlaut) goes in as
            // typed text.
            const auto typeSaved = [field](const QString &text) {
                field->setFocus();
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
                for (const QChar c : text) {
                    // An umlaut such as ü has the code 0xFC, which is above 0x7F, so it goes
                    // through insert(); a plain letter such as m (0x6D) is sent as a key.
                    if (c.unicode() < 0x80)
                        QTest::keyClick(field, char(c.unicode()));
                    else
                        field->insert(QString(c));
                }
            };
            // Waits until the whole list of analyses is back, for 60 seconds at most. It is called
            // before and after the filter and the search so that both start from the same full
            // list.
            const auto waitForTests = [&] {
                QElapsedTimer waited;
                waited.start();
                while (!(rootText().endsWith(QLatin1String("/Tests")) && tree->topLevelItem(0)->childCount() > 0)
                       && waited.elapsed() < 60000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            };
            if (!form->toolButton_loadSavedAnalyzes->isChecked())
                form->toolButton_loadSavedAnalyzes->click();
            waitForTests();
            if (wanted({"saved-filter"})) {
                PaintCount painted(tree->viewport());
                measure(QStringLiteral("saved-filter"), QStringLiteral("saved analyses filtered by a name"),
                        [&] {
                            // The check looks for the title that the tree's root carries while
                            // hits are shown, so the full list from before cannot be mistaken for
                            // the result.
                            typeSaved(heavyNachname);
                            QTest::keyClick(field, Qt::Key_Return);
                        },
                        [&] { return m_actReturned && rootText() == hitsTitle && painted.count > 0; });
                std::fprintf(stderr, "  saved-filter: %d hits\n",
                             tree->topLevelItem(0) ? tree->topLevelItem(0)->childCount() : 0);
                typeSaved(QString());
                waitForTests();
            }
            if (wanted({"saved-search"})) {
                // The search's choice of hits is answered with all of them; the first is loaded.
                QTableWidget *table = form->tableWidget_loadSavedData;
                int offered = 0;
                typeSaved(heavyNachname);
                // Typing may already set the filter to work; it is given time to finish so that
                // the figure holds the search alone.
                settle();
                PaintCount painted(tree->viewport());
                measure(QStringLiteral("saved-search"), QStringLiteral("saved analyses searched for a name"),
                        [&] { form->pushButton_ablageSavedDataSearch->click(); },
                        [&] {
                            // This check also acts. While the modal choice of hits is open it
                            // notes how many were offered, presses OK and answers false; a later
                            // round, with the dialog gone, decides whether the step is done. It
                            // can do so because poll() also runs inside the dialog's loop.
                            if (auto *choice = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                                if (auto *buttons = choice->findChild<QDialogButtonBox *>()) {
                                    if (auto *hits = choice->findChild<QAbstractItemView *>(); hits && hits->model())
                                        offered = hits->model()->rowCount();
                                    buttons->button(QDialogButtonBox::Ok)->click();
                                }
                                return false;
                            }
                            // Besides the title of the hits, the table must have rows, so the
                            // loading of the first analysis is part of the measured time.
                            return m_actReturned && rootText() == hitsTitle && table->rowCount() > 0 && painted.count > 0;
                        });
                std::fprintf(stderr, "  saved-search: %d saved analyses offered\n", offered);
                typeSaved(QString());
                waitForTests();
            }
        }
        Senden *senden = m_camera->sendenWidget();
        if (senden && wanted({"sendlist"})) {
            auto *tabs = senden->findChild<QTabWidget *>(QStringLiteral("tabWidget_Senden"));
            auto *list = senden->findChild<QTableWidget *>(QStringLiteral("tableWidget_sendeTabelle"));
            // Without the list the counter watches nothing, and the check below also tests for
            // null before it reads the row count.
            PaintCount painted(list ? list->viewport() : nullptr);
            measure(QStringLiteral("sendlist"), QStringLiteral("send list opened"),
                    [&] {
                        form->toolButton_Projektion->click();
                        tabs->setCurrentWidget(senden->findChild<QWidget *>(QStringLiteral("tab_sendeTabelle_2")));
                    },
                    [&] { return m_actReturned && list && list->rowCount() > 0 && painted.count > 0; });
        }

        // --- the global search ---
        GlobaleSuche *search = m_camera->globaleSuche();
        if (search && wanted({"search", "search-again", "reload"})) {
            QMetaObject::invokeMethod(m_camera, "on_toolButton_gotoGlobaleSuche_clicked");
            settle();
            auto *field = search->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
            auto *start = search->findChild<QPushButton *>(QStringLiteral("pushButton_starteSuche"));
            auto *status = search->findChild<QLabel *>(QStringLiteral("label_status_bottom"));
            auto *indexStatus = search->findChild<QLabel *>(QStringLiteral("label_indexStatus"));
            // The resident size before the search, then the peak set back to it, so that the peak
            // read later covers the index and the first search and not the start of the program.
            const qint64 before = statusKiB("VmRSS:");
            resetPeakMemory();
            const auto searchFor = [&](const QString &id, const QString &label, const QString &text) {
                field->setText(text);
                // The label is emptied so that any text in it marks the end of this search; text
                // from the search before would end the step at once.
                status->clear();
                // A search left out still loads the index for the next one.
                if (!wanted({qPrintable(id)})) {
                    start->click();
                    settle();
                    return;
                }
                measure(id, label, [&] { start->click(); },
                        [&] { return m_actReturned && !status->text().isEmpty(); }, {}, QString());
                std::fprintf(stderr, "%s: %s\n", qPrintable(id), qPrintable(status->text()));
            };
            searchFor(QStringLiteral("search"), QStringLiteral("global search, index loaded first"), QStringLiteral("kraut"));
            const qint64 peak = statusKiB("VmHWM:");
            // A second kind of line for the parent: MEM, a name, the resident size and the peak,
            // both in KiB. For the search the parent uses the peak.
            std::printf("MEM\tsearch\t%lld\t%lld\n", before, peak);
            std::fflush(stdout);
            if (wanted({"search-again"}))
                searchFor(QStringLiteral("search-again"), QStringLiteral("global search again"),
                          QStringLiteral("ruhe kraft"));
            // The hits of the last search stay shown while the index is loaded anew.
            auto *reload = search->findChild<QPushButton *>(QStringLiteral("pushButton_refreshIndex"));
            // Set back once more, so that this peak belongs to the reload, when the old index and
            // the new one may be held side by side.
            resetPeakMemory();
            // The memory line is printed only when the reload was really measured; a step left out
            // or not done in time returns false.
            if (measure(QStringLiteral("reload"), QStringLiteral("search index reloaded"), [&] { reload->click(); },
                        [&] { return m_actReturned && indexStatus->text().startsWith(QStringLiteral("Index bereit")); })) {
                // What is let go is freed aside: read once that has had its time.
                settle(2000);
                // Here the parent uses both values: the peak for the reload itself, and the
                // resident size for what remains after it.
                std::printf("MEM\treload\t%lld\t%lld\n", statusKiB("VmRSS:"), statusKiB("VmHWM:"));
                std::fflush(stdout);
            }
        }

        // --- an analysis run over the ten databases of "Praxis" ---
        if (wanted({"analysis"})) {
            heavyActive();
            m_camera->navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Configuration);
            settle();
            QTreeWidgetItem *root = m_camera->analysisTreeRoot();
            QTreeWidgetItem *folder = nullptr;
            // The loop ends at the first folder that matches, and it does not start if the tree
            // has no root. Without the folder the step is reported with -1.
            for (int i = 0; root && i < root->childCount() && !folder; ++i) {
                if (root->child(i)->text(0) == QLatin1String("Praxis"))
                    folder = root->child(i);
            }
            if (folder) {
                folder->setCheckState(0, Qt::Checked);
                settle();
                QImage picture(640, 480, QImage::Format_RGB32);
                // The fixed seed gives the same picture in each session, so runs and scales are
                // compared on equal input.
                QRandomGenerator random(77);
                for (int y = 0; y < picture.height(); ++y) {
                    // A 32-bit format holds one QRgb per pixel, 640 x 4 = 2560 bytes a line, so
                    // the line can be written as an array of QRgb. Other formats would need a
                    // different access.
                    auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                    for (int x = 0; x < picture.width(); ++x)
                        line[x] = random.generate();
                }
                QTabWidget *tabs = form->tabWidget_analyseBereich;
                PaintCount painted(form->tableWidgetResult->viewport());
                measure(QStringLiteral("analysis"), QStringLiteral("analysis run (10 databases), results shown"),
                        [&] {
                            m_camera->processMatrix(0, picture);
                            // Showing the results page is part of the action, and the step ends
                            // when its table has painted.
                            tabs->setCurrentIndex(m_camera->tabIndexForAnalysisStep(AnalysisStep::Results));
                        },
                        [&] { return m_actReturned && painted.count > 0; });
                m_camera->finishAnalysisRecords();
            } else {
                emitLine(QStringLiteral("analysis"), QStringLiteral("analysis run"), -1, -1,
                         QStringLiteral("no folder Praxis in the tree"));
            }
        }

        // --- the register's backup list: the maintenance window opened, then its list of the
        // 30 verified backups refreshed ---
        if (wanted({"backups", "backup-list"})) {
            QPointer<QWidget> dialog;
            // Answers true while the maintenance window is still open. It does not ask for the
            // action's return, because the action comes back only once the window is closed, which
            // listed() does afterwards. It also keeps the window for listed().
            const auto opened = [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal->inherits("ClientDatabaseMaintenanceDialog") && modal->isVisible()) {
                    dialog = modal;
                    return true;
                }
                return false;
            };
            const auto listed = [&] {
                if (!dialog)
                    return;
                auto *refresh = dialog->findChild<QPushButton *>(QStringLiteral("refreshBackupListButton"));
                auto *list = dialog->findChild<QTableWidget *>(QStringLiteral("backupTable"));
                if (refresh && list) {
                    // Measured inside the window's own loop: the figure of its opening is kept.
                    const auto outer = m_result;
                    const QStringList outerPrompts = m_prompts.shown;
                    measure(QStringLiteral("backup-list"), QStringLiteral("register backup list refreshed"),
                            [&] { refresh->click(); }, [&] { return m_actReturned && list->rowCount() > 0; }, {},
                            QString());
                    m_result = outer;
                    m_prompts.shown = outerPrompts;
                }
                if (dialog)
                    dialog->close();
            };
            if (!measure(QStringLiteral("backups"), QStringLiteral("register backup list shown"),
                         [&] { m_camera->onClientDatabaseMaintenanceRequested(); }, opened, listed)) {
                // Opened unmeasured when only the list is measured.
                QTimer::singleShot(0, this, [&] {
                    while (!opened())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                    listed();
                });
                m_camera->onClientDatabaseMaintenanceRequested();
            }
        }

        // --- the database check ---
        Editor *editor = m_camera->editorWidget();
        if (editor && wanted({"dbcheck"})) {
            QMetaObject::invokeMethod(m_camera, "on_toolButton_gotoDatenbankenEditor_clicked");
            settle();
            auto *check = editor->findChild<QPushButton *>(QStringLiteral("pushButton_checkDatabases"));
            // The action's return is the only condition, so the figure covers what the click does
            // before it comes back. Result windows are closed afterwards, outside the figure.
            measure(QStringLiteral("dbcheck"), QStringLiteral("database check"), [&] {
                if (check)
                    check->click();
            }, [&] { return m_actReturned; });
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->inherits("DBChecker") && w->isVisible())
                    w->close();
            }
        }

        // --- a chosen client photo stored for the active client ---
        if (wanted({"photo"})) {
            heavyActive();
            const QString photo = m_summary.value(QStringLiteral("photo")).toString();
            const QString stored = folderOf(heavy) + QStringLiteral("/Profil_Picture.png");
            // For a client without a stored picture this is an invalid time, which also differs
            // from the time of a file newly written, so the check works in both cases.
            const QDateTime before = QFileInfo(stored).lastModified();
            form->toolButton_Klient_Mainmenu->click();
            settle();
            // Queued before the action, which asks for the file on its way.
            m_prompts.files = {photo};
            measure(QStringLiteral("photo"), QStringLiteral("chosen 24 MP client photo stored"),
                    [&] { QMetaObject::invokeMethod(klient(), "on_pictureFromDiscActionTriggered"); },
                    [&] { return m_actReturned && QFileInfo(stored).lastModified() != before; });
            m_prompts.files.clear();
        }

        // --- a chosen 24 MP photo added to the client's timeline, half a year back ---
        if (wanted({"timeline-photo"})) {
            heavyActive();
            form->toolButton_Klient_Mainmenu->click();
            settle();
            const QString photo = m_summary.value(QStringLiteral("photo")).toString();
            // 180 days before today at 10:17. The file name expected for the new picture is worked
            // out from the same moment, and the preview's title is compared with it below, so
            // date, time and name have to come from this one value.
            const QDateTime when(QDate::currentDate().addDays(-180), QTime(10, 17));
            const QString name = ClientTimeline::pictureFileName(when);
            QTableWidget *table = timeline();
            const int before = table->rowCount();
            // The date chooser is answered with OK once it shows.
            QTimer chooserAnswer;
            chooserAnswer.setInterval(5);
            // Looks every 5 ms for a visible date chooser, also inside the chooser's own loop. The
            // lambda refers to locals of this block; the timer is one of them, so the connection
            // ends with it.
            connect(&chooserAnswer, &QTimer::timeout, this, [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    auto *chooser = qobject_cast<DateTimeChooser *>(w);
                    if (!chooser || !chooser->isVisible())
                        continue;
                    // Stopped before anything is set, so the chooser is answered once and not
                    // again while the click is being handled.
                    chooserAnswer.stop();
                    chooser->findChild<QCalendarWidget *>()->setSelectedDate(when.date());
                    chooser->findChild<QTimeEdit *>()->setTime(when.time());
                    chooser->findChild<QPushButton *>()->click();
                    return;
                }
            });
            chooserAnswer.start();
            m_prompts.files = {photo};
            measure(QStringLiteral("timeline-photo"), QStringLiteral("chosen 24 MP photo added to the timeline"),
                    [&] { QMetaObject::invokeMethod(klient(), "on_addPicturefromDiskToTimeLine"); },
                    [&] {
                        // Three things mark the end: exactly one row more in the timeline, a
                        // visible preview, and the new picture's name as its title. The preview is
                        // tested first, as there is none until it opens.
                        return m_actReturned && table->rowCount() == before + 1 && klient()->previewWindow()
                               && klient()->previewWindow()->isVisible()
                               && klient()->previewWindow()->windowTitle() == name;
                    });
            // Stopped here too, for the case that the chooser did not show.
            chooserAnswer.stop();
            m_prompts.files.clear();
            if (QDialog *preview = klient()->previewWindow())
                preview->close();
        }

        // --- a template with 30 free pictures opened ---
        if (wanted({"template"})) {
            QMetaObject::invokeMethod(m_camera, "on_toolButton_gotoRadionikBild_clicked");
            settle(1000);
            BildanalyseModul *module = m_camera->bildanalyseModulWidget();
            const QString path = m_summary.value(QStringLiteral("template")).toString();
            if (module) {
                PaintCount painted(module);
                m_prompts.files = {path};
                measure(QStringLiteral("template"), QStringLiteral("template with 30 free pictures opened"),
                        [&] { QMetaObject::invokeMethod(module, "onProjectOpen"); },
                        [&] { return m_actReturned && module->projectPath() == path && painted.count > 0; });
                m_prompts.files.clear();
            }
        }

        // --- the full backup of the data folder (Einstellungen → Backup → "Backup jetzt
        // starten"), then two more cancelled with "Abbrechen", in the copy and in the archive
        // step; after each, the removal of its working folder, which goes on aside ---
        const auto workingFolderGone = [&](const QString &id) {
            measure(id + QStringLiteral("-aside"), QStringLiteral("  its working folder removed aside"), [] {},
                    [] { return BackupStaging::waitForRemovals(0); });
        };
        if (wanted({"full-backup"})) {
            // Passed to measure() by reference and filled by the action; measure() reads it after
            // the action has returned. A copy or a temporary passed in its place would stay empty.
            QString note;
            measure(QStringLiteral("full-backup"), QStringLiteral("full backup of the data folder"),
                    [&] {
                        const bool made = m_camera->runFullBackup(false);
                        const QFileInfo archive(m_camera->settingsValues().backupLastArchivePath);
                        // Bytes divided by 1e6 and shown with one decimal: 250,000,000 bytes read
                        // "250.0 MB".
                        note = QStringLiteral("%1, archive %2 MB")
                                   .arg(made ? QStringLiteral("made") : QStringLiteral("NOT made"))
                                   .arg(archive.size() / 1e6, 0, 'f', 1);
                    },
                    [&] { return m_actReturned; }, {}, note);
            workingFolderGone(QStringLiteral("full-backup"));
            // The path is read from the settings after the backup, which is where the program
            // keeps it. The archive goes before the next backups run in the same home.
            QFile::remove(m_camera->settingsValues().backupLastArchivePath);
        }
        // Runs a backup and presses cancel in its progress window once the value has reached `at`.
        // The note tells how long the backup took to end after that, which is what matters to
        // someone who waits for it.
        const auto cancelledBackup = [&](const QString &id, const QString &label, int at) {
            QElapsedTimer sinceCancel;
            QTimer press;
            press.setInterval(5);
            connect(&press, &QTimer::timeout, this, [&] {
                auto *dialog = m_camera->findChild<QProgressDialog *>(QStringLiteral("backupProgressDialog"));
                // The clock also serves as the mark that cancel was pressed: it is invalid until
                // started. With a limit of 500 the first look that finds, say, 512 presses, and
                // later looks do nothing even if the dialog is still there.
                if (!sinceCancel.isValid() && dialog && dialog->isVisible() && dialog->value() >= at) {
                    sinceCancel.start();
                    dialog->cancel();
                }
            });
            press.start();
            QString note;
            measure(id, label,
                    [&] {
                        m_camera->runFullBackup(false);
                        note = sinceCancel.isValid()
                                   ? QStringLiteral("ended %1 ms after Abbrechen").arg(sinceCancel.nsecsElapsed() / 1e6, 0, 'f', 1)
                                   : QStringLiteral("Abbrechen never pressed");
                    },
                    [&] { return m_actReturned; }, {}, note);
            // The timer's lambda refers to locals of this call, and nothing more is to be pressed
            // while the removal is measured.
            press.stop();
            workingFolderGone(id);
        };
        // The two limits pick the phase: at 500 the progress is still in the copy, at 900 in the
        // archive.
        if (wanted({"backup-cancel-copy"}))
            cancelledBackup(QStringLiteral("backup-cancel-copy"), QStringLiteral("full backup cancelled in the copy"),
                            500);
        if (wanted({"backup-cancel-zip"}))
            cancelledBackup(QStringLiteral("backup-cancel-zip"), QStringLiteral("full backup cancelled in the archive"),
                            900);
    }

    // The name dialog of "Klient hinzufügen": the names typed, then OK.
    void fillNewClientDialog(const QString &nachname, const QString &vorname)
    {
        auto *dialog = qobject_cast<NewClientNameDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // The dialog is not in front yet, so the look is repeated after 5 ms. The names are
            // captured by value because the retry runs after this call has returned.
            QTimer::singleShot(5, this, [this, nachname, vorname] { fillNewClientDialog(nachname, vorname); });
            return;
        }
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditVorname")))
            field->setText(vorname);
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNachname")))
            field->setText(nachname);
        dialog->validateAndAccept();
    }

    QJsonObject m_summary;
    // Ids from --steps; empty means that nothing is left out.
    QStringList m_only;
    BenchPrompts m_prompts;
    QTimer m_ticker;
    QTimer m_poll;
    // Time since the last tick, or since the step began if there has been no tick since.
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_total;
    // While false, gaps are not recorded and poll() does nothing, so preparations and settling
    // stay out of the figures.
    bool m_measuring = false;
    bool m_actReturned = false;
    bool m_startPending = true;
    double m_longest = 0;
    // Longest block and whole time in milliseconds, of the measurement that ended last.
    std::pair<double, double> m_result{0, 0};
    std::function<bool()> m_doneCheck;
    std::function<void()> m_afterDone;
    // Null until startDone() has found the window; the steps run only after that and use it
    // without asking again.
    QPointer<Camera> m_camera;
    std::unique_ptr<PaintCount> m_cameraPaints;
};

// These three are filled by main() before the program makes its application object, and read by
// startSession() from within that object's constructor. There is no other way to hand them over,
// as the program starts itself.
QJsonObject g_summary;
QStringList g_steps;
bool g_session = false;

// Called by the application object's constructor: the session begins once events are handled.
void startSession()
{
    // The hook runs in the parent process as well, since it also makes an application object;
    // there the flag is false and no session begins.
    if (!g_session)
        return;
    // Queued, as the application object is still being built at this point; timers and prompts
    // would come too early.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { new Session(g_summary, g_steps); }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startSession)

namespace {

// ---------------------------------------------------------------------------------------------
// The parent: data, runs and the table

struct Figure
{
    QString label;
    QList<double> longest;
    QList<double> total;
    QString note;
};

// Runs that failed, marked by a negative value, are dropped first; with none left the result is
// -1. For an even number the upper of the two middle values is taken: 10, 20, 30, 40 gives index
// 2, which is 30.
double median(QList<double> values)
{
    values.removeIf([](double v) { return v < 0; });
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString scaleName(double scale)
{
    // 0.1 becomes "1/10"; 1 and above is called "full".
    return scale >= 1 ? QStringLiteral("full") : QStringLiteral("1/%1").arg(qRound(1 / scale));
}

int runSession(const QString &self, const QString &data, const QString &dir, const QStringList &steps,
               QMap<QString, Figure> *figures, QStringList *order, QMap<QString, QList<qint64>> *memory)
{
    // The home lasts as long as this function and is removed on leaving it, so a run cannot change
    // the data set or the next run. It must not be left before the session process has ended.
    QTemporaryDir home(dir + QStringLiteral("/run-XXXXXX"));
    if (!home.isValid())
        return 1;
    {
        QProcess copy;
        // The "/." copies the folder's content, hidden files included, into the home that already
        // exists, instead of putting a folder inside it. The option -a keeps file times and links.
        copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), data + QStringLiteral("/."), home.path()});
        if (!copy.waitForFinished(-1) || copy.exitCode() != 0) {
            std::fprintf(stderr, "copying %s failed\n", qPrintable(data));
            return 1;
        }
    }
    QProcess session;
    // Kept apart because standard output is read for figures, while the program's messages go to
    // the log, which is appended to over all runs.
    session.setProcessChannelMode(QProcess::SeparateChannels);
    session.setStandardErrorFile(dir + QStringLiteral("/bench_year.log"), QIODevice::Append);
    QStringList arguments{QStringLiteral("--session"), home.path(), QStringLiteral("--summary"),
                          data + QStringLiteral("/year_data.json")};
    if (!steps.isEmpty())
        arguments << QStringLiteral("--steps") << steps.join(QLatin1Char(','));
    session.start(self, arguments);
    // A session that hangs (a dialog nobody answers) is ended after an hour.
    if (!session.waitForFinished(60 * 60 * 1000)) {
        session.kill();
        session.waitForFinished();
        std::fprintf(stderr, "the session did not end within an hour (see %s/bench_year.log)\n", qPrintable(dir));
    }
    // Read also after a session was killed, so the steps it finished still count. Lines that begin
    // with neither STEP nor MEM are passed over, as the program may print lines of its own.
    for (const QByteArray &line : session.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.value(0) == "STEP" && parts.size() >= 5) {
            const QString id = QString::fromUtf8(parts.at(1));
            // Makes an empty entry at the first sight of a step and adds to it in later runs.
            Figure &figure = (*figures)[id];
            // The order in which steps are first met, shared by all scales; it decides the order
            // of the rows, since the map itself sorts by id.
            if (!order->contains(id))
                order->append(id);
            figure.label = QString::fromUtf8(parts.at(2));
            figure.longest << parts.at(3).toDouble();
            figure.total << parts.at(4).toDouble();
            if (parts.size() > 5 && !parts.at(5).isEmpty())
                figure.note = QString::fromUtf8(parts.at(5));
        } else if (parts.value(0) == "MEM" && parts.size() >= 4) {
            // The digit at the front of a key puts the three rows in order in the sorted map; it
            // is cut off when they are printed.
            if (parts.at(1) == "search") {
                (*memory)[QStringLiteral("1 peak up to the end of the first global search")] << parts.at(3).toLongLong();
            } else if (parts.at(1) == "reload") {
                (*memory)[QStringLiteral("2 peak while the index is reloaded")] << parts.at(3).toLongLong();
                (*memory)[QStringLiteral("3 after the reload, the old hits shown")] << parts.at(2).toLongLong();
            }
        }
    }
    if (session.exitCode() != 0)
        std::fprintf(stderr, "the session ended with code %d (see %s/bench_year.log)\n", session.exitCode(),
                     qPrintable(dir));
    return session.exitCode();
}

int parentMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A year of practice: the longest block of each step"));
    parser.addHelpOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("Folder of the data sets and runs (default: year-data in the "
                                                      "temporary folder)."),
                                       QStringLiteral("folder"));
    const QCommandLineOption scalesOption(QStringLiteral("scales"), QStringLiteral("Scales to run (default 0.1,1)."),
                                          QStringLiteral("list"), QStringLiteral("0.1,1"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per scale (default 1)."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption stepsOption(QStringLiteral("steps"), QStringLiteral("Only these steps (ids, comma separated)."),
                                         QStringLiteral("list"));
    parser.addOptions({dirOption, scalesOption, runsOption, stepsOption});
    parser.process(app);
    const QString dir = parser.isSet(dirOption) ? QDir(parser.value(dirOption)).absolutePath()
                                                : QDir::tempPath() + QStringLiteral("/year-data");
    QDir().mkpath(dir);
    // At least one run: 0, a negative number or text that is not a number all give 1.
    const int runs = qMax(1, parser.value(runsOption).toInt());
    const QStringList steps = parser.value(stepsOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<double> scales;
    for (const QString &scale : parser.value(scalesOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        scales << scale.toDouble();
    const QString self = QCoreApplication::applicationFilePath();
    const QString generator = QCoreApplication::applicationDirPath() + QStringLiteral("/make_year_data");

    QList<QMap<QString, Figure>> results;
    QList<QMap<QString, QList<qint64>>> memories;
    QStringList order;
    for (const double scale : scales) {
        const QString data = dir + QStringLiteral("/scale-%1").arg(scale);
        // The summary file stands for a complete data set. Without it, what is in the folder is
        // taken for the rest of an attempt that did not finish and removed before the data is made
        // anew.
        if (!QFileInfo::exists(data + QStringLiteral("/year_data.json"))) {
            QDir(data).removeRecursively();
            std::printf("making the data of %s in %s\n", qPrintable(scaleName(scale)), qPrintable(data));
            std::fflush(stdout);
            QProcess make;
            // Its progress shows; the program's messages of the first start go to the log.
            make.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            make.setStandardErrorFile(dir + QStringLiteral("/make_year_data.log"), QIODevice::Append);
            make.start(generator, {QStringLiteral("--out"), data, QStringLiteral("--scale"), QString::number(scale)});
            if (!make.waitForFinished(-1) || make.exitCode() != 0) {
                std::fprintf(stderr, "make_year_data failed\n");
                return 1;
            }
        }
        QMap<QString, Figure> figures;
        QMap<QString, QList<qint64>> memory;
        for (int run = 0; run < runs; ++run) {
            std::fprintf(stderr, "%s, run %d of %d\n", qPrintable(scaleName(scale)), run + 1, runs);
            // The exit code is not looked at here: runSession() has logged a failure, the figures
            // gathered up to then are kept, and the next run goes on.
            runSession(self, data, dir, steps, &figures, &order, &memory);
        }
        results << figures;
        memories << memory;
    }

    // The table: per step the longest block (median of the runs) at each scale, the whole time
    // at the last scale, and the two goals at the last scale.
    std::printf("\nLongest block of the window's thread per step, ms (median of %d run%s; whole time in brackets)\n\n",
                runs, runs > 1 ? "s" : "");
    std::printf("%-46s", "step");
    for (const double scale : scales)
        std::printf(" %20s", qPrintable(scaleName(scale)));
    std::printf("  %-8s %-8s\n", "<=100ms", "<=2x");
    for (const QString &id : std::as_const(order)) {
        QString label;
        for (const auto &figures : std::as_const(results)) {
            if (figures.contains(id))
                label = figures.value(id).label;
        }
        std::printf("%-46s", qPrintable(label.left(46)));
        QList<double> longest;
        for (const auto &figures : std::as_const(results)) {
            // A step that a scale did not give yields an empty figure, whose median is -1, and
            // shows as a dash. The columns match: 9 + 2 + 8 + 1 characters make the 20 of the dash
            // and the heading.
            const Figure figure = figures.value(id);
            const double l = median(figure.longest);
            const double t = median(figure.total);
            longest << l;
            if (l < 0)
                std::printf(" %20s", "-");
            else
                std::printf(" %9.0f (%8.0f)", l, t);
        }
        // First and last go by the order of --scales, so the small scale has to be named first for
        // the second goal to mean anything.
        const double last = longest.isEmpty() ? -1 : longest.last();
        const double first = longest.isEmpty() ? -1 : longest.first();
        // The second goal takes at least 20 ms as its base, because an idle window already shows
        // gaps of about the ticker's interval. With 10 ms at first and 38 at last the limit is 2 x
        // 20 = 40 and the goal is met; with 90 at last it is missed, though the first goal of 100
        // is met. With a single scale it shows a dash.
        std::printf("  %-8s %-8s\n", last < 0 ? "-" : last <= 100 ? "met" : "MISSED",
                    longest.size() < 2 || last < 0 || first < 0 ? "-" : last <= 2 * std::max(first, 20.0) ? "met" : "MISSED");
    }
    for (int s = 0; s < scales.size(); ++s) {
        const QMap<QString, QList<qint64>> &memory = memories.at(s);
        // The values are in KiB, so 1024 of them make one of the MiB printed.
        for (auto it = memory.cbegin(); it != memory.cend(); ++it)
            std::printf("\nresident memory, %s, %s: %.0f MiB", qPrintable(it.key().mid(2)),
                        qPrintable(scaleName(scales.at(s))), median(QList<double>(it.value().cbegin(), it.value().cend())) / 1024.0);
    }
    std::printf("\n\nWhat the steps showed (the last scale):\n");
    QMap<QString, QString> notes;
    for (const auto &figures : std::as_const(results)) {
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
            // Later scales replace the note of earlier ones, so an earlier note stays only where
            // the later scales have none.
            if (!it.value().note.isEmpty())
                notes.insert(it.key(), it.value().note);
        }
    }
    for (const QString &id : std::as_const(order)) {
        if (notes.contains(id))
            std::printf("  %s: %s\n", qPrintable(id), qPrintable(notes.value(id)));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The option decides which of the two programs this is: with it a session that becomes the
    // real program, without it the parent that starts such sessions.
    const qsizetype at = arguments.indexOf(QStringLiteral("--session"));
    if (at < 0)
        return parentMain(argc, argv);

    // A session: the program started on the copied home.
    const QString home = arguments.value(at + 1);
    const QString summaryPath = arguments.value(arguments.indexOf(QStringLiteral("--summary")) + 1);
    const qsizetype stepsAt = arguments.indexOf(QStringLiteral("--steps"));
    // Index 0 is the program's own name, so a real option is found above 0; -1 means that no steps
    // were named and all are run.
    if (stepsAt > 0)
        g_steps = arguments.value(stepsAt + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QFile summaryFile(summaryPath);
    // Without the summary the steps do not know their clients and files, so the session ends with
    // code 2 before the program is started.
    if (!summaryFile.open(QIODevice::ReadOnly))
        return 2;
    g_summary = QJsonDocument::fromJson(summaryFile.readAll()).object();
    // Home, runtime folder and screen are set before the program runs, because paths and the
    // platform are settled from the environment while the application object is built. Later
    // changes would come too late, and the session would not keep to its copied home.
    useBenchHome(home);
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/XDG_RUNTIME_DIR")).toLocal8Bit());
    useOffscreenScreen(home);
    g_session = true;
    // A count of 1 shows the program its own name alone and hides the options of the benchmark.
    // The variable lives until the program returns, as Qt keeps a reference to the count for the
    // life of the application object.
    int programArgc = 1;
    return qivoMain(programArgc, argv);
}
