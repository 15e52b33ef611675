// The database overlays of the analysis scene: one movable group per region with a drawn entry,
// built anew from the measured boxes and the stored positions on every redraw, joined to its
// region by a leader line; a dragged overlay stays inside the picture and keeps its place; the
// automatic placement around the regions and its two panel buttons.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/OutsideText.h"

#include "imageanalysis/DbLayerOverlayGroup.h"
#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/core/DbLayerOverlayData.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/LabelLayout.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBrush>
#include <QDoubleSpinBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <algorithm>
#include <utility>

namespace {

constexpr double kDbOverlayZ = 14.0;

const QColor kOverlayDark(30, 30, 30, 240);
const QColor kOverlayBackground(30, 30, 30, 200);
// Used for the title when the region's own label colour is not valid.
const QColor kOverlayTitleFallback(226, 232, 240);
const QColor kOverlaySeparator(120, 130, 145, 180);

// The item is created without a parent; the caller adds it to a group, which then owns it.
QGraphicsRectItem *overlayRect(const QRectF &rect, const QColor &fill, double z)
{
    auto *item = new QGraphicsRectItem(rect);
    item->setPen(Qt::NoPen);
    item->setBrush(fill);
    item->setZValue(z);
    return item;
}

QGraphicsTextItem *overlayText(const QString &text, const QFont &font, const QColor &colour, double textWidth)
{
    auto *item = new QGraphicsTextItem(text);
    item->setFont(font);
    item->setDefaultTextColor(colour);
    item->setTextWidth(textWidth);
    item->setZValue(1);
    return item;
}

} // namespace

