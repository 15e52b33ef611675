// Page navigation and the client guard, the welcome page's client list and the views that
// follow the current client: the switch from one client to another and choosing one again.
#include "../clients/KlientFixture.h"
#include "DialogAnswerer.h"
#include "FakeCamera.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "app/core/GlobalValues.h"
#include "capture/ExternDevices.h"
#include "clients/Klient.h"
#include "databases/GlobaleSuche.h"
#include "editor/Editor.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/Camera.h"
#include "MessageLog.h"
#include "mainwindow/core/WelcomeClientList.h"
#include "network/SyncCenter.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ShortenedToolButton.h"

#include <algorithm>

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QSqlTableModel>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <sys/time.h>

namespace {

// The rows of both tables of the sending editor.
int editorRows(Camera *camera)
{
    const Ui_Senden *form = camera->sendenWidget()->form();
    return form->tableWidgetResult->rowCount() + form->tableWidget_target->rowCount();
}

KlientStruct client(int number, const char *vorname, const char *nachname)
{
    KlientStruct k;
    k.nummer = number;
    k.vorname = QString::fromUtf8(vorname);
    k.nachname = QString::fromUtf8(nachname);
    return k;
}

DatenbankForm row(const QString &text)
{
    DatenbankForm form;
    form.text = text;
    return form;
}

// A stored sending of the day before, ended: a row of the send list.
void writeStoredSending(const QString &name)
{
    const QDateTime start(QDate(2026, 3, 11), QTime(9, 0));
    const auto text = [](const QDateTime &time) { return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); };
    QJsonObject document = SendungJson::projectDocument(
        QJsonObject{{"zeile00000", QJsonObject{{"text", QStringLiteral("Arnica montana C30")}}}}, QJsonObject());
    document.insert(QStringLiteral("sendeDaten"),
                    QJsonObject{{"typ", "Sofort-Sendung"}, {"nameSendung", name},
                                {"zeitErstellungSendung", text(start)}, {"startSendung", text(start)},
                                {"endeSendung", text(start.addSecs(3600))}});
    const QString folder = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(FileWriting::write(QDir(folder).filePath(name + QStringLiteral(".json")),
                               QJsonDocument(document).toJson()).isEmpty());
}

// A client folder whose modification time is `secs` seconds after the epoch.
void makeFolder(const QString &name, qint64 secs)
{
    const QString path = AppPaths::folder(AppPaths::Folder::Clients) + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(path));
    const timeval times[2] = {{time_t(secs), 0}, {time_t(secs), 0}};
    QCOMPARE(::utimes(QFile::encodeName(path).constData(), times), 0);
}

// Counts the key presses a widget receives.
struct KeysCounted : QObject
{
    explicit KeysCounted(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
    int count = 0;
};

QList<QToolButton *> welcomeButtons(Camera *camera)
{
    auto *scroll = camera->form()->widget_15->findChild<QScrollArea *>();
    return scroll ? scroll->widget()->findChildren<QToolButton *>() : QList<QToolButton *>();
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

    void welcomeListFollows(Camera *camera)
    {
        Klient *klient = camera->klientWindow();
        // By the whole names: a button may show its name shortened.
        const auto byText = [camera] {
            QHash<QString, QToolButton *> buttons;
            for (QToolButton *button : welcomeButtons(camera))
                buttons.insert(qobject_cast<ShortenedToolButton *>(button)->wholeText(), button);
            return buttons;
        };
        QPointer<QToolButton> anna = byText().value(QStringLiteral("Alt, Anna"));
        QPointer<QToolButton> bert = byText().value(QStringLiteral("Berg, Bert"));
        QVERIFY(anna && bert);

        QSqlTableModel *model = klient->clientModel();
        int dora = -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toInt() == 4)
                dora = row;
        }
        QVERIFY(model->setData(model->index(dora, model->fieldIndex(QStringLiteral("Nachname"))), QStringLiteral("Dachs")));
        QTRY_VERIFY(byText().contains(QStringLiteral("Dachs, Dora")));
        QVERIFY(!byText().contains(QStringLiteral("Dach, Dora")));

        QVERIFY(klient->insertClientRecord(QStringLiteral("Nina"), QStringLiteral("Neu")));
        QTRY_VERIFY(byText().contains(QStringLiteral("Neu, Nina")));

