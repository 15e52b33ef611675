// The labels of the template editor: region labels in their annotation styles and shapes, the
// legend box, shared labels, the current region's outline, and the moves of dragged labels.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/MovableLabelItem.h"
#include "imageanalysis/MovableSharedLabelItem.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Must equal the keys the picking code reads, or labels could no longer be clicked or dragged.
constexpr int kLabelRegionKey = 257;
constexpr int kLabelSharedKey = 258;
constexpr int kLabelRefreshDelayMs = 250;

// Label drags that the items cannot follow in place rebuild the labels once, 250 ms after the
// last drag step: one timer, made on the first drag and restarted by every further one.
void restartLabelRefreshTimer(BildanalyseModul *module, QTimer *&timer)
{
    // The timer is a reference to the module's member, so the one created here is found again next
    // time. The module is its parent and deletes it.
    if (!timer) {
        timer = new QTimer(module);
        timer->setObjectName(QStringLiteral("editorLabelRefreshTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, module, &BildanalyseModul::refreshEditorLabels);
    }
    // Starting a running timer sets it back: drag steps at 0 and 100 ms lead to one rebuild at 350
    // ms.
    timer->start(kLabelRefreshDelayMs);
}

const QColor kLabelText(0xe2, 0xe8, 0xf0);
const QColor kLabelOutline(0x47, 0x55, 0x69);
const QColor kLabelLine(0x64, 0x74, 0x8b);
const QColor kCurrentOutline(0x21, 0x6f, 0xdb);

QColor defaultLabelFill()
{
    return QColor(0x2d, 0x37, 0x48, 235);
}

QFont editorLabelFont(int fontSize, const QRectF &sceneRect)
{
    QFont font;
    font.setPointSize(scaledLabelFontSize(fontSize, sceneRect));
    return font;
}

// Leaders of a shared label end at the middle of the left edge of the rectangle grown by the
// margin. A label at (100, 50), 80 wide and 20 high, with margin 6 gives (94, 60).
QPointF sharedLeaderTarget(const QRectF &labelRect, int margin)
{
    const QRectF grown = labelRect.adjusted(-margin, -margin, margin, margin);
    return {grown.left(), grown.center().y()};
}

} // namespace

// Deletes all label items and builds them again from the template, so it can be called after any
// change to regions, groups or shared annotations. The flag turns away calls that arrive while a
// rebuild is running, which would delete items still in use.
void BildanalyseModul::refreshEditorLabels()
{
    if (refreshingEditorLabels || !editorScene)
        return;
    refreshingEditorLabels = true;
    // These maps hold bare pointers to items that are deleted just below, so they are emptied
    // first. onLabelMovedByUser and onSharedAnnotationLabelMoved look their items up here.
    editorLabelItemsByRegion.clear();
    editorLeaderItemsByRegion.clear();
    editorShapeItemsByRegion.clear();
    sharedLabelItems.clear();
    sharedShapeItems.clear();
    sharedLeaderItems.clear();
    sharedMemberRegions.clear();
    for (QList<QGraphicsItem *> *items : {&editorLabelItems, &currentRegionHighlightItems}) {
        for (QGraphicsItem *item : std::as_const(*items)) {
            // Taking the item out of the scene hands its ownership back, then it is deleted.
            if (item->scene())
                item->scene()->removeItem(item);
            delete item;
        }
        items->clear();
    }

    const QRectF sceneRect = editorScene->sceneRect();
    const double s = overlayScaleForRect(sceneRect);
    const int margin = scaledPenWidth(6, sceneRect);
    const int dotRadius = scaledPenWidth(3, sceneRect);
    const auto m = [&](double v) { return scaledPenWidthF(v, sceneRect); };
    // Whatever is added through this helper is also listed in editorLabelItems; an item left out
    // of the list would survive the next rebuild and pile up in the scene.
    const auto add = [this](QGraphicsItem *item) {
        editorScene->addItem(item);
        editorLabelItems.append(item);
        return item;
    };
    // Key and value tag the item with its region index or its shared annotation id, which is how a
    // press on the shape finds its owner. Stacking runs from leaders and dots at 3 over shapes at
    // 4 to texts at 5.
    const auto addPath = [&](const QPainterPath &path, const QPen &pen, const QBrush &brush, double z, int key,
                             int value) {
        auto *item = new QGraphicsPathItem(path);
        item->setPen(pen);
        item->setBrush(brush);
        item->setZValue(z);
        item->setData(key, value);
        add(item);
        return item;
    };
    // Dots come back untagged; the region labels tag theirs afterwards, those of shared labels
    // stay without an owner.
    const auto addDot = [&](const QPointF &centre, const QColor &outline, double width, const QColor &fill) {
        auto *dot = new QGraphicsEllipseItem(centre.x() - dotRadius, centre.y() - dotRadius, 2 * dotRadius,
                                             2 * dotRadius);
        dot->setPen(QPen(outline, width));
        dot->setBrush(fill);
        dot->setZValue(3);
        add(dot);
        return dot;
    };

    // Legend box of the "legend" labels, top right.
    QList<int> legendRegions;
    // Indices are collected instead of texts, because each legend line is tagged with its region
    // below.
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        const RegionData &region = currentTemplate.regions.at(i);
        if (region.annotationStyle == QLatin1String("legend") && !region.label.isEmpty())
            legendRegions.append(i);
    }
    if (!legendRegions.isEmpty()) {
        QFont font;
        font.setPointSize(std::max(1, static_cast<int>(std::round(10 * s))));
        const QFontMetricsF metrics(font);
        double width = 0;
        double height = 4;
        for (const int i : std::as_const(legendRegions)) {
            width = std::max(width, metrics.horizontalAdvance(currentTemplate.regions.at(i).label) + m(16));
            height += metrics.height() + m(2);
        }
        height += m(4);
        const double x = sceneRect.right() - width - m(16);
        const double y = sceneRect.top() + m(16);
        auto *box = new QGraphicsRectItem(x, y, width, height);
        box->setPen(QPen(kLabelOutline, std::max(s, 0.5)));
        box->setBrush(defaultLabelFill());
        // Box at 10 and lines at 11 keep the legend above all region and shared labels.
        box->setZValue(10);
        add(box);
        double lineY = y + m(6);
        for (const int i : std::as_const(legendRegions)) {
            const RegionData &region = currentTemplate.regions.at(i);
            auto *line = new QGraphicsSimpleTextItem(region.label);
            line->setFont(font);
            line->setBrush(region.labelColor.isValid() ? region.labelColor : kLabelText);
            line->setPos(x + m(8), lineY);
            line->setZValue(11);
            line->setData(kLabelRegionKey, i);
            add(line);
            lineY += metrics.height() + m(2);
        }
    }

    // Region labels.
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        // Not const, because a label without a position gets its default written back into the
        // template below.
        RegionData &region = currentTemplate.regions[i];
        const QString &style = region.annotationStyle;
        // Legend regions already have their line in the box, and a region with a shared annotation
        // is labelled by the shared label further down.
        if (style == QLatin1String("none") || style == QLatin1String("legend") || region.sharedAnnotationId >= 1
            || region.label.isEmpty())
            continue;
        const bool known = style == QLatin1String("centered") || style == QLatin1String("free")
            || style == QLatin1String("orthogonal") || style == QLatin1String("orthogonal_top")
            || style == QLatin1String("direct");
        if (!known)
            continue;
        QColor group;
        // Ids below 1 mean no group. An id without a matching group leaves the colour invalid, so
        // the fallbacks below apply as if there were none.
        if (region.groupId >= 1) {
            for (const RegionGroup &candidate : std::as_const(currentTemplate.groups)) {
                if (candidate.id == region.groupId) {
                    group = candidate.color;
                    break;
                }
            }
        }
        const QColor text = region.labelColor.isValid() ? region.labelColor : kLabelText;
        // The region's own colour comes first, then that of its group, then the default.
        const QColor line = region.lineColor.isValid() ? region.lineColor : group.isValid() ? group : kLabelLine;
        // darker() divides the brightness by the factor in percent: a group colour of value 240
        // gives about 185 for the outline at 130 and 80 for the fill at 300. A background colour
        // of the region replaces both.
        const QColor outline = region.backgroundColor.isValid() ? region.backgroundColor
            : group.isValid()                                   ? group.darker(130)
                                                                : kLabelOutline;
        QColor fill = region.backgroundColor.isValid() ? region.backgroundColor
            : group.isValid()                          ? group.darker(300)
                                                       : defaultLabelFill();
        // Only an opaque fill is made slightly translucent; a transparency chosen for the colour
        // is kept.
        if (fill.alpha() == 255)
            fill.setAlpha(235);
        const double leaderWidth = std::max(s * region.lineWidth, 0.5);
        const QPointF anchor = regionAnchor(region.geometry);
        // The point (0, 0) stands for a label not yet placed. The default is stored, so later
        // rebuilds leave the label where it first appeared.
        if (region.labelPos == QPointF(0, 0))
            region.labelPos = defaultRegionLabelPosition(anchor, sceneRect);
        const QPointF labelPos = region.labelPos;

        auto *label = new MovableLabelItem(i, region.label);
        label->setFont(editorLabelFont(region.fontSize, sceneRect));
        label->setDefaultTextColor(text);
        // Without ItemSendsGeometryChanges Qt would not tell the item's itemChange about moves,
        // and dragged labels would report nothing.
        label->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
        label->setZValue(5);
        label->setData(kLabelRegionKey, i);
        // Measured after the font is set, since the size of the text depends on it.
        const QRectF bounds = label->boundingRect();
        const QPen shapePen(outline, 1);
        QGraphicsPathItem *shape = nullptr;
        QGraphicsPathItem *leader = nullptr;
        const QPen leaderPen(line, leaderWidth);
        // Sits on the anchor and ignores labelPos; there is no dot and no leader.
        if (style == QLatin1String("centered")) {
            label->setPos(anchor.x() - bounds.width() / 2, anchor.y() - bounds.height() / 2);
            shape = addPath(shapePathForAnnotation(bounds.translated(label->pos()), region.annotationShape, margin),
                            shapePen, fill, 4, kLabelRegionKey, i);
        } else if (style == QLatin1String("free")) {
            label->setPos(labelPos);
            shape = addPath(shapePathForAnnotation(bounds.translated(labelPos), region.annotationShape, margin),
                            shapePen, fill, 4, kLabelRegionKey, i);
            // Having no leader, this style fails the test for all three items in
            // onLabelMovedByUser and is rebuilt by the timer.
            editorShapeItemsByRegion.insert(i, shape);
        } else {
            addDot(anchor, outline, std::max(s, 0.5), line)->setData(kLabelRegionKey, i);
            if (style == QLatin1String("orthogonal")) {
                label->setPos(labelPos);
                // The shape is built at the origin first, because the leader must end at its outer
                // bounds, margin included, and not at the bare text.
                const QPainterPath local =
                    shapePathForAnnotation(QRectF(0, 0, bounds.width(), bounds.height()), region.annotationShape, margin);
                leader = addPath(leaderLinePath(anchor, local.boundingRect().translated(labelPos)), leaderPen,
                                 Qt::NoBrush, 3, kLabelRegionKey, i);
                shape = addPath(local.translated(labelPos), shapePen, fill, 4, kLabelRegionKey, i);
            } else if (style == QLatin1String("orthogonal_top")) {
                // labelPos is the left end of the underline and the text stands 8 above it: with y
                // 200 and a text 20 high the label goes to 172 and ends at 192. onLabelMovedByUser
                // turns this round.
                label->setPos(labelPos.x(), labelPos.y() - 8 - bounds.height());
                leader = addPath(underlineLeaderPath(anchor, labelPos, bounds.width()), leaderPen, Qt::NoBrush, 3,
                                 kLabelRegionKey, i);
                shape = addPath(shapePathForAnnotation(bounds.translated(label->pos()), region.annotationShape, margin),
                                shapePen, fill, 4, kLabelRegionKey, i);
            } else {
                // The straight leader runs to labelPos itself, the top left corner of the text.
                QPainterPath straight(anchor);
                straight.lineTo(labelPos);
                leader = addPath(straight, leaderPen, Qt::NoBrush, 3, kLabelRegionKey, i);
                label->setPos(labelPos);
                shape = addPath(shapePathForAnnotation(bounds.translated(labelPos), region.annotationShape, margin),
                                shapePen, fill, 4, kLabelRegionKey, i);
            }
            editorLeaderItemsByRegion.insert(i, leader);
            editorShapeItemsByRegion.insert(i, shape);
        }
        add(label);
        // Centred labels stay out of the map since their position always follows from the anchor.
        if (style != QLatin1String("centered"))
            editorLabelItemsByRegion.insert(i, label);
        // Installed after placing, so building the labels reports no position.
        label->positionChanged = [this](int row, QPointF position) { onLabelMovedByUser(row, position); };
    }

    // Shared labels, one per shared annotation with members.
    std::map<int, QList<int>> members;
    // Regions are gathered by shared annotation id in rising index order, so the first member is
    // the one with the lowest index. Annotations without members never enter the map and get no
    // label.
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        if (currentTemplate.regions.at(i).sharedAnnotationId >= 1)
            members[currentTemplate.regions.at(i).sharedAnnotationId].append(i);
    }
    for (const auto &[id, regions] : members) {
        // A region may name an id that no annotation has; such a group is skipped, and so is one
        // without text.
        SharedAnnotation *annotation = findSharedAnnotation(id);
        if (!annotation || annotation->label.isEmpty())
            continue;
        const QColor text = annotation->labelColor.isValid() ? annotation->labelColor : kLabelText;
        const QColor line = annotation->lineColor.isValid() ? annotation->lineColor : kLabelLine;
        const QColor outline = annotation->backgroundColor.isValid() ? annotation->backgroundColor : kLabelOutline;
        QColor fill = annotation->backgroundColor.isValid() ? annotation->backgroundColor : defaultLabelFill();
        if (fill.alpha() == 255)
            fill.setAlpha(235);
        // An unplaced shared label starts to the upper right of its first member, by scaled
        // distances of 60 and 40, and that position is stored as well.
        if (annotation->labelPos == QPointF(0, 0))
            annotation->labelPos = regionAnchor(currentTemplate.regions.at(regions.first()).geometry) + QPointF(m(60), -m(40));
        auto *label = new MovableSharedLabelItem(id, annotation->label);
        label->setFont(editorLabelFont(annotation->fontSize, sceneRect));
        label->setDefaultTextColor(text);
        label->setPos(annotation->labelPos);
        label->setZValue(5);
        label->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
        label->setData(kLabelSharedKey, id);
        add(label);
        sharedLabelItems.insert(id, label);
        const QRectF labelRect = label->boundingRect().translated(annotation->labelPos);
        sharedShapeItems.insert(id, addPath(shapePathForAnnotation(labelRect, annotation->annotationShape, margin),
                                            QPen(outline, 1), fill, 4, kLabelSharedKey, id));
        const QPointF target = sharedLeaderTarget(labelRect, margin);
        // Members and leaders are kept in the same order, the n-th leader belonging to the n-th
        // member. onSharedAnnotationLabelMoved pairs them by that index.
        sharedMemberRegions.insert(id, regions);
        QList<QGraphicsItem *> leaders;
        for (const int member : regions) {
            const QPointF centre = regionAnchor(currentTemplate.regions.at(member).geometry);
            addDot(centre, outline, 1, line);
            auto *leader = new QGraphicsPathItem(elbowLeaderPath(centre, target));
            leader->setPen(QPen(line, std::max(s * annotation->lineWidth, 0.5)));
            leader->setZValue(3);
            add(leader);
            leaders.append(leader);
        }
        sharedLeaderItems.insert(id, leaders);
        label->positionChanged = [this](int sharedId, QPointF position) { onSharedAnnotationLabelMoved(sharedId, position); };
    }

    // Outline of the current region.
    if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()) {
        // Polygons get their own contour once they have three points, type 0 regions a circle
        // around their first point; with less geometry there is no outline.
        const RegionData &region = currentTemplate.regions.at(currentRegionIndex);
        const QPen pen(kCurrentOutline, 3);
        QGraphicsItem *outline = nullptr;
        if (region.type == 1 && region.geometry.size() > 2) {
            outline = editorScene->addPolygon(QPolygonF(region.geometry), pen);
        } else if (region.type == 0 && !region.geometry.isEmpty()) {
            const double radius = m(12) + m(14);
            const QPointF c = region.geometry.first();
            outline = editorScene->addEllipse(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), pen);
        }
        if (outline) {
            // Above everything else, the legend included. The outline goes into a list of its own,
            // which lets the click handling of the drawing modes skip it.
            outline->setZValue(20);
            currentRegionHighlightItems.append(outline);
        }
    }
    // Every path after the flag was set must come through here, or no later rebuild would run.
    refreshingEditorLabels = false;
}

