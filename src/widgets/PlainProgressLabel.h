#pragma once

class QProgressDialog;

// Gives the progress dialog a label that shows its text as plain text. A progress dialog's
// own label lays a text out as markup when it looks like markup, and the texts of the
// program's progress dialogs name files of the data folder or of the server.
void usePlainProgressLabel(QProgressDialog *dialog);
