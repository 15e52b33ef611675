// Three parts of the analysis scene's label layer beside the region labels: the label box that
// lists the regions labelled in the "legend" style, the template's free texts and free pictures,
// and the shared labels, one label with leader lines to every region of its group.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/core/AnalysisLabelRules.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/TextContrast.h"
#include "imageanalysis/core/ValueMarkerStyle.h"
#include "imageanalysis/core/ValuePipeline.h"
#include "widgets/SceneDecoration.h"

#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Same number as kAnalyseRegionDataKey in the region label code. The two must stay equal, because
// the items of both share analyseLabelItems and are marked with their region in the same way.
constexpr int kSharedLabelRegionKey = 257;
// Above the region labels and their value texts, whose highest z value is 15.
constexpr double kSharedLabelFreeTextZ = 30;

QPen sharedLabelSolidPen(const QColor &colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Works in two passes over the same rows: the first measures the texts to size the frame, the
// second places them. It appends to analyseLabelItems, which refreshAnalyseScene has emptied
// beforehand and uses for the next clean-up.
void BildanalyseModul::drawAnalyseLabelBox()
{
    if (!analyseScene)
        return;
    const QList<RegionData> &regions = currentTemplate.regions;
    // Holds region indices, not labels, so that each row can still find its value, its colour and
    // its hidden state.
    QList<int> rows;
    for (int i = 0; i < regions.size(); ++i) {
        const RegionData &region = regions.at(i);
        if (region.annotationStyle == QLatin1String("legend") && !region.label.isEmpty() && !hiddenRegions.contains(i))
            rows.append(i);
    }
    if (rows.isEmpty())
        return;

    const QRectF sceneRect = analyseScene->sceneRect();
    const double s = overlayScaleForRect(sceneRect);
    const auto L = [&sceneRect](double k) { return scaledPenWidthF(k, sceneRect); };
    QFont font;
    // Rounded to whole points and at least 1, since Qt refuses a point size of zero: a scale of
    // 0.04 gives 0.4, rounds to 0 and becomes 1.
    font.setPointSize(std::max(int(std::lround(10 * s)), 1));
    const QFontMetricsF metrics(font);
    const double h = metrics.height();

    double width = 0;
    double height = 4;
    // The widest label sets the width, with L(16) to spare for the margins. At scale 1 and a text
    // height of 15, three rows give 4 + 3 * 17 + 4 = 59 as the height.
    for (const int row : std::as_const(rows)) {
        width = std::max(width, metrics.horizontalAdvance(regions.at(row).label) + L(16));
        height += h + L(2);
    }
    height += L(4);
    // Anchored to the top right corner of the scene with a margin of L(16), so a longer label
    // makes the box grow to the left.
    const double x0 = sceneRect.right() - width - L(16);
    const double y0 = sceneRect.top() + L(16);

    // The frame carries no region key because it belongs to the rows together; the texts and
    // squares in it carry one.
    auto *box = new QGraphicsRectItem(x0, y0, width, height);
    box->setPen(sharedLabelSolidPen(analyseFrameColour(), L(1)));
    box->setBrush(defaultAnalyseLabelBackground());
    box->setZValue(5);
    analyseScene->addItem(box);
    analyseLabelItems.append(box);

    // The equal lengths make it valid to read mappedValues by region index further down. If they
    // differ, the rows are still listed, just without colours.
    const bool colouring = displayMode == 0 && mappedValues.size() == regions.size()
        && !currentTemplate.colorEntries.isEmpty();
    double y = y0 + L(6);
    for (const int row : std::as_const(rows)) {
        const RegionData &region = regions.at(row);
        QColor valueColour;
        if (colouring && hasAnalysisValue(mappedValues.at(row)) && !hiddenRegions.contains(row)
            && !hiddenResultRegions.contains(row))
            valueColour =
                colorForPercent(::mapRawValueToPercent(mappedValues.at(row), valueCorrection), currentTemplate.colorEntries);
        // This colour only feeds readableTextColor, which picks the text colour for it; the row
        // itself is not filled with it.
        QColor rowColour = defaultAnalyseLabelBackground();
        if (valueColour.isValid()) {
            rowColour = valueColour;
            if (rowColour.alpha() == 255)
                rowColour.setAlpha(235);
        }
        const QColor wanted = region.labelColor.isValid() ? region.labelColor : defaultAnalyseLabelText();

        auto *text = new QGraphicsSimpleTextItem(region.label);
        text->setFont(font);
        text->setBrush(readableTextColor(rowColour, wanted));
        text->setPos(x0 + L(8), y);
        text->setZValue(6);
        text->setData(kSharedLabelRegionKey, row);
        analyseScene->addItem(text);
        analyseLabelItems.append(text);

        // No square without a value colour, so a row whose value is absent or hidden shows its
        // text alone.
        if (valueColour.isValid()) {
            auto *square = new QGraphicsRectItem(x0 + L(4), y + h / 2 - L(6), L(12), L(12));
            square->setBrush(valueColour);
            square->setPen(sharedLabelSolidPen(Qt::black, L(1)));
            square->setZValue(7);
            square->setData(kSharedLabelRegionKey, row);
            analyseScene->addItem(square);
            analyseLabelItems.append(square);
        }
        // The step must equal the one used when measuring, or the last rows would leave the frame
        // or stop short of it.
        y += h + L(2);
    }
}

// Each record becomes one top-level item, either a picture or a text. Position, rotation, z value
// and opacity are then set in one place for both kinds.
void BildanalyseModul::drawAnalyseFreeTexts()
{
    if (!analyseScene)
        return;
    const QRectF sceneRect = analyseScene->sceneRect();
    for (const FreeTextData &record : std::as_const(currentTemplate.freeTexts)) {
        // Stored values outside 0 to 1 are pulled back to the nearer limit.
        const double opacity = std::clamp(record.opacity, 0.0, 1.0);
        QGraphicsItem *placed = nullptr;
        if (record.imageOnly) {
            // Decoded once, at the width it is drawn at.
            const QPixmap picture = QPixmap::fromImage(templatePictures.picture(
                record.imageData, record.imageWidth > 0 ? scaledPenWidth(record.imageWidth, sceneRect) : 0));
            // A picture that yields no pixels is skipped before any item is created, so nothing
            // has to be freed.
            if (picture.isNull())
                continue;
            // An empty, unpainted parent sits at the record's position, and the picture hangs from
            // it with an offset. Rotation therefore turns about the stored point, and the opacity
            // passes on to the child.
            auto *holder = new QGraphicsRectItem(QRectF());
            holder->setPen(Qt::NoPen);
            holder->setBrush(Qt::NoBrush);
            auto *pixmap = new QGraphicsPixmapItem(picture, holder);
            // With imageBeforeText the picture ends at the stored point instead of starting there:
            // one 80 high runs from -80 to 0.
            pixmap->setPos(0, record.imageBeforeText ? -picture.height() : 0);
            placed = holder;
        } else {
            if (record.text.isEmpty())
                continue;
            auto *item = new FreeTextGraphicsItem(-1, record.text);
            // Here the text is only shown: without flags it cannot be selected or moved, and
            // without text interaction it cannot be edited.
            item->setFlags(QGraphicsItem::GraphicsItemFlags());
            item->setTextInteractionFlags(Qt::NoTextInteraction);
            QFont font = item->font();
            font.setPointSize(scaledFontSize(record.fontSize, sceneRect, 6, 200));
            item->setFont(font);
            item->setDefaultTextColor(record.labelColor.isValid() ? record.labelColor : QColor(Qt::black));
            if (record.backgroundColor.isValid())
                item->setData(FreeTextGraphicsItem::BackgroundColorKey, record.backgroundColor);
            if (record.isLogoWatermarkCaption())
                item->setData(kSceneDecorationKey, true);
            placed = item;
        }
        placed->setPos(record.scenePos);
        if (std::abs(record.rotation) > 1e-12)
            placed->setRotation(record.rotation);
        placed->setZValue(kSharedLabelFreeTextZ);
        placed->setOpacity(opacity);
        analyseScene->addItem(placed);
        // Only the top-level item is listed. Deleting it takes a child picture along, so listing
        // the child too would free it twice.
        analyseLabelItems.append(placed);
    }
}

// Groups the regions by their shared id, then draws one text with its shape for each group and a
// dot and leader for each member.
void BildanalyseModul::drawAnalyseSharedLabels()
{
    if (!analyseScene || !currentTemplate.showLabels)
        return;
    const QList<RegionData> &regions = currentTemplate.regions;
    // The map sorts by id, so groups are drawn in rising order. Members are added in region order,
    // which makes the first member the one with the lowest index.
    std::map<int, QList<int>> groups;
    for (int i = 0; i < regions.size(); ++i) {
        if (regions.at(i).sharedAnnotationId > 0)
            groups[regions.at(i).sharedAnnotationId].append(i);
    }
    if (groups.empty())
        return;

    const QRectF sceneRect = analyseScene->sceneRect();
    const double s = overlayScaleForRect(sceneRect);
    const auto L = [&sceneRect](double k) { return scaledPenWidthF(k, sceneRect); };
    const int padding = scaledPenWidth(6, sceneRect);
    const int dotRadius = scaledPenWidth(3, sceneRect);
    const bool colouring = displayMode == 0 && mappedValues.size() == regions.size()
        && !currentTemplate.colorEntries.isEmpty();
    const LabelBackgroundMode backgroundMode = transparentBackground ? LabelBackgroundMode::Transparent
        : colorizeBackground                                         ? LabelBackgroundMode::Colorize
                                                                     : LabelBackgroundMode::Original;

    for (const auto &[id, members] : groups) {
        const SharedAnnotation *annotation = nullptr;
        // The first annotation with the id is used. If there is none, or its label is empty, the
        // whole group is passed over, its dots and leaders included.
        for (const SharedAnnotation &candidate : std::as_const(currentTemplate.sharedAnnotations)) {
            if (candidate.id == id) {
                annotation = &candidate;
                break;
            }
        }
        if (!annotation || annotation->label.isEmpty())
            continue;

        QColor valueColour;
        if (colouring) {
            double sum = 0;
            int count = 0;
            // The group takes the colour of its average percentage. Members without a value or
            // with a hidden region or result are left out of both the sum and the count: 20, 40
            // and one without a value give 60 / 2 = 30, not 20.
            for (const int member : members) {
                if (member >= mappedValues.size() || !hasAnalysisValue(mappedValues.at(member))
                    || hiddenRegions.contains(member) || hiddenResultRegions.contains(member))
                    continue;
                sum += ::mapRawValueToPercent(mappedValues.at(member), valueCorrection);
                ++count;
            }
            // With no usable member the colour stays invalid and a division by zero is avoided.
            if (count > 0)
                valueColour = colorForPercent(sum / count, currentTemplate.colorEntries);
        }
        const AnalyseLabelColours colours =
            analyseLabelColours(valueColour, annotation->labelColor, annotation->backgroundColor, annotation->lineColor,
                                backgroundMode, colorizeLines, colorizeLabel);

        QPointF labelPos = annotation->labelPos;
        // (0, 0) means that no position is stored. The label then goes to the right of and above
        // the first member, as y grows downwards: at scale 1 an anchor at (200, 150) gives (260,
        // 110).
        if (labelPos.x() == 0 && labelPos.y() == 0)
            labelPos = regionAnchor(regions.at(members.first()).geometry) + QPointF(L(60), -L(40));

        auto *text = new QGraphicsSimpleTextItem(annotation->label);
        QFont font;
        font.setPointSize(scaledLabelFontSize(annotation->fontSize, sceneRect));
        text->setFont(font);
        text->setBrush(colours.text);
        text->setPos(labelPos);
        text->setZValue(5);
        // Text bounds are relative to the item, so only their size is taken and set at the label
        // position to get a rectangle in scene coordinates.
        const QRectF textRect(labelPos, text->boundingRect().size());

        auto *shape = new QGraphicsPathItem(shapePathForAnnotation(textRect, annotation->annotationShape, padding));
        shape->setPen(QPen(colours.outline, 1));
        shape->setBrush(colours.background);
        shape->setZValue(4);
        analyseScene->addItem(shape);
        analyseLabelItems.append(shape);
        analyseScene->addItem(text);
        analyseLabelItems.append(text);

        // All leaders of the group meet at this point, halfway up the left side and moved out by
        // the padding. A text rectangle from (260, 110) with a height of 20 and a padding of 6
        // gives (254, 120).
        const QPointF target(textRect.left() - padding, textRect.center().y());
        const double lineWidth = std::max(s * annotation->lineWidth, 0.5);
        for (const int member : members) {
            const QPointF anchor = regionAnchor(regions.at(member).geometry);
            // The members share one position, so a lookup by any of their indices finds the same
            // label.
            analyseLabelPositions.insert(member, labelPos);

            auto *dot = new QGraphicsEllipseItem(anchor.x() - dotRadius, anchor.y() - dotRadius, 2 * dotRadius,
                                                 2 * dotRadius);
            dot->setBrush(colours.line);
            dot->setPen(QPen(colours.outline, 1));
            dot->setZValue(3);
            analyseScene->addItem(dot);
            analyseLabelItems.append(dot);

            auto *leader = new QGraphicsPathItem(elbowLeaderPath(anchor, target));
            leader->setPen(sharedLabelSolidPen(colours.line, lineWidth));
            leader->setBrush(Qt::NoBrush);
            leader->setZValue(3);
            analyseScene->addItem(leader);
            analyseLabelItems.append(leader);
            // Stored under the member's own index, so each region leads to its own line although
            // the label is shared.
            analyseLeaderLines.insert(member, leader);
        }
    }
}
