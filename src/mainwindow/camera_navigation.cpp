// Page navigation of the main window: the sidebar with its icons and the client guard of the
// filing page, the jump buttons of the welcome page and the tools overview, the clickable
// client labels, the hand-over of a client document to the sending page and the live/picture
// switch of the configuration tab.
#include "mainwindow/Camera.h"

#include "app/core/ThemeStyleSheets.h"
#include "clients/Klient.h"
#include "mainwindow/core/PicturesReadAside.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Switches the pages of the main window and keeps the sidebar in step with them. A click on a
// sidebar button arrives as an id that is also the page's index in the stacked widget; the handler
// prepares the page, shows it and then swaps the icons. The filing page needs an active client:
// without one the click ends in a hint and the button of the page on show is checked again. The
// jump buttons of other pages click the sidebar button in code and so take the same path. The
// active button and the icon maps are shared by the click handlers and by the restyling after a
// change of client.
constexpr int kAnalysisPage = 0;
constexpr int kSendingPage = 1;
constexpr int kWelcomePage = 2;
constexpr int kToolsPage = 3;
constexpr int kFilingPage = 4;
// An index into the tabs of the tools page, not a page id like the constants above.
constexpr int kPrintTab = 5;

// The markers stand for background, text colour and padding at rest. The hover, pressed and
// checked rules set their own background, so a greyed button still reacts to the mouse.
const char *const kSidebarStyle =
    "QToolButton{ border-top: 7px outset transparent;border-bottom: 3px outset transparent;border-right: 3px outset "
    "transparent;border-left: 3px outset transparent;background-color: %1;color: %2;padding: %3;}QToolButton:hover"
    "{background-color: rgb(205, 205, 205);}QToolButton:pressed,QToolButton:checked{border-left: 3px outset rgb(93, "
    "95, 97);background-color: rgb(246, 246, 246);border-right: 1px solid #b6b6b6;}";

// All three values go in with one arg() call, which replaces the markers in a single pass and does
// not search the inserted text for markers again.
QString sidebarStyle(bool greyed, const char *padding)
{
    return QString::fromLatin1(kSidebarStyle)
        .arg(QLatin1String(greyed ? "#d6d6d6" : "transparent"), QLatin1String(greyed ? kThemeGreyedText : "#40493b"),
             QLatin1String(padding));
}
} // namespace

void Camera::swapSidebarIcon(QAbstractButton *button)
{
    // The old button gets its normal icon back before the new one is set. In this order a click on
    // the button that is already active still ends with the selected icon. A null button leaves
    // none active.
    if (activeSidebarButton && sidebarNormalIcons.contains(activeSidebarButton))
        activeSidebarButton->setIcon(sidebarNormalIcons.value(activeSidebarButton));
    if (button && sidebarSelectedIconFiles.contains(button))
        button->setIcon(sidebarSelectedIcon(button));
    activeSidebarButton = button;
    switchViewfinders();
}

