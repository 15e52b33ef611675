/*
 * Computes sizes and positions for overlay boxes and their leader lines in scene units, with y
 * growing downward. A record first gets its metrics from setDbOverlayMetrics, since
 * measureDbOverlayBox adds them to the text and picture sizes already stored there. The resulting
 * size feeds the default and clamped positions, and the placed box determines where the leader
 * line ends.
 */
#include "imageanalysis/core/DbLayerOverlayGeometry.h"

#include "imageanalysis/core/LabelLayout.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numbers>

double overlayScaleForRect(const QRectF &rect)
{
    // A 2400 x 1800 rectangle gives 1.5; the absolute values let rectangles with negative extents
    // work too.
    const double smaller = std::min(std::abs(rect.width()), std::abs(rect.height()));
    return smaller > 0.0 ? smaller / 1200.0 : 1.0;
}

double octantAngle(int i)
{
    // C++ keeps the sign of a remainder, so -1 % 8 is -1; adding 8 makes it octant 7, or 315
    // degrees.
    const int octant = ((i % 8) + 8) % 8;
    return octant * 2.0 * std::numbers::pi / 8.0;
}

DbLayerOverlayPens makeDbLayerOverlayPens()
{
    const auto pen = [](const QColor &colour, double width) {
        QPen result(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // Cosmetic pens keep their width on screen however far the view is zoomed.
        result.setCosmetic(true);
        return result;
    };
    return {pen(QColor(255, 255, 255, 235), 8.0), pen(QColor(30, 30, 30, 240), 3.5)};
}

void setDbOverlayMetrics(DbLayerOverlayData &record, double scale)
{
    record.maxTextWidth = std::max(150.0 * scale, 0.5);
    record.innerMargin = std::max(4.0 * scale, 0.5);
    record.textMargin = std::max(6.0 * scale, 0.5);
    record.lineGap = std::max(4.0 * scale, 0.5);
    record.pictureGap = std::max(4.0 * scale, 0.5);
}

void measureDbOverlayBox(DbLayerOverlayData &record, double scale)
{
    const bool hasTitle = !record.titleText.isEmpty();
    const bool hasPicture = !record.picture.isNull();
    const bool hasText = !record.bodyText.isEmpty();
    record.hasSeparator = record.mergeLabel && hasTitle && (hasPicture || hasText);
    record.separatorWidth = record.hasSeparator ? std::max(scale, 0.5) : 0.0;
    record.separatorSpacing = record.hasSeparator ? record.pictureGap : 0.0;

    // At scale 1, a merged 80 x 12 title over a 100 x 60 picture gives width max(86, 100) + 8 =
    // 108 and height 8 + 16 + 9 + 64 = 97.
    double width = 0.0;
    double height = 2.0 * record.innerMargin;
    if (hasTitle) {
        width = std::max(width, record.titleWidth + record.textMargin);
        height += record.titleHeight + record.lineGap;
    }
    if (record.hasSeparator)
        height += 2.0 * record.separatorSpacing + record.separatorWidth;
    if (hasPicture) {
        width = std::max(width, double(record.picture.width()));
        height += record.picture.height() + record.pictureGap;
    }
    if (hasText) {
        width = std::max(width, record.bodyWidth + record.textMargin);
        height += record.bodyHeight + record.lineGap;
    }
    width += 2.0 * record.innerMargin;
    record.contentWidth = std::max(width, 1.0);
    record.size = QSizeF(record.contentWidth, std::max(height, 1.0));
    record.measured = true;
}

QPointF defaultDbOverlayPosition(const QPointF &regionCentre, double symbolSize, const QSizeF &boxSize,
                                 double scale)
{
    // The result is the box's top-left corner: centre (300, 300), symbol size 20, box 100 x 40 and
    // scale 1 give (250, 234).
    const double markerRadius = std::max(scale * std::max(1.0, std::min(symbolSize, 200.0)), 0.5);
    return {regionCentre.x() - std::max(1.0, boxSize.width()) / 2.0,
            regionCentre.y() - markerRadius - std::max(1.0, boxSize.height()) - std::max(6.0 * scale, 0.5)};
}

QPointF clampDbOverlayPosition(const QPointF &position, const QSizeF &size, const QRectF &sceneRect)
{
    const double margin = std::max(8.0 * overlayScaleForRect(sceneRect), 0.5);
    const QRectF bounds = sceneRect.adjusted(margin, margin, -margin, -margin);
    if (bounds.width() <= 0.0 || bounds.height() <= 0.0)
        return position;
    // The outer max decides last, so a box larger than the bounds is pinned to their left or top
    // edge and overhangs on the other side.
    return {std::max(std::min(position.x(), bounds.right() - size.width()), bounds.left()),
            std::max(std::min(position.y(), bounds.bottom() - size.height()), bounds.top())};
}

QPointF leaderLineAnchor(const QPointF &point, const QRectF &box)
{
    if (box.isEmpty())
        return point;
    const double dx = box.center().x() - point.x();
    const double dy = box.center().y() - point.y();
    // Past this test |dx| exceeds a positive dy, so dx is never 0 when the side is chosen below.
    if (dy <= 0.0 || std::abs(dy) >= std::abs(dx))
        return box.bottomLeft();
    return {dx > 0.0 ? box.left() : box.right(), std::clamp(point.y(), box.top(), box.bottom())};
}

QPainterPath leaderLinePath(const QPointF &point, const QRectF &box)
{
    QPainterPath path;
    const QList<QLineF> segments = leaderLineSegments(point, box);
    if (segments.isEmpty())
        return path;
    // Only the first segment's start is used, so the segments must run end to start; a single path
    // also gives the pens a corner to join.
    path.moveTo(segments.first().p1());
    for (const QLineF &segment : segments)
        path.lineTo(segment.p2());
    return path;
}
