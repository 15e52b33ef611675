/*
 * Builds one register row and keeps its state in the widgets themselves, from which
 * getDeviceStruct() reads it on demand. A finished name, a click on the rate button and a new
 * picture are announced through somethingChangedInsingleDevice, and saving is left to the
 * receiver. The rate comes from a generator that starts when the button is pressed and is read
 * when it is released. A camera photo takes two steps: the row emits a request and remembers the
 * label, and the image arrives later through empfangeFertigesBildVonCamera().
 */
#include "app/core/PictureIntake.h"
#include "app/core/PictureKind.h"
#include "capture/SingleDevice.h"

#include "app/ChosenPicture.h"
#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "sending/RatenGenerator.h"
#include "widgets/ClickableLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const char kSingleDeviceButtonStyle[] =
    "QPushButton {border: 3px solid;border-color: transparent;border-radius: 6px;border-style: outset;"
    "color: #40493b;background-color: #D0F0C0;}QPushButton:hover {border: 3px solid;border-radius: 6px;"
    "border-color: transparent;background-color: #b0e0b0;margin: 0px;}";

} // namespace

SingleDevice::SingleDevice(QWidget *parent)
    : QWidget(parent)
{
    const QFont roboto(QStringLiteral("Roboto"));

    pictureLabel = new ClickableLabel(this);
    pictureLabel->setMaximumSize(200, 200);
    pictureLabel->setFont(QFont(QStringLiteral("Roboto"), 14));
    // The label stretches its pixmap to its own size, at most 200 x 200, whatever size was set.
    pictureLabel->setScaledContents(true);
    pictureLabel->setPixmap(QPixmap(QStringLiteral(":/resources/images/Qivo_mobil_circle_02_1024_1024_grauQivo_2.png")));

    nameField = new QLineEdit(this);
    nameField->setPlaceholderText(tr("Name of device"));
    nameField->setAccessibleName(tr("Gerätename"));
    nameField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    nameField->setMinimumSize(150, 30);
    nameField->setMaximumHeight(40);
    nameField->setFont(roboto);

    inputBox = new QCheckBox(tr("Input"), this);
    outputBox = new QCheckBox(tr("Output"), this);
    amplifierBox = new QCheckBox(tr("Amplifier"), this);
    for (QCheckBox *box : {inputBox, outputBox, amplifierBox})
        box->setFont(roboto);

    rateButton = new QPushButton(QStringLiteral("Rate"), this);
    deleteButton = new QPushButton(tr("delete"), this);
    for (QPushButton *button : {rateButton, deleteButton}) {
        button->setFont(roboto);
        button->setStyleSheet(QLatin1String(kSingleDeviceButtonStyle));
        // The size hint depends on font and style sheet, so it is read after both are set.
        button->setMinimumHeight(button->sizeHint().height());
    }

    m_generator = new RatenGenerator(this);
    // The text stays "Rate", the placeholder for a row without a rate; this call only adds the
    // accessible name.
    setRate(rateButton->text());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(9);
    row->addWidget(pictureLabel);
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(9, 9, 9, 9);
    fields->setSpacing(10);
    fields->setAlignment(Qt::AlignCenter);
    fields->addWidget(nameField);
    fields->addWidget(inputBox);
    fields->addWidget(outputBox);
    fields->addWidget(amplifierBox);
    auto *buttons = new QVBoxLayout;
    buttons->setAlignment(Qt::AlignCenter);
    buttons->addWidget(rateButton);
    buttons->addWidget(deleteButton);
    fields->addLayout(buttons);
    row->addLayout(fields);

    // Fires on Return or when the field loses focus, not at each keystroke.
    connect(nameField, &QLineEdit::editingFinished, this, &SingleDevice::somethingChangedInsingleDevice);
    connect(rateButton, &QPushButton::pressed, this, &SingleDevice::pushButtonPressed);
    connect(rateButton, &QPushButton::released, this, &SingleDevice::pushButtonReleased);
    // On a click Qt emits released before clicked, so pushButtonReleased() has already put the new
    // rate on the button when the change is announced.
    connect(rateButton, &QPushButton::clicked, this, &SingleDevice::somethingChangedInsingleDevice);
    connect(deleteButton, &QPushButton::clicked, this, &SingleDevice::emitSignalButtonDeleteClicked);
    // The default picture is set before this connection exists, so building a row announces no
    // change.
    connect(pictureLabel, &ClickableLabel::newPixmapLoaded, this, &SingleDevice::somethingChangedInsingleDevice);
    connect(pictureLabel, &ClickableLabel::clicked, this, &SingleDevice::labelClicked);
}

