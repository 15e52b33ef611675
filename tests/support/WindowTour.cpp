#include "WindowTour.h"

#include "../clients/ClientDbFixture.h"
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "HttpStub.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestHome.h"

#include "FixedClock.h"

#include "analysis/core/FollowUpDocument.h"
#include "capture/core/DeviceFile.h"

#include "analysis/TestWiederholung.h"
#include "analysis/core/LevelSystemFiles.h"
#include "app/Startup.h"
#include "app/WindowFrame.h"
#include "capture/BildanalyseCaptureDialog.h"
#include "databases/DBChecker.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeTableEntry.h"
#include "capture/ExternDevices.h"
#include "network/SyncCenter.h"
#include "network/core/ServerSettings.h"
#include "network/core/SyncComparison.h"
#include "ui_SyncCenter.h"
#include "app/AppTheme.h"
#include "app/Prompt.h"
#include "app/RecoveryDialog.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/GlobalValues.h"
#include "app/core/Random.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/Klient.h"
#include "clients/core/KlientStruct.h"
#include "editor/Editor.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/HarmonizeTableDialog.h"
#include "imageanalysis/HarmonizeTargetDialog.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"
#include "ui_Editor.h"
#include "ui_Senden.h"
#include "widgets/ShortenedToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The size the main window's form gives it.
const QSize kMainWindowFormSize(1134, 803);

QString plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

template <typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// The tab widgets of `root` that are not inside another tab widget of `root`.
QList<QTabWidget *> outerTabWidgets(QWidget *root)
{
    QList<QTabWidget *> outer;
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        bool nested = false;
        for (QWidget *p = tabs->parentWidget(); p && p != root; p = p->parentWidget())
            nested = nested || qobject_cast<QTabWidget *>(p);
        if (!nested && tabs->isVisibleTo(root->window()))
            outer << tabs;
    }
    return outer;
}

} // namespace

void settleWindow(QWidget *window)
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (window)
        (void)QTest::qWaitForWindowExposed(window);
}

WindowTour::WindowTour(QSize mainWindowSize) : m_size(mainWindowSize) {}

void WindowTour::visitWindow(const QString &name, QWidget *window)
{
    settleWindow(window);
    m_visited << name;
    m_visit(name, window);
}

void WindowTour::visitModal(const QString &name, const std::function<void()> &trigger)
{
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    bool shown = false;
    dialogs.answer([&](QDialog *dialog) {
        shown = true;
        visitWindow(name, dialog);
        dialog->reject();
    });
    trigger();
    dialogs.discardUnused();
    if (!shown)
        m_missed << name;
}

