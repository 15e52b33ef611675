#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsScene;

// What a scene draws beneath an item: the pictures and the filled shapes below it, each laid
// over those beneath it with its alpha and opacity, on the scene's background (white unless it
// has a plain background brush). Used to give a text the colour that stands out from what it
// actually lies on. The pictures are read once per backdrop, so one backdrop serves one pass
// over the scene's texts.
class SceneBackdrop
{
public:
    explicit SceneBackdrop(const QGraphicsScene *scene);

    // The mean colour beneath the item's bounding box, sampled on a grid of points; invalid for
    // an item outside the scene.
    QColor beneath(const QGraphicsItem *item);

private:
    QColor colourAt(const QPointF &scenePoint, const QGraphicsItem *item);
    const QImage &pictureOf(const QGraphicsPixmapItem *item);

    const QGraphicsScene *m_scene;
    QHash<const QGraphicsPixmapItem *, QImage> m_pictures;
};
