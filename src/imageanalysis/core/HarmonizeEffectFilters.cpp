/*
 * Applies picture effects of adjustable strength in two ways: filters that return a new pixmap,
 * and overlays that draw through the caller's painter. Apart from pixelation, the filters share
 * one path: shrink the picture to a working image, blend each pixel's new value with the old one
 * by the strength, and scale back to the original size. applyFilter and paintChannelOverlay choose
 * by kind number, and their sets of kinds do not overlap. Nothing is remembered between calls; the
 * layers for the colour fringe come from buildColorLayers and are handed in.
 */
#include "imageanalysis/core/HarmonizeEffectFilters.h"

#include "app/core/Clock.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>

namespace HarmonizeFilters {

namespace {

int mixChannel(int c, int target, double s)
{
    return std::clamp(int((target - c) * s + c), 0, 255);
}

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

int integerLuma(QRgb p)
{
    return (30 * qRed(p) + 59 * qGreen(p) + 11 * qBlue(p)) / 100;
}

// Scales down to at most detail pixels wide, never up: 1920 x 1080 with detail 400 becomes 400 x
// 225. Callers must rule out a null picture first, since its width of 0 would be the divisor.
// ARGB32 is what lets them treat the scan lines as QRgb arrays.
QImage workingImage(const QPixmap &picture, int detail)
{
    const int w = std::min(picture.width(), detail);
    const int h = std::max(picture.height() * w / picture.width(), 1);
    return picture.toImage()
        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QPixmap backToSize(const QImage &image, const QSize &size)
{
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The common frame of the per-pixel filters: `rule` maps one pixel's R, G, B in place.
QPixmap perPixel(const QPixmap &picture, double s, int detail,
                 const std::function<void(int &, int &, int &)> &rule)
{
    // At such a low strength the picture is spared the trip through the working image, which can
    // soften it even where no colour changes.
    if (picture.isNull() || s < 0.001)
        return picture.copy();
    QImage image = workingImage(picture, detail);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            rule(r, g, b);
            // qRgba keeps only the low eight bits of each value, so a rule has to leave its
            // channels within 0..255; mixChannel ensures this for the filters below.
            line[x] = qRgba(r, g, b, qAlpha(line[x]));
        }
    }
    return backToSize(image, picture.size());
}

QPixmap convolve(const QPixmap &picture, double s, int detail, const int (&kernel)[3][3], int constant)
{
    if (picture.isNull() || s < 0.001)
        return picture.copy();
    const QImage source = workingImage(picture, detail);
    // Results go to a second image because later pixels still need their unfiltered neighbours.
    // The outermost rows and columns lack neighbours and stay as copied, so an image under 3
    // pixels in either direction is not filtered at all.
    QImage output = source.copy();
    const int w = source.width(), h = source.height();
    for (int y = 1; y <= h - 2; ++y) {
        auto *out = reinterpret_cast<QRgb *>(output.scanLine(y));
        for (int x = 1; x <= w - 2; ++x) {
            int acc[3] = {constant, constant, constant};
            for (int dy = -1; dy <= 1; ++dy) {
                const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y + dy));
                for (int dx = -1; dx <= 1; ++dx) {
                    const int k = kernel[dy + 1][dx + 1];
                    const QRgb p = row[x + dx];
                    acc[0] += k * qRed(p);
                    acc[1] += k * qGreen(p);
                    acc[2] += k * qBlue(p);
                }
            }
            const QRgb self = reinterpret_cast<const QRgb *>(source.constScanLine(y))[x];
            out[x] = qRgba(mixChannel(qRed(self), clampByte(acc[0]), s),
                           mixChannel(qGreen(self), clampByte(acc[1]), s),
                           mixChannel(qBlue(self), clampByte(acc[2]), s), qAlpha(self));
        }
    }
    return backToSize(output, picture.size());
}

// Maps a 32-bit random number to 0..n-1 through the upper half of a 64-bit product: 0x80000000
// with n = 80 gives 40. n must not be negative, as it is cast to unsigned.
quint32 boundedBy(QRandomGenerator &random, int n)
{
    return quint32((quint64(random.generate()) * quint32(n)) >> 32);
}

} // namespace

QColor mixColors(const QColor &a, const QColor &b, double t)
{
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t), 255);
}