void WindowTour::visitModals(const QList<ModalStep> &steps, const std::function<void()> &trigger)
{
    PromptHandler *scripted = Prompt::setHandler(nullptr);
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    int shown = 0;
    for (const ModalStep &step : steps) {
        dialogs.answer([this, step, &shown](QDialog *dialog) {
            ++shown;
            visitWindow(step.name, dialog);
            if (step.close)
                step.close(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    trigger();
    // A box the program opens after work on the event loop (a scan, a download).
    if (shown < steps.size())
        (void)QTest::qWaitFor([&shown, &steps] { return shown >= steps.size(); }, 3 * 60 * 1000);
    dialogs.discardUnused();
    Prompt::setHandler(scripted);
    for (int i = shown; i < steps.size(); ++i)
        m_missed << steps.at(i).name;
}

void WindowTour::visitTabs(const QString &name, QWidget *root)
{
    const QList<QTabWidget *> tabWidgets = outerTabWidgets(root);
    if (tabWidgets.isEmpty()) {
        visitWindow(name, root->window());
        return;
    }
    for (QTabWidget *tabs : tabWidgets) {
        const int before = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            settleWindow(root->window());
            const QString tabName = plain(tabs->tabText(i));
            visitTabs(name + QStringLiteral(" – ") + (tabName.isEmpty() ? tabs->widget(i)->objectName() : tabName),
                      tabs->widget(i));
        }
        tabs->setCurrentIndex(before);
    }
}

void WindowTour::mainWindowPages(Camera *camera, const QString &prefix)
{
    for (const char *name : {"toolButton_Welcome", "toolButton_Analyse", "toolButton_Projektion",
                             "toolButton_Ablage", "toolButton_Werkzeuge", "toolButton_Klient_Mainmenu"}) {
        auto *button = qobject_cast<QAbstractButton *>(formObject(camera, QString::fromLatin1(name)));
        if (!button || !button->isVisible() || !button->isEnabled()) {
            m_missed << prefix + QStringLiteral(" – ") + QString::fromLatin1(name);
            continue;
        }
        button->click();
        settleWindow(camera);
        visitTabs(prefix + QStringLiteral(" – ") + plain(button->text()),
                  camera->form()->stackedWidget_main->currentWidget());
    }
}

void WindowTour::sendKindPages(Camera *camera)
{
    Senden *senden = camera->sendenWidget();
    camera->form()->toolButton_Projektion->click();
    if (!senden || !senden->isVisible()) {
        m_missed << QStringLiteral("Hauptfenster – Senden – Sendearten");
        return;
    }
    Ui_Senden *form = senden->form();
    const int tab = form->tabWidget_Senden->currentIndex();
    form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
    const QString prefix = QStringLiteral("Hauptfenster – %1 – %2 – ")
                               .arg(plain(camera->form()->toolButton_Projektion->text()),
                                    plain(form->tabWidget_Senden->tabText(form->tabWidget_Senden->currentIndex())));
    for (QToolButton *button : {form->toolButton_immediate, form->toolButton_staggered, form->toolButton_continous,
                                form->toolButton_sendMobile}) {
        button->click();
        settleWindow(camera);
        visitWindow(prefix + plain(button->text()), camera);
    }
    // The staggered page with a later start: its date field open for input.
    form->toolButton_staggered->click();
    if (!form->checkBox_later_Staffel->isChecked())
        form->checkBox_later_Staffel->click();
    settleWindow(camera);
    visitWindow(prefix + plain(form->toolButton_staggered->text()) + QStringLiteral(" – ")
                    + plain(form->checkBox_later_Staffel->text()),
                camera);
    form->checkBox_now_Staffel->click();
    form->toolButton_immediate->click();
    form->tabWidget_Senden->setCurrentIndex(tab);
    settleWindow(camera);
}

void WindowTour::databaseEditorViews(Camera *camera)
{
    Editor *editor = camera->editorWidget();
    QTabWidget *tools = camera->form()->tabWidget_Werkzeuge;
    camera->form()->toolButton_Werkzeuge->click();
    for (int i = 0; editor && i < tools->count(); ++i) {
        if (tools->widget(i)->isAncestorOf(editor))
            tools->setCurrentIndex(i);
    }
    settleWindow(camera);
    // A database of the shipped set open in the table, its folder open in the tree.
    QTreeWidgetItem *opened = nullptr;
    if (editor && editor->editorRoot()) {
        QList<QTreeWidgetItem *> items{editor->editorRoot()};
        while (!items.isEmpty() && !opened) {
            QTreeWidgetItem *item = items.takeFirst();
            for (int i = 0; i < item->childCount(); ++i)
                items << item->child(i);
            if (item->text(0).endsWith(QLatin1String(".pro")) && item->text(0) != QLatin1String("Zehn.pro"))
                opened = item;
        }
    }
    if (opened) {
        for (QTreeWidgetItem *up = opened->parent(); up; up = up->parent())
            up->setExpanded(true);
        editor->form()->treeWidget->setCurrentItem(opened);
        editor->itemClicked(opened, 0);
        settleWindow(camera);
    } else {
        m_missed << QStringLiteral("Datenbank-Editor – Datenbank öffnen");
    }
    for (const char *name : {"toolButton_chooseEditor", "toolButton_chooseExcel", "toolButton_chooseNumberGenerator",
                             "toolButton_chooseOrganizer"}) {
        auto *button = editor ? child<QToolButton>(editor, name) : nullptr;
        if (!button || !button->isVisible()) {
            m_missed << QStringLiteral("Datenbank-Editor – ") + QString::fromLatin1(name);
            continue;
        }
        button->click();
        visitWindow(QStringLiteral("Datenbank-Editor – ") + plain(button->text()), camera);
    }
}

void WindowTour::imageAnalysis(Camera *camera)
{
    installBuiltinTemplates();
    const QString woman = QDir(radionikbilderFolder()).filePath(QStringLiteral("Mensch_Frau_Innere_Organe_01.glimora"));
    camera->form()->toolButton_Analyse->click();
    camera->form()->pushButton_pixelAnalyse->click();
    BildanalyseModul *module = camera->bildanalyseModulWidget();
    if (!module) {
        m_missed << QStringLiteral("Bildanalyse");
        return;
    }
    Ui::BildanalyseModul *ui = module->form();
    {
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        prompts.expectFile(woman, QStringLiteral("Glimora-Vorlage"));
        ui->pushButton_projectOpen->click();
        if (prompts.pending() > 0)
            m_missed << QStringLiteral("Bildanalyse – Vorlage öffnen");
    }
    ui->pushButton_viewEdit->click();
    visitWindow(QStringLiteral("Bildanalyse – Vorlagen-Editor (Frau)"), camera);

    ui->pushButton_viewAnalyse->click();
    settleWindow(camera);
    // The picture-source dialog on each of its pages; its analysis of a description draws the
    // values, as without a camera.
    pictureSourceDialog(camera);
    if (module->analysisValues().size() != module->regionCount()) {
        m_missed << QStringLiteral("Bildanalyse – Werte aus der Beschreibung");
        QList<int> values;
        for (int i = 0; i < module->regionCount(); ++i)
            values << 20 + (i * 37) % 70;
        module->setAnalysisValuesFromCamera(values);
    }
    camera->form()->toolButton_Analyse->click();
    if (module->isHidden() || !module->isVisibleTo(camera))
        camera->form()->tabWidget_analyseBereich->setCurrentWidget(camera->form()->tab_bildanalyseProjektion);
    ui->pushButton_viewAnalyse->click();
    // The notice of the finished analysis goes by itself after a few seconds.
    delete module->completionNotice();
    settleWindow(camera);
    visitWindow(QStringLiteral("Bildanalyse – Auswertung (Frau)"), camera);
    evaluationFitted(module);

    QMenu *more = ui->toolButton_bildanalyseMore->menu();
    const auto action = [more](const QString &text) -> QAction * {
        for (QAction *a : more ? more->actions() : QList<QAction *>())
            if (plain(a->text()) == text)
                return a;
        return nullptr;
    };
    if (QAction *settings = action(QStringLiteral("Einstellungen…")))
        visitModal(QStringLiteral("Glimora-Einstellungen"), [settings] { settings->trigger(); });
    else
        m_missed << QStringLiteral("Glimora-Einstellungen");

    if (QAction *table = action(QStringLiteral("Harmonisierungen…"))) {
        table->trigger();
        if (HarmonizeTableDialog *dialog = module->harmonizeTable()) {
            visitWindow(QStringLiteral("Harmonisierungen"), dialog);
            dialog->close();
        } else {
            m_missed << QStringLiteral("Harmonisierungen");
        }
    }

    // The palette editor of the analysis view; its buttons sit in the folded display-mode section.
    visitModal(QStringLiteral("Paletten-Editor"), [module] { module->onAnalysePaletteEditorClicked(); });

    // The start dialog of a harmonization, with values as after the camera's analysis; it is
    // cancelled, so nothing runs.
    {
        settleWindow(camera);
        if (ui->pushButton_harmonize->isVisible() && ui->pushButton_harmonize->isEnabled())
            visitModal(QStringLiteral("Harmonisierung starten"), [ui] { ui->pushButton_harmonize->click(); });
        else
            m_missed << QStringLiteral("Harmonisierung starten");
    }

    if (ui->pushButton_exportImage->isVisible() && ui->pushButton_exportImage->isEnabled())
        visitModal(QStringLiteral("Bild exportieren"), [ui] { ui->pushButton_exportImage->click(); });
    else
        m_missed << QStringLiteral("Bild exportieren");

    harmonizationRunning(module);
    ui->pushButton_viewEdit->click();
}

// A harmonization of the template's picture started at once from its dialog: the module is
// visited a while into the run, with the panel of its levels drawn over the picture, and the
// run is stopped.
void WindowTour::harmonizationRunning(BildanalyseModul *module)
{
    const QString name = QStringLiteral("Bildanalyse – Harmonisierung läuft (Frau)");
    Ui::BildanalyseModul *ui = module->form();
    settleWindow(module->window());
    if (!ui->pushButton_harmonize->isVisible() || !ui->pushButton_harmonize->isEnabled()) {
        m_missed << name;
        return;
    }
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    dialogs.answer([this](QDialog *dialog) {
        auto *target = qobject_cast<HarmonizeTargetDialog *>(dialog);
        if (!target) {
            dialog->reject();
            return;
        }
        target->selectHarmonizeTargetCard(HarmonizeTargetDialog::EditorCard);
        for (QRadioButton *radio : target->findChildren<QRadioButton *>())
            if (radio->text() == QLatin1String("Sofort-Harmonisierung"))
                radio->setChecked(true);
        DialogAnswerer::clickButtonIn(target, QStringLiteral("Weiter"));
        visitWindow(QStringLiteral("Harmonisierung starten – Ablauf"), target);
        if (!DialogAnswerer::clickButtonIn(target, QStringLiteral("Sofort harmonisieren")))
            target->reject();
    });
    // The run's channels are drawn at random: the same ones in every tour.
    Random::setSeed(20260302);
    ui->pushButton_harmonize->click();
    Random::reset();
    dialogs.discardUnused();
    HarmonizeEffect *effect = module->runningHarmonizeEffect();
    if (!effect) {
        m_missed << name;
        return;
    }
    // A third of the run gone by on the program's clock; the effect's own timer takes a step.
    if (m_clock)
        m_clock->advanceMSecs(effect->durationMs() / 3);
    const int steps = effect->tickCount();
    if (!QTest::qWaitFor([effect, steps] { return effect->tickCount() > steps; }, 2 * 60 * 1000))
        m_missed << name + QStringLiteral(" – Schritt");
    // Every half second the run lights one region up for a quarter of a second, over its label:
    // the run is visited between two flashes, in every tour alike.
    QTimer *flashes = module->regionFlashTicker();
    if (flashes)
        flashes->stop();
    if (!QTest::qWaitFor([module] { return module->regionFlashSceneItems().isEmpty(); }, 2 * 60 * 1000))
        m_missed << name + QStringLiteral(" – ohne Aufleuchten");
    visitWindow(name, module->window());
    if (flashes)
        flashes->start();
    if (QPushButton *stop = module->stopButton(); stop && stop->isVisible())
        stop->click();
    else
        m_missed << name + QStringLiteral(" – beenden");
    settleWindow(module->window());
}

void WindowTour::followUpWindow(Camera *camera)
{
    camera->form()->toolButton_Analyse->click();
    camera->form()->pushButton_Testwiederholung->click();
    settleWindow(camera);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *followUp = qobject_cast<TestWiederholung *>(window)) {
            if (!followUp->isVisible())
                continue;
            // The window reads its list aside; it is visited with the newest analysis shown.
            (void)QTest::qWaitFor([followUp] { return followUp->isAnalysisListFilled(); }, 5 * 60 * 1000);
            visitWindow(QStringLiteral("Folgeanalyse"), followUp);
            followUp->close();
            settleWindow(camera);
            return;
        }
    }
    m_missed << QStringLiteral("Folgeanalyse");
}

namespace {

// Shows the tools page's tab that holds `widget`.
bool showToolTabOf(Camera *camera, QWidget *widget)
{
    QTabWidget *tools = camera->form()->tabWidget_Werkzeuge;
    camera->form()->toolButton_Werkzeuge->click();
    for (int i = 0; widget && i < tools->count(); ++i) {
        if (tools->widget(i)->isAncestorOf(widget)) {
            tools->setCurrentIndex(i);
            settleWindow(camera);
            return widget->isVisible();
        }
    }
    return false;
}

// Whether the sync centre has its file list from the server and asks for none.
bool waitForFileList(SyncCenter *sync)
{
    return QTest::qWaitFor(
        [sync] { return !sync->isRefreshInProgress() && !sync->isRefreshPending() && !sync->isRefreshQueued(); },
        2 * 60 * 1000);
}

} // namespace

// The sync centre's pages with the files in the cloud, the removal of a cloud file the server
// refuses, and the device register with a new row and the note after saving.
void WindowTour::toolPageDialogs(Camera *camera)
{
    SyncCenter *sync = camera->syncCenterWidget();
    if (sync && showToolTabOf(camera, sync)) {
        if (!waitForFileList(sync))
            m_missed << QStringLiteral("Sync Center – Dateiliste");
        // The factory databases and the archive have no page button of their own yet.
        for (const char *name : {"toolButton_chooseCommunityDB", "toolButton_chooseFiles", "toolButton_chooseRemove"}) {
            auto *button = child<QToolButton>(sync, name);
            if (!button || !button->isVisible() || !button->isEnabled()) {
                m_missed << QStringLiteral("Sync Center – ") + QString::fromLatin1(name);
                continue;
            }
            button->click();
            visitWindow(QStringLiteral("Sync Center – ") + plain(button->text()), camera);
        }
        syncRemovalRefused(sync);
    } else {
        m_missed << QStringLiteral("Sync Center");
    }

    ExternDevices *devices = camera->externDevicesWidget();
    auto *add = devices ? child<QPushButton>(devices, "pushButton") : nullptr;
    auto *save = devices ? child<QPushButton>(devices, "pushButton_save") : nullptr;
    if (add && save && showToolTabOf(camera, devices)) {
        add->click();
        visitWindow(QStringLiteral("Externe Geräte – neues Gerät"), camera);
        PromptHandler *scripted = Prompt::setHandler(nullptr);
        visitModal(QStringLiteral("Externe Geräte – gespeichert"), [save] { save->click(); });
        Prompt::setHandler(scripted);
    } else {
        m_missed << QStringLiteral("Externe Geräte – neues Gerät");
    }
}

// A file in the cloud ticked on the removal page and removed: the sync centre's question is
// answered "Yes", the server refuses, and the box that says so is visited.
void WindowTour::syncRemovalRefused(SyncCenter *sync)
{
    Ui_SyncCenter *ui = sync->form();
    ui->toolButton_chooseRemove->click();
    QAbstractItemModel *rows = ui->tableWidget_removeFilesFromServer->model();
    QModelIndex file;
    for (int row = 0; row < rows->rowCount() && !file.isValid(); ++row)
        if (rows->index(row, 2).data().toString() == SyncComparison::cloudText())
            file = rows->index(row, 0);
    if (!file.isValid()) {
        m_missed << QStringLiteral("Sync Center – Entfernen fehlgeschlagen");
        return;
    }
    rows->setData(file, Qt::Checked, Qt::CheckStateRole);
    const auto answerYes = [](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->button(QMessageBox::Yes))
            box->button(QMessageBox::Yes)->click();
    };
    QPushButton *remove = ui->pushButton_removeFiles;
    visitModals({{QStringLiteral("Sync Center – Dateien löschen"), answerYes},
                 {QStringLiteral("Sync Center – Entfernen fehlgeschlagen"), {}}},
                [remove] { remove->click(); });
    if (!waitForFileList(sync))
        m_missed << QStringLiteral("Sync Center – Dateiliste nach dem Entfernen");
}

// The client page's own question before a client is deleted; it is answered "Abbrechen".
void WindowTour::clientDeleteQuestion(Camera *camera)
{
    camera->form()->toolButton_Klient_Mainmenu->click();
    settleWindow(camera);
    auto *remove = child<QPushButton>(camera, "pushButton_deleteClient");
    if (!remove || !remove->isVisible()) {
        m_missed << QStringLiteral("Klient löschen");
        return;
    }
    PromptHandler *scripted = Prompt::setHandler(nullptr);
    visitModal(QStringLiteral("Klient löschen"), [remove] { remove->click(); });
    Prompt::setHandler(scripted);
}

