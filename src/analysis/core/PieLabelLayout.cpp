#include "analysis/core/PieLabelLayout.h"

#include <QtMath>

#include <algorithm>

namespace PieLabelLayout {

QPointF pointAt(const QPointF &centre, qreal radius, qreal angle)
{
    const qreal radians = qDegreesToRadians(angle);
    return {centre.x() + radius * std::sin(radians), centre.y() - radius * std::cos(radians)};
}

namespace {

// Pushes the rectangles (sorted by their wanted top) apart, first downwards, then back up from
// the bottom of `bounds`, and finally downwards once more so that they never overlap even when
// they do not fit.
void separate(QList<QRectF *> &column, const QRectF &bounds, qreal gap)
{
    for (int i = 1; i < column.size(); ++i) {
        const qreal least = column.at(i - 1)->bottom() + gap;
        if (column.at(i)->top() < least)
            column[i]->moveTop(least);
    }
    for (int i = int(column.size()) - 1; i >= 0; --i) {
        const qreal most = i + 1 < column.size() ? column.at(i + 1)->top() - gap : bounds.bottom();
        if (column.at(i)->bottom() > most)
            column[i]->moveBottom(most);
    }
    for (int i = 0; i < column.size(); ++i) {
        const qreal least = i > 0 ? column.at(i - 1)->bottom() + gap : bounds.top();
        if (column.at(i)->top() < least)
            column[i]->moveTop(least);
    }
}

} // namespace

QList<QRectF> place(const QPointF &centre, qreal radius, const QList<Label> &labels, const QRectF &bounds, qreal gap)
{
    QList<QRectF> rects;
    rects.reserve(labels.size());
    QList<QRectF *> right;
    QList<QRectF *> left;
    for (const Label &label : labels) {
        const qreal angle = std::fmod(std::fmod(label.angle, 360.0) + 360.0, 360.0);
        const QPointF anchor = pointAt(centre, radius, angle);
        QRectF rect(QPointF(), label.size);
        rect.moveTop(anchor.y() - label.size.height() / 2);
        // Each side's labels stand in one column beside the pie, never across the centre line,
        // so the two sides cannot meet.
        if (angle <= 180) {
            rect.moveLeft(std::max(centre.x() + gap, std::min(centre.x() + radius, bounds.right() - rect.width())));
        } else {
            rect.moveRight(std::min(centre.x() - gap, std::max(centre.x() - radius, bounds.left() + rect.width())));
        }
        rects.append(rect);
    }
    for (int i = 0; i < rects.size(); ++i) {
        const qreal angle = std::fmod(std::fmod(labels.at(i).angle, 360.0) + 360.0, 360.0);
        (angle <= 180 ? right : left).append(&rects[i]);
    }
    const auto byTop = [](const QRectF *a, const QRectF *b) { return a->top() < b->top(); };
    std::stable_sort(right.begin(), right.end(), byTop);
    std::stable_sort(left.begin(), left.end(), byTop);
    separate(right, bounds, gap);
    separate(left, bounds, gap);
    return rects;
}

} // namespace PieLabelLayout
