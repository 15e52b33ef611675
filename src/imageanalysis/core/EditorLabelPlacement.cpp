/*
 * Computes where the editor's labels go, either by the automatic solver or at a standard place
 * beside the region. The solver works with box corners while callers store positions, so
 * labelAnchorForStyle converts each corner before clampEditorLabelPos checks it. That function
 * undoes the conversion, moves the corner and converts again. Nothing is kept between calls; the
 * caller holds the variant and passes it in.
 */
#include "imageanalysis/core/EditorLabelPlacement.h"

#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/LabelLayout.h"

#include <QSettings>

#include <algorithm>

namespace {

bool isOrthogonalTopStyle(const QString &style)
{
    return style == QLatin1String("orthogonal_top");
}

// The margin of the layout bounds and the spacing of the labels at scene scale k.
double editorLabelLayoutMargin(const QRectF &sceneRect)
{
    return std::max(0.5, 8.0 * overlayScaleForRect(sceneRect));
}

} // namespace

QPointF labelAnchorForStyle(const QString &style, const QPointF &boxTopLeft, double textHeight)
{
    // The 8.0 is a fixed distance that does not follow the scene scale. clampEditorLabelPos
    // subtracts the same sum, so both must change together or clamped labels would shift.
    if (isOrthogonalTopStyle(style))
        return {boxTopLeft.x(), boxTopLeft.y() + textHeight + 8.0};
    return boxTopLeft;
}

double clampEditorLabelAutoLayoutOutward(double value)
{
    return std::clamp(value, 1.0, 4.0);
}

double readEditorLabelAutoLayoutOutward(const QSettings &settings)
{
    // The default 1.5 applies only when the key is missing. A stored text that is not a number
    // reads as 0 and is raised to 1.
    return clampEditorLabelAutoLayoutOutward(
        settings.value(QStringLiteral("Bildanalyse/EditorLabelAutoLayoutOutward"), 1.5).toDouble());
}

int nextEditorLabelAutoLayoutVariant(int variant)
{
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again: 7 gives 0, and -5 gives -4, then 4.
    return ((variant + 1) % 8 + 8) % 8;
}

QHash<int, QPointF> computeEditorLabelAutoLayout(const QList<EditorLabelLayoutRecord> &records, const QRectF &sceneRect,
                                                 double outwardFactor, int variant)
{
    QHash<int, QPointF> positions;
    if (records.isEmpty())
        return positions;

    QList<LabelLayoutItem> items;
    items.reserve(records.size());
    QPointF anchorSum;
    // Ids must be unique within the records: the result is keyed by id, and the lookup below takes
    // the first record that matches.
    for (const EditorLabelLayoutRecord &record : records) {
        items.append({record.id, record.anchor, record.boxSize, record.gap});
        anchorSum += record.anchor;
    }
    const double margin = editorLabelLayoutMargin(sceneRect);
    LabelLayoutParams params;
    params.bounds = sceneRect.adjusted(margin, margin, -margin, -margin);
    params.center = anchorSum / double(records.size());
    params.spacing = margin;
    params.outwardFactor = clampEditorLabelAutoLayoutOutward(outwardFactor);
    params.angleOffset = octantAngle(variant);

    for (const LabelLayoutPlacement &placement : computeLabelAutoLayout(items, params)) {
        const auto record = std::find_if(records.cbegin(), records.cend(), [&placement](const EditorLabelLayoutRecord &r) {
            return r.id == placement.id;
        });
        if (record == records.cend())
            continue;
        const QPointF stored = labelAnchorForStyle(record->annotationStyle, placement.topLeft, record->textHeight);
        // The clamp expects a stored position, not a box corner, so the conversion has to come
        // first.
        positions.insert(placement.id, clampEditorLabelPos(*record, stored, sceneRect));
    }
    return positions;
}

QPointF clampEditorLabelPos(const EditorLabelLayoutRecord &record, const QPointF &storedPos, const QRectF &sceneRect)
{
    const double margin = editorLabelLayoutMargin(sceneRect);
    const QRectF bounds = sceneRect.adjusted(margin, margin, -margin, -margin);
    // Written as a negated comparison so that a NaN size also leaves the position alone.
    if (!(bounds.width() > 0.0) || !(bounds.height() > 0.0))
        return storedPos;
    QPointF corner = storedPos;
    if (isOrthogonalTopStyle(record.annotationStyle))
        corner.ry() -= record.textHeight + 8.0;
    // The outer max makes the left edge win when the box is wider than the bounds. With bounds
    // 8..92, a box 20 wide at x = 85 moves to 72, and one 100 wide starts at 8. The next line does
    // the same for the top edge.
    corner.setX(std::max(bounds.left(), std::min(corner.x(), bounds.right() - std::max(1.0, record.boxSize.width()))));
    corner.setY(std::max(bounds.top(), std::min(corner.y(), bounds.bottom() - std::max(1.0, record.boxSize.height()))));
    return labelAnchorForStyle(record.annotationStyle, corner, record.textHeight);
}

QPointF defaultRegionLabelPos(const QPointF &centroid, const QString &style, double textHeight, double scale)
{
    // At scale 1 a centroid of (100, 100) gives (118, 90); with "orthogonal_top" and a text height
    // of 20 the stored position becomes (118, 118).
    const QPointF position(centroid.x() + std::max(0.5, 18.0 * scale), centroid.y() - std::max(0.5, 10.0 * scale));
    return labelAnchorForStyle(style, position, textHeight);
}

QPointF defaultSharedAnnotationLabelPos(const QPointF &firstMemberCentroid, double scale)
{
    return {firstMemberCentroid.x() + std::max(0.5, 60.0 * scale), firstMemberCentroid.y() - std::max(0.5, 40.0 * scale)};
}
