#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

// Automatic analysis points on a picture: a regular grid, or one point per picture block that
// stands out by colour contrast, brightness, saturation or edge strength. Every point list is
// in pixel coordinates of the source picture, row by row from the top, left to right.

// The working copy the four detection methods examine: the source as ARGB32, scaled down to
// a width of 800 when it is wider; scaleX and scaleY are source pixels per detection pixel.
struct DetectionImage
{
    QImage image;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

DetectionImage prepareDetectionImage(const QImage &source);

// The points (x, y) for y = offsetY mod spacing, + spacing, ... below the height and, in each
// row, x = offsetX mod spacing, ... below the width. Empty for an empty size or spacing < 1.
QList<QPointF> computeGridPoints(const QSize &sourceSize, int spacing, int offsetX, int offsetY);

// The block edge in detection pixels for a block size in source pixels: rounded, at least 4.
int detectionBlockSize(int blockSize, float scale);

// The settings of the colours-and-shapes detection.
struct FeatureDetectionOptions
{
    QString methodKey = QStringLiteral("color");  // "color", "brightness", "saturation", "edges"
    int sensitivity = 50;   // 1..100
    int blockSize = 80;     // source pixels
    int minDistance = 30;   // source pixels
};

// Each method selects the blocks whose measure exceeds A - sensitivity / 100 * B.
QList<QPointF> detectColorContrastPoints(const DetectionImage &detection, int sensitivity, int blockSize);
QList<QPointF> detectBrightnessPoints(const DetectionImage &detection, int sensitivity, int blockSize);
QList<QPointF> detectSaturationPoints(const DetectionImage &detection, int sensitivity, int blockSize);
QList<QPointF> detectEdgePoints(const DetectionImage &detection, int sensitivity, int blockSize);

// The method of the key (any unknown key: edges), then suppressClosePoints.
QList<QPointF> detectFeaturePoints(const DetectionImage &detection, const FeatureDetectionOptions &options);

// Greedy in list order: a point survives unless an earlier survivor lies closer than
// minDistance; a point at exactly that distance survives.
QList<QPointF> suppressClosePoints(const QList<QPointF> &points, int minDistance);

// The preview of found points: the source scaled to fit 700 x 500 (smaller pictures enlarged)
// with the first 1500 points drawn as red circles of radius 5.
QImage renderPointPreview(const QImage &source, const QList<QPointF> &points);
inline constexpr int kPointPreviewMarkerLimit = 1500;

// The status line under the preview for a number of found points.
struct PointPreviewStatus
{
    QString text;
    QString styleSheet;
    bool acceptEnabled = false;  // "Als Punkte übernehmen"
};
PointPreviewStatus pointPreviewStatus(int count);
