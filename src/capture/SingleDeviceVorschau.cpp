/*
 * Lays out one chooser row with placeholder content; its owner fills the public labels afterwards.
 * The widgets are the row's only state, and getDeviceStruct() reads the device back from them.
 */
#include "capture/SingleDeviceVorschau.h"

#include "app/core/AppTypography.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Common setup for picture and text labels. Plain text matters for names with markup characters,
// which Qt might otherwise render as rich text.
ClickableLabel *deviceVorschauLabel(QWidget *parent)
{
    auto *label = new ClickableLabel(parent);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font(uiFontFamily());
    font.setPointSize(14);
    label->setFont(font);
    label->setScaledContents(true);
    // Names and rates of the device file are shown as they are.
    label->setTextFormat(Qt::PlainText);
    // Needs a non-null parent: a label without one would open as a window of its own.
    label->setVisible(true);
    return label;
}

} // namespace

SingleDeviceVorschau::SingleDeviceVorschau(QWidget *parent)
    : QWidget(parent)
{
    chooseBox = new QCheckBox(this);
    chooseBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    pictureLabel = deviceVorschauLabel(this);
    pictureLabel->setMaximumSize(200, 200);
    // Stands until the owner sets the device's picture.
    pictureLabel->setPixmap(QPixmap(QStringLiteral(":/resources/images/Qivo_mobil_circle_02_1024_1024_grauQivo_2.png")));
    infoLabel = deviceVorschauLabel(this);
    rateLabel = deviceVorschauLabel(this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);
    row->setSpacing(9);
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(chooseBox);
    row->addWidget(pictureLabel);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(9, 9, 9, 9);
    texts->setSpacing(9);
    texts->setAlignment(Qt::AlignCenter);
    texts->addWidget(infoLabel);
    texts->addWidget(rateLabel);
    row->addLayout(texts);
}

SingleDeviceStruct SingleDeviceVorschau::getDeviceStruct() const
{
    SingleDeviceStruct device;
    device.picture = pictureLabel->picture();
    // The info text includes the role lines. As the chooser fills it, a device "Alpha" with only
    // the input role gives "Alpha", a blank line, "# input" and two line breaks.
    device.name = infoLabel->text();
    device.rate = rateLabel->text();
    return device;
}
