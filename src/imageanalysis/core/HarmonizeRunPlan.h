#pragma once

#include "imageanalysis/core/HarmonizeDialogResult.h"
#include "imageanalysis/core/HarmonizeTableEntry.h"

#include <QRectF>
#include <QString>

// The widget-free decisions of a harmonization run: how long it lasts, how fast and fine the
// effect works, the countdown text, where the overlays go and the record a run starts with.
namespace HarmonizeRunPlan {

struct EffectTiming
{
    int intervalMs;
    int detail;
};

// The effect's tick interval and detail: fixed while a video is recorded, else by the setting
// "Bildanalyse/ProjektionLeistung" (0 low, 1 normal, 2 high).
EffectTiming effectTiming(bool recordVideo, int videoQuality, int performance);

// The run's length in milliseconds, at least 60 s: the video's length while recording, else
// the chosen duration.
qint64 runDurationMs(const HarmonizeDialogResult &result);

// "■  Harmonisierung beenden  mm:ss" of the time left.
QString countdownText(qint64 durationMs, qint64 elapsedMs);

// The rectangles of the head-up display (top right) and the pixel field (bottom right) in the
// analysis scene rectangle.
QRectF graphOverlayRect(const QRectF &sceneRect);
QRectF pixelOverlayRect(const QRectF &sceneRect);
// The same rectangles moved off `keepFree` (the legend's): the first corner of the scene, in the
// order top right, top left, bottom left, bottom right, where a rectangle meets neither
// `keepFree` nor `taken`; when every corner does, the one that covers least of `keepFree`.
QRectF graphOverlayRect(const QRectF &sceneRect, const QRectF &keepFree);
QRectF pixelOverlayRect(const QRectF &sceneRect, const QRectF &keepFree, const QRectF &taken);

// The record of a run being started (status running), before its preview is written: `id` and
// `created` given, the name from the dialog, else the schedule's, else `templateName`.
HarmonizeTableEntry newRecord(const HarmonizeDialogResult &result, const QString &id, const QDateTime &created,
                              const QString &projectPath, const QString &templateName);

} // namespace HarmonizeRunPlan
