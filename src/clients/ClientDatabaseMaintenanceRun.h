#pragma once

#include <QSqlDatabase>

class Klient;
class QWidget;

// One maintenance run of the client database: the maintenance dialog, run modally, with the
// handlers that check the chosen backup folder, store it, and call the check, verified backup,
// repair and restore on the open `database`, and, for a damaged database, the client window's
// recreation from the template. Returns whether the client list may be shown
// afterwards: true when no check ran, or when the last check could read the database, found it
// intact and found a compatible client table. `checkRanOut` (may be null) tells whether a check
// ran. The dialog's parent is `parent`, or the client window when that is null.
bool runClientDatabaseMaintenanceDialog(Klient *window, QSqlDatabase database, bool checkRequired, QWidget *parent,
                                        bool *checkRanOut = nullptr);
