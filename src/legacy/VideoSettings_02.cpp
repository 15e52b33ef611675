/*
 * Fills the boxes and sliders of a settings dialog from a media recorder and lets a caller read or
 * preset the choices. The first row of each box is a default entry without a value. For sample
 * rate, resolution and frame rate the readers answer that row with the recorder's own setting. The
 * code here only reads from the recorder; applying the choices is left to the caller.
 */
#include "legacy/VideoSettings_02.h"
#include "ui_VideoSettingsUi.h"

#include <QMediaRecorder>

#include <cmath>

namespace {

// Two rates match as Qt compares floating-point values, shifted by one so that values near
// zero compare sensibly.
bool videoRatesMatch(qreal a, qreal b)
{
    const qreal p = a + 1.0;
    const qreal q = b + 1.0;
    // Allows a relative difference of about one part in 10^12. For 29.97 and 30 the left side is
    // about 3 * 10^10 and the right 30.97, so they do not match.
    return std::abs(p - q) * 1000000000000. <= std::min(std::abs(p), std::abs(q));
}

} // namespace

// The recorder may be null; each setting then falls back to a value that selects the default row
// or the lowest slider step.
VideoSettings_02::VideoSettings_02(QMediaRecorder *recorder, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::VideoSettingsUi)
    , m_recorder(recorder)
{
    ui->setupUi(this);

    ui->audioCodecBox->clear();
    ui->audioCodecBox->addItem(tr("Default audio codec"), QVariant());

    ui->audioSampleRateBox->clear();
    ui->audioSampleRateBox->addItem(tr("Default"), QVariant());
    for (const int rate : {8000, 16000, 22050, 32000, 44100, 48000})
        ui->audioSampleRateBox->addItem(QString::number(rate), QVariant(rate));

    // The five steps 0 to 4 match the values of QMediaRecorder::Quality.
    ui->audioQualitySlider->setRange(0, 4);
    const int sampleRate = m_recorder ? m_recorder->audioSampleRate() : 0;
    // A rate that is not listed, such as 11025, finds no row and leaves the box on its default
    // entry.
    if (sampleRate > 0)
        selectComboValue(ui->audioSampleRateBox, QVariant(sampleRate));
    else
        ui->audioSampleRateBox->setCurrentIndex(0);
    // The recorder has one quality for sound and picture, so both sliders start at the same value.
    const int quality = m_recorder ? int(m_recorder->quality()) : 0;
    ui->audioQualitySlider->setValue(quality);

    ui->videoCodecBox->clear();
    ui->videoCodecBox->addItem(tr("Default video codec"), QVariant());
    ui->videoQualitySlider->setRange(0, 4);
    ui->videoQualitySlider->setValue(quality);

    ui->videoResolutionBox->clear();
    ui->videoResolutionBox->addItem(tr("Default"), QVariant());
    for (const QSize size : {QSize(640, 480), QSize(1280, 720), QSize(1920, 1080)})
        ui->videoResolutionBox->addItem(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QVariant(size));
    // A default QSize is invalid, so a missing recorder leads to the default row.
    const QSize resolution = m_recorder ? m_recorder->videoResolution() : QSize();
    if (resolution.isValid())
        selectComboValue(ui->videoResolutionBox, QVariant(resolution));
    else
        ui->videoResolutionBox->setCurrentIndex(0);

    ui->videoFramerateBox->clear();
    ui->videoFramerateBox->addItem(tr("Default"), QVariant());
    for (const qreal rate : {24.0, 25.0, 30.0, 50.0, 60.0})
        ui->videoFramerateBox->addItem(QString::number(rate, 'f', 2), QVariant(rate));
    const qreal frameRate = m_recorder ? m_recorder->videoFrameRate() : 0.0;
    if (frameRate <= 0) {
        ui->videoFramerateBox->setCurrentIndex(0);
    } else {
        // Rates are floating-point values and are looked up with a tolerance instead of through
        // selectComboValue.
        const int index = frameRateIndex(frameRate);
        if (index >= 0)
            ui->videoFramerateBox->setCurrentIndex(index);
    }

    ui->containerFormatBox->clear();
    ui->containerFormatBox->addItem(tr("Default container"), QVariant());
}

