/*
 * Converts sizes in template units to scene sizes and builds the brush, leader lines, annotation
 * outlines and wrapped label text that get painted. The functions keep no state and may be called
 * in any order; they hand back values for the caller to draw with. Pen widths, the point radius
 * and the default label offset all go through scaledPenWidthF, so they share its lower limit of
 * 0.5. The leader, shape and text helpers do no scaling: their points, margins and widths must
 * already be in the coordinates of the drawing.
 */
#include "imageanalysis/core/EditorDrawing.h"

#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/TemplateValueRanges.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

QBrush hatchBrush(int opacity)
{
    // The pixmap needs a running GUI application. Opacity 100 gives alpha 180; from 142 upward the
    // result stays at 255.
    QPixmap tile(8, 8);
    tile.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the brush; a pixmap
        // must not be handed on while it is still being painted.
        QPainter painter(&tile);
        painter.setPen(QPen(QColor(100, 120, 160, std::clamp(opacity * 180 / 100, 0, 255)), 1));
        for (int i = 0; i <= 8; ++i) {
            painter.drawLine(i, 0, i, 8);
            painter.drawLine(0, i, 8, i);
        }
    }
    return QBrush(tile);
}

double scaledPenWidthF(double v, const QRectF &sceneRect)
{
    // The floor keeps thin lines visible in small scenes: v = 2 at scale 0.1 gives 0.5 instead of
    // 0.2.
    return std::max(0.5, v * overlayScaleForRect(sceneRect));
}

int scaledPenWidth(double v, const QRectF &sceneRect)
{
    return std::max(1, static_cast<int>(std::round(scaledPenWidthF(v, sceneRect))));
}

double scaledEditorPointRadius(const QRectF &sceneRect)
{
    return scaledPenWidthF(14.0, sceneRect);
}

double scaledSymbolSize(double v, const QRectF &sceneRect)
{
    // The value is limited before scaling, so the result may exceed the template range: v = 500
    // becomes 200 and at scale 2 gives 400.
    return std::max(0.5, overlayScaleForRect(sceneRect) * TemplateValueRanges::kSymbolSize.clamp(v));
}

int scaledFontSize(int v, const QRectF &sceneRect, int lo, int hi)
{
    // The limits apply to the unscaled size: v = 100 within 6..72 at scale 0.5 becomes 72, then
    // 36. The lower limit wins if lo is greater than hi.
    const double size = overlayScaleForRect(sceneRect) * std::max(lo, std::min(v, hi));
    return std::max(1, static_cast<int>(std::round(size)));
}

int scaledLabelFontSize(int v, const QRectF &sceneRect)
{
    return scaledFontSize(v, sceneRect, TemplateValueRanges::kLabelFontSize.minimum,
                          TemplateValueRanges::kLabelFontSize.maximum);
}

QPointF defaultRegionLabelPosition(const QPointF &anchor, const QRectF &sceneRect)
{
    // The minus stands outside the call because scaledPenWidthF raises a negative value to 0.5,
    // which would put the label below the anchor instead of above it; y grows downward.
    return anchor + QPointF(scaledPenWidthF(18.0, sceneRect), -scaledPenWidthF(10.0, sceneRect));
}

QPointF regionAnchor(const QList<QPointF> &points)
{
    // Without this test the division below would be by zero.
    if (points.isEmpty())
        return {};
    QPointF sum;
    for (const QPointF &point : points)
        sum += point;
    // This is the mean of the corner points, not the centre of the area, so many points close
    // together pull the anchor toward them.
    return sum / points.size();
}

QPainterPath elbowLeaderPath(const QPointF &from, const QPointF &to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const auto sign = [](double v) { return v >= 0 ? 1.0 : -1.0; };
    // The diagonal leg uses up the shorter distance and the straight leg the rest. From (0, 0) to
    // (10, 4) the elbow is at (4, 4), followed by a horizontal leg to (10, 4). With equal
    // distances the elbow falls on the target and the second leg has no length.
    const QPointF elbow = std::abs(dx) > std::abs(dy) ? QPointF(from.x() + sign(dx) * std::abs(dy), to.y())
                                                      : QPointF(to.x(), from.y() + sign(dy) * std::abs(dx));
    QPainterPath path(from);
    path.lineTo(elbow);
    path.lineTo(to);
    return path;
}

QPainterPath underlineLeaderPath(const QPointF &anchor, const QPointF &linePos, double lineLength)
{
    // The sideways step equals the height difference, which makes the leg 45 degrees. From anchor
    // (0, 0) to linePos (30, -10) with length 50 the path runs through (10, -10) to (80, -10).
    const double rise = std::abs(linePos.y() - anchor.y());
    const double d = linePos.x() >= anchor.x() ? rise : -rise;
    QPainterPath path(anchor);
    path.lineTo(anchor.x() + d, linePos.y());
    path.lineTo(linePos.x() + lineLength, linePos.y());
    return path;
}