QColor thermalColor(double x)
{
    struct Stop { double pos; int r, g, b; };
    static const Stop stops[8] = {{0.00, 0, 0, 0},     {0.15, 0, 0, 220},   {0.35, 0, 200, 220},
                                  {0.50, 0, 200, 0},   {0.65, 220, 220, 0}, {0.80, 255, 120, 0},
                                  {0.90, 220, 0, 0},   {1.00, 255, 255, 255}};
    for (int k = 1; k < 8; ++k) {
        if (stops[k].pos >= x) {
            const Stop &a = stops[k - 1], &b = stops[k];
            const double f = (x - a.pos) / (b.pos - a.pos);
            return QColor(int(a.r + (b.r - a.r) * f), int(a.g + (b.g - a.g) * f), int(a.b + (b.b - a.b) * f), 255);
        }
    }
    return QColor(255, 255, 255);
}

// Each section of t is stretched to a full 0..1 blend of its own; t = 0.165 is halfway through the
// first and gives (210, 70, 0).
QColor tintColor(double t)
{
    if (t < 0.33)
        return mixColors(QColor(200, 0, 0), QColor(220, 140, 0), t / 0.33);
    if (t < 0.66)
        return mixColors(QColor(220, 140, 0), QColor(200, 200, 0), (t - 0.33) / 0.33);
    return mixColors(QColor(200, 200, 0), QColor(0, 180, 0), (t - 0.66) / 0.34);
}

QPixmap applyPixelate(const QPixmap &picture, double s)
{
    if (picture.isNull() || s < 0.001)
        return picture.copy();
    // The block edge in pixels, 3 at least and 28 at full strength. s = 0.5 gives 14, so a 280 x
    // 140 picture shrinks to 20 x 10; unsmoothed scaling keeps the block edges hard.
    const int b = std::max(int(28 * s), 3);
    const int W = picture.width(), H = picture.height();
    const QPixmap blocky = picture.scaled(std::max(W / b, 1), std::max(H / b, 1), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap result(W, H);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, picture);
    painter.setOpacity(0.95 * s);
    painter.drawPixmap(0, 0, blocky);
    return result;
}

QPixmap applyThermal(const QPixmap &picture, double s, int detail)
{
    return perPixel(picture, s, detail, [s](int &r, int &g, int &b) {
        const QColor t = thermalColor((0.587 * g + 0.299 * r + 0.114 * b) / 255.0);
        r = mixChannel(r, t.red(), s);
        g = mixChannel(g, t.green(), s);
        b = mixChannel(b, t.blue(), s);
    });
}

QPixmap applyNegative(const QPixmap &picture, double s, int detail)
{
    // At s = 0.5 every channel lands on 127, a flat grey; the picture reads as a negative only
    // beyond that.
    return perPixel(picture, s, detail, [s](int &r, int &g, int &b) {
        r = mixChannel(r, 255 - r, s);
        g = mixChannel(g, 255 - g, s);
        b = mixChannel(b, 255 - b, s);
    });
}

QPixmap applyDesaturate(const QPixmap &picture, double s, int detail)
{
    return perPixel(picture, s, detail, [s](int &r, int &g, int &b) {
        const int grey = clampByte(int(0.587 * g + 0.299 * r + 0.114 * b));
        r = mixChannel(r, grey, s);
        g = mixChannel(g, grey, s);
        b = mixChannel(b, grey, s);
    });
}

QPixmap applyChannelSwap(const QPixmap &picture, double s, int detail)
{
    return perPixel(picture, s, detail, [s](int &r, int &, int &b) {
        // Both old values are kept because r is overwritten before b is computed from it.
        const int oldR = r, oldB = b;
        r = mixChannel(oldR, oldB, s);
        b = mixChannel(oldB, oldR, s);
    });
}

QPixmap applyPosterize(const QPixmap &picture, double s, int detail)
{
    // Stronger means fewer levels, and the minimum of 2 keeps the divisor below above 0. s = 0.5
    // gives 5 levels 63.75 apart: c = 100 rounds to level 2, value 127, and blends to 113.
    const int levels = std::max(int(9 - 7 * s), 2);
    const double step = 255.0 / (levels - 1);
    const auto posterize = [s, step](int c) {
        const int q = int(c / step + 0.5);
        return mixChannel(c, clampByte(int(q * step)), s);
    };
    return perPixel(picture, s, detail, [&posterize](int &r, int &g, int &b) {
        r = posterize(r);
        g = posterize(g);
        b = posterize(b);
    });
}

QPixmap applyEmboss(const QPixmap &picture, double s, int detail)
{
    // The weights add up to 1 and rise from upper left to lower right, which turns slopes into
    // relief. The constant 128 then lifts everything: a flat area of 60 becomes 188 at full
    // strength.
    static const int kernel[3][3] = {{-2, -1, 0}, {-1, 1, 1}, {0, 1, 2}};
    return convolve(picture, s, detail, kernel, 128);
}