// The filing page's own question before a filing area is archived, with one row in the area;
// it is cancelled, and the area emptied again.
void WindowTour::archiveQuestion(Camera *camera)
{
    camera->form()->toolButton_Ablage->click();
    settleWindow(camera);
    DatenbankForm row;
    row.datenbankName = QStringLiteral("Zehn.pro");
    row.text = QStringLiteral("Eintrag 1");
    row.beschreibung = QStringLiteral("Beschreibung 1");
    camera->ablage().ablageList = {row};
    camera->createTableWidgetAblage();
    settleWindow(camera);
    // The entry "Ablage archivieren" of the page's menu.
    visitModal(QStringLiteral("Ablage archivieren"), [camera] { camera->onArchiveAblageTriggered(); });
    camera->ablage().ablageList.clear();
    camera->createTableWidgetAblage();
    settleWindow(camera);
}

// The choice of a database's entries, with a check box for each, from the analysis tree.
void WindowTour::entryChoice(Camera *camera)
{
    camera->form()->toolButton_Analyse->click();
    settleWindow(camera);
    QTreeWidgetItem *item = camera->form()->treeWidget->findItems(QStringLiteral("Zehn.pro"),
                                                                  Qt::MatchExactly | Qt::MatchRecursive)
                                .value(0);
    if (!item) {
        m_missed << QStringLiteral("Einträge wählen");
        return;
    }
    visitModal(QStringLiteral("Einträge wählen"), [camera, item] { camera->openAnalysisEntryPickDialog(item); });
}

// The choice among the hits of a content search: a ticked row for each of many saved files with
// long names.
void WindowTour::searchHitChoice(Camera *camera)
{
    const QString folder = AppPaths::folder(AppPaths::Folder::Tests);
    const QStringList clients{QStringLiteral("Überschär_Jürgen"), QStringLiteral("Wagner_Jörg"),
                              QStringLiteral("Rößler_Malte"), QStringLiteral("Günther_Anneliese")};
    QStringList paths;
    for (int i = 0; i < 60; ++i) {
        const QString client = clients.at(i % clients.size());
        paths << folder + QStringLiteral("/%1/2025_%2_%3___22-%4-44___%1___QiVO_Analyse.json")
                              .arg(client)
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0'));
    }
    visitModal(QStringLiteral("Suchtreffer wählen"), [camera, paths] {
        (void)camera->showAnalysisDbSearchDialog(
            camera, paths,
            QStringLiteral("Folgende Sicherungen enthalten die von Ihnen gesuchte Zeichenkette. Wählen Sie die aus, "
                           "deren Einträge Sie anzeigen möchten."));
    });
}

void WindowTour::printDialogs(Camera *camera)
{
    visitModal(QStringLiteral("Seitenvorschau"), [camera] { camera->showPrintPagePreviewDialog(); });
}

// The boxes the prompt seam shows when no script answers them.
void WindowTour::promptBoxes(Camera *camera)
{
    PromptHandler *scripted = Prompt::setHandler(nullptr);
    visitModal(QStringLiteral("Frage (Ja/Nein)"), [camera] {
        Prompt::question(camera, QStringLiteral("Klient löschen"),
                         QStringLiteral("Soll der Klient \"Muster, Erika\" mit allen Daten gelöscht werden?"));
    });
    visitModal(QStringLiteral("Hinweis mit Kästchen"), [camera] {
        PromptMessage message;
        message.parent = camera;
        message.icon = QMessageBox::Information;
        message.title = QStringLiteral("Ablage archivieren");
        message.text = QStringLiteral("Die Ablage wurde archiviert.");
        message.customButtons = {{QStringLiteral("Ablage archivieren"), QMessageBox::AcceptRole},
                                 {QStringLiteral("Abbrechen"), QMessageBox::RejectRole}};
        message.checkBoxText = QStringLiteral("Nicht mehr anzeigen");
        message.checkBoxChecked = true;
        Prompt::message(message);
    });
    // Buttons that name a long client: their row would be wider than a laptop's screen.
    visitModal(QStringLiteral("Frage mit langen Knöpfen"), [camera] {
        PromptMessage message;
        message.parent = camera;
        message.icon = QMessageBox::Question;
        message.title = QStringLiteral("Dokumenten-Aktion");
        message.text = QStringLiteral("Was möchten Sie mit diesem Dokument tun?");
        message.customButtons = {
            {QStringLiteral("Übernahme in aktuelle Ablage von: Freifrau von Hohenstein-Wolkenstein, Adelheid Maria"),
             QMessageBox::ActionRole},
            {QStringLiteral("Übernahme in Sendebereich"), QMessageBox::ActionRole},
            {QStringLiteral("Abbruch"), QMessageBox::RejectRole}};
        message.escapeCustomButton = 2;
        Prompt::message(message);
    });
    visitModal(QStringLiteral("Warnung"), [camera] {
        Prompt::warning(camera, QStringLiteral("Fehler"), QStringLiteral("Speicherung abgebrochen."));
    });
    visitModal(QStringLiteral("Texteingabe"), [camera] {
        Prompt::getText(camera, QStringLiteral("Vorlagenname"), QStringLiteral("Name der Vorlage:"),
                        QLineEdit::Normal, QStringLiteral("Frau - Innere Organe"));
    });
    Prompt::setHandler(scripted);
}

namespace {

// A few items and a client, as a practitioner puts them into the sending editor.
void fillSendingEditor(Senden *senden)
{
    for (const char *text : {"Arnica montana C30", "Bach-Blüte Nr. 12 Gentian – bei Entmutigung und Zweifel",
                             "Solarplexuschakra harmonisieren", "Physischer Körper: Regeneration der Leber"})
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QString::fromUtf8(text), QString(), {});
    // The directive the practitioner adds from the editor's menu, a text of several lines.
    senden->addDirektiveRow(QStringLiteral("destination"));
    senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika Muster, geb. 12.03.1968"),
                               QString(), {});
}

// Ends the box of a field being loaded as its timer would, step by step.
void finishFieldLoading(Senden *senden)
{
    for (int step = 0; step < 40 && senden->fieldLoadingPopup(); ++step)
        QMetaObject::invokeMethod(senden->popupTimer(), "timeout", Qt::DirectConnection);
    settleWindow(nullptr);
}

QPushButton *rowButton(QTableWidget *list, int row, int column)
{
    QWidget *cell = list->cellWidget(row, column);
    return cell ? cell->findChild<QPushButton *>() : nullptr;
}

} // namespace

// Sendings started from a filled editor: a staggered one (its field is loaded in a box first),
// a permanent one and an immediate one, all running in the send list; then the editor is filled
// again for the visit of its page.
void WindowTour::sendingStates(Camera *camera)
{
    Senden *senden = camera->sendenWidget();
    if (!senden) {
        m_missed << QStringLiteral("Senden – laufende Sendungen");
        return;
    }
    Ui_Senden *form = senden->form();
    camera->form()->toolButton_Projektion->click();
    settleWindow(camera);
    const struct
    {
        QToolButton *kind;
        QLineEdit *name;
        const char *text;
    } sendings[] = {
        {form->toolButton_staggered, form->lineEdit_nameSendungStaffel, "Abendsendung Leber und Galle"},
        {form->toolButton_continous, form->lineEdit_nameDauersendung, "Dauersendung Schlaf"},
        {form->toolButton_immediate, form->lineEdit_nameBroadcastDirekt, "Sofortsendung Prellung"},
    };
    bool loadingVisited = false;
    for (const auto &sending : sendings) {
        fillSendingEditor(senden);
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        sending.kind->click();
        sending.name->setText(QString::fromUtf8(sending.text));
        if (sending.kind == form->toolButton_immediate)
            form->spinBox_sofortSendungStunden->setValue(qMax(2, form->spinBox_sofortSendungStunden->value()));
        form->pushButton_startBroadcasting->click();
        settleWindow(camera);
        if (QProgressDialog *popup = senden->fieldLoadingPopup()) {
            if (!loadingVisited) {
                popup->show();
                visitWindow(QStringLiteral("Feld wird geladen"), popup);
                fieldLoadingProgress(senden);
                loadingVisited = true;
            }
            finishFieldLoading(senden);
        }
    }
    if (!loadingVisited)
        m_missed << QStringLiteral("Feld wird geladen");
    if (form->tableWidget_sendeTabelle->rowCount() < 3)
        m_missed << QStringLiteral("Senden – laufende Sendungen (%1 von 3)").arg(form->tableWidget_sendeTabelle->rowCount());
    fillSendingEditor(senden);
    form->tabWidget_Senden->setCurrentIndex(0);
    settleWindow(camera);
}

