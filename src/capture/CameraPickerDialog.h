#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVideoWidget;

// "Kamera – Bild aufnehmen": a live preview with "Abbrechen" and "Aufnehmen". The opener lends
// the camera's video output to videoWidget and takes the still when captureRequested() comes.
class CameraPickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CameraPickerDialog(QWidget *parent = nullptr);
    ~CameraPickerDialog() override;

    QVideoWidget *videoWidget = nullptr;
    QPushButton *captureButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *hintLabel = nullptr;

    // Enables the capture button again with the text "Aufnehmen".
    void resetCaptureButton();

signals:
    void captureRequested();

public slots:
    void onCaptureClicked();

protected:
    void showEvent(QShowEvent *event) override;
};