QPixmap applySharpen(const QPixmap &picture, double s, int detail)
{
    // These weights also add up to 1, so flat areas stay unchanged while differences grow: 100
    // amid neighbours of 90 becomes 500 - 360 = 140.
    static const int kernel[3][3] = {{0, -1, 0}, {-1, 5, -1}, {0, -1, 0}};
    return convolve(picture, s, detail, kernel, 0);
}

QPixmap applyFilter(int kind, const QPixmap &picture, double s, int detail)
{
    switch (kind) {
    case 7: return applyPixelate(picture, s);
    case 8: return applyThermal(picture, s, detail);
    case 9: return applyNegative(picture, s, detail);
    case 10: return applyDesaturate(picture, s, detail);
    case 11: return applyChannelSwap(picture, s, detail);
    case 12: return applyPosterize(picture, s, detail);
    case 13: return applyEmboss(picture, s, detail);
    case 14: return applySharpen(picture, s, detail);
    default: return picture;
    }
}

std::array<QPixmap, 3> buildColorLayers(const QPixmap &source)
{
    std::array<QPixmap, 3> layers;
    const QColor pure[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        QPixmap layer(source.size());
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.drawPixmap(0, 0, source);
        // Multiplying an opaque pixel by a pure colour keeps that one channel and sets the other
        // two to 0, so the three layers together hold the whole picture.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(layer.rect(), pure[i]);
        painter.end();
        layers[size_t(i)] = layer;
    }
    return layers;
}

void paintNoiseOverlay(QPainter *painter, const QRect &rect, double v)
{
    const QTime now = Clock::now().time();
    // The seed is the millisecond of the day cut to 16 bits, so the pattern changes between
    // repaints. All draws below share one random stream; reordering them changes what a given seed
    // paints.
    QRandomGenerator random(quint32(now.isValid() ? now.msecsSinceStartOfDay() : 0) & 0xffffu);
    const int lines = int(55 * v), dots = int(90 * v);
    painter->save();
    painter->setOpacity(0.2 * v + 0.45);
    for (int i = 0; i < lines; ++i) {
        const int y = rect.top() + int(boundedBy(random, rect.height()));
        // The length is drawn first, 8 pixels at least, and x then from the width that is left.
        // The line thus stays inside the rectangle unless it is longer than the rectangle is wide.
        const int len = int(boundedBy(random, std::max(rect.width() / 2, 1))) + 8;
        const int x = rect.left() + int(boundedBy(random, std::max(rect.width() - len, 1)));
        const int blue = int(boundedBy(random, 80));
        const int green = int(boundedBy(random, 80));
        const int red = 55 + int(boundedBy(random, 200));
        painter->setPen(QColor(red, green, blue, 180));
        painter->drawLine(x, y, x + len, y);
    }
    painter->setPen(QColor(255, 255, 255, 200));
    for (int i = 0; i < dots; ++i) {
        const int y = rect.top() + int(boundedBy(random, rect.height()));
        const int x = rect.left() + int(boundedBy(random, rect.width()));
        painter->drawPoint(x, y);
    }
    painter->restore();
}

void paintGlowOverlay(QPainter *painter, const QPixmap &picture, const QPoint &offset, double v, int detail)
{
    if (picture.isNull())
        return;
    static const QPoint offsets[12] = {{4, 0}, {-4, 0}, {0, 4}, {0, -4}, {7, 3}, {-7, 3},
                                       {3, -7}, {-3, 7}, {10, 5}, {-10, 5}, {5, -10}, {-5, 10}};
    // The width is capped at 200 whatever detail says; scaling a larger picture back up from that
    // is what blurs the glow.
    QImage image = workingImage(picture, std::min(detail, 200));
    // A stronger glow admits darker pixels: the threshold is 155 at v = 0 and 77 at v = 1.
    const int threshold = int((1.0 - 0.5 * v) * 155);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (integerLuma(line[x]) < threshold)
                line[x] = 0;
        }
    }
    const QPixmap glow = backToSize(image, picture.size());
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Screen);
    painter->setOpacity(0.65 * v);
    // v = 0.5 gives 6 copies; the upper limit also keeps the index within offsets.
    const int n = std::clamp(int(12 * v), 4, 12);
    for (int i = 0; i < n; ++i)
        painter->drawPixmap(offset + offsets[i], glow);
    painter->restore();
}

