#include "imageanalysis/HarmonizeTargetCard.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

HarmonizeTargetCard::HarmonizeTargetCard(const QString &title, const QString &subtitle, const QPixmap &picture,
                                         bool available, QWidget *parent, PreviewMaker makePreview)
    : QFrame(parent)
    , available(available)
    , title(title)
    , makePreview(std::move(makePreview))
{
    setCursor(available ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(180, 180);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    pictureLabel = new QLabel(this);
    pictureLabel->setFixedSize(150, 110);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setStyleSheet(QStringLiteral(
        "background: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 8px;"));
    pictureLabel->setPixmap(preview(picture));
    layout->addWidget(pictureLabel, 0, Qt::AlignHCenter);

    titleLabel = new QLabel(title, this);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    // The card's frame sheet reaches its labels (a label is a frame too); they draw no border.
    titleLabel->setStyleSheet(
        QStringLiteral("background: transparent; border: none; font-weight: 600; color: #24292f;"));
    // Full width, centred text: a word-wrapped label aligned in its cell gets too narrow.
    layout->addWidget(titleLabel);

    subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setAlignment(Qt::AlignCenter);
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setStyleSheet(
        QStringLiteral("background: transparent; border: none; font-size: 11px; color: #57606a;"));
    subtitleLabel->setVisible(!subtitle.trimmed().isEmpty());
    layout->addWidget(subtitleLabel);

    updateSelectionStyle();
}

QPixmap HarmonizeTargetCard::preview(const QPixmap &picture) const
{
    const QSize size = pictureLabel->size();
    if (makePreview)
        return makePreview(picture, size, title, available);
    if (picture.isNull())
        return QPixmap();
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void HarmonizeTargetCard::updateSelectionStyle()
{
    const QString background = selected ? QStringLiteral("#edf8ef")
                                        : (available ? QStringLiteral("#ffffff") : QStringLiteral("#f0f2f5"));
    const QString border = selected ? QStringLiteral("#2da44e") : QStringLiteral("#d0d7de");
    setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 2px solid %2; border-radius: 12px; }")
                      .arg(background, border));
    for (QLabel *label : {pictureLabel, titleLabel, subtitleLabel}) {
        if (label)
            label->setEnabled(available);
    }
}

void HarmonizeTargetCard::setPreview(const QPixmap &picture, const QString &subtitle)
{
    pictureLabel->setPixmap(preview(picture));
    subtitleLabel->setText(subtitle);
    subtitleLabel->setVisible(!subtitle.trimmed().isEmpty());
}

void HarmonizeTargetCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && available && onClicked) {
        onClicked();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}
