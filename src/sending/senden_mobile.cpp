// Sendings for the mobile app: the page with its broadcast code and note, the check of the code
// with the server, the enciphered upload of the sending and the server's answer, after which an
// accepted sending is stored and listed like any other. The upload carries the client's name,
// birth date and address: it goes over HTTPS only. Whether the sending can be stored under its
// code is checked before the code goes to the server, and the page keeps the code until the
// sending is both uploaded and stored: the app user needs that code.
#include "sending/Senden.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/Random.h"
#include "network/SendungAnServer.h"
#include "network/core/ServerProtocol.h"
#include "sending/core/MobileSendung.h"
#include "sending/core/SimpleCrypt.h"
#include "ui_Senden.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QJsonDocument>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

namespace {

// The message for an upload the server refused; empty for a success or an unknown answer.
QString uploadRefusalText(MobileSendung::UploadAnswer answer)
{
    switch (answer) {
    case MobileSendung::UploadAnswer::FileTooLarge:
        return Senden::tr("File too large!");
    case MobileSendung::UploadAnswer::WrongFileType:
        return Senden::tr("Wrong file type!");
    case MobileSendung::UploadAnswer::FileLimit:
        return Senden::tr("File limit reached for today!");
    case MobileSendung::UploadAnswer::NameUsed:
        return Senden::tr("Name is used in past!");
    case MobileSendung::UploadAnswer::Success:
    case MobileSendung::UploadAnswer::Unknown:
        break;
    }
    return QString();
}

} // namespace

QString Senden::createBroadcastCode()
{
    return MobileSendung::broadcastCode(Random::generator());
}

void Senden::set_UI_mobilBroadcast()
{
    ui->label_showCode->setText(createBroadcastCode());
    QFont font = QApplication::font();
    font.setPointSize(18);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    ui->label_showCode->setFont(font);
    ui->plainTextEdit->setPlainText(MobileSendung::noteText(Clock::now(), klientAktuell));
}

void Senden::on_pushButton_refreshBroadcastKey_clicked()
{
    ui->label_showCode->setText(createBroadcastCode());
}

void Senden::on_pushButton_copyBroadcastCode_clicked()
{
    const QString code = ui->label_showCode->text().trimmed();
    if (code.isEmpty() || code == QLatin1String("Code"))
        return;
    QApplication::clipboard()->setText(code);
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Zwischenablage"),
                                QStringLiteral("Code wurde in Zwischenablage kopiert."), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    QTimer::singleShot(2000, box, &QMessageBox::close);
}

void Senden::on_pushButton_helpSendToMobile_clicked()
{
    showMessage(tr("Here you can provide a broadcast for the free QiVO mobil app.\n\n1. In the app, the user enter the "
                   "code of the broadcast,\n2. Download it to the mobile device,\n3. Apply broadcast manually.\n\nThe "
                   "broadcast is end-to-end-crypted for keeping privacy."));
}

QJsonObject Senden::uploadDatenErstellen()
{
    return MobileSendung::uploadRecord(ui->label_showCode->text(), Clock::now(), ui->plainTextEdit->toPlainText(),
                                       klientAktuell);
}

QByteArray Senden::cryptSendung(QJsonObject sendungsObjekt)
{
    SimpleCrypt crypt;
    crypt.setKey(SimpleCrypt::sendingKey());
    return crypt.encryptToByteArray(QJsonDocument(sendungsObjekt).toJson(QJsonDocument::Indented));
}

bool Senden::mobileUploadIsSecure()
{
    if (ServerProtocol::scriptUrl(ServerProtocol::Script::Sending).scheme() == QLatin1String("https"))
        return true;
    qWarning() << "The mobile upload is refused: the transfer mode is not HTTPS";
    showMessage(tr("The broadcast was not uploaded: it carries the client's data and is sent over an encrypted "
                   "connection (HTTPS) only.\n\nPlease switch the transfer mode back to HTTPS."));
    return false;
}

void Senden::startUploadBroadcastToServer()
{
    const QString name = ui->lineEdit_nameDauersendung->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    if (areProblematicLettersInPath(name))
        return;
    uploadToServer_start();
    if (!mobileUploadStored)
        return;
    ui->tabWidget_Senden->setCurrentIndex(2);
    updateFileNames();
}

