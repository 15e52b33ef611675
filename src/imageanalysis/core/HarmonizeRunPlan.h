#pragma once

#include "imageanalysis/core/HarmonizeDialogResult.h"
#include "imageanalysis/core/HarmonizeTableEntry.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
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
// Where an overlay of the size of `wanted` goes in `area` (12 units inside its edges): at
// `wanted` when that covers none of `keepFree` (the texts, regions and pictures drawn on the
// analysis picture) and `taken` (the other overlay); else at the place that covers least of them,
// `taken` above all; of places that cover as little, the one nearest `wanted`.
QRectF freePlace(const QRectF &area, const QRectF &wanted, const QList<QRectF> &keepFree,
                 const QList<QRectF> &taken = {});
// How much an overlay at `rect` covers: of `taken` above all, then of `keepFree`; 0 for none.
double coveredBy(const QRectF &rect, const QList<QRectF> &keepFree, const QList<QRectF> &taken = {});

// The places of the overlays beside the picture, for those that find no place on it that covers
// nothing: below the picture at its right edge or right of it at its top, whichever lets the
// view's `room` show the picture larger (of two as large, below a picture wider for its height
// than the room, else right of it); the pixel field beside the display (left of it below the
// picture, under it at the right), each 12 units from the picture and from the other. Where the
// view would show the picture at less than `legibleZoom` (its texts too small to read) and
// less than the picture alone, they move in over the picture's edge, at either side and along
// it, where they cover none of `keepFree`: no further than the view needs to show the texts
// legible (or the picture as large as alone), else to the place where it shows the picture
// largest. An overlay whose size is empty stays unplaced (an empty rectangle).
struct PlacesBeside
{
    QRectF display;
    QRectF pixels;
};
PlacesBeside placesBesidePicture(const QRectF &picture, const QSizeF &display, const QSizeF &pixels,
                                 const QSizeF &room, const QList<QRectF> &keepFree = {}, double legibleZoom = 0);

// The part of the scene a view shows while overlays lie beside the picture: the picture and each
// placed overlay with 12 units around it.
QRectF shownWithOverlays(const QRectF &picture, const PlacesBeside &places);

// The zoom at which a view of `room` shows `area` whole; 0 for an empty one.
double fitZoom(const QRectF &area, const QSizeF &room);

// The record of a run being started (status running), before its preview is written: `id` and
// `created` given, the name from the dialog, else the schedule's, else `templateName`.
HarmonizeTableEntry newRecord(const HarmonizeDialogResult &result, const QString &id, const QDateTime &created,
                              const QString &projectPath, const QString &templateName);

} // namespace HarmonizeRunPlan
