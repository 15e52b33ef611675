// The connections between the main window and its feature windows that do not belong to one
// feature's own set-up, and the draft timer.
#include "mainwindow/Camera.h"

#include "clients/Klient.h"
#include "documents/Print_Setup.h"
#include "network/SyncCenter.h"
#include "sending/Senden.h"
#include "ui_Camera.h"

#include <QTimer>

void Camera::connectFeatureWindows()
{
    connect(draftTimer, &QTimer::timeout, this, [this] { persistCurrentAblageDraft(false); });
    connect(ui->tabWidget_analyseBereich, &QTabWidget::currentChanged, this, &Camera::on_tabWidgetAnayseCurrentChanged);

    connect(m_sendenWidget, &Senden::signal_sendungWurdeGespeichert, this, [this] {
        createTreeWidgetSavedData();
        if (m_klient)
            m_klient->createTableWidgetTimeLine();
    });
    connect(m_printSetupWidget, &Print_Setup::signal_printSettingsChanged, this, &Camera::createPrintPreview);
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungInDruck, this, &Camera::slotAppendSendungAnDruck);
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungInDruckProtokoll, this,
            &Camera::slotAppendSendungAnDruckProtokoll);

    connect(m_syncCenterWidget, &SyncCenter::signal_newFilesAvailableInSyncCenter, this,
            [this] { ui->toolButton_Synccenter->setIcon(QIcon(QStringLiteral(":/icons/reload(1)_roterPunkt02.png"))); });
    connect(m_syncCenterWidget, &SyncCenter::signal_noFilesAvailableInSyncCenter, this,
            [this] { ui->toolButton_Synccenter->setIcon(QIcon(QStringLiteral(":/icons/reload(1).png"))); });

    connect(ui->tabWidget_Werkzeuge, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == ui->tabWidget_Werkzeuge->indexOf(ui->tab_10_druck))
            createPrintPreview();
        if (index == ui->tabWidget_Werkzeuge->indexOf(ui->tab_5) && ui->stackedWidget_main->currentIndex() == 3
            && m_syncCenterWidget)
            m_syncCenterWidget->requestFileListRefresh(accountKey, false);
    });
    connect(ui->tableWidgetResult, &QTableWidget::cellClicked, this, &Camera::showTextInPopup);
}
