/*
 * Renders a description as a picture, or returns a null image for blank text.
 */
#include "capture/core/DescriptionImage.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

QImage descriptionImage(const QString &description)
{
    const QString text = description.trimmed();
    if (text.isEmpty())
        return {};
    QImage picture(960, 720, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(36, 41, 47));
    QFont font = QGuiApplication::font();
    font.setPointSize(20);
    painter.setFont(font);
    // drawText() doesn't cut off overflowing text by itself, so the clip does. The area leaves 48
    // pixels on each side: 960 - 96 = 864.
    painter.setClipRect(QRect(48, 48, 864, 624));
    painter.drawText(QRect(48, 48, 864, 624), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return picture;
}
