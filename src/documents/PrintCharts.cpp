/*
 * Draws the shares of a level system and the intensity of an entry into off-screen pictures. The
 * bar charts are built with Qt Charts and rendered through a view that is not shown, while the pie
 * and the intensity bar are painted directly with QPainter. Both pie pictures go through the same
 * painting routine, which turns shares into slices, fits type and radius to the area, and then
 * places the names beside the disc. Where a system has levels, shares and levels are paired by
 * position and the surplus of the longer list is ignored.
 */
#include "documents/PrintCharts.h"

#include "app/core/AppTypography.h"
#include "app/core/OutsideText.h"
#include "databases/core/DatenbankForm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDebug>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Takes over the chart: the view owns it and deletes it on return, so a caller must not touch the
// chart or its series afterwards. As the view is a widget, this belongs on the GUI thread.
QPixmap renderChartForPrint(QChart *chart, const QSize &size)
{
    QChartView view(chart);
    view.resize(size);
    view.setRenderHint(QPainter::Antialiasing);
    // A view that is never shown gets no resize event: size the chart and the scene directly.
    chart->resize(size);
    view.setSceneRect(QRectF(QPointF(0, 0), size));
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter, QRectF(picture.rect()), view.rect());
    return picture;
}

// One slice of a level pie: its level's name and colour and its share.
struct PieSlice
{
    QString name;
    QColor colour;
    double share = 0;
    double middle = 0;  // the angle of its middle, in degrees clockwise from twelve o'clock
};

// The slices of the shares, as many as the system has levels (all of them as "unbekannt" in
// grey without levels); a share of nothing has no slice.
QList<PieSlice> pieSlices(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    const int levels = int(system.ebenen.size());
    // Without levels there is nothing to pair with, so all shares are used.
    const int n = levels > 0 ? int(qMin<qsizetype>(percentages.size(), levels)) : int(percentages.size());
    QList<PieSlice> slices;
    double total = 0;
    for (int i = 0; i < n; ++i) {
        // Only positive shares get through, so the total is above zero whenever there is a slice
        // to divide by it.
        if (percentages.at(i) <= 0)
            continue;
        PieSlice slice;
        slice.name = levels > 0 ? system.ebenen.at(i).first.simplified() : QStringLiteral("unbekannt");
        slice.colour = levels > 0 ? QColor(system.ebenen.at(i).second) : PrintCharts::kUnknownLevel;
        slice.share = percentages.at(i);
        total += slice.share;
        qDebug() << "Druck-Kreisdiagramm:" << system.name << system.beschreibung << system.ebenen;
        slices << slice;
    }
    double start = 0;
    // Shares are scaled by their own sum and need not add up to 100. For 50, 30 and 20 the middles
    // are 90, 234 and 324 degrees; half of a slice's 360-degree span is its share times 180.
    for (PieSlice &slice : slices) {
        slice.share /= total;
        slice.middle = start + slice.share * 180;
        start += slice.share * 360;
    }
    return slices;
}

// The middles (vertical) of the labels of one side, each as near its slice as it can be while
// none lies on another and all stay between `top` and `bottom`.
QList<double> spreadLabels(const QList<double> &wanted, double line, double top, double bottom)
{
    QList<double> at = wanted;
    for (int i = 0; i < at.size(); ++i)
        at[i] = std::max(at.at(i), i == 0 ? top : at.at(i - 1) + line);
    for (int i = int(at.size()) - 1; i >= 0; --i)
        at[i] = std::min(at.at(i), i == at.size() - 1 ? bottom : at.at(i + 1) - line);
    for (int i = 0; i < at.size(); ++i)
        at[i] = std::max(at.at(i), i == 0 ? top : at.at(i - 1) + line);
    return at;
}

} // namespace