VideoSettings_02::~VideoSettings_02()
{
    delete ui;
}

void VideoSettings_02::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// A box without a selection gives the same invalid value as the default row, so callers need not
// tell the two apart.
QVariant VideoSettings_02::comboValue(const QComboBox *box)
{
    const int index = box->currentIndex();
    return index < 0 ? QVariant() : box->itemData(index);
}

// Selects the first row with an equal value. Without a match the present selection stays.
void VideoSettings_02::selectComboValue(QComboBox *box, const QVariant &value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i) == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

int VideoSettings_02::frameRateIndex(qreal rate) const
{
    for (int i = 0; i < ui->videoFramerateBox->count(); ++i) {
        const QVariant value = ui->videoFramerateBox->itemData(i);
        // The default row has to be skipped, as its invalid value would be read as a rate of 0.
        if (value.isValid() && videoRatesMatch(value.toReal(), rate))
            return i;
    }
    return -1;
}

// With the default row chosen, the recorder's own rate is returned, so a rate the box does not
// list is still reported; without a recorder the result is 0.
int VideoSettings_02::chosenSampleRate() const
{
    const QVariant value = comboValue(ui->audioSampleRateBox);
    if (value.isValid())
        return value.toInt();
    return m_recorder ? m_recorder->audioSampleRate() : 0;
}

int VideoSettings_02::chosenAudioQuality() const
{
    return ui->audioQualitySlider->value();
}

int VideoSettings_02::chosenVideoQuality() const
{
    return ui->videoQualitySlider->value();
}

// Without a chosen value or a recorder the result is an invalid QSize, which chooseResolution
// takes as the default again.
QSize VideoSettings_02::chosenResolution() const
{
    const QVariant value = comboValue(ui->videoResolutionBox);
    if (value.isValid())
        return value.toSize();
    return m_recorder ? m_recorder->videoResolution() : QSize();
}

qreal VideoSettings_02::chosenFrameRate() const
{
    const QVariant value = comboValue(ui->videoFramerateBox);
    if (value.isValid())
        return value.toReal();
    return m_recorder ? m_recorder->videoFrameRate() : 0.0;
}

// The default row gives an empty string, with no fallback to the recorder.
QString VideoSettings_02::chosenContainer() const
{
    const QVariant value = comboValue(ui->containerFormatBox);
    return value.isValid() ? value.toString() : QString();
}

// Zero or less selects the default row. An unlisted rate changes nothing: after 44100, a call with
// 11025 leaves 44100 selected.
void VideoSettings_02::chooseSampleRate(int rate)
{
    if (rate <= 0)
        ui->audioSampleRateBox->setCurrentIndex(0);
    else
        selectComboValue(ui->audioSampleRateBox, QVariant(rate));
}

// The slider keeps the value within its range, so 7 becomes 4.
void VideoSettings_02::chooseAudioQuality(int quality)
{
    ui->audioQualitySlider->setValue(quality);
}

void VideoSettings_02::chooseVideoQuality(int quality)
{
    ui->videoQualitySlider->setValue(quality);
}

void VideoSettings_02::chooseResolution(const QSize &resolution)
{
    if (!resolution.isValid())
        ui->videoResolutionBox->setCurrentIndex(0);
    else
        selectComboValue(ui->videoResolutionBox, QVariant(resolution));
}

// An unlisted rate such as 29.97 leaves the selection as it was and does not fall back to the
// default row.
void VideoSettings_02::chooseFrameRate(qreal rate)
{
    if (rate <= 0) {
        ui->videoFramerateBox->setCurrentIndex(0);
        return;
    }
    const int index = frameRateIndex(rate);
    if (index >= 0)
        ui->videoFramerateBox->setCurrentIndex(index);
}

// An empty name selects the default row, matching what chosenContainer returns for it. Other names
// have to be in the box already to be selected.
void VideoSettings_02::chooseContainer(const QString &container)
{
    if (container.isEmpty())
        ui->containerFormatBox->setCurrentIndex(0);
    else
        selectComboValue(ui->containerFormatBox, QVariant(container));
}
