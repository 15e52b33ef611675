#pragma once

#include <QDialog>
#include <QSize>

class QImageCapture;

namespace Ui {
class ImageSettingsUi;
}

// The still-image settings of the camera: file format, quality and resolution. It starts from
// the capture's current settings and OK applies the choice to the capture. Without a capture
// (no camera) the dialog still works; it then only shows and returns the choice.
class ImageSettings_02 : public QDialog
{
    Q_OBJECT

public:
    ImageSettings_02(QImageCapture *capture, QWidget *parent = nullptr);
    ~ImageSettings_02() override;

    void writeToCapture();
    void readFromCapture();

    int chosenFormat() const;
    int chosenQuality() const;
    QSize chosenResolution() const;

    void selectFormat(int format);
    void selectQuality(int quality);
    void selectResolution(const QSize &resolution);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ImageSettingsUi *ui;
    QImageCapture *m_capture = nullptr;  // not owned; may be null
};
