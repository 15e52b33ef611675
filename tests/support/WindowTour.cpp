#include "WindowTour.h"

#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"

#include "analysis/TestWiederholung.h"
#include "capture/ExternDevices.h"
#include "network/SyncCenter.h"
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "clients/core/KlientStruct.h"
#include "editor/Editor.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/HarmonizeTableDialog.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "ui_BildanalyseModul.h"
#include "ui_Camera.h"
#include "ui_Senden.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

// Lets the window lay itself out and draw, with what it builds after its first paint.
void settle(QWidget *window)
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (window)
        (void)QTest::qWaitForWindowExposed(window);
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

WindowTour::WindowTour(QSize mainWindowSize) : m_size(mainWindowSize) {}

void WindowTour::visitWindow(const QString &name, QWidget *window)
{
    settle(window);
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
            settle(root->window());
            const QString tabName = plain(tabs->tabText(i));
            visitTabs(name + QStringLiteral(" – ") + (tabName.isEmpty() ? tabs->widget(i)->objectName() : tabName),
                      tabs->widget(i));
        }
        tabs->setCurrentIndex(before);
    }
}

void WindowTour::mainWindowPages(Camera *camera)
{
    for (const char *name : {"toolButton_Welcome", "toolButton_Analyse", "toolButton_Projektion",
                             "toolButton_Ablage", "toolButton_Werkzeuge", "toolButton_Klient_Mainmenu"}) {
        auto *button = qobject_cast<QAbstractButton *>(formObject(camera, QString::fromLatin1(name)));
        if (!button || !button->isVisible() || !button->isEnabled()) {
            m_missed << QStringLiteral("Hauptfenster – ") + QString::fromLatin1(name);
            continue;
        }
        button->click();
        settle(camera);
        visitTabs(QStringLiteral("Hauptfenster – ") + plain(button->text()),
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
        settle(camera);
        visitWindow(prefix + plain(button->text()), camera);
    }
    // The staggered page with a later start: its date field open for input.
    form->toolButton_staggered->click();
    if (!form->checkBox_later_Staffel->isChecked())
        form->checkBox_later_Staffel->click();
    settle(camera);
    visitWindow(prefix + plain(form->toolButton_staggered->text()) + QStringLiteral(" – ")
                    + plain(form->checkBox_later_Staffel->text()),
                camera);
    form->checkBox_now_Staffel->click();
    form->toolButton_immediate->click();
    form->tabWidget_Senden->setCurrentIndex(tab);
    settle(camera);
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
    settle(camera);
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
    visitWindow(QStringLiteral("Bildanalyse – Auswertung (Frau)"), camera);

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
        QList<int> values;
        for (int i = 0; i < module->regionCount(); ++i)
            values << 20 + (i * 37) % 70;
        module->setAnalysisValuesFromCamera(values);
        settle(camera);
        if (ui->pushButton_harmonize->isVisible() && ui->pushButton_harmonize->isEnabled())
            visitModal(QStringLiteral("Harmonisierung starten"), [ui] { ui->pushButton_harmonize->click(); });
        else
            m_missed << QStringLiteral("Harmonisierung starten");
    }

    if (ui->pushButton_exportImage->isVisible() && ui->pushButton_exportImage->isEnabled())
        visitModal(QStringLiteral("Bild exportieren"), [ui] { ui->pushButton_exportImage->click(); });
    else
        m_missed << QStringLiteral("Bild exportieren");

    ui->pushButton_viewEdit->click();
}

void WindowTour::followUpWindow(Camera *camera)
{
    camera->form()->toolButton_Analyse->click();
    camera->form()->pushButton_Testwiederholung->click();
    settle(camera);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *followUp = qobject_cast<TestWiederholung *>(window)) {
            if (!followUp->isVisible())
                continue;
            visitWindow(QStringLiteral("Folgeanalyse"), followUp);
            followUp->close();
            settle(camera);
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
            settle(camera);
            return widget->isVisible();
        }
    }
    return false;
}

} // namespace

