// The client window's profile pictures: showing, loading from disc, taking with the camera,
// storing and removing them.
#include "clients/Klient.h"

#include "ui_Klient.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "app/StoredFileNotice.h"
#include "app/core/AppTypography.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "app/core/PictureIntake.h"
#include "clients/PictureLabelFit.h"
#include "clients/core/ClientFolders.h"

#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

namespace {


// The reply is dropped: with OK as the single button there is nothing for the caller to decide.
void showMessage(const QString &text)
{
    PromptMessage message;
    message.text = text;
    message.buttons = QMessageBox::Ok;
    Prompt::message(message);
}

} // namespace

// Placeholder and client picture alike go through here, so both follow the label's size.
void Klient::showPictureInLabel(const QPixmap &picture)
{
    // Scaled into the label now and again whenever the layout resizes the label.
    PictureLabelFit::show(ui->label_fotoClient, picture);
}

// A null pixmap comes back only when both name parts are empty. For a named client whose picture
// is absent or unreadable the placeholder is returned instead, so a non-null result does not prove
// that a picture is stored.
QPixmap Klient::loadProfilePicture(const QString &nachname, const QString &vorname) const
{
    // One name part is enough to go on: a client with a nachname and an empty vorname is still
    // looked up.
    if (nachname.isEmpty() && vorname.isEmpty())
        return QPixmap();
    const QString path = ClientFolders::clientFilePath(nachname, vorname, ClientFolders::profilePictureFileName());
    // The stored picture passes the rule for data files: a FIFO in its place is never opened. One
    // that is there but refused is named once.
    QString refusal;
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    if (!picture.isNull())
        return picture;
    // This method is const while the notice is handed a non-const window, hence the cast.
    StoredFileNotice::tell(const_cast<Klient *>(this), refusal);
    qWarning() << "Kein Profilbild. file.updateKlientAktuell. Verwende Platzhalter";
    return QPixmap(ClientFolders::placeholderPictureResource());
}

// Refreshes the label alone: klientAktuell.profilbild keeps its value and no signal is sent. With
// nobody current the label keeps what it showed before.
void Klient::loadClientPictureFromDisc()
{
    if (klientAktuell.vorname.isEmpty() && klientAktuell.nachname.isEmpty())
        return;
    const QString path = ClientFolders::clientFilePath(klientAktuell.nachname, klientAktuell.vorname,
                                                       ClientFolders::profilePictureFileName());
    QString refusal;
    QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    if (picture.isNull()) {
        qWarning() << "Couldn't open picture file. loadClientPictureFromDisc";
        StoredFileNotice::tell(this, refusal);
        picture = QPixmap(ClientFolders::placeholderPictureResource());
    }
    showPictureInLabel(picture);
}

// Returns true only once the file is stored; on false, error holds the reason. The cancelled
// pointer also picks the route: with it the picture is stored aside under this window and can be
// stopped, without it the store runs directly in the caller's thread. A stopped store returns
// false with *cancelled set and an empty error, so callers must look at the flag before showing a
// message.
bool Klient::writeProfilePicture(const QPixmap &picture, const KlientStruct &klient, QString *error, bool *cancelled)
{
    // Reset before the first check, so that an early failure cannot leave a true from an earlier
    // call and pass for a cancel.
    if (cancelled)
        *cancelled = false;
    QString reason;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (picture.isNull())
        return fail(tr("The picture is empty."));
    if (klient.vorname.trimmed().isEmpty() && klient.nachname.trimmed().isEmpty())
        return fail(tr("No client was given."));
    // The folder has to be there before the picture is written into it; an empty result means it
    // could not be provided, and reason says why.
    if (ClientFolders::createClientFolder(klient.nachname, klient.vorname, &reason).isEmpty())
        return fail(reason);
    const QString path =
        ClientFolders::clientFilePath(klient.nachname, klient.vorname, ClientFolders::profilePictureFileName(), &reason);
    if (path.isEmpty())
        return fail(reason);
    // Stored at the size it is shown and used (analysis, template background); the file's name
    // fixes the kind (PNG), and the picture reader's limit binds the file. Encoding a photo takes
    // seconds: a picture the practitioner waits for is stored aside.
    const QString failure =
        cancelled ? ChosenPicture::store(this, path, picture.toImage(), PictureIntake::kPhotoSide,
                                         PictureIntake::Format::Png, cancelled)
                  : PictureIntake::store(path, picture.toImage(), PictureIntake::kPhotoSide, PictureIntake::Format::Png);
    // Tested before the failure text, so a stopped store is reported as a cancel whatever text
    // came back with it.
    if (cancelled && *cancelled)
        return fail(QString());
    if (!failure.isEmpty()) {
        qDebug() << "Couldn't save client picture file." << path;
        return fail(failure);
    }
    return true;
}

