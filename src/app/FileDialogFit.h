#pragma once

#include <QObject>

class QEvent;
class QFileDialog;

// While it lives, every file dialog of Qt's own that is shown is made wide enough for its
// "look in" box to name the whole folder, within the screen, and again whenever the dialog
// enters another folder. Native dialogs are the system's and are left alone.
class FileDialogFit : public QObject
{
    Q_OBJECT

public:
    FileDialogFit();
    ~FileDialogFit() override;

    // Widens the dialog by what its "look in" box lacks for its current folder; never narrows it.
    static void widen(QFileDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
