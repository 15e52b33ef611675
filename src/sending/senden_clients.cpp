// Clients in the editor: a client's row with its profile picture, the client chooser and the
// current client's address for printed sendings.
#include "sending/Senden.h"

#include "app/core/DataFilePath.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientLetter.h"
#include "sending/ClientChooserDialog.h"

void Senden::clientChoosenToLoad_Senden(KlientStruct klient, QString table)
{
    QString text = klient.anrede + QLatin1Char('\n') + klient.vorname + QLatin1Char(' ') + klient.nachname
                   + QLatin1Char('\n') + klient.strasse + QStringLiteral("\n\n") + klient.postleitzahl
                   + QLatin1Char(' ') + klient.wohnort;
    if (klient.nachname == QLatin1String("Anonym"))
        text.clear();
    addBildTextRateRow(table, loadClientProfilPicture(klient), text, QString(), QJsonObject());
}

QPixmap Senden::loadClientProfilPicture(KlientStruct klient)
{
    return loadClientPictureFromDisc(klient.nachname, klient.vorname);
}

QPixmap Senden::loadClientPictureFromDisc(QString nachname, QString vorname)
{
    const QString path = ClientFolders::clientFilePath(nachname, vorname, ClientFolders::profilePictureFileName());
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path));
    if (!picture.isNull())
        return picture;
    return QPixmap(ClientFolders::placeholderPictureResource());
}

QString Senden::clientAddressHtml() const
{
    return ClientLetter::clientAddressHtml(klientAktuell);
}

bool Senden::chooseClientFromList(const QList<KlientStruct> &liste, KlientStruct *result)
{
    if (!result)
        return false;
    ClientChooserDialog dialog(liste, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int index = dialog.chosenIndex();
    if (index < 0 || index >= liste.size())
        return false;
    *result = liste.at(index);
    return true;
}
