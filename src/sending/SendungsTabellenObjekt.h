#pragma once

#include <QString>
#include <QWidget>

// The live row widget of one stored sending in the send list. So far it carries what the
// sending window reads of it: the sending's name, file, kind and whether it is active.
class SendungsTabellenObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit SendungsTabellenObjekt(QWidget *parent = nullptr);

    QString nameSendung;
    QString pathToJson;
    QString typ;      // "Sofort-Sendung", "Staffel-Sendung", "Dauer-Sendung", "Kopie", ...
    QString status;
    bool active = false;  // the sending waits for its start or runs

public slots:
    void checkMyStatus();
};
