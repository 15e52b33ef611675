#pragma once

#include <QString>

// A sending's schedule record ("sendeDaten") as the print protocol reads it. Only the reader of
// that record fills one; a DatenbankForm carries it behind a shared pointer, so the many rows
// without it (every entry of a merge) hold no memory for it.
struct SendeDaten
{
    int durationSeconds = 0;
    QString endeSendung;       // end, as display text
    int intensitaet = 0;       // sending intensity
    bool later = false;
    QString nameSendung;
    bool now = false;
    QString startSendung;      // start, as display text
    QString typ;               // kind of sending
    QString zeitErstellungSendung;
    QString klient_nachname;
    QString klient_vorname;
    QString klient_geburt;
    QString klient_plz;
    QString klient_strasse;
    QString klient_wohnort;
};
