/*
 * Paints a line of text naming the databases onto a new pixmap, or returns a null pixmap for an
 * empty size.
 */
#include "imageanalysis/DbAnalysisBadge.h"

#include <QColor>
#include <QFont>
#include <QPainter>

QPixmap makeDbAnalysisBadgePixmap(const QStringList &names, const QSize &size)
{
    if (size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(QColor(QStringLiteral("#e8f0fe")));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPointSizeF(7.5);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#1a3e8c")));
    QString text = QStringLiteral("DB-Analyse");
    if (!names.isEmpty())
        text += QStringLiteral(", ") + names.join(QStringLiteral(", "));
    // Leaves 4 pixels free on both sides; text beyond the rectangle is clipped, so long name lists
    // lose their end.
    painter.drawText(QRect(4, 0, size.width() - 8, size.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return pixmap;
}