// A dragged label reports here from its itemChange: the items are moved in place and never
// deleted while the drag runs; styles without all three items are rebuilt by the timer.
void BildanalyseModul::onLabelMovedByUser(int regionRow, QPointF scenePos)
{
    // The row was fixed when the label was built, so it is checked against the present regions.
    if (regionRow < 0 || regionRow >= currentTemplate.regions.size())
        return;
    const QRectF sceneRect = editorScene ? editorScene->sceneRect() : QRectF();
    const double inset = scaledPenWidthF(8, sceneRect);
    const QRectF allowed = sceneRect.adjusted(inset, inset, -inset, -inset);
    RegionData &region = currentTemplate.regions[regionRow];
    const QString &style = region.annotationStyle;
    auto *label = dynamic_cast<MovableLabelItem *>(editorLabelItemsByRegion.value(regionRow));
    QPointF q = scenePos;
    // The reported position is the top left of the text, but this style stores the underline
    // point: 172 with a height of 20 becomes 200. This comes before the clamp, which works on the
    // stored point.
    if (style == QLatin1String("orthogonal_top") && label)
        q.setY(scenePos.y() + label->boundingRect().height() + 8);
    // std::clamp needs its lower bound not to exceed the upper one. A missing scene or one smaller
    // than twice the inset gives a rectangle without positive size, and the position then stays
    // unclamped.
    if (allowed.width() > 0 && allowed.height() > 0)
        q = QPointF(std::clamp(q.x(), allowed.left(), allowed.right()), std::clamp(q.y(), allowed.top(), allowed.bottom()));
    // Stored before the items are looked up, so that a rebuild by the timer already finds the new
    // position.
    region.labelPos = q;
    markProjectModified();

    auto *leader = dynamic_cast<QGraphicsPathItem *>(editorLeaderItemsByRegion.value(regionRow));
    auto *shape = dynamic_cast<QGraphicsPathItem *>(editorShapeItemsByRegion.value(regionRow));
    // The position is saved at this point; the shape catches up once the timer fires.
    if (!label || !leader || !shape) {
        restartLabelRefreshTimer(this, labelRefreshTimer);
        return;
    }
    const QPointF anchor = regionAnchor(region.geometry);
    const int margin = scaledPenWidth(6, sceneRect);
    const QRectF bounds = label->boundingRect();
    // The three branches repeat the geometry of refreshEditorLabels. If they differed from it, the
    // label would jump at the next rebuild.
    if (style == QLatin1String("orthogonal")) {
        label->setPos(q);
        const QPainterPath local =
            shapePathForAnnotation(QRectF(0, 0, bounds.width(), bounds.height()), region.annotationShape, margin);
        leader->setPath(leaderLinePath(anchor, local.boundingRect().translated(q)));
        shape->setPath(local.translated(q));
    } else if (style == QLatin1String("orthogonal_top")) {
        // The label is set again from the clamped point, so text, underline and shape stay
        // together at the edge of the scene.
        label->setPos(q.x(), q.y() - 8 - bounds.height());
        leader->setPath(underlineLeaderPath(anchor, q, bounds.width()));
        shape->setPath(shapePathForAnnotation(bounds.translated(label->pos()), region.annotationShape, margin));
    } else {
        QPainterPath straight(anchor);
        straight.lineTo(q);
        leader->setPath(straight);
        label->setPos(q);
        shape->setPath(shapePathForAnnotation(bounds.translated(q), region.annotationShape, margin));
    }
}

