/*
 * Proposes points on a picture, either on a regular grid or where blocks of it stand out, then
 * thins, previews and reports them. Detection starts from prepareDetectionImage, which shrinks
 * wide pictures; the detectors measure square blocks of that copy, compare the result with a
 * threshold that sinks as sensitivity grows, and return block centres scaled back to source
 * pixels. detectFeaturePoints chooses the detector and removes points that lie too close together.
 * Grid points need only the source size. Nothing is kept between calls.
 */
#include "imageanalysis/core/AutoPointDetection.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Limits the width only; a tall, narrow picture is not shrunk.
constexpr int kDetectionMaxWidth = 800;

// The block grid of a detection picture: b detection pixels per block edge, whole blocks only.
struct AutoPointBlockGrid
{
    int b = 4;
    int cols = 0;
    int rows = 0;
};

// The block size arrives in source pixels and is converted with scaleX for both axes, so blocks
// are square in detection pixels. Integer division drops the rest at the right and bottom: 800
// pixels with b = 7 give 114 columns, and the last 2 pixels belong to no block.
AutoPointBlockGrid autoPointBlockGrid(const DetectionImage &detection, int blockSize)
{
    AutoPointBlockGrid grid;
    grid.b = detectionBlockSize(blockSize, detection.scaleX);
    grid.cols = detection.image.width() / grid.b;
    grid.rows = detection.image.height() / grid.b;
    return grid;
}

// The detectors read scan lines as QRgb, which needs this 32-bit layout; a picture already in it
// is passed on without conversion.
QImage autoPointArgb(const DetectionImage &detection)
{
    if (detection.image.format() == QImage::Format_ARGB32)
        return detection.image;
    return detection.image.convertToFormat(QImage::Format_ARGB32);
}

// Falls linearly from a at sensitivity 0 to a - b at 100. With 0.30 and 0.29, sensitivity 50 gives
// 0.155 and 100 gives 0.01, so a higher sensitivity selects more blocks.
float autoPointThreshold(float a, float b, int sensitivity)
{
    return a - (float(sensitivity) / 100.0f) * b;
}

// Weighted brightness in 0..1; the three weights add up to 1, so white gives 1. Alpha is ignored.
float autoPointLuminance(QRgb pixel)
{
    return (0.299f * float(qRed(pixel)) + 0.587f * float(qGreen(pixel)) + 0.114f * float(qBlue(pixel)))
           / 255.0f;
}

// The half block moves the point from the block's corner to its centre. Column 3 with b = 4 and
// scaleX = 2 gives 3.5 * 4 * 2 = 28 in source pixels.
QPointF autoPointBlockCentre(const DetectionImage &detection, const AutoPointBlockGrid &grid, int r, int c)
{
    const float x = (float(c) + 0.5f) * float(grid.b) * detection.scaleX;
    const float y = (float(r) + 0.5f) * float(grid.b) * detection.scaleY;
    return QPointF(x, y);
}

// Calls visit(pixel) for every pixel of block (r, c).
void autoPointForBlockPixels(const QImage &image, const AutoPointBlockGrid &grid, int r, int c,
                             const std::function<void(int x, int y, QRgb pixel)> &visit)
{
    const int yEnd = std::min(r * grid.b + grid.b, image.height());
    const int xEnd = std::min(c * grid.b + grid.b, image.width());
    for (int y = r * grid.b; y < yEnd; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = c * grid.b; x < xEnd; ++x)
            visit(x, y, line[x]);
    }
}

// The mean of a per-pixel measure over every block; blocks without pixels are not usable.
struct AutoPointBlockMeans
{
    // Both lists are row-major, with block (r, c) at r * cols + c, the same index
    // autoPointSelectBlocks uses.
    QList<float> mean;
    QList<bool> usable;
    // Kept as a sum together with the pixel count, so that a caller can form the mean over all
    // blocks without going through the picture again.
    double total = 0;  // the measure summed over every pixel
    qint64 pixels = 0;
};

AutoPointBlockMeans autoPointBlockMeans(const QImage &image, const AutoPointBlockGrid &grid,
                                        const std::function<double(int x, int y, QRgb pixel)> &measure)
{
    const int blocks = grid.rows * grid.cols;
    AutoPointBlockMeans result{QList<float>(blocks, 0.0f), QList<bool>(blocks, false)};
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            double sum = 0;
            qint64 count = 0;
            autoPointForBlockPixels(image, grid, r, c, [&](int x, int y, QRgb pixel) {
                sum += measure(x, y, pixel);
                ++count;
            });
            if (count == 0)
                continue;
            const int index = r * grid.cols + c;
            result.mean[index] = float(sum / double(count));
            result.usable[index] = true;
            result.total += sum;
            result.pixels += count;
        }
    }
    return result;
}