// The analysis page's configuration in both modes, with the first level system of the shipped
// set chosen so its legend shows.
void WindowTour::analysisConfigurationModes(Camera *camera)
{
    Ui::Camera *ui = camera->form();
    ui->toolButton_Analyse->click();
    ui->pushButton_radionischeAnalyse->click();
    settleWindow(camera);
    QTabWidget *tabs = ui->tabWidget_analyseBereich;
    QWidget *configuration = nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(ui->toolButton_pictureAnalyze))
            configuration = tabs->widget(i);
    if (!configuration || !tabs->isTabEnabled(tabs->indexOf(configuration))) {
        m_missed << QStringLiteral("Hauptfenster – Analyse – Konfiguration");
        return;
    }
    // Databases ticked on the page before, named below the client as the practitioner goes on.
    const QStringList ticked{QStringLiteral("Aminosaeuren.pro"), QStringLiteral("Bachblueten.pro"),
                             QStringLiteral("Aetherische_Oele.pro"), QStringLiteral("Astrologische_Haeuser.pro"),
                             QStringLiteral("Zehn.pro")};
    int found = 0;
    for (const QString &name : ticked)
        for (QTreeWidgetItem *item : ui->treeWidget->findItems(name, Qt::MatchExactly | Qt::MatchRecursive)) {
            item->setCheckState(0, Qt::Checked);
            ++found;
        }
    if (found < 2)
        m_missed << QStringLiteral("Hauptfenster – Analyse – gewählte Datenbanken");
    ui->pushButton_continueAfterChooseDatabases->click();
    settleWindow(camera);
    tabs->setCurrentWidget(configuration);
    if (ui->comboBox_ebenenModus->count() > 0 && ui->comboBox_ebenenModus->currentIndex() < 0)
        ui->comboBox_ebenenModus->setCurrentIndex(0);
    if (ui->comboBox_ebenenModus->currentIndex() < 0)
        m_missed << QStringLiteral("Hauptfenster – Analyse – Ebenen-System");
    const QString prefix = QStringLiteral("Hauptfenster – Analyse – %1 – ").arg(plain(tabs->tabText(tabs->currentIndex())));
    for (QToolButton *mode : {ui->toolButton_pictureAnalyze, ui->toolButton_liveVideoAnalyze}) {
        mode->click();
        settleWindow(camera);
        visitWindow(prefix + plain(mode->text()), camera);
        // Without a camera the practitioner analyses a picture from the disk, which is shown.
        if (mode == ui->toolButton_pictureAnalyze && loadAnalysisPicture(camera)) {
            visitWindow(prefix + plain(mode->text()) + QStringLiteral(" – Bild geladen"), camera);
            ui->pushButton_removePictureAnalysis->click();
            settleWindow(camera);
        }
    }
}

// A photograph of the client from the disk as the analysis picture, through the button "Bild
// von Festplatte laden" and the file chooser.
bool WindowTour::loadAnalysisPicture(Camera *camera)
{
    const QString path = QDir(TestHome::documents()).filePath(QStringLiteral("Muster_Erika.png"));
    QImage photo(1600, 1200, QImage::Format_RGB32);
    {
        QPainter painter(&photo);
        QLinearGradient sky(0, 0, 0, photo.height());
        sky.setColorAt(0, QColor(150, 190, 220));
        sky.setColorAt(1, QColor(70, 110, 80));
        painter.fillRect(photo.rect(), sky);
        painter.setBrush(QColor(225, 190, 160));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(600, 250, 400, 520));
        painter.setBrush(QColor(60, 70, 120));
        painter.drawRoundedRect(QRect(420, 760, 760, 440), 120, 120);
    }
    ScriptedPrompts prompts;
    prompts.setLenient(true);
    prompts.expectFile(photo.save(path) ? path : QString());
    camera->form()->pushButton_loadAnalysisPicture->click();
    settleWindow(camera);
    if (prompts.pending() == 0 && camera->isAnalysisPictureChosen())
        return true;
    m_missed << QStringLiteral("Hauptfenster – Analyse – Bild von Festplatte laden");
    return false;
}

// The send list's delete question (cancelled), and the preview of a running sending.
void WindowTour::sendListDialogs(Camera *camera)
{
    Senden *senden = camera->sendenWidget();
    if (!senden) {
        m_missed << QStringLiteral("Sendung löschen");
        return;
    }
    Ui_Senden *form = senden->form();
    camera->form()->toolButton_Projektion->click();
    form->tabWidget_Senden->setCurrentWidget(form->tableWidget_sendeTabelle->parentWidget());
    for (QWidget *up = form->tableWidget_sendeTabelle; up; up = up->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(up->parentWidget() ? up->parentWidget()->parentWidget() : nullptr);
            tabs == form->tabWidget_Senden)
            tabs->setCurrentWidget(up);
    settleWindow(camera);
    QTableWidget *list = form->tableWidget_sendeTabelle;
    QPushButton *remove = list->rowCount() > 0 ? rowButton(list, 0, 12) : nullptr;
    if (remove)
        visitModals({{QStringLiteral("Sendung löschen"), {}}}, [remove] { remove->click(); });
    else
        m_missed << QStringLiteral("Sendung löschen");
    QPushButton *filing = list->rowCount() > 0 ? rowButton(list, 0, 9) : nullptr;
    if (filing)
        visitModal(QStringLiteral("Ablageoptionen"), [filing] { filing->click(); });
    else
        m_missed << QStringLiteral("Ablageoptionen");
    QPushButton *preview = list->rowCount() > 0 ? rowButton(list, 0, 8) : nullptr;
    if (preview) {
        preview->click();
        settleWindow(camera);
    }
    if (QDialog *dialog = senden->sendungPreviewDialog(); dialog && dialog->isVisible()) {
        visitWindow(QStringLiteral("Sendungsvorschau"), dialog);
        dialog->close();
        settleWindow(camera);
    } else {
        m_missed << QStringLiteral("Sendungsvorschau");
    }
}

// The calendar a date field opens: the staggered sending's later start.
void WindowTour::calendarPopup(Camera *camera)
{
    Senden *senden = camera->sendenWidget();
    if (!senden) {
        m_missed << QStringLiteral("Kalender");
        return;
    }
    Ui_Senden *form = senden->form();
    camera->form()->toolButton_Projektion->click();
    form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
    form->toolButton_staggered->click();
    if (!form->checkBox_later_Staffel->isChecked())
        form->checkBox_later_Staffel->click();
    settleWindow(camera);
    QDateTimeEdit *field = nullptr;
    for (QDateTimeEdit *edit : form->tab_configuration->findChildren<QDateTimeEdit *>())
        if (!field && edit->calendarPopup() && edit->isVisible() && edit->isEnabled())
            field = edit;
    QWidget *popup = nullptr;
    if (field) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 6, field->height() / 2));
        settleWindow(nullptr);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->findChild<QCalendarWidget *>() && window != camera)
                popup = window;
    }
    if (popup) {
        visitWindow(QStringLiteral("Kalender"), popup);
        popup->close();
    } else {
        m_missed << QStringLiteral("Kalender");
    }
    form->checkBox_now_Staffel->click();
    form->toolButton_immediate->click();
    settleWindow(camera);
}

// The spreadsheet export of the open database with its file dialog and success box, and the
// result of the database check.
void WindowTour::databaseEditorDialogs(Camera *camera)
{
    Editor *editor = camera->editorWidget();
    if (!editor) {
        m_missed << QStringLiteral("Datenbank-Editor – Dialoge");
        return;
    }
    Ui::Editor *ui = editor->form();
    ui->toolButton_chooseExcel->click();
    settleWindow(camera);
    const QString workbook = QDir(AppPaths::ensureFolder(AppPaths::Folder::Databases)).filePath(QStringLiteral("../Export.xlsx"));
    visitModals({{QStringLiteral("XLSX speichern"),
                  [workbook](QDialog *dialog) {
                      if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                          files->selectFile(QDir::cleanPath(workbook));
                          QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
                      }
                  }},
                 {QStringLiteral("Export erfolgreich"), {}}},
                [ui] { ui->toolButton_excelExport->click(); });
    ui->toolButton_chooseOrganizer->click();
    settleWindow(camera);
    visitModals({{QStringLiteral("Datenbanken prüfen – Ergebnis"), {}}},
                [ui] { ui->pushButton_checkDatabases->click(); });
    if (DBChecker *checker = editor->dbChecker(); checker && checker->isVisible())
        checker->close();
    ui->toolButton_chooseEditor->click();
    settleWindow(camera);
}

// The picture-source dialog of the image analysis on each of its pages ("Kamera", "Bild wählen",
// "Text"); a description on the text page is analysed, which draws the values.
void WindowTour::pictureSourceDialog(Camera *camera)
{
    BildanalyseModul *module = camera->bildanalyseModulWidget();
    auto *run = module ? module->findChild<QPushButton *>(QStringLiteral("pushButton_runAnalysis")) : nullptr;
    if (!run || !run->isVisible()) {
        m_missed << QStringLiteral("Bildquelle");
        return;
    }
    const QStringList pages{QStringLiteral("Kamera"), QStringLiteral("Bild wählen"), QStringLiteral("Text")};
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    bool shown = false;
    dialogs.answer([&](QDialog *dialog) {
        auto *source = qobject_cast<BildanalyseCaptureDialog *>(dialog);
        if (!source) {
            dialog->reject();
            return;
        }
        shown = true;
        for (int page = 0; page < 3; ++page) {
            if (QAbstractButton *button = source->sourceButtons->button(page))
                button->click();
            visitWindow(QStringLiteral("Bildquelle – ") + pages.at(page), source);
        }
        source->descriptionEdit->setPlainText(QStringLiteral("Erika Muster, Frau, Innere Organe"));
        source->analyseButton->click();
        if (source->isVisible())
            source->reject();
    });
    // The values are drawn at random: the same ones in every tour, so that every tour meets the
    // same colours of the evaluation and of the harmonization run over it.
    Random::setSeed(20260315);
    run->click();
    dialogs.discardUnused();
    if (!shown)
        m_missed << QStringLiteral("Bildquelle");
    // The values follow the progress shown over the view.
    (void)QTest::qWaitFor(
        [this, camera] {
            if (m_clock)
                m_clock->advanceMSecs(250);
            return !camera->hasPendingBildanalyseResult();
        },
        2 * 60 * 1000);
    Random::reset();
    settleWindow(camera);
}

// The filing page hands its ticked rows to the sending window: the box "Daten in Ablage" asks
// what becomes of them; it is cancelled.
void WindowTour::filingHandOver(Camera *camera)
{
    camera->form()->toolButton_Ablage->click();
    settleWindow(camera);
    QList<DatenbankForm> rows;
    for (const char *text : {"Arnica montana", "Belladonna"}) {
        DatenbankForm row;
        row.datenbankName = QStringLiteral("Zehn.pro");
        row.text = QString::fromLatin1(text);
        row.beschreibung = QStringLiteral("Beschreibung");
        rows << row;
    }
    camera->ablage().ablageList = rows;
    camera->createTableWidgetAblage();
    for (int i = 0; i < rows.size(); ++i)
        camera->setAblageRowTicked(i, true);
    settleWindow(camera);
    auto *handOver = qobject_cast<QAbstractButton *>(formObject(camera, QStringLiteral("toolButton_UebernahmeInSendebereich")));
    if (handOver && handOver->isVisible())
        visitModals({{QStringLiteral("Daten in Ablage"), {}}}, [handOver] { handOver->click(); });
    else
        m_missed << QStringLiteral("Daten in Ablage");
    camera->ablage().ablageList.clear();
    camera->createTableWidgetAblage();
    settleWindow(camera);
}