        klient->selectClientRowByNumber(2);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Diesen Klienten wirklich löschen?"), QMessageBox::Ok);
            klient->on_pushButton_deleteClient_clicked();
        }
        QTRY_VERIFY(!byText().contains(QStringLiteral("Berg, Bert")));
        QTRY_VERIFY(bert.isNull());

        QCOMPARE(welcomeButtons(camera).size(), camera->welcomeClientEntries().size());
        QCOMPARE(byText().value(QStringLiteral("Alt, Anna")), anna.data());
        QVERIFY(anna);
    }

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init()
    {
        TestHome::reset();
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Anna"), QStringLiteral("Alt")),
                                             KlientFixture::insertRow(2, QStringLiteral("Bert"), QStringLiteral("Berg")),
                                             KlientFixture::insertRow(3, QStringLiteral("Cleo"), QStringLiteral("Chor")),
                                             KlientFixture::insertRow(4, QStringLiteral("Dora"), QStringLiteral("Dach"))}));
    }

    // The window shows its shell (sidebar, welcome page, menus) first. After its first paint it
    // builds the rest a part in each turn of the event loop: the analysis page, its
    // configuration tab, the tools and the filing pages, then the sending window, each window of
    // the tools page, the image analysis and its side panels, the sync centre and the client
    // window come in turns of their own, each made in its container, and the register is read over several turns. Until
    // the last the accessors show none of them; when the window says it is finished, they show
    // them whole.
    void theSetupAfterTheFirstPaintTakesTurns()
    {
        writeStoredSending(QStringLiteral("Gestern"));
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        Ui_Camera *form = camera.formAsBuilt();
        QVERIFY(form->page_03_welcome->layout() && form->toolButton_Analyse);
        QVERIFY(!form->tabWidget_analyseBereich && !form->comboBox && !form->tabWidget_Werkzeuge
                && !form->tableWidgetAblage);
        QCOMPARE(form->stackedWidget_main->count(), 6);
        bool wholeWhenFinished = false;
        connect(&camera, &Camera::constructionFinished, &camera, [&camera, form, &wholeWhenFinished] {
            Klient *klient = camera.klientWindow();
            const QList<std::pair<QWidget *, QWidget *>> placed{
                {camera.editorWidget(), form->widget_container_DBEditor},
                {camera.globaleSuche(), form->widget_container_suche},
                {camera.externDevicesWidget(), form->widget_container_inOut},
                {camera.syncCenterWidget(), form->widget_container_syncCenter},
                {klient, form->widget_container_klienten}};
            wholeWhenFinished = camera.sendenWidget() && camera.bildanalyseModulWidget() && camera.printSetupWidget()
                                && klient && klient->clientModel() && klient->clientModel()->rowCount() == 5;
            for (const auto &[window, container] : placed)
                wholeWhenFinished = wholeWhenFinished && window && window->parentWidget() == container
                                    && !window->isWindow();
        });
        QHash<QByteArray, int> turnOf;
        const auto note = [&turnOf](const QByteArray &what, bool there, int turn) {
            if (there && !turnOf.contains(what))
                turnOf.insert(what, turn);
        };
        int turns = 0;
        while (!camera.isConstructionFinished() && turns < 100000) {
            QCoreApplication::processEvents();
            ++turns;
            note("analysis page", form->tabWidget_analyseBereich, turns);
            note("configuration tab", form->comboBox, turns);
            note("tools page", form->tabWidget_Werkzeuge, turns);
            note("filing page", form->tableWidgetAblage, turns);
            auto *senden = camera.findChild<Senden *>();
            note("sending", senden, turns);
            // The sending window's kinds' pages and its send list come in turns of their own.
            note("sending pages", senden && senden->findChild<QLabel *>(QStringLiteral("label_sendungOhneKlient")), turns);
            note("send list", senden && senden->form()->tableWidget_sendeTabelle->rowCount() > 0, turns);
            note("editor", camera.findChild<Editor *>(), turns);
            note("search", camera.findChild<GlobaleSuche *>(), turns);
            note("devices", camera.findChild<ExternDevices *>(), turns);
            auto *module = camera.findChild<BildanalyseModul *>();
            note("image analysis", module, turns);
            // The contents of the module's two side panels are placed in turns of their own.
            note("module inspector", module && module->form()->scrollArea_inspector->widget(), turns);
            note("module settings", module && module->form()->scrollArea_analyseSettings->widget(), turns);
            note("sync centre", camera.findChild<SyncCenter *>(), turns);
            note("client window", camera.findChild<Klient *>(), turns);
            const Klient *klient = camera.findChild<Klient *>();
            note("register opened", klient && klient->clientModel(), turns);
            note("register whole", klient && klient->clientModel() && klient->clientModel()->rowCount() == 5, turns);
            if (!camera.isConstructionFinished()) {
                QVERIFY(!camera.sendenWidget() && !camera.bildanalyseModulWidget() && !camera.klientWindow()
                        && !camera.editorWidget() && !camera.globaleSuche() && !camera.syncCenterWidget()
                        && !camera.externDevicesWidget());
            }
        }
        QVERIFY(camera.isConstructionFinished());
        QVERIFY(wholeWhenFinished);
        const QList<QByteArray> order{"analysis page", "configuration tab", "tools page",     "filing page",
                                      "sending",       "sending pages",     "send list",      "editor",
                                      "search",        "devices",
                                      "image analysis", "module inspector", "module settings", "sync centre",
                                      "client window",  "register opened",
                                      "register whole"};
        QString seen;
        for (const QByteArray &what : order)
            seen += QStringLiteral("%1: %2; ").arg(QString::fromLatin1(what)).arg(turnOf.value(what));
        for (qsizetype i = 1; i < order.size(); ++i)
            QVERIFY2(turnOf.value(order.at(i - 1)) > 0 && turnOf.value(order.at(i - 1)) < turnOf.value(order.at(i)),
                     qPrintable(seen));
        // Read in parts: the rows' widths and order take turns of their own after the rows.
        QVERIFY2(turnOf.value("register whole") - turnOf.value("register opened") >= 2, qPrintable(seen));
        // Each page stands in its place in the page stack.
        QCOMPARE(form->stackedWidget_main->widget(0), form->page_00_analyse);
        QVERIFY(form->page_00_analyse->isAncestorOf(form->tabWidget_analyseBereich));
        QVERIFY(form->page_07_Werkzeuge->isAncestorOf(form->tabWidget_Werkzeuge));
        QVERIFY(form->page_08_Ablage->isAncestorOf(form->tableWidgetAblage));
        QVERIFY(form->tab_Konfiguration->isAncestorOf(form->comboBox));
    }

    // The analysis page, the longest part of the setup, comes in three turns: its form, then its
    // configuration tab and what the window sets up on the page, then the tab fitted to the
    // type in force (its columns moved into their scroll area). Once the window stands the page
    // is whole.
    void theAnalysisPageIsSetUpInTurnsOfItsOwn()
    {
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        Ui_Camera *form = camera.formAsBuilt();
        QVERIFY(!form->tabWidget_analyseBereich && !form->comboBox);
        const auto fitted = [form]() -> QScrollArea * {
            return form->tab_Konfiguration
                       ? form->tab_Konfiguration->findChild<QScrollArea *>(QStringLiteral("scrollArea_configuration"))
                       : nullptr;
        };
        QHash<QByteArray, int> turnOf;
        const auto note = [&turnOf](const QByteArray &what, bool there, int turn) {
            if (there && !turnOf.contains(what))
                turnOf.insert(what, turn);
        };
        int turns = 0;
        while (!camera.isConstructionFinished() && turns < 100000) {
            QCoreApplication::processEvents();
            ++turns;
            note("page form", form->tabWidget_analyseBereich, turns);
            note("configuration tab", form->comboBox, turns);
            note("page set up", form->tableWidgetResult && form->tableWidgetResult->itemDelegateForColumn(8), turns);
            note("tab fitted", fitted() != nullptr, turns);
        }
        QVERIFY(camera.isConstructionFinished());
        const QString seen = QStringLiteral("form %1, tab %2, set up %3, fitted %4")
                                 .arg(turnOf.value("page form"))
                                 .arg(turnOf.value("configuration tab"))
                                 .arg(turnOf.value("page set up"))
                                 .arg(turnOf.value("tab fitted"));
        QVERIFY2(turnOf.value("page form") > 0, qPrintable(seen));
        QVERIFY2(turnOf.value("page form") < turnOf.value("configuration tab"), qPrintable(seen));
        QVERIFY2(turnOf.value("configuration tab") <= turnOf.value("page set up"), qPrintable(seen));
        QVERIFY2(turnOf.value("page set up") < turnOf.value("tab fitted"), qPrintable(seen));
        // Whole once it stands: the page's result table and tab bar as set up, the configuration's
        // controls inside the scroll area.
        QCOMPARE(form->tabWidget_analyseBereich->tabPosition(), QTabWidget::South);
        QVERIFY(fitted());
        QVERIFY(fitted()->isAncestorOf(form->comboBox));
        QVERIFY(fitted()->isAncestorOf(form->textEdit));
        QVERIFY(form->tab_Konfiguration->isAncestorOf(fitted()));
    }

    // A key pressed while the setup still has steps to go: the window keeps drawing and running
    // its timers between the remaining steps, and the key is answered once the window stands,
    // not before (nothing of the setup runs inside the key).
    void earlyInputLetsTheWindowDrawBetweenTheSteps()
    {
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QVERIFY(QTest::qWaitFor([&camera] { return camera.findChild<Senden *>() || camera.isConstructionFinished(); }));
        const int stepsLeft = camera.waitingConstructionSteps();
        QVERIFY2(!camera.isConstructionFinished() && stepsLeft > 2, qPrintable(QString::number(stepsLeft)));
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
        ticker.start();
        QWidget *welcome = camera.formAsBuilt()->page_03_welcome;
        KeysCounted keys(welcome);
        // A key nothing answers (Shift pressed alone by the test tool reads as held after its release).
        QTest::keyClick(welcome, Qt::Key_F13);
        QCOMPARE(keys.count, 0);
        QCOMPARE(camera.waitingConstructionSteps(), stepsLeft);
        // Guards against a setup that never ends.
        QTRY_VERIFY_WITH_TIMEOUT(camera.isStartSettled(), 120000);
        ticker.stop();
        QCOMPARE(keys.count, 1);
        QVERIFY2(ticks >= stepsLeft - 1, qPrintable(QStringLiteral("%1 ticks for %2 steps").arg(ticks).arg(stepsLeft)));
    }

    // Once the window stands, the rows the send list shows when first opened are made and styled
    // in turns of their own: opening it styles no widget, however many sendings are stored.
    void theSendListsFirstRowsAreReadyBeforeItOpens()
    {
        for (int i = 0; i < 40; ++i)
            writeStoredSending(QStringLiteral("Sendung %1").arg(i, 2, 10, QLatin1Char('0')));
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        camera.resize(1366, 740);
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QVERIFY(QTest::qWaitFor([&camera] { return camera.isConstructionFinished(); }, 120000));
        Senden *senden = camera.sendenWidget();
        QTableWidget *list = senden->form()->tableWidget_sendeTabelle;
        QCOMPARE(list->rowCount(), 40);
        const auto rowsMade = [list] {
            int made = 0;
            for (int row = 0; row < list->rowCount(); ++row)
                made += list->cellWidget(row, 5) ? 1 : 0;
            return made;
        };
        // The list is not shown yet; its rows come a turn at a time until none is missing.
        int before = -1;
        QVERIFY(QTest::qWaitFor([&] {
            const int made = rowsMade();
            const bool settled = made == before && made > 0;
            before = made;
            return settled;
        }, 120000));

        struct PolishCount : QObject
        {
            QStringList polished;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Polish)
                    polished << QString::fromLatin1(watched->metaObject()->className());
                return false;
            }
        } count;
        qApp->installEventFilter(&count);
        camera.formAsBuilt()->toolButton_Projektion->click();
        senden->form()->tabWidget_Senden->setCurrentWidget(senden->form()->tab_sendeTabelle_2);
        QVERIFY(list->isVisible());
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&count);
        QVERIFY2(count.polished.isEmpty(), qPrintable(count.polished.join(QLatin1Char(' '))));
        // Every row in view has its status and buttons.
        const int firstShown = list->rowAt(0);
        const int lastShown = list->rowAt(list->viewport()->height() - 1);
        QVERIFY(firstShown == 0 && lastShown > 0);
        for (int row = firstShown; row <= lastShown; ++row)
            QVERIFY2(list->cellWidget(row, 5) && list->cellWidget(row, 12), qPrintable(QString::number(row)));
    }

    // The sending window is whole when the setup ends: a sending of a kind its pages set up,
    // started at once, is stored and listed beside the sending stored before.
    void aSendingStartsWhenTheSetupEnds_data()
    {
        QTest::addColumn<bool>("staggered");
        QTest::newRow("immediate") << false;
        QTest::newRow("staggered") << true;
    }
    void aSendingStartsWhenTheSetupEnds()
    {
        QFETCH(bool, staggered);
        writeStoredSending(QStringLiteral("Gestern"));
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        bool started = false;
        connect(&camera, &Camera::constructionFinished, &camera, [&camera, &started, staggered] {
            Senden *senden = camera.sendenWidget();
            QVERIFY(senden);
            Ui_Senden *form = senden->form();
            QTableWidget *list = form->tableWidget_sendeTabelle;
            QCOMPARE(list->rowCount(), 1);
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
            senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika Muster"), {}, {});
            form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
            const QString name = QStringLiteral("Gleich nach dem Aufbau");
            if (staggered) {
                form->toolButton_staggered->click();
                QCOMPARE(form->stackedWidget_SendeArten->currentIndex(), 1);
                form->lineEdit_nameSendungStaffel->setText(name);
            } else {
                form->toolButton_immediate->click();
                QCOMPARE(form->stackedWidget_SendeArten->currentIndex(), 0);
                form->lineEdit_nameBroadcastDirekt->setText(name);
            }
            form->pushButton_startBroadcasting->click();
            QVERIFY(QFile::exists(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name
                                  + QStringLiteral(".json")));
            QCOMPARE(list->rowCount(), 2);
            QVERIFY(senden->findRowInSendeTabelle(name) >= 0);
            started = true;
        });
        QVERIFY(QTest::qWaitFor([&camera] { return camera.isConstructionFinished(); }, 120000));
        QVERIFY(started);
    }

    // A page asked for while the setup still has steps to go gets the whole window at once; a key
    // pressed then gets it once the rest is built.
    // A window closed before its pages stand (the menu's Exit right after the start, or a
    // termination signal) ends as one closed later does: nothing of a page not built is used.
    void closedBeforeItsPagesStand()
    {
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        Ui_Camera *form = camera.formAsBuilt();
        QVERIFY(!form->tableWidgetAblage && !camera.isConstructionFinished());
        form->actionExit->trigger();
        QVERIFY(!camera.isVisible());
    }

    void earlyInputGetsTheWholeWindow_data()
    {
        QTest::addColumn<bool>("bySidebar");
        QTest::newRow("the sending page") << true;
        QTest::newRow("a key in the welcome page") << false;
    }
    void earlyInputGetsTheWholeWindow()
    {
        QFETCH(bool, bySidebar);
        FakeCameraInstall fakeCamera;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        Camera camera;
        Ui_Camera *form = camera.formAsBuilt();
        // Until the sending window stands, but not the rest.
        QVERIFY(QTest::qWaitFor([&camera] { return camera.findChild<Senden *>() || camera.isConstructionFinished(); }));
        QVERIFY(!camera.isConstructionFinished());
        QVERIFY(!camera.findChild<Klient *>());
        if (bySidebar) {
            form->toolButton_Projektion->click();
            QVERIFY(camera.isConstructionFinished());
        } else {
            // Held until the window stands.
            QTest::keyClick(form->page_03_welcome, Qt::Key_F13);
            QTRY_VERIFY_WITH_TIMEOUT(camera.isStartSettled(), 120000);
        }
        QVERIFY(camera.sendenWidget() && camera.bildanalyseModulWidget() && camera.klientWindow()
                && camera.editorWidget() && camera.globaleSuche() && camera.syncCenterWidget()
                && camera.externDevicesWidget() && camera.printSetupWidget());
        // The client window has read the register, the analysis tree the databases folder.
        // The register's four and the program's own "Anonym, Scan".
        QCOMPARE(camera.klientWindow()->clientModel()->rowCount(), 5);
        QCOMPARE(camera.welcomeClientEntries().size(), 5);
        QCOMPARE(form->treeWidget->topLevelItemCount(), 1);
        QCOMPARE(form->stackedWidget_main->currentWidget(), bySidebar ? form->page_01_senden : form->page_03_welcome);
    }

    void theClipboardNeedsAClient()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_03_welcome);
        const qint64 welcomeIcon = form->toolButton_Welcome->icon().cacheKey();

        // Closed by its frame: nothing changes.
        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *dialog) { dialog->close(); });
        form->toolButton_Ablage->click();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Hinweis")});
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_03_welcome);
        QVERIFY(form->toolButton_Welcome->isChecked());
        QVERIFY(!form->toolButton_Ablage->isChecked());
        QCOMPARE(form->toolButton_Welcome->icon().cacheKey(), welcomeIcon);
        QCOMPARE(camera->activeSidebarButtonNow(), form->toolButton_Welcome);

        // Ok opens the clients page with its button checked and marked.
        dialogs.clickButton(QStringLiteral("Ok"));
        form->toolButton_Ablage->click();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_09_Klienten);
        QVERIFY(form->toolButton_Klient_Mainmenu->isChecked());
        QCOMPARE(camera->activeSidebarButtonNow(), form->toolButton_Klient_Mainmenu);

        // With a client the clipboard page opens.
        chooseClient(camera.get(), client(3, "Erika", "Muster"));
        form->toolButton_Ablage->click();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_08_Ablage);
        QCOMPARE(camera->activeSidebarButtonNow(), form->toolButton_Ablage);
    }

    // Each sidebar button names, for a screen reader, the page it opens.
    void sidebarButtonsNameTheirPages()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), client(3, "Erika", "Muster"));
        Ui_Camera *form = camera->form();
        const struct
        {
            QToolButton *button;
            QWidget *page;
            const char *name;
        } sidebar[] = {
            {form->toolButton_Analyse, form->page_00_analyse, "Seite Analyse"},
            {form->toolButton_Projektion, form->page_01_senden, "Seite Senden"},
            {form->toolButton_Welcome, form->page_03_welcome, "Seite Willkommen"},
            {form->toolButton_Werkzeuge, form->page_07_Werkzeuge, "Seite Werkzeuge"},
            {form->toolButton_Ablage, form->page_08_Ablage, "Seite Ablage"},
            {form->toolButton_Klient_Mainmenu, form->page_09_Klienten, "Seite Klienten"},
        };
        for (const auto &entry : sidebar) {
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(entry.button);
            QVERIFY(button);
            // The German translation reaches the form with the language change event.
            QTRY_COMPARE(button->text(QAccessible::Name), QString::fromUtf8(entry.name));
            entry.button->click();
            QCOMPARE(form->stackedWidget_main->currentWidget(), entry.page);
        }
    }

    // The selected page's button shows its coloured icon, the others the grey one of the form,
    // through any order of clicks.
    void sidebarIconsMarkTheSelectedPage()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        // Without a client the filing button shows its greyed pen.
        QVERIFY(!form->toolButton_Ablage->icon().pixmap(QSize(32, 32)).isNull());
        chooseClient(camera.get(), client(3, "Erika", "Muster"));
        QMainWindow bare;
        Ui_Camera reference;
        reference.setupUi(&bare);
        const struct
        {
            QToolButton *button;
            QToolButton *inForm;
            const char *selected;
        } sidebar[] = {
            {form->toolButton_Analyse, reference.toolButton_Analyse, ":/icons/wave-sound.png"},
            {form->toolButton_Projektion, reference.toolButton_Projektion, ":/icons/schmetterling_bunt_01.png"},
            {form->toolButton_Welcome, reference.toolButton_Welcome, ":/icons/menu_selected.png"},
            {form->toolButton_Werkzeuge, reference.toolButton_Werkzeuge, ":/icons/cubes.png"},
            {form->toolButton_Ablage, reference.toolButton_Ablage, ":/icons/stift_orange_ohneRand.png"},
            {form->toolButton_Klient_Mainmenu, reference.toolButton_Klient_Mainmenu, ":/icons/user(1).png"},
        };
        const auto picture = [](const QIcon &icon) { return icon.pixmap(QSize(32, 32)).toImage(); };
        for (const int first : {0, 1, 2, 3, 4, 5, 4, 0, 5, 2}) {
            sidebar[first].button->click();
            QCOMPARE(camera->activeSidebarButtonNow(), sidebar[first].button);
            for (const auto &entry : sidebar) {
                const QIcon expected =
                    entry.button == sidebar[first].button ? QIcon(QString::fromLatin1(entry.selected)) : entry.inForm->icon();
                QVERIFY2(!expected.isNull(), entry.selected);
                QVERIFY2(picture(entry.button->icon()) == picture(expected),
                         qPrintable(entry.button->objectName() + QStringLiteral(" after ") + sidebar[first].button->objectName()));
            }
        }
    }

    void jumpsReachTheirPagesAndTabs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        QTest::newRow("welcome: database editor") << "toolButton_gotoDatenbankenEditor" << "page_07_Werkzeuge" << "tab_3";
        QTest::newRow("welcome: search") << "toolButton_gotoGlobaleSuche" << "page_07_Werkzeuge" << "tab_4";
        QTest::newRow("welcome: in and out") << "toolButton_gotoInOut" << "page_07_Werkzeuge" << "tab_6";
        QTest::newRow("welcome: sync centre") << "toolButton_gotoSynccenter" << "page_07_Werkzeuge" << "tab_5";
        QTest::newRow("welcome: print") << "toolButton_gotoPrint" << "page_07_Werkzeuge" << "tab_10_druck";
        QTest::newRow("databases tab: editor") << "toolButton_gotoDatabaseEditor" << "page_07_Werkzeuge" << "tab_3";
        QTest::newRow("tools: editor, no page change") << "toolButton_DatenbankenEditor" << "page_03_welcome" << "tab_3";
        QTest::newRow("tools: print, no page change") << "toolButton_printMenuTools" << "page_03_welcome" << "tab_10_druck";
    }
    void jumpsReachTheirPagesAndTabs()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, tab);
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), client(3, "Erika", "Muster"));
        auto *jump = qobject_cast<QAbstractButton *>(formObject(camera.get(), button));
        QVERIFY(jump);
        jump->click();
        QCOMPARE(camera->form()->stackedWidget_main->currentWidget()->objectName(), page);
        QCOMPARE(camera->form()->tabWidget_Werkzeuge->currentWidget()->objectName(), tab);
    }

    void analysisPageWithAndWithoutClient()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        form->toolButton_Analyse->click();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_00_analyse);
        QCOMPARE(form->tabWidget_analyseBereich->currentWidget(), form->tab_NeueAnalyse);
        QVERIFY(!form->tabWidget_analyseBereich->isTabEnabled(1));

        chooseClient(camera.get(), client(3, "Erika", "Muster"));
        form->tabWidget_analyseBereich->setCurrentWidget(form->tab_Konfiguration);
        QCOMPARE(camera->currentStep(), AnalysisStep::Configuration);
        form->toolButton_Analyse->click();
        QCOMPARE(form->tabWidget_analyseBereich->currentWidget(), form->tab_NeueAnalyse);
    }

    void theSendingPageGetsTheClients()
    {
        const auto camera = constructMainWindow();
        chooseClient(camera.get(), client(3, "Erika", "Muster"));
        Senden *senden = camera->sendenWidget();
        senden->setKlientAktuell(KlientStruct());
        senden->setKlientenListe({});
        camera->form()->toolButton_Projektion->click();
        QCOMPARE(senden->aktuellerKlient().nummer, 3);
        QCOMPARE(senden->klienten().size(), camera->klientWindow()->getClientList().size());
        auto *tabs = senden->findChild<QTabWidget *>(QStringLiteral("tabWidget_Senden"));
        tabs->setCurrentIndex(1);
        senden->setKlientAktuell(KlientStruct());
        camera->form()->toolButton_Projektion->click();
        QCOMPARE(senden->aktuellerKlient().nummer, 3);
        QCOMPARE(tabs->currentIndex(), 0);

        // A client document goes to the sending page, its rows into the editor tables.
        const QString document = TestHome::root() + QStringLiteral("/x___QiVO_Send.json");
        {
            QFile file(document);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"00001": {"destination": {"zeile00000": {"text": "Arnika"}}, "target": {}}})");
        }
        camera->form()->toolButton_Analyse->click();
        camera->oeffneKlientenDokumentInSenden(document, client(3, "Erika", "Muster"));
        QCOMPARE(senden->form()->tableWidgetResult->rowCount(), 1);
        QCOMPARE(camera->form()->stackedWidget_main->currentWidget(), camera->form()->page_01_senden);
    }

    void welcomeListNewestFolderFirst()
    {
        makeFolder(QStringLiteral("Berg_Bert"), 1'600'000'000);
        makeFolder(QStringLiteral("Chor_Cleo"), 1'700'000'000);
        const auto camera = constructMainWindow();
        QStringList mine;
        for (const QString &entry : camera->welcomeClientEntries()) {
            // The anonymous scan client the client window adds has a folder of its own.
            if (!entry.startsWith(QStringLiteral("Anonym, Scan")))
                mine << entry;
        }
        const QChar us(0x1F);
        const QStringList withoutFolder{QStringLiteral("Alt, Anna") + us + QLatin1Char('1'),
                                        QStringLiteral("Dach, Dora") + us + QLatin1Char('4')};
        QCOMPARE(mine.mid(0, 2), (QStringList{QStringLiteral("Chor, Cleo") + us + QLatin1Char('3'),
                                              QStringLiteral("Berg, Bert") + us + QLatin1Char('2')}));
        // Clients without a folder come last, in the order of the register.
        QCOMPARE(QSet<QString>(mine.cbegin() + 2, mine.cend()), QSet<QString>(withoutFolder.cbegin(), withoutFolder.cend()));

        const QList<QToolButton *> buttons = welcomeButtons(camera.get());
        QCOMPARE(buttons.size(), camera->welcomeClientEntries().size());
        QToolButton *cleo = nullptr;
        for (QToolButton *button : buttons) {
            // By the whole name: a narrow column shows it shortened.
            if (qobject_cast<ShortenedToolButton *>(button)->wholeText() == QLatin1String("Chor, Cleo"))
                cleo = button;
        }
        QVERIFY(cleo);
        QCOMPARE(cleo->property("klientNummer").toInt(), 3);
        QCOMPARE(cleo->height(), 40);

        // A click makes the client the current one through the client window.
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Cleo Chor wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
        cleo->click();
        QCOMPARE(camera->currentKlient().nummer, 3);
    }

    // The welcome list follows the register: a renamed client's button shows the new name, a
    // new client gets a button and a deleted one loses it, while the other clients keep their
    // buttons as they were.
    void welcomeListFollowsTheRegister()
    {
        {
            const auto camera = constructMainWindow();
            welcomeListFollows(camera.get());
        }
        // The register changed: the next test opens its own.
        ClientDbFixture::closeMain();
    }

    // A name longer than its column is wide is shortened on its button, whole in the tool tip;
    // the list does not scroll sideways, and every button lies within the column.
    void welcomeListGivesWayToLongNames()
    {
        const auto camera = constructMainWindow();
        camera->resize(1100, 700);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Welcome->click();
        const QChar us(0x1F);
        const QString longName = QStringLiteral("Freifrau von Hohenstein-Wolkenburg zu Lichtenfels, "
                                                "Maximiliane Theodora Friederike");
        camera->setupClientButtons({longName + us + QLatin1Char('2'), QStringLiteral("Chor, Cleo") + us + QLatin1Char('3'),
                                    QStringLiteral("Beck & Sohn, Ida") + us + QLatin1Char('5')});
        auto *scroll = camera->form()->widget_15->findChild<QScrollArea *>();
        QVERIFY(scroll);
        const QList<QToolButton *> buttons = welcomeButtons(camera.get());
        QCOMPARE(buttons.size(), 3);
        QTRY_VERIFY(buttons.at(0)->text().endsWith(QChar(0x2026)));
        QVERIFY(longName.startsWith(buttons.at(0)->text().chopped(1)));
        QCOMPARE(buttons.at(0)->toolTip(), longName);
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("Chor, Cleo"));
        QVERIFY(buttons.at(1)->toolTip().isEmpty());
        // An ampersand is shown as it is, not taken for the mark of a shortcut.
        QTRY_COMPARE(buttons.at(2)->text(), QStringLiteral("Beck && Sohn, Ida"));
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        for (QToolButton *button : buttons)
            QVERIFY2(button->geometry().right() < scroll->viewport()->width(), qPrintable(button->text()));

        // The shortened button still chooses its client.
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Bert Berg wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
        buttons.at(0)->click();
        QCOMPARE(camera->currentKlient().nummer, 2);
    }

    void welcomeEntriesWithoutNumber()
    {
        const auto camera = constructMainWindow();
        camera->setupClientButtons({QStringLiteral("Einzelname"), QStringLiteral(" Alt ,  Anna ")});
        const QList<QToolButton *> buttons = welcomeButtons(camera.get());
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->property("klientNummer").toInt(), 0);

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Namensformat ist ungültig: Einzelname"));
        buttons.at(0)->click();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Fehler"));
        // The by-name look-up compares the trimmed parts with the stored names.
        prompts.expectMessageChoosing(QStringLiteral("Anna Alt wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
        buttons.at(1)->click();
        QCOMPARE(camera->currentKlient().nummer, 1);
    }

    // A register of hundreds of clients: buttons are there for the rows in view and a few
    // around them, and the keyboard still walks the whole list in its order, each client
    // scrolled into view with its whole name for screen readers. Tab leaves the list at its
    // end, Shift+Tab walks back; a list that changes order keeps the focused client's button.
    void welcomeListWalkedByKeyboard()
    {
        const auto camera = constructMainWindow();
        camera->resize(1366, 768);
        camera->show();
        camera->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(camera.get()));
        camera->form()->toolButton_Welcome->click();
        const QChar us(0x1F);
        QStringList entries;
        for (int i = 1; i <= 300; ++i)
            entries << QStringLiteral("Kunde %1, Vera").arg(i, 3, 10, QLatin1Char('0')) + us + QString::number(1000 + i);
        camera->setupClientButtons(entries);
        auto *scroll = camera->form()->widget_15->findChild<QScrollArea *>();
        QVERIFY(scroll);
        const auto made = [&camera] { return welcomeButtons(camera.get()).size(); };
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
        const auto focused = [] { return qobject_cast<ShortenedToolButton *>(QApplication::focusWidget()); };
        const auto expectFocusOn = [&](int index) {
            ShortenedToolButton *button = focused();
            QVERIFY2(button, qPrintable(QStringLiteral("Schritt %1").arg(index)));
            QCOMPARE(button->wholeText(), WelcomeClientList::parseEntry(entries.at(index)).text);
            QCOMPARE(button->property("klientNummer").toInt(), 1001 + index);
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->wholeText());
            const QRect shown(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(button->wholeText()));
        };

        welcomeButtons(camera.get()).first()->setFocus(Qt::TabFocusReason);
        expectFocusOn(0);
        for (int i = 1; i < entries.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            expectFocusOn(i);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QVERIFY(!scroll->isAncestorOf(QApplication::focusWidget()));
        for (int i = entries.size() - 1; i >= entries.size() - 30; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            expectFocusOn(i);
            if (QTest::currentTestFailed())
                return;
        }

        // The focused client comes first: its button goes along, with the focus.
        QPointer<ShortenedToolButton> button = focused();
        const QString entry = entries.takeAt(entries.size() - 30);
        entries.prepend(entry);
        camera->setupClientButtons(entries);
        QCOMPARE(focused(), button.data());
        QVERIFY(button);
        QTest::keyClick(button, Qt::Key_Tab);
        QCOMPARE(focused()->wholeText(), WelcomeClientList::parseEntry(entries.at(1)).text);
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
    }

    void switchingClientsSavesFirstThenResets()
    {
        const auto camera = constructMainWindow();
        Ui_Camera *form = camera->form();
        QList<DatenbankForm> &rows = camera->ablage().ablageList;
        QStringList steps;
        const auto state = [&] {
            return QStringLiteral(" results:%1 senden:%2")
                .arg(GlobalValues::currentResultList().size())
                .arg(editorRows(camera.get()));
        };
        // The filing area's steps as its log reports them, with the state of the other work
        // areas at that moment.
        MessageLog log;
        log.onMessage([&](const QString &message) {
            const QStringList words = message.split(QLatin1Char(' '));
            if (message.startsWith(QLatin1String("Entwurf gespeichert:")))
                steps << QStringLiteral("draft %1 %2").arg(words.value(2), words.value(3)) + state();
            else if (message.startsWith(QLatin1String("Datei erfolgreich gespeichert! ")))
                steps << QStringLiteral("autosave %1 %2").arg(Camera::draftClientStorageKey(camera->currentKlient()))
                             .arg(rows.size())
                         + state();
            else if (message.startsWith(QLatin1String("Entwurf aktiviert:")))
                steps << QStringLiteral("activate %1 %2").arg(words.value(2), words.value(3));
        });

        // The first client: nothing of a previous one is saved or reset.
        chooseClient(camera.get(), client(2, "Bert", "Berg"));
        QCOMPARE(steps, QStringList{QStringLiteral("activate 2_Berg_Bert 0")});
        rows << row(QStringLiteral("B1")) << row(QStringLiteral("B2"));

        // Bert to Anna: Bert's draft and autosave first, while his work is still there.
        steps.clear();
        GlobalValues::currentResultList() << row(QStringLiteral("Ergebnis"));
        form->comboBox_AnalysenAuswertungen->addItem(QStringLiteral("2025-03-14 09:26:53 Berg Bert"));
        camera->printList() << row(QStringLiteral("Druck"));
        camera->sendenWidget()->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("x"),
                                                   QString(), {});
        chooseClient(camera.get(), client(1, "Anna", "Alt"));
        QCOMPARE(steps, (QStringList{QStringLiteral("draft 2_Berg_Bert 2 results:1 senden:1"),
                                     QStringLiteral("autosave 2_Berg_Bert 2 results:1 senden:1"),
                                     QStringLiteral("activate 1_Alt_Anna 0")}));
        QVERIFY(GlobalValues::currentResultList().isEmpty());
        QCOMPARE(form->tableWidgetResult->rowCount(), 0);
        QCOMPARE(form->comboBox_AnalysenAuswertungen->count(), 0);
        QVERIFY(camera->printList().isEmpty());
        QCOMPARE(editorRows(camera.get()), 0);
        QVERIFY(rows.isEmpty());
        QCOMPARE(form->label_textKlientSideBarLeft->text(), QStringLiteral("Alt,\nAnna"));

        // Back to Bert, whose draft holds rows: the filing area offers them instead of the
        // usual confirmation.
        rows << row(QStringLiteral("A1"));
        steps.clear();
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Für den neu gewählten Klienten Bert Berg besteht eine Sicherung"),
                                      QStringLiteral("Verstanden"));
        camera->onKlientAktuellUpdated(client(2, "Bert", "Berg"));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Daten in Ablage"));
        QCOMPARE(steps, (QStringList{QStringLiteral("draft 1_Alt_Anna 1 results:0 senden:0"),
                                     QStringLiteral("autosave 1_Alt_Anna 1 results:0 senden:0"),
                                     QStringLiteral("activate 2_Berg_Bert 2")}));
        QCOMPARE(rows.size(), 2);

        // The same client again (an edited birth date): nothing is saved, reset or reloaded.
        steps.clear();
        GlobalValues::currentResultList() << row(QStringLiteral("bleibt"));
        KlientStruct edited = client(2, "Bert", "Berg");
        edited.geburtsdatum = QStringLiteral("01.02.1960");
        chooseClient(camera.get(), edited);
        QVERIFY(steps.isEmpty());
        QCOMPARE(GlobalValues::currentResultList().size(), 1);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(form->label_clientDataConfiguration->text(), QStringLiteral("Berg,\nBert\n\n01.02.1960"));
    }

    void clientViews()
    {
        KlientStruct k = client(5, "Max", "Muster");
        QCOMPARE(Camera::clientSummaryText(k), QStringLiteral("Muster,\nMax"));
        k.wohnort = QStringLiteral("Musterstadt");
        QCOMPARE(Camera::clientSummaryText(k), QStringLiteral("Muster,\nMax"));
        k.postleitzahl = QStringLiteral("12345");
        k.geburtsdatum = QStringLiteral("17.08.1969");
        QCOMPARE(Camera::clientSummaryText(k), QStringLiteral("Muster,\nMax\n\n17.08.1969\n\n12345 Musterstadt"));

        const auto camera = constructMainWindow();
        QVERIFY(camera->loadClientPictureFromDisc(QString(), QString()).isNull());
        QVERIFY(!camera->loadClientPictureFromDisc(QStringLiteral("Muster"), QStringLiteral("Max")).isNull());
        QVERIFY(camera->currentClientPicturePath().isEmpty());
        chooseClient(camera.get(), k);
        // The image analysis window knows the client's names.
        QCOMPARE(camera->bildanalyseModulWidget()->clientNachname(), QStringLiteral("Muster"));
        QCOMPARE(camera->bildanalyseModulWidget()->clientVorname(), QStringLiteral("Max"));
        QCOMPARE(camera->currentClientPicturePath(),
                 AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Max/Profil_Picture.png"));

        // A picture change of another client leaves the current one alone.
        KlientStruct other = client(6, "Eva", "Muster");
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        other.profilbild = QPixmap::fromImage(red);
        camera->onKlientProfilbildChanged(other);
        QVERIFY(camera->currentKlient().profilbild.isNull());

        // The dates of the last analysis and sending, found in any letter case.
        QCOMPARE(camera->loadLastAnalysisDate(QStringLiteral("Muster"), QStringLiteral("Max")),
                 QStringLiteral("Ordner nicht gefunden"));
        const QString folder = camera->getAndCreateClientFolder();
        QVERIFY(QFileInfo(folder).isDir());
        QFile other1(folder + QStringLiteral("/notiz.txt"));
        QVERIFY(other1.open(QIODevice::WriteOnly));
        other1.close();
        QCOMPARE(camera->loadLastAnalysisDate(QStringLiteral("Muster"), QStringLiteral("Max")),
                 QStringLiteral("Keine Analyse-Dateien gefunden"));
        QCOMPARE(camera->loadLastSendDate(QStringLiteral("Muster"), QStringLiteral("Max")),
                 QStringLiteral("Keine Sendung-Dateien gefunden"));
        QFile analysis(folder + QStringLiteral("/2025_03_14___09-26-53___Muster_Max___QiVO_Analyse.json"));
        QVERIFY(analysis.open(QIODevice::WriteOnly));
        analysis.close();
        QVERIFY(camera->loadLastAnalysisDate(QStringLiteral("Muster"), QStringLiteral("Max")).endsWith(QStringLiteral(" Uhr")));
    }

    void welcomeOrderCore()
    {
        const QDateTime old = QDateTime::fromSecsSinceEpoch(100);
        const QDateTime none = QDateTime::fromSecsSinceEpoch(0);
        const QStringList ordered = WelcomeClientList::orderNewestFirst(
            {{QStringLiteral("a"), none, {}}, {QStringLiteral("b"), old, {}}, {QStringLiteral("c"), old, {}},
             {QStringLiteral("d"), none, {}}});
        QCOMPARE(ordered, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d")}));
        QCOMPARE(WelcomeClientList::parseEntry(QStringLiteral("X, Y") + QChar(0x1F) + QStringLiteral("zz")).number, 0);
        QString last;
        QString first;
        QVERIFY(!WelcomeClientList::splitName(QStringLiteral("Meier, Hans, Dr."), &last, &first));
    }
};

QIVO_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