void paintEdgeOverlay(QPainter *painter, const QPixmap &picture, const QPoint &offset, double v, int detail)
{
    if (picture.isNull())
        return;
    const QImage source = workingImage(picture, detail);
    const int w = source.width(), h = source.height();
    QImage output(w, h, QImage::Format_ARGB32);
    output.fill(Qt::transparent);
    const auto luma = [&source](int x, int y) {
        return integerLuma(reinterpret_cast<const QRgb *>(source.constScanLine(y))[x]);
    };
    for (int y = 1; y <= h - 2; ++y) {
        auto *out = reinterpret_cast<QRgb *>(output.scanLine(y));
        for (int x = 1; x <= w - 2; ++x) {
            // Sobel gradients: gx is the left column minus the right, gy the upper row minus the
            // lower, with the middle pixels counted twice.
            const int gx = luma(x - 1, y - 1) - luma(x + 1, y - 1) + 2 * luma(x - 1, y) - 2 * luma(x + 1, y)
                + luma(x - 1, y + 1) - luma(x + 1, y + 1);
            const int gy = luma(x - 1, y - 1) + 2 * luma(x, y - 1) + luma(x + 1, y - 1)
                - luma(x - 1, y + 1) - 2 * luma(x, y + 1) - luma(x + 1, y + 1);
            const int m = clampByte(int(std::sqrt(double(gx * gx + gy * gy))));
            if (m > 18) {
                // The angle is shifted from -pi..pi and scaled to 0..359, the hue range fromHsv
                // accepts. A vertical edge that is lighter on the left has gx > 0 and gy = 0,
                // which gives hue 179.
                const int hue = int((std::atan2(double(gy), double(gx)) + M_PI) / (2 * M_PI) * 359);
                const QColor colour = QColor::fromHsv(hue, 230, 255);
                out[x] = qRgba(colour.red(), colour.green(), colour.blue(), std::min(2 * m, 255));
            }
        }
    }
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Screen);
    painter->setOpacity(0.85 * v);
    painter->drawPixmap(offset, backToSize(output, picture.size()));
    painter->restore();
}

void paintChannelOverlay(QPainter *painter, const QPixmap &picture, const QPoint &offset,
                         const QRect &rect, const HarmonizeChannel &channel, double t, int detail,
                         const std::array<QPixmap, 3> &layers)
{
    const double v = channel.value;
    // Opacity, mode, pen and brush set below are undone by the restore at the end, so a case has
    // to leave with break; a return would pass its settings on to the caller's painter.
    painter->save();
    switch (channel.kind) {
    case 0:
        painter->setOpacity(0.7 * v);
        painter->fillRect(rect, tintColor(t));
        break;
    case 1: {
        // The offsets are multiplied by d: v = 0.5 gives 4 copies, each 4 pixels off along an
        // axis. Even v = 0 draws one faint copy.
        static const QPoint ghosts[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}, {-2, 1}, {1, -2}, {-1, 2}};
        painter->setOpacity(0.16 * v + 0.2);
        const int n = std::max(std::min(int(8 * v), 8), 1);
        const int d = std::max(int(9 * v), 1);
        for (int i = 0; i < n; ++i)
            painter->drawPixmap(offset + d * ghosts[i], picture);
        break;
    }
    case 2:
        paintNoiseOverlay(painter, rect, v);
        break;
    case 3:
        painter->setOpacity(0.55 * v);
        painter->fillRect(rect, v > 0.5 ? Qt::white : Qt::black);
        break;
    case 4: {
        if (layers[0].isNull())
            break;
        painter->setCompositionMode(QPainter::CompositionMode_Screen);
        painter->setOpacity(0.65 * v);
        // Red moves left and blue right by the same amount, 7 pixels at v = 0.5, while green stays
        // in place; coloured fringes appear where the layers no longer coincide.
        const int shift = std::max(int(14 * v), 1);
        painter->drawPixmap(QPoint(offset.x() - shift, offset.y()), layers[0]);
        painter->drawPixmap(offset, layers[1]);
        painter->drawPixmap(QPoint(offset.x() + shift, offset.y()), layers[2]);
        break;
    }
    case 5: {
        // Darkness grows from nothing at the centre to alpha 255 * v at 0.55 of the width. Beyond
        // that radius the last colour continues, so the corners are as dark as the rim.
        QRadialGradient gradient(QRectF(rect).center(), 0.55 * rect.width());
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        gradient.setColorAt(0.5, QColor(0, 0, 0, int(80 * v)));
        gradient.setColorAt(1, QColor(0, 0, 0, int(255 * v)));
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRect(rect);
        break;
    }
    case 15:
        paintGlowOverlay(painter, picture, offset, v, detail);
        break;
    case 16:
        paintEdgeOverlay(painter, picture, offset, v, detail);
        break;
    default:
        break;
    }
    painter->restore();
}

} // namespace HarmonizeFilters
