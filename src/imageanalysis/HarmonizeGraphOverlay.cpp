/*
 * Measures and paints the run display from the effect's current state, keeping no copy of the
 * channels. neededSize() and paint() share the fonts, the title text and the column calculation,
 * so what was measured is what gets drawn; a change to one of these helpers reaches both.
 * Vertically, 76 units are reserved outside the rows: 40 above them for the title and its line, 36
 * below for the progress bar. The owner sets rectangle and scale, and refresh() asks for a new
 * picture.
 */
#include "imageanalysis/HarmonizeGraphOverlay.h"

#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/core/HarmonizeOverlayText.h"
#include "imageanalysis/core/TextContrast.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

QPen graphPen(const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(colour), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// The display's background: dark enough, whatever the picture behind it, for its green texts
// and for the level names and percentages in their channels' colours.
const QColor kDisplayBackground(4, 12, 4, 205);

QFont courierFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Courier New"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont titleFont()
{
    return courierFont(14, true);
}

QFont rowFont()
{
    return courierFont(12, false);
}

QString titleText()
{
    return QCoreApplication::translate("HarmonizeGraphOverlay", "▶ FIELD HARMONICS ANALYSIS");
}

// The width of the widest level name of the channels in the row font.
double widestLevelName(const QList<HarmonizeChannel> &channels)
{
    // Has to measure with the font paint() uses for the rows, or names would be cut in columns
    // that seemed wide enough. Rounding up and two spare units absorb fractional text widths.
    const QFontMetricsF metrics(rowFont());
    double widest = 0;
    for (const HarmonizeChannel &channel : channels)
        widest = std::max(widest, metrics.horizontalAdvance(channel.levelName));
    return std::ceil(widest) + 2;
}

// The channel's curve from point 0 to point `last` (inclusive), one point per pixel.
QPainterPath curvePath(const HarmonizeChannel &channel, const QRectF &graph, int points, int last)
{
    QPainterPath path;
    for (int k = 0; k <= last; ++k) {
        // Strength 1 lies on the top edge and 0 on the bottom edge, since y grows downwards. With
        // 200 points, k = 100 is the strength at half the run.
        const QPointF point(graph.left() + k,
                            graph.bottom() - graph.height() * HarmonizeChannels::channelStrengthAt(channel, double(k) / points));
        // Without the first move the path would begin at the item's origin and draw a stray line
        // into the graph.
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

} // namespace

HarmonizeGraphOverlay::HarmonizeGraphOverlay(HarmonizeEffect *effect, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_effect(effect)
{
    setZValue(100);
    // Mouse presses pass through to the items beneath the display.
    setAcceptedMouseButtons(Qt::NoButton);
}

void HarmonizeGraphOverlay::refresh()
{
    update();
}

void HarmonizeGraphOverlay::setRect(const QRectF &rect)
{
    // Must come before the rectangle changes, because boundingRect() returns it and the scene has
    // to learn of the old area first.
    prepareGeometryChange();
    m_rect = rect;
    update();
}

void HarmonizeGraphOverlay::setDrawingScale(double scale)
{
    // paint() divides by the scale, so zero and negative values are ignored and the previous scale
    // stays.
    if (scale <= 0 || scale == m_scale)
        return;
    m_scale = scale;
    update();
}

QSizeF HarmonizeGraphOverlay::neededSize() const
{
    // The effect may already be deleted; the size is then worked out for a display without rows.
    const QList<HarmonizeChannel> channels = m_effect ? m_effect->channels() : QList<HarmonizeChannel>();
    const QFontMetricsF title(titleFont());
    const QFontMetricsF row(rowFont());
    // Title and time side by side with a gap of two letters between them.
    const QString time = m_effect ? HarmonizeOverlayText::remainingTimeText(m_effect->durationMs(), 0)
                                  : QStringLiteral("00:00");
    const double titleWidth = 10 + title.horizontalAdvance(titleText()) + title.horizontalAdvance(QStringLiteral("  "))
                              + title.horizontalAdvance(time);
    // A level name, the graph at its least width and the percentage.
    const double percent = row.horizontalAdvance(QStringLiteral("100%")) + 2;
    const double name = widestLevelName(channels);
    // Asks the same column calculation as paint() whether the widest name and a full percentage
    // both fit at this width.
    const auto rowFits = [&](double width) {
        const HarmonizeOverlayText::RowColumns columns = HarmonizeOverlayText::rowColumns(width, name);
        return columns.labelWidth >= name && columns.percentWidth >= percent;
    };
    // Tries 340, 350, 360 and so on until a row fits. The limit of 2000 ends the search for names
    // too long for any tried width; paint() shortens those.
    double rowWidth = 340;
    while (rowWidth < 2000 && !rowFits(rowWidth))
        rowWidth += 10;
    const double width = std::ceil(std::max({340.0, titleWidth, rowWidth}));
    // Every row as high as its text and the four units between rows.
    const double height = 76 + channels.size() * (std::ceil(row.height()) + 4);
    // The height is at least four fifths of the width. Six channels with a text height of 14.2
    // need 76 + 6 × (15 + 4) = 190 units, so a width of 340 raises the height to 272.
    return QSizeF(width, std::max(std::ceil(height), 0.8 * width));
}

QRectF HarmonizeGraphOverlay::boundingRect() const
{
    return m_rect;
}

void HarmonizeGraphOverlay::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_effect || m_rect.isEmpty())
        return;
    painter->save();
    // Laid out at its own size, drawn into the rectangle.
    painter->translate(m_rect.topLeft());
    painter->scale(m_scale, m_scale);
    // Dividing by the scale cancels the painter's scaling: a rectangle of 680 × 544 at scale 2 is
    // laid out as 340 × 272 and fills its area exactly. The fixed distances and font sizes below
    // are therefore in unscaled units.
    const QRectF laidOut(0, 0, m_rect.width() / m_scale, m_rect.height() / m_scale);
    const double L = laidOut.left(), T = laidOut.top(), R = laidOut.right(), B = laidOut.bottom();
    const double W = laidOut.width(), H = laidOut.height();

    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kDisplayBackground);
    painter->drawRect(laidOut);

    painter->setPen(graphPen(QColor(0, 20, 0, 40), 1));
    // Faint scan lines three units apart, drawn before the texts so that they do not cross them.
    for (double y = T + 2; y < B; y += 3)
        painter->drawLine(QPointF(L, y), QPointF(R, y));

    painter->setPen(graphPen(QColor(0, 200, 55, 200), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(laidOut);

    const QRectF titleRect(L + 5, T + 3, W - 10, 32);
    painter->setFont(titleFont());
    painter->setPen(QColor(0, 255, 80, 255));
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, titleText());
    painter->setPen(QColor(0, 160, 50, 255));
    painter->drawText(titleRect, Qt::AlignRight | Qt::AlignVCenter,
                      HarmonizeOverlayText::remainingTimeText(m_effect->durationMs(), m_effect->elapsedMs()));

    painter->setPen(graphPen(QColor(0, 140, 40, 160), 0.5));
    painter->drawLine(QPointF(L + 3, T + 36), QPointF(R - 3, T + 36));

    const QList<HarmonizeChannel> &channels = m_effect->channels();
    const int n = int(channels.size());
    // The rows share the height evenly: 272 units and six channels give (272 - 76) / 6, about 32.7
    // per row. The value for an empty list only avoids the division by zero.
    const double pitch = n > 0 ? (H - 76) / n : 1.0;
    // The label column as wide as the longest level name needs, where the graph keeps its room.
    const HarmonizeOverlayText::RowColumns columns = HarmonizeOverlayText::rowColumns(W, widestLevelName(channels));
    // Read once, so that curves, markers and bar agree within one picture. It comes from the clock
    // at paint time, while the percentages show the strengths stored at the last tick.
    const double t = m_effect->progress();
    const QFont font = rowFont();
    const QFontMetricsF metrics(font);
    painter->setRenderHint(QPainter::Antialiasing, true);

    for (int i = 0; i < n; ++i) {
        const HarmonizeChannel &channel = channels.at(i);
        const double y = T + 40 + i * pitch;
        // Leaves the four units between rows that neededSize() adds per row.
        const double rh = pitch - 4;
        const QRectF labelRect(L + 5, y, columns.labelWidth, rh);
        const QRectF graph(L + 5 + columns.labelWidth + 2, y, columns.graphWidth, rh);
        const QRectF percentRect(R - columns.percentWidth - 5, y, columns.percentWidth, rh);

        painter->setFont(font);
        // The level keeps its colour, lightened where it would not stand out from the display;
        // a name longer than its column is shortened there.
        painter->setPen(legibleTextOnTranslucent(channel.color, kDisplayBackground, 4.5));
        painter->drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(channel.levelName, Qt::ElideRight, labelRect.width()));

        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 15, 0, 60));
        painter->drawRect(graph);

        painter->setPen(graphPen(QColor(0, 40, 0, 80), 0.5));
        for (int j = 1; j <= 2; ++j) {
            const double gy = graph.top() + graph.height() * j / 3;
            painter->drawLine(QPointF(graph.left(), gy), QPointF(graph.right(), gy));
        }

        // At least two points, so that a very narrow graph still gives a line and curvePath() a
        // usable divisor.
        const int points = std::max(int(graph.width()), 2);
        QColor dotted = channel.color.darker(300);
        dotted.setAlpha(130);
        painter->setPen(graphPen(dotted, 0.5, Qt::DotLine));
        // The whole run's curve as a dim dotted preview; the part already passed is drawn over it
        // in full colour.
        painter->drawPath(curvePath(channel, graph, points, points - 1));

        // With 200 points, a quarter of the run gives m = 50. At the end m would be 200, one past
        // the last point, and is cut to 199. While m is 0 there is no stretch to draw.
        int m = int(t * points);
        if (m > 0) {
            m = std::min(m, points - 1);
            painter->setPen(graphPen(channel.color, 1));
            painter->drawPath(curvePath(channel, graph, points, m));
        }

        painter->setPen(graphPen(QColor(255, 255, 80, 200), 0.5));
        // Uses the full width instead of the point count, so the marker reaches the right edge at
        // progress 1.
        const double markerX = graph.left() + graph.width() * t;
        painter->drawLine(QPointF(markerX, graph.top()), QPointF(markerX, graph.bottom()));

        // A channel without strength is shown dimmed, yet still readable.
        painter->setPen(channel.value > 0.01 ? legibleTextOnTranslucent(channel.color, kDisplayBackground, 4.5)
                                             : legibleTextOnTranslucent(channel.color.darker(250), kDisplayBackground, 3.0));
        painter->setFont(font);
        painter->drawText(percentRect, Qt::AlignRight | Qt::AlignVCenter,
                          HarmonizeOverlayText::percentText(channel.value));
    }

    painter->setRenderHint(QPainter::Antialiasing, false);
    // The bar ends six units above the lower edge, and the rows end six units above the bar.
    const QRectF bar(L + 5, B - 30, W - 10, 24);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 20, 0, 100));
    painter->drawRect(bar);
    if (t > 0) {
        painter->setBrush(QColor(0, 165, 50, 200));
        painter->drawRect(QRectF(bar.left(), bar.top(), bar.width() * t, bar.height()));
    }
    // The outline follows the fill, which would otherwise cover its inner half.
    painter->setPen(graphPen(QColor(0, 110, 35, 180), 0.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(bar);
    // Set again because without channels the title font would still be active here.
    painter->setFont(font);
    painter->setPen(QColor(0, 220, 60, 220));
    painter->drawText(bar, Qt::AlignCenter, HarmonizeOverlayText::progressText(t));
    painter->restore();
}