// The welcome page's button of a client without a number whose name holds a comma: the page
// looks the client up by name and cannot split it, which a box tells.
void WindowTour::welcomeClientWithoutNumber(Camera *camera)
{
    camera->form()->toolButton_Welcome->click();
    settleWindow(camera);
    QToolButton *client = nullptr;
    if (auto *list = camera->form()->widget_15->findChild<QScrollArea *>(); list && list->widget())
        for (auto *button : list->widget()->findChildren<ShortenedToolButton *>())
            if (button->property("klientNummer").toInt() == 0 && button->wholeText().count(QStringLiteral(", ")) > 1)
                client = button;
    if (client && client->isVisible())
        visitModals({{QStringLiteral("Willkommen – Klient ohne Nummer"), {}}}, [client] { client->click(); });
    else
        m_missed << QStringLiteral("Willkommen – Klient ohne Nummer");
}

namespace {

// The server's list of the practitioner's own files in the cloud.
QByteArray cloudFileList()
{
    QByteArrayList entries;
    for (const char *name : {"Eigene_Mittel.pro", "Bachblueten_Auswahl.pro"})
        entries << QByteArray(R"({"fileName":")") + name + R"(","lastModified":"2026-03-02 09:30:00","type":"",)"
                       + R"("path":"Qivo_KVY_Server/SyncFiles/u1/)" + name + R"("})";
    return '[' + entries.join(',') + ']';
}

} // namespace

// The box a second start of the program shows before it ends.
void WindowTour::secondStartBox()
{
    visitModals({{QStringLiteral("Zweiter Start"), {}}}, [] { showSecondInstanceBox(); });
}

// A region chosen in the template editor, its inspector with each section open alone, then all
// of them together; the sections close again afterwards.
void WindowTour::templateEditorInspector(BildanalyseModul *module)
{
    Ui::BildanalyseModul *ui = module->form();
    {
        // The evaluation's values go with the switch to the editor, which the practitioner
        // confirms (asked only where an evaluation has them).
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        if (module->activeView() == 1 && !module->templateData().imageData.isEmpty() && module->regionCount() > 0
            && module->analysisValues().size() == module->regionCount())
            prompts.expectMessageChoosing(QStringLiteral("Vorlage bearbeiten"), QStringLiteral("Analyse verwerfen"));
        ui->pushButton_viewEdit->click();
    }
    settleWindow(module->window());
    const QString prefix = QStringLiteral("Bildanalyse – Vorlagen-Editor – Region gewählt – ");
    if (module->regionCount() < 3) {
        m_missed << prefix + QStringLiteral("Region");
        return;
    }
    module->showInspectorForRegion(2);
    QToolButton *berechnung = ui->toolButton_editorInspectorBerechnung;
    const auto open = [&](bool label, bool regions, bool calculation) {
        if (berechnung->isChecked() != calculation)
            berechnung->click();
        ui->groupBox_inspectorBeschriftung->setChecked(label);
        ui->groupBox_inspectorRegionen->setChecked(regions);
        if (ui->groupBox_inspectorBerechnung->isVisible())
            ui->groupBox_inspectorBerechnung->setChecked(calculation);
        settleWindow(module->window());
    };
    const struct
    {
        QGroupBox *section;
        bool label, regions, calculation;
    } sections[] = {{ui->groupBox_inspectorBeschriftung, true, false, false},
                    {ui->groupBox_inspectorRegionen, false, true, false},
                    {ui->groupBox_inspectorBerechnung, false, false, true}};
    for (const auto &section : sections) {
        open(section.label, section.regions, section.calculation);
        if (!section.section->isVisible() || !section.section->isChecked()) {
            m_missed << prefix + plain(section.section->title());
            continue;
        }
        visitWindow(prefix + plain(section.section->title()), module->window());
    }
    open(true, true, true);
    visitWindow(prefix + QStringLiteral("alle Abschnitte"), module->window());
    open(false, false, false);
}

// A free text and a free picture placed on the template with their tools, each shown in the
// inspector's panel; both are deleted again.
void WindowTour::freeTextPanels(BildanalyseModul *module)
{
    Ui::BildanalyseModul *ui = module->form();
    ui->pushButton_viewEdit->click();
    settleWindow(module->window());
    QGraphicsScene *scene = module->editorGraphicsScene();
    if (!scene || scene->sceneRect().isEmpty()) {
        m_missed << QStringLiteral("Bildanalyse – Vorlagen-Editor – Freitext");
        return;
    }
    const QRectF area = scene->sceneRect();
    // Both in the free room at the picture's left, away from the regions' labels.
    module->addFreeText(area.topLeft() + QPointF(area.width() * 0.03, area.height() * 0.85));
    // The text is typed in place, then the practitioner turns to the panel.
    if (QGraphicsItem *editing = scene->focusItem())
        editing->clearFocus();
    visitWindow(QStringLiteral("Bildanalyse – Vorlagen-Editor – Freitext"), module->window());
    const int text = module->currentEditorFreeText();

    const QString logo = QDir(TestHome::documents()).filePath(QStringLiteral("Praxislogo.png"));
    QImage picture(240, 120, QImage::Format_ARGB32);
    picture.fill(QColor(40, 90, 150));
    {
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        prompts.expectFile(picture.save(logo) ? logo : QString());
        module->addFreeImage(area.topLeft() + QPointF(area.width() * 0.03, area.height() * 0.3));
    }
    if (module->currentEditorFreeText() >= 0 && module->currentEditorFreeText() != text) {
        visitWindow(QStringLiteral("Bildanalyse – Vorlagen-Editor – Freibild"), module->window());
        module->deleteSelectedFreeText();
    } else {
        m_missed << QStringLiteral("Bildanalyse – Vorlagen-Editor – Freibild");
    }
    if (text >= 0) {
        module->showInspectorForFreeText(text);
        module->deleteSelectedFreeText();
    }
    settleWindow(module->window());
}

// The evaluation after the practitioner pressed its fit button.
void WindowTour::evaluationFitted(BildanalyseModul *module)
{
    Ui::BildanalyseModul *ui = module->form();
    if (!ui->pushButton_analyseFitInView->isVisible()) {
        m_missed << QStringLiteral("Bildanalyse – Auswertung eingepasst (Frau)");
        return;
    }
    ui->pushButton_analyseFitInView->click();
    visitWindow(QStringLiteral("Bildanalyse – Auswertung eingepasst (Frau)"), module->window());
}

// One step of the box of a field being loaded: its text tells the progress in lines of their own.
void WindowTour::fieldLoadingProgress(Senden *senden)
{
    QProgressDialog *popup = senden->fieldLoadingPopup();
    if (!popup || !senden->popupTimer()) {
        m_missed << QStringLiteral("Feld wird geladen – Fortschritt");
        return;
    }
    QMetaObject::invokeMethod(senden->popupTimer(), "timeout", Qt::DirectConnection);
    if (senden->fieldLoadingPopup() == popup && popup->isVisible())
        visitWindow(QStringLiteral("Feld wird geladen – Fortschritt"), popup);
    else
        m_missed << QStringLiteral("Feld wird geladen – Fortschritt");
}

namespace {

// Result rows as an analysis hands them into print, with the shares of a level system of the
// shipped set and every part of the row printed.
QList<DatenbankForm> printedResultRows()
{
    const struct
    {
        const char *system;
        const char *text;
        QList<quint32> shares;
    } rows[] = {{"Dr_Velmarek.json", "Arnica montana C30", {62, 3, 20, 2, 13}},
                {"9-Ebenen-Coaching.json", "Bach-Blüte Nr. 12 Gentian", {30, 4, 18, 2, 12, 9, 3, 15, 7}},
                {"Elemente.json", "Solarplexuschakra harmonisieren", {20, 20, 20, 20, 20}}};
    QList<DatenbankForm> printed;
    for (const auto &row : rows) {
        DatenbankForm entry;
        if (LevelSystemFiles::loadLevelSystem(QString::fromLatin1(row.system), &entry.ebenenSystem)
            != LevelSystemFiles::LoadResult::Loaded)
            continue;
        entry.datenbankName = QStringLiteral("Zehn.pro");
        entry.text = QString::fromUtf8(row.text);
        entry.beschreibung = QStringLiteral("Beschreibung des Eintrags");
        entry.intensity = 7;
        entry.isBildForPrint = false;
        entry.ebenenProzente = row.shares;
        printed << entry;
    }
    return printed;
}

} // namespace

// --- States of the main pages with real amounts of data, and at the largest font size ----------

namespace {

// The client a second row of the send list is made for.
KlientStruct secondClient()
{
    KlientStruct client;
    client.nummer = 0;
    client.anrede = QStringLiteral("Frau");
    client.vorname = QStringLiteral("Anna");
    client.nachname = QStringLiteral("von Berg, geb. Alt");
    return client;
}

// A photo of a device as the practitioner takes it.
QPixmap devicePhoto(const QColor &colour)
{
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(235, 232, 225));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(70, 40, 180, 160), 24, 24);
    return QPixmap::fromImage(photo);
}

} // namespace