QIcon Camera::sidebarSelectedIcon(QAbstractButton *button)
{
    const auto file = sidebarSelectedIconFiles.constFind(button);
    if (file == sidebarSelectedIconFiles.cend())
        return QIcon();
    // Each selected icon is made at its first use and then kept. A picture that cannot be read is
    // kept as an empty icon, so it is not tried again at every click.
    auto icon = sidebarSelectedIcons.find(button);
    if (icon == sidebarSelectedIcons.end()) {
        const QImage picture = sidebarSelectedPictures ? sidebarSelectedPictures->take(*file) : QImage(*file);
        icon = sidebarSelectedIcons.insert(button, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
    return *icon;
}

void Camera::onSidebarButtonIdClicked(int id)
{
    auto *button = qobject_cast<QToolButton *>(m_sidebarButtons->button(id));
    if (!button)
        return;
    // The other pages show what is built after the first paint: a click that comes earlier
    // builds it at once.
    if (id != kWelcomePage)
        finishConstruction();
    // Read before the page changes: it tells a first visit from a second click on the same button.
    const int previous = ui->stackedWidget_main->currentIndex();
    qDebug() << "Der Button mit der ID" << id << "wurde geklickt.";

    if (!hasActiveClient() && id == kFilingPage) {
        handleClickWithoutClientChoosen();
        // The click has already checked the filing button although its page is not opened. The
        // index is read afresh instead of using previous, because OK in the hint clicks the client
        // button and can change the page.
        if (QAbstractButton *shown = m_sidebarButtons->button(ui->stackedWidget_main->currentIndex()))
            shown->setChecked(true);
        updateClientDependentNavigation();
        return;
    }
    // Without a client manager the list stays as it is, but the current client is still handed
    // over, before the page is shown.
    if (id == kSendingPage && m_sendenWidget) {
        if (m_klient)
            m_sendenWidget->setKlientenListe(m_klient->getClientList());
        m_sendenWidget->setKlientAktuell(currentClient);
    }
    // When the print tab is already the current one, opening the page changes no tab index and
    // QTabWidget sends no signal for it, so the preview is made here.
    if (id == kToolsPage && previous != kToolsPage && ui->tabWidget_Werkzeuge->currentIndex() == kPrintTab)
        createPrintPreview();

    ui->stackedWidget_main->setCurrentIndex(id);
    if (id == kFilingPage && m_constructionFinished) {
        // A long list taken in while the page was hidden has the widgets of its rows in view at the
        // page's first paint, whatever else waits in the event loop: the page is laid out first,
        // so that the rows in view are those shown.
        if (QLayout *layout = ui->page_08_Ablage->layout())
            layout->activate();
        createAblageRowWidgetsInView();
    }
    // A click on the button of the page already shown goes back to that page's first tab. With
    // previous 3 and id 3 the tools page returns to tab 0; coming from page 0 it keeps the tab
    // last used.
    if (id == previous) {
        switch (id) {
        case kAnalysisPage:
            if (hasActiveClient())
                ui->tabWidget_analyseBereich->setCurrentIndex(0);
            break;
        case kSendingPage:
            if (m_sendenWidget) {
                // The tabs belong to the sending widget's own form, so they are looked up by
                // object name; if none is found, nothing is reset.
                if (auto *tabs = m_sendenWidget->findChild<QTabWidget *>(QStringLiteral("tabWidget_Senden")))
                    tabs->setCurrentIndex(0);
            }
            break;
        case kToolsPage:
            ui->tabWidget_Werkzeuge->setCurrentIndex(0);
            break;
        case kFilingPage:
            ui->tabWidgetAblage->setCurrentIndex(0);
            break;
        default:
            break;
        }
    }
    if (id == kAnalysisPage && !hasActiveClient())
        applyAnalysisUiPolicy(activeAnalysisForm, AnalysisStep::FormChoice);

    qDebug() << "menu btnGroup.checkedId()" << m_sidebarButtons->checkedId();
    // Comes last, so a click refused by the client guard does not mark the filing button as
    // active.
    swapSidebarIcon(button);
}

void Camera::on_menuButtonClicked(QAbstractButton *button)
{
    qDebug() << "menu btnGroup.checkedId()" << m_sidebarButtons->checkedId();
    // Tests the checked button, not the one passed in: while the filing button is checked without
    // a client, the icons stay as they are.
    if (m_sidebarButtons->checkedId() == kFilingPage && !hasActiveClient())
        return;
    swapSidebarIcon(button);
}

void Camera::handleClickWithoutClientChoosen()
{
    QDialog dialog;
    dialog.setWindowTitle(QObject::tr("Hinweis"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new QLabel(QObject::tr("Please create or choose a client before\nusing the analysis or the clipboard."),
                                 &dialog));
    QPushButton *ok = createButton(QStringLiteral("Ok"), QColor(QStringLiteral("#D0F0C0")));
    // Makes the dialog the button's owner, so the button is destroyed with it when this method
    // returns.
    ok->setParent(&dialog);
    layout->addWidget(ok);
    layout->setSpacing(24);
    connect(ok, &QPushButton::clicked, &dialog, [this, &dialog] {
        // The click has to come first: on_menuButtonClicked gives up as long as the filing button
        // is still the checked one. Closing the hint by other means skips this and stays on the
        // page.
        ui->toolButton_Klient_Mainmenu->click();
        on_menuButtonClicked(ui->toolButton_Klient_Mainmenu);
        dialog.accept();
    });
    dialog.exec();
}

void Camera::updateClientDependentNavigation()
{
    if (!ui)
        return;
    // The selected icon goes only to the active button. A button without a stored icon would get
    // an empty one, which is why the callers below check the maps first and so leave the form's
    // icon alone.
    const auto iconFor = [this](QAbstractButton *button) {
        if (button == activeSidebarButton && sidebarSelectedIconFiles.contains(button))
            return sidebarSelectedIcon(button);
        return sidebarNormalIcons.value(button);
    };
    // A sheet set anew polishes the button again: only where it changes.
    const auto restyle = [](QWidget *button, const QString &sheet) {
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    };
    restyle(ui->toolButton_Analyse, sidebarStyle(false, "10px"));
    if (sidebarNormalIcons.contains(ui->toolButton_Analyse) || sidebarSelectedIconFiles.contains(ui->toolButton_Analyse))
        ui->toolButton_Analyse->setIcon(iconFor(ui->toolButton_Analyse));
    if (hasActiveClient()) {
        restyle(ui->toolButton_Ablage, sidebarStyle(false, "8px 4px 10px 4px"));
        if (sidebarNormalIcons.contains(ui->toolButton_Ablage) || sidebarSelectedIconFiles.contains(ui->toolButton_Ablage))
            ui->toolButton_Ablage->setIcon(iconFor(ui->toolButton_Ablage));
    } else {
        // The button is drawn grey but not disabled here, so a click still reaches the guard and
        // brings up the hint.
        restyle(ui->toolButton_Ablage, sidebarStyle(true, "8px 4px 10px 4px"));
        ui->toolButton_Ablage->setIcon(QIcon(QStringLiteral(":/icons/stift_grau_hell_ohneRand_2.png")));
    }
    updateWelcomeScreenAnalysisButtons();
    // The casts give the braced list one element type, which the loop needs if the button classes
    // differ.
    for (QWidget *button : {static_cast<QWidget *>(ui->pushButton_radionischeAnalyse),
                            static_cast<QWidget *>(ui->pushButton_ResonanzAnalyse),
                            static_cast<QWidget *>(ui->pushButton_Testwiederholung),
                            static_cast<QWidget *>(ui->pushButton_pixelAnalyse)}) {
        if (button)
            applyButtonEnabledState(button, true);
    }
    // Runs after the general enabling above, so that what it decides for these buttons is not
    // overwritten.
    applyAnalysisUiPolicy(activeAnalysisForm, currentAnalysisStep);
}

void Camera::handleLabelClickedSidebarLeft()
{
    ui->toolButton_Klient_Mainmenu->click();
}

void Camera::oeffneKlientenDokumentInSenden(QString path, KlientStruct klientForSend)
{
    if (m_sendenWidget)
        m_sendenWidget->openClientDocumentInEditor(path, klientForSend);
    ui->toolButton_Projektion->click();
}

void Camera::showToolsTab(QWidget *page)
{
    // The click must precede the choice of tab. If the tools page is already on show, the click
    // handler sets its first tab and would undo a choice made earlier.
    ui->toolButton_Werkzeuge->click();
    // indexOf gives -1 for a page that has been taken out of the tabs; the tools page is then
    // shown with the tab it has.
    if (ui->tabWidget_Werkzeuge->indexOf(page) >= 0)
        ui->tabWidget_Werkzeuge->setCurrentWidget(page);
}

void Camera::on_toolButton_gotoDatabaseEditor_clicked()
{
    showToolsTab(ui->tab_3);
}

void Camera::on_toolButton_gotoDatenbankenEditor_clicked()
{
    showToolsTab(ui->tab_3);
}

void Camera::on_toolButton_gotoGlobaleSuche_clicked()
{
    showToolsTab(ui->tab_4);
}

void Camera::on_toolButton_gotoInOut_clicked()
{
    showToolsTab(ui->tab_6);
}

void Camera::on_toolButton_gotoSynccenter_clicked()
{
    showSyncCenterToolTab();
}

void Camera::on_toolButton_gotoPrint_clicked()
{
    // Same order as in showToolsTab, for the same reason; here the tab is chosen by its fixed
    // index, so moving the tabs means changing kPrintTab as well.
    ui->toolButton_Werkzeuge->click();
    ui->tabWidget_Werkzeuge->setCurrentIndex(kPrintTab);
}

void Camera::on_toolButton_tutorialVideos_clicked()
{
    openTutorials();
}

void Camera::on_toolButton_DatenbankenEditor_clicked()
{
    // Changes just the tab and not the page, unlike the jump buttons above that go through
    // showToolsTab.
    if (ui->tabWidget_Werkzeuge->indexOf(ui->tab_3) >= 0)
        ui->tabWidget_Werkzeuge->setCurrentWidget(ui->tab_3);
}

void Camera::on_toolButton_GlobaleSuche_clicked()
{
    if (ui->tabWidget_Werkzeuge->indexOf(ui->tab_4) >= 0)
        ui->tabWidget_Werkzeuge->setCurrentWidget(ui->tab_4);
}

void Camera::on_toolButton_InOut_clicked()
{
    if (ui->tabWidget_Werkzeuge->indexOf(ui->tab_6) >= 0)
        ui->tabWidget_Werkzeuge->setCurrentWidget(ui->tab_6);
}

void Camera::on_toolButton_Synccenter_clicked()
{
    showSyncCenterToolTab();
}

void Camera::on_toolButton_printMenuTools_clicked()
{
    ui->tabWidget_Werkzeuge->setCurrentIndex(kPrintTab);
}

void Camera::on_toolButton_Tutorials_triggered(QAction *action)
{
    // The parameter is there to match the signature of QToolButton's triggered signal; whichever
    // action was chosen, the instructions open.
    Q_UNUSED(action)
    openTutorials();
}
