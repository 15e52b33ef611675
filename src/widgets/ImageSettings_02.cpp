/*
 * Fills the dialog's controls from QImageCapture and hands the choice back when the dialog is
 * accepted. The constructor lists the choices first and then reads the capture, since the select
 * methods pick among the items already in the boxes. The item data carries the values: the chosen
 * methods read it back, and an invalid variant stands for the default resolution. Rejecting the
 * dialog writes nothing to the capture.
 */
#include "widgets/ImageSettings_02.h"
#include "ui_ImageSettingsUi.h"

#include <QImageCapture>

namespace {

// The format an item holds as an integer; -1 when it holds none.
int formatOf(const QVariant &data)
{
    if (!data.isValid())
        return -1;
    // The format box is filled with the enum wrapped in a variant, so it is taken out by its own
    // type; anything else must convert to an integer.
    if (data.metaType() == QMetaType::fromType<QImageCapture::FileFormat>())
        return int(data.value<QImageCapture::FileFormat>());
    bool ok = false;
    const int value = data.toInt(&ok);
    return ok ? value : -1;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

ImageSettings_02::ImageSettings_02(QImageCapture *capture, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ImageSettingsUi)
    , m_capture(capture)
{
    ui->setupUi(this);

    ui->imageCodecBox->addItem(tr("Default image format"),
                               QVariant::fromValue(QImageCapture::UnspecifiedFormat));
    const QList<QImageCapture::FileFormat> formats = QImageCapture::supportedFormats();
    for (const QImageCapture::FileFormat format : formats) {
        ui->imageCodecBox->addItem(QImageCapture::fileFormatName(format) + QStringLiteral(": ")
                                       + QImageCapture::fileFormatDescription(format),
                                   QVariant::fromValue(format));
    }

    // The five steps are the values of QImageCapture::Quality, from VeryLowQuality (0) to
    // VeryHighQuality (4), so the casts in both directions need no table.
    ui->imageQualitySlider->setRange(0, 4);

    ui->imageResolutionBox->addItem(tr("Default Resolution"), QVariant());
    if (m_capture && m_capture->resolution().isValid()) {
        const QSize resolution = m_capture->resolution();
        ui->imageResolutionBox->addItem(sizeText(resolution), QVariant(resolution));
        ui->imageResolutionBox->setCurrentIndex(ui->imageResolutionBox->count() - 1);
    }

    readFromCapture();
    connect(this, &QDialog::accepted, this, &ImageSettings_02::writeToCapture);
}

ImageSettings_02::~ImageSettings_02()
{
    delete ui;
}

void ImageSettings_02::writeToCapture()
{
    if (!m_capture)
        return;
    m_capture->setFileFormat(QImageCapture::FileFormat(chosenFormat()));
    m_capture->setQuality(QImageCapture::Quality(chosenQuality()));
    m_capture->setResolution(chosenResolution());
}

void ImageSettings_02::readFromCapture()
{
    if (!m_capture)
        return;
    selectFormat(int(m_capture->fileFormat()));
    selectQuality(int(m_capture->quality()));
    selectResolution(m_capture->resolution());
}

int ImageSettings_02::chosenFormat() const
{
    const int format = formatOf(ui->imageCodecBox->currentData());
    // An empty selection or data without a number arrives here as -1 and becomes the unspecified
    // format.
    if (format < 0 || format > int(QImageCapture::LastFileFormat))
        return int(QImageCapture::UnspecifiedFormat);
    return format;
}

int ImageSettings_02::chosenQuality() const
{
    return ui->imageQualitySlider->value();
}

QSize ImageSettings_02::chosenResolution() const
{
    const QVariant data = ui->imageResolutionBox->currentData();
    return data.isValid() ? data.toSize() : QSize();
}

// Without a matching item the selection stays as it is.
void ImageSettings_02::selectFormat(int format)
{
    for (int i = 0; i < ui->imageCodecBox->count(); ++i) {
        if (formatOf(ui->imageCodecBox->itemData(i)) == format) {
            ui->imageCodecBox->setCurrentIndex(i);
            return;
        }
    }
}

void ImageSettings_02::selectQuality(int quality)
{
    ui->imageQualitySlider->setValue(quality);
}

void ImageSettings_02::selectResolution(const QSize &resolution)
{
    if (!resolution.isValid()) {
        ui->imageResolutionBox->setCurrentIndex(0);
        return;
    }
    for (int i = 0; i < ui->imageResolutionBox->count(); ++i) {
        const QVariant data = ui->imageResolutionBox->itemData(i);
        if (data.isValid() && data.toSize() == resolution) {
            ui->imageResolutionBox->setCurrentIndex(i);
            return;
        }
    }
    // A resolution the box does not list is added, so 1280 by 720 from the capture appears as
    // "1280 x 720" and chosenResolution() returns it unchanged.
    ui->imageResolutionBox->addItem(sizeText(resolution), QVariant(resolution));
    ui->imageResolutionBox->setCurrentIndex(ui->imageResolutionBox->count() - 1);
}

void ImageSettings_02::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