// A running sending taken into print with its protocol, with result rows that print their
// level pie, bar and legend: the page preview shows the document as it prints.
void WindowTour::printedProtocolCharts(Camera *camera)
{
    const QString name = QStringLiteral("Seitenvorschau – Protokoll mit Diagrammen");
    Senden *senden = camera->sendenWidget();
    QTableWidget *list = senden ? senden->form()->tableWidget_sendeTabelle : nullptr;
    QPushButton *preview = list && list->rowCount() > 0 ? rowButton(list, 0, 8) : nullptr;
    const QString sending = preview ? preview->property("fileNameString").toString() : QString();
    const QList<DatenbankForm> rows = printedResultRows();
    if (sending.isEmpty() || rows.size() < 3) {
        m_missed << name;
        return;
    }
    // The sending's protocol with the result rows in place of the sending's own.
    camera->slotAppendSendungAnDruckProtokoll(sending);
    camera->printList() = rows;
    camera->createTableWidgetSelectionPrintTable();
    camera->createPrintPreview();
    settleWindow(camera);
    // Each page of the preview as the practitioner pages through it.
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    int pages = 0;
    dialogs.answer([&](QDialog *dialog) {
        auto *preview = dialog->findChild<QPrintPreviewWidget *>();
        for (int page = 1; preview && page <= preview->pageCount(); ++page) {
            preview->setCurrentPage(page);
            visitWindow(name + QStringLiteral(" – Seite %1").arg(page), dialog);
            ++pages;
        }
        dialog->reject();
    });
    camera->showPrintPagePreviewDialog();
    dialogs.discardUnused();
    if (pages == 0)
        m_missed << name;
    camera->printList().clear();
    camera->createTableWidgetSelectionPrintTable();
    camera->createPrintPreview();
    settleWindow(camera);
}

void WindowTour::prepareDeviceRegister()
{
    QList<SingleDeviceStruct> devices;
    const struct
    {
        const char *name;
        const char *rate;
        QColor colour;
        bool input;
        bool output;
        bool amplifier;
    } shipped[] = {
        {"Orgon-Akkumulator (Wohnzimmer)", "47.11.23.5", QColor(90, 60, 40), false, true, true},
        {"Cheops-Pyramide aus Kupfer", "12.89.33", QColor(190, 120, 50), true, false, false},
        {"Bergkristall-Druse vom Dachboden", "3.3.90.41.7", QColor(200, 210, 230), true, true, false},
    };
    for (const auto &entry : shipped) {
        SingleDeviceStruct device;
        device.name = QString::fromUtf8(entry.name);
        device.rate = QString::fromLatin1(entry.rate);
        device.picture = devicePhoto(entry.colour);
        device.input = entry.input;
        device.output = entry.output;
        device.amplifier = entry.amplifier;
        devices << device;
    }
    if (!DeviceFile::write(DeviceFile::filePath(), devices))
        m_missed << QStringLiteral("Externe Geräte – gespeicherte Geräte");
}

void WindowTour::chooseFontScale(Camera *camera, int percent, const QString &visitName)
{
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    bool chosen = false;
    dialogs.answer([&](QDialog *dialog) {
        auto *slider = dialog->findChild<QSlider *>();
        if (!slider) {
            dialog->reject();
            return;
        }
        slider->setValue(percent);
        if (!visitName.isEmpty())
            visitWindow(visitName, dialog);
        chosen = DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
        if (!chosen)
            dialog->reject();
    });
    if (QAction *action = camera->form()->actionFontScale)
        action->trigger();
    dialogs.discardUnused();
    if (!chosen)
        m_missed << QStringLiteral("Schriftgröße %1 %").arg(percent);
    settleWindow(camera);
}

void WindowTour::largeFontPages(Camera *camera)
{
    chooseFontScale(camera, 150, QStringLiteral("Schriftgröße"));
    // A tour at the largest type has met every page so already.
    const int percent = qRound(m_fontScale * 100);
    if (percent == 150)
        return;
    mainWindowPages(camera, QStringLiteral("Hauptfenster 150 %"));
    chooseFontScale(camera, percent);
}

void WindowTour::sendListRunning(Camera *camera)
{
    Senden *senden = camera->sendenWidget();
    if (!senden || !m_clock) {
        m_missed << QStringLiteral("Senden – Sendeliste, Sendungen laufen");
        return;
    }
    Ui_Senden *form = senden->form();
    camera->form()->toolButton_Projektion->click();
    settleWindow(camera);
    // Sendings under the names the program gives them: an immediate one of a day for each of
    // two clients, and a staggered one of a day; the tour's permanent one runs beside them.
    const KlientStruct tourClient = camera->currentKlient();
    const auto start = [&](QToolButton *kind) {
        fillSendingEditor(senden);
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        kind->click();
        if (kind == form->toolButton_immediate) {
            form->spinBox_sofortSendungTage->setValue(0);
            form->spinBox_sofortSendungStunden->setValue(20);
            form->spinBox_sofortSendungMinuten->setValue(0);
        } else {
            form->spinBox_years_Staffel->setValue(0);
            form->spinBox_months_Staffel->setValue(0);
            form->spinBox_weeks_Staffel->setValue(0);
            form->spinBox_days_Staffel->setValue(1);
        }
        const int rows = form->tableWidget_sendeTabelle->rowCount();
        form->pushButton_startBroadcasting->click();
        settleWindow(camera);
        if (senden->fieldLoadingPopup())
            finishFieldLoading(senden);
        return form->tableWidget_sendeTabelle->rowCount() > rows;
    };
    int started = 0;
    started += start(form->toolButton_immediate) ? 1 : 0;
    started += start(form->toolButton_staggered) ? 1 : 0;
    chooseClient(camera, secondClient());
    started += start(form->toolButton_immediate) ? 1 : 0;
    chooseClient(camera, tourClient);
    // A home whose clients cannot be stored with a sending (the names of a hostile register)
    // starts fewer; the list is visited with those that run.
    if (started == 0)
        m_missed << QStringLiteral("Senden – Sendeliste, keine Sendung gestartet");
    // The next morning at ten: the sendings of a day, and the staggered one since its start at
    // eight, stand past a tenth.
    m_clock->set(QDateTime(m_clock->now().date().addDays(1), QTime(10, 0)));
    QTableWidget *list = form->tableWidget_sendeTabelle;
    for (QWidget *up = list; up; up = up->parentWidget())
        if (up->parentWidget() && up->parentWidget()->parentWidget() == form->tabWidget_Senden)
            form->tabWidget_Senden->setCurrentWidget(up);
    settleWindow(camera);
    // The rows take their next beat on the clock and show where they stand.
    const auto pastATenth = [list, started] {
        int running = 0;
        for (int row = 0; row < list->rowCount(); ++row) {
            static const QRegularExpression percent(QStringLiteral("(\\d+)\\s*%"));
            for (const QLabel *label : list->cellWidget(row, 5) ? list->cellWidget(row, 5)->findChildren<QLabel *>()
                                                                 : QList<QLabel *>()) {
                const QRegularExpressionMatch match = percent.match(label->text());
                if (match.hasMatch() && match.captured(1).toInt() >= 10)
                    ++running;
            }
        }
        return running >= started;
    };
    if (!QTest::qWaitFor(pastATenth, 60 * 1000))
        m_missed << QStringLiteral("Senden – Sendeliste, Sendungen über 10 %");
    visitWindow(QStringLiteral("Hauptfenster – Senden – Sendeliste, Sendungen laufen"), camera);
    form->tabWidget_Senden->setCurrentIndex(0);
    settleWindow(camera);
}

void WindowTour::levelEditor(Camera *camera)
{
    Ui::Camera *ui = camera->form();
    ui->toolButton_Analyse->click();
    ui->pushButton_radionischeAnalyse->click();
    settleWindow(camera);
    QTabWidget *tabs = ui->tabWidget_analyseBereich;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(ui->pushButton_startEbenenEditor))
            tabs->setCurrentIndex(i);
    settleWindow(camera);
    QPushButton *open = ui->pushButton_startEbenenEditor;
    if (!open->isVisible() || !open->isEnabled()) {
        m_missed << QStringLiteral("Ebenen-Editor");
        return;
    }
    visitModal(QStringLiteral("Ebenen-Editor"), [open] { open->click(); });
}

void WindowTour::deviceRegisterRows(Camera *camera)
{
    ExternDevices *devices = camera->externDevicesWidget();
    if (!devices || !showToolTabOf(camera, devices)) {
        m_missed << QStringLiteral("Externe Geräte – gespeicherte Geräte");
        return;
    }
    visitWindow(QStringLiteral("Externe Geräte – gespeicherte Geräte"), camera);
}

void WindowTour::databaseCheckFindings(Camera *camera)
{
    Editor *editor = camera->editorWidget();
    if (!editor) {
        m_missed << QStringLiteral("Datenbanken prüfen – Befunde");
        return;
    }
    // Beside the shipped databases: one whose pages were overwritten, one without entries and
    // one whose table lacks the columns of a remedy database.
    const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
    const QString broken = folder + QStringLiteral("/Bachblueten_alt.pro");
    const QString empty = folder + QStringLiteral("/Eigene_Mittel_leer.pro");
    const QString partial = folder + QStringLiteral("/Organe_Import.pro");
    {
        QFile file(broken);
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray bytes("SQLite format 3");
            bytes.append('\0');
            bytes.append(QByteArray(4080, '\x5a'));
            file.write(bytes);
        }
    }
    ProFixture::writeDatabase(empty, QStringLiteral("table1"), {});
    ClientDbFixture::run(partial, {QStringLiteral("CREATE TABLE table1 (column1 TEXT, column2 TEXT)"),
                                   QStringLiteral("INSERT INTO table1 VALUES ('Leber', 'Entgiftung')")});
    Ui::Editor *ui = editor->form();
    ui->toolButton_chooseOrganizer->click();
    settleWindow(camera);
    ui->pushButton_checkDatabases->click();
    DBChecker *checker = editor->dbChecker();
    if (!checker || !QTest::qWaitFor([checker] { return checker->isVisible(); }, 3 * 60 * 1000)) {
        m_missed << QStringLiteral("Datenbanken prüfen – Befunde");
    } else {
        visitWindow(QStringLiteral("Datenbanken prüfen – Befunde"), checker);
        checker->close();
    }
    for (const QString &path : {broken, empty, partial})
        QFile::remove(path);
    ui->toolButton_chooseEditor->click();
    settleWindow(camera);
}

