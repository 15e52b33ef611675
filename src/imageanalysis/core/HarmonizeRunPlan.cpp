#include "imageanalysis/core/HarmonizeRunPlan.h"

#include "imageanalysis/core/HarmonizeStatus.h"
#include "imageanalysis/core/HarmonizeVideo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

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

QRectF shownWithOverlays(const QRectF &picture, const PlacesBeside &places)
{
    QRectF shown = picture;
    for (const QRectF &overlay : {places.display, places.pixels})
        if (!overlay.isEmpty())
            shown |= overlay.adjusted(-12, -12, 12, 12);
    return shown;
}

double fitZoom(const QRectF &area, const QSizeF &room)
{
    if (area.isEmpty() || room.isEmpty())
        return 0;
    return std::min(room.width() / area.width(), room.height() / area.height());
}

namespace {

// The overlays as one block whose top left corner is at `at`: below the picture the display at
// the block's right with the pixel field left of it, right of the picture the display at its top
// with the pixel field under it.
PlacesBeside blockAt(const QPointF &at, bool below, const QSizeF &display, const QSizeF &pixels, double gap)
{
    PlacesBeside places;
    const bool both = !display.isEmpty() && !pixels.isEmpty();
    if (below) {
        double left = at.x();
        if (!pixels.isEmpty()) {
            places.pixels = QRectF(at, pixels);
            left = places.pixels.right() + (both ? gap : 0);
        }
        if (!display.isEmpty())
            places.display = QRectF(QPointF(left, at.y()), display);
    } else {
        double top = at.y();
        if (!display.isEmpty()) {
            places.display = QRectF(at, display);
            top = places.display.bottom() + (both ? gap : 0);
        }
        if (!pixels.isEmpty())
            places.pixels = QRectF(QPointF(at.x(), top), pixels);
    }
    return places;
}

QSizeF blockSize(bool below, const QSizeF &display, const QSizeF &pixels, double gap)
{
    const PlacesBeside places = blockAt(QPointF(0, 0), below, display, pixels, gap);
    return (places.display | places.pixels).size();
}

} // namespace

PlacesBeside placesBesidePicture(const QRectF &picture, const QSizeF &display, const QSizeF &pixels,
                                 const QSizeF &room, const QList<QRectF> &keepFree, double legibleZoom)
{
    const double gap = 12;
    const QSizeF belowSize = blockSize(true, display, pixels, gap);
    const QSizeF rightSize = blockSize(false, display, pixels, gap);
    if (belowSize.isEmpty())
        return {};
    // Wholly beside the picture: below it at its right edge, or right of it at its top.
    const PlacesBeside below =
        blockAt(QPointF(picture.right() - belowSize.width(), picture.bottom() + gap), true, display, pixels, gap);
    const PlacesBeside right = blockAt(QPointF(picture.right() + gap, picture.top()), false, display, pixels, gap);
    if (room.isEmpty() || picture.height() <= 0)
        return below;
    const double belowZoom = fitZoom(shownWithOverlays(picture, below), room);
    const double rightZoom = fitZoom(shownWithOverlays(picture, right), room);
    const bool widePicture = picture.width() / picture.height() >= room.width() / room.height();
    const bool belowFirst = std::abs(belowZoom - rightZoom) <= 1e-6 * std::max(belowZoom, rightZoom)
        ? widePicture
        : belowZoom > rightZoom;
    PlacesBeside best = belowFirst ? below : right;
    double bestZoom = std::max(belowZoom, rightZoom);
    const double wanted = std::min(legibleZoom, fitZoom(picture, room));
    if (bestZoom >= wanted)
        return best;
    // Over the picture's edge: from wholly beside to wholly on it, at every place along the side
    // (from the usual place on), where the block covers nothing drawn on the picture. The first
    // place at which the view shows the texts legible is taken: the block reaches no further over
    // the picture than it must. Without one, the place where the view shows the picture largest.
    bool reached = false;
    const auto consider = [&](const PlacesBeside &places) {
        if (reached || coveredBy(places.display, keepFree) > 0 || coveredBy(places.pixels, keepFree) > 0)
            return;
        const double zoom = fitZoom(shownWithOverlays(picture, places), room);
        if (zoom > bestZoom + 1e-9) {
            best = places;
            bestZoom = zoom;
            reached = zoom >= wanted;
        }
    };
    // Along a side the ends come first, the usual one before the other, so that what is left of
    // the side stays in one piece; then the places between, from the usual end on.
    const auto endsFirst = [](QList<double> positions) {
        if (positions.size() > 2)
            positions.move(positions.size() - 1, 1);
        return positions;
    };
    // The ends keep the block's margin inside the picture, so that the view need not widen for it.
    QList<double> acrossBelow = searchPositions(
        picture.left() + gap, std::max(picture.left() + gap, picture.right() - gap - belowSize.width()));
    std::reverse(acrossBelow.begin(), acrossBelow.end());
    acrossBelow = endsFirst(acrossBelow);
    const QList<double> downRight = endsFirst(searchPositions(
        picture.top() + gap, std::max(picture.top() + gap, picture.bottom() - gap - rightSize.height())));
    const double deepestBelow = belowSize.height() + 2 * gap;
    const double deepestRight = rightSize.width() + 2 * gap;
    for (const double inset : searchPositions(0, std::max(deepestBelow, deepestRight))) {
        for (const bool side : {belowFirst, !belowFirst}) {
            if (side && inset <= deepestBelow)
                for (const double x : acrossBelow)
                    consider(blockAt(QPointF(x, picture.bottom() + gap - inset), true, display, pixels, gap));
            if (!side && inset <= deepestRight)
                for (const double y : downRight)
                    consider(blockAt(QPointF(picture.right() + gap - inset, y), false, display, pixels, gap));
        }
    }
    return best;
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