// Rebuilds the overlays from scratch instead of updating them, so a change of results, texts or
// settings needs only this call. Positions survive because they live in dbOverlayPositions, keyed
// by region, and not in the items. In a display mode other than 2 the existing items are left
// alone.
void BildanalyseModul::refreshDbLayerScene()
{
    if (!analyseScene || displayMode != 2)
        return;
    // The member list is emptied before the first item is deleted, so that code reading
    // dbOverlayItems meanwhile, such as storeDbLayerOverlayPosition, finds no dangling pointer.
    // Deleting a group deletes its children too.
    const QList<QGraphicsItem *> previous = std::exchange(dbOverlayItems, {});
    for (QGraphicsItem *item : previous) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }

    const QList<DbLayerOverlayData> records = collectLabelLayoutItems();
    // The results list is brought up to date even when there is nothing to draw.
    if (records.isEmpty()) {
        syncDbLayerResultsList();
        return;
    }

    const DbLayerOverlayPens pens = makeDbLayerOverlayPens();
    QPen dotPen(QColor(255, 255, 255, 235), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width on screen at every zoom, while the dot's radius is in scene
    // units and grows with the zoom.
    dotPen.setCosmetic(true);
    const double s = overlayScaleForRect(analyseScene->sceneRect());
    const double dotRadius = std::max(3.0 * s, 0.5);
    const QString hint = tr("Doppelklick: Bearbeiten · Rechtsklick: weitere Aktionen");

    for (const DbLayerOverlayData &record : records) {
        const int r = record.regionIndex;
        QPointF position;
        // A stored position wins over the default one. Whichever is used is written back, so a
        // default position is computed once and then stays the same over later redraws until the
        // positions are cleared or replaced.
        if (const auto stored = dbOverlayPositions->constFind(r); stored != dbOverlayPositions->cend()) {
            position = stored.value();
        } else if (r >= 0 && r < currentTemplate.regions.size()) {
            position = defaultDbOverlayPosition(regionAnchor(currentTemplate.regions.at(r).geometry),
                                                effectiveRegionSymbolSize(r), record.size, s);
        }
        dbOverlayPositions->insert(r, position);

        auto *group = new DbLayerOverlayGroup(r);
        group->boxSize = record.size;
        group->anchor = record.anchor;
        group->anchorDotRadius = dotRadius;
        group->setZValue(kDbOverlayZ);
        group->updateLeaderLine = [](DbLayerOverlayGroup *moved) { updateOverlayLeaderLine(moved); };

        // The children are laid out in the group's coordinates while it still stands at the
        // origin, so that adding them keeps their positions.
        group->leaderShadow = new QGraphicsPathItem;
        // The stacking order inside the group runs from the leader's shadow at -2 and its line at
        // -1 over the merged frame at -0.5 to the dot and picture at 0 and the texts at 1. The
        // frame therefore covers the part of the line that runs beneath the box.
        group->leaderShadow->setPen(pens.haloPen);
        group->leaderShadow->setZValue(-2);
        group->leaderLine = new QGraphicsPathItem;
        group->leaderLine->setPen(pens.linePen);
        group->leaderLine->setZValue(-1);
        group->anchorDot = new QGraphicsEllipseItem;
        group->anchorDot->setPen(dotPen);
        group->anchorDot->setBrush(kOverlayDark);
        group->anchorDot->setZValue(0);
        for (QGraphicsItem *decoration : {static_cast<QGraphicsItem *>(group->leaderShadow),
                                          static_cast<QGraphicsItem *>(group->leaderLine),
                                          static_cast<QGraphicsItem *>(group->anchorDot)})
            group->addToGroup(decoration);

        const double P = record.innerMargin;
        const double H = record.textMargin;
        const double V = record.lineGap;
        // The usable width is the content width without the inner margin on both sides: 200 with a
        // margin of 10 leaves 180. The text width never falls below record.maxTextWidth, the width
        // the texts were wrapped and measured with, so they do not break into more lines here.
        const double I = record.contentWidth - 2 * P;
        const double T = std::max(I - H, record.maxTextWidth);
        double y = P;
        QList<QGraphicsItem *> content;
        // Collects the visible parts besides adding them to the group, so that the merged frame
        // can be measured around them without the leader line and the dot.
        const auto addContent = [group, &content](QGraphicsItem *item, QPointF at) {
            item->setPos(at);
            group->addToGroup(item);
            content.append(item);
        };

        if (!record.titleText.isEmpty()) {
            const QColor colour = record.region.labelColor.isValid() ? record.region.labelColor : kOverlayTitleFallback;
            QGraphicsTextItem *title = overlayText(record.titleText, record.titleFont, colour, T);
            // Centres the title by its measured width. With a content width of 200, inner margin
            // 10, text margin 8 and a title 100 wide, the left edge is 10 + (180 - 108) / 2 + 4 =
            // 50, so the title spans 50 to 150. The minimum stops a title that is too wide from
            // being pushed left of the margin.
            addContent(title, {P + (I - std::min(H + record.titleWidth, I)) / 2 + H / 2, P + V / 2});
            y = P + V + record.titleHeight;
        }
        if (record.hasSeparator) {
            y += record.separatorSpacing;
            // The line takes 85 percent of the usable width, 153 of 180, but at least 40 scaled
            // units so that it stays visible in a narrow box.
            const double length = std::max(std::max(40.0 * s, 0.5), 0.85 * I);
            addContent(overlayRect(QRectF(0, 0, length, record.separatorWidth), kOverlaySeparator, 1),
                       {P + (I - length) / 2, y});
            y += record.separatorWidth + record.separatorSpacing;
        }
        if (!record.picture.isNull()) {
            auto *picture = new QGraphicsPixmapItem(record.picture);
            picture->setZValue(0);
            addContent(picture, {P + (I - record.picture.width()) / 2, y});
            y += record.picture.height() + record.pictureGap;
        }
        if (!record.bodyText.isEmpty()) {
            QGraphicsTextItem *text = overlayText(record.bodyText, record.bodyFont, Qt::white, T);
            const QPointF at(P + (I - (H + record.bodyWidth)) / 2 + H / 2, y + V / 2);
            addContent(text, at);
            // Without merging, the body text gets a background of its own, half a margin larger on
            // each side. It is added after the text but lies beneath it through its lower z value.
            if (!record.mergeLabel) {
                const QRectF b = text->boundingRect();
                addContent(overlayRect(QRectF(0, 0, b.width() + H, b.height() + V), kOverlayBackground, 0),
                           {at.x() + b.x() - H / 2, at.y() + b.y() - V / 2});
            }
        }
        if (record.mergeLabel) {
            // The union is taken over the placed items, mapped to group coordinates, before the
            // frame joins the group, so the frame does not count towards its own size.
            QRectF united;
            for (const QGraphicsItem *item : std::as_const(content))
                united = united.united(item->mapRectToParent(item->boundingRect()));
            if (!united.isEmpty()) {
                QGraphicsRectItem *frame = overlayRect(united.adjusted(-P, -P, P, P), kOverlayBackground, -0.5);
                group->addToGroup(frame);
                group->frame = frame;
            }
        }

        // The size of the items as really laid out replaces the size measured beforehand, which
        // then remains only as the fallback for empty content.
        const QRectF contentRect = overlayContentRect(group);
        if (!contentRect.isEmpty())
            group->boxSize = contentRect.size();
        // The group is placed before positionChanged is set, so this first placement is not
        // reported as a move and stored again. The leader line is then updated explicitly, as it
        // depends on the final position.
        group->setPos(position);
        group->positionChanged = [this](int region, QPointF at) { storeDbLayerOverlayPosition(region, at); };
        updateOverlayLeaderLine(group);

        const QString toolTip = OutsideText::toolTip(record.entryText.isEmpty() ? hint : record.entryText + QLatin1Char('\n') + hint);
        group->setToolTip(toolTip);
        // The children carry the tip themselves, as the pointer usually rests on one of them; the
        // leader's parts are left out.
        for (QGraphicsItem *child : group->childItems()) {
            if (child == group->leaderShadow || child == group->leaderLine || child == group->anchorDot)
                continue;
            child->setToolTip(toolTip);
            child->setAcceptHoverEvents(true);
        }

        // The scene owns the group from here on. dbOverlayItems keeps the pointer for the next
        // rebuild and for finding the group by region.
        analyseScene->addItem(group);
        dbOverlayItems.append(group);
    }
    syncDbLayerResultsList();
}