void Senden::uploadToServer_start()
{
    mobileUploadStored = false;
    if (!mobileUploadIsSecure())
        return;
    if (!sendingCanBeStored(ui->label_showCode->text()))
        return;
    if (uploadProgressDialog)
        uploadProgressDialog->deleteLater();
    uploadProgressDialog = new QProgressDialog(this);
    uploadProgressDialog->setLabelText(tr("Uploading..."));
    uploadProgressDialog->setModal(true);
    uploadProgressDialog->show();
    uploadProgressDialog->setRange(0, 0);

    // The check reports before it returns; a failed check has told the user already.
    SendungAnServer check;
    // Cancel ends the wait for the server; nothing is uploaded or stored.
    connect(uploadProgressDialog, &QProgressDialog::canceled, &check, &SendungAnServer::abortRequest);
    connect(&check, &SendungAnServer::signal_checkedIfNameExists_done, this, &Senden::handleSignalNameIsUsed);
    connect(&check, &SendungAnServer::signal_uploadFailed, this, [this] {
        if (uploadProgressDialog)
            uploadProgressDialog->hide();
    });
    check.checkIfNameExists(ui->label_showCode->text());
}

void Senden::handleSignalNameIsUsed(int number)
{
    if (number > 0) {
        if (uploadProgressDialog)
            uploadProgressDialog->hide();
        showMessage(tr("Sorry, the code of this broadcast was used in past.\n Please create another one."));
        return;
    }
    uploadDaten = uploadDatenErstellen();
    broadcastCode = ui->label_showCode->text();
    // The sending as the tables hold it now, not as an earlier press of the send button left it.
    projectJson = saveProjectJson();
    projectJson.insert(QStringLiteral("sendeDaten"), uploadDaten);
    uploadLocalProject = saveLocalProjectJson();
    qDebug() << "before encryption, uploadDaten.count()" << uploadDaten.count();
    qDebug() << "sendeTabelleVonSenden.count; " << projectJson.count();
    const QByteArray cipher = cryptSendung(projectJson);
    qDebug() << "after encryption " << cipher.size();
    uploadSendungToServer(broadcastCode, cipher);
}

void Senden::uploadSendungToServer(QString name, QByteArray sendungsArray)
{
    if (!mobileUploadIsSecure())
        return;
    SendungAnServer upload;
    // The progress dialog of the code check stays up for the upload; its Cancel ends the upload,
    // and nothing is stored.
    if (uploadProgressDialog) {
        connect(uploadProgressDialog, &QProgressDialog::canceled, &upload, &SendungAnServer::abortRequest);
        uploadProgressDialog->show();
    }
    connect(&upload, &SendungAnServer::signal_uploadSendung_done, this,
            &Senden::handleSignalUploadReactionServerStaffel);
    connect(&upload, &SendungAnServer::signal_uploadFailed, this, &Senden::showUploadFailed);
    upload.uploadSendung(name, sendungsArray);
    if (uploadProgressDialog)
        uploadProgressDialog->hide();
}

void Senden::handleSignalUploadReactionServerStaffel(QString uploadReaction)
{
    qDebug() << "upload Server Reaktion: " << uploadReaction;
    if (uploadProgressDialog)
        uploadProgressDialog->hide();
    const MobileSendung::UploadAnswer answer = MobileSendung::classifyUploadAnswer(uploadReaction);
    if (const QString refusal = uploadRefusalText(answer); !refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    if (answer != MobileSendung::UploadAnswer::Success) {
        showMessage(tr("Unknown upload error."));
        return;
    }
    // The stored sending is the one that was uploaded, whatever the tables hold by now. It is
    // stored before the success is reported, so the report says whether it is listed.
    const QJsonObject project = uploadLocalProject.isEmpty() ? saveLocalProjectJson() : uploadLocalProject;
    uploadLocalProject = QJsonObject();
    mobileUploadStored = storeConfiguredSending(project, uploadDaten, broadcastCode, QStringLiteral("Upload"));
    if (mobileUploadStored) {
        showMessage(tr("Upload successful\n\nYou will find the broadcast listed in the broadcast table."));
        return;
    }
    showMessage(tr("Die Sendung wurde hochgeladen, aber auf diesem Computer nicht gespeichert und nicht in der "
                   "Sende-Tabelle aufgef\u00fchrt.\n\nDer Code %1 bleibt angezeigt: Unter ihm holt die App die "
                   "Sendung.")
                    .arg(broadcastCode));
}

void Senden::handleSignalUploadReactionServer(QString uploadReaction)
{
    if (const QString refusal = uploadRefusalText(MobileSendung::classifyOlderUploadAnswer(uploadReaction));
        !refusal.isEmpty())
        showMessage(refusal);
    qDebug() << "upload Server Reaktion: " << uploadReaction;
}