// The blocks whose measure exceeds the threshold, as points in source pixels.
QList<QPointF> autoPointSelectBlocks(const DetectionImage &detection, const AutoPointBlockGrid &grid,
                                     const QList<float> &measure, const QList<bool> &usable, float threshold)
{
    // Points come out row by row from the top left. suppressClosePoints relies on this order to
    // decide which of two close points stays. A measure equal to the threshold is not selected.
    QList<QPointF> points;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            const int index = r * grid.cols + c;
            if (usable.at(index) && measure.at(index) > threshold)
                points.append(autoPointBlockCentre(detection, grid, r, c));
        }
    }
    return points;
}

} // namespace

DetectionImage prepareDetectionImage(const QImage &source)
{
    DetectionImage detection;
    detection.image = source.convertToFormat(QImage::Format_ARGB32);
    // A null or narrow enough picture returns here with the scale factors as DetectionImage
    // initialises them.
    if (detection.image.isNull() || detection.image.width() <= kDetectionMaxWidth)
        return detection;
    detection.image = detection.image.scaledToWidth(kDetectionMaxWidth, Qt::SmoothTransformation);
    detection.scaleX = float(source.width()) / float(detection.image.width());
    // Calculated separately from scaleX because the scaled height is a whole number, so the two
    // ratios can differ slightly.
    detection.scaleY = float(source.height()) / float(detection.image.height());
    return detection;
}

QList<QPointF> computeGridPoints(const QSize &sourceSize, int spacing, int offsetX, int offsetY)
{
    QList<QPointF> points;
    if (sourceSize.isEmpty() || spacing < 1)
        return points;
    // Brings any offset, negative ones included, into 0..spacing-1, so that the grid starts at the
    // first line inside the picture. Offset -3 with spacing 10 gives (-3 + 10) % 10 = 7.
    const int ox = ((offsetX % spacing) + spacing) % spacing;
    const int oy = ((offsetY % spacing) + spacing) % spacing;
    for (int y = oy; y < sourceSize.height(); y += spacing) {
        for (int x = ox; x < sourceSize.width(); x += spacing)
            points.append(QPointF(x, y));
    }
    return points;
}

// Converts a block edge from source to detection pixels, rounded to the nearest whole number and
// never below 4. Size 20 at scale 2 gives 10; size 5 gives 2.5, rounded to 3 and raised to 4.
int detectionBlockSize(int blockSize, float scale)
{
    const float q = float(blockSize) / scale;
    const int rounded = q >= 0 ? int(q + 0.5f) : int(q - 0.5f);
    return std::max(rounded, 4);
}

// Measures how far the mean colour of a block lies from those of its direct neighbours, as the
// average RGB distance. A first pass collects the block means and a second one compares them.
QList<QPointF> detectColorContrastPoints(const DetectionImage &detection, int sensitivity, int blockSize)
{
    if (detection.image.isNull())
        return {};
    const AutoPointBlockGrid grid = autoPointBlockGrid(detection, blockSize);
    // With a single row or column nothing is reported, even though such blocks could have
    // neighbours along the other axis.
    if (grid.cols < 2 || grid.rows < 2)
        return {};
    const QImage image = autoPointArgb(detection);
    const int blocks = grid.rows * grid.cols;
    QList<float> red(blocks, 0.0f), green(blocks, 0.0f), blue(blocks, 0.0f);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            qint64 sumR = 0, sumG = 0, sumB = 0, count = 0;
            autoPointForBlockPixels(image, grid, r, c, [&](int, int, QRgb pixel) {
                sumR += qRed(pixel);
                sumG += qGreen(pixel);
                sumB += qBlue(pixel);
                ++count;
            });
            if (count == 0)
                continue;
            const int index = r * grid.cols + c;
            red[index] = float(sumR) / float(count) / 255.0f;
            green[index] = float(sumG) / float(count) / 255.0f;
            blue[index] = float(sumB) / float(count) / 255.0f;
        }
    }

    // Needs the finished colour lists, because a block is also compared with neighbours to its
    // right and below.
    QList<float> measure(blocks, 0.0f);
    QList<bool> usable(blocks, false);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            const int index = r * grid.cols + c;
            float sum = 0.0f;
            int neighbours = 0;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    // Skips the block itself and positions outside the grid, so corner blocks
                    // average over 3 neighbours, edge blocks over 5 and inner ones over 8.
                    if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= grid.rows || nc >= grid.cols)
                        continue;
                    const int other = nr * grid.cols + nc;
                    const float d0 = red.at(index) - red.at(other);
                    const float d1 = green.at(index) - green.at(other);
                    const float d2 = blue.at(index) - blue.at(other);
                    sum += std::sqrt(d0 * d0 + d1 * d1 + d2 * d2);
                    ++neighbours;
                }
            }
            if (neighbours > 0) {
                measure[index] = sum / float(neighbours);
                usable[index] = true;
            }
        }
    }
    // A lone white block on black measures about 1.73, its inner neighbours 1.73 / 8 = 0.217. At
    // sensitivity 20 the threshold is 0.242 and only the white block is selected; at 50 it is
    // 0.155 and those neighbours are selected too.
    return autoPointSelectBlocks(detection, grid, measure, usable,
                                 autoPointThreshold(0.30f, 0.29f, sensitivity));
}

