#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <QVariant>

class QComboBox;
class QMediaRecorder;

namespace Ui {
class VideoSettingsUi;
}

// The settings of a video recording: sample rate and quality of the sound, resolution, frame
// rate and quality of the picture, and the container. The choices start from the recorder's
// values and can be read and set; the dialog changes nothing on the recorder itself.
class VideoSettings_02 : public QDialog
{
    Q_OBJECT

public:
    VideoSettings_02(QMediaRecorder *recorder, QWidget *parent = nullptr);
    ~VideoSettings_02() override;

    int chosenSampleRate() const;
    int chosenAudioQuality() const;
    int chosenVideoQuality() const;
    QSize chosenResolution() const;
    qreal chosenFrameRate() const;
    QString chosenContainer() const;

    void chooseSampleRate(int rate);
    void chooseAudioQuality(int quality);
    void chooseVideoQuality(int quality);
    void chooseResolution(const QSize &resolution);
    void chooseFrameRate(qreal rate);
    void chooseContainer(const QString &container);

protected:
    void changeEvent(QEvent *event) override;

private:
    static QVariant comboValue(const QComboBox *box);
    static void selectComboValue(QComboBox *box, const QVariant &value);
    // The first frame-rate item that matches the rate as the recorder reports it, or -1.
    int frameRateIndex(qreal rate) const;

    Ui::VideoSettingsUi *ui;
    QMediaRecorder *m_recorder = nullptr;  // not owned
};
