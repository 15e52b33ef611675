// The page "Send to mobile": the broadcast code, the uniqueness check with the server, the
// enciphered upload and the server's answer.
#include "legacy/StaffelSendung.h"
#include "ui_StaffelSendung.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/Random.h"
#include "network/SendungAnServer.h"
#include "network/core/ServerProtocol.h"
#include "sending/core/MobileSendung.h"
#include "sending/core/SimpleCrypt.h"

#include <QDebug>
#include <QJsonDocument>
#include <QProgressDialog>

QString StaffelSendung::createBroadcastCode()
{
    return MobileSendung::broadcastCode(Random::generator());
}

// The new code is only shown; whether it is still free is asked at the upload.
void StaffelSendung::on_pushButton_refreshBroadcastKey_clicked()
{
    ui->label_showCode->setText(createBroadcastCode());
}

// Each call replaces both the code and the note, including text typed into the note.
void StaffelSendung::set_UI_mobilBroadcast()
{
    ui->label_showCode->setText(createBroadcastCode());
    QFont font(QStringLiteral("Arial"), 18);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // Absolute spacing puts 7 extra pixels between the characters, so the code can be copied
    // letter by letter.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    ui->label_showCode->setFont(font);
    // This text is a proposal: uploadSendeDaten reads the field as it stands when the upload runs.
    ui->plainTextEdit->setPlainText(QStringLiteral("Sendung an Mobilger\u00e4t \n")
                                    + Clock::now().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                    + QStringLiteral("Uhr \n") + m_klientAktuell.nachname + QStringLiteral(", ")
                                    + m_klientAktuell.vorname);
}

void StaffelSendung::on_pushButton_helpSendToMobile_clicked()
{
    showMessage(tr("Here you can provide a broadcast for the free QiVO mobil app.\n\n1. In the app, the user enter the "
                   "code of the broadcast,\n2. Download it to the mobile device,\n3. Apply broadcast manually.\n\nThe "
                   "broadcast is end-to-end-crypted for keeping privacy."));
}

// Shows the refusal itself, so callers just return on false. It is asked before the check of the
// code and again right before the upload, because the two are separate steps. QUrl keeps the
// scheme in lower case, so the plain comparison is enough.
bool StaffelSendung::transferIsSecure()
{
    // The sending carries the client's name in its note: it travels over https only.
    if (ServerProtocol::scriptUrl(ServerProtocol::Script::Sending).scheme() == QLatin1String("https"))
        return true;
    qWarning() << "The mobile upload is refused: the transfer mode is not HTTPS";
    showMessage(tr("The broadcast was not uploaded: it carries the client's data and is sent over an encrypted "
                   "connection (HTTPS) only.\n\nPlease switch the transfer mode back to HTTPS."));
    return false;
}

void StaffelSendung::on_pushButton_uploadToServer_clicked()
{
    if (!transferIsSecure())
        return;
    auto *progress = new QProgressDialog(this);
    progress->setLabelText(tr("Uploading..."));
    progress->setModal(true);
    // A range from 0 to 0 turns the bar into a busy indicator, as no progress is measured.
    progress->setRange(0, 0);
    progress->show();
    // The handlers of the check and of the upload reach the dialog through this member and hide it
    // before they show a message.
    m_uploadProgressDialog = progress;
    // The widget may be gone when the nested upload returns; the guard tells.
    const QPointer<QProgressDialog> guard(progress);
    {
        // The checker lives only to the end of this block, so its answer has to arrive before
        // checkIfNameExists returns. handleSignalNameIsUsed then runs inside that call and starts
        // the upload there, which makes the whole transfer nest in this method.
        SendungAnServer check;
        connect(&check, &SendungAnServer::signal_checkedIfNameExists_done, this,
                &StaffelSendung::handleSignalNameIsUsed);
        // A check that failed has shown the transfer's message; the code is not known to be
        // free, so nothing is uploaded.
        connect(&check, &SendungAnServer::signal_uploadFailed, progress, &QWidget::hide);
        check.checkIfNameExists(ui->label_showCode->text());
    }
    // If the dialog has already been destroyed, the guard holds null and the delete does nothing.
    delete guard.data();
}