// Selects blocks whose mean luminance differs from the mean of all blocks, whether darker or
// brighter. In a picture half black and half white the overall mean is 0.5 and both halves measure
// 0.5, so blocks of both are selected even at sensitivity 0, where the threshold is 0.29.
QList<QPointF> detectBrightnessPoints(const DetectionImage &detection, int sensitivity, int blockSize)
{
    if (detection.image.isNull())
        return {};
    const AutoPointBlockGrid grid = autoPointBlockGrid(detection, blockSize);
    if (grid.cols < 1 || grid.rows < 1)
        return {};
    const AutoPointBlockMeans brightness = autoPointBlockMeans(
        autoPointArgb(detection), grid, [](int, int, QRgb pixel) { return double(autoPointLuminance(pixel)); });
    // Covers the pixels inside whole blocks only; the leftover strip at the right and bottom does
    // not count.
    const float overall = brightness.pixels > 0 ? float(brightness.total / double(brightness.pixels)) : 0.5f;
    QList<float> measure(brightness.mean.size(), 0.0f);
    for (qsizetype i = 0; i < measure.size(); ++i)
        measure[i] = std::fabs(brightness.mean.at(i) - overall);
    return autoPointSelectBlocks(detection, grid, measure, brightness.usable,
                                 autoPointThreshold(0.29f, 0.28f, sensitivity));
}

// Selects blocks by their own mean saturation, without comparing them with the rest of the
// picture. The threshold runs from 0.85 down to 0.10.
QList<QPointF> detectSaturationPoints(const DetectionImage &detection, int sensitivity, int blockSize)
{
    if (detection.image.isNull())
        return {};
    const AutoPointBlockGrid grid = autoPointBlockGrid(detection, blockSize);
    if (grid.cols < 1 || grid.rows < 1)
        return {};
    const AutoPointBlockMeans saturation =
        autoPointBlockMeans(autoPointArgb(detection), grid, [](int, int, QRgb pixel) {
            const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            // Black has no largest channel to divide by and counts as unsaturated. (200, 100, 50)
            // gives 150 / 200 = 0.75.
            return double(high == 0 ? 0.0f : float(high - low) / float(high));
        });
    return autoPointSelectBlocks(detection, grid, saturation.mean, saturation.usable,
                                 autoPointThreshold(0.85f, 0.75f, sensitivity));
}

// Runs a Sobel filter over the luminance and averages its strength per block. The mean depends on
// the block size: a sharp vertical black-white edge fills two pixel columns with 0.707, which
// gives 0.354 in the middle of a block 4 wide but 0.141 in one 10 wide.
QList<QPointF> detectEdgePoints(const DetectionImage &detection, int sensitivity, int blockSize)
{
    if (detection.image.isNull())
        return {};
    const AutoPointBlockGrid grid = autoPointBlockGrid(detection, blockSize);
    if (grid.cols < 1 || grid.rows < 1)
        return {};
    const QImage image = autoPointArgb(detection);
    const int w = image.width();
    const int h = image.height();
    // Filled for the whole picture before filtering, since each result needs the pixels around it,
    // also across block borders.
    QList<float> lum(qsizetype(w) * h, 0.0f);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            lum[qsizetype(y) * w + x] = autoPointLuminance(line[x]);
    }
    QList<float> magnitude(qsizetype(w) * h, 0.0f);
    // The outermost pixels lack a full 3 x 3 neighbourhood and keep magnitude 0, yet still count
    // in the mean of their block.
    if (w >= 3 && h >= 3) {
        auto at = [&lum, w](int x, int y) { return lum.at(qsizetype(y) * w + x); };
        for (int y = 1; y <= h - 2; ++y) {
            for (int x = 1; x <= w - 2; ++x) {
                const float gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1))
                                 - (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
                const float gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1))
                                 - (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
                // gx and gy are each at most 4 in size, so the root stays below about 5.657 and
                // the division brings the result into 0..1. A full vertical edge has gx = 4 and gy
                // = 0, giving 0.707.
                magnitude[qsizetype(y) * w + x] = std::sqrt(gx * gx + gy * gy) / 5.65688f;
            }
        }
    }

    const AutoPointBlockMeans edges = autoPointBlockMeans(
        image, grid, [&](int x, int y, QRgb) { return double(magnitude.at(qsizetype(y) * w + x)); });
    return autoPointSelectBlocks(detection, grid, edges.mean, edges.usable,
                                 autoPointThreshold(0.155f, 0.145f, sensitivity));
}

