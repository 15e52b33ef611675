// Commands of the filing area (Ablage), and the filing-area steps the shell relies on when the
// client changes and when the window closes.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "clients/core/ClientClipboardFiles.h"
#include "mainwindow/core/AblageDrafts.h"
#include "ui_Camera.h"

#include <QLabel>

QString Camera::draftClientStorageKey(const KlientStruct &klient)
{
    return ::draftClientStorageKey(klient.nummer, klient.nachname, klient.vorname);
}

QString Camera::draftAblageDisplayName(const KlientStruct &klient)
{
    QString name = (klient.nachname + QStringLiteral(", ") + klient.vorname).trimmed();
    if (name == QLatin1String(","))
        name.clear();
    return name.isEmpty() ? tr("Aktuelle Ablage") : name;
}

void Camera::syncCurrentAblageToCurrentEntry()
{
    // The filing list is the one list the stand-in keeps; the named lists come with the
    // filing area.
}

bool Camera::persistCurrentAblageDraft(bool alsoAutosave)
{
    draftTimer->stop();
    syncCurrentAblageToCurrentEntry();
    if (!hasActiveClient() || !m_ablage->persist(draftClientStorageKey(currentClient)))
        return false;
    if (alsoAutosave)
        autosaveAblage();
    return true;
}

void Camera::autosaveAblage()
{
    if (!hasActiveClient())
        return;
    syncCurrentAblageToCurrentEntry();
    m_ablage->autosave(draftClientStorageKey(currentClient));
}

bool Camera::activateDraftForClient(const KlientStruct &klient)
{
    const int rows = m_ablage->activate(draftClientStorageKey(klient));
    setNumberOnToolButtonAblage(rows);
    return rows > 0;
}

QStringList Camera::createListOfAllUnsavedAblageTables()
{
    return m_ablage->unsavedNames();
}

void Camera::saveSelectedDocuments(QMap<QString, QString> nameToFileName)
{
    m_ablage->saveDocuments(nameToFileName);
}

void Camera::setNumberOnToolButtonAblage(int count)
{
    if (!ablageCountBadge)
        return;
    ablageCountBadge->setText(QString::number(count));
    ablageCountBadge->setVisible(count > 0);
    layoutAblageCountBadge();
}

void Camera::layoutAblageCountBadge()
{
    if (!ablageCountBadge || !ui)
        return;
    ablageCountBadge->adjustSize();
    const QSize size = ablageCountBadge->sizeHint();
    ablageCountBadge->setGeometry(qMax(0, ui->toolButton_Ablage->width() - size.width() - 4), 4, size.width(),
                                  size.height());
    ablageCountBadge->raise();
}

bool Camera::showAblageRecoveryChoiceDialog(const KlientStruct &klient)
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Information;
    box.title = tr("Daten in Ablage");
    box.text = tr("Für den neu gewählten Klienten %1 %2 besteht eine Sicherung der Ablage.\n\nWie möchten Sie "
                  "vorgehen?")
                   .arg(klient.vorname, klient.nachname);
    box.customButtons = {{tr("Verstanden"), QMessageBox::AcceptRole},
                         {tr("Zeig mir die Daten"), QMessageBox::ActionRole},
                         {tr("Leere die Ablage"), QMessageBox::DestructiveRole}};
    box.defaultCustomButton = 0;
    const int choice = Prompt::message(box).customButton;
    if (choice == 1) {
        ui->toolButton_Ablage->click();
        ui->tabWidgetAblage->setCurrentIndex(0);
    } else if (choice == 2) {
        m_ablage->currentList().clear();
        syncCurrentAblageToCurrentEntry();
        persistCurrentAblageDraft(true);
        setNumberOnToolButtonAblage(0);
        Prompt::information(this, tr("Daten in Ablage"), tr("Ablage geleert"));
    }
    return true;
}

void Camera::on_toolButton_Ablage_clicked()
{
    // The sidebar's button group changes the page.
}

void Camera::on_toolButton_takeoverToClipboard_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_UebernahmeInSendebereich_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_UebernahmeInDruck_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_addRowTpClipboard_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_transferValuesFromDatabaseToAblage_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_transferValuesFromSavedDataAblage_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}