// Shape names are compared exactly, including case. The path is only the outline: "divided_circle"
// gives the same path as "circle", without a dividing line.
QPainterPath shapePathForAnnotation(const QRectF &rect, const QString &shape, int margin)
{
    const QRectF box = rect.adjusted(-margin, -margin, margin, margin);
    const QPointF centre = box.center();
    const double w = box.width();
    const double h = box.height();
    QPainterPath path;
    if (shape == QLatin1String("rectangle")) {
        path.addRect(box);
    } else if (shape == QLatin1String("rounded_rect")) {
        path.addRoundedRect(box, 8, 8, Qt::AbsoluteSize);
    } else if (shape == QLatin1String("circle") || shape == QLatin1String("divided_circle")) {
        // The longer side becomes the diameter, so the circle can reach beyond the box: an 80 x 20
        // box gives a circle of 80 that extends 30 above and below it.
        const double d = std::max(w, h);
        path.addEllipse(QRectF(centre.x() - d / 2, centre.y() - d / 2, d, d));
    } else if (shape == QLatin1String("hexagon")) {
        QPolygonF polygon;
        for (int k = 0; k < 6; ++k) {
            // Starting at -30 degrees puts corners at the top and bottom centre and makes the left
            // and right sides vertical. Those sides lie at cos(30°), about 0.87 of the half width,
            // from the centre.
            const double t = k * std::numbers::pi / 3 - std::numbers::pi / 6;
            polygon << QPointF(centre.x() + w / 2 * std::cos(t), centre.y() + h / 2 * std::sin(t));
        }
        polygon << polygon.first();
        path.addPolygon(polygon);
        path.closeSubpath();
    } else if (shape == QLatin1String("cloud")) {
        path.addRoundedRect(box, 0.35 * w, 0.4 * h, Qt::AbsoluteSize);
    } else if (shape == QLatin1String("bracket")) {
        // Only the right quarter of the box is outlined, not the whole label.
        path.addRoundedRect(QRectF(box.right() - w / 4, box.top(), w / 4, h), 4, 4, Qt::AbsoluteSize);
    } else if (shape == QLatin1String("iso")) {
        path.addRoundedRect(box, 2, 2, Qt::AbsoluteSize);
    } else if (shape == QLatin1String("bar")) {
        path.addRoundedRect(QRectF(box.left(), centre.y() - 0.2 * h, w, 0.4 * h), 4, 4, Qt::AbsoluteSize);
    } else {
        path.addRoundedRect(box, 4, 4, Qt::AbsoluteSize);
    }
    return path;
}

bool isPositionedAnnotationStyle(const QString &style)
{
    // An empty or unknown style counts as not positioned.
    return style == QLatin1String("orthogonal") || style == QLatin1String("orthogonal_top")
        || style == QLatin1String("direct") || style == QLatin1String("free");
}

QString formatWrappedLabelText(const QString &text, const QFont &font, double maxWidth, int maxLines)
{
    if (text.isEmpty() || maxWidth <= 1 || maxLines <= 0)
        return text;
    const QFontMetricsF metrics(font);
    const auto elided = [&](const QString &line, double width) { return metrics.elidedText(line, Qt::ElideRight, width); };
    if (maxLines == 1 || !text.contains(QLatin1Char(' ')))
        return elided(text, maxWidth);
    // Splitting on any white space also removes tabs and line breaks already in the text, and runs
    // of spaces shrink to one.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList lines;
    QString current;
    for (const QString &word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(candidate) <= maxWidth) {
            current = candidate;
            continue;
        }
        if (current.isEmpty())
            return elided(word, maxWidth);
        lines.append(current);
        // The word that did not fit opens the next line. When the last permitted line has just
        // been stored, it stays in current as the sign of overflow for the step after the loop.
        current = word;
        if (lines.size() >= maxLines)
            break;
    }
    if (!current.isEmpty()) {
        // The leftover is either the normal last line or overflow. With maxLines = 2 and one word
        // per line, "aaa bbb ccc ddd" leaves the lines "aaa" and "bbb" with "ccc" in current; "bbb
        // ccc" is too wide by the test above, so eliding it always leaves a mark that text is
        // missing, though "ddd" was never read.
        if (lines.size() < maxLines)
            lines.append(current);
        else if (!lines.isEmpty())
            lines.last() = elided(lines.last() + QLatin1Char(' ') + current, std::max(1, static_cast<int>(maxWidth)));
    }
    while (lines.size() > maxLines)
        lines.removeLast();
    if (!lines.isEmpty())
        lines.last() = elided(lines.last(), maxWidth);
    return lines.join(QLatin1Char('\n'));
}
