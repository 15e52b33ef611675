#include "imageanalysis/core/HarmonizeRunPlan.h"

#include "imageanalysis/core/HarmonizeStatus.h"
#include "imageanalysis/core/HarmonizeVideo.h"

#include <QCoreApplication>

#include <algorithm>

namespace HarmonizeRunPlan {

EffectTiming effectTiming(bool recordVideo, int videoQuality, int performance)
{
    if (recordVideo)
        return {33, HarmonizeVideo::effectDetail(videoQuality)};
    if (performance == 0)
        return {100, 200};
    if (performance == 2)
        return {50, 400};
    return {50, 300};
}

qint64 runDurationMs(const HarmonizeDialogResult &result)
{
    const qint64 seconds = result.recordVideo ? result.runSeconds : result.durationSeconds;
    return std::max<qint64>(seconds, 60) * 1000;
}

QString countdownText(qint64 durationMs, qint64 elapsedMs)
{
    const qint64 seconds = std::max<qint64>(durationMs - elapsedMs, 0) / 1000;
    return QCoreApplication::translate("BildanalyseModul", "■  Harmonisierung beenden  %1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QRectF graphOverlayRect(const QRectF &sceneRect)
{
    const double w = std::max(std::min(sceneRect.width(), sceneRect.height()) / 2.2, 100.0);
    const double h = 0.8 * w;
    return QRectF(sceneRect.right() - w - 12, sceneRect.top() + 12, w, h);
}

QRectF pixelOverlayRect(const QRectF &sceneRect)
{
    const double w = std::max(std::min(sceneRect.width(), sceneRect.height()) / 2.2, 100.0);
    const double h = 0.8 * w;
    return QRectF(sceneRect.right() - 0.5 * w - 12, sceneRect.bottom() - 0.5 * h - 12, 0.5 * w, 0.5 * h);
}

namespace {

// How much of `rect` the rectangles cover, each counted on its own.
double coveredArea(const QRectF &rect, const QList<QRectF> &rects)
{
    double area = 0;
    for (const QRectF &other : rects) {
        const QRectF common = rect.intersected(other);
        if (!common.isEmpty())
            area += common.width() * common.height();
    }
    return area;
}

// The positions of one side of the search: from `from` to `to`, both included, in about 120 steps.
QList<double> searchPositions(double from, double to)
{
    QList<double> positions{from};
    if (to <= from)
        return positions;
    const double step = std::max(2.0, (to - from) / 120);
    for (double at = from + step; at < to; at += step)
        positions.append(at);
    positions.append(to);
    return positions;
}

} // namespace

double coveredBy(const QRectF &rect, const QList<QRectF> &keepFree, const QList<QRectF> &taken)
{
    // What the other overlays take is never covered while another place is free of it.
    return coveredArea(rect, taken) * 1e6 + coveredArea(rect, keepFree);
}

QRectF freePlace(const QRectF &area, const QRectF &wanted, const QList<QRectF> &keepFree, const QList<QRectF> &taken)
{
    const double m = 12;
    const QRectF room = area.adjusted(m, m, -m, -m);
    const auto cost = [&](const QRectF &rect) { return coveredBy(rect, keepFree, taken); };
    QRectF best = wanted;
    if (!room.contains(wanted))
        best.moveTopLeft(QPointF(std::clamp(wanted.left(), room.left(), std::max(room.left(), room.right() - wanted.width())),
                                 std::clamp(wanted.top(), room.top(), std::max(room.top(), room.bottom() - wanted.height()))));
    double bestCost = cost(best);
    if (bestCost <= 0)
        return best;
    const auto distanceTo = [&wanted](const QRectF &rect) {
        const QPointF d = rect.topLeft() - wanted.topLeft();
        return d.x() * d.x() + d.y() * d.y();
    };
    double bestDistance = distanceTo(best);
    QRectF rect = wanted;
    for (const double y : searchPositions(room.top(), room.bottom() - wanted.height())) {
        for (const double x : searchPositions(room.left(), room.right() - wanted.width())) {
            rect.moveTopLeft(QPointF(x, y));
            const double c = cost(rect);
            const double distance = distanceTo(rect);
            if (c < bestCost - 1e-6 || (c <= bestCost + 1e-6 && distance < bestDistance)) {
                best = rect;
                bestCost = c;
                bestDistance = distance;
            }
        }
    }
    return best;
}

PlacesBeside placesBesidePicture(const QRectF &picture, const QSizeF &display, const QSizeF &pixels,
                                 const QSizeF &room)
{
    const double gap = 12;
    PlacesBeside places;
    const bool below = room.isEmpty() || picture.height() <= 0
                       || picture.width() / picture.height() >= room.width() / room.height();
    if (below) {
        double right = picture.right();
        if (!display.isEmpty()) {
            places.display = QRectF(QPointF(right - display.width(), picture.bottom() + gap), display);
            right = places.display.left() - gap;
        }
        if (!pixels.isEmpty())
            places.pixels = QRectF(QPointF(right - pixels.width(), picture.bottom() + gap), pixels);
    } else {
        double top = picture.top();
        if (!display.isEmpty()) {
            places.display = QRectF(QPointF(picture.right() + gap, top), display);
            top = places.display.bottom() + gap;
        }
        if (!pixels.isEmpty())
            places.pixels = QRectF(QPointF(picture.right() + gap, top), pixels);
    }
    return places;
}

HarmonizeTableEntry newRecord(const HarmonizeDialogResult &result, const QString &id, const QDateTime &created,
                              const QString &projectPath, const QString &templateName)
{
    HarmonizeTableEntry entry;
    entry.id = id;
    entry.created = created;
    entry.start = created;
    entry.status = HarmonizeStatus::Running;
    entry.projectPath = projectPath;
    entry.fileName = id + QStringLiteral(".json");
    if (result.staggered) {
        entry.type = 1;
        entry.schedule = result.schedule;
        entry.name = !result.name.isEmpty() ? result.name
            : !result.schedule.name.isEmpty() ? result.schedule.name : templateName;
        entry.end = result.schedule.end.isValid() ? result.schedule.end : created.addDays(30);
        if (result.schedule.start.isValid())
            entry.start = result.schedule.start;
    } else {
        entry.type = 0;
        entry.name = !result.name.isEmpty() ? result.name : templateName;
        entry.end = entry.start.addSecs(std::max<qint64>(result.durationSeconds, 60));
    }
    return entry;
}

} // namespace HarmonizeRunPlan
