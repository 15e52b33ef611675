// The boxes of the database overlays in the analysis view: for every region with a drawn
// database entry, the entry's picture and headline and, with labels merged into the overlays,
// the region's label, measured at the analysis scene's scale. The database-layer scene draws
// the boxes, and its automatic placement lays them out around their markers.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/core/DbLayerOverlayData.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

namespace {

// Line limit handed to formatWrappedLabelText for both the label and the headline.
constexpr int kOverlayTextLines = 2;

// The size of a text in a graphics text item of that font, wrapped at maxTextWidth.
QSizeF overlayTextSize(const QString &text, const QFont &font, double maxTextWidth)
{
    // Measuring with the same item class that the scene draws with makes the size include the
    // document margin and the same wrapping. A maximum width of 1 or less leaves the text
    // unwrapped.
    QGraphicsTextItem item;
    item.setFont(font);
    item.setPlainText(text);
    if (maxTextWidth > 1.0)
        item.setTextWidth(maxTextWidth);
    return item.boundingRect().size();
}

// The limits apply to the unscaled size, the scale comes after them: size 80 within 6 to 72 at
// scale 0.5 gives 36 points. The final minimum of 1 is needed because setPointSize accepts only
// values above zero.
QFont overlayFont(int size, int low, int high, double scale, bool bold)
{
    QFont font;
    font.setPointSize(std::max(1, static_cast<int>(std::round(std::clamp(size, low, high) * scale))));
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

} // namespace

// dbLayerResults and dbLayerResultRegions are parallel lists: the entry at position i belongs to
// the region number at position i. The loop ends with the shorter list, and the records keep the
// order of the draw, without the regions that are skipped.
QList<DbLayerOverlayData> BildanalyseModul::collectLabelLayoutItems() const
{
    QList<DbLayerOverlayData> records;
    if (dbLayerResults.isEmpty() || dbLayerResultRegions.isEmpty() || currentTemplate.regions.isEmpty() || !analyseScene)
        return records;
    const double k = overlayScaleForRect(analyseScene->sceneRect());
    const bool merged = displayMode == 2 && dbMergeLabelsWithResults && currentTemplate.showLabels;

    for (int i = 0; i < dbLayerResultRegions.size() && i < dbLayerResults.size(); ++i) {
        const int r = dbLayerResultRegions.at(i);
        // The region numbers come from an earlier draw, so they are checked against the current
        // template before use.
        if (r < 0 || r >= currentTemplate.regions.size() || isRegionHidden(r))
            continue;
        const RegionData &region = currentTemplate.regions.at(r);
        // A region of type 0 needs at least one geometry element, the other types need three; with
        // fewer there is no usable anchor and the entry gets no box.
        if ((region.type == 0 && region.geometry.isEmpty()) || (region.type != 0 && region.geometry.size() < 3))
            continue;
        const DbLayerEntry &entry = dbLayerResults.at(i);

        DbLayerOverlayData record;
        record.regionIndex = r;
        record.anchor = regionAnchor(region.geometry);
        // Half the side of the picture box: symbol size 10 at scale 2 gives 20, and the picture
        // below is fitted into 40 by 40.
        record.pictureSize = std::max(0.5, k * std::clamp(region.symbolSize, 1.0, 200.0));
        record.entry = entry;
        record.region = region;
        record.mergeLabel = merged;
        // Must run before the texts are wrapped, because the wrapping reads record.maxTextWidth
        // and nothing else here assigns it.
        setDbOverlayMetrics(record, k);

        // The name, or the description when there is no name; the send text is never shown.
        const QString headline = dbEntryTitle(entry);
        const QString detail = dbEntryDetailText(entry);
        const QString keyedTitle = appendDatabaseSuffix(entry.databasePath, detail.isEmpty() ? headline : detail, true);
        const QString label = effectiveRegionLabel(r);

        if (dbShowEntryImages && !entry.picture.isEmpty()) {
            QPixmap picture;
            // Bytes that do not decode leave the picture null; the entry can still get a box from
            // its texts.
            if (picture.loadFromData(entry.picture) && !picture.isNull()) {
                // The aspect ratio is kept, so with a side of 40 a picture of 400 by 200 becomes
                // 40 by 20.
                const int side = static_cast<int>(2.0 * record.pictureSize);
                record.picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
        }
        if (merged && !label.isEmpty()) {
            record.titleFont = overlayFont(effectiveLabelFontSize(r), 6, 72, k, true);
            record.titleText = formatWrappedLabelText(label, record.titleFont, record.maxTextWidth, kOverlayTextLines);
            if (!record.titleText.isEmpty()) {
                const QSizeF size = overlayTextSize(record.titleText, record.titleFont, record.maxTextWidth);
                record.titleWidth = size.width();
                record.titleHeight = size.height();
            }
        }
        if (dbShowEntryText && !headline.isEmpty()) {
            record.bodyFont = overlayFont(effectiveRegionValueFontSize(r), 1, 200, k, false);
            record.bodyText =
                formatWrappedLabelText(dbEntryHeadline(headline), record.bodyFont, record.maxTextWidth, kOverlayTextLines);
            if (!record.bodyText.isEmpty()) {
                const QSizeF size = overlayTextSize(record.bodyText, record.bodyFont, record.maxTextWidth);
                record.bodyWidth = size.width();
                record.bodyHeight = size.height();
            }
        }

        // An entry with nothing to show under the current settings gets no record, and so no empty
        // box or leader line.
        if (record.picture.isNull() && record.bodyText.isEmpty() && (!merged || record.titleText.isEmpty()))
            continue;
        if (merged) {
            QStringList parts;
            if (!label.isEmpty())
                parts.append(label);
            // A label equal to the entry's title is not repeated in the text.
            if (!keyedTitle.isEmpty() && (parts.isEmpty() || parts.last() != keyedTitle))
                parts.append(keyedTitle);
            record.entryText = parts.join(QStringLiteral("\n\n"));
        } else {
            record.entryText = keyedTitle;
        }
        // Comes last, once the picture and the measured text sizes are in the record.
        measureDbOverlayBox(record, k);
        records.append(record);
    }
    return records;
}
