#pragma once

#include <QGraphicsTextItem>
#include <QPointF>
#include <QString>

#include <functional>

// A free text or picture of the template (an element of RadbildData::freeTexts). It moves and
// is selected like any item; a double click starts editing its text (not for a picture
// alone), and losing the focus ends it and reports the text. The item data under key 257, when
// it holds a valid colour, is drawn as a rounded background behind the text.
class FreeTextGraphicsItem : public QGraphicsTextItem
{
public:
    enum { Type = QGraphicsItem::UserType + 10 };
    static constexpr int BackgroundColorKey = 257;

    FreeTextGraphicsItem(int index, const QString &text, QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

    // Places the picture above (imageBeforeText) or below the text, when it is shown.
    void updateImagePosition();

    int index;
    bool imageOnly = false;  // a picture alone: a double click does not edit
    std::function<void(int, QPointF)> positionChanged;  // (index, new scene position)
    std::function<void(int, QString)> textEdited;  // (index, plain text) when editing ends
    QGraphicsItem *imageItem = nullptr;  // child item that shows the picture
    bool imageBeforeText = true;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

class QPixmap;

// Shows the picture on the item, scaled to the width (height in proportion, truncated), above
// or below its text; a null picture or a width of 0 hides the picture child.
void setFreeTextItemPicture(FreeTextGraphicsItem *item, const QPixmap &pixmap, int width, bool above);