// A method key that matches none of the three names, an empty one included, falls through to edge
// detection. Thinning comes last and works in source pixels, so minDistance does not depend on the
// detection scale.
QList<QPointF> detectFeaturePoints(const DetectionImage &detection, const FeatureDetectionOptions &options)
{
    QList<QPointF> points;
    if (options.methodKey == QLatin1String("color"))
        points = detectColorContrastPoints(detection, options.sensitivity, options.blockSize);
    else if (options.methodKey == QLatin1String("brightness"))
        points = detectBrightnessPoints(detection, options.sensitivity, options.blockSize);
    else if (options.methodKey == QLatin1String("saturation"))
        points = detectSaturationPoints(detection, options.sensitivity, options.blockSize);
    else
        points = detectEdgePoints(detection, options.sensitivity, options.blockSize);
    return suppressClosePoints(points, options.minDistance);
}

// Greedy thinning: the earliest remaining point stays and removes later ones nearer than
// minDistance. Removed points remove nothing themselves: of x = 0, 6 and 12 with distance 10, 0
// removes 6 and 12 stays. The work grows with the square of the number of kept points in the worst
// case.
QList<QPointF> suppressClosePoints(const QList<QPointF> &points, int minDistance)
{
    QList<QPointF> result;
    QList<bool> merged(points.size(), false);
    // Compared as squares to save the root. The test is strict, so points exactly minDistance
    // apart both stay, and a distance of 0 keeps even duplicates.
    const float limit = float(minDistance) * float(minDistance);
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (merged.at(i))
            continue;
        result.append(points.at(i));
        for (qsizetype k = i + 1; k < points.size(); ++k) {
            if (merged.at(k))
                continue;
            const float dx = float(points.at(k).x()) - float(points.at(i).x());
            const float dy = float(points.at(k).y()) - float(points.at(i).y());
            if (dx * dx + dy * dy < limit)
                merged[k] = true;
        }
    }
    return result;
}

// Fits the picture into 700 x 500 with its proportions kept, enlarging small ones, and draws the
// points on that copy. Expects points in source pixels.
QImage renderPointPreview(const QImage &source, const QList<QPointF> &points)
{
    if (source.isNull())
        return QImage();
    QImage preview = source.scaled(QSize(700, 500), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const float pw = float(preview.width());
    const float ph = float(preview.height());
    const float sw = float(source.width());
    const float sh = float(source.height());
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 60, 60, 220), 1.5, Qt::SolidLine));
    painter.setBrush(QColor(255, 60, 60, 110));
    // Markers beyond the limit are left out, so with a long list only its first points appear; the
    // list itself is not shortened.
    const qsizetype drawn = std::min<qsizetype>(points.size(), kPointPreviewMarkerLimit);
    for (qsizetype i = 0; i < drawn; ++i) {
        // Maps source to preview pixels per axis: for a 1400 x 1000 source shown at 700 x 500,
        // (200, 100) lands at (100, 50). The radius of 5 is in preview pixels and does not scale
        // with the picture.
        const QPointF centre(float(points.at(i).x()) * pw / sw, float(points.at(i).y()) * ph / sh);
        painter.drawEllipse(centre, 5.0, 5.0);
    }
    return preview;
}

// Gives text, style and a flag that is false only when there are no points; too many points change
// the wording and colour but leave the flag true. A count of 3000 still gets the plain message,
// 3001 the one about many points.
PointPreviewStatus pointPreviewStatus(int count)
{
    const QString style = QStringLiteral("font-weight: 600; color: %1; font-size: 13px;");
    if (count <= 0) {
        return {QCoreApplication::translate("AutoPunktDialog",
                                            "Keine Punkte gefunden – Empfindlichkeit erhöhen oder Blockgröße verringern"),
                style.arg(QStringLiteral("#d73a49")), false};
    }
    if (count <= 3000) {
        return {QCoreApplication::translate("AutoPunktDialog", "%1 Punkt(e) gefunden").arg(count),
                style.arg(QStringLiteral("#0969da")), true};
    }
    return {QCoreApplication::translate("AutoPunktDialog",
                                        "%1 Punkte gefunden – viele Punkte, ggf. Empfindlichkeit verringern")
                .arg(count),
            style.arg(QStringLiteral("#bf8700")), true};
}
