/*
 * Draws a movable text with an optional background and a picture child, and switches it between
 * dragging and editing. A double click turns the editor on; losing the focus turns it off, reports
 * the text and places the picture again, as the text's height may have changed.
 * setFreeTextItemPicture reuses an existing picture child and ends in the same placement.
 */
#include "imageanalysis/FreeTextGraphicsItem.h"

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

FreeTextGraphicsItem::FreeTextGraphicsItem(int index, const QString &text, QGraphicsItem *parent)
    : QGraphicsTextItem(text, parent)
    , index(index)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

int FreeTextGraphicsItem::type() const
{
    return Type;
}

void FreeTextGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QVariant background = data(BackgroundColorKey);
    if (background.canConvert<QColor>()) {
        const QColor colour = background.value<QColor>();
        // A string also converts to QColor but may name no colour, so validity is tested
        // separately.
        if (colour.isValid()) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawRoundedRect(boundingRect().adjusted(-3, -3, 3, 3), 4, 4);
            painter->restore();
        }
    }
    QGraphicsTextItem::paint(painter, option, widget);
}

void FreeTextGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The editor is switched on before the base handler runs, so this same double click already
    // reaches editable text.
    if (!imageOnly) {
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setFocus(Qt::MouseFocusReason);
    }
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void FreeTextGraphicsItem::focusOutEvent(QFocusEvent *event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    clearFocus();
    // Runs at every loss of focus, even if the text was not changed.
    if (textEdited)
        textEdited(index, toPlainText());
    QGraphicsTextItem::focusOutEvent(event);
    updateImagePosition();
}

void FreeTextGraphicsItem::updateImagePosition()
{
    if (!imageItem || !imageItem->isVisible())
        return;
    // Positions are relative to this item: a picture 40 high goes to y = -40 above the text, or to
    // y = 20 below a text 20 high.
    if (imageBeforeText)
        imageItem->setPos(0, -imageItem->boundingRect().height());
    else
        imageItem->setPos(0, boundingRect().height());
}

QVariant FreeTextGraphicsItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && positionChanged)
        positionChanged(index, scenePos());
    return QGraphicsTextItem::itemChange(change, value);
}

void setFreeTextItemPicture(FreeTextGraphicsItem *item, const QPixmap &pixmap, int width, bool above)
{
    if (!item)
        return;
    item->imageBeforeText = above;
    auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item->imageItem);
    if (!picture) {
        delete item->imageItem;
        picture = new QGraphicsPixmapItem(item);
        picture->setFlag(QGraphicsItem::ItemIsSelectable, false);
        picture->setFlag(QGraphicsItem::ItemIsMovable, false);
        picture->setZValue(-1);
        item->imageItem = picture;
    }
    if (pixmap.isNull() || width <= 0 || pixmap.width() <= 0) {
        picture->hide();
    } else {
        // A 400 x 300 picture at width 200 gets height 150. For 1000 x 2 at width 100 the result
        // 0.2 is cut to 0 and raised to 1 below.
        const int height = int(double(pixmap.height()) * width / pixmap.width());
        // The height follows the width in proportion, so the aspect ratio is kept.
        picture->setPixmap(pixmap.scaled(width, std::max(height, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        picture->show();
    }
    // Comes last, since it needs the new picture's height and skips a hidden one.
    item->updateImagePosition();
}
