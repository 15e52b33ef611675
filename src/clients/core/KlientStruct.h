#pragma once

#include <QMetaType>
#include <QPixmap>
#include <QString>

// One client as the client window hands it to the rest of the program. The texts are read from
// columns 0 to 9 of the client table; the profile picture comes from the client's folder. A
// default record (number 0, empty texts, null picture) stands for no client.
struct KlientStruct
{
    int nummer = 0;          // Nummer, greater than 0 for a stored client
    QString anrede;          // Anrede
    QString vorname;         // Vorname
    QString nachname;        // Nachname
    QString geburtsdatum;    // Geburtsdatum, free text
    QString strasse;         // Strasse
    QString postleitzahl;    // Postleitzahl
    QString wohnort;         // Wohnort
    QString bemerkung1;      // Bemerkung 1
    QString bemerkung2;      // Bemerkung 2
    QPixmap profilbild;      // not stored in the table

    // Two stored clients (numbers above 0) are the same when number and trimmed names agree;
    // when either number is 0 or less only the trimmed names are compared (case-sensitive).
    bool isSameClient(const KlientStruct &other) const;
};

Q_DECLARE_METATYPE(KlientStruct)
