// The main window's side of the client window: placing it on the client page and showing the
// active client.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "clients/Klient.h"
#include "ui_Camera.h"

#include <QDebug>
#include <QVBoxLayout>

void Camera::setupClientWindow()
{
    auto *layout = new QVBoxLayout(ui->widget_container_klienten);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_klient = new Klient(this);
    layout->addWidget(m_klient);
    connect(m_klient, &Klient::klientAktuellUpdated, this, &Camera::onKlientAktuellUpdated);
    m_klient->initClientTable();
}

QString Camera::clientSummaryText(const KlientStruct &klient)
{
    QString text = klient.nachname + QStringLiteral(",\n") + klient.vorname;
    if (!klient.geburtsdatum.isEmpty())
        text += QStringLiteral("\n\n") + klient.geburtsdatum;
    if (!klient.postleitzahl.isEmpty())
        text += QStringLiteral("\n\n") + klient.postleitzahl + QLatin1Char(' ') + klient.wohnort;
    return text;
}

void Camera::onKlientAktuellUpdated(KlientStruct klient)
{
    qDebug() << "Camera::onKlientAktuellUpdated" << klient.nachname << klient.vorname << klient.profilbild.size();
    currentClient = klient;
    const QString summary = clientSummaryText(klient);
    showCurrentClient(summary, summary, klient.profilbild);
}

void Camera::setupClientMaintenanceAction()
{
    clientMaintenanceAction = new QAction(tr("Client database check and repair…"), this);
    clientMaintenanceAction->setObjectName(QStringLiteral("actionClientDatabaseMaintenance"));
    if (ui->menuSettings)
        ui->menuSettings->insertAction(ui->actionBackup_Settings, clientMaintenanceAction);
    connect(clientMaintenanceAction, &QAction::triggered, this, &Camera::onClientDatabaseMaintenanceRequested);
}

void Camera::onClientDatabaseMaintenanceRequested()
{
    if (!m_klient) {
        Prompt::warning(this, tr("Client database"), tr("The client database module is not available."));
        return;
    }
    m_klient->showDatabaseMaintenanceDialog(this);
}
