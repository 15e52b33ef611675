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

// `rect` moved to the first free corner of the scene, keeping its 12 pixels from the edges.
QRectF freeCorner(const QRectF &sceneRect, QRectF rect, const QRectF &keepFree, const QRectF &taken)
{
    if (keepFree.isEmpty())
        return rect;
    const double m = 12;
    const QPointF corners[] = {{sceneRect.right() - rect.width() - m, sceneRect.top() + m},
                               {sceneRect.left() + m, sceneRect.top() + m},
                               {sceneRect.left() + m, sceneRect.bottom() - rect.height() - m},
                               {sceneRect.right() - rect.width() - m, sceneRect.bottom() - rect.height() - m}};
    const auto covered = [&keepFree](const QRectF &candidate) {
        const QRectF common = candidate.intersected(keepFree);
        return common.isEmpty() ? 0.0 : common.width() * common.height();
    };
    // A rectangle that starts free stays where it is.
    if (!rect.intersects(keepFree) && !rect.intersects(taken))
        return rect;
    QRectF best = rect;
    double bestCovered = covered(rect);
    for (const QPointF &corner : corners) {
        rect.moveTopLeft(corner);
        if (!rect.intersects(keepFree) && !rect.intersects(taken))
            return rect;
        if (covered(rect) < bestCovered && !rect.intersects(taken)) {
            best = rect;
            bestCovered = covered(rect);
        }
    }
    return best;
}

} // namespace

QRectF graphOverlayRect(const QRectF &sceneRect, const QRectF &keepFree)
{
    return freeCorner(sceneRect, graphOverlayRect(sceneRect), keepFree, QRectF());
}

QRectF pixelOverlayRect(const QRectF &sceneRect, const QRectF &keepFree, const QRectF &taken)
{
    return freeCorner(sceneRect, pixelOverlayRect(sceneRect), keepFree, taken);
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