void BildanalyseModul::onSharedAnnotationLabelMoved(int sharedId, QPointF scenePos)
{
    if (!editorScene)
        return;
    // The margin is a fixed 8 scene units: in a scene from 0 to 1000 the label's corner stays
    // between 8 and 992.
    const QRectF allowed = editorScene->sceneRect().adjusted(8, 8, -8, -8);
    QPointF q = scenePos;
    if (allowed.width() > 0 && allowed.height() > 0)
        q = QPointF(std::clamp(q.x(), allowed.left(), allowed.right()), std::clamp(q.y(), allowed.top(), allowed.bottom()));
    SharedAnnotation *annotation = findSharedAnnotation(sharedId);
    // The annotation may be gone from the template while its label is still in the scene; then
    // nothing is stored.
    if (!annotation)
        return;
    // A moved shared label is a change of the template like a moved region label.
    if (annotation->labelPos != q) {
        annotation->labelPos = q;
        markProjectModified();
    }
    auto *label = dynamic_cast<MovableSharedLabelItem *>(sharedLabelItems.value(sharedId));
    auto *shape = dynamic_cast<QGraphicsPathItem *>(sharedShapeItems.value(sharedId));
    // Without both items there is nothing to move in place, so the delayed rebuild takes over.
    if (!label || !shape) {
        restartLabelRefreshTimer(this, labelRefreshTimer);
        return;
    }
    label->setPos(q);
    const int margin = scaledPenWidth(6, editorScene->sceneRect());
    const QRectF labelRect = label->boundingRect().translated(q);
    shape->setPath(shapePathForAnnotation(labelRect, annotation->annotationShape, margin));
    // All leaders share one end point, so it is worked out once from the moved rectangle; their
    // other ends stay on the members' anchors.
    const QPointF target = sharedLeaderTarget(labelRect, margin);
    const QList<int> members = sharedMemberRegions.value(sharedId);
    const QList<QGraphicsItem *> leaders = sharedLeaderItems.value(sharedId);
    // The lists date from the last rebuild. The smaller size bounds the loop, and indices that no
    // longer name a region are passed over.
    for (int n = 0; n < std::min(members.size(), leaders.size()); ++n) {
        if (members.at(n) < 0 || members.at(n) >= currentTemplate.regions.size())
            continue;
        if (auto *leader = dynamic_cast<QGraphicsPathItem *>(leaders.at(n)))
            leader->setPath(elbowLeaderPath(regionAnchor(currentTemplate.regions.at(members.at(n)).geometry), target));
    }
}

