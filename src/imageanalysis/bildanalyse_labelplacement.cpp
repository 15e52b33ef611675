// The template editor's label placement: "Automatisch platzieren" lays the movable region and
// shared labels out around the picture, each click in the next of eight rotations;
// "Zurücksetzen" puts them back beside their regions. Both write the positions into the template.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/EditorLabelPlacement.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The label box of a text in the editor scene's label font, with its annotation shape.
EditorLabelLayoutRecord measuredEditorLabel(int id, const QString &style, const QString &text, int fontSize,
                                            const QString &shape, const QRectF &sceneRect)
{
    // Font size, margin and gap all follow the scene's size through this factor, so the measured
    // box has to use the same scene rectangle as the layout.
    const double k = overlayScaleForRect(sceneRect);
    QFont font;
    font.setPointSize(scaledLabelFontSize(fontSize, sceneRect));
    const QRectF textRect = QFontMetricsF(font).boundingRect(text);
    // The margin is a whole number of at least 1. With k = 0.5 it is 3; with k = 0.05 the product
    // 0.3 is raised to 0.5 and rounds up to 1.
    const int shapeMargin = std::max(1, static_cast<int>(std::round(std::max(0.5, 6.0 * k))));
    const QSizeF box = shapePathForAnnotation(QRectF(0, 0, textRect.width(), textRect.height()), shape, shapeMargin)
                           .boundingRect()
                           .size();
    EditorLabelLayoutRecord record;
    record.id = id;
    record.annotationStyle = style;
    // Even an empty outline yields a box of at least 1 by 1, so the layout never gets a zero size.
    record.boxSize = QSizeF(std::max(1.0, box.width()), std::max(1.0, box.height()));
    record.textHeight = textRect.height();
    // The gap is a rounded part plus an unrounded one: k = 1 gives 3 + 6 = 9, and k = 0.1 gives 1
    // + 0.6 = 1.6.
    record.gap = std::max(1, static_cast<int>(std::round(std::max(0.5, 3.0 * k)))) + std::max(0.5, 6.0 * k);
    return record;
}

} // namespace

// Gathers the labels that may be moved, both for the automatic layout and for the reset. A
// record's id tells the two kinds apart: a region carries its index (0 or higher), a shared
// annotation its negated id. Shared ids start at 1, so the two ranges cannot meet, and
// applyEditorLabelPositions relies on this to find the target again.
QList<EditorLabelLayoutRecord> BildanalyseModul::collectEditorLabelLayoutItems() const
{
    QList<EditorLabelLayoutRecord> records;
    if (!editorScene || currentTemplate.regions.isEmpty())
        return records;
    const QRectF sceneRect = editorScene->sceneRect();
    const QList<RegionData> &regions = currentTemplate.regions;

    for (int i = 0; i < regions.size(); ++i) {
        const RegionData &region = regions.at(i);
        // A region with a shared annotation gets no label record of its own; its annotation is
        // handled once for the whole group below.
        if (region.label.isEmpty() || region.sharedAnnotationId >= 1
            || !isPositionedAnnotationStyle(region.annotationStyle))
            continue;
        EditorLabelLayoutRecord record = measuredEditorLabel(i, region.annotationStyle, region.label, region.fontSize,
                                                             region.annotationShape, sceneRect);
        record.anchor = regionAnchor(region.geometry);
        records.append(record);
    }

    // The ordered map yields the annotations by ascending id, so the records come in the same
    // order for the same template. An entry exists only once a region was added to it, so no group
    // is empty.
    std::map<int, QList<int>> members;
    for (int i = 0; i < regions.size(); ++i) {
        if (regions.at(i).sharedAnnotationId > 0)
            members[regions.at(i).sharedAnnotationId].append(i);
    }
    for (const auto &[id, memberRegions] : members) {
        // The id is copied in the capture because C++17 does not allow a lambda to capture a
        // structured binding by its plain name.
        const auto annotation =
            std::find_if(currentTemplate.sharedAnnotations.cbegin(), currentTemplate.sharedAnnotations.cend(),
                         [id = id](const SharedAnnotation &candidate) { return candidate.id == id; });
        if (annotation == currentTemplate.sharedAnnotations.cend() || annotation->label.isEmpty()
            || !isPositionedAnnotationStyle(annotation->annotationStyle))
            continue;
        EditorLabelLayoutRecord record = measuredEditorLabel(-id, annotation->annotationStyle, annotation->label,
                                                             annotation->fontSize, annotation->annotationShape, sceneRect);
        // A shared label is anchored at the mean of its members' anchors: (0, 0) and (10, 20) give
        // (5, 10). The division is sound because each group has at least one member.
        QPointF sum;
        for (const int member : memberRegions)
            sum += regionAnchor(regions.at(member).geometry);
        record.anchor = sum / double(memberRegions.size());
        records.append(record);
    }
    return records;
}

