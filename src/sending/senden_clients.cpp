// Clients in the editor: a client's row with its profile picture, the client chooser, the
// current client's address and the client a stored sending was made for.
#include "sending/Senden.h"

#include "app/StoredFileNotice.h"
#include "app/core/DataFilePath.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientLetter.h"
#include "sending/ClientChooserDialog.h"
#include "sending/core/SendungSchedule.h"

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
    QString refusal;
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    if (!picture.isNull())
        return picture;
    StoredFileNotice::tell(this, refusal);
    return QPixmap(ClientFolders::placeholderPictureResource());
}

QString Senden::clientAddressHtml() const
{
    return ClientLetter::clientAddressHtml(klientAktuell);
}

KlientStruct Senden::sendungClient(const QJsonObject &sendeDaten) const
{
    KlientStruct client = SendungSchedule::clientOfRecord(sendeDaten);
    // The record keeps no salutation; the register knows it while the client is listed there
    // under the same names and date of birth, and only when that fits one client alone.
    const auto same = [](const QString &a, const QString &b) { return a.trimmed() == b.trimmed(); };
    int found = 0;
    QString anrede;
    for (const KlientStruct &listed : klientenListe) {
        if (same(listed.nachname, client.nachname) && same(listed.vorname, client.vorname)
            && same(listed.geburtsdatum, client.geburtsdatum)) {
            ++found;
            anrede = listed.anrede;
        }
    }
    if (found == 1)
        client.anrede = anrede;
    return client;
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
