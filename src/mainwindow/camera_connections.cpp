// The connections of the main window's own widgets and the draft timer, made in the
// constructor, and those between the main window and its feature windows that do not belong
// to one feature's own set-up, made once the feature windows are built after the first paint.
#include "mainwindow/Camera.h"

#include "clients/Klient.h"
#include "documents/Print_Setup.h"
#include "imageanalysis/BildanalyseModul.h"
#include "network/SyncCenter.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "mainwindow/core/UnstoredDrafts.h"

#include <QTimer>

void Camera::connectWindowSignals()
{
    connect(draftTimer, &QTimer::timeout, this, [this] { persistCurrentAblageDraft(false); });
    connect(m_unstoredDrafts, &UnstoredDrafts::retryDue, this, &Camera::retryUnstoredDrafts);
    connect(m_unstoredDrafts, &UnstoredDrafts::changed, this, &Camera::showAblageStoredState);
}

void Camera::connectAnalysisPageSignals()
{
    connect(ui->tabWidget_analyseBereich, &QTabWidget::currentChanged, this, &Camera::on_tabWidgetAnayseCurrentChanged);
    connect(ui->tableWidgetResult, &QTableWidget::cellClicked, this, &Camera::showTextInPopup);
}

void Camera::connectToolsPageSignals()
{
    connect(ui->tabWidget_Werkzeuge, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == ui->tabWidget_Werkzeuge->indexOf(ui->tab_10_druck))
            createPrintPreview();
        if (index == ui->tabWidget_Werkzeuge->indexOf(ui->tab_5) && ui->stackedWidget_main->currentIndex() == 3
            && m_syncCenterWidget)
            m_syncCenterWidget->requestFileListRefresh(accountKey, false);
    });
}

void Camera::connectFeatureWindows()
{
    // The filing area takes saved sendings in (client files: setupClientWindow).
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungInNeueAblage, this, &Camera::slotAppendSendungAnAblage);
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungInAktuelleAblage, this,
            &Camera::slotAppendSendungAnAktuelleAblage);
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungsinhaltInAktuelleAblage, this,
            &Camera::slotAppendSendungsinhaltAnAktuelleAblage);

    connect(m_sendenWidget, &Senden::signal_sendungWurdeGespeichert, this, [this] {
        createTreeWidgetSavedData();
        if (m_klient)
            m_klient->createTableWidgetTimeLine();
    });
    connect(m_printSetupWidget, &Print_Setup::signal_printSettingsChanged, this, &Camera::createPrintPreview);
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungInDruck, this, &Camera::slotAppendSendungAnDruck);
    connect(m_sendenWidget, &Senden::signalSendung_TransferSendungInDruckProtokoll, this,
            &Camera::slotAppendSendungAnDruckProtokoll);

    // The image analysis hands pictures to print and database entries to the filing area, and
    // tells when it has written a picture into the client's folder.
    if (m_bildanalyseModul) {
        connect(m_bildanalyseModul, &BildanalyseModul::requestAddBildanalyseImageToDruck, this,
                &Camera::addBildanalysePixmapToDruck);
        connect(m_bildanalyseModul, &BildanalyseModul::requestAppendDatenbankFormsToAblage, this,
                &Camera::onRequestAppendDatenbankFormsToAblage);
        connect(m_bildanalyseModul, &BildanalyseModul::clientTimelineFilesChanged, this, [this] {
            if (m_klient)
                m_klient->createTableWidgetTimeLine();
        });
    }

    connect(m_syncCenterWidget, &SyncCenter::signal_newFilesAvailableInSyncCenter, this,
            [this] { ui->toolButton_Synccenter->setIcon(QIcon(QStringLiteral(":/icons/reload(1)_roterPunkt02.png"))); });
    connect(m_syncCenterWidget, &SyncCenter::signal_noFilesAvailableInSyncCenter, this,
            [this] { ui->toolButton_Synccenter->setIcon(QIcon(QStringLiteral(":/icons/reload(1).png"))); });
}
