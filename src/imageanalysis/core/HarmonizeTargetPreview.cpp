/*
 * Makes the picture of a target card, either by scaling a given picture or by painting a text
 * field in its place.
 */
#include "imageanalysis/core/HarmonizeTargetPreview.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

QPixmap makeHarmonizeTargetPreview(const QPixmap &picture, const QSize &size, const QString &text, bool useText)
{
    if (!picture.isNull())
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Checked before painting, as a painter cannot work on a pixmap without area.
    if (size.isEmpty())
        return QPixmap();
    QPixmap field(size);
    field.fill(QColor(QStringLiteral("#eef1f5")));
    QPainter painter(&field);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(QStringLiteral("#8c959f")));
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    const QString shown = useText ? text : QCoreApplication::translate("BildanalyseModul", "Nicht verfügbar");
    // The rectangle shrinks by 12 pixels per side, so wrapped text keeps clear of the border.
    painter.drawText(field.rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, shown);
    return field;
}
