// The marker layer of the analysis scene: a disc, polygon or symbol picture per region with a
// value, the grey dashed outline of a region without one, the value text on the marker, and
// the value visualisations (column or side bar); the combined redraws around it.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/MarkerPictures.h"
#include "imageanalysis/SceneBackdrop.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/ValueMarkerStyle.h"
#include "imageanalysis/core/ValueTextPlacement.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <utility>

namespace {

// The item data is the way back from a scene item to its region; placeAnalyseValueTexts reads the
// index from here.
constexpr int kRegionIndexKey = Qt::UserRole + 1;  // item data key of the region index
// Item data of a value text: the centre of its region, the colour of its marker (the backing's
// fill when it is moved) and its own colour on the marker.
constexpr int kValueAnchorKey = Qt::UserRole + 2;
constexpr int kValueFillKey = Qt::UserRole + 3;
constexpr int kValueColourKey = Qt::UserRole + 4;
// The order from bottom to top is marker 10, bar 11, cap 12, leader 13, backing 14, value text 15.
// A leader therefore runs over markers and bars but ends under its backing.
constexpr double kLeaderZ = 13;
constexpr double kBackingZ = 14;
constexpr double kMarkerZ = 10;
constexpr double kBarZ = 11;
constexpr double kCapZ = 12;
constexpr double kValueTextZ = 15;
// Upper end of the swept band, itself excluded. A new marker z has to stay below it, or the item
// survives the next redraw.
constexpr double kMarkerBandEnd = 20;

QPen markersSolidPen(const QColor &colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Gives an item its region and its level. The sweep in refreshAnalyseValueMarkers finds items by z
// alone, so an item added without this call stays at z 0 and is not removed there.
QGraphicsItem *markersTagged(QGraphicsItem *item, int regionIndex, double z)
{
    item->setData(kRegionIndexKey, regionIndex);
    item->setZValue(z);
    return item;
}

} // namespace

// Radius in scene units from the region's effective symbol size. Drawing, text placement and value
// visualisation all ask here, so the area kept clear around a point matches the disc that is
// drawn.
double BildanalyseModul::markerRadius(int regionIndex) const
{
    return scaledSymbolSize(effectiveRegionSymbolSize(regionIndex), analyseScene ? analyseScene->sceneRect() : QRectF());
}

int BildanalyseModul::markerValueFontSize(int regionIndex) const
{
    return scaledFontSize(effectiveRegionValueFontSize(regionIndex), analyseScene ? analyseScene->sceneRect() : QRectF(),
                          1, 200);
}

// Sweeps the marker band, draws one marker per region and then places the value texts in a second
// pass. Display mode 2 has the sweep but no markers from the loop; its scene is refreshed at the
// end. Pointers to swept items are invalid after the call.
void BildanalyseModul::refreshAnalyseValueMarkers()
{
    if (viewMode != 1 || !analyseScene)
        return;
    // The lists are only emptied here. Columns and bars lie at z 11 and 12, so the sweep below
    // deletes them.
    valueVisualizationItems.clear();
    dbOverlayItems.clear();
    // The value texts and their backings lie in the band and go with it.
    analyseValueTexts.clear();
    analyseValueTextBackings.clear();

    // The band 10 <= z < 20 goes, apart from the label layer, the legend and the selection
    // outline (which lies under the value texts). Only top-level items are taken: deleting one
    // deletes its children with it, so no item goes twice.
    QSet<QGraphicsItem *> kept(analyseLabelItems.cbegin(), analyseLabelItems.cend());
    for (QGraphicsItem *item : std::as_const(analyseRegionShapeItems))
        kept.insert(item);
    for (QGraphicsItem *item : std::as_const(selectionOverlayItems))
        kept.insert(item);
    if (analyseLegendItem)
        kept.insert(analyseLegendItem);
    // Collected first and deleted afterwards: items() also lists children, and deleting a parent
    // inside that loop would leave dangling pointers to them further on in the list.
    QList<QGraphicsItem *> swept;
    for (QGraphicsItem *item : analyseScene->items()) {
        if (item->parentItem() || kept.contains(item))
            continue;
        if (item->zValue() >= kMarkerZ && item->zValue() < kMarkerBandEnd)
            swept.append(item);
    }
    for (QGraphicsItem *item : std::as_const(swept)) {
        if (item->scene() == analyseScene)
            analyseScene->removeItem(item);
        delete item;
    }

    const int regions = regionCount();
    // mappedValues is indexed by region, so values that do not match the region count draw nothing
    // at all, rather than landing on the wrong regions.
    if (!currentTemplate.imageData.isEmpty() && mappedValues.size() == regions && (displayMode == 0 || displayMode == 1)) {
        const QRectF sceneRect = analyseScene->sceneRect();
        const double scale = overlayScaleForRect(sceneRect);
        const bool integerText = ui && ui->checkBox_analyseValueDisplayInteger
                                 && ui->checkBox_analyseValueDisplayInteger->isChecked();
        for (int i = 0; i < regions; ++i) {
            // A hidden region gets nothing, not even the dashed outline of a region without a
            // value.
            if (isRegionHidden(i))
                continue;
            const RegionData &region = currentTemplate.regions.at(i);
            // Type 1 is a segment drawn as its polygon; any other type is drawn as a disc around
            // the anchor.
            const bool point = region.type != 1;
            if (!region.hasShape())
                continue;
            const QPointF centre = regionAnchor(region.geometry);
            const double r = markerRadius(i);
            const QRectF disc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
            const QPolygonF polygon(region.geometry);
            const int value = mappedValues.at(i);

            if (!hasAnalysisValue(value)) {
                QPen dashed(QBrush(QColor(160, 160, 160)), 1.5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
                QGraphicsItem *outline = point ? static_cast<QGraphicsItem *>(analyseScene->addEllipse(disc, dashed))
                                               : analyseScene->addPolygon(polygon, dashed);
                markersTagged(outline, i, kMarkerZ);
                // No value text either: the region does not enter analyseValueTexts and takes no
                // part in the placement.
                continue;
            }

            const double percent = mapRawValueToPercent(value);
            // In symbol mode the colour stays invalid here and becomes the fallback grey, which is
            // used where no symbol can be drawn.
            QColor colour = displayMode == 0 ? colorForPercent(percent, currentTemplate.colorEntries) : QColor();
            if (!colour.isValid())
                colour = markerFallbackGrey();
            const QPen segmentPen = markersSolidPen(colour, std::max(0.5, 2 * scale));
            QColor textColour;
            // Symbol mode without symbol entries takes the plain branch below, which gives grey
            // discs and polygons.
            const bool symbols = displayMode == 1 && !currentTemplate.symbolEntries.isEmpty();
            if (!symbols) {
                if (point) {
                    markersTagged(analyseScene->addEllipse(disc, QPen(colour, 1), QBrush(colour)), i, kMarkerZ);
                } else {
                    QColor fill = colour;
                    // About 63 percent opaque, so the picture stays visible through a large
                    // segment; the discs are filled completely.
                    fill.setAlpha(160);
                    markersTagged(analyseScene->addPolygon(polygon, segmentPen, QBrush(fill)), i, kMarkerZ);
                }
                // Chosen from the opaque colour, also for a segment whose fill is translucent.
                textColour = textColorOnMarker(colour);
            } else {
                const QPixmap symbol = symbolPixmapForPercent(percent, currentTemplate.symbolEntries, r);
                if (!symbol.isNull()) {
                    QGraphicsPixmapItem *item = analyseScene->addPixmap(symbol);
                    // The pixmap is positioned by its top left corner, hence half its size is
                    // taken off. A segment gets its symbol at the anchor too, and its polygon is
                    // not drawn.
                    item->setPos(centre.x() - symbol.width() / 2.0, centre.y() - symbol.height() / 2.0);
                    markersTagged(item, i, kMarkerZ);
                } else if (point) {
                    markersTagged(analyseScene->addEllipse(disc, QPen(colour), QBrush(colour)), i, kMarkerZ);
                } else {
                    QColor fill = colour;
                    fill.setAlpha(160);
                    markersTagged(analyseScene->addPolygon(polygon, segmentPen, QBrush(fill)), i, kMarkerZ);
                }
                textColour = contrastTextColorForPixmap(symbol);
            }

            // Mode 0 turns off the texts only; the marker is already on the scene.
            if (valueDisplayMode == 0)
                continue;
            const QString text = displayValueText(percent, displayRangeVon, displayRangeBis, integerText);
            if (text.isEmpty())
                continue;
            QFont font;
            font.setPointSize(markerValueFontSize(i));
            font.setWeight(QFont::Bold);
            QGraphicsTextItem *label = analyseScene->addText(text, font);
            label->setDefaultTextColor(textColour);
            const QRectF box = label->boundingRect();
            // A first position, centred on the anchor: a box of 40 by 20 at (100, 100) starts at
            // (80, 90). placeAnalyseValueTexts sets the final one.
            label->setPos(centre.x() - box.width() / 2.0, centre.y() - box.height() / 2.0);
            markersTagged(label, i, kValueTextZ);
            // Anchor, fill and text colour are stored on the item so that the texts can be placed
            // again later without looking up the values.
            label->setData(kValueAnchorKey, centre);
            // A symbol has no single marker colour, so its moved text gets a grey backing.
            label->setData(kValueFillKey, symbols ? markerFallbackGrey() : colour);
            label->setData(kValueColourKey, textColour);
            analyseValueTexts.append(label);
        }
    }
    // Called after the loop, because the placement looks at all texts together and reads the
    // markers beneath them.
    placeAnalyseValueTexts();

    if (displayMode == 2)
        refreshDbLayerScene();
}

// Moves the value texts clear of each other and of other writing, and gives each moved one a
// backing and a leader line. It starts from the anchors and colours stored on the items, not from
// their current state, so repeated calls do not let the texts drift.
void BildanalyseModul::placeAnalyseValueTexts()
{
    if (viewMode != 1 || !analyseScene)
        return;
    // The member list is emptied before the deletion, so it holds no pointer to a deleted item in
    // the meantime.
    for (QGraphicsItem *item : std::exchange(analyseValueTextBackings, {})) {
        if (item->scene() == analyseScene)
            analyseScene->removeItem(item);
        delete item;
    }
    if (analyseValueTexts.isEmpty())
        return;

    // What else is written on the picture: label texts and their shapes, free texts, the legend.
    QList<QRectF> obstacles;
    for (const QGraphicsItem *item : std::as_const(analyseLabelItems)) {
        // Only these levels of the label layer count as obstacles; a label item at another z may
        // be covered by a value text.
        const double z = item->zValue();
        // Both rectangles are in the item's own coordinates, so they can be joined first and
        // mapped to the scene once.
        if (item->isVisible() && (z == 4 || z == 5 || z == 6 || z >= 30))
            obstacles.append(item->mapRectToScene(item->boundingRect() | item->childrenBoundingRect()));
    }
    if (analyseLegendItem && analyseLegendItem->isVisible())
        obstacles.append(analyseLegendItem->sceneBoundingRect());

    const QRectF sceneRect = analyseScene->sceneRect();
    const double s = overlayScaleForRect(sceneRect);
    // One box per text in the order of analyseValueTexts; places.at(k) below belongs to text k
    // only because of that.
    QList<ValueTextBox> boxes;
    for (const QGraphicsItem *text : std::as_const(analyseValueTexts)) {
        // A point region's marker disc; a segment's polygon is too large to keep clear of.
        const int region = text->data(kRegionIndexKey).toInt();
        const QPointF anchor = text->data(kValueAnchorKey).toPointF();
        QRectF marker;
        // The index is checked against the present regions before it is used. Without a match, as
        // for a segment, the marker rectangle stays null.
        if (region >= 0 && region < regionCount() && currentTemplate.regions.at(region).type != 1) {
            const double r = markerRadius(region);
            marker = QRectF(anchor.x() - r, anchor.y() - r, 2 * r, 2 * r);
        }
        boxes.append({anchor, text->boundingRect().size(), marker});
    }
    // Taken from the first text and used for all; the early return above makes sure there is one.
    // A text height of 24 gives a step of 18, and the last argument becomes 180.
    const double step = boxes.first().size.height() * 0.75;
    const QList<ValueTextPlace> places =
        placeValueTexts(boxes, obstacles, sceneRect, std::max(0.5, 2 * s), step, 10 * step);

    SceneBackdrop backdrop(analyseScene);
    for (qsizetype k = 0; k < analyseValueTexts.size(); ++k) {
        // The cast relies on the list holding only the items that addText returned.
        auto *text = static_cast<QGraphicsTextItem *>(analyseValueTexts.at(k));
        const QRectF box = text->boundingRect();
        // The place names the centre of the text: a box of 40 by 20 with its centre at (200, 100)
        // is positioned at (180, 90).
        text->setPos(places.at(k).centre - box.center());
        if (!places.at(k).moved) {
            // On its marker; where another region's marker lies over it, the text stands out
            // from that one.
            text->setDefaultTextColor(
                valueTextColourOver(text->data(kValueColourKey).value<QColor>(), backdrop.beneath(text)));
            continue;
        }
        // Beside its region: on a backing of its marker's colour, joined to the region by a line.
        const int region = text->data(kRegionIndexKey).toInt();
        const QColor fill = text->data(kValueFillKey).value<QColor>();
        // The colour stored for the marker was made for the text's old ground, so the contrast is
        // worked out anew against the backing.
        text->setDefaultTextColor(textColorOnMarker(fill));
        // A text item's rectangle includes the document margin; the inset lets the backing sit
        // closer around the letters.
        const QRectF backingRect = text->sceneBoundingRect().adjusted(2 * s, 2 * s, -2 * s, -2 * s);
        const QPointF anchor = text->data(kValueAnchorKey).toPointF();
        // The point of the backing nearest to the anchor. For a backing from x 120 to 160 and y 90
        // to 110 and an anchor at (100, 100) the line ends at (120, 100).
        const QPointF end(std::clamp(anchor.x(), backingRect.left(), backingRect.right()),
                          std::clamp(anchor.y(), backingRect.top(), backingRect.bottom()));
        QGraphicsLineItem *leader = analyseScene->addLine(QLineF(anchor, end), markersSolidPen(fill.darker(150), std::max(0.5, 1.5 * s)));
        markersTagged(leader, region, kLeaderZ);
        QPainterPath rounded;
        rounded.addRoundedRect(backingRect, 4 * s, 4 * s);
        QGraphicsPathItem *backing = analyseScene->addPath(rounded, markersSolidPen(fill.darker(150), std::max(0.5, s)), fill);
        markersTagged(backing, region, kBackingZ);
        // Remembered so that the next call can remove them without a sweep of the whole band.
        analyseValueTextBackings << leader << backing;
    }
}

// Draws a region's value as a column on its centre (mode 1) or as a bar to its right (mode 2). All
// sizes are multiples of the marker radius, and both grow upwards from the centre's height, since
// y runs downwards in the scene.
void BildanalyseModul::drawValueVisualization(int regionIndex, int value, QPointF centre, double radius)
{
    if (viewMode != 1 || !analyseScene || displayMode == 2 || valueVisualizationMode == 0
        || isRegionHidden(regionIndex) || !hasAnalysisValue(value))
        return;
    const double percent = mapRawValueToPercent(value);
    const double f = percent / 100.0;
    // The colour comes from the colour entries in symbol mode as well, with grey where none
    // applies.
    QColor colour = colorForPercent(percent, currentTemplate.colorEntries);
    if (!colour.isValid())
        colour = markerFallbackGrey();
    const double s = overlayScaleForRect(analyseScene->sceneRect());
    const double penWidth = std::max(0.5, s);
    const double cx = centre.x();
    const double cy = centre.y();
    const double r = radius;

    // Tags the item and lists it, so each part of a visualisation lies in the swept band and
    // appears in valueVisualizationItems.
    const auto add = [this, regionIndex](QGraphicsItem *item, double z) {
        markersTagged(item, regionIndex, z);
        valueVisualizationItems.append(item);
    };

    if (valueVisualizationMode == 1) {
        const double w = 0.8 * r;
        const double l = w / 2;
        // With r = 20 and 50 percent the column is 16 wide and 20 high; at 100 percent it is as
        // high as the marker disc.
        const double h = 2 * r * f;
        const QRectF body(cx - l, cy - h, w, h);

        // Light on the left to dark on the right makes the flat rectangle look like a cylinder.
        QLinearGradient across(body.topLeft(), body.topRight());
        across.setColorAt(0, colour.lighter(140));
        across.setColorAt(0.25, colour.lighter(115));
        across.setColorAt(0.5, colour);
        across.setColorAt(0.75, colour.darker(130));
        across.setColorAt(1, colour.darker(180));
        add(analyseScene->addRect(body, markersSolidPen(colour.darker(180), penWidth), QBrush(across)), kBarZ);

        // The ellipse is centred on the column's upper edge, half above and half below it. At 0
        // percent the body has no height and the cap lies on the region's centre.
        const QRectF cap(cx - l, cy - h - l / 2, w, l);
        const QPointF capCentre = cap.center();
        // The focal point lies up and to the left of the centre, in keeping with the light side of
        // the body.
        QRadialGradient shine(capCentre, l, QPointF(capCentre.x() - 0.2 * l, capCentre.y() - 0.15 * l));
        shine.setColorAt(0, colour.lighter(160));
        shine.setColorAt(0.4, colour.lighter(125));
        shine.setColorAt(0.7, colour);
        shine.setColorAt(1, colour.darker(140));
        add(analyseScene->addEllipse(cap, markersSolidPen(colour.darker(160), penWidth), QBrush(shine)), kCapZ);

        // The gloss has the same z as the body. Items of equal z stack in the order they were
        // added, so it has to be added after the body; the cap still covers it.
        QLinearGradient gloss(body.topLeft(), body.topRight());
        gloss.setColorAt(0, QColor(255, 255, 255, 50));
        gloss.setColorAt(0.15, Qt::transparent);
        gloss.setColorAt(1, Qt::transparent);
        add(analyseScene->addRect(body, Qt::NoPen, QBrush(gloss)), kBarZ);
    } else if (valueVisualizationMode == 2) {
        // The lower bound keeps a stub visible at 0 percent: with r = 20 the bar is 2 high there,
        // 30 at 50 percent and 60 at 100.
        const double b = std::max(3 * r * f, 0.1 * r);
        // Starts half a radius outside the disc: with r = 20 it runs from 30 to 36 right of the
        // centre.
        const QRectF bar(cx + 1.5 * r, cy - b, 0.3 * r, b);
        add(analyseScene->addRect(bar, markersSolidPen(colour.darker(150), penWidth), QBrush(colour)), kBarZ);
    }
}

void BildanalyseModul::refreshAnalyseView()
{
    if (viewMode == 1)
        refreshAnalyseScene();
    else
        syncDbLayerResultsList();
    updateActionAvailability();
}

// Redraws everything on the picture in a fixed order: scene, markers with their texts, value
// visualisations, selection outline.
void BildanalyseModul::refreshAnalyseOverlay()
{
    if (viewMode != 1 || !analyseScene)
        return;
    // The flag is up only during refreshAnalyseScene and is lowered by hand, so nothing may return
    // between the two assignments.
    refreshingEditorLabels = true;
    refreshAnalyseScene();
    refreshingEditorLabels = false;
    // Must come before the visualisations are drawn: they lie in the band this call sweeps and
    // would be deleted again.
    refreshAnalyseValueMarkers();
    valueVisualizationItems.clear();

    const int regions = regionCount();
    if (valueVisualizationMode != 0 && mappedValues.size() == regions) {
        const bool mergedIntoLabels = displayMode == 2 && currentTemplate.showLabels && ui
                                      && ui->checkBox_dbLayerMergeLabelsWithResults
                                      && ui->checkBox_dbLayerMergeLabelsWithResults->isChecked();
        if (!mergedIntoLabels) {
            for (int i = 0; i < regions; ++i) {
                if (displayMode == 2 && dbLayerResultRegions.contains(i))
                    continue;
                const RegionData &region = currentTemplate.regions.at(i);
                // A region without a shape has no anchor to draw at.
                if (!region.hasShape())
                    continue;
                drawValueVisualization(i, mappedValues.at(i), regionAnchor(region.geometry), markerRadius(i));
            }
        }
    }
    updateAnalyseSelectionOverlay();
}
