#pragma once

#include "imageanalysis/core/HarmonizeChannel.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <array>

class QPainter;

// The picture treatments of the harmonization effect's channels: per-pixel filters that
// return a new picture of the same size (each working on a copy at most `detail` pixels wide)
// and overlays painted over the drawn picture.
namespace HarmonizeFilters {

QColor mixColors(const QColor &a, const QColor &b, double t);
QColor thermalColor(double x);
// The colour of the "TINT" wash at progress t: red, orange, yellow, green.
QColor tintColor(double t);

QPixmap applyPixelate(const QPixmap &picture, double s);
QPixmap applyThermal(const QPixmap &picture, double s, int detail);
QPixmap applyNegative(const QPixmap &picture, double s, int detail);
QPixmap applyDesaturate(const QPixmap &picture, double s, int detail);
QPixmap applyChannelSwap(const QPixmap &picture, double s, int detail);
QPixmap applyPosterize(const QPixmap &picture, double s, int detail);
QPixmap applyEmboss(const QPixmap &picture, double s, int detail);
QPixmap applySharpen(const QPixmap &picture, double s, int detail);
// The filter of a kind in 7..14 at strength s; other kinds return the picture.
QPixmap applyFilter(int kind, const QPixmap &picture, double s, int detail);

// Red, green and blue layers of the source for the colour-fringe overlay.
std::array<QPixmap, 3> buildColorLayers(const QPixmap &source);

void paintNoiseOverlay(QPainter *painter, const QRect &rect, double v);
void paintGlowOverlay(QPainter *painter, const QPixmap &picture, const QPoint &offset, double v, int detail);
void paintEdgeOverlay(QPainter *painter, const QPixmap &picture, const QPoint &offset, double v, int detail);
// The overlay of the channel's kind with the channel's value as strength; filter kinds and
// kinds without a treatment paint nothing.
void paintChannelOverlay(QPainter *painter, const QPixmap &picture, const QPoint &offset,
                         const QRect &rect, const HarmonizeChannel &channel, double t, int detail,
                         const std::array<QPixmap, 3> &layers);

} // namespace HarmonizeFilters
