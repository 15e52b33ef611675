#pragma once

#include <QWidget>

class QPushButton;
class QVideoWidget;

// The extra camera window: a separate application-modal window with a large live preview and
// the button "Foto aufnehmen", which requests the photo and closes the window. It is always a
// top-level window without parent and shows itself when constructed.
class ExtraKamera : public QWidget
{
    Q_OBJECT

public:
    ExtraKamera();

    QVideoWidget *videoWidget = nullptr;
    QPushButton *photoButton = nullptr;

signals:
    void fotoAnfordern();
    void extraCameraWirdGeschlossen();

protected:
    void closeEvent(QCloseEvent *event) override;
};