QHash<int, QPointF> BildanalyseModul::computeEditorLabelAutoLayout() const
{
    if (!editorScene)
        return {};
    const QList<EditorLabelLayoutRecord> records = collectEditorLabelLayoutItems();
    if (records.isEmpty())
        return {};
    // The spin box's current value wins; the member serves only when the form or the box does not
    // exist.
    const double outward = ui && ui->doubleSpinBox_editorLabelAutoLayoutOutward
        ? ui->doubleSpinBox_editorLabelAutoLayoutOutward->value()
        : editorLabelAutoLayoutOutward;
    // The leading :: is needed to reach the free function; without it the name would resolve to
    // this method. The current variant is only read here, and the click handler moves it on.
    return ::computeEditorLabelAutoLayout(records, editorScene->sceneRect(), outward, editorLabelAutoLayoutVariant);
}

QPointF BildanalyseModul::clampEditorLabelPos(const EditorLabelLayoutRecord &record, QPointF storedPos) const
{
    if (!editorScene)
        return storedPos;
    return ::clampEditorLabelPos(record, storedPos, editorScene->sceneRect());
}

// Uses the anchor of the first region in template order that belongs to the annotation, not the
// mean used for the automatic layout. Without a scene or a member region the result is (0, 0).
QPointF BildanalyseModul::defaultSharedAnnotationLabelPos(int sharedAnnotationId) const
{
    if (!editorScene)
        return {};
    for (const RegionData &region : currentTemplate.regions) {
        if (region.sharedAnnotationId == sharedAnnotationId)
            return ::defaultSharedAnnotationLabelPos(regionAnchor(region.geometry),
                                                     overlayScaleForRect(editorScene->sceneRect()));
    }
    return {};
}

// Writes positions back by the key scheme of collectEditorLabelLayoutItems: -3 is the shared
// annotation 3, while 3 is the region at index 3. Keys that match no annotation or lie beyond the
// regions are skipped.
void BildanalyseModul::applyEditorLabelPositions(const QHash<int, QPointF> &positions)
{
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        if (it.key() < 0) {
            if (SharedAnnotation *annotation = findSharedAnnotation(-it.key()))
                annotation->labelPos = it.value();
        } else if (it.key() < currentTemplate.regions.size()) {
            currentTemplate.regions[it.key()].labelPos = it.value();
        }
    }
}

void BildanalyseModul::onEditorLabelAutoLayoutPositions()
{
    if (!ui || viewMode != 0 || !editorScene)
        return;
    const QHash<int, QPointF> positions = computeEditorLabelAutoLayout();
    // With no movable label the template is not marked as modified and the variant stays where it
    // is.
    if (positions.isEmpty())
        return;
    applyEditorLabelPositions(positions);
    refreshEditorLabels();
    // The side pane shows the current region's new label position.
    fillRegionInspector(currentRegionIndex);
    markProjectModified();
    // The variant moves on only after a layout was applied, so this click used the current one and
    // the next click gets the following one.
    editorLabelAutoLayoutVariant = nextEditorLabelAutoLayoutVariant(editorLabelAutoLayoutVariant);
}

// Uses the same records as the automatic layout, so both buttons move the same set of labels; only
// the way a position is found differs.
void BildanalyseModul::onEditorLabelResetPositions()
{
    if (!ui || viewMode != 0 || !editorScene)
        return;
    const QList<EditorLabelLayoutRecord> records = collectEditorLabelLayoutItems();
    if (records.isEmpty())
        return;
    const double k = overlayScaleForRect(editorScene->sceneRect());
    QHash<int, QPointF> positions;
    for (const EditorLabelLayoutRecord &record : records) {
        if (record.id >= 0) {
            positions.insert(record.id, record.id < currentTemplate.regions.size()
                                            ? defaultRegionLabelPos(regionAnchor(currentTemplate.regions.at(record.id).geometry),
                                                                    record.annotationStyle, record.textHeight, k)
                                            : QPointF());
        } else {
            // The record's id is negated back to the annotation's own id for the lookup, while the
            // key stays negative for applyEditorLabelPositions.
            positions.insert(record.id, defaultSharedAnnotationLabelPos(-record.id));
        }
    }
    applyEditorLabelPositions(positions);
    // After a reset the next automatic placement starts again with the first variant.
    editorLabelAutoLayoutVariant = 0;
    refreshEditorLabels();
    fillRegionInspector(currentRegionIndex);
    markProjectModified();
}
