// The label layer of the analysis scene: the plain region shapes, the region labels in their
// annotation styles with leader lines, anchor dots, label shapes and value texts, coloured by
// the regions' values; and the small helpers of the analysis state that the value entry and
// the harmonisation share.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/core/AnalysisLabelRules.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/ValueMarkerStyle.h"
#include "imageanalysis/core/ValuePipeline.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <algorithm>
#include <utility>

namespace {

// Item data key under which every item of one region carries the region index.
constexpr int kAnalyseRegionDataKey = 257;

// Starts from the application's default font and changes only its point size; low and high are
// handed on to scaledFontSize.
QFont analysePointFont(int size, const QRectF &sceneRect, int low, int high)
{
    QFont font;
    font.setPointSize(scaledFontSize(size, sceneRect, low, high));
    return font;
}

// The bevel join keeps sharp polygon corners from growing long spikes, and the square cap carries
// a line half its width past its end points.
QPen analyseOutlinePen(const QColor &colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Rebuilds the layer from nothing instead of updating it: old items are deleted, then shapes,
// labels, free texts, shared labels and overlays are added in turn. Item pointers kept from before
// a call are invalid after it. Outside view mode 1 the existing items stay untouched.
void BildanalyseModul::refreshAnalyseScene()
{
    if (viewMode != 1 || !analyseScene)
        return;

    // 1. The label layer of the last rebuild goes; the legend leaves its position behind.
    analyseLabelPositions.clear();
    // The leader and shape maps point at items that are deleted a few lines below, so they are
    // emptied first and refilled while drawing.
    analyseLeaderLines.clear();
    analyseLabelShapes.clear();
    if (analyseLegendItem) {
        // The item is about to be deleted, so its position has to be copied into the template now
        // or it would be lost.
        currentTemplate.legendScenePos = analyseLegendItem->pos();
        if (analyseLegendItem->scene())
            analyseLegendItem->scene()->removeItem(analyseLegendItem);
        delete analyseLegendItem;
        analyseLegendItem = nullptr;
    }
    for (QList<QGraphicsItem *> *items : {&analyseRegionShapeItems, &analyseLabelItems}) {
        // The member list is emptied before the first deletion, so code reached through the scene
        // while items go cannot find a deleted pointer in it.
        const QList<QGraphicsItem *> old = std::exchange(*items, {});
        for (QGraphicsItem *item : old) {
            // removeItem may be called only on the scene that holds the item. Removal hands
            // ownership back, and the delete below then frees it.
            if (item->scene() == analyseScene)
                analyseScene->removeItem(item);
            delete item;
        }
    }

    // 2. What this pass draws.
    const QList<RegionData> &regions = currentTemplate.regions;
    const int regionTotal = int(regions.size());
    const QSet<int> pictureRegions = regionsWithDbPicture();
    QSet<int> resultRegions;
    if (displayMode == 2)
        resultRegions = QSet<int>(dbLayerResultRegions.cbegin(), dbLayerResultRegions.cend());
    // mappedValues runs parallel to the regions, so its entries count only when the lengths agree.
    // With 12 regions and 11 values this is false, and every region is treated as having no value
    // instead of reading a shifted or absent entry.
    const bool valuesComplete = !mappedValues.isEmpty() && mappedValues.size() == regionTotal;
    const bool symbolValues = displayMode == 1 && !currentTemplate.symbolEntries.isEmpty()
        && !currentTemplate.imageData.isEmpty() && valuesComplete;

    const QRectF sceneRect = analyseScene->sceneRect();
    const double s = overlayScaleForRect(sceneRect);
    const auto L = [&sceneRect](double k) { return scaledPenWidthF(k, sceneRect); };
    const int padding = scaledPenWidth(6, sceneRect);
    const int dotRadius = scaledPenWidth(3, sceneRect);
    // Common last step for region items: the scene takes ownership, while the list remembers the
    // pointer so that the next rebuild can delete it. An item must go through here once only, or
    // it would stand in a list twice and be deleted twice.
    const auto addRegionItem = [this](QGraphicsItem *item, QList<QGraphicsItem *> &list, double z, int region) {
        item->setZValue(z);
        item->setData(kAnalyseRegionDataKey, region);
        analyseScene->addItem(item);
        list.append(item);
    };

    // 3. Plain region shapes.
    for (int i = 0; i < regionTotal; ++i) {
        if (hiddenRegions.contains(i) || pictureRegions.contains(i))
            continue;
        const RegionData &region = regions.at(i);
        if (region.type == 1) {
            // Fewer than three points enclose no area, so such a polygon gets no shape. Its label
            // is still drawn further down.
            if (region.geometry.size() <= 2)
                continue;
            auto *polygon = new QGraphicsPolygonItem(QPolygonF(region.geometry));
            polygon->setBrush(hatchBrush(region.opacity));
            polygon->setPen(analyseOutlinePen(Qt::blue, L(1)));
            addRegionItem(polygon, analyseRegionShapeItems, 1, i);
        } else if (!region.geometry.isEmpty() && (!symbolValues || isRegionHidden(i))) {
            double size = effectiveRegionSymbolSize(i);
            // In display mode 2 the circle shrinks to half the region's size, or to a fixed 10
            // where labels are merged with the results and the region has none.
            if (displayMode == 2) {
                size = dbMergeLabelsWithResults && currentTemplate.showLabels && !resultRegions.contains(i) ? 10.0
                                                                                                           : size / 2;
            }
            // The size is held between 1 and 200 before scaling, and the radius never falls below
            // 0.5. Size 500 at scale 0.5 gives 200 and a radius of 100; size 0 at scale 0.2 gives
            // 1, then 0.2, and ends at 0.5.
            const double radius = std::max(s * std::max(std::min(size, 200.0), 1.0), 0.5);
            const QPointF centre = region.geometry.first();
            auto *circle = new QGraphicsEllipseItem(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
            circle->setBrush(Qt::white);
            circle->setPen(QPen(Qt::blue));
            addRegionItem(circle, analyseRegionShapeItems, 1, i);
        }
    }

    // 4. The label box of the regions labelled in the "legend" style.
    drawAnalyseLabelBox();

    // 5. Regions whose database overlay shows their label instead.
    const QSet<int> mergedRegions = regionsWithDbOverlayContent();

    // 6. Region labels.
    if (currentTemplate.showLabels) {
        const bool colouring = displayMode == 0 && valuesComplete && !currentTemplate.colorEntries.isEmpty();
        const bool integerValues =
            ui && ui->checkBox_analyseValueDisplayInteger && ui->checkBox_analyseValueDisplayInteger->isChecked();
        // Transparent wins when both background switches are on.
        const LabelBackgroundMode backgroundMode = transparentBackground ? LabelBackgroundMode::Transparent
            : colorizeBackground                                         ? LabelBackgroundMode::Colorize
                                                                         : LabelBackgroundMode::Original;
        for (int i = 0; i < regionTotal; ++i) {
            const RegionData &region = regions.at(i);
            const QString &style = region.annotationStyle;
            // "legend" regions are listed by drawAnalyseLabelBox and those with a shared id are
            // labelled by drawAnalyseSharedLabels; drawing them here too would show their text
            // twice.
            if (hiddenRegions.contains(i) || style == QLatin1String("none") || style == QLatin1String("legend")
                || region.sharedAnnotationId >= 1 || mergedRegions.contains(i))
                continue;
            QString labelText = effectiveRegionLabel(i);
            if (labelText.isEmpty())
                continue;

            // The completeness test guards the index. Without complete values the marker for "no
            // value" takes its place, which switches off colour and value text below.
            const int mapped = valuesComplete ? mappedValues.at(i) : kNoAnalysisValue;
            // Stays an invalid colour for a region without a usable value or with a hidden result;
            // analyseLabelColours receives it in that state.
            QColor valueColour;
            if (colouring && hasAnalysisValue(mapped) && !hiddenResultRegions.contains(i))
                valueColour = colorForPercent(::mapRawValueToPercent(mapped, valueCorrection),
                                              currentTemplate.colorEntries);
            const AnalyseLabelColours colours =
                analyseLabelColours(valueColour, region.labelColor, region.backgroundColor, region.lineColor,
                                    backgroundMode, colorizeLines, colorizeLabel);

            const QPointF anchor = regionAnchor(region.geometry);
            // A stored position of exactly (0, 0) counts as not set and is replaced by the
            // default. One zero coordinate is still a real position: (0, 35) is used as it stands.
            const QPointF labelPos = region.labelPos.x() != 0 || region.labelPos.y() != 0
                ? region.labelPos
                : defaultRegionLabelPosition(anchor, sceneRect);
            // Entered before the style is looked at, so a centred label has its stored or default
            // position here too, although it is drawn over the anchor.
            analyseLabelPositions.insert(i, labelPos);

            const bool dbSuppressed = displayMode == 2
                && (mergedRegions.contains(i) || (dbMergeLabelsWithResults && currentTemplate.showLabels));
            QString valueText;
            // The text is made from the corrected percentage, not from the raw entry, and stays
            // empty when any of these conditions fails. An empty valueText is what later steps
            // test.
            if (valuesComplete && valueDisplayMode != 0 && !dbSuppressed && hasAnalysisValue(mapped)
                && !isRegionHidden(i))
                valueText = analyseValueText(::mapRawValueToPercent(mapped, valueCorrection), displayRangeVon,
                                             displayRangeBis, integerValues);
            // Mode 1 writes the value into the label itself: "A" with the value text "42" becomes
            // "A (42)". Clearing the text afterwards keeps a separate value item from being made.
            if (valueDisplayMode == 1 && !valueText.isEmpty()) {
                labelText = QStringLiteral("%1 (%2)").arg(labelText, valueText);
                valueText.clear();
            }

            const QFont labelFont = analysePointFont(effectiveLabelFontSize(i), sceneRect, 6, 72);
            QGraphicsSimpleTextItem *valueItem = nullptr;
            // The item belongs to no scene yet. Every path below must either add it through
            // addRegionItem or delete it, otherwise it leaks.
            if (!valueText.isEmpty() && (valueDisplayMode == 2 || valueDisplayMode == 3)) {
                QFont valueFont = labelFont;
                valueFont.setPointSize(scaledFontSize(effectiveRegionValueFontSize(i), sceneRect, 1, 200));
                valueItem = new QGraphicsSimpleTextItem(valueText);
                valueItem->setFont(valueFont);
                valueItem->setBrush(colours.text);
            }
            // Centred over the region, above the markers; where the region has a marker, the
            // marker's own value text stands there already and a second one would cover it.
            const bool markerShowsValue =
                !currentTemplate.imageData.isEmpty() && (displayMode == 0 || displayMode == 1) && region.hasShape();
            if (valueItem && valueDisplayMode == 2) {
                if (!markerShowsValue
                    && (displayMode != 2
                        || (!(dbMergeLabelsWithResults && currentTemplate.showLabels) && !resultRegions.contains(i)))) {
                    const QRectF bounds = valueItem->boundingRect();
                    // Moves the text so that its middle lies on the anchor. Bounds of 30 by 12
                    // starting at the origin have their centre at (15, 6), so an anchor at (100,
                    // 50) puts the item at (85, 44).
                    valueItem->setPos(anchor - bounds.center());
                    addRegionItem(valueItem, analyseLabelItems, 15, i);
                } else {
                    delete valueItem;
                }
                // Mode 2 is finished with the item, whether it was added or deleted. From here on
                // a non-null pointer means mode 3, where the value stands below the label.
                valueItem = nullptr;
            }

            const bool centred = style == QLatin1String("centered");
            const bool free = style == QLatin1String("free");
            const bool orthogonal = style == QLatin1String("orthogonal");
            const bool orthogonalTop = style == QLatin1String("orthogonal_top");
            const bool direct = style == QLatin1String("direct");
            // An unknown style draws nothing. The value item is not in the scene at this point, so
            // it has to be freed by hand.
            if (!centred && !free && !orthogonal && !orthogonalTop && !direct) {
                delete valueItem;
                continue;
            }
            if (centred) {
                // No value text below a centred label.
                delete valueItem;
                valueItem = nullptr;
            }

            auto *label = new QGraphicsSimpleTextItem(labelText);
            label->setFont(labelFont);
            label->setBrush(colours.text);
            const QRectF textBounds = label->boundingRect();
            const double w = textBounds.width();
            const double h = textBounds.height();
            const double wv = valueItem ? valueItem->boundingRect().width() : 0.0;
            const double hv = valueItem ? valueItem->boundingRect().height() : 0.0;

            // labelPos is the top left corner of the text for the free, orthogonal and direct
            // styles; the two branches that follow move the text elsewhere.
            QPointF textPos = labelPos;
            QRectF shapeRect;
            if (centred) {
                textPos = QPointF(anchor.x() - w / 2, anchor.y() - h / 2);
                shapeRect = QRectF(textPos, QSizeF(w, h));
            } else if (orthogonalTop) {
                // Lifts the text so that its lower edge ends L(8) above labelPos. With L(8) = 8, a
                // text height of 14 and labelPos at y = 100, the text runs from 78 to 92.
                textPos = QPointF(labelPos.x(), labelPos.y() - L(8) - h);
                shapeRect = valueItem ? QRectF(textPos.x(), textPos.y(), std::max(w, wv), h + hv + L(2))
                                      : QRectF(textPos, QSizeF(w, h));
            } else if (orthogonal && valueItem) {
                // The shape has to hold both texts. A label of 40 by 14 over a value of 25 by 10
                // with a gap of 2 needs 40 by 26. The gap must stay equal to the one used when the
                // value item is placed.
                shapeRect = QRectF(textPos, QSizeF(w, h))
                                .united(QRectF(textPos.x(), textPos.y(), std::max(w, wv), h + hv + L(2)));
            } else {
                shapeRect = QRectF(textPos, QSizeF(w, h));
            }
            label->setPos(textPos);

            // Centred and free labels have neither a leader line nor an anchor dot.
            if (orthogonal || orthogonalTop || direct) {
                QPainterPath leaderPath;
                if (orthogonal) {
                    leaderPath = elbowLeaderPath(anchor, labelPos);
                } else if (orthogonalTop) {
                    leaderPath = underlineLeaderPath(anchor, labelPos, shapeRect.width());
                } else {
                    leaderPath = QPainterPath(anchor);
                    leaderPath.lineTo(labelPos);
                }
                auto *leader = new QGraphicsPathItem(leaderPath);
                // Small scenes would scale thin lines away, so the width stops at 0.5: scale 0.2
                // with line width 1 gives 0.5, not 0.2.
                leader->setPen(analyseOutlinePen(colours.line, std::max(s * region.lineWidth, 0.5)));
                leader->setBrush(Qt::NoBrush);
                addRegionItem(leader, analyseLabelItems, 3, i);
                analyseLeaderLines.insert(i, leader);

                auto *dot = new QGraphicsEllipseItem(anchor.x() - dotRadius, anchor.y() - dotRadius, 2 * dotRadius,
                                                     2 * dotRadius);
                dot->setBrush(colours.line);
                dot->setPen(QPen(colours.outline, L(1)));
                addRegionItem(dot, analyseLabelItems, 3, i);
            }

            // Stacking comes from the z values, not from the order of adding: leader and dot at 3,
            // this shape at 4, label text at 5, value text at 6. An opaque shape therefore covers
            // a leader end that reaches under it.
            auto *shape = new QGraphicsPathItem(shapePathForAnnotation(shapeRect, region.annotationShape, padding));
            shape->setPen(QPen(colours.outline, 1));
            shape->setBrush(colours.background);
            addRegionItem(shape, analyseLabelItems, 4, i);
            analyseLabelShapes.insert(i, shape);

            addRegionItem(label, analyseLabelItems, 5, i);

            if (valueItem) {
                valueItem->setPos(textPos.x(), textPos.y() + h + L(2));
                addRegionItem(valueItem, analyseLabelItems, 6, i);
            }
        }
    }

    // 7. Free texts and free pictures; 8. shared labels.
    drawAnalyseFreeTexts();
    // Also enters positions and leaders into the maps emptied at the start, so it must not run
    // before that step.
    drawAnalyseSharedLabels();

    // 9. The database overlays.
    if (displayMode == 2)
        refreshDbLayerScene();

    // Comes after the maps and lists are filled again, since the items of the previous pass no
    // longer exist.
    updateAnalyseSelectionOverlay();

    // The old legend was deleted above, so when this condition fails the scene has none.
    if (currentTemplate.showLegend && !currentTemplate.imageData.isEmpty() && displayMode != 2)
        rebuildAnalyseLegend();

    // The markers' value texts keep clear of the labels just drawn.
    placeAnalyseValueTexts();

}

// Needs an image and at least one region. After that a single manual value region or database
// result is enough, without a look at the mapped values.
bool BildanalyseModul::canHarmonize() const
{
    if (currentTemplate.imageData.isEmpty() || currentTemplate.regions.isEmpty())
        return false;
    if (!manualValueRegions.isEmpty() || !dbLayerResults.isEmpty())
        return true;
    // Otherwise the values must cover all regions and at least one must be real; a full list of
    // "no value" entries does not count.
    return mappedValues.size() == currentTemplate.regions.size()
        && std::any_of(mappedValues.cbegin(), mappedValues.cend(), hasAnalysisValue);
}

// Brings both lists to one entry per region. A list of the right length is left alone; one of the
// wrong length is replaced as a whole, because its entries can no longer be matched to regions.
void BildanalyseModul::ensureValueListsSized()
{
    const int regionTotal = int(currentTemplate.regions.size());
    // Without regions the lists keep whatever they hold.
    if (regionTotal == 0)
        return;
    if (rawValues.size() != regionTotal)
        rawValues = QList<int>(regionTotal, kNoAnalysisValue);
    // Must follow the raw list, which supplies the content. With 5 regions, 5 raw and 3 mapped
    // values, the 3 are dropped and the 5 raw ones copied. If the raw list was reset just before,
    // the mapped one holds only "no value" as well.
    if (mappedValues.size() != regionTotal) {
        QList<int> mapped(regionTotal, kNoAnalysisValue);
        const int copied = std::min(int(rawValues.size()), regionTotal);
        std::copy_n(rawValues.cbegin(), copied, mapped.begin());
        mappedValues = mapped;
    }
}