namespace PrintCharts {

QList<int> percentagesOf(const DatenbankForm &entry)
{
    QList<int> shares;
    shares.reserve(entry.ebenenProzente.size());
    for (quint32 share : entry.ebenenProzente)
        shares.append(int(share));
    return shares;
}

QPixmap levelBar(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    if (system.ebenen.isEmpty())
        return {};
    const int n = int(qMin(percentages.size(), system.ebenen.size()));
    // A percent series scales the sets to their sum, so the bar is filled whatever the shares add
    // up to. Series, sets and chart form one ownership chain that ends with the view in
    // renderChartForPrint.
    auto *series = new QHorizontalPercentBarSeries;
    for (int i = 0; i < n; ++i) {
        // Laid out as markup even with the legend hidden.
        auto *set = new QBarSet(OutsideText::html(system.ebenen.at(i).first));
        set->setBrush(QBrush(QColor(system.ebenen.at(i).second), Qt::SolidPattern));
        set->append(percentages.at(i));
        series->append(set);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(10, 0, 10, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundBrush(kChartBackground);
    return renderChartForPrint(chart, QSize(800, 600));
}

QPixmap levelPie(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    QPixmap picture(640, 480);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintLevelPie(painter, QRectF(picture.rect()), percentages, system);
    return picture;
}

// A box of 100 x 100 gives 300 x 150.
QSizeF levelPiePrintedSize(const QSize &box)
{
    // As wide as the level bar, with room beside the pie for its level names.
    return QSizeF(3 * box.width(), 1.5 * box.height());
}

// Works purely in the units of `area`, so the same layout serves a pixmap and a scaled printer
// image. The painter's state is saved first, and each way out after that has to restore it.
// Without any positive share only the background is painted.
void paintLevelPie(QPainter &painter, const QRectF &area, const QList<int> &percentages, const SingleEbeneStruct &system)
{
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, kChartBackground);
    QList<PieSlice> slices = pieSlices(percentages, system);
    if (slices.isEmpty()) {
        painter.restore();
        return;
    }
    // The names stand beside the pie, those of the slices at the right on its right, the others
    // on its left, each joined to its slice by a line: inside a slice a name would be cut at the
    // rim or cover its neighbour's. The type is as large as the names of one side fit the height.
    const double margin = area.height() / 40;
    QFont font(uiFontFamily());
    double pixels = area.height() / 14;
    // Angles run clockwise from twelve o'clock, so the sine is positive on the right half. Font
    // size, column widths and label placement all use this one test and must agree on the side.
    const auto rightSide = [](const PieSlice &slice) { return std::sin(qDegreesToRadians(slice.middle)) >= 0; };
    int mostOnOneSide = 0;
    for (const bool right : {true, false})
        mostOnOneSide = std::max<int>(mostOnOneSide, int(std::count_if(slices.cbegin(), slices.cend(),
                                                               [&](const PieSlice &slice) { return rightSide(slice) == right; })));
    font.setPixelSize(std::max(1, int(pixels)));
    // Shrinks the type until the fuller side fits between the margins, which is what lets
    // spreadLabels keep its limits. An area 480 high starts at 34 pixels and leaves 456 for the
    // lines. The stop at one pixel ends the loop when nothing fits.
    while (QFontMetricsF(font).height() * mostOnOneSide > area.height() - 2 * margin && font.pixelSize() > 1)
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    const double gap = line * 0.4;
    const double elbow = line * 0.8;
    double widestLeft = 0;
    double widestRight = 0;
    for (const PieSlice &slice : std::as_const(slices))
        (rightSide(slice) ? widestRight : widestLeft) =
            std::max(rightSide(slice) ? widestRight : widestLeft, metrics.horizontalAdvance(slice.name));
    // The pie as large as the names leave room for; names that would leave it too small are
    // shortened.
    const double beside = gap + elbow;
    // The smallest radius that names may squeeze the pie to. In 640 x 480 with a line of 40, the
    // names get 640 - 24 - 96 - 192 = 328; widths of 300 and 110 are scaled by 0.8 to 240 and 88,
    // and the radius becomes 96. When no room is left for names at all they are not scaled, and
    // the floor of 1 keeps the radius positive.
    const double least = area.height() / 5;
    const double roomForNames = area.width() - 2 * margin - 2 * beside - 2 * least;
    if (widestLeft + widestRight > roomForNames && roomForNames > 0) {
        const double share = roomForNames / (widestLeft + widestRight);
        widestLeft *= share;
        widestRight *= share;
    }
    const double radius = std::max(1.0, std::min(area.height() / 2 - margin,
                                                 (area.width() - 2 * margin - widestLeft - widestRight - 2 * beside) / 2));
    const double width = widestLeft + widestRight + 2 * beside + 2 * radius;
    // Names, lines and pie are centred as one block, so the disc itself moves sideways when one
    // side has longer names.
    const QPointF centre(area.left() + (area.width() - width) / 2 + widestLeft + beside + radius, area.center().y());
    const QRectF disc(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));

    // The outline has the background's colour and so shows as a thin gap between slices.
    painter.setPen(QPen(kChartBackground, std::max(0.5, radius / 80)));
    double start = 0;
    for (const PieSlice &slice : std::as_const(slices)) {
        painter.setBrush(slice.colour);
        const double span = slice.share * 360;
        // QPainter counts from three o'clock, anticlockwise, in sixteenths of a degree.
        if (slices.size() == 1)
            painter.drawEllipse(disc);
        else
            painter.drawPie(disc, qRound((90 - start) * 16), -qRound(span * 16));
        start += span;
    }

    painter.setFont(font);
    const QColor ink(36, 41, 47);
    for (const bool right : {true, false}) {
        QList<int> side;
        for (int i = 0; i < slices.size(); ++i)
            if (rightSide(slices.at(i)) == right)
                side << i;
        const auto heightAt = [&](int i) {
            return centre.y() - (radius + elbow / 2) * std::cos(qDegreesToRadians(slices.at(i).middle));
        };
        // spreadLabels needs ascending heights. On the left the slices run upwards, so their order
        // there is not the order from top to bottom; sorting also keeps the connecting lines in
        // the order of their labels.
        std::sort(side.begin(), side.end(), [&](int a, int b) { return heightAt(a) < heightAt(b); });
        QList<double> wanted;
        for (int i : std::as_const(side))
            wanted << heightAt(i);
        // Positions are the middles of lines, so the limits lie half a line inside the margins.
        const QList<double> at = spreadLabels(wanted, line, area.top() + margin + line / 2,
                                              area.bottom() - margin - line / 2);
        const double sign = right ? 1 : -1;
        const double textEdge = centre.x() + sign * (radius + beside);
        const double room = right ? widestRight : widestLeft;
        for (int k = 0; k < side.size(); ++k) {
            const PieSlice &slice = slices.at(side.at(k));
            const double angle = qDegreesToRadians(slice.middle);
            const QPointF onRim = centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
            const QPointF out = centre + QPointF((radius + elbow / 2) * std::sin(angle),
                                                 -(radius + elbow / 2) * std::cos(angle));
            painter.setPen(QPen(ink, std::max(0.4, line / 16)));
            painter.setBrush(Qt::NoBrush);
            // The line leaves the rim along the slice's own angle, then bends to the label's
            // height and stops half a gap before the text.
            painter.drawPolyline(QPolygonF{onRim, out, QPointF(textEdge - sign * gap / 2, at.at(k))});
            // On both sides the text sits against the pie: left-aligned on the right,
            // right-aligned on the left. Names wider than the scaled column lose their middle, so
            // beginning and end stay readable.
            const QRectF box(right ? textEdge : textEdge - room, at.at(k) - line / 2, room, line);
            painter.drawText(box, Qt::AlignVCenter | (right ? Qt::AlignLeft : Qt::AlignRight),
                             metrics.elidedText(slice.name, Qt::ElideMiddle, room));
        }
    }
    painter.restore();
}

QImage levelPieForPrint(const QList<int> &percentages, const SingleEbeneStruct &system, const QSizeF &printedSize,
                        int dpi)
{
    if (printedSize.isEmpty() || dpi <= 0)
        return {};
    // Drawn at the printer's dots, not enlarged.
    const double dots = dpi / 96.0;
    QImage picture((printedSize * dots).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(dots, dots);
        paintLevelPie(painter, QRectF(QPointF(0, 0), printedSize), percentages, system);
    }
    // Set only after painting: a painter on an image that already has a pixel ratio applies it
    // itself, and the scale above would then count twice.
    picture.setDevicePixelRatio(dots);
    return picture;
}



QPixmap intensityBar(const DatenbankForm &entry)
{
    QPixmap picture(300, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(3, 1, 294, 8);
    painter.setBrush(kIntensityTrack);
    painter.drawRoundedRect(track, 4, 4);

    const int v = entry.intensity;
    int a = std::abs(v);
    int m = entry.intensityRange;
    // A range that is missing or smaller than the value is replaced by 100, with the value capped
    // there. So 40 of a range of 30 fills 40 percent of the track rather than all of it, and the
    // fraction cannot exceed 1.
    if (m < 1 || m < a) {
        a = qMin(a, 100);
        m = 100;
    }
    const double f = double(a < 1 ? 0 : a) / m;
    if (f > 0) {
        QRectF fill = track;
        fill.setWidth(track.width() * f);
        QColor colour = kIntensityFill;
        // An intensity of -30 in a plus/minus range of 50 gives a fraction of 0.6 and a fill 176.4
        // wide, moved to span from 120.6 to the right end at 297. On other scales a negative value
        // is drawn from the left by its size alone.
        if (v < 0 && entry.intensityIsPlusMinus) {
            fill.moveRight(track.right());
            colour = kIntensityNegativeFill;
        }
        painter.setBrush(colour);
        painter.drawRoundedRect(fill, 4, 4);
    }
    return picture;
}

// Each level gets a series and a pair of axes of its own. The value axis is fixed from 0 to 100,
// so a bar's length shows the share itself, not its part of the sum as in levelBar. Without levels
// an empty chart is still returned, not a null picture.
QPixmap levelChart(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    const int n = int(qMin(percentages.size(), system.ebenen.size()));
    auto *chart = new QChart;
    for (int i = 0; i < n; ++i) {
        auto *series = new QHorizontalBarSeries;
        auto *set = new QBarSet(QString());
        set->append(percentages.at(i));
        set->setBrush(QBrush(QColor(system.ebenen.at(i).second), Qt::SolidPattern));
        series->append(set);
        chart->addSeries(series);
        auto *names = new QBarCategoryAxis;
        names->append(OutsideText::html(system.ebenen.at(i).first));
        chart->addAxis(names, Qt::AlignLeft);
        // attachAxis works only once both the series and the axis belong to the chart, so the
        // adding has to come first.
        series->attachAxis(names);
        auto *values = new QValueAxis;
        values->setRange(0, 100);
        chart->addAxis(values, Qt::AlignBottom);
        series->attachAxis(values);
    }
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::transparent);
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.setBackgroundBrush(Qt::transparent);
    view.resize(2000, 400);
    // grab paints the view although it is not shown. The chart goes with the view on return.
    return view.grab();
}

} // namespace PrintCharts