void WindowTour::filledResultTables(Camera *camera)
{
    // Rows as an analysis over several shipped databases gives them: long database names that
    // begin alike, descriptions and send texts, the level split of the chosen level system.
    SingleEbeneStruct levels;
    levels.name = QStringLiteral("Körper, Seele, Geist");
    levels.ebenen = {{QStringLiteral("Physischer Körper"), QStringLiteral("#c0392b")},
                     {QStringLiteral("Emotionalkörper"), QStringLiteral("#2980b9")},
                     {QStringLiteral("Mentalkörper"), QStringLiteral("#27ae60")}};
    const struct
    {
        const char *database;
        const char *text;
        const char *description;
        const char *sendText;
    } entries[] = {
        {"Homoeopathie Einzelmittel.pro", "Arnica montana", "Bei Prellungen, Zerrungen und nach Verletzungen",
         "Heilung der Gewebe"},
        {"Homoeopathie Komplexmittel.pro", "Nux vomica Komplex", "Verdauung, Überreizung, Schlaf", "Ruhe und Ordnung"},
        {"Sternzeichen und Planeten.pro", "Saturn", "Struktur, Grenzen, Ausdauer", "Vertrauen in die Zeit"},
        {"Sternzeichen und Aszendenten.pro", "Waage", "Ausgleich, Harmonie, Beziehung", "Gleichgewicht"},
        {"Bachblüten.pro", "Gentian", "Entmutigung nach Rückschlägen", "Zuversicht"},
    };
    QList<DatenbankForm> rows;
    int intensity = 87;
    for (const auto &entry : entries) {
        DatenbankForm row;
        row.datenbankName = QString::fromUtf8(entry.database);
        row.text = QString::fromUtf8(entry.text);
        row.beschreibung = QString::fromUtf8(entry.description);
        row.sendeText = QString::fromUtf8(entry.sendText);
        row.intensity = intensity;
        intensity -= 11;
        row.potenz = QStringLiteral("C30");
        row.ebenenSystem = levels;
        row.ebenenProzente = {50, 30, 20};
        rows << row;
    }
    Ui::Camera *ui = camera->form();
    ui->toolButton_Analyse->click();
    settleWindow(camera);
    GlobalValues::currentResultList() = rows;
    camera->createTableWidgetResult();
    QTabWidget *tabs = ui->tabWidget_analyseBereich;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(ui->tableWidgetResult) && tabs->isTabEnabled(i))
            tabs->setCurrentIndex(i);
    settleWindow(camera);
    if (ui->tableWidgetResult->isVisible())
        visitWindow(QStringLiteral("Hauptfenster – Analyse – Resultate (gefüllt)"), camera);
    else
        m_missed << QStringLiteral("Hauptfenster – Analyse – Resultate (gefüllt)");

    ui->toolButton_Ablage->click();
    camera->ablage().ablageList = rows;
    camera->createTableWidgetAblage();
    settleWindow(camera);
    visitWindow(QStringLiteral("Hauptfenster – Ablage (gefüllt)"), camera);
    camera->ablage().ablageList.clear();
    camera->createTableWidgetAblage();
    GlobalValues::currentResultList().clear();
    camera->createTableWidgetResult();
    settleWindow(camera);
}

void WindowTour::followUpOneMeasurement(Camera *camera)
{
    // An analysis of this evening with no follow-up test yet: one measurement of each result;
    // then the same analysis after a year of monthly follow-up tests, a column of dates each.
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    const QList<std::pair<QString, int>> states{{QStringLiteral("Folgeanalyse – eine Messung"), 1},
                                                {QStringLiteral("Folgeanalyse – ein Jahr"), 13}};
    for (const auto &[name, tests] : states) {
        QJsonObject document;
        for (int t = 0; t < tests; ++t) {
            QJsonObject destination;
            const char *const results[] = {"Arnica montana", "Nux vomica Komplex", "Saturn"};
            for (int i = 0; i < 3; ++i)
                destination.insert(FollowUpDocument::rowKey(i),
                                   QJsonObject{{"text", QString::fromUtf8(results[i])},
                                               {"datenbankName", QStringLiteral("Homoeopathie Einzelmittel.pro")},
                                               {"intensity", std::max(0, 72 - 17 * i - 4 * t)},
                                               {"beschreibung", QStringLiteral("Beschreibung")},
                                               {"potenz", QStringLiteral("C30")}});
            const QDateTime measured = now.addMonths(t - tests + 1);
            document.insert(QStringLiteral("%1").arg(t + 1, 5, 10, QLatin1Char('0')),
                            QJsonObject{{"datum", measured.toString(Qt::ISODateWithMs)},
                                        {"destination", destination},
                                        {"target", QJsonObject{{"zeile0", QJsonObject{{"text", QStringLiteral("Muster_Erika")}}}}},
                                        {"focus", QJsonObject{{"zeile0", QJsonObject{{"text", QStringLiteral("Fokus:\nLeber")}}}}}});
        }
        QFile file(AppPaths::ensureFolder(AppPaths::Folder::Tests) + QStringLiteral("/Analyse_Muster_Erika.json"));
        if (!file.open(QIODevice::WriteOnly) || file.write(FollowUpDocument::toBytes(document)) <= 0) {
            m_missed << name;
            continue;
        }
        file.close();
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_Testwiederholung->click();
        settleWindow(camera);
        TestWiederholung *shown = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *followUp = qobject_cast<TestWiederholung *>(window);
            if (followUp && followUp->isVisible())
                shown = followUp;
        }
        if (!shown) {
            m_missed << name;
            continue;
        }
        (void)QTest::qWaitFor([shown] { return shown->isAnalysisListFilled(); }, 5 * 60 * 1000);
        visitWindow(name, shown);
        // The choice of what the print holds, over the year's results.
        if (tests > 1) {
            auto *print = shown->findChild<QAbstractButton *>(QStringLiteral("pushButton_print"));
            if (print)
                visitModal(QStringLiteral("Druck-Komponenten"), [print] { print->click(); });
            else
                m_missed << QStringLiteral("Druck-Komponenten");
        }
        shown->close();
        settleWindow(camera);
    }
}

void WindowTour::aboutBox(Camera *camera)
{
    PromptHandler *scripted = Prompt::setHandler(nullptr);
    visitModal(QStringLiteral("Über"), [camera] { camera->form()->actionAbout->trigger(); });
    Prompt::setHandler(scripted);
}