// The sync centre's pages and the device register with a new row and the note after saving.
void WindowTour::toolPageDialogs(Camera *camera)
{
    SyncCenter *sync = camera->syncCenterWidget();
    if (sync && showToolTabOf(camera, sync)) {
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

// The client page's own question before a client is deleted; it is answered "Abbrechen".
void WindowTour::clientDeleteQuestion(Camera *camera)
{
    camera->form()->toolButton_Klient_Mainmenu->click();
    settle(camera);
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
    settle(camera);
    DatenbankForm row;
    row.datenbankName = QStringLiteral("Zehn.pro");
    row.text = QStringLiteral("Eintrag 1");
    row.beschreibung = QStringLiteral("Beschreibung 1");
    camera->ablage().ablageList = {row};
    camera->createTableWidgetAblage();
    settle(camera);
    // The entry "Ablage archivieren" of the page's menu.
    visitModal(QStringLiteral("Ablage archivieren"), [camera] { camera->onArchiveAblageTriggered(); });
    camera->ablage().ablageList.clear();
    camera->createTableWidgetAblage();
    settle(camera);
}

// The choice of a database's entries, with a check box for each, from the analysis tree.
void WindowTour::entryChoice(Camera *camera)
{
    camera->form()->toolButton_Analyse->click();
    settle(camera);
    QTreeWidgetItem *item = camera->form()->treeWidget->findItems(QStringLiteral("Zehn.pro"),
                                                                  Qt::MatchExactly | Qt::MatchRecursive)
                                .value(0);
    if (!item) {
        m_missed << QStringLiteral("Einträge wählen");
        return;
    }
    visitModal(QStringLiteral("Einträge wählen"), [camera, item] { camera->openAnalysisEntryPickDialog(item); });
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
    visitModal(QStringLiteral("Warnung"), [camera] {
        Prompt::warning(camera, QStringLiteral("Fehler"), QStringLiteral("Speicherung abgebrochen."));
    });
    visitModal(QStringLiteral("Texteingabe"), [camera] {
        Prompt::getText(camera, QStringLiteral("Vorlagenname"), QStringLiteral("Name der Vorlage:"),
                        QLineEdit::Normal, QStringLiteral("Frau - Innere Organe"));
    });
    Prompt::setHandler(scripted);
}

void WindowTour::run(const Visitor &visit)
{
    m_visit = visit;
    m_missed.clear();
    m_visited.clear();
    skipFirstDataSet();
    ScriptedPrompts prompts;
    prompts.setLenient(true);
    // A database with a few entries for the entry choice.
    QList<QStringList> entries;
    for (int i = 1; i <= 10; ++i)
        entries << QStringList{QStringLiteral("Eintrag %1").arg(i), QStringLiteral("Beschreibung %1").arg(i), QString()};
    ProFixture::writeDatabase(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Zehn.pro"),
                              QStringLiteral("table1"), entries);
    const std::unique_ptr<Camera> camera = constructMainWindow();
    KlientStruct client;
    client.nummer = 1;
    client.anrede = QStringLiteral("Frau");
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    chooseClient(camera.get(), client);
    const QSize size = m_size.isEmpty() ? camera->size() : m_size;
    camera->show();
    settle(camera.get());
    camera->setWindowState(Qt::WindowNoState);
    camera->setGeometry(QRect(QPoint(0, 0), size));
    settle(camera.get());

    mainWindowPages(camera.get());
    sendKindPages(camera.get());
    databaseEditorViews(camera.get());
    imageAnalysis(camera.get());
    followUpWindow(camera.get());
    toolPageDialogs(camera.get());
    clientDeleteQuestion(camera.get());
    archiveQuestion(camera.get());
    entryChoice(camera.get());
    printDialogs(camera.get());
    promptBoxes(camera.get());
    if (m_finalSteps)
        m_finalSteps(camera.get());
    camera->close();
    settle(nullptr);
}