void Klient::saveClientPictureToDisc(QPixmap pixmap)
{
    saveClientPictureToDisc(pixmap, klientAktuell);
}

// For callers that do not wait for an answer: a failure goes to the log only, and as no cancelled
// pointer is passed the store runs directly.
void Klient::saveClientPictureToDisc(QPixmap pixmap, KlientStruct forClient)
{
    QString error;
    if (!writeProfilePicture(pixmap, forClient, &error))
        qDebug() << "Couldn't save client picture file." << error;
}

// The order matters: the picture is fitted, stored, then shown and announced. If the store fails
// or is stopped, the label, klientAktuell and the receivers of the signal all keep the old
// picture, in step with the file.
void Klient::assignClientPicture(const QImage &picture, const KlientStruct &klient)
{
    qDebug() << "bild empfangen: " << picture.size();
    if (klient.vorname.trimmed().isEmpty() && klient.nachname.trimmed().isEmpty()) {
        qWarning() << "A profile picture arrived without a client; it is not stored.";
        return;
    }
    // Shown as it is stored.
    const QPixmap pixmap = QPixmap::fromImage(PictureIntake::fitted(picture, PictureIntake::kPhotoSide));
    QString error;
    bool cancelled = false;
    if (!writeProfilePicture(pixmap, klient, &error, &cancelled)) {
        if (!cancelled)
            Prompt::warning(this, tr("Profile picture"),
                            tr("The profile picture could not be saved.\n\n%1").arg(error));
        return;
    }
    // The client on show may be another one than the picture was taken for. Label and
    // klientAktuell change only for the same client, while the signal below goes out in either
    // case and names the client the picture belongs to.
    if (klient.isSameClient(klientAktuell)) {
        ui->label_fotoClient->clear();
        showPictureInLabel(pixmap);
        klientAktuell.profilbild = pixmap;
    }
    KlientStruct changed = klient;
    changed.profilbild = pixmap;
    emit klientProfilbildChanged(changed);
}

// Without a resolved client the picture goes to the one on show. The modus decides between profile
// picture and timeline entry; with any other modus nothing is stored.
void Klient::getFinishedFotoFromCamera(QImage foto, QString modus, const KlientStruct *resolvedClient)
{
    // A copy, so the target stays the same even if klientAktuell changes while the picture is
    // being stored.
    const KlientStruct target = resolvedClient ? *resolvedClient : klientAktuell;
    if (modus == QLatin1String("klientPicture"))
        assignClientPicture(foto, target);
    else if (modus == QLatin1String("addPictureToTimelineModus"))
        assignTimelinePicture(foto, target);
}

void Klient::empfangeFertigesBildVonCamera(QImage img)
{
    assignClientPicture(img, klientAktuell);
}

// Gate for loading a picture and for asking the camera. An unnamed client is turned down silently,
// the reserved names with a message. Either name part alone is enough for that, and the comparison
// is exact: the vorname "Klient" is held back, "Klient 2" passes.
bool Klient::pictureActionAllowed(const KlientStruct &klient)
{
    // Nobody shown: nothing to file the picture under.
    if (klient.vorname.trimmed().isEmpty() && klient.nachname.trimmed().isEmpty())
        return false;
    if (klient.vorname == QLatin1String("Klient") || klient.nachname == QLatin1String("Klient")) {
        showMessage(tr("Please fill the right name for the client first."));
        return false;
    }
    if (klient.vorname == QLatin1String("Scan") || klient.nachname == QLatin1String("Anonym")) {
        showMessage(tr("Client 'Anonym scan' cannot be changed."));
        return false;
    }
    return true;
}