void WindowTour::run(const Visitor &visit)
{
    m_visit = visit;
    m_missed.clear();
    m_visited.clear();
    // One evening, so the sendings' schedules and the dates shown are the same in every run.
    FixedClock clock(QDateTime(QDate::currentDate(), QTime(20, 30)));
    m_clock = &clock;
    ScriptedPrompts prompts;
    prompts.setLenient(true);
    // Harmonizations as the table lists them: one running, one finished, one aborted.
    const QDateTime now = clock.now();
    const struct
    {
        const char *name;
        int type;
        int status;
    } harmonizations[] = {{"Leber und Galle", 0, 0}, {"Schlafqualität", 1, 2}, {"Verdauung nach dem Essen", 0, 3}};
    for (const auto &record : harmonizations) {
        HarmonizeTableEntry entry;
        entry.id = QString::fromUtf8(record.name).toLower().remove(QLatin1Char(' '));
        entry.name = QString::fromUtf8(record.name);
        entry.type = record.type;
        entry.status = record.status;
        entry.created = now.addSecs(-7200);
        entry.start = now.addSecs(-3600);
        entry.end = record.status == 0 ? now.addDays(1) : now.addSecs(-600);
        entry.schedule.name = entry.name;
        saveHarmonizeRecord(entry, nullptr);
    }
    // A database with a few entries for the entry choice.
    QList<QStringList> entries;
    for (int i = 1; i <= 10; ++i)
        entries << QStringList{QStringLiteral("Eintrag %1").arg(i), QStringLiteral("Beschreibung %1").arg(i), QString()};
    ProFixture::writeDatabase(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Zehn.pro"),
                              QStringLiteral("table1"), entries);
    // The client register, unless the test prepared one: the tour's client, one from an older
    // register without a number, a maiden name after a comma in the last name, one whose name is
    // longer than a column of the welcome page is wide, and the others of a practice, more than
    // a laptop's screen shows in a list.
    const QFileInfo clientRegister(clientDatabaseFilePath());
    QStringList registerSql{ClientDbFixture::currentTableSql(), ClientDbFixture::uniqueIndexSql(),
                            ClientDbFixture::insertSql(QStringLiteral("1"), QStringLiteral("Erika"), QStringLiteral("Muster")),
                            ClientDbFixture::insertSql(QStringLiteral("0"), QStringLiteral("Anna"),
                                                       QStringLiteral("von Berg, geb. Alt")),
                            ClientDbFixture::insertSql(QStringLiteral("2"), QStringLiteral("Maximiliane Theodora Friederike"),
                                                       QStringLiteral("Freifrau von Hohenstein-Wolkenburg zu Lichtenfels"))};
    const QStringList lastNames{QStringLiteral("Becker"), QStringLiteral("Fuchs-Kühn"), QStringLiteral("Hoffmann"),
                                QStringLiteral("Jäger"), QStringLiteral("Krüger"), QStringLiteral("Lehmann"),
                                QStringLiteral("Neumann"), QStringLiteral("Schäfer"), QStringLiteral("Vogel"),
                                QStringLiteral("Zimmermann")};
    const QStringList firstNames{QStringLiteral("Jörg"), QStringLiteral("Sabine"), QStringLiteral("Lukas")};
    int number = 3;
    for (const QString &last : lastNames)
        for (const QString &first : firstNames)
            registerSql << ClientDbFixture::insertSql(QString::number(number++), first, last);
    if (!clientRegister.exists() && !clientRegister.isSymLink() && !ClientDbFixture::run(clientDatabaseFilePath(), registerSql))
        m_missed << QStringLiteral("Klientenregister");
    // The tour's client has a picture of their own, which the analysis shows beside the client.
    const QString clientPicture =
        AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika/Profil_Picture.png");
    if (!QFileInfo::exists(clientPicture) && QDir().mkpath(QFileInfo(clientPicture).absolutePath())) {
        QImage portrait(240, 300, QImage::Format_RGB32);
        portrait.fill(QColor(150, 190, 220));
        QPainter painter(&portrait);
        painter.setBrush(QColor(225, 190, 160));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(70, 50, 100, 130));
        painter.end();
        if (!portrait.save(clientPicture))
            m_missed << QStringLiteral("Klientenbild");
    }
    // The vendor's server is the loopback stub: it lists two of the practitioner's files in the
    // cloud and refuses to remove them. While the main window's pages are visited it holds the
    // list back, so that the sync centre's tab shows its list being fetched in every tour.
    bool holdFileList = false;
    HttpStub server;
    server.setHandler([&holdFileList](const HttpStub::Request &request) {
        const QString order = request.field(QStringLiteral("Order"));
        if (order == QLatin1String("giveMeAllFilesOfThisUser") && holdFileList)
            return HttpStub::Response{200, {}, HttpStub::Response::Hold};
        if (order == QLatin1String("giveMeAllFilesOfThisUser"))
            return HttpStub::Response{200, cloudFileList()};
        if (order == QLatin1String("removeFiles"))
            return HttpStub::Response{200, "remove-failed"};
        return HttpStub::Response{404, {}};
    });
    if (server.listen()) {
        ServerSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        settings.accountKey = QStringLiteral("TOUR-7f3a");
        settings.write();
    } else {
        m_missed << QStringLiteral("Server");
    }
    prepareDeviceRegister();
    if (m_prepareHome)
        m_prepareHome();
    // The type size the practitioner stored, taken on at the start as the program takes it.
    const double typeBefore = detectFontScale();
    if (!qFuzzyCompare(m_fontScale, 1.0)) {
        writeFontScale(appSettingsFilePath(), m_fontScale);
        applyAppTypography(qApp, m_fontScale);
    }
    const std::unique_ptr<Camera> camera = constructMainWindow();
    // Plain http, as to a server on this computer.
    const QString transferMode = GlobalValues::transferMode();
    GlobalValues::transferMode() = QString::fromLatin1(GlobalValues::kTransferModeHttp);
    KlientStruct client;
    client.nummer = 1;
    client.anrede = QStringLiteral("Frau");
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    client.geburtsdatum = QStringLiteral("17.08.1964");
    client.strasse = QStringLiteral("Lindenweg 12");
    client.postleitzahl = QStringLiteral("62757");
    client.wohnort = QStringLiteral("Görlitz an der Neiße");
    if (m_adjustClient)
        m_adjustClient(client);
    chooseClient(camera.get(), client);
    // The main window's own size is that of its form; it may already have been shown larger.
    const QSize size = m_size.isEmpty() ? kMainWindowFormSize : m_size;
    camera->show();
    settleWindow(camera.get());
    if (m_maximised) {
        camera->setWindowState(Qt::WindowMaximized);
    } else {
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), size));
        // As the program keeps every window it shows inside its screen.
        fitWindowIntoScreen(camera.get());
    }
    settleWindow(camera.get());
    // A window manager frames the window anew some time after it left the maximised state, and
    // the application fits it again then: the pages are visited once that has happened. A
    // window that is never fitted again stays outside the screen and the check tells it.
    if (!m_maximised) {
        const QScreen *screen = camera->screen();
        (void)QTest::qWaitFor([&camera, screen] { return screen->availableGeometry().contains(camera->frameGeometry()); },
                              60 * 1000);
        settleWindow(camera.get());
    }

    sendingStates(camera.get());
    // The sync centre fetches its list as soon as its tab shows, not a moment later.
    if (SyncCenter *sync = camera->syncCenterWidget())
        sync->setRefreshDebounceMs(0);
    holdFileList = true;
    mainWindowPages(camera.get());
    holdFileList = false;
    server.releaseHeld(HttpStub::Response{200, cloudFileList()});
    analysisConfigurationModes(camera.get());
    sendKindPages(camera.get());
    sendListDialogs(camera.get());
    calendarPopup(camera.get());
    databaseEditorViews(camera.get());
    databaseEditorDialogs(camera.get());
    imageAnalysis(camera.get());
    if (BildanalyseModul *module = camera->bildanalyseModulWidget()) {
        templateEditorInspector(module);
        freeTextPanels(module);
    }
    followUpWindow(camera.get());
    toolPageDialogs(camera.get());
    clientDeleteQuestion(camera.get());
    welcomeClientWithoutNumber(camera.get());
    archiveQuestion(camera.get());
    filingHandOver(camera.get());
    entryChoice(camera.get());
    searchHitChoice(camera.get());
    printDialogs(camera.get());
    printedProtocolCharts(camera.get());
    levelEditor(camera.get());
    deviceRegisterRows(camera.get());
    databaseCheckFindings(camera.get());
    filledResultTables(camera.get());
    followUpOneMeasurement(camera.get());
    aboutBox(camera.get());
    newClientDialog(camera.get());
    settingsMenuDialogs(camera.get());
    recoveryDialog();
    sendListRunning(camera.get());
    largeFontPages(camera.get());
    promptBoxes(camera.get());
    secondStartBox();
    if (m_finalSteps)
        m_finalSteps(camera.get());
    camera->close();
    settleWindow(nullptr);
    if (!qFuzzyCompare(detectFontScale(), typeBefore))
        applyAppTypography(qApp, typeBefore);
    GlobalValues::transferMode() = transferMode;
    m_clock = nullptr;
}

void WindowTour::newClientDialog(Camera *camera)
{
    camera->form()->toolButton_Klient_Mainmenu->click();
    settleWindow(camera);
    auto *add = child<QPushButton>(camera, "pushButton_addClient");
    if (!add || !add->isVisible()) {
        m_missed << QStringLiteral("Neuen Klienten anlegen");
        return;
    }
    visitModal(QStringLiteral("Neuen Klienten anlegen"), [add] { add->click(); });
}

void WindowTour::settingsMenuDialogs(Camera *camera)
{
    PromptHandler *scripted = Prompt::setHandler(nullptr);
    visitModal(QStringLiteral("Backup-Einstellungen"), [camera] { camera->form()->actionBackup_Settings->trigger(); });
    // The first start offers the backup service in a box; its first button opens the settings
    // to set it up.
    visitModals({{QStringLiteral("Backup-Service"),
                  [](QDialog *dialog) {
                      if (!DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Backup-Service aktivieren")))
                          dialog->reject();
                  }},
                 {QStringLiteral("Backup-Service einrichten"), {}}},
                [camera] { camera->maybeOfferBackupSetup(); });
    visitModal(QStringLiteral("Wartung"), [camera] { camera->form()->actionMaintenance->trigger(); });
    if (auto *check = camera->findChild<QAction *>(QStringLiteral("actionClientDatabaseMaintenance"))) {
        visitModals({{QStringLiteral("Klientendatenbank prüfen"),
                      [this](QDialog *dialog) {
                          auto *run = dialog->findChild<QPushButton *>(QStringLiteral("runCheckButton"));
                          if (!run || !run->isEnabled()) {
                              m_missed << QStringLiteral("Klientendatenbank prüfen – geprüft");
                              return;
                          }
                          run->click();
                          visitWindow(QStringLiteral("Klientendatenbank prüfen – geprüft"), dialog);
                      }}},
                    [check] { check->trigger(); });
    } else {
        m_missed << QStringLiteral("Klientendatenbank prüfen");
    }
    Prompt::setHandler(scripted);
    // The directive editor stays open beside the main window.
    camera->form()->actionRadionc_Settings->trigger();
    settleWindow(camera);
    QWidget *editor = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("RadionikSettings"))
            editor = window;
    if (editor) {
        visitWindow(QStringLiteral("Radionik-Einstellungen"), editor);
        editor->close();
        settleWindow(camera);
    } else {
        m_missed << QStringLiteral("Radionik-Einstellungen");
    }
}

void WindowTour::recoveryDialog()
{
    // What the last run left: its crash report and an automatic save of the filing area.
    const QString report = AppPaths::crashReportPath();
    QDir().mkpath(QFileInfo(report).absolutePath());
    QFile reportFile(report);
    if (reportFile.open(QIODevice::WriteOnly))
        reportFile.write("Signal: SIGSEGV (Segmentation fault)\nZeit: 2026-03-02 09:29:58\n"
                         "Stapel:\n  #0 Camera::createTableWidgetAblage()\n  #1 Camera::onArchiveAblageTriggered()\n");
    reportFile.close();
    const QString saves = AppPaths::ensureFolder(AppPaths::Folder::AblagenRecovery);
    const QString save = saves + QStringLiteral("/2026-03-02_09-30-00___Ablage_QiVO_Muster_Erika.json");
    QFile file(save);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"ablageName":"Muster_Erika","ablageList":[]})");
    file.close();
    const QStringList pages{QStringLiteral("Bericht"), QStringLiteral("Wiederherstellen")};
    bool shown = false;
    DialogAnswerer dialogs;
    dialogs.setLenient(true);
    dialogs.answer([&](QDialog *dialog) {
        shown = true;
        auto *tabs = dialog->findChild<QTabWidget *>();
        for (int page = 0; tabs && page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            visitWindow(QStringLiteral("Wiederherstellung – ") + plain(tabs->tabText(page)), dialog);
        }
        if (!tabs)
            visitWindow(QStringLiteral("Wiederherstellung"), dialog);
        dialog->reject();
    });
    {
        RecoveryDialog recovery(nullptr);
        recovery.exec();
    }
    dialogs.discardUnused();
    if (!shown)
        m_missed << QStringLiteral("Wiederherstellung");
    QFile::remove(save);
    QFile::remove(report);
}