SingleDevice::~SingleDevice() = default;

// Values are taken as shown: an untouched row gives an empty name, three false roles and the rate
// "Rate".
SingleDeviceStruct SingleDevice::getDeviceStruct() const
{
    SingleDeviceStruct device;
    device.picture = pictureLabel->picture();
    device.name = nameField->text();
    device.input = inputBox->isChecked();
    device.output = outputBox->isChecked();
    device.amplifier = amplifierBox->isChecked();
    device.rate = rateButton->text();
    return device;
}

// Lets other objects trigger the row's change signal through a slot.
void SingleDevice::somethingChanged_pleaseSave()
{
    emit somethingChangedInsingleDevice();
}

void SingleDevice::pushButtonPressed()
{
    qDebug() << "SingleDevice::pushButtonPressed() rein" << rateButton->hasFocus();
    m_generator->startGenerator();
}

void SingleDevice::pushButtonReleased()
{
    qDebug() << "SingleDevice::pushButtonReleased() rein";
    m_generator->stopTimer();
    // The number becomes the button's text: 42 shows as "42" and is read out as "Rate 42", or its
    // translation.
    setRate(QString::number(m_generator->stopAndTakeRate()));
}

void SingleDevice::setRate(const QString &rate)
{
    rateButton->setText(rate);
    // The button shows the number alone; it is read with what it is.
    rateButton->setAccessibleName(rate == QLatin1String("Rate") ? rate : tr("Rate %1").arg(rate));
}

void SingleDevice::emitSignalButtonDeleteClicked()
{
    // The row doesn't remove itself; it passes its own pointer so that the receiver knows which
    // row is meant.
    emit signalButtonDeleteClicked(this);
}

void SingleDevice::labelClicked(ClickableLabel *label)
{
    QMenu menu(this);
    menu.setFont(scaledUiFont9());
    QAction *load = menu.addAction(tr("Load picture"));
    QAction *capture = menu.addAction(tr("Capture picture from camera"));
    // Blocks until the menu closes. Dismissing it gives null, which matches neither action, so
    // nothing happens.
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen == load)
        on_loadPicActionTriggered(label);
    else if (chosen == capture)
        on_captureFromCameraActionTriggered(label);
}

void SingleDevice::on_loadPicActionTriggered(ClickableLabel *label)
{
    qDebug() << "clickable Label clicked";
    const QString path =
        Prompt::openFileName(this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                             PictureKind::fileDialogFilter());
    // An empty path means that the file dialog was cancelled; the current picture stays.
    if (path.isEmpty() || !label)
        return;
    const QPixmap picture = ChosenPicture::loadPixmap(this, path, PictureIntake::kDevicePictureSide);
    // When no picture could be loaded, the current one stays as well.
    if (picture.isNull())
        return;
    // Fitted into 300 x 300 with its proportions kept: 600 x 300 becomes 300 x 150, and 100 x 100
    // is enlarged to 300 x 300.
    label->setPixmap(picture.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void SingleDevice::on_captureFromCameraActionTriggered(ClickableLabel *label)
{
    emit singleDeviceFordertFotoBeiExternDevicesAn(QStringLiteral("singleDevice"));
    // Held as a QPointer: if the label is destroyed before the photo arrives, the pointer is null
    // and the photo is dropped.
    m_photoTarget = label;
}

void SingleDevice::empfangeFertigesBildVonCamera(QImage img)
{
    if (!m_photoTarget)
        return;
    // The register keeps a device's picture at the size of its cell.
    m_photoTarget->setPixmap(QPixmap::fromImage(PictureIntake::fitted(img, PictureIntake::kDevicePictureSide)));
}