// Refills the list from the template and selects the current region's annotation. Signals are
// blocked meanwhile, or clearing and filling would look to connected slots like a choice by the
// user.
void BildanalyseModul::refreshSharedAnnotationCombo()
{
    if (!ui || !ui->comboBox_inspectorSharedAnnotation)
        return;
    QComboBox *combo = ui->comboBox_inspectorSharedAnnotation;
    const bool wasBlocked = combo->blockSignals(true);
    combo->clear();
    // The data of each entry is the annotation id, with -1 for none, so the selection does not
    // depend on the order or the texts.
    combo->addItem(tr("Keine"), -1);
    // An annotation without text still needs a readable entry; id 3 appears as "Geteilt 3".
    for (const SharedAnnotation &annotation : std::as_const(currentTemplate.sharedAnnotations))
        combo->addItem(annotation.label.isEmpty() ? tr("Geteilt %1").arg(annotation.id) : annotation.label, annotation.id);
    if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()) {
        const int found = combo->findData(currentTemplate.regions.at(currentRegionIndex).sharedAnnotationId);
        // findData gives -1 for an id that is not in the list; the maximum turns that into 0, the
        // entry for none.
        combo->setCurrentIndex(std::max(found, 0));
    }
    // Puts back the earlier state instead of plain false, so a caller that had blocked the signals
    // itself keeps them blocked.
    combo->blockSignals(wasBlocked);
}
