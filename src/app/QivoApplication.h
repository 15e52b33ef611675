#pragma once

#include <QApplication>

// The application object. Its event hook gives every top-level window the light frame when it
// is shown, activated or gets a new native handle, and keeps every window it shows, or that
// returns from maximised, inside the available area of its screen.
class QivoApplication : public QApplication
{
public:
    QivoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