// Reached through the positionChanged callback of a group; keeps the overlay within the scene
// rectangle and remembers where it stands.
void BildanalyseModul::storeDbLayerOverlayPosition(int regionIndex, QPointF position)
{
    if (regionIndex < 0 || !analyseScene)
        return;
    DbLayerOverlayGroup *group = nullptr;
    for (QGraphicsItem *item : std::as_const(dbOverlayItems)) {
        // The list holds plain QGraphicsItem pointers, so the type is checked before the static
        // cast.
        if (item->type() != DbLayerOverlayGroup::Type)
            continue;
        if (static_cast<DbLayerOverlayGroup *>(item)->regionIndex == regionIndex) {
            group = static_cast<DbLayerOverlayGroup *>(item);
            break;
        }
    }
    // Without a group for the region, the position is clamped as if the overlay were 1 by 1.
    QSizeF size(1, 1);
    if (group) {
        const QRectF content = overlayContentRect(group);
        size = content.isEmpty() ? group->boxSize : content.size();
    }
    const QPointF kept = clampDbOverlayPosition(position, size, analyseScene->sceneRect());
    // Moving the group comes back here once with the kept position, which then stays.
    if (group && kept != position)
        group->setPos(kept);
    dbOverlayPositions->insert(regionIndex, kept);
}

// Only computes: the result maps region numbers to top left corners and no overlay is moved. It is
// empty when there is no scene or nothing to place.
QHash<int, QPointF> BildanalyseModul::computeDbOverlayLayout()
{
    QHash<int, QPointF> positions;
    if (!analyseScene)
        return positions;
    const QList<DbOverlayLayoutAnchor> candidates = dbOverlayLayoutAnchors();
    if (candidates.isEmpty())
        return positions;
    const QRectF sceneRect = analyseScene->sceneRect();
    const double s = overlayScaleForRect(sceneRect);
    // Serves both as the border kept free along the picture's edge and as the spacing handed to
    // the layout.
    const double margin = std::max(8.0 * s, 0.5);

    QList<LabelLayoutItem> items;
    QPointF anchorSum;
    for (const DbOverlayLayoutAnchor &candidate : candidates) {
        // The distance starts at the marker's edge, not at its centre: at scale 1.5 with a marker
        // radius of 12 it is 9 + 12 = 21.
        const double gap = std::max(6.0 * s, 0.5) + candidate.markerRadius;
        items.append({candidate.region, candidate.anchor, candidate.boxSize, gap});
        anchorSum += candidate.anchor;
    }
    LabelLayoutParams params;
    params.bounds = sceneRect.adjusted(margin, margin, -margin, -margin);
    // The centre is the mean of the anchors, not the middle of the picture: anchors at (0, 0),
    // (100, 0) and (50, 90) give (50, 30). The early return for an empty list keeps the divisor
    // above zero.
    params.center = anchorSum / double(candidates.size());
    params.spacing = margin;
    // The panel's current value takes precedence over the stored one, and either is limited to 1
    // to 4.
    const QDoubleSpinBox *outwardBox = ui ? ui->doubleSpinBox_dbLayerAutoLayoutOutward : nullptr;
    const double outward = outwardBox ? outwardBox->value() : dbLayerAutoLayoutOutward;
    params.outwardFactor = std::clamp(outward, 1.0, 4.0);
    params.angleOffset = octantAngle(dbAutoLayoutVariant);
    for (const LabelLayoutPlacement &placement : computeLabelAutoLayout(items, params))
        positions.insert(placement.id, placement.topLeft);
    return positions;
}

void BildanalyseModul::onDbLayerAutoLayoutPositions()
{
    if (!ui || viewMode != 1 || displayMode != 2)
        return;
    // The view is redrawn only when the placement reports success. The draw of new results passes
    // true here and ignores the return value.
    if (applyDbLayerAutoLayout(false)) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
}

void BildanalyseModul::onDbLayerResetOverlayPositions()
{
    // With no stored positions left, the next rebuild gives each overlay its default place and
    // stores it. The variant goes back to 0 so that automatic placement starts from its first
    // angle again.
    dbOverlayPositions->clear();
    dbAutoLayoutVariant = 0;
    if (viewMode == 1) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
}
