/*
 * Estimates the colour behind an item by blending what the scene holds at 15 points and averaging
 * the results. beneath lays the grid, colourAt blends the layers at one point from the bottom up,
 * and pictureOf keeps each pixmap's converted image. The images are kept by item pointer and not
 * refreshed, so once a pixmap changes or its item is deleted, a new SceneBackdrop is needed.
 */
#include "imageanalysis/SceneBackdrop.h"

#include "imageanalysis/core/TextContrast.h"

#include <QAbstractGraphicsShapeItem>
#include <QBrush>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>

SceneBackdrop::SceneBackdrop(const QGraphicsScene *scene) : m_scene(scene)
{
}

const QImage &SceneBackdrop::pictureOf(const QGraphicsPixmapItem *item)
{
    auto found = m_pictures.find(item);
    if (found == m_pictures.end())
        found = m_pictures.insert(item, item->pixmap().toImage());
    return found.value();
}

QColor SceneBackdrop::colourAt(const QPointF &scenePoint, const QGraphicsItem *item)
{
    QColor colour(Qt::white);
    const QBrush background = m_scene->backgroundBrush();
    if (background.style() == Qt::SolidPattern)
        colour = compositeOver(background.color(), colour);
    const QList<QGraphicsItem *> below =
        m_scene->items(scenePoint, Qt::IntersectsItemShape, Qt::AscendingOrder, QTransform());
    for (const QGraphicsItem *under : below) {
        // An item at the same z value does not count as beneath, and neither do the item's own
        // descendants.
        if (under == item || !under->isVisible() || item->isAncestorOf(under) || under->zValue() >= item->zValue())
            continue;
        QColor drawn;
        if (const auto *picture = dynamic_cast<const QGraphicsPixmapItem *>(under)) {
            const QImage &image = pictureOf(picture);
            const qreal ratio = picture->pixmap().devicePixelRatio();
            // Item coordinates are logical, image pixels physical: with a pixel ratio of 2 and no
            // offset, (10, 5) reads pixel (20, 10).
            const QPoint pixel = ((under->mapFromScene(scenePoint) - picture->offset()) * ratio).toPoint();
            if (image.rect().contains(pixel))
                drawn = image.pixelColor(pixel);
        } else if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(under)) {
            if (shape->brush().style() == Qt::SolidPattern)
                drawn = shape->brush().color();
        }
        // Lines, unfilled shapes and gradient brushes leave the colour invalid and add nothing.
        if (!drawn.isValid())
            continue;
        drawn.setAlphaF(drawn.alphaF() * under->effectiveOpacity());
        colour = compositeOver(drawn, colour);
    }
    return colour;
}

QColor SceneBackdrop::beneath(const QGraphicsItem *item)
{
    const QRectF box = item->sceneBoundingRect();
    if (!m_scene || box.isEmpty() || !m_scene->sceneRect().intersects(box))
        return {};
    // A grid of 5 × 3 points inside the box, clear of its edges.
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 5; ++column) {
            // In a box 60 by 40 at the origin, the points lie at x 10 to 50 and y 10 to 30, in
            // steps of 10.
            const QPointF point(box.left() + box.width() * column / 6.0, box.top() + box.height() * row / 4.0);
            const QColor colour = colourAt(point, item);
            red += colour.redF();
            green += colour.greenF();
            blue += colour.blueF();
            ++count;
        }
    }
    return QColor::fromRgbF(float(red / count), float(green / count), float(blue / count));
}