// A number above 0 means the code is taken: the page stays open and nothing is sent. With 0 the
// same call goes on to build, encipher and upload the sending.
void StaffelSendung::handleSignalNameIsUsed(int number)
{
    if (m_uploadProgressDialog)
        m_uploadProgressDialog->hide();
    if (number > 0) {
        showMessage(tr("Sorry, the code of this broadcast was used in past.\n Please create another one."));
        return;
    }
    // The data and the code are kept in members because handleSignalUploadReactionServer passes
    // them on once the server reports success.
    m_uploadDaten = uploadSendeDaten();
    m_broadcastCode = ui->label_showCode->text();
    // Inserting under an existing key replaces its value, so a second attempt does not pile up
    // data; other entries of the document stay.
    m_uploadDokument.insert(QStringLiteral("sendeDaten"), m_uploadDaten);
    qDebug() << "before encryption ";
    const QByteArray enciphered = cryptSendung(m_uploadDokument);
    qDebug() << "after encryption ";
    uploadSendungToServer(m_broadcastCode, enciphered);
}

QJsonObject StaffelSendung::uploadSendeDaten() const
{
    QJsonObject daten;
    daten.insert(QStringLiteral("typ"), QStringLiteral("Upload"));
    daten.insert(QStringLiteral("nameSendung"), ui->label_showCode->text());
    daten.insert(QStringLiteral("zeitErstellungSendung"), Clock::now().toString(Qt::TextDate));
    daten.insert(QStringLiteral("notiz"), ui->plainTextEdit->toPlainText());
    return daten;
}

// Enciphers the UTF-8 text of the JSON document. The code also goes to the upload as a separate
// name, outside these bytes.
QByteArray StaffelSendung::cryptSendung(QJsonObject sendungsObjekt)
{
    SimpleCrypt crypt;
    crypt.setKey(SimpleCrypt::sendingKey());
    return crypt.encryptToByteArray(QJsonDocument(sendungsObjekt).toJson(QJsonDocument::Indented));
}

void StaffelSendung::uploadSendungToServer(QString name, QByteArray sendungsArray)
{
    if (!transferIsSecure())
        return;
    // A local object again: both connections are made before the call, and the answer must come
    // before uploadSendung returns.
    SendungAnServer upload;
    connect(&upload, &SendungAnServer::signal_uploadSendung_done, this,
            &StaffelSendung::handleSignalUploadReactionServer);
    connect(&upload, &SendungAnServer::signal_uploadFailed, this,
            [this](const QString &error) { Prompt::information(this, tr("Upload failed"), error); });
    upload.uploadSendung(name, sendungsArray);
}

// Looks for markers inside the answer, so text around them does no harm. The first match wins: an
// answer holding both "error-ip" and the success text counts as a reached limit. Only success
// closes the window; after an error the user can change the code or note and try again.
void StaffelSendung::handleSignalUploadReactionServer(QString uploadReaction)
{
    qDebug() << "upload Server Reaktion: " << uploadReaction;
    if (m_uploadProgressDialog)
        m_uploadProgressDialog->hide();
    if (uploadReaction.contains(QLatin1String("error-file-too-large"))) {
        showMessage(tr("File too large!"));
    } else if (uploadReaction.contains(QLatin1String("error-no-php-files"))) {
        showMessage(tr("Wrong file type!"));
    } else if (uploadReaction.contains(QLatin1String("error-ip"))) {
        showMessage(tr("File limit reached for today!"));
    } else if (uploadReaction.contains(QLatin1String("error-name-used"))) {
        showMessage(tr("Name is used in past!"));
    } else if (uploadReaction.contains(QLatin1String("New record created successfully"))) {
        showMessage(tr("Upload successful"));
        // Sent before close(), so receivers get the data while the window is still open.
        emit signalSendung(m_uploadDaten, m_broadcastCode, QStringLiteral("Upload"));
        close();
    } else {
        showMessage(tr("Unknown upload error."));
    }
}