void Klient::on_pushButton_addClientPicture_clicked()
{
    // exec blocks until the menu is closed, so the menu and its actions can live on the stack
    // while the choice is made.
    QMenu menu;
    menu.setFont(scaledUiFont9());
    QAction *fromDisc = menu.addAction(tr("Load picture"));
    QAction *fromCamera = menu.addAction(tr("Picture from camera"));
    connect(fromDisc, &QAction::triggered, this, &Klient::on_pictureFromDiscActionTriggered);
    connect(fromCamera, &QAction::triggered, this, &Klient::on_pictureFromCameraTriggered);
    menu.exec(QCursor::pos());
}

void Klient::on_pictureFromDiscActionTriggered()
{
    // Copied before the dialogs open: the picture is filed under the client who was on show when
    // it was asked for, even if the selection changes meanwhile.
    const KlientStruct klient = klientAktuell;
    if (!pictureActionAllowed(klient))
        return;
    const QString path =
        Prompt::openFileName(this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                             PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    // Read bounded and scaled off the window's thread; a refusal says why.
    const PictureIntake::Picture picture = ChosenPicture::read(this, path, PictureIntake::kPhotoSide);
    if (picture.refusal == PictureIntake::Refusal::Cancelled)
        return;
    if (picture.image.isNull()) {
        Prompt::warning(this, tr("Profile picture"),
                        tr("The picture could not be loaded.\n\n%1").arg(QDir::toNativeSeparators(path))
                            + QStringLiteral("\n\n") + picture.reason);
        return;
    }
    assignClientPicture(picture.image, klient);
}

void Klient::on_pictureFromCameraTriggered()
{
    if (!pictureActionAllowed(klientAktuell))
        return;
    // getFinishedFotoFromCamera compares its modus with this same text, so the two must be changed
    // together.
    emit klientFordertFotoBeiCameraAn(QStringLiteral("klientPicture"));
}

// The file goes first; the placeholder is shown and announced only once no stored picture is left.
// A failed removal therefore leaves the old picture on show.
void Klient::on_pushButton_removeClientPicture_clicked()
{
    const KlientStruct klient = klientAktuell;
    if (klient.vorname.trimmed().isEmpty() && klient.nachname.trimmed().isEmpty())
        return;
    PromptMessage question;
    question.text = tr("Delete this picture?\n\n") + klient.nachname + QStringLiteral(", ")
                    + klient.vorname + QStringLiteral("\n");
    question.informativeText = tr("This is not reversable. ");
    // The client's name is part of the question; as plain text, a name with angle brackets is
    // shown literally and not read as markup.
    question.textFormat = Qt::PlainText;
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Cancel is preselected, so pressing Enter by habit deletes nothing.
    question.defaultButton = QMessageBox::Cancel;
    if (Prompt::message(question).standardButton != QMessageBox::Ok)
        return;

    QString error;
    const QString path =
        ClientFolders::clientFilePath(klient.nachname, klient.vorname, ClientFolders::profilePictureFileName(), &error);
    if (path.isEmpty()) {
        Prompt::warning(this, tr("Profile picture"), tr("The profile picture could not be removed.\n\n%1").arg(error));
        return;
    }
    QFile file(path);
    // exists() follows a link and is false for one whose target is gone, so the link itself is
    // tested too and removed. With neither file nor link there is nothing to delete, and that
    // counts as success.
    if ((file.exists() || QFileInfo(path).isSymLink()) && !file.remove()) {
        qWarning() << "Couldn't remove file." << path;
        // Both values go in with a single arg call: a path that happens to contain "%2" is then
        // not taken for the place of the error text.
        Prompt::warning(this, tr("Profile picture"),
                        tr("The profile picture could not be removed.\n\n%1\n%2")
                            .arg(QDir::toNativeSeparators(path), FileWriting::readReasonText(file.errorString())));
        return;
    }
    const QPixmap placeholder(ClientFolders::placeholderPictureResource());
    showPictureInLabel(placeholder);
    if (klient.isSameClient(klientAktuell))
        klientAktuell.profilbild = placeholder;
    // The signal carries the placeholder rather than a null pixmap, so receivers get a picture
    // they can draw.
    KlientStruct changed = klient;
    changed.profilbild = placeholder;
    emit klientProfilbildChanged(changed);
}
