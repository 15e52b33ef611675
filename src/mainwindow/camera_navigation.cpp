// Navigation between the pages and tabs of the main window, and the tutorial page.
#include "mainwindow/Camera.h"

#include "ui_Camera.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
// The tutorial videos on the program's web site.
const char *const kTutorialsUrl = "https://qivo.example/anleitungen/";
constexpr int kToolsPage = 3;
constexpr int kPrintTab = 5;
} // namespace

void Camera::showToolsTab(QWidget *page)
{
    ui->toolButton_Werkzeuge->click();
    if (ui->tabWidget_Werkzeuge->indexOf(page) >= 0)
        ui->tabWidget_Werkzeuge->setCurrentWidget(page);
}

void Camera::showSyncCenterToolTab()
{
    if (ui->stackedWidget_main->currentIndex() != kToolsPage)
        ui->toolButton_Werkzeuge->click();
    if (ui->tabWidget_Werkzeuge->indexOf(ui->tab_5) >= 0 && ui->tabWidget_Werkzeuge->currentWidget() != ui->tab_5)
        ui->tabWidget_Werkzeuge->setCurrentWidget(ui->tab_5);
}

void Camera::openTutorials()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kTutorialsUrl)));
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
    ui->toolButton_Werkzeuge->click();
    ui->tabWidget_Werkzeuge->setCurrentIndex(kPrintTab);
}

void Camera::on_toolButton_tutorialVideos_clicked()
{
    openTutorials();
}

void Camera::on_toolButton_DatenbankenEditor_clicked()
{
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
    Q_UNUSED(action)
    openTutorials();
}
