#pragma once

#include "clients/core/KlientStruct.h"

#include <QString>

// What the dialog before a hand-over to the send area decided.
struct AblageTransferDialogResult
{
    bool accepted = false;           // confirmed with valid input
    bool keepData = true;            // "Daten stehen lassen"; false: "Ablage leeren"
    bool saveArchive = true;         // "Ablage speichern?"
    QString baseName;                // archive base name, trimmed
    bool saveInClientFolder = true;  // "Ablage ebenfalls in den Klienten-Ordner speichern?"
    KlientStruct client;             // the client chosen in the dialog
};
