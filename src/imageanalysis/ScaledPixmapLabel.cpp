/*
 * Keeps the picture at full size and derives the shown pixmap from it at each change of picture or
 * label size, so repeated resizing loses no detail.
 */
#include "imageanalysis/ScaledPixmapLabel.h"

#include <QResizeEvent>

ScaledPixmapLabel::ScaledPixmapLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // An explicit minimum lets the label shrink below the pixmap it shows, whose size would
    // otherwise be its minimum hint.
    setMinimumSize(120, 90);
    setStyleSheet(QStringLiteral("QLabel { background: #1f2328; }"));
}

ScaledPixmapLabel::~ScaledPixmapLabel() = default;

void ScaledPixmapLabel::setSourcePixmap(const QPixmap &pixmap)
{
    m_source = pixmap;
    updateScaledPixmap();
}

void ScaledPixmapLabel::updateScaledPixmap()
{
    if (m_source.isNull() || width() < 2 || height() < 2) {
        clear();
        return;
    }
    setPixmap(m_source.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ScaledPixmapLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateScaledPixmap();
}
